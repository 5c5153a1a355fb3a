INSERT INTO tbSchnitt(SchnittID, SchnittNr, SchnittAsgNr, mGUID) VALUES(0,'-',0,{Guid {321524DA-4A01-6252-B8B3-2568BBAF00CE}})
SELECT SchnittBemerkung From tbSchnitt WHERE SchnittID = 1;
SELECT SchnittNr From tbSchnitt WHERE SchnittID = 1;
SELECT * FROM tbSchnitt WHERE SchnittNr LIKE 'x' AND SchnittAsgNr = 1
insert into tbSchnitt(SchnittID,SchnittNr,SchnittAsgNr,mGUID) values (0,'-',0,{Guid {321524DA-4A01-6252-B8B3-2568BBAF00CE}});
DELETE FROM tbSchnitt WHERE tbSchnitt.SchnittAsgNr = 1
DELETE FROM tbSchnitt WHERE SchnittID = 1 AND mGUID LIKE '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
SELECT TbSchnitt.SchnittID, TbSchnitt.SchnittNr FROM TbSchnitt WHERE  TbSchnitt.SchnittAsgNr = 1 ORDER BY TbSchnitt.Sort1, TbSchnitt.Sort2, TbSchnitt.Sort3, TbSchnitt.SchnittNr
Update tbSchnitt SET SchnittAsgNr = 2 WHERE SchnittAsgNr = 1
SELECT * FROM tbSchnitt WHERE SchnittAsgNr = 1 ORDER BY Sort1, Sort2, Sort3, SchnittNr
SELECT  SchnittID, SchnittNr FROM tbSchnitt WHERE SchnittAsgNr = 1 ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, SchnittNr;
SELECT SchnittID, SchnittNr FROM TbSchnitt, tbBefund WHERE SchnittAsgNr = tbBefund.BfnAsgnr AND tbBefund.BfnID = 1 ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, SchnittNr;
SELECT TbSchnitt.SchnittID, TbSchnitt.SchnittNr FROM TbSchnitt, TbSchnittZuordnung WHERE TbSchnittZuordnung.BfnID = 1 AND TbSchnitt.SchnittID = TbSchnittZuordnung.SchnittID ORDER BY TbSchnitt.Sort1, TbSchnitt.Sort2, TbSchnitt.Sort3, tbSchnitt.Schnittnr
SELECT SchnittBemerkung FROM tbSchnitt WHERE SchnittID = 1
SELECT * FROM tbSchnitt
SELECT SchnittID, SchnittNr FROM tbSchnitt WHERE SchnittAsgNr = 1 ORDER BY Sort1, Sort2, Sort3, SchnittNr
SELECT tbSchnitt.SchnittID, tbSchnitt.SchnittNr FROM  tbSchnittZuordnung, tbSchnitt WHERE tbSchnitt.SchnittID = tbSchnittZuordnung.SchnittID AND  tbSchnittZuordnung.BfnID = 1 ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr;
SELECT SchnittID, SchnittNr FROM TbSchnitt WHERE SchnittAsgNr = 1 ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr;
SELECT SchnittID, SchnittNr AS #[Name]# FROM tbSchnitt WHERE (SchnittAsgNr = 12) ORDER BY Sort1, Sort2, Sort3, tbSchnitt.SchnittNr
SELECT tbSchnitt.SchnittNr, tbSchnitt.SchnittID FROM tbSchnitt, tbSchnittZuordnung WHERE tbSchnittZuordnung.SchnittID = tbSchnitt.SchnittId AND  tbSchnittZuordnung.BfnID = 1 ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, SchnittNr;
SELECT SchnittNr, SchnittID FROM tbSchnitt WHERE SchnittAsgNr = 1 ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, SchnittNr;
SELECT SchnittNr, SchnittID FROM tbSchnitt ORDER BY SchnittAsgNr, tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, SchnittNr;
SELECT SchnittNr, SchnittID FROM tbSchnitt ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, SchnittNr;
SELECT SchnittNr, SchnittID FROM tbSchnitt WHERE SchnittasgNr = 1 ORDER BY Sort1, Sort2, Sort3, SchnittNr;
SELECT SchnittNr, SchnittID FROM tbSchnitt ORDER BY Sort1, Sort2, Sort3, SchnittNr;
SELECT SchnittNr FROM tbSchnitt WHERE SchnittID = 1
SELECT SchnittID, SchnittBemerkung FROM tbSchnitt
SELECT COUNT(SchnittID) FROM tbSchnitt WHERE SchnittAsgNr = 1
DELETE * FROM tbSchnitt
SELECT tbSchnitt.SchnittID, tbSchnitt.SchnittNr FROM tbSchnitt, tbSchnittzuordnung WHERE tbSchnittzuordnung.SchnittID = tbSchnitt.SchnittID AND tbSchnittzuordnung.BfnID = 1 ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr
SELECT tbSchnitt.SchnittID, tbAusgrab.AsgTxt, tbSchnitt.SchnittNr, SchnittAnlage, tbSchnitt.SchnittBemerkung, SchnittKoord1X, SchnittKoord1Y, SchnittKoord2X, SchnittKoord2Y, SchnittKoord3X, SchnittKoord3Y, SchnittKoord4X, SchnittKoord4Y, tbSchnitt.LastChange FROM tbSchnitt INNER JOIN tbAusgrab ON tbSchnitt.SchnittAsgNr = tbAusgrab.AsgID WHERE tbAusgrab.AsgID = 1 ORDER BY tbAusgrab.AsgTxt, tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr;
SELECT tbSchnitt.SchnittNr, tbFlaeche.FlaecheNr, tbFlaeche.FlaecheArt FROM (tbSchnitt INNER JOIN tbSchnittZuordnung ON tbSchnitt.SchnittID = tbSchnittZuordnung.SchnittID) INNER JOIN ((tbFlaeche INNER JOIN tbFlaechenZuordnung ON tbFlaeche.FlaecheID = tbFlaechenZuordnung.FlaecheID) INNER JOIN tbBefund ON tbFlaechenZuordnung.BfnID = tbBefund.BfnID) ON tbSchnittZuordnung.BfnID = tbBefund.BfnID WHERE tbBefund.BfnID = 1  ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbFlaeche.FlaecheArt, tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3
SELECT SchnittID FROM tbSchnitt WHERE SchnittNr = '12a3' AND SchnittAsgNr = 1
INSERT INTO tbSchnitt (SchnittNr, SchnittAsgNr, SchnittBemerkung, Sort1, Sort2, Sort3) VALUES ('12a3', 1, 'Importiert aus punkte.txt', 12, 'A', 3)
SELECT tbSchnitt.mGUID AS flaeche_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, SchnittNr AS flaechenbezeichnung, SchnittBemerkung AS bemerkung, SchnittAnlage AS flaeche_datum, tbSchnitt.lastChange AS timestampz, 'Dr. X' AS grabungsleiter FROM tbSchnitt WHERE tbSchnitt.SchnittAsgNr = 1 ORDER BY tbSchnitt.Sort1,tbSchnitt.Sort2,tbSchnitt.Sort3
SELECT tbSchnitt.* FROM tbSchnitt, tbAusgrab WHERE tbSchnitt.SchnittAsgNr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2)
DELETE FROM tbSchnitt WHERE SchnittID = 1 AND mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
INSERT INTO tbSchnitt (SchnittID, SchnittNr) VALUES (0, '-')
SELECT SchnittNr FROM tbSchnitt WHERE SchnittAsgNr = 1 ORDER BY Sort1, Sort2, Sort3, SchnittNr
SELECT SchnittID FROM tbSchnitt WHERE SchnittNr LIKE '4' AND SchnittAsgNr = 1
INSERT INTO tbSchnitt (SchnittNr, SchnittAsgNr, SchnittBemerkung, Sort1, Sort2, Sort3) VALUES ('4', 1, 'Erzeugt durch Museumseintrag', 4, '', 0)
SELECT SchnittID FROM tbSchnitt WHERE SchnittNr = '4' AND SchnittAsgNr = 1
SELECT SchnittID FROM tbSchnitt WHERE SchnittNr LIKE '12A' AND SchnittAsgNr = 12
INSERT INTO tbSchnitt (SchnittNr, SchnittAsgNr, SchnittBemerkung, Sort1, Sort2, Sort3) VALUES ('12A', 12, 'Erzeugt durch DWG-Import', 12, 'A', 0)
SELECT SchnittID FROM tbSchnitt WHERE SchnittNr = '12A' AND SchnittAsgNr = 12
