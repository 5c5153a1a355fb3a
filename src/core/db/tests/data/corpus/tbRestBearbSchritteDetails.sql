SELECT * FROM tbRestBearbSchritteDetails WHERE RestSchrittID = 1 AND FndDetailAuswahlID = 12
DELETE FROM tbRestBearbSchritteDetails WHERE RestSchrittID = 1 AND FndDetailAuswahlHauptID = 5 AND FndDetailAuswahlID = 12
SELECT * FROM tbRestBearbSchritteDetails WHERE RestSchrittID = 1 AND FndDetailAuswahlHauptID = 5
SELECT tbAuswahl_1.AuswahlKategorie, tbAuswahl.AuswahlID  FROM tbRestBearbSchritteDetails, tbAuswahl, tbAuswahl tbAuswahl_1 WHERE RestSchrittID = 1 AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND tbAuswahl_1.AuswahlID = FndDetailAuswahlHauptID ORDER BY tbRestBearbSchritteDetails.LastChange, tbAuswahl_1.Auswahlkategorie
DELETE FROM tbRestBearbSchritteDetails WHERE RestSchrittID = 1
DELETE FROM tbRestBearbSchritteDetails WHERE RestSchrittID = 9
SELECT * FROM tbRestBearbSchritteDetails
DELETE FROM tbRestBearbSchritteDetails
SELECT * FROM tbRestBearbSchritteDetails WHERE RestSchrittID = 6 AND FndDetailAuswahlHauptID = 4730
SELECT A.AuswahlKategorie, tbRestBearbSchritteDetails.FndDetailAuswahlID FROM tbRestBearbSchritteDetails, tbAuswahl A, tbAuswahl D WHERE A.AuswahlID = tbRestBearbSchritteDetails.FndDetailAuswahlHauptID AND D.AuswahlID = tbRestBearbSchritteDetails.FndDetailAuswahlID AND tbRestBearbSchritteDetails.RestSchrittID = 6 ORDER BY tbRestBearbSchritteDetails.LastChange, A.AuswahlKategorie
SELECT * FROM tbRestBearbSchritteDetails WHERE RestSchrittID = 6 AND FndDetailAuswahlID = 4731
INSERT INTO tbRestBearbSchritteDetails (RestSchrittID, FndDetailAuswahlID, FndDetailAuswahlHauptID, LastChange) VALUES (6, 4731, 4730, #2024-01-02 10:00:00#)
DELETE FROM tbRestBearbSchritteDetails WHERE RestSchrittID = 6 AND FndDetailAuswahlHauptID = 4730 AND FndDetailAuswahlID = 4731
SELECT tbAuswahl.AuswahlKategorie FROM tbAuswahl, tbRestBearbSchritteDetails WHERE (tbAuswahl.AuswahlID = tbRestBearbSchritteDetails.FndDetailAuswahlID) AND (tbRestBearbSchritteDetails.RestSchrittID = 6) AND (tbAuswahl.AuswahlID IN (4731, 4732)) ORDER BY tbRestBearbSchritteDetails.LastChange
