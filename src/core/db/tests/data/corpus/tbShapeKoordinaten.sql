SELECT Max(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE ShapeID = 1
DELETE FROM tbShapeKoordinaten WHERE ShapeID = 1
INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (1, 1, 3500000.5, 5600000.25, 101.5)
SELECT COUNT(ShapeID) FROM tbShapeKoordinaten WHERE ShapeID = 1
DELETE FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = 1
SELECT MAX(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE ShapeID = 1
INSERT INTO tbShapeKoordinaten(ShapeID,ShapeKoordNumber,ShapeKoordX,ShapeKoordY,ShapeKoordZ) VALUES( 1, 1, 3500100.25, 5699900.5, 0)
SELECT * FROM tbShapeKoordinaten WHERE ShapeID = 1 ORDER BY shapeKoordNumber
SELECT MIN(ShapeKoordX), MIN(ShapeKoordY) FROM tbShapeKoordinaten WHERE ShapeID = 1
SELECT ShapeKoordX - 3499999, ShapeKoordY - 5699899 FROM tbShapeKoordinaten WHERE ShapeID = 1 ORDER BY shapeKoordNumber
SELECT ShapeKoordX - -6, ShapeKoordY - -6 FROM tbShapeKoordinaten WHERE ShapeID = 1 ORDER BY shapeKoordNumber
SELECT MIN(ShapeKoordX), MIN(ShapeKoordY), MAX(ShapeKoordX), MAX(ShapeKoordY) FROM tbShapeKoordinaten WHERE ShapeID = 1
UPDATE tbShapeKoordinaten SET ShapeKoordX = 3500100.25, ShapeKoordY = 5699900.5, ShapeKoordZ = 0, lastchange = #2024-01-02 10:00:00# WHERE ShapeID = 1 AND ShapeKoordNumber = 2
SELECT tbShapeKoordinaten.* FROM tbShapeKoordinaten WHERE ShapeID = 1 ORDER BY ShapeKoordNumber
SELECT MIN(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE ShapeID = 1
Update tbShapeKoordinaten SET ShapeKoordNumber = ShapeKoordNumber + 5 WHERE ShapeID = 1 AND ShapeKoordNumber > 2
Update tbShapeKoordinaten SET ShapeKoordNumber = ShapeKoordNumber - 4 WHERE ShapeID = 1 AND ShapeKoordNumber > 2
INSERT INTO tbShapeKoordinaten(ShapeID,ShapeKoordNumber,ShapeKoordX,ShapeKoordY,ShapeKoordZ,lastChange) VALUES(1,3,3512.5,5800.25,0,#2024-01-02 10:00:00#)
Update tbShapeKoordinaten SET ShapeKoordX = 3512.5, ShapeKoordY = 5800.25, ShapeKoordZ = 0, lastChange = #2024-01-02 10:00:00# WHERE ShapeID = 1 AND ShapeKoordNumber = 2
DELETE FROM tbShapeKoordinaten  WHERE ShapeID = 1 AND ShapeKoordNumber = 2
Update tbShapeKoordinaten SET ShapeKoordNumber = ShapeKoordNumber - 6 WHERE ShapeID = 1 AND ShapeKoordNumber > 2
UPDATE tbShapeKoordinaten SET ShapeKoordNumber = -1, lastchange = #2024-01-02 10:00:00# WHERE ShapeID = 1 AND ShapeKoordNumber = 5
UPDATE tbShapeKoordinaten SET ShapeKoordNumber = ShapeKoordNumber + 10001, lastchange = #2024-01-02 10:00:00# WHERE ShapeID = 1 AND ShapeKoordNumber > 2 AND ShapeKoordNumber < 5
UPDATE tbShapeKoordinaten SET ShapeKoordNumber = ShapeKoordNumber - 10000, lastchange = #2024-01-02 10:00:00# WHERE ShapeID = 1 AND ShapeKoordNumber > 10000
UPDATE tbShapeKoordinaten SET ShapeKoordNumber = 2 + 1, lastchange = #2024-01-02 10:00:00# WHERE ShapeID = 1 AND ShapeKoordNumber = -1
UPDATE tbShapeKoordinaten SET ShapeKoordNumber = ShapeKoordNumber - 1, lastchange = #2024-01-02 10:00:00# WHERE ShapeID = 1 AND ShapeKoordNumber <= 5 AND ShapeKoordNumber > 2
UPDATE tbShapeKoordinaten SET ShapeKoordNumber = 5, lastchange = #2024-01-02 10:00:00# WHERE ShapeID = 1 AND ShapeKoordNumber = -1
SELECT ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten WHERE ShapeID = 1 AND ShapeKoordNumber = 2
UPDATE tbShapeKoordinaten SET ShapeKoordX = ShapeKoordX + 1.5, ShapeKoordY = ShapeKoordY + -2.25, lastchange = #2024-01-02 10:00:00# WHERE ShapeID = 1
DELETE FROM tbShapeKoordinaten WHERE ShapeID = 1 AND ShapeKoordNumber = 5
SELECT ((shapeKoordX - 3512.5)^2 + (shapeKoordY - 5800.25)^2)^0.5, shapeKoordX, shapeKoordY FROM tbShapes, tbShapeKoordinaten, tbAusgrab WHERE tbShapes.ShapeID = tbShapeKoordinaten.ShapeID AND (tbAusgrab.AsgID = shapeFndStID) AND EPSG = 25832 AND ((shapeKoordX - 3512.5)^2 + (shapeKoordY - 5800.25)^2)^0.5 <= 0.5 ORDER BY ((shapeKoordX - 3512.5)^2 + (shapeKoordY - 5800.25)^2)^0.5
SELECT ((shapeKoordX - 3512.5)^2 + (shapeKoordY - 5800.25)^2)^0.5, shapeKoordX, shapeKoordY FROM tbShapeKoordinaten WHERE ((shapeKoordX - 3512.5)^2 + (shapeKoordY - 5800.25)^2)^0.5 <= 0.5 ORDER BY ((shapeKoordX - 3512.5)^2 + (shapeKoordY - 5800.25)^2)^0.5
SELECT SQRT(POWER(shapeKoordX - 3512.5,2) + POWER(shapeKoordY - 5800.25,2)), shapeKoordX, shapeKoordY FROM tbShapes, tbShapeKoordinaten, tbAusgrab WHERE tbShapes.ShapeID = tbShapeKoordinaten.ShapeID AND (tbAusgrab.AsgID = shapeFndStID) AND EPSG = 25832 AND SQRT(POWER(shapeKoordX - 3512.5,2) + POWER(shapeKoordY - 5800.25,2)) <= 0.5 ORDER BY SQRT(POWER(shapeKoordX - 3512.5,2) + POWER(shapeKoordY - 5800.25,2))
SELECT SQRT(POWER(shapeKoordX - 3512.5,2) + POWER(shapeKoordY - 5800.25,2)), shapeKoordX, shapeKoordY FROM tbShapeKoordinaten WHERE SQRT(POWER(shapeKoordX - 3512.5,2) + POWER(shapeKoordY - 5800.25,2)) <= 0.5 ORDER BY SQRT(POWER(shapeKoordX - 3512.5,2) + POWER(shapeKoordY - 5800.25,2))
SELECT * FROM tbShapeKoordinaten WHERE ShapeID = 1 AND ShapeKoordnumber = 2
SELECT * FROM tbShapeKoordinaten WHERE ShapeID = 1 AND ShapeKoordnumber = 1
SELECT tbShapeKoordinaten.ShapeID, ShapeKoordNumber FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = 1 ORDER BY ShapeKoordNumber
SELECT tbShapeKoordinaten.ShapeKoordX, tbShapeKoordinaten.ShapeKoordY, tbShapeKoordinaten.ShapeKoordZ FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = 1 AND ShapeKoordNumber = 2
SELECT tbShapeKoordinaten.ShapeKoordX, tbShapeKoordinaten.ShapeKoordY FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = 1 AND ShapeKoordNumber = 2
INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ, LastChange) VALUES (1, 1, 3512.5, 5800.25, 0, #2024-01-02 10:00:00#)
SELECT tbShapeKoordinaten.* FROM tbShapeKoordinaten, tbShapes WHERE tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND tbShapes.ShapeBezID = 1 AND ShapeArt = 7
DELETE * FROM tbShapeKoordinaten
SELECT DISTINCT tbShapeKoordinaten.* FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = 1 ORDER BY ShapeKoordNumber
INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (1, 1, 3512345.123, 5612345.5, 0)
SELECT ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten WHERE ShapeID = 1 ORDER BY ShapeKoordNumber
SELECT * FROM tbShapeKoordinaten WHERE ShapeID = 1 AND ShapeKoordNumber = 2
DELETE FROM tbShapeKoordinaten WHERE ShapeID = 1 AND ShapeID IN (SELECT ShapeID FROM tbShapes WHERE ShapeID = 1)
SELECT tbShapeKoordinaten.* FROM tbShapeKoordinaten
SELECT tbShapeKoordinaten.* FROM tbShapeKoordinaten, tbShapes, tbAusgrab WHERE (tbAusgrab.AsgID = tbShapes.ShapeBezID OR tbAusgrab.AsgID = tbShapes.ShapeFndStID) AND tbShapes.ShapeID = tbShapeKoordinaten.ShapeID AND TbAusgrab.AsgID IN ( 1, 2)
DELETE FROM tbShapeKoordinaten WHERE ShapeID = 501
SELECT MAX(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE ShapeID = 501
INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (501, 1, 3456789.12, 5678901.34, 101.5)
SELECT ShapeKoordX, ShapeKoordY FROM tbShapeKoordinaten WHERE ShapeID = 502 ORDER BY ShapeKoordNumber
SELECT MIN(tbShapeKoordinaten.ShapeKoordX), MIN(tbShapeKoordinaten.ShapeKoordY) FROM tbShapes, tbShapeKoordinaten, tbShapeTags WHERE tbShapes.ShapeID = tbShapeKoordinaten.ShapeID AND tbShapes.ShapeID = tbShapeTags.ShapeID AND tbShapes.ShapeArt = 5 AND tbShapes.ShapeBezID = 99 AND (tbShapes.ParentID IS NULL OR tbShapes.ParentID = 0) AND tbShapeTags.Tag = 'GK2006_S1_F2'
SELECT tbShapes.ShapeID, tbShapeKoordinaten.ShapeKoordNumber, tbShapeKoordinaten.ShapeKoordX - 3455788.5 AS X, tbShapeKoordinaten.ShapeKoordY - 5677900.8 AS Y FROM tbShapes, tbShapeKoordinaten, tbShapeTags WHERE tbShapes.ShapeID = tbShapeKoordinaten.ShapeID AND tbShapes.ShapeID = tbShapeTags.ShapeID AND tbShapes.ShapeArt = 5 AND tbShapes.ShapeBezID = 99 AND (tbShapes.ParentID IS NULL OR tbShapes.ParentID = 0) AND tbShapeTags.Tag = 'GK2006_S1_F2' ORDER BY tbShapes.ShapeID, tbShapeKoordinaten.ShapeKoordNumber
