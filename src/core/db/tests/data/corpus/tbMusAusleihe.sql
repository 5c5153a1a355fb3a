DELETE FROM tbMusAusleihe WHERE MusAusleihe_ID = 1
DELETE FROM tbMusAusleihe WHERE MusAusleihe_AusstellungID = 1
SELECT * FROM tbMusAusleihe WHERE MusAusleihe_ID = 1
SELECT tbMusAusleihe.* FROM tbMusAusleihe, tbMusAusstellung WHERE MusAus_ID = 1 AND MusAusleihe_MusObjID = 2 AND MusAus_ID = MusAusleihe_AusstellungID
SELECT * FROM tbMusAusleihe WHERE 0 = 1
SELECT MusAusleihe_ID FROM tbMusAusleihe WHERE MusAusleihe_MusObjID = 1 ORDER BY lastChange DESC
