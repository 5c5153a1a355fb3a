INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (1, 'Grabung')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (2, 'Notgrabung')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (3, 'Fundaufnahme')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (4, 'baubegleitende Untersuchung')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (5, 'Prospektion mit Suchgerät')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (6, 'Sondierungsgrabung')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (7, 'Lesefunde')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (8, 'bauarchäologische Untersuchung')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (9, 'Holzproben Dendrochronologie')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (10, 'Begehung')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (11, 'Geländeaufnahme')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (12, 'Vermessung')
INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (13, 'Geophysikalische Prospektion')
Select * FROM tbMassnahmeTyp WHERE IDNr = 1
SELECT IDNr, Typ FROM TbMassnahmetyp ORDER BY IDNr;
SELECT Typ FROM tbMassnahmeTyp WHERE IDNr = 1
