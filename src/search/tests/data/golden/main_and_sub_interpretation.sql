-- Befund - AnspracheHaupt: Grube
-- Befund - AnspracheUnter: Pfostengrube
SELECT DISTINCT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnKurzansprache = 101) ORDER BY tbBefund.BfnID
