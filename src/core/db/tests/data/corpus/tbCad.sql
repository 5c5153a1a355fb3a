Select * FROM tbCAD WHERE 0 = 1
UPDATE TbCad SET tbCADZMax = 0, tbCADZMin = 0 WHERE tbCADZMax IS NULL
DELETE FROM tbCad WHERE tbCadID = 1
SELECT DISTINCT tbCADPfad AS Pfad, tbCADName AS DWG, BfnNr AS BefundNr, Sort1 AS SortierungZahl1, Sort2 AS SortierungText, Sort3 AS SortierungZahl2 FROM tbCad, TbBefund WHERE BfnAsgNr = 1 AND BfnID = tbCADBfnID ORDER BY tbCADName, Sort1, Sort2, Sort3, BfnNr
SELECT * FROM tbCad WHERE tbCADBfnID = 1
SELECT tbCAD.tbCADID, tbCAD.tbCADName FROM tbCAD WHERE tbCADBfnID = 1 ORDER BY tbCADName
SELECT tbCADPfad, tbCADName, tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax, tbCADZMax, tbCADZMin FROM tbCAD WHERE tbCADID = 1
SELECT tbCad.*, BfnID, BfnNr, AsgTxt FROM tbCad, tbAusgrab, tbBefund WHERE BfnID = tbCADBfnID AND BfnAsgNr = 1 AND BfnAsgNr = AsgID
DELETE FROM tbCad WHERE tbCADID = 1
DELETE * FROM tbCad
SELECT * FROM tbCad WHERE tbCADBfnID = 1 AND tbCADName LIKE 'Plan 3.dwg' AND tbCADXMin = 3512340.5 AND tbCADYMin = 5612340.25 AND tbCADXMax = 3512350 AND tbCADYMax = 5612350
INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax) VALUES (7, 1, 'C:\CAD\', 'Plan 3.dwg', 3512340.5, 5612340.25, 3512350, 5612350)
INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName, mGUID) VALUES (7, 1, 'Plan 3.dwg', {Guid {6F9619FF-8B86-D011-B42D-00C04FC964FF}})
SELECT tbCADID,tbCADBfnID FROM tbCad
SELECT tbCad.* FROM tbCad
SELECT tbCad.tbCADID, tbBefund.BfnNr, tbCad.tbCADName, (tbCad.tbCADXMin + tbCad.tbCADXMax) / 2 AS #[X-Koord]#, (tbCad.tbCADYMin + tbCad.tbCADYMax) / 2 AS #[Y-Koord]#, tbCad.tbCADPfad FROM tbCad, tbBefund WHERE tbCad.tbCADBfnID = tbBefund.BfnID AND tbBefund.BfnAsgNr = 12 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr, tbCad.tbCADName
SELECT tbCADPfad, tbCADName, tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax FROM tbCad WHERE tbCADID = 77
DELETE FROM tbCad WHERE tbCADName = 'Plan 1.dwg' AND tbCADBfnID IN (SELECT BfnID FROM tbBefund WHERE BfnAsgNr = 12)
INSERT INTO tbCad (tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax, tbCADZMax, tbCADZMin) SELECT BfnID, 'C:\DWG\', 'Plan 1.dwg', 3456788.5, 5678900.8, 3456790.1, 5678902.2, 0, 0 FROM tbBefund WHERE BfnNr = '12a' AND BfnAsgNr = 12
INSERT INTO tbCad (tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax) SELECT BfnID, 'C:\DWG\', 'Plan 1.dwg', 3456788.5, 5678900.8, 3456790.1, 5678902.2 FROM tbBefund WHERE BfnNr = '12a' AND BfnAsgNr = 12
