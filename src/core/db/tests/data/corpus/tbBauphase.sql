SELECT Bezeichnung From tbBauphase WHERE BauPhaseID = 1;
SELECT * FROM tbBauPhase WHERE Bezeichnung LIKE 'x' AND BauPhaseAsg = 1
SELECT COUNT(*) FROM tbBauphase WHERE BauPhaseDatierung = 1
DELETE FROM tbBauphase WHERE tbBauphase.BauPhaseAsg = 1
DELETE FROM tbBauphase WHERE BauPhaseID = 1 AND mGUID LIKE '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
Update tbBauphase SET BauPhaseAsg = 2 WHERE BauPhaseAsg = 1
SELECT tbBauphase.BauPhaseID, tbBauphase.Bezeichnung From tbBefund, tbBfnBauBezug, tbBauphase WHERE tbBefund.BfnID = tbBfnBauBezug.BfnID AND tbBfnBauBezug.BauPhaseID = tbBauphase.BauPhaseID AND (tbBfnBauBezug.BfnID = 1) ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, tbBauphase.BauPhaseID;
SELECT tbBauphase.BauphaseMemo From tbBauphase WHERE tbBauphase.BauPhaseID = 1;
SELECT BauphaseID FROM tbBauphase WHERE BauPhaseAsg = 1
SELECT BauphaseID, LastChange FROM tbBauphase WHERE BauPhaseAsg = 1 ORDER BY Sort1, Sort2, Sort3, Bezeichnung
SELECT * FROM tbBauphase  WHERE BauphaseID = 1
SELECT * FROM tbBauphase  WHERE BauPhaseAsg = 1 ORDER BY Sort1, Sort2, Sort3, Bezeichnung
SELECT BauphaseID, Bezeichnung FROM tbBauPhase WHERE BauPhaseAsg = 1 ORDER BY Sort1, Sort2, Sort3, Bezeichnung;
SELECT BauPhaseID, Bezeichnung AS Name FROM tbBauphase, tbBefund WHERE BauPhaseAsg = tbBefund.BfnAsgnr AND  tbBefund.BfnID = 1 ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, BauPhaseID;
SELECT * FROM tbBauphase
SELECT tbBauPhase.BauPhaseID, tbBauPhase.Bezeichnung FROM  tbBfnBauBezug, tbBauPhase WHERE tbBauPhase.BauPhaseID = tbBfnBauBezug.BauPhaseID AND  tbBfnBauBezug.BfnID = 1 ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, tbBauPhase.BauPhaseID;
SELECT BauPhaseID, Bezeichnung FROM tbBauPhase WHERE BauphaseAsg = 1 ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, tbBauPhase.BauPhaseID;
SELECT BauphaseID, Bezeichnung AS #[Name]# FROM tbBauphase WHERE (BauphaseAsg = 12) ORDER BY Sort1, Sort2, Sort3
SELECT Bezeichnung, BauPhaseID FROM tbBauPhase WHERE BauphaseAsg = 1 ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, Bezeichnung;
SELECT DISTINCT Bezeichnung, tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3 FROM tbBauPhase ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, Bezeichnung;
SELECT Bezeichnung, BauPhaseID FROM tbBauPhase ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, Bezeichnung;
SELECT Bezeichnung FROM tbBauphase WHERE BauPhaseID = 1
SELECT BauPhaseID, Bezeichnung, BauphaseMemo FROM tbBauphase
DELETE * FROM tbBauphase
SELECT tbBauphase.BauPhaseID, tbAusgrab.AsgTxt, tbBauphase.Bezeichnung, tbAuswahl.AuswahlKategorie, tbBauphase.BauphaseMemo,  tbBauphase.LastChange FROM (tbAusgrab INNER JOIN tbBauphase ON tbBauphase.BauPhaseAsg = tbAusgrab.AsgID) INNER JOIN tbAuswahl ON tbBauphase.BauPhaseDatierung = tbAuswahl.AuswahlID WHERE tbAusgrab.AsgID = 1 ORDER BY tbAusgrab.AsgTxt, tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, tbBauphase.Bezeichnung;
SELECT tbBauphase.mGUID AS phase_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, 0 AS phasenummer, Bezeichnung AS phasebezeichnung, tbBauphase.lastChange AS timestampz, 'Dr. X' AS grabungsleiter FROM tbBauphase WHERE BauPhaseAsg = 1
UPDATE tbBauphase SET BauPhaseDatierung = 17, LastChange = #2024-05-03 10:15:00# WHERE BauPhaseDatierung = 12
UPDATE tbBauphase SET BauPhaseDatierung = 0 WHERE BauPhaseDatierung = 12
UPDATE tbBauphase SET BauphaseMemo = BauphaseMemo & '' & Chr(13) & Chr(10) & Chr(13) & Chr(10) & '[Datierung: Mittelalter, 13. Jh.]', LastChange = #2024-05-03 10:15:00# WHERE (BauphaseMemo IS NOT NULL AND BauphaseMemo NOT LIKE '') AND BauPhaseDatierung = 12
UPDATE tbBauphase SET BauphaseMemo = '[Datierung: Mittelalter, 13. Jh.]', LastChange = #2024-05-03 10:15:00# WHERE (BauphaseMemo IS NULL OR BauphaseMemo LIKE '') AND BauPhaseDatierung = 12
SELECT tbBauphase.* FROM tbBauphase, tbAusgrab WHERE tbBauphase.BauPhaseAsg = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2)
DELETE FROM tbBauphase WHERE BauPhaseID = 1 AND mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
SELECT tbBauphase.Bezeichnung FROM tbBauphase, tbBfnBauBezug, tbBefund WHERE tbBauphase.BauPhaseID = tbBfnBauBezug.BauPhaseID AND tbBefund.BfnID = tbBfnBauBezug.BfnID AND tbBefund.BfnNr LIKE '045' AND tbBefund.BfnAsgNr = 12 ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, tbBauphase.Bezeichnung
