SELECT BfnQuadrantBezeichnung From tbQuadrant WHERE BfnQuadrantID = 1;
SELECT TbQuadrant.BfnQuadrantID, TbQuadrant.BfnQuadrantBezeichnung FROM tbQuadrant WHERE BfnQuadrantBfnID = 4 ORDER BY BfnQuadrantBezeichnung
SELECT TbQuadrant.BfnQuadrantID, TbQuadrant.BfnQuadrantBezeichnung FROM TbQuadrant WHERE TbQuadrant.BfnQuadrantBfnID = 1 ORDER BY BfnQuadrantBezeichnung
SELECT * FROM tbQuadrant WHERE BfnQuadrantBfnID =  1 ORDER BY BfnQuadrantBezeichnung
SELECT BfnQuadrantBezeichnung FROM tbQuadrant WHERE BfnQuadrantID = 1
SELECT tbQuadrant.BfnQuadrantID, tbQuadrant.BfnQuadrantBezeichnung FROM tbQuadrant WHERE  tbQuadrant.BfnQuadrantBfnID = 1 ORDER BY BfnQuadrantBezeichnung;
DELETE * FROM tbQuadrant
SELECT tbQuadrant.BfnQuadrantBezeichnung, tbBfnFlaeche.BfnFlaecheBezeichnung, BfnFlaecheArt FROM tbBfnFlaeche, tbQuadrant WHERE tbBfnFlaeche.BfnFlaecheQuadID = tbQuadrant.BfnQuadrantID AND tbQuadrant.BfnQuadrantBfnID = 1 AND tbBfnFlaeche.BfnFlaecheBfnID = 1 ORDER BY BfnQuadrantBezeichnung, BfnFlaecheArt, BfnFlaecheBezeichnung
SELECT tbQuadrant.* FROM tbQuadrant WHERE tbQuadrant.BfnQuadrantBfnID IN (SELECT tbBefund.BfnID FROM tbBefund, tbAusgrab  WHERE tbBefund.BfnAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
