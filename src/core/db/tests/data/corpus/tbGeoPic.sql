Select * FROM tbGeoPic WHERE 0 = 1
SELECT lorder FROM tbGeoPic WHERE pic_id = 1
SELECT EPSG FROM tbGeoPic WHERE pic_id = 1
SELECT max(lorder) FROM tbGeoPic WHERE EPSG = 31467
UPDATE tbGeoPic SET lorder = lorder - 1 WHERE lorder > 1 AND epsg = 31467
UPDATE tbGeoPic SET lorder = 3 WHERE pic_id = 1
UPDATE tbGeoPic SET lorder = lorder + 1 WHERE lorder < 3 AND epsg = 31467
UPDATE tbGeoPic SET lorder = 1 WHERE pic_id = 1
SELECT Quelleid FROM tbGeoPic WHERE pic_id = 1
UPDATE tbGeoPic SET epsg = 31467 WHERE EXISTS(SELECT tbQuelle.QuelleID FROM tbQuelle WHERE tbQuelle.AsgNr = 1 AND tbQuelle.QuelleID = tbGeopic.quelleid)
DELETE FROM tbGeoPic WHERE QuelleID = 1
SELECT * FROM tbGeoPic WHERE pic_id = 1
INSERT INTO tbGeoPic (fullname, minx, miny, maxx, maxy, width, height, epsg, factor, lorder, quelleid) VALUES ('C:\x\plan.tif', 100, 895, 110, 900, 20, 10, 31467, 0.5, 1, 1)
SELECT * FROM tbGeoPic WHERE QuelleID = 1
SELECT tbGeoPic.*, AsgNr, Laufwerk & Pfad & Name AS Path, PrintIt FROM tbGeoPic, tbQuelle WHERE 3500400 >= minx AND 5700000 >= miny AND maxx >= 3500000 AND maxy >= 5699700 AND tbQuelle.QuelleID = tbGeoPic.quelleid AND EPSG = 31467 ORDER BY lorder DESC
SELECT tbGeoPic.*, AsgNr, Laufwerk & Pfad & Name AS Path, PrintIt FROM tbGeoPic, tbQuelle WHERE 3500400 >= minx AND 5700000 >= miny AND maxx >= 3500000 AND maxy >= 5699700 AND tbQuelle.QuelleID = tbGeoPic.quelleid  ORDER BY lorder DESC
SELECT tbGeoPic.* FROM tbGeoPic, tbQuelle, tbAusgrab WHERE tbGeoPic.quelleID = tbQuelle.QuelleID AND tbQuelle.AsgNr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2)
