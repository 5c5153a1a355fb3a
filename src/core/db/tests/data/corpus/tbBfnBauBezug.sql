DELETE FROM tbBfnBauBezug WHERE BfnID = 1 AND BauphaseID = 2
DELETE FROM tbBfnBauBezug WHERE BfnID = 1
DELETE FROM tbBfnBauBezug WHERE BauphaseID = 1
INSERT INTO tbBfnBaubezug (BfnID, BauPhaseID) SELECT 2, BauPhaseID FROM tbBfnBaubezug WHERE BfnID = 1
INSERT INTO tbBfnBaubezug(BfnID,BauPhaseID) SELECT 2, F1.BauPhaseID FROM tbBfnBaubezug F1 WHERE F1.BfnID = 1
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund, tbBfnBauBezug WHERE tbBefund.BfnID = tbBfnBauBezug.BfnID AND tbBfnBauBezug.BauPhaseID = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr
SELECT * FROM tbBfnBauBezug  ORDER BY bauphaseID
SELECT BauPhaseID, BfnID FROM tbBfnBauBezug WHERE BfnID = 1 AND BauPhaseID = 1
SELECT tbBefund.BfnNr AS #[Befunde]# FROM tbBefund, tbBfnBauBezug WHERE tbBefund.BfnID = tbBfnBauBezug.BfnID AND tbBfnBauBezug.BauPhaseID = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3
DELETE * FROM tbBfnBauBezug
SELECT tbBauPhase.mGuid FROM tbBauPhase,tbBfnBauBezug WHERE tbBauPhase.BauPhaseID = tbBfnBauBezug.BauPhaseID AND tbBfnBauBezug.BfnID = 1
SELECT tbBfnBauBezug.* FROM tbBfnBauBezug WHERE tbBfnBauBezug.BauPhaseID IN (SELECT tbBauphase.BauPhaseID FROM tbBauphase, tbAusgrab  WHERE tbBauphase.BauPhaseAsg = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
