SELECT * FROM tbWarenDetails WHERE WarenartID = 1 AND FndDetailAuswahlID = 12
DELETE FROM tbWarenDetails WHERE WarenartID = 1 AND FndDetailAuswahlHauptID = 5 AND FndDetailAuswahlID = 12
SELECT * FROM tbWarenDetails WHERE WarenartID = 1 AND FndDetailAuswahlHauptID = 5
SELECT tbAuswahl_1.AuswahlKategorie, tbAuswahl.AuswahlID  FROM tbWarenDetails, tbAuswahl, tbAuswahl tbAuswahl_1 WHERE WarenartID = 1 AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND tbAuswahl_1.AuswahlID = FndDetailAuswahlHauptID ORDER BY tbAuswahl_1.Auswahlkategorie
DELETE FROM tbWarenDetails WHERE WarenartID = 1
DELETE FROM tbWarenDetails WHERE WarenartID = 7
SELECT * FROM tbWarenDetails
DELETE FROM tbWarenDetails
SELECT * FROM tbWarenDetails WHERE WarenartID = 5 AND FndDetailAuswahlHauptID = 4720
SELECT A.AuswahlKategorie, tbWarenDetails.FndDetailAuswahlID FROM tbWarenDetails, tbAuswahl A, tbAuswahl D WHERE A.AuswahlID = tbWarenDetails.FndDetailAuswahlHauptID AND D.AuswahlID = tbWarenDetails.FndDetailAuswahlID AND tbWarenDetails.WarenartID = 5 ORDER BY A.AuswahlKategorie
SELECT * FROM tbWarenDetails WHERE WarenartID = 5 AND FndDetailAuswahlID = 4721
INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlID, FndDetailAuswahlHauptID, LastChange) VALUES (5, 4721, 4720, #2024-01-02 10:00:00#)
DELETE FROM tbWarenDetails WHERE WarenartID = 5 AND FndDetailAuswahlHauptID = 4720 AND FndDetailAuswahlID = 4721
SELECT tbAuswahl.AuswahlKategorie FROM tbAuswahl, tbWarenDetails WHERE (tbAuswahl.AuswahlID = tbWarenDetails.FndDetailAuswahlID) AND (tbWarenDetails.WarenartID = 5) AND (tbAuswahl.AuswahlID IN (4721, 4722)) ORDER BY tbWarenDetails.LastChange
