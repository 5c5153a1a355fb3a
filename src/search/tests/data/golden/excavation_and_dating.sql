-- Befund - Ausgrabung: Grabung Nord
-- Befund - DatierungHaupt: Römisch
SELECT DISTINCT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnAsgnr = 1) AND (tbBefund.BfnDatierung = 200 OR tbBefund.BfnDatierung IN (SELECT tbAuswahl.AuswahlID FROM TbAuswahl WHERE tbAuswahl.AuswahlNr = 200)) ORDER BY tbBefund.BfnID
