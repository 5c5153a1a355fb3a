-- Befund - BefundNr von: 12
-- Befund - BefundNr bis: A9
SELECT DISTINCT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.Sort1 BETWEEN 12 AND 9) ORDER BY tbBefund.BfnID
