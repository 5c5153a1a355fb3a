SELECT * FROM tbFndDef   WHERE 1 = 0
INSERT INTO tbFndDef (DefBezeichnung, Material1, Material2, Material3, Material4, Material5, Material6) VALUES (7, 1, 1, 0, 0, 0, 0)
SELECT * FROM tbFndDef WHERE DefBezeichnung = 7
DELETE FROM tbFndDef WHERE DefBezeichnung = 7
INSERT INTO tbFndDef (DefBezeichnung, Material1, Material2, Material3, Material4, Material5, Material6) VALUES (7, 1, 1, 1, 1, 1, 1)
SELECT * FROM tbFndDef
DELETE FROM tbFndDef
