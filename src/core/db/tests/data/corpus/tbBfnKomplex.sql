INSERT INTO tbBfnKomplex(BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, mGUID) VALUES(0,'-',0,{Guid {52142532-4A01-4252-B7B4-1731BBAF00CE}})
SELECT BfnKomplexNr From tbBfnKomplex WHERE BfnKomplexID = 1;
SELECT * FROM tbBfnKomplex WHERE BfnKomplexNr LIKE 'x' AND BfnKomplexAsg = 1
DELETE FROM tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexAsg = 1
DELETE FROM tbBfnKomplex WHERE BfnKomplexID = 1 AND mGUID LIKE '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
Update tbBfnKomplex SET BfnKomplexAsg = 2 WHERE BfnKomplexAsg = 1
SELECT BfnKomplexID, BfnKomplexNr FROM tbBfnKomplex WHERE BfnKomplexAsg = 1 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, BfnKomplexNr
SELECT BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexAsg = 1
SELECT tbBfnKomplex.BfnKomplexID, tbBfnKomplex.BfnKomplexNr From tbBfnKomplexzuordnung, tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexID = tbBfnKomplexzuordnung.BfnKomplexID AND  (tbBfnKomplexzuordnung.BfnID = 1) ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexID;
SELECT tbBfnKomplex.BfnKomplexMemo From tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexID = 1;
SELECT BfnKomplexID, LastChange FROM tbBfnKomplex WHERE BfnKomplexAsg = 1 ORDER BY Sort1, Sort2, Sort3, BfnKomplexNr
SELECT * FROM tbBfnKomplex  WHERE BfnKomplexID = 1
SELECT * FROM tbBfnKomplex  WHERE BfnKomplexAsg = 1 ORDER BY Sort1, Sort2, Sort3, BfnKomplexNr
SELECT BfnKomplexID, BfnKomplexNr FROM tbBfnKomplex, tbSchnittZuordnung, tbSchnittKomplexZO WHERE tbSchnittZuordnung.BfnID = 1 AND tbSchnittZuordnung.SchnittID = tbSchnittKomplexZO.SchnittID AND tbBfnKomplex.BfnKomplexID = tbSchnittKomplexZO.KomplexID ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, BfnKomplexNr
SELECT * FROM tbBfnKomplex
SELECT tbBfnKomplex.BfnKomplexID, tbBfnKomplex.BfnKomplexNr FROM tbBfnKomplexZuordnung, tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexID = tbBfnKomplexZuordnung.BfnKomplexID AND  tbBfnKomplexZuordnung.BfnID = 1 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexID;
SELECT BfnKomplexID, BfnKomplexNr FROM tbBfnKomplex WHERE BfnKomplexAsg = 1 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexID;
SELECT BfnKomplexID, BfnKomplexNr AS #[Name]# FROM tbBfnKomplex WHERE (BfnKomplexAsg = 12) ORDER BY Sort1, Sort2, Sort3
SELECT tbBfnKomplex.BfnKomplexNr, tbBfnKomplex.BfnKomplexID FROM tbBfnKomplexZuordnung, tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexID = tbBfnKomplexZuordnung.BfnKomplexID AND  tbBfnKomplexZuordnung.BfnID = 1 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr;
SELECT BfnKomplexNr, BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexAsg = 1 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr;
SELECT BfnKomplexNr, BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexID <> 0 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr;
SELECT BfnKomplexNr, BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexAsg = 1 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, BfnKomplexNr;
SELECT BfnKomplexNr, BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexID <> 0 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, BfnKomplexNr;
SELECT DISTINCT BfnKomplexNr, tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3 FROM tbBfnKomplex WHERE BfnKomplexID <> 0 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr;
SELECT BfnKomplexNr FROM tbBfnKomplex WHERE BfnKomplexID = 1
SELECT BfnKomplexID, BfnKomplexNr, BfnKomplexLage, BfnKomplexMemo FROM tbBfnKomplex
DELETE * FROM tbBfnKomplex
SELECT tbBfnKomplex.BfnKomplexID, tbAusgrab.AsgTxt, tbBfnKomplex.BfnKomplexNr, BfnKomplexLage, tbBfnKomplex.BfnKomplexMemo, tbBfnKomplex.LastChange FROM tbBfnKomplex INNER JOIN tbAusgrab ON tbBfnKomplex.BfnKomplexAsg = tbAusgrab.AsgID WHERE tbAusgrab.AsgID = 1 ORDER BY tbAusgrab.AsgTxt, tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr;
SELECT tbBfnKomplex.Sort1, tbBefund.BfnNr FROM tbBfnKomplex INNER JOIN (tbBefund INNER JOIN tbBfnKomplexzuordnung ON tbBefund.BfnID = tbBfnKomplexzuordnung.BfnID) ON tbBfnKomplex.BfnKomplexID = tbBfnKomplexzuordnung.BfnKomplexID WHERE tbBefund.BfnID = 1 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3
SELECT tbBfnKomplex.BfnKomplexID, tbBfnKomplex.Sort1, tbBfnKomplex.BfnKomplexMemo, tbBfnKomplex.LastChange FROM tbBfnKomplex INNER JOIN tbAusgrab ON tbBfnKomplex.BfnKomplexAsg = tbAusgrab.AsgID WHERE tbAusgrab.AsgID = 1 ORDER BY tbAusgrab.AsgTxt, tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr;
SELECT tbBefund.BfnID, tbBefund.BfnNr, tbSchnitt.SchnittNr, tbFlaeche.FlaecheNr, tbAuswahl.AuswahlKategorie, tbFlaeche.FlaecheArt FROM tbAuswahl INNER JOIN ((tbFlaeche INNER JOIN tbFlaechenZuordnung ON tbFlaeche.FlaecheID = tbFlaechenZuordnung.FlaecheID) INNER JOIN ((tbSchnitt INNER JOIN tbSchnittZuordnung ON tbSchnitt.SchnittID = tbSchnittZuordnung.SchnittID) INNER JOIN ((tbBfnKomplex INNER JOIN tbBfnKomplexzuordnung ON tbBfnKomplex.BfnKomplexID = tbBfnKomplexzuordnung.BfnKomplexID) INNER JOIN tbBefund ON tbBfnKomplexzuordnung.BfnID = tbBefund.BfnID) ON tbSchnittZuordnung.BfnID = tbBefund.BfnID) ON (tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID) AND (tbFlaechenZuordnung.BfnID = tbBefund.BfnID)) ON tbAuswahl.AuswahlID = tbBefund.BfnDatierung Where tbBfnKomplex.BfnKomplexID = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbFlaeche.FlaecheArt, tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3
SELECT tbBfnKomplex.mGUID AS befundkomplex_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, 0 AS befundkomplexnummer, BfnKomplexNr AS befundkomplexbezeichnung, BfnKomplexMemo AS interpretation, BfnKomplexLage AS bemerkung, NULL AS datierung_xtree_von, NULL AS datierung_xtree_bis, tbBfnKomplex.LastChange AS befundkomplex_datum, tbBfnKomplex.lastChange AS timestampz, 'Dr. X' AS grabungsleiter, 'kein Wert' AS historische_daten FROM tbBfnKomplex WHERE BfnKomplexAsg = 1
SELECT tbBfnKomplex.* FROM tbBfnKomplex, tbAusgrab WHERE tbBfnKomplex.BfnKomplexAsg = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2)
DELETE FROM tbBfnKomplex WHERE BfnKomplexID = 1 AND mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) VALUES (0, '-')
