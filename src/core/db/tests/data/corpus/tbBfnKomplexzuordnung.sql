DELETE FROM tbBfnKomplexzuordnung WHERE BfnID = 1 AND BfnKomplexID = 2
DELETE FROM tbBfnKomplexzuordnung WHERE BfnID = 1
DELETE FROM tbBfnKomplexzuordnung WHERE BfnKomplexID = 1
INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) SELECT 2, BfnKomplexID FROM tbBfnKomplexZuordnung WHERE BfnID = 1
INSERT INTO tbBfnKomplexZuordnung(BfnID,BfnKomplexID) SELECT 2, F1.BfnKomplexID FROM tbBfnKomplexZuordnung F1 WHERE F1.BfnID = 1
SELECT tbBefund.BfnID, tbBefund.BfnNr From tbBefund, tbBfnKomplexzuordnung WHERE tbBefund.BfnID = tbBfnKomplexzuordnung.BfnID AND (tbBfnKomplexzuordnung.BfnKomplexID = 1) ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr
SELECT * FROM tbBfnKomplexZuordnung  ORDER BY BfnKomplexID
SELECT BfnKomplexID, BfnID FROM tbBfnKomplexzuordnung WHERE BfnID = 1 AND BfnKomplexID = 1
SELECT tbBefund.BfnNr AS #[Befunde]# FROM tbBefund, tbBfnKomplexzuordnung WHERE tbBefund.BfnID = tbBfnKomplexzuordnung.BfnID AND tbBfnKomplexzuordnung.BfnKomplexID = 1 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3
DELETE * FROM tbBfnKomplexzuordnung
SELECT tbBfnKomplexzuordnung.mGUID AS befundkomplexkontext_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, tbBfnKomplex.mGUID AS befundkomplex_id, tbBefund.mGUID AS befund_id, 0 AS befundkomplex_in_komplex_id, 'Dr. X' AS grabungsleiter, tbBfnKomplexzuordnung.lastChange AS timestampz FROM tbBfnKomplexzuordnung, tbBfnKomplex, tbBefund WHERE tbBfnKomplexzuordnung.BfnKomplexID = tbBfnKomplex.BfnKomplexID AND tbBefund.BfnID = tbBfnKomplexzuordnung.BfnID AND tbBfnKomplex.BfnKomplexAsg = 1
SELECT tbBfnKomplexzuordnung.* FROM tbBfnKomplexzuordnung WHERE tbBfnKomplexzuordnung.BfnKomplexID IN (SELECT tbBfnKomplex.BfnKomplexID FROM tbBfnKomplex, tbAusgrab  WHERE tbBfnKomplex.BfnKomplexAsg = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
