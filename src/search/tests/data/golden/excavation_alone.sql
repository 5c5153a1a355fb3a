-- Befund - Ausgrabung: Grabung Nord
SELECT DISTINCT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnAsgnr = 1) ORDER BY tbBefund.BfnID
