Select * FROM TbBestattungen WHERE 0 = 1
SELECT BestattName From tbBestattungen WHERE BfnID = 1;
SELECT * FROM tbBestattungen WHERE BfnID = 1
SELECT * FROM tbBestattungen WHERE BfnID = 1 ORDER BY BestattName
DELETE * FROM tbBestattungen
SELECT * FROM TbBestattungen WHERE 0 = 1
SELECT tbBestattungen.* FROM tbBestattungen WHERE tbBestattungen.BfnID IN (SELECT tbBefund.BfnID FROM tbBefund, tbAusgrab  WHERE tbBefund.BfnAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
