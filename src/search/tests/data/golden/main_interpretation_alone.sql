-- Befund - AnspracheHaupt: Grube
SELECT DISTINCT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnKurzansprache = 100 OR tbBefund.BfnKurzansprache IN (SELECT tbAuswahl.AuswahlID FROM TbAuswahl WHERE tbAuswahl.AuswahlNr = 100)) ORDER BY tbBefund.BfnID
