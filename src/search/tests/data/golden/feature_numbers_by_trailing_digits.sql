-- Befund - BefundNr von: A7
-- Befund - BefundNr bis: B9
SELECT DISTINCT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.Sort3 BETWEEN 7 AND 9) ORDER BY tbBefund.BfnID
