UPDATE tbBefund SET BfnKurzansprache = 0 WHERE BfnKurzansprache IS NULL
UPDATE tbBefund SET BfnDatierung = 0 WHERE BfnDatierung IS NULL
INSERT INTO tbBefund(BfnID, BfnNr, mGUID) VALUES(0,'-',{Guid {521424DA-4A01-4252-B7B4-1569BBAF00CE}})
SELECT BfnID FROM tbBefund WHERE BfnNr LIKE '12a'
SELECT BfnNr FROM tbBefund WHERE BfnID = 1
SELECT BfnID FROM tbBefund WHERE BfnNr LIKE '12a' AND BfnAsgNr = 1
SELECT BfnAsgnr From tbBefund WHERE BfnID = 1;
SELECT Bfnnr From tbBefund WHERE BfnID = 1;
SELECT * FROM tbBefund WHERE BfnNr LIKE 'x' AND BfnAsgNr = 1
SELECT COUNT(*) FROM tbBefund WHERE BfnDatierung = 1
SELECT BfnKurzansprache FROM tbBefund WHERE BfnKurzansprache = 1
DELETE FROM tbBefund WHERE tbBefund.BfnAsgNr = 1
DELETE FROM tbBefund WHERE BfnID = 1 AND mGUID LIKE '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
SELECT BfnID AS #[BefundID]#, BfnAsgNr AS #[asgnr]#, BfnNr AS #[Befundnummer]#, BfnLage AS #[Notiz]# FROM tbBefund WHERE BfnAsgNr = 1 AND BfnNr IN ('12', '13') ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr
SELECT BfnNr FROM tbBefund WHERE BfnNr LIKE 'B7a' AND BfnAsgNr = 1
INSERT INTO tbBefund (BfnAsgNr, BfnNr, BfnBearbeiterIn, BfnAenId, BfnKurzansprache, BfnDatierung, BfnErstellDatum, Sort1, Sort2, Sort3) VALUES (1, 'B7a', 1, 1, 0, 0, #2024-01-02#, 0, 'B', 7)
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund WHERE  tbBefund.BfnAsgNr = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr
Update tbBefund SET BfnAsgnr = 2 WHERE BfnAsgnr = 1
SELECT BfnNr From tbBefund WHERE BfnID = 1;
SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnAsgNr = 1 ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT * FROM tbBefund WHERE BfnAsgNr = 1 ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT * FROM tbBefund WHERE BfnID = 1
SELECT tbBefund.BfnID , tbBefund.BfnNr FROM tbBefund WHERE BfnAsgNr = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr;
SELECT tbBefund.BfnID AS BefundID, BfnAsgnr AS asgnr, tbBefund.BfnNr AS #[Befundnummer]#, tbBefund.BfnLage AS #[Notiz]# FROM tbBefund WHERE BfnID = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr
SELECT BfnID, BfnNr FROM tbBefund WHERE BfnAsgnr = 1 AND BfnID <> 1 ORDER BY Sort1, Sort2, Sort3, BfnID
SELECT BfnAsgNr FROM tbBefund WHERE BfnID = 1
SELECT BfnID FROM tbBefund WHERE BfnAsgNr = 1 AND BfnNr = '7'
SELECT * FROM tbBefund
SELECT BfnID, BfnNr FROM TbBefund WHERE BfnAsgnr = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, BfnNr;
SELECT BfnID, BfnNr FROM TbBefund ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, BfnNr;
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbSchnittZuordnung, tbBefund WHERE tbSchnittZuordnung.SchnittID = 1 AND tbSchnittZuordnung.BfnID = tbBefund.BfnID AND NOT EXISTS (SELECT tbFlaechenZuordnung.BfnID FROM tbFlaechenZuordnung WHERE tbFlaechenZuordnung.BfnID = tbBefund.BfnID) ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbFlaechenZuordnung, tbBefund WHERE tbFlaechenZuordnung.FlaecheID = 1 AND tbBefund.BfnID = tbFlaechenZuordnung.BfnID ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr
SELECT BfnID, BfnNr AS #[Name]# FROM tbBefund WHERE (BfnAsgnr = 12) ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT BfnID, BfnNr FROM tbBefund WHERE BfnAsgNr = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, BfnNr;
SELECT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnAsgnr = 1)
SELECT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnKurzansprache = 2)
SELECT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnDatierung = 2)
SELECT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnJahrBis >= 1200 OR tbBefund.BfnJahrBis >= 1100) AND (tbBefund.BfnJahrVon <= 1100 OR tbBefund.BfnJahrVon <= 1200) AND (tbBefund.BfnJahrVon <> 0 AND tbBefund.BfnJahrBis <> 0)
SELECT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.Sort1 BETWEEN 12 AND 20)
SELECT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.Sort3 BETWEEN 7 AND 9)
SELECT tbBefund.BfnID FROM tbBefund WHERE ((tbBefund.BfnMemo LIKE '%x%' Or tbBefund.BfnLage  LIKE '%x%' Or tbBefund.BfnNr  LIKE '%x%'))
SELECT tbBefund.BfnID FROM tbBefund WHERE (((tbBefund.BfnMemo  NOT LIKE '%x%' OR tbBefund.BfnMemo IS NULL) AND (tbBefund.BfnLage  NOT LIKE '%x%' OR tbBefund.BfnLage IS NULL) AND (tbBefund.BfnNr  NOT LIKE '%x%' OR tbBefund.BfnNr IS NULL)))
SELECT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.LastChange BETWEEN #2024-01-01# AND DateAdd('d', 1, #2024-01-02#))
SELECT tbBefund.BfnID FROM tbBefund WHERE (( tbBefund.BfnID IN (1,2,3) ))
SELECT tbBefund.BfnID FROM tbBefund WHERE (( tbBefund.BfnNr IN ('x','y') ))
SELECT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnAsgnr = 1) AND (tbBefund.BfnID <> 0)
SELECT Count(*) FROM tbBefund
SELECT BfnID, BfnNr FROM tbBefund WHERE BfnAsgnr = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, BfnNr
SELECT BfnID, BfnNr FROM tbBefund ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, BfnNr
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund, tbSchnittZuordnung WHERE tbBefund.BfnID = tbSchnittZuordnung.BfnID AND tbSchnittZuordnung.SchnittID = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, Bfnnr;
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund WHERE BfnAsgnr = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, Bfnnr;
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, Bfnnr;
SELECT BfnID, BfnNr, BfnLage, BfnMemo FROM tbBefund
UPDATE tbBefund SET BfnMemo = 'x', LastChange = #2024-01-02 10:00:00# WHERE BfnID = 1
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund WHERE (tbBefund.BfnKurzansprache IS NULL OR tbBefund.BfnKurzansprache = 0) AND tbBefund.BfnAsgNr = 1 ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund WHERE (tbBefund.BfnMemo IS NOT NULL AND NOT tbBefund.BfnMemo LIKE '') AND tbBefund.BfnAsgNr = 1  AND tbBefund.BfnNr IN ('12', '13a')  ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund WHERE ((tbBefund.BfnDatierung IS NULL OR tbBefund.BfnDatierung = 0) AND (tbBefund.BfnJahrVon = 0 OR tbBefund.BfnJahrVon IS NULL) AND (tbBefund.BfnJahrBis = 0 OR tbBefund.BfnJahrBis IS NULL)) AND tbBefund.BfnAsgNr = 1 ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT tbBefund.BfnID AS BefundID, tbBefund.BfnAsgnr AS asgnr, tbBefund.BfnNr AS #[Befundnummer]# FROM tbBefund WHERE (tbBefund.BfnLage IS NULL OR tbBefund.BfnLage LIKE '') AND tbBefund.BfnAsgNr = 1 ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT BfnJahrVon, BfnJahrBis FROM tbBefund WHERE BfnID = 1
SELECT BfnMemo AS #[Beschreibung]# FROM tbBefund WHERE BfnID = 1
SELECT BfnErstellDatum AS #[Datum]# FROM tbBefund WHERE BfnID = 1
SELECT tbBefund.BfnNr FROM tbBefund, tbSchnittZuordnung WHERE 1 = tbSchnittZuordnung.SchnittID AND tbSchnittZuordnung.BfnID  = tbBefund.BfnID ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT tbBefund.BfnNr FROM tbBefund, tbFlaechenZuordnung WHERE 1 = tbFlaechenZuordnung.FlaecheID AND tbFlaechenZuordnung.BfnID  = tbBefund.BfnID ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT tbBefund.BfnNr FROM tbBefund, tbBfnKomplexZuordnung WHERE 1 = tbBfnKomplexZuordnung.BfnKomplexID AND tbBfnKomplexZuordnung.BfnID  = tbBefund.BfnID ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT tbBefund.BfnNr FROM tbBefund, tbBfnBauBezug WHERE 1 = tbBfnBauBezug.BauPhaseID AND tbBfnBauBezug.BfnID  = tbBefund.BfnID ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT COUNT(BfnID) FROM tbBefund WHERE BfnAsgNr = 1
DELETE * FROM tbBefund
SELECT tbBfnKomplex.BfnKomplexNr AS #[Komplex]# FROM tbBfnKomplex, tbBfnKomplexzuordnung WHERE tbBfnKomplex.BfnKomplexID = tbBfnKomplexzuordnung.BfnKomplexID AND tbBfnKomplexzuordnung.BfnID = 1 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr
SELECT tbBauphase.Bezeichnung AS #[Phase]# FROM tbBauphase, tbBfnBauBezug WHERE tbBauphase.BauPhaseID = tbBfnBauBezug.BauPhaseID AND tbBfnBauBezug.BfnID = 1 ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, tbBauphase.Bezeichnung
SELECT AuswahlNr FROM tbAuswahl, tbBefund WHERE AuswahlID = BfnKurzansprache AND tbBefund.BfnID = 1
SELECT AuswahlKategorie AS #[Kurzansprache]# FROM tbAuswahl, tbBefund WHERE AuswahlID = BfnKurzansprache AND tbBefund.BfnID = 1
SELECT A1.AuswahlKategorie & ', ' & A2.AuswahlKategorie AS #[Kurzansprache]# FROM tbAuswahl A1, tbAuswahl A2, tbBefund WHERE A2.AuswahlID = BfnKurzansprache AND A1.AuswahlID = A2.AuswahlNr AND tbBefund.BfnID = 1
SELECT AuswahlKategorie AS #[Datierung]# FROM tbAuswahl, tbBefund WHERE AuswahlID = BfnDatierung AND AuswahlID <> 0 AND tbBefund.BfnID = 1
SELECT BfnMemo AS #[Beschreibung]#, BfnLage AS #[Notiz]# FROM tbBefund WHERE BfnID = 1
SELECT tbBefund.BfnID, tbAusgrab.AsgTxt, tbBefund.BfnNr, tbBefund.BfnLage, BfnErstellDatum, tbBefund.LastChange FROM tbBefund INNER JOIN tbAusgrab ON tbBefund.BfnAsgnr = tbAusgrab.AsgID WHERE tbAusgrab.AsgID = 1 ORDER BY tbAusgrab.AsgTxt, tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr
SELECT tbBefund.BfnID, tbBefund.BfnNr, tbAuswahl_1.AuswahlKategorie, tbAuswahl.AuswahlKategorie, tbBefund.lastChange FROM ((tbAuswahl INNER JOIN tbBefund ON tbAuswahl.AuswahlID = tbBefund.BfnDatierung) INNER JOIN tbAuswahl AS tbAuswahl_1 ON tbBefund.BfnKurzansprache = tbAuswahl_1.AuswahlID) INNER JOIN tbAusgrab ON tbBefund.BfnAsgnr = tbAusgrab.AsgID WHERE tbAusgrab.AsgID = 1 ORDER BY tbAusgrab.AsgTxt, tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr
SELECT tbBefund.BfnID, AsgOrt AS #[Gemarkung]#, AsgMKZ AS #[FstNr]#, AsgKreis AS #[Landkreis]#, AsgKNr AS #[LFNummer]#, tbBefund.BfnNr, tbBefund.BfnLage, BfnErstellDatum, tbBefund.LastChange, tbUser.UserName FROM tbBefund INNER JOIN tbAusgrab ON tbBefund.BfnAsgnr = tbAusgrab.AsgID, tbUser WHERE BfnBearbeiterIn = tbUser.UserID  AND tbAusgrab.AsgID = 1 ORDER BY tbAusgrab.AsgTxt, tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr
SELECT Count(*) FROM tbBefund WHERE BfnAsgnr = 1
SELECT tbAuswahl.AuswahlKategorie FROM tbAuswahl, tbBefund WHERE tbAuswahl.AuswahlID = tbBefund.BfnKurzansprache AND tbBefund.BfnID = 1
SELECT BfnID FROM tbBefund WHERE BfnNr = 'B7' AND BfnAsgNr = 1
INSERT INTO tbBefund (BfnNr, BfnAsgNr, BfnMemo, BfnBearbeiterin, BfnAenID, BfnKurzansprache, BfnDatierung, Sort1, Sort2, Sort3) VALUES ('B7', 1, 'Importiert aus punkte.txt', 1, 1, 0, 0, 0, 'B', 7)
SELECT tbBefund.mGUID AS befund_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, 1 AS befundnummer, BfnNr AS befundbezeichnung, ansprache.AuswahlKategorie AS interpretation, BfnLage AS bemerkung, datierung.xtree_id AS datierung_xtree_von, datierung.xtree_id AS datierung_xtree_bis, BfnErstellDatum AS befund_datum, tbBefund.lastChange AS timestampz, 'Dr. X' AS grabungsleiter, tbBefund.BfnID FROM tbBefund, tbAuswahl AS ansprache, tbVeldamarKonkordanz AS datierung WHERE datierung.id = tbBefund.BfnDatierung AND (datierung.type = 1 OR datierung.type = 0) AND tbBefund.BfnKurzansprache = ansprache.AuswahlID AND tbBefund.BfnAsgNr = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2,tbBefund.Sort3
SELECT 0 AS dokuschritt_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, 5 AS typ, 0 AS dokuschritt_nummer, 0 AS ansichtvon, BfnMemo AS beschreibung, 0 AS massstab, NULL AS messart, 'kein Wert' AS punktkennung, 0 AS zeichenblattnr, 0 AS chk_groesse, 0 AS chk_form, 0 AS chk_abgrenzbarkeit, 0 AS chk_koernung, 0 AS chk_farbe, 0 AS chk_konsistenz, 0 AS chk_gefuege, 0 AS chk_organik, 0 AS chk_einschluesse, 0 AS chk_stratigraphie, tbBefund.lastChange AS timestampz, 'Dr. X' AS grabungsleiter, NULL AS bearbeiter, 0 AS zeichenblattnrbis, 0 AS metadata, tbBefund.lastChange AS doku_datum, NULL AS dokuschritt_erweiterung_id, 0 AS dokuschrittdaten_id, NULL AS flaeche_id, NULL AS flaechenplanum_id, NULL AS grobraster_id, 0 AS flaechenzeile_id, 0 AS flaechenspalte_id, tbBefund.mGUID AS befund_id, NULL AS befundplanum_id, NULL AS befundsektor_id, 0 AS befundzeile_id, 0 AS befundspalte_id, NULL AS profil_id, NULL AS schicht_id, NULL AS fund_id, NULL AS probe_id, NULL AS anschnitt_id, 1 AS erstzuweisung FROM tbBefund WHERE BfnMemo IS NOT NULL AND BfnMemo NOT LIKE '' AND BfnAsgNr = 1 ORDER BY tbBefund.Sort1,tbBefund.Sort2,tbBefund.Sort3
UPDATE tbBefund SET BfnDatierung = 17, LastChange = #2024-05-03 10:15:00# WHERE BfnDatierung = 12
UPDATE tbBefund SET BfnKurzansprache = 17, LastChange = #2024-05-03 10:15:00# WHERE BfnKurzansprache = 12
UPDATE tbBefund SET BfnDatierung = 0 WHERE BfnDatierung = 12
UPDATE tbBefund SET BfnKurzansprache = 0 WHERE BfnKurzansprache = 12
UPDATE tbBefund SET BfnMemo = BfnMemo & '' & Chr(13) & Chr(10) & Chr(13) & Chr(10) & '[Datierung: Mittelalter, 13. Jh.]', LastChange = #2024-05-03 10:15:00# WHERE (BfnMemo IS NOT NULL AND BfnMemo NOT LIKE '') AND BfnDatierung = 12
UPDATE tbBefund SET BfnMemo = '[Datierung: Mittelalter, 13. Jh.]', LastChange = #2024-05-03 10:15:00# WHERE (BfnMemo IS NULL OR BfnMemo LIKE '') AND BfnDatierung = 12
SELECT * FROM tbBefund WHERE 1 = 0
SELECT * FROM tbBefund WHERE mGUID LIKE '{6F9619FF-8B86-D011-B42D-00C04FC964FF}'
SELECT BfnID, mGUID, LastChange FROM tbBefund
SELECT tbBefund.* FROM tbBefund, tbAusgrab WHERE tbBefund.BfnAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2)
SELECT tbBefund.* FROM tbBefund, tbAusgrab WHERE tbBefund.lastChange >= #2024-01-02# AND tbBefund.BfnAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2)
SELECT tbBefund.BfnID, tbBefund.BfnNr, tbBefund.BfnAsgnr, tbBefund.BfnKurzansprache, tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3 FROM tbBefund, tbAusgrab WHERE tbBefund.BfnAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2) AND (tbBefund.BfnKurzansprache = 78 OR tbBefund.BfnKurzansprache IN (SELECT tbAuswahl.AuswahlID FROM tbAuswahl WHERE tbAuswahl.AuswahlNr = 78)) ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3
SELECT tbBefund.* INTO #[C:\Daten\Export.mdb]#.tbBefund FROM tbBefund WHERE BfnID = 1
DELETE FROM tbBefund WHERE BfnID = 1 AND mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
INSERT INTO tbBefund (BfnID, BfnNr) VALUES (0, '-')
SELECT BfnNr FROM tbBefund WHERE BfnAsgNr = 1 ORDER BY Sort1, Sort2, Sort3, BfnNr
SELECT BfnID FROM tbBefund WHERE BfnNr LIKE '3' AND BfnAsgNr = 1
INSERT INTO tbBefund (BfnNr, BfnAsgNr, BfnKurzansprache, BfnBearbeiterIn, BfnDatierung, BfnMemo, Sort1, Sort2, Sort3) VALUES ('3', 1, 0, 1, 0, 'Erzeugt durch Museumseintrag', 3, '', 0)
SELECT BfnID FROM tbBefund WHERE BfnNr = '3' AND BfnAsgNr = 1
SELECT BfnID FROM tbBefund WHERE BfnNr = '12a' AND BfnAsgNr = 12
INSERT INTO tbBefund (BfnNr, BfnAsgNr, BfnMemo, BfnKurzansprache, BfnDatierung, Sort1, Sort2, Sort3) VALUES ('12a', 12, 'Automatisch aus DWG erzeugt', 0, 0, 12, 'A', 0)
SELECT BfnID FROM tbBefund WHERE BfnNr LIKE '045' AND BfnAsgNr = 12
SELECT BfnID FROM tbBefund WHERE BfnNr LIKE '123' AND BfnAsgNr = 12
INSERT INTO tbBefund (BfnNr, BfnAsgNr, BfnKurzansprache, BfnDatierung, BfnMemo, Sort1, Sort2, Sort3) VALUES ('123', 12, 0, 0, 'Erzeugt durch DWG-Import', 123, '', 0)
SELECT BfnID FROM tbBefund WHERE BfnNr = '123' AND BfnAsgNr = 12
