-- Fund - X-Koordinate von: 3,5
-- Fund - X-Koordinate bis: 3,5
-- Fund - Y-Koordinate von: 3
-- Fund - Y-Koordinate bis: 3
SELECT DISTINCT tbFundGrp.FndGrpID FROM tbFundGrp WHERE (tbFundGrp.FndKoordX BETWEEN 3.5 AND 3.5) AND (tbFundGrp.FndKoordY BETWEEN 3 AND 3) ORDER BY tbFundGrp.FndGrpID
