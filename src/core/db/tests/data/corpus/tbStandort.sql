SELECT * FROM tbStandort WHERE Standort_Kat = 1 ORDER BY Sortierung
SELECT Standort_Kat FROM tbStandort WHERE ID_Standort = 5
SELECT Sortierung FROM tbStandort WHERE ID_Standort = 5
SELECT Standort_Nr FROM tbStandort WHERE ID_Standort = 5
SELECT MAX(Standort_Kat) FROM tbStandort
SELECT s4.ID_Standort FROM tbStandort s2, tbStandort s3, tbStandort s4, tbArchiv WHERE s2.ID_Standort = 5 AND s3.Standort_Nr = s2.ID_Standort AND s4.Standort_Nr = s3.ID_Standort AND (tbArchiv.ZEB2004 = s4.ID_Standort OR tbArchiv.ZEB2003 = s4.ID_Standort)
DELETE FROM tbStandort WHERE EXISTS (SELECT s4.ID_Standort FROM tbStandort s2, tbStandort s3, tbStandort s4 WHERE s2.ID_Standort = 5 AND s3.Standort_Nr = s2.ID_Standort AND s4.Standort_Nr = s3.ID_Standort AND s4.ID_Standort = tbStandort.ID_Standort)
DELETE FROM tbStandort WHERE ID_Standort = 5
UPDATE tbStandort SET Sortierung = Sortierung - 1 WHERE Standort_Nr = 2 AND Sortierung > 3
SELECT MAX(Sortierung) FROM tbStandort WHERE Standort_Nr = 5
UPDATE tbStandort SET Sortierung = Sortierung + 3 WHERE Standort_Nr = 5
INSERT INTO tbStandort (Standort_Bezeichnung, Standort_Kat, Standort_Nr, Sortierung, LastChange) VALUES ('Regal6', 3, 5, 6, #1900-01-01#)
INSERT INTO tbStandort (Standort_Bezeichnung, Standort_Kat, Standort_Nr, Sortierung) SELECT 'Fach1', 4, s1.ID_Standort, 1 FROM tbStandort s1 WHERE s1.Standort_Nr = 5 AND s1.Sortierung > 5
INSERT INTO tbStandort (Standort_Bezeichnung, Standort_Kat, Standort_Nr, Sortierung) SELECT 'Box1', 5, s2.ID_Standort, 1 FROM tbStandort s0, tbStandort s1, tbStandort s2 WHERE s0.ID_Standort = 5 AND s1.Standort_Nr = s0.ID_Standort AND s1.LastChange = #1900-01-01# AND s2.Standort_Nr = s1.ID_Standort
UPDATE tbStandort SET LastChange = #2024-01-02 10:00:00# WHERE LastChange = #1900-01-01#
SELECT * FROM tbStandort
SELECT Standort_Bezeichnung FROM tbStandort WHERE ID_Standort = 5
UPDATE tbStandort SET Standort_Bezeichnung = 'x' WHERE ID_Standort = 5
SELECT * FROM TbStandort WHERE TbStandort.Standort_Nr = 5 ORDER BY Sortierung
SELECT * FROM tbStandort WHERE ID_Standort = 5
SELECT ID_Standort, Standort_Bezeichnung FROM tbStandort WHERE Standort_Kat = 1 ORDER BY Sortierung
SELECT * FROM tbStandort WHERE Standort_Nr = 1 ORDER BY Sortierung
