-- Befund - BefundNr von: 12a
-- Befund - BefundNr bis: 20
SELECT DISTINCT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.Sort1 BETWEEN 12 AND 20) ORDER BY tbBefund.BfnID
