-- Befund - Textsuche: nicht enthalten: 'o'brien'
-- Befund - letzte Änderung von: 10-03-2026
-- Befund - letzte Änderung bis: 11-03-2026
SELECT DISTINCT tbBefund.BfnID FROM tbBefund WHERE (((tbBefund.BfnMemo  NOT LIKE '%o''brien%' OR tbBefund.BfnMemo IS NULL) AND (tbBefund.BfnLage  NOT LIKE '%o''brien%' OR tbBefund.BfnLage IS NULL) AND (tbBefund.BfnNr  NOT LIKE '%o''brien%' OR tbBefund.BfnNr IS NULL))) AND (tbBefund.LastChange >= #2026-03-10# AND tbBefund.LastChange < #2026-03-12#) ORDER BY tbBefund.BfnID
