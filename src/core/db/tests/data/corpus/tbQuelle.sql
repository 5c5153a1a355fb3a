ALTER TABLE tbQuelle ADD COLUMN LastEditor LONG DEFAULT 0 ;
ALTER TABLE tbQuelle ADD COLUMN Owner LONG DEFAULT 0 ;
UPDATE tbQuelle, tbAusgrab SET tbQuelle.LastEditor = tbAusgrab.AsgAenId, tbQuelle.Owner = tbAusgrab.AsgAenId  WHERE tbQuelle.AsgNr =  tbAusgrab.AsgID
UPDATE tbQuelle, tbAusgrab SET tbQuelle.LastEditor = tbAusgrab.AsgAenId, tbQuelle.Owner = tbAusgrab.AsgAenId  WHERE tbQuelle.AsgNr =  tbAusgrab.AsgID AND (tbQuelle.Owner = 0 OR tbQuelle.Owner IS NULL)
ALTER TABLE tbQuelle ADD COLUMN QuellCalibNew DOUBLE DEFAULT 0;
Update tbQuelle Set QuellCalibNew = 0
Update tbQuelle Set QuellCalib = 1 / ((Quellcalib * 576) * 0.0666) WHERE Quellcalib <> 0 AND QuellCalibNew <> 1;
Update tbQuelle Set QuellCalibNew = 1 WHERE QuellCalib <> 0
ALTER TABLE tbQuelle ADD COLUMN QuellCalib DOUBLE ;
Select IsFndSt FROM TbQuelle WHERE 0 = 1
ALTER TABLE TbQuelle ADD COLUMN IsFndSt LONG
ALTER TABLE TbQuelle ADD COLUMN FndStID LONG
Select PrintIt FROM TbQuelle WHERE 0 = 1
ALTER TABLE TbQuelle ADD COLUMN PrintIt INTEGER DEFAULT 0
UPDATE tbQuelle SET PrintIT = 1 WHERE PrintIt IS NULL
SELECT * FROM tbQuelle   WHERE 1 = 0
SELECT DISTINCT Pfad FROM tbQuelle WHERE Pfad NOT LIKE '%\' AND Laufwerk NOT LIKE 'http%'
UPDATE tbQuelle SET Pfad = 'Grabung 2010\' WHERE Pfad LIKE 'Grabung 2010'
UPDATE tbQuelle SET Pfad = '\Neu\', Laufwerk = 'D:' WHERE Pfad LIKE '\Alt\' AND Laufwerk LIKE 'C:'
SELECT QuelleID FROM tbQuelle WHERE Name LIKE 'x.jpg'
SELECT Name FROM tbQuelle WHERE QuelleID = 1
SELECT BezName FROM tbQuelle WHERE QuelleID = 1
SELECT * FROM tbQuelle WHERE QuellenKatID = 3 OR QuellenKatID = 7
SELECT AsgNr From tbQuelle WHERE QuelleID = 1;
SELECT Beschreibung From tbQuelle WHERE QuelleID = 1;
SELECT COUNT(*) FROM tbQuelle WHERE QuellenKatID = 1
SELECT Count(1) FROM tbQuelle WHERE QuellenkatID = 1
SELECT * FROM tbQuelle WHERE AsgNr = 1
DELETE FROM tbQuelle WHERE tbQuelle.AsgNr = 1
DELETE FROM tbQuelle WHERE IsFndSt = 1 AND FndStID = 1
DELETE FROM tbQuelle WHERE QuelleID = 1 AND mGUID LIKE '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
SELECT Owner FROM tbQuelle WHERE QuelleID = 1
UPDATE tbQuelle SET PrintIt = 0 WHERE QuelleID = 5
UPDATE tbQuelle SET PrintIt = 1 WHERE QuelleID = 5
SELECT tbQuelle.QuelleID, tbQuelle.BezName, tbAuswahl.AuswahlKategorie From tbQuelle, tbAuswahl WHERE NOT EXISTS(SELECT tbQuellenBezug.QuellenID FROM tbQuellenBezug WHERE tbQuelle.QuelleID = tbQuellenBezug.QuellenID)  AND tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND tbQuelle.AsgNr = 1 ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3
UPDATE tbQuelle SET Owner = 2 WHERE AsgNr = 1 AND Owner = 1
Update tbQuelle SET AsgNr = 2 WHERE AsgNr = 1
SELECT Name FROM tbQuelle WHERE Name LIKE 'FhK12_HBB_Bef7.pdf' AND AsgNr = 1
INSERT INTO tbQuelle (Laufwerk, Pfad, Name, altName, BezName, QuellenKatID, Beschreibung, AsgNr, Sort1, Sort2, Sort3, LastChange, Owner, LastEditor) VALUES ('C:', '\PDF\', 'FhK12_HBB_Bef7.pdf', 'FhK12_HBB_Bef7.pdf', 'FhK12_HBB_Bef7', 480089422, 'x', 1, 0, 'FHK', 12, #2024-01-02 10:00:00#, 1, 1)
SELECT QuelleID FROM tbQuelle WHERE LastChange = #2024-01-02 10:00:00# AND BezName = 'x'
SELECT * FROM tbQuelle
SELECT tbQuelle.QuelleID, tbQuelle.BezName, tbAuswahl.AuswahlKategorie From tbQuelle, tbAuswahl WHERE tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND IsFndSt = 1 AND FndStID = 1 ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName
SELECT QuelleID, BezName, LastChange, QuellenKatID FROM tbQuelle WHERE AsgNr = 1 ORDER BY Sort1, Sort2, Sort3, BezName
SELECT QuelleID, BezName, LastChange, QuellenKatID FROM tbQuelle WHERE IsFndSt = 1 AND FndStID = 1 ORDER BY Sort1, Sort2, Sort3, BezName
SELECT QuelleID, BezName, LastChange, QuellenKatID FROM tbQuelle WHERE IsFndSt = 2 AND FndStID = 1 ORDER BY Sort1, Sort2, Sort3, BezName
SELECT * FROM tbQuelle WHERE QuelleID = 1
SELECT * FROM tbQuelle WHERE AsgNr = 1 ORDER BY Sort1, Sort2, Sort3, BezName
SELECT * FROM tbQuelle WHERE IsFndSt = 1 AND FndStID = 1 ORDER BY Sort1, Sort2, Sort3, BezName
SELECT * FROM tbQuelle WHERE IsFndSt = 2 AND FndStID = 1 ORDER BY Sort1, Sort2, Sort3, BezName
SELECT QuelleID, Name FROM tbQuelle WHERE AsgNr = 1
SELECT QuelleID, Name FROM tbQuelle
SELECT QuelleID, Name FROM tbQuelle WHERE AsgNr = 1 ORDER BY Sort1, Sort2, Sort3, BezName
SELECT tbQuelle.* FROM tbQuelle, tbQuellenbezug WHERE QuellenID = QuelleID AND BezugID = 1 AND PrintIt = 1 AND QuellenBezugKategorie = 391 AND (tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png') ORDER BY tbQuelle.lastChange DESC
SELECT tbQuelle.* FROM tbQuelle WHERE IsFndSt = 1 AND FndStID = 1 AND (tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png') ORDER BY tbQuelle.lastChange DESC
SELECT QuelleID, Name, QuellCalib, QuellCalibNew, LastChange FROM TbQuelle WHERE (tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png') AND AsgNr = 1 ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName
SELECT QuelleID, Name, QuellCalib, QuellCalibNew, LastChange FROM TbQuelle WHERE (tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png') AND IsFndSt = 1 AND FndStID = 1 ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName
SELECT QuelleID, Name, QuellCalib, QuellCalibNew, LastChange FROM TbQuelle WHERE (tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png') ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName
SELECT  QuelleID, BezName FROM tbQuelle WHERE AsgNr = 1 AND QuellenKatID = 349 ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, BezName ;
SELECT tbQuelle.QuelleID FROM tbQuelle WHERE (tbQuelle.Herkunft LIKE '%x%') AND (tbQuelle.QuellenkatID =  349) AND ((tbQuelle.Beschreibung NOT LIKE '%x%' OR tbQuelle.Beschreibung IS NULL)) AND (tbQuelle.Groesse LIKE '%x%') AND (tbQuelle.LastChange BETWEEN #2024-01-01# AND DateAdd('d', 1, #2024-01-02#)) AND (tbQuelle.Owner =  1)
SELECT Count(*) FROM tbQuelle
SELECT tbAuswahl.AuswahlKategorie, tbQuelle.Name, tbQuelle.Laufwerk, tbQuelle.Pfad FROM tbQuelle, tbQuellenBezug, tbAuswahl WHERE tbQuellenBezug.QuellenID = tbQuelle.QuelleID AND tbQuellenBezug.BezugID = 1 AND tbQuellenBezug.QuellenBezugKategorie = 391 AND tbAuswahl.AuswahlID = tbQuelle.QuellenkatID  AND tbQuelle.QuellenkatID IN (349) ORDER BY tbAuswahl.AuswahlKategorie, tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName
SELECT QuelleID, Name, Beschreibung, Herkunft FROM tbQuelle
SELECT * FROM tbQuelle, tbQuellenBezug WHERE tbQuellenBezug.QuellenID = tbQuelle.QuelleID AND tbQuellenBezug.BezugID = 1 AND PrintIt <> 0 AND tbQuellenBezug.QuellenBezugKategorie = 391  AND (tbQuelle.QuellenkatID = 349 OR tbQuelle.QuellenkatID = 350)  ORDER BY Sort1, Sort2, Sort3, BezName
SELECT tbAuswahl.AuswahlKategorie AS Kategorie, tbQuelle.Name AS Name, tbQuelle.Laufwerk, tbQuelle.Pfad FROM tbQuelle, tbQuellenBezug, tbAuswahl  WHERE 1 = tbQuellenBezug.BezugID AND tbQuelle.QuelleID  = tbQuellenBezug.QuellenID AND tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND tbQuellenBezug.QuellenBezugKategorie = 391 AND (tbQuelle.QuellenkatID = 349) ORDER BY tbAuswahl.AuswahlKategorie, Sort1, Sort2, Sort3, BezName
SELECT tbAuswahl.AuswahlKategorie AS Kategorie, tbQuelle.Name AS Name, tbQuelle.Laufwerk, tbQuelle.Pfad FROM tbQuelle, tbQuellenBezug, tbAuswahl  WHERE 1 = tbQuellenBezug.BezugID AND tbQuelle.QuelleID  = tbQuellenBezug.QuellenID AND tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND tbQuellenBezug.QuellenBezugKategorie = 395 ORDER BY tbAuswahl.AuswahlKategorie, Sort1, Sort2, Sort3, BezName
SELECT Beschreibung FROM tbQuelle WHERE QuelleID = 1
SELECT tbQuelle.* FROM tbQuelle, tbQuellenbezug WHERE QuellenID = QuelleID AND BezugID = 1 AND PrintIt = 1 AND QuellenBezugKategorie = 395 AND (tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png') ORDER BY Sort1, Sort2, Sort3, BezName
SELECT tbQuelle.* FROM tbQuelle, tbQuellenbezug WHERE QuellenID = QuelleID AND BezugID = 1 AND PrintIt = 1 AND QuellenBezugKategorie = 395 AND (tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png') ORDER BY tbQuelle.lastChange DESC
SELECT tbAuswahl.AuswahlKategorie AS Kategorie, tbQuelle.BezName AS Name FROM tbQuelle, tbQuellenBezug, tbAuswahl WHERE tbQuellenBezug.BezugID = 1 AND tbQuelle.QuelleID = tbQuellenBezug.QuellenID AND tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND tbQuellenBezug.QuellenBezugKategorie = 395 AND (tbQuelle.QuellenkatID = 349 OR tbQuelle.QuellenkatID = 965) ORDER BY tbAuswahl.AuswahlKategorie, Sort1, Sort2, Sort3, BezName
SELECT QuelleID FROM TbQuelle, tbQuellenBezug WHERE QuellenkatID = 1279610652 AND QuellenID = QuelleID AND BezugID = 1 AND QuellenBezugKategorie = 395
SELECT tbAuswahl.AuswahlKategorie AS Kategorie, tbQuelle.BezName AS Name FROM tbQuelle, tbQuellenBezug, tbAuswahl WHERE tbQuellenBezug.BezugID = 1 AND tbQuelle.QuelleID = tbQuellenBezug.QuellenID AND tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND tbQuellenBezug.QuellenBezugKategorie = 395 ORDER BY tbAuswahl.AuswahlKategorie, Sort1, Sort2, Sort3, BezName
SELECT QuelleID FROM TbQuelle, tbQuellenBezug WHERE (Name LIKE '%.jpg' OR Name LIKE '%.tif' OR Name LIKE '%.bmp' OR Name LIKE '%.png') AND QuellenID = QuelleID AND BezugID = 1 AND QuellenBezugKategorie = 395 ORDER BY tbQuellenBezug.LastChange DESC
SELECT tbAuswahl.AuswahlKategorie AS Kategorie, tbQuelle.BezName, tbQuelle.Name AS Name FROM tbQuelle, tbQuellenBezug, tbAuswahl  WHERE 1 = tbQuellenBezug.BezugID  AND tbAuswahl.AuswahlKategorie LIKE 'x'  AND tbQuelle.QuelleID  = tbQuellenBezug.QuellenID AND tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND tbQuellenBezug.QuellenBezugKategorie = 396 ORDER BY tbAuswahl.AuswahlKategorie, Sort1, Sort2, Sort3, BezName
SELECT tbQuelle.BezName, tbQuelle.Name AS Name FROM tbQuelle, tbQuellenBezug, tbAuswahl  WHERE 1 = tbQuellenBezug.BezugID  AND tbAuswahl.AuswahlKategorie LIKE 'x'  AND tbQuelle.QuelleID  = tbQuellenBezug.QuellenID AND tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND tbQuellenBezug.QuellenBezugKategorie = 394 ORDER BY Sort1, Sort2, Sort3, BezName
DELETE * FROM tbQuelle
SELECT tbQuelle.QuelleID, tbAusgrab.AsgTxt, tbQuelle.BezName, tbAuswahl.AuswahlKategorie, tbQuelle.Beschreibung, tbQuelle.Herkunft, tbQuelle.Laufwerk & tbQuelle.Pfad AS Pfad, tbQuelle.Name, tbQuelle.Groesse, tbQuelle.LastChange FROM tbAusgrab INNER JOIN (tbQuelle INNER JOIN tbAuswahl ON tbQuelle.QuellenkatID = tbAuswahl.AuswahlID) ON tbAusgrab.AsgID = tbQuelle.AsgNr WHERE tbAusgrab.AsgID = 1  ORDER BY AsgTxt, tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName
SELECT tbQuelle.mGUID AS dokuschritt_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, QuellenkatID AS typ, 0 AS dokuschritt_nummer, 0 AS ansichtvon, tbQuelle.Beschreibung & ' ' & Chr(10) & 'Herkunft: ' & Chr(10) & tbQuelle.Herkunft AS beschreibung, 0 AS massstab, NULL AS messart, 'kein Wert' AS punktkennung, 0 AS zeichenblattnr, 0 AS chk_groesse, 0 AS chk_form, 0 AS chk_abgrenzbarkeit, 0 AS chk_koernung, 0 AS chk_farbe, 0 AS chk_konsistenz, 0 AS chk_gefuege, 0 AS chk_organik, 0 AS chk_einschluesse, 0 AS chk_stratigraphie, tbQuelle.lastChange AS timestampz, 'Dr. X' AS grabungsleiter, NULL AS bearbeiter, 0 AS zeichenblattnrbis, 0 AS metadata, tbQuelle.lastChange AS doku_datum, NULL AS dokuschritt_erweiterung_id, QuelleID FROM tbQuelle WHERE (tbQuelle.Herkunft NOT LIKE '' AND tbQuelle.Herkunft IS NOT NULL) AND AsgNr = 1 UNION SELECT tbQuelle.mGUID AS dokuschritt_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, QuellenkatID AS typ, 0 AS dokuschritt_nummer, 0 AS ansichtvon, tbQuelle.Beschreibung AS beschreibung, 0 AS massstab, NULL AS messart, 'kein Wert' AS punktkennung, 0 AS zeichenblattnr, 0 AS chk_groesse, 0 AS chk_form, 0 AS chk_abgrenzbarkeit, 0 AS chk_koernung, 0 AS chk_farbe, 0 AS chk_konsistenz, 0 AS chk_gefuege, 0 AS chk_organik, 0 AS chk_einschluesse, 0 AS chk_stratigraphie, tbQuelle.lastChange AS timestampz, 'Dr. X' AS grabungsleiter, NULL AS bearbeiter, 0 AS zeichenblattnrbis, 0 AS metadata, tbQuelle.lastChange AS doku_datum, NULL AS dokuschritt_erweiterung_id, QuelleID FROM tbQuelle WHERE (tbQuelle.Herkunft LIKE '' OR tbQuelle.Herkunft IS NULL) AND AsgNr = 1
SELECT 0 AS dokuschrittdaten_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, tbQuelle.mGUID AS dokuschritt_id, NULL AS flaeche_id, NULL AS flaechenplanum_id, NULL AS grobraster_id, 0 AS flaechenzeile_id, 0 AS flaechenspalte_id, NULL AS befund_id, NULL AS befundplanum_id, NULL AS befundsektor_id, 0 AS befundzeile_id, 0 AS befundspalte_id, NULL AS profil_id, NULL AS schicht_id, NULL AS fund_id, NULL AS probe_id, NULL AS anschnitt_id, 0 AS erstzuweisung, tbQuelle.lastChange AS timestampz, 'Dr. X' AS grabungsleiter FROM tbQuelle WHERE NOT EXISTS(SELECT QuellenBezugID FROM tbQuellenBezug WHERE tbQuelle.QuelleID = tbQuellenBezug.QuellenID) AND tbQuelle.AsgNr = 1
SELECT Count(1) FROM tbQuelle WHERE QuellenkatID = 5
SELECT Laufwerk, Pfad, Name, AsgNr From tbQuelle WHERE QuelleID = 1
SELECT * FROM tbQuelle WHERE mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
SELECT QuelleID, mGUID, LastChange FROM tbQuelle
SELECT * FROM tbQuelle WHERE QuellenKatID = 480089422 OR QuellenKatID = 1264517025
SELECT tbQuelle.* FROM tbQuelle, tbAusgrab WHERE tbQuelle.AsgNr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2) ORDER BY AsgTxt, tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, BezName
DELETE FROM tbQuelle WHERE QuelleID = 1 AND mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
SELECT QuelleID, BezName, LastChange, QuellenKatID FROM tbQuelle WHERE IsFndSt = 1 AND FndStID = 1
SELECT tbQuelle.* FROM TbQuelle, tbQuellenbezug WHERE (tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png') AND tbQuelle.QuelleID = tbQuellenBezug.QuellenID AND tbQuellenBezug.BezugID = 1 AND QuellenBezugKategorie = 395 ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName
SELECT tbQuelle.QuelleID, tbQuelle.BezName, tbAuswahl.AuswahlKategorie From tbQuelle, tbAuswahl WHERE tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND IsFndSt = 2 AND FndStID = 1 ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName
