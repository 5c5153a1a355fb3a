DELETE FROM tbFndStKoord WHERE FndStID = 1
SELECT * FROM tbFndStKoord WHERE FndStID = 1 ORDER BY FndStKoordCount
SELECT FndStKoordID, tbAuswahl.AuswahlKategorie, FndStKoordX, FndStKoordY, FndStKoordZ From tbFndStKoord, tbAuswahl WHERE FndStKoordArt = tbAuswahl.AuswahlID AND tbFndStKoord.FndStID = 1 ORDER BY tbAuswahl.Sortierung, AuswahlKategorie, FndStKoordCount
SELECT tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY FROM tbFndStKoord WHERE FndStKoordArt = 1069749512 AND tbFndStKoord.FndStID = 1
SELECT tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY FROM tbFndStKoord WHERE (FndStKoordArt = -1808801175 OR FndStKoordArt = 1595220598) AND tbFndStKoord.FndStID = 1
SELECT tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY FROM tbFndStKoord WHERE FndStKoordArt = 595459203 AND tbFndStKoord.FndStID = 1
INSERT INTO tbFndStKoord(FndStID, FndStKoordX, FndStKoordY, FndStKoordArt) VALUES(1,40,60,1069749512)
SELECT Max(FndStKoordCount) FROM tbFndStKoord WHERE FndStKoordArt = 595459203 AND FndStID = 1
SELECT * FROM tbFndStKoord WHERE FndStID = 1 AND FndStKoordArt = 1069749512
SELECT * FROM tbFndStKoord WHERE FndStID = 1 AND FndStKoordArt = 595459203 ORDER BY FndStKoordCount
SELECT * FROM tbFndStKoord WHERE FndStID = 1 AND (FndStKoordArt = 1595220598 OR FndStKoordArt = -1808801175)
SELECT tbTK25.ID FROM tbTK25, tbFndStKoord WHERE FndStKoordArt = 1069749512 AND tbFndStKoord.FndStID = 1 AND FndStKoordX >= tbTK25.rechts_von AND FndStKoordX <= tbTK25.rechts_bis AND FndStKoordY >= tbTK25.hoch_von AND FndStKoordY <= tbTK25.hoch_bis
SELECT tbDGK5.ID FROM tbDGK5, tbFndStKoord WHERE FndStKoordArt = 1069749512 AND tbFndStKoord.FndStID = 1 AND FndStKoordX >= tbDGK5.rechtsvon AND FndStKoordX <= tbDGK5.rechtsbis AND FndStKoordY >= tbDGK5.hochvon AND FndStKoordY <= tbDGK5.hochbis
UPDATE tbFndStKoord SET FndStKoordX = 3512.5, FndStKoordY = 5800.25, LastChange = #2024-01-02 10:00:00# WHERE FndStID = 1 AND FndStKoordArt = 1069749512
INSERT INTO tbFndStKoord(FndStID, FndStKoordX, FndStKoordY, FndStKoordArt) VALUES(1,3512.5,5800.25,1069749512)
DELETE FROM tbFndStKoord WHERE FndStID = 1 AND FndStKoordArt = 1069749512
DELETE * FROM tbFndStKoord
SELECT tbFndStKoord.* FROM tbFndStKoord
SELECT FndStKoordID, tbAuswahl.AuswahlKategorie, FndStKoordX, FndStKoordY From tbFndStKoord, tbAuswahl WHERE FndStKoordArt = tbAuswahl.AuswahlID AND tbFndStKoord.FndStID = 1 ORDER BY tbAuswahl.Sortierung, AuswahlKategorie, FndStKoordCount
INSERT INTO tbFndStKoord(FndStID, FndStKoordX, FndStKoordY, FndStKoordArt) VALUES(1,3500000.25,5600000.75,1069749512)
