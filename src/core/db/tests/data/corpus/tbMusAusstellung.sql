SELECT MusAus_Bezeichnung FROM tbMusAusstellung WHERE MusAus_ID =  1
UPDATE tbMusAusstellung SET MusAus_Bezeichnung = 'x' WHERE MusAus_ID = 1
DELETE FROM tbMusAusstellung WHERE MusAus_ID = 1
INSERT INTO tbMusAusstellung (MusAus_Bezeichnung) VALUES ('x')
SELECT MusAus_ID, MusAus_Bezeichnung FROM tbMusAusstellung ORDER BY  MusAus_Bezeichnung
SELECT MusAus_ID, MusAus_Bezeichnung FROM tbMusAusstellung, tbMusAusleihe WHERE MusAusleihe_MusObjID = 1 AND MusAus_ID = MusAusleihe_AusstellungID ORDER BY tbMusAusstellung.lastChange DESC, MusAus_Bezeichnung
SELECT MusAus_ID, MusAus_Bezeichnung FROM tbMusAusstellung WHERE NOT EXISTS( SELECT MusAus_ID FROM tbMusAusleihe WHERE MusAusleihe_MusObjID = 1 AND MusAus_ID = MusAusleihe_AusstellungID) ORDER BY tbMusAusstellung.lastChange DESC, MusAus_Bezeichnung
SELECT * FROM tbMusAusstellung WHERE MusAus_ID = 1
SELECT * FROM tbMusAusstellung WHERE MusAus_ID <> 0 AND MusAus_ID = 1
