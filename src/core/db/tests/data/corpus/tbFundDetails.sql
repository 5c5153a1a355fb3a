INSERT INTO tbFundDetails(FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (1, 5, 12)
INSERT INTO tbFundDetails(FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat) SELECT tbEFund.FndID, tbAuswahl.AuswahlNr, tbEFund.FndForm, 3 FROM tbEFund INNER JOIN tbAuswahl ON tbAuswahl.AuswahlID = tbEFund.FndForm WHERE tbEFund.FndForm <> 0 AND tbAuswahl.AuswahlNr IS NOT NULL AND NOT EXISTS (SELECT tbFundDetails.FndDetailFndID FROM tbFundDetails WHERE tbFundDetails.FndDetailFndID = tbEFund.FndID AND tbFundDetails.FndDetailAuswahlID = tbEFund.FndForm)
INSERT INTO tbFundDetails(FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat) SELECT tbEFund.FndID, tbEFund.FndForm, tbEFund.FndForm, 3 FROM tbEFund INNER JOIN tbAuswahl ON tbAuswahl.AuswahlID = tbEFund.FndForm WHERE tbEFund.FndForm <> 0 AND tbAuswahl.AuswahlNr IS NULL AND NOT EXISTS (SELECT tbFundDetails.FndDetailFndID FROM tbFundDetails WHERE tbFundDetails.FndDetailFndID = tbEFund.FndID AND tbFundDetails.FndDetailAuswahlID = tbEFund.FndForm)
SELECT COUNT(*) FROM tbFundDetails WHERE tbFundDetails.FndDetailAuswahlHauptID = 1
SELECT COUNT(*) FROM tbFundDetails WHERE tbFundDetails.FndDetailAuswahlID = 1
SELECT * FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailAuswahlID = 12
DELETE FROM tbFundDetails WHERE FndDetailFndID = 1
DELETE FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailsKat = 1
DELETE FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailAuswahlHauptID = 5 AND FndDetailAuswahlID = 12
SELECT * FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailAuswahlHauptID = 5
SELECT tbAuswahl1.AuswahlKategorie, tbAuswahl.AuswahlID  FROM tbFundDetails, tbAuswahl, tbAuswahl tbAuswahl1 WHERE (FndDetailsKat = 1 OR FndDetailsKat = 2 OR FndDetailsKat = 3) AND FndDetailFndID = 1 AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND tbAuswahl1.AuswahlID = FndDetailAuswahlHauptID ORDER BY tbAuswahl1.AuswahlTypNr ASC, tbAuswahl1.Sortierung, tbAuswahl1.Auswahlkategorie, tbAuswahl.Sortierung, tbAuswahl.Auswahlkategorie, FndDetailAuswahlHauptID
SELECT tbAuswahl1.AuswahlKategorie, tbAuswahl.AuswahlID, tbAuswahl1.AuswahlTypNr  FROM tbFundDetails, tbAuswahl, tbAuswahl tbAuswahl1 WHERE FndDetailFndID = 1 AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND tbAuswahl1.AuswahlID = FndDetailAuswahlHauptID ORDER BY tbAuswahl1.AuswahlTypNr ASC, tbAuswahl1.Sortierung, tbAuswahl1.Auswahlkategorie, tbAuswahl.Sortierung, tbAuswahl.Auswahlkategorie, FndDetailAuswahlHauptID
DELETE FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailAuswahlID = 12
INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES (1, 2, 3)
INSERT INTO tbFundDetails(FndDetailFndID,FndDetailAuswahlHauptID,FndDetailAuswahlID,FndDetailsKat, LastChange) SELECT 2, F1.FndDetailAuswahlHauptID,F1.FndDetailAuswahlID, F1.FndDetailsKat, F1.LastChange FROM tbFunddetails F1 WHERE F1.FndDetailFndID = 1
SELECT * FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailAuswahlHauptID = 2
SELECT P.AuswahlKategorie, E.AuswahlID FROM tbFundDetails, tbAuswahl P, tbAuswahl E WHERE FndDetailFndID = 1 AND P.AuswahlID = FndDetailAuswahlHauptID AND E.AuswahlID = FndDetailAuswahlID AND (FndDetailsKat = 1 OR FndDetailsKat = 2 OR FndDetailsKat = 3) ORDER BY P.AuswahlTypNr ASC, P.Sortierung, P.AuswahlKategorie, E.Sortierung, E.AuswahlKategorie, FndDetailAuswahlHauptID
SELECT * FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailAuswahlID = 2
INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlID, FndDetailAuswahlHauptID, FndDetailsKat, mGUID) VALUES (1, 2, 3, 1, '{00000000-0000-0000-0000-000000000001}')
DELETE FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailAuswahlHauptID = 3 AND FndDetailAuswahlID = 2
INSERT INTO tbFundDetails(FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat) SELECT tbEFund.FndId, tbWarenDetails.FndDetailAuswahlHauptID, tbWarenDetails.FndDetailAuswahlID, 1 FROM tbEFund, tbWarenDetails WHERE tbEFund.FndID = 1 AND tbWarenDetails.WarenartID = 7
SELECT tbAuswahl.AuswahlKategorie FROM tbFundDetails, tbAuswahl, tbAuswahl tbAuswahl1 WHERE FndDetailFndID = 1 AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND FndDetailAuswahlID IN(5, 6) AND  tbAuswahl1.AuswahlID = FndDetailAuswahlHauptID ORDER BY tbFundDetails.LastChange, tbAuswahl1.Sortierung, tbAuswahl1.Auswahlkategorie, tbAuswahl1.AuswahlTypNr ASC, FndDetailAuswahlHauptID, tbAuswahl.Sortierung, tbAuswahl.Auswahlkategorie
SELECT tbFundDetails.FndDetailAuswahlID, tbAuswahl.AuswahlKategorie, tbAuswahl.AuswahlTypNr FROM tbFundDetails, tbAuswahl WHERE tbFundDetails.FndDetailFndID = 1 AND tbAuswahl.AuswahlID = tbFundDetails.FndDetailAuswahlID
SELECT H.AuswahlKategorie, E.AuswahlID, H.AuswahlTypNr FROM tbFundDetails, tbAuswahl H, tbAuswahl E WHERE H.AuswahlID = tbFundDetails.FndDetailAuswahlHauptID AND E.AuswahlID = tbFundDetails.FndDetailAuswahlID AND tbFundDetails.FndDetailFndID = 1 ORDER BY H.AuswahlTypNr ASC, H.Sortierung, H.AuswahlKategorie, E.Sortierung, E.AuswahlKategorie, tbFundDetails.FndDetailAuswahlHauptID
DELETE * FROM tbFundDetails
SELECT H.AuswahlKategorie, H.AuswahlTypNr, tbFundDetails.FndDetailAuswahlID FROM (tbFundDetails INNER JOIN tbAuswahl H ON tbFundDetails.FndDetailAuswahlHauptID = H.AuswahlID) INNER JOIN tbAuswahl C ON tbFundDetails.FndDetailAuswahlID = C.AuswahlID WHERE tbFundDetails.FndDetailFndID = 1 ORDER BY H.AuswahlTypNr, H.Sortierung, H.AuswahlKategorie, C.Sortierung, C.AuswahlKategorie
SELECT H.AuswahlKategorie, C.AuswahlID, H.AuswahlTypNr FROM (tbFundDetails INNER JOIN tbAuswahl C ON tbFundDetails.FndDetailAuswahlID = C.AuswahlID) INNER JOIN tbAuswahl H ON tbFundDetails.FndDetailAuswahlHauptID = H.AuswahlID WHERE tbFundDetails.FndDetailFndID = 1 ORDER BY H.AuswahlTypNr, H.Sortierung, H.AuswahlKategorie, C.Sortierung, C.AuswahlKategorie, tbFundDetails.FndDetailAuswahlHauptID
UPDATE tbFundDetails SET FndDetailAuswahlHauptID = 17, LastChange = #2024-05-03 10:15:00# WHERE FndDetailAuswahlHauptID = 12
UPDATE tbFundDetails SET FndDetailAuswahlID = 17, LastChange = #2024-05-03 10:15:00# WHERE FndDetailAuswahlID = 12 AND NOT EXISTS(SELECT FD1.FndDetailFndID FROM tbFundDetails FD1 WHERE  (FD1.FndDetailFndID = tbFundDetails.FndDetailFndID AND FD1.FndDetailAuswahlID = 17))
UPDATE tbFundDetails SET FndDetailAuswahlID = 17, LastChange = #2024-05-03 10:15:00# WHERE FndDetailAuswahlID = 12
UPDATE tbFundDetails SET FndDetailAuswahlID = 17, LastChange = #2024-05-03 10:15:00# WHERE FndDetailAuswahlHauptID = 12
UPDATE tbFundDetails SET FndDetailAuswahlHauptID = 9, LastChange = #2024-05-03 10:15:00# WHERE FndDetailAuswahlHauptID = 12
UPDATE tbFundDetails SET FndDetailAuswahlHauptID = 17, LastChange = #2024-05-03 10:15:00# WHERE FndDetailAuswahlID = 12
UPDATE tbFundDetails SET FndDetailAuswahlID = 0, LastChange = #2024-05-03 10:15:00# WHERE FndDetailAuswahlID = 12
DELETE FROM tbFundDetails WHERE FndDetailAuswahlHauptID = 12
DELETE FROM tbFundDetails WHERE FndDetailAuswahlID = 12
DELETE FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailsKat = 3
SELECT * FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailAuswahlHauptID = 2 AND FndDetailAuswahlID = 3
SELECT FndDetailFndID,FndDetailAuswahlHauptID,FndDetailAuswahlID,mGUID, LastChange FROM tbFundDetails
SELECT tbFundDetails.* FROM tbFundDetails WHERE tbFundDetails.FndDetailFndID IN (SELECT tbEFund.FndID FROM tbEFund, tbAusgrab, tbFundGrp  WHERE tbFundGrp.FndGrpId = tbEFund.FndGrpNr AND tbFundGrp.FndAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
SELECT tbFundDetails.* FROM tbFundDetails WHERE tbFundDetails.FndDetailFndID IN (SELECT tbEFund.FndID FROM tbEFund, tbAusgrab, tbFundGrp  WHERE tbFundGrp.lastChange >= #2024-01-02# AND tbFundGrp.FndGrpId = tbEFund.FndGrpNr AND tbFundGrp.FndAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
DELETE FROM tbFundDetails WHERE FndDetailFndID = 1 AND FndDetailAuswahlID = 2
SELECT tbAuswahlHaupt.AuswahlKategorie, tbFundDetails.FndDetailAuswahlID FROM tbFundDetails, tbAuswahl tbAuswahlHaupt, tbAuswahl WHERE tbFundDetails.FndDetailFndID = 1 AND tbAuswahlHaupt.AuswahlID = tbFundDetails.FndDetailAuswahlHauptID AND tbAuswahl.AuswahlID = tbFundDetails.FndDetailAuswahlID AND (FndDetailsKat = 1) ORDER BY tbAuswahlHaupt.AuswahlTypNr, tbAuswahlHaupt.Sortierung, tbAuswahlHaupt.AuswahlKategorie, tbAuswahl.Sortierung, tbAuswahl.AuswahlKategorie, tbFundDetails.FndDetailAuswahlHauptID
SELECT AuswahlKategorie FROM tbFundDetails, tbAuswahl WHERE FndDetailAuswahlID = AuswahlID AND FndDetailFndID = 1 AND FndDetailsKat = 3 ORDER BY tbFundDetails.lastChange
SELECT AuswahlKategorie FROM tbFundDetails, tbAuswahl WHERE FndDetailAuswahlID = AuswahlID AND FndDetailFndID = 1 AND FndDetailsKat = 2 ORDER BY tbFundDetails.lastChange
SELECT tbAuswahl.AuswahlKategorie FROM tbFundDetails, tbAuswahl, tbAuswahl tbAuswahl1 WHERE FndDetailFndID = 1 AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND FndDetailAuswahlID IN(10, 11) AND  tbAuswahl1.AuswahlID = FndDetailAuswahlHauptID ORDER BY tbFundDetails.LastChange, tbAuswahl1.Sortierung, tbAuswahl1.Auswahlkategorie, tbAuswahl1.AuswahlTypNr ASC, FndDetailAuswahlHauptID, tbAuswahl.Sortierung, tbAuswahl.Auswahlkategorie
INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlID, FndDetailAuswahlHauptID, FndDetailsKat) VALUES (1, 2, 2, 3)
