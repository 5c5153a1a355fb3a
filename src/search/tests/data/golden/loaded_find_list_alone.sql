-- Funde - Liste geladen: vorher gewählte Funde
SELECT DISTINCT tbFundGrp.FndGrpID FROM tbFundGrp WHERE (( tbFundGrp.FndGrpID IN (3,4) )) ORDER BY tbFundGrp.FndGrpID
