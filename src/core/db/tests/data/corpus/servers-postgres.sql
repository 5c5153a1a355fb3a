INSERT INTO tbBefund(BfnID, BfnNr, mGUID) VALUES(0,'-','{521424DA-4A01-4252-B7B4-1569BBAF00CE}')
INSERT INTO tbSchnitt(SchnittID, SchnittNr, SchnittAsgNr, mGUID) VALUES(0,'-',0,'{321524DA-4A01-6252-B8B3-2568BBAF00CE}')
INSERT INTO tbBfnKomplex(BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, mGUID) VALUES(0,'-',0,'{52142532-4A01-4252-B7B4-1731BBAF00CE}')
ALTER TABLE tbAuswahl ADD UFG INTEGER DEFAULT 1;
ALTER TABLE tbAuswahl ADD MA INTEGER DEFAULT 1;
ALTER TABLE tbAuswahl ADD NZ INTEGER DEFAULT 1;
INSERT INTO tbFndMasseDef (mGUID, DefBezeichnung, Einheit, Material1, Material2, Material3, Material4, Material5, Material6) VALUES ('{521424DA-4A01-4252-B7B4-1569BBAF00CE}', 7, 'cm', 1, 1, 1, 1, 1, 1)
INSERT INTO tbFndZettelMengen (FundGrpID, FundzettelKatNr, FndzettelKatMenge, LastChange, mGUID) VALUES(1, 0, 'x', #2024-01-02 10:00:00#, '{00000000-0000-0000-0000-000000000001}' )
INSERT INTO tbFundRestDetails(FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat, mGUID, LastChange) SELECT 1, 3, 2, 1, '{00000000-0000-0000-0000-000000000001}', #2024-01-02 10:00:01#
SELECT MitarbeiterID, MAVorname || ' ' || MANachname As Name From tbMitarbeiter ORDER BY MANachname
SELECT AsgKNr AS #[Fundstellenkennziffer]#, AsgStadt AS #[Gemarkung]#, AsgStr AS #[Adresse]#, AsgTxt AS #[Objektbezeichnung]#, tbQuelle.QuelleID,  BespDatum AS #[Datum]#, MAVorname || ' ' || MANachname AS #[Name]#, Lage AS #[Lage]#, Befunde AS #[Befunde]#, Interpretation AS #[Interpretation]#  FROM tbMitarbeiter, tbBesprechung, tbQuelle, tbAusgrab WHERE AsgID = tbQuelle.AsgNr AND tbQuelle.QuelleID = 1 AND tbMitarbeiter.MitarbeiterID = Bearbeiter AND BespID = 1
SELECT A1.AuswahlKategorie || ', ' || A2.AuswahlKategorie AS #[Kurzansprache]# FROM tbAuswahl A1, tbAuswahl A2, tbBefund WHERE A2.AuswahlID = BfnKurzansprache AND A1.AuswahlID = A2.AuswahlNr AND tbBefund.BfnID = 1
INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName, mGUID) VALUES (7, 1, 'Plan 3.dwg', '{6F9619FF-8B86-D011-B42D-00C04FC964FF}')
INSERT INTO tbStWechsel(ST_Wechsel_FndID, ST_Wechsel_FndArt, ST_Wechsel_AltST, ST_Wechsel_NeuST, ST_Wechsel_Bearbeiter, ST_Wechsel_Grund, lastChange) VALUES(305, 2, 12, 40, 1, 'Standardstandort geändert', #2024-01-02 10:00:00#)
