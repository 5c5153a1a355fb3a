SELECT DISTINCT tag,forecolor,backcolor,showMe FROM tbShapeTags ORDER BY tag
SELECT Tag FROM tbShapeTags WHERE ShapeID = 1 ORDER BY Tag
SELECT DISTINCT tbShapeTags.Tag  FROM tbShapeTags  ORDER BY tbShapeTags.Tag
SELECT DISTINCT tbShapeTags.Tag  FROM tbShapeTags  WHERE Tag NOT LIKE 'Mauer' AND Tag NOT LIKE 'Bef%' ORDER BY tbShapeTags.Tag
DELETE FROM tbShapeTags WHERE ShapeID = 1
SELECT Tag FROM tbShapeTags WHERE ShapeID = 1
SELECT DISTINCT ForeColor, BackColor FROM tbShapeTags WHERE Tag LIKE 'x'
INSERT INTO tbShapeTags(ShapeID,Tag,ForeColor,BackColor) SELECT DISTINCT tbShapes.ShapeID, 'x',255,65280 FROM tbBefund, tbAuswahl KA, tbAusgrab, tbShapes, tbShapeKoordinaten WHERE (tbBefund.BfnAsgnr = 1) AND (KA.AuswahlID = tbBefund.BfnKurzansprache) AND (tbAusgrab.AsgID = tbBefund.BfnAsgnr) AND ((ShapeArt = 8 OR ShapeArt = 5) AND shapeBezID = tbBefund.BfnID AND tbShapes.ShapeID = tbShapeKoordinaten.ShapeID)  AND NOT EXISTS(SELECT tbShapes.ShapeID FROM tbShapeTags WHERE tbShapes.ShapeID = tbShapeTags.ShapeID AND Tag LIKE 'x' )
INSERT INTO tbShapeTags(ShapeID,Tag,ForeColor,BackColor) SELECT tbShapes.ShapeID, 'x',255,65280 FROM tbFundGrp, tbAuswahl DatierungA, tbAuswahl DatierungB, tbAusgrab, tbBefund, tbShapes, tbShapeKoordinaten WHERE (tbFundGrp.FndAsgNr = 1) AND (DatierungA.AuswahlID = tbFundGrp.FndDatierungVon) AND (DatierungB.AuswahlID = tbFundGrp.FndDatierungBis) AND (tbAusgrab.AsgID = tbFundGrp.FndAsgNr) AND (tbBefund.BfnID = tbFundGrp.FndBfnNr) AND (ShapeArt = 9 AND shapeBezID = tbFundGrp.FndGrpID AND tbShapes.ShapeID = tbShapeKoordinaten.ShapeID)  AND NOT EXISTS(SELECT tbShapes.ShapeID FROM tbShapeTags WHERE tbShapes.ShapeID = tbShapeTags.ShapeID AND Tag LIKE 'x' )
DELETE * FROM tbShapeTags
SELECT DISTINCT Tag, ForeColor, BackColor FROM tbShapeTags WHERE Tag IN ('Grube','Mauer') ORDER BY Tag
SELECT * FROM tbShapeTags WHERE ShapeID = 1 AND Tag = 'Grube'
SELECT tbShapeTags.* FROM tbShapeTags
SELECT tbShapeTags.* FROM tbShapeTags, tbShapes, tbAusgrab WHERE (tbAusgrab.AsgID = tbShapes.ShapeBezID OR tbAusgrab.AsgID = tbShapes.ShapeFndStID) AND tbShapes.ShapeID = tbShapeTags.ShapeID AND TbAusgrab.AsgID IN ( 1, 2)
SELECT ShowMe, ForeColor, BackColor FROM tbShapeTags WHERE Tag = 'GK2006_S1_F2'
INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, ShowMe) VALUES (502, 'GK2006_S1_F2', 3355443, 14737632, 1)
