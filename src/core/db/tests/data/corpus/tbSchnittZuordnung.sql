DELETE FROM tbSchnittZuordnung WHERE BfnID = 1 AND SchnittID = 2
DELETE FROM tbSchnittZuordnung WHERE BfnID = 1
DELETE FROM tbSchnittZuordnung WHERE SchnittID = 1
INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) SELECT 2, SchnittID FROM tbSchnittZuordnung WHERE BfnID = 1
SELECT * FROM tbSchnittZuordnung
SELECT SchnittID, BfnID FROM tbSchnittZuordnung WHERE BfnID = 1 AND SchnittID = 1
SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund, tbSchnittZuordnung WHERE tbBefund.BfnID = tbSchnittZuordnung.BfnID AND tbSchnittZuordnung.SchnittID = 1 ORDER BY Sort1, Sort2, Sort3, tbBefund.BfnNr;
INSERT INTO tbSchnittZuordnung(BfnID,SchnittID) SELECT 2, F1.SchnittID FROM tbSchnittZuordnung F1 WHERE F1.BfnID = 1
DELETE * FROM tbSchnittZuordnung
SELECT BfnID FROM tbSchnittZuordnung WHERE BfnID = 1 AND SchnittID = 2
SELECT SchnittID,BfnID,mGUID, LastChange FROM tbSchnittZuordnung
SELECT tbSchnittZuordnung.* FROM tbSchnittZuordnung WHERE tbSchnittZuordnung.SchnittID IN (SELECT tbSchnitt.SchnittID FROM tbSchnitt, tbAusgrab  WHERE tbSchnitt.SchnittAsgNr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (1, 2)
INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (99, 7)
