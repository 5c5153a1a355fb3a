SELECT Einheit FROM tbFndMasseDef WHERE DefBezeichnung = 7
SELECT * FROM tbFndMasseDef WHERE DefBezeichnung = 7
DELETE FROM tbFndMasseDef WHERE DefBezeichnung = 7
INSERT INTO tbFndMasseDef (DefBezeichnung, Einheit, Material1, Material2, Material3, Material4, Material5, Material6) VALUES (7, '-', 1, 1, 1, 1, 1, 1)
SELECT * FROM tbFndMasseDef   WHERE 1 = 0
INSERT INTO tbFndMasseDef (DefBezeichnung, Einheit, Material1, Material2, Material3, Material4, Material5, Material6) VALUES (7, 'keine Masseinheit', 1, 1, 1, 1, 1, 1)
SELECT Einheit FROM tbFndMasseDef WHERE DefBezeichnung = 1
SELECT * FROM tbFndMasseDef
DELETE FROM tbFndMasseDef
