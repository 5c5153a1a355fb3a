SELECT BfnFlaecheBezeichnung From tbBfnFlaeche WHERE BfnFlaecheID = 1;
SELECT TbBfnFlaeche.BfnFlaecheID, TbBfnFlaeche.BfnFlaecheBezeichnung, TbBfnFlaeche.BfnFlaecheArt FROM tbBfnFlaeche WHERE BfnFlaecheQuadID = 5 ORDER BY BfnFlaecheArt, BfnFlaecheBezeichnung
SELECT TbBfnFlaeche.BfnFlaecheID, TbBfnFlaeche.BfnFlaecheBezeichnung, TbBfnFlaeche.BfnFlaecheArt FROM tbBfnFlaeche WHERE tbBfnFlaeche.BfnFlaecheQuadID = 1 ORDER BY BfnFlaecheBezeichnung
SELECT * FROM tbBfnFlaeche WHERE BfnFlaecheQuadID =  1 ORDER BY BfnFlaecheBezeichnung
SELECT * FROM TbBfnFlaeche WHERE BfnFlaecheQuadID = 1
SELECT tbBfnFlaeche.BfnFlaecheID, tbBfnFlaeche.BfnFlaecheBezeichnung FROM tbBfnFlaeche WHERE  tbBfnFlaeche.BfnFlaecheQuadID = 1 ORDER BY BfnFlaecheBezeichnung;
SELECT BfnFlaecheBezeichnung FROM tbBfnFlaeche WHERE BfnFlaecheID = 1
DELETE * FROM tbBfnFlaeche
SELECT tbBfnFlaeche.* FROM tbBfnFlaeche WHERE tbBfnFlaeche.BfnFlaecheBfnID IN (SELECT tbBefund.BfnID FROM tbBefund, tbAusgrab  WHERE tbBefund.BfnAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
