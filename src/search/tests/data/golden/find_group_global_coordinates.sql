-- Fund - X-Koordinate von: 100
-- Fund - X-Koordinate bis: 101,5
-- Fund - Höhe von: 50
-- Fund - Höhe bis: 50
SELECT DISTINCT tbFundGrp.FndGrpID FROM tbFundGrp WHERE (tbFundGrp.FndKoordRechts BETWEEN 100 AND 101.5) AND (tbFundGrp.FndKoordHueNN BETWEEN 50 AND 50) ORDER BY tbFundGrp.FndGrpID
