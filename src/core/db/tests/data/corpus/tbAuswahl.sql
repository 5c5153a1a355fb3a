INSERT INTO tbAuswahl ( AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, LastChange ) SELECT 1079749312 AS Ausdr1, 'Kontur-S-Punkt' AS Ausdr2, 80 AS Ausdr3, NULL AS Ausdr4, Now() AS Ausdr5
INSERT INTO tbAuswahl ( AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, LastChange ) SELECT 1069749512 AS Ausdr1, 'Mittelpunkt' AS Ausdr2, 80 AS Ausdr3, NULL AS Ausdr4, Now() AS Ausdr5
DELETE FROM tbAuswahl WHERE AuswahlID = 595459203 AND AuswahlTypNr = 80
UPDATE tbAuswahl SET Sortierung = AuswahlNr WHERE Sortierung = 0 And AuswahlNr Is Not Null And AuswahlTypNr IN (36,39)
UPDATE tbAuswahl SET AuswahlNr = NULL WHERE AuswahlNr < 100 And AuswahlNr Is Not Null And AuswahlTypNr In (35,36,37,38,39)
DELETE FROM tbAuswahl WHERE AuswahlTypNr = 7 AND AuswahlKategorie LIKE 'Befundangabe' AND AuswahlID = 353
UPDATE tbAuswahl SET AuswahlNr = NULL WHERE AuswahlTypNr = 7
DELETE FROM tbAuswahl WHERE AuswahlTypNr = 6 AND AuswahlID = 348
UPDATE tbAuswahl SET AuswahlNr = NULL WHERE AuswahlTypNr = 6
UPDATE tbAuswahl SET AuswahlTypNr = 601 WHERE AuswahlTypNr = 600 AND AuswahlKategorie LIKE 'Standort ZEB seit 2004'
UPDATE tbAuswahl SET AuswahlTypNr = 602 WHERE AuswahlTypNr = 600 AND AuswahlKategorie LIKE 'Standort ZEB bis 2003'
UPDATE tbAuswahl SET AuswahlTypNr = 603 WHERE AuswahlTypNr = 600 AND AuswahlKategorie LIKE 'Standort Restaurierungswerkstatt'
UPDATE tbAuswahl SET AuswahlTypNr = 604 WHERE AuswahlTypNr = 600 AND AuswahlKategorie LIKE 'Sonstiger Standort'
INSERT INTO tbAuswahl(AuswahlID,AuswahlTypNr,AuswahlKategorie,AuswahlNr,Sortierung,UFG,NZ,MA) VALUES(0,13,'',NULL,-10,1,1,1)
INSERT INTO tbAuswahl(AuswahlID,AuswahlKategorie,AuswahlTypNr,AuswahlNr) VALUES(593252791,'Standort',601,NULL)
INSERT INTO tbAuswahl(AuswahlID,AuswahlKategorie,AuswahlTypNr,AuswahlNr) VALUES(1130678060,'Standort Restaurierungswerkstatt',603,NULL)
INSERT INTO tbAuswahl(AuswahlID,AuswahlKategorie,AuswahlTypNr,AuswahlNr) VALUES(-1299828422,'Sonstiger Standort',604,NULL)
UPDATE tbAuswahl SET UFG = 1 WHERE UFG IS NULL
UPDATE tbAuswahl SET MA = 1 WHERE MA IS NULL
UPDATE tbAuswahl SET NZ = 1 WHERE NZ IS NULL
SELECT * FROM tbAuswahl   WHERE 1 = 0
INSERT INTO tbAuswahl(AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung) VALUES(601,'Standort',NULL,1)
INSERT INTO tbAuswahl(AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung) VALUES(603,'Standort Restaurierungswerkstatt',NULL,2)
INSERT INTO tbAuswahl(AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung) VALUES(604,'Sonstiger Standort',NULL,3)
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 12
SELECT AuswahlNr FROM tbAuswahl WHERE AuswahlID = 12
SELECT DISTINCT AuswahlKategorie from tbAuswahl
SELECT Auswahlkategorie FROM tbAuswahl, tbBefund WHERE  AuswahlID = Bfnkurzansprache AND BfnID = 1
SELECT Auswahlkategorie FROM tbAuswahl, tbEFund WHERE  AuswahlID = FndForm AND FndID = 1
SELECT * FROM tbAuswahl WHERE AuswahlKategorie LIKE 'x' AND AuswahlTypNr = 500
SELECT AuswahlKategorie From tbAuswahl WHERE AuswahlID = 1 AND AuswahlTypNr = 9
SELECT AuswahlKategorie From tbAuswahl WHERE AuswahlID = 1;
SELECT AuswahlID FROM tbAuswahl WHERE AuswahlKategorie LIKE 'x' AND AuswahlNr = 1
SELECT AuswahlID FROM tbAuswahl WHERE AuswahlTypNr = 9 AND AuswahlNr IS NULL AND AuswahlKategorie LIKE 'x'
UPDATE tbAuswahl SET AuswahlKategorie = 'x' WHERE AuswahlID = 1
UPDATE tbAuswahl SET AuswahlKategorie = 'x', Sortierung = 2 WHERE AuswahlID = 1
SELECT AuswahlID FROM tbAuswahl WHERE AuswahlKategorie LIKE 'x' AND AuswahlTypNr = 500 AND AuswahlNr = 1
SELECT AuswahlID FROM tbAuswahl WHERE AuswahlKategorie LIKE 'x' AND AuswahlTypNr = 1 AND AuswahlNr IS NULL
UPDATE tbAuswahl SET Sortierung = tbAuswahl.Sortierung + 1 WHERE AuswahlTypNr = 500 AND AuswahlNr = 1 AND tbAuswahl.Sortierung >= 2
UPDATE tbAuswahl SET Sortierung = tbAuswahl.Sortierung + 1 WHERE AuswahlTypNr = 1 AND AuswahlNr IS NULL AND tbAuswahl.Sortierung >= 0
INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung) VALUES (900, 'x', 1, 0)
INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung, UFG, MA, NZ) VALUES (500, 'x', 1, 2, 1, 0, 1)
INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung) VALUES (1, 'x', NULL, 0)
SELECT AuswahlNR FROM tbAuswahl WHERE AuswahlID = 1
SELECT * FROM tbAuswahl WHERE AuswahlID = 1
SELECT * FROM tbAuswahl WHERE AuswahlTypNr = 1 AND AuswahlNr = 5 ORDER BY AuswahlTypNr, AuswahlNr, AuswahlKategorie
SELECT * FROM tbAuswahl WHERE AuswahlTypNr = 1 AND AuswahlNr IS NULL ORDER BY AuswahlTypNr, AuswahlNr, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 And AuswahlNR IS NULL)  AND (UFG = 1 OR MA = 1 OR NZ = 1) ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 And AuswahlNR IS NULL)  ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT Max(Sortierung) FROM tbAuswahl WHERE AuswahlTypNr = 500 AND AuswahlNr = 1
SELECT Max(Sortierung) FROM tbAuswahl WHERE AuswahlTypNr = 9 AND AuswahlNr IS NULL
SELECT Sortierung FROM tbAuswahl WHERE AuswahlID = 1
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 801 AND AuswahlNr = 1
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 802 AND AuswahlNr = 1
SELECT * FROM tbAuswahl
SELECT * FROM tbAuswahl WHERE AuswahlTypNr = 1
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 397
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE AuswahlTypNr = 40 OR AuswahlID = 0 ORDER BY Sortierung, AuswahlKategorie;
DELETE FROM tbAuswahl WHERE AuswahlID = 1
SELECT AuswahlKategorie From tbAuswahl WHERE AuswahlID = 1 AND AuswahlTypNr = 500
SELECT AuswahlKategorie From tbAuswahl WHERE AuswahlID = 1 AND AuswahlTypNr = 900
SELECT AuswahlID, AuswahlKategorie FROM TBAuswahl WHERE AuswahlTypNr = 34 ORDER BY Sortierung, AuswahlKategorie
SELECT * FROM tbAuswahl WHERE (AuswahlTypNr = 400 AND AuswahlNr IS NULL) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie;
SELECT * FROM tbAuswahl WHERE (AuswahlTypNr = 23 AND AuswahlNr = 1050) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie;
SELECT * FROM tbAuswahl WHERE (AuswahlTypNr = 400) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie;
SELECT MAX(Sortierung) FROM tbAuswahl WHERE (AuswahlTypNr = 400 AND AuswahlNr IS NULL);
SELECT MAX(Sortierung) FROM tbAuswahl WHERE (AuswahlTypNr = 23 AND AuswahlNr = 1050);
SELECT MAX(Sortierung) FROM tbAuswahl WHERE (AuswahlTypNr = 400);
SELECT MIN(Sortierung) FROM tbAuswahl WHERE (AuswahlTypNr = 400 AND AuswahlNr IS NULL);
SELECT MIN(Sortierung) FROM tbAuswahl WHERE (AuswahlTypNr = 23 AND AuswahlNr = 1050);
SELECT * FROM tbAuswahl WHERE (AuswahlNr = 7 AND AuswahlTypNr = 500) ORDER BY Sortierung, AuswahlKategorie;
SELECT * FROM tbAuswahl WHERE AuswahlNr = 7 And AuswahlTypNr = 400 ORDER BY Sortierung, AuswahlKategorie;
SELECT * FROM tbAuswahl WHERE (AuswahlNr = 7 AND AuswahlTypNr = 710) ORDER BY Sortierung, AuswahlKategorie;
SELECT MAX(Sortierung) FROM tbAuswahl WHERE AuswahlNr = 7;
SELECT MIN(Sortierung) FROM tbAuswahl WHERE AuswahlNr = 7;
SELECT Sortierung FROM tbAuswahl WHERE AuswahlID = 7
SELECT * FROM tbAuswahl WHERE (AuswahlTypNr IN (601, 602, 603, 604)  AND AuswahlNr IS NULL) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie;
SELECT MAX(Sortierung) FROM tbAuswahl WHERE (AuswahlTypNr IN (601, 602, 603, 604)  AND AuswahlNr IS NULL);
SELECT MIN(Sortierung) FROM tbAuswahl WHERE (AuswahlTypNr IN (601, 602, 603, 604)  AND AuswahlNr IS NULL);
SELECT * FROM tbAuswahl WHERE (AuswahlTypNr = 300 AND AuswahlNr IS NULL) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie;
SELECT MAX(Sortierung) FROM tbAuswahl WHERE (AuswahlTypNr = 300 AND AuswahlNr IS NULL);
SELECT * FROM tbAuswahl WHERE AuswahlNr = 7  AND AuswahlTypNr < 800 ORDER BY Sortierung, AuswahlKategorie;
SELECT MAX(Sortierung) FROM tbAuswahl WHERE AuswahlNr = 7 AND AuswahlTypNr < 800 ;
SELECT MIN(Sortierung) FROM tbAuswahl WHERE AuswahlNr = 7 AND AuswahlTypNr < 800 ;
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 801 AND AuswahlNr = 7
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 802 AND AuswahlNr = 7
UPDATE tbAuswahl SET Sortierung = Sortierung + 1 WHERE AuswahlTypNr = 250 AND AuswahlNr IS NULL AND Sortierung >= 3
UPDATE tbAuswahl SET Sortierung = Sortierung + 1 WHERE AuswahlTypNr = 29 AND AuswahlNr = 1052 AND Sortierung >= 3
INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, Sortierung, AuswahlNr) VALUES (29, 'x', 3, 1052)
UPDATE tbAuswahl SET UFG = 1, MA = 0, NZ = 1 WHERE AuswahlID = 7
SELECT AuswahlID FROM tbAuswahl WHERE AuswahlKategorie LIKE 'x' AND AuswahlTypNr = 400 AND AuswahlNr IS NULL
UPDATE tbAuswahl SET AuswahlKategorie = 'x', Sortierung = 3 WHERE AuswahlID = 7
UPDATE tbAuswahl SET AuswahlKategorie = 'x' WHERE AuswahlID = 7
INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, AuswahlNr) VALUES (801, '-800', 7)
UPDATE tbAuswahl SET AuswahlKategorie = '-450' WHERE AuswahlTypNr = 802 AND AuswahlNr = 7
DELETE FROM tbAuswahl WHERE AuswahlTypNr = 801 AND AuswahlNr = 7
SELECT * FROM tbAuswahl WHERE AuswahlNr = 7
DELETE FROM tbAuswahl WHERE AuswahlID = 7
UPDATE tbAuswahl SET Sortierung = Sortierung - 1 WHERE AuswahlTypNr = 400 AND AuswahlNr = 5 AND Sortierung >= 2
UPDATE tbAuswahl SET Sortierung = Sortierung - 1 WHERE AuswahlTypNr = 700 AND AuswahlNr IS NULL AND Sortierung >= 2
UPDATE tbAuswahl SET Sortierung = 3 WHERE AuswahlTypNr = 500 AND AuswahlNr = 7 AND Sortierung = 2
UPDATE tbAuswahl SET Sortierung = 2 WHERE AuswahlID = 9
SELECT * FROM tbAuswahl WHERE AuswahlTypNr = 400 AND AuswahlNr = 5 ORDER BY AuswahlTypNr, AuswahlNr, AuswahlKategorie
SELECT * FROM tbAuswahl WHERE AuswahlTypNr = 700 AND AuswahlNr IS NULL ORDER BY AuswahlTypNr, AuswahlNr, AuswahlKategorie
SELECT UFG, MA, NZ FROM tbAuswahl WHERE AuswahlID = 7
SELECT Max(Sortierung) FROM tbAuswahl WHERE AuswahlTypNr = 500 AND AuswahlNr = 7
SELECT Max(Sortierung) FROM tbAuswahl WHERE AuswahlTypNr = 400 AND AuswahlNr IS NULL
UPDATE tbAuswahl SET tbAuswahl.Sortierung = tbAuswahl.Sortierung + 1 WHERE AuswahlTypNr = 40 AND AuswahlNr IS NULL AND tbAuswahl.Sortierung >= 3
UPDATE tbAuswahl SET Sortierung = tbAuswahl.Sortierung + 1 WHERE AuswahlTypNr = 1  AND AuswahlNr = 7 AND tbAuswahl.Sortierung >= 3
UPDATE tbAuswahl SET Sortierung = tbAuswahl.Sortierung + 1 WHERE AuswahlTypNr = 600  AND AuswahlNr = 593252791 AND tbAuswahl.Sortierung >= 3
INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, Sortierung, AuswahlNr) VALUES (600, 'Regal 1', 3, 593252791)
SELECT AuswahlID FROM tbAuswahl WHERE AuswahlKategorie LIKE 'x' AND AuswahlTypNr = 300 AND AuswahlNr IS NULL
UPDATE tbAuswahl SET Sortierung = tbAuswahl.Sortierung + 1 WHERE AuswahlTypNr = 300 AND AuswahlNr IS NULL AND tbAuswahl.Sortierung >= 3
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 AND AuswahlNr IS NULL)  AND (UFG = 1 OR MA = 1 OR NZ = 1) ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 1 AND AuswahlNr = 7  AND (UFG = 1) ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 2  ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlKategorie;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE AuswahlTypNr = 34 AND AuswahlNr IS NULL ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 AND AuswahlNr IS NULL)  ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 AND AuswahlNr IS NULL)  AND (UFG = 1 OR MA = 1) ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlTypNr = 9 AND AuswahlNr IS NULL)  AND (UFG = 1 OR MA = 1 OR NZ = 1) ) OR AuswahlID = 0 ORDER BY AuswahlKategorie;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 9 AND AuswahlNr = 1  AND (NZ = 1) ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 1 AND AuswahlNr = 1  ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlNr FROM tbAuswahl WHERE AuswahlID = 1
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 AND AuswahlNr IS NULL)  AND (UFG = 1) ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 1 AND AuswahlNr = 1  AND (MA = 1 OR NZ = 1) ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 7) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlKategorie;
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 1
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 1 AND AuswahlTypNr = 1
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 12 AND AuswahlNr IS NOT NULL) OR AuswahlID = 0 ORDER BY AuswahlKategorie;
SELECT b.AuswahlKategorie FROM tbAuswahl a, tbAuswahl b WHERE a.AuswahlID = 864 AND b.AuswahlID = a.AuswahlNr
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlTypNr = 9 AND AuswahlNr IS NULL) OR AuswahlID = 0 ORDER BY AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlTypNr = 9 AND AuswahlNr = 5) OR AuswahlID = 0 ORDER BY AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 AND AuswahlNr IS NULL)  AND (UFG = 1 OR NZ = 1) ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung, UFG, MA, NZ) VALUES (0, 13, '', NULL, -10, 1, 1, 1)
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE ((AuswahlTypNr = 400 AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung AND Material1 = 1)  AND (UFG = 1) ) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (((AuswahlTypNr = 700) AND AuswahlNr IS NULL)) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE (AuswahlNr = 5 AND AuswahlID = DefBezeichnung AND Material1 = 1) AND EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID = A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID)  ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE (AuswahlNr = 5 AND AuswahlID = DefBezeichnung AND Material1 = 1) AND NOT EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID = A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID)  AND (MA = 1) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlNr = 5 AND (AuswahlTypNr = 710)) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlNr = 5 AND (AuswahlTypNr = 720)) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE (AuswahlNr = 6 AND AuswahlID = DefBezeichnung AND Material1 = 1)  ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE ((AuswahlTypNr = 300 AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung AND Material1 = 1)  ) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlTypNr = 250 AND AuswahlNr IS NULL)  AND (UFG = 1 OR MA = 1 OR NZ = 1) ) OR AuswahlID = 0 ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE (AuswahlID =  5 OR AuswahlNr = 5) AND AuswahlID = DefBezeichnung AND Material1 = 1  AND (UFG = 1) ORDER BY AuswahlNr ASC, Sortierung ASC,  AuswahlKategorie ASC
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlID =  5 OR AuswahlNr = 5  ORDER BY AuswahlNr ASC, Sortierung ASC,  AuswahlKategorie ASC
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE(AuswahlNr = 5 AND AuswahlID = DefBezeichnung AND Material1 = 1)  ORDER BY Sortierung
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlNr = 1050 AND AuswahlTypNr <> 900)  ) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr <> 900 AND AuswahlNr = 5  ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 AND AuswahlNr IS NULL)  ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 1 AND AuswahlNr = 5  AND (UFG = 1) ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbRestBearbSchritte WHERE AuswahlTypNr = 900  AND RestSchrittGattung = 1050 AND RestSchrittBezeichnung = AuswahlID ORDER BY  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbRestBearbSchritte WHERE AuswahlTypNr = 900  AND (RestSchrittGattung = 5 OR RestSchrittGattung = 1050) AND RestSchrittBezeichnung = AuswahlID ORDER BY  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 80) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlKategorie;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 6 AND AuswahlNr IS NULL) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlKategorie;
SELECT AuswahlKategorie, AuswahlID FROM TbAuswahl WHERE (AuswahlTypNr = 6 AND AuswahlNr IS NULL) ORDER BY Sortierung, AuswahlKategorie;
SELECT AuswahlID FROM tbAuswahl WHERE (AuswahlTypNr = 250 OR AuswahlTypNr = 300) AND AuswahlNr IS NULL AND AuswahlID = 1
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlNr = 1  AND (UFG = 1 OR MA = 1) ) AND AuswahlTypNr = 1 ORDER BY Sortierung
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlNr = 1 AND AuswahlTypNr = 1 ORDER BY Sortierung
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE (AuswahlNr = 1 AND AuswahlID = DefBezeichnung)  AND NOT EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID = A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE (AuswahlNr = 1 AND AuswahlID = DefBezeichnung  AND Material2 = 1) AND NOT EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID = A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlID =  1 OR AuswahlNr = 1 ORDER BY AuswahlNr ASC, Sortierung ASC, AuswahlKategorie ASC
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE (AuswahlID =  1 OR AuswahlNr = 1) AND AuswahlID = DefBezeichnung AND Material2 = 1  AND (UFG = 1) ORDER BY AuswahlNr ASC, Sortierung ASC,  AuswahlKategorie ASC
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlID =  1 OR AuswahlNr = 1  AND (UFG = 1) ORDER BY AuswahlNr ASC, Sortierung ASC,  AuswahlKategorie ASC
SELECT Unter.AuswahlID, Haupt.AuswahlKategorie & ' - ' & Unter.AuswahlKategorie FROM tbAuswahl Haupt, tbAuswahl Unter WHERE ((Haupt.AuswahlTypNr = 800 AND Haupt.AuswahlNr IS NULL)) AND Haupt.AuswahlID = Unter.AuswahlNr ORDER BY Haupt.Sortierung, Unter.Sortierung
SELECT Unter.AuswahlID, Haupt.AuswahlKategorie || ' - ' || Unter.AuswahlKategorie FROM tbAuswahl Haupt, tbAuswahl Unter WHERE ((Haupt.AuswahlTypNr = 800 AND Haupt.AuswahlNr IS NULL)) AND Haupt.AuswahlID = Unter.AuswahlNr ORDER BY Haupt.Sortierung, Unter.Sortierung
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlNr = 1 AND AuswahlTypNr = 820) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlTypNr = 300 AND AuswahlNr IS NULL )  AND (UFG = 1) ) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE ((AuswahlTypNr = 300 AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung AND Material1 = 1)  AND (UFG = 1) ) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE AuswahlTypNr = 12 ORDER BY Sortierung, AuswahlKategorie;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 7) ORDER BY Sortierung, AuswahlKategorie;
SELECT * FROM tbAuswahl WHERE ((AuswahlTypNr = 9 AND AuswahlNr IS NULL)  AND (UFG = 1) ) ORDER BY Sortierung, AuswahlKategorie;
SELECT * FROM tbAuswahl WHERE ((AuswahlTypNr = 9 AND AuswahlNr = 1)  AND (UFG = 1) ) ORDER BY Sortierung, AuswahlKategorie;
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndMasseDef WHERE ((AuswahlTypNr = 350 AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung)  AND (UFG = 1) ) ORDER BY Sortierung, AuswahlKategorie
SELECT * FROM tbAuswahl WHERE (AuswahlNr = 1050 AND AuswahlTypNr <> 900  AND (UFG = 1) ) OR AuswahlID = 0 ORDER BY Sortierung
SELECT * FROM tbAuswahl WHERE (AuswahlNr = -1 AND AuswahlTypNr <> 900  ) OR AuswahlID = 0 ORDER BY Sortierung
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlTypNr = 400 AND AuswahlNr IS NULL )  AND (UFG = 1) ) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE ((AuswahlTypNr = 400 AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung AND Material3 = 1)  AND (UFG = 1) ) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlTypNr = 250 AND AuswahlNr IS NULL )  AND (UFG = 1) ) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 6  AND AuswahlNr IS NULL) ORDER BY Sortierung, AuswahlKategorie;
SELECT * FROM TbAuswahl WHERE (AuswahlNr =  1050 and AuswahlTypNr <> 900  AND (UFG = 1) ) ORDER BY Sortierung, AuswahlKategorie
SELECT * FROM TbAuswahl WHERE (AuswahlNr =  1  AND (UFG = 1) ) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE((AuswahlNr = 1 AND AuswahlID = DefBezeichnung  AND (UFG = 1) ) AND Material3 = 1) ORDER BY Sortierung
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE ((AuswahlNr = 1 AND AuswahlID = DefBezeichnung)  AND (UFG = 1)  )  AND EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID = A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE ((AuswahlNr = 1 AND AuswahlID = DefBezeichnung  AND (UFG = 1) ) AND Material3 = 1) AND EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID = A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlNr = 1 AND (AuswahlTypNr = 710)) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlNr = 1 AND (AuswahlTypNr = 720)) ORDER BY Sortierung, AuswahlKategorie
SELECT tbAuswahl.AuswahlKategorie FROM TbAuswahl WHERE (tbAuswahl.AuswahlID = 1) OR (tbAuswahl.AuswahlID = 2) ORDER BY Sortierung, AuswahlKategorie
SELECT tbAuswahl.AuswahlKategorie FROM TbAuswahl WHERE (tbAuswahl.AuswahlID = 1) OR (tbAuswahl.AuswahlID = 2) ORDER BY AuswahlKategorie
SELECT AuswahlKategorie, AuswahlID FROM tbAuswahl WHERE (AuswahlTypNr = 700) ORDER BY Sortierung
SELECT AuswahlKategorie, AuswahlID FROM tbAuswahl WHERE AuswahlTypNr = 800 ORDER BY Sortierung
SELECT AuswahlKategorie FROM tbAuswahl WHERE tbAuswahl.AuswahlID = 1 OR tbAuswahl.AuswahlID = 2 ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlKategorie FROM tbAuswahl WHERE tbAuswahl.AuswahlID = 1 OR tbAuswahl.AuswahlID = 2 ORDER BY AuswahlKategorie
SELECT tbAuswahl.AuswahlKategorie FROM TbAuswahl WHERE (tbAuswahl.AuswahlID = 3) ORDER BY AuswahlKategorie
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 5
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 5 AND AuswahlTypNr = 1
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 12 AND AuswahlNr IS NOT NULL ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 1 AND AuswahlNr IS NULL ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID FROM tbAuswahl WHERE AuswahlNr = 5
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlNR = 5 AND AuswahlTypNr < 800 ORDER BY Sortierung, AuswahlKategorie
SELECT * FROM tbAuswahl WHERE AuswahlID = 5
SELECT tbAuswahl.* FROM tbAuswahl WHERE AuswahlTypNr = 9
SELECT tbAuswahl.* FROM tbAuswahl WHERE AuswahlTypNr IN (14, 15, 23, 24, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38)
SELECT tbAuswahl.* FROM tbAuswahl WHERE AuswahlTypNr = 1
DELETE FROM tbAuswahl
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 1 AND AuswahlTypNr = 800
SELECT tbAuswahl.AuswahlKategorie FROM tbAuswahl, tbAuswahl tbAuswahlHaupt, tbAuswahl tbAuswahlUnter WHERE tbAuswahl.AuswahlID IN(10, 11) AND tbAuswahlHaupt.AuswahlID = tbAuswahlUnter.AuswahlNr AND tbAuswahlUnter.AuswahlID = tbAuswahl.AuswahlNr ORDER BY tbAuswahlHaupt.Sortierung, tbAuswahlUnter.Sortierung, tbAuswahl.Sortierung
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlNr = 1 AND AuswahlTypNr = 820 ORDER BY Sortierung, AuswahlKategorie
INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (0, '')
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 AND AuswahlNr IS NULL)  AND (UFG = 1 OR MA = 1 OR NZ = 1) ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlNr = 1050 AND AuswahlTypNr <> 900)  AND (UFG = 1) ) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie, Einheit FROM tbAuswahl, tbFndMasseDef WHERE ((AuswahlTypNr = 350 AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung AND Material1 = 1)  AND (UFG = 1 OR MA = 1) ) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie, Einheit FROM tbAuswahl, tbFndMasseDef WHERE ((AuswahlTypNr = 350 AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung)  ) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE ((AuswahlTypNr = 300 AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung)  ) ORDER BY Sortierung,  AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlTypNr = 250 AND AuswahlNr IS NULL)  ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr <> 900 AND AuswahlNr = 1051  AND (NZ = 1) ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 1 AND AuswahlNr = 5  ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;
SELECT * FROM TbAuswahl, tbFndDef WHERE AuswahlTypNr = 400 AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung AND Material1 = 1 ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlTypNr = 700 AND AuswahlNr IS NULL) ORDER BY Sortierung,  AuswahlKategorie
SELECT * FROM tbAuswahl WHERE AuswahlTypNr = 23 AND AuswahlNr = 1050 ORDER BY Sortierung, AuswahlKategorie
SELECT * FROM tbAuswahl WHERE AuswahlNr = 1050 AND AuswahlTypNr <> 900 ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE (AuswahlNr = 4720 AND AuswahlID = DefBezeichnung AND Material1 = 1) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE (AuswahlNr = 4720 AND AuswahlID = DefBezeichnung AND Material1 = 1) AND EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID = A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE (AuswahlNr = 4720 AND AuswahlID = DefBezeichnung AND Material1 = 1) AND NOT EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID = A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlNr = 4720 AND AuswahlTypNr = 710) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlNr = 4720 AND AuswahlTypNr = 720) ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID FROM tbAuswahl WHERE AuswahlKategorie LIKE 'Terra Sigillata' AND AuswahlTypNr = 500
SELECT AuswahlID FROM tbAuswahl WHERE AuswahlTypNr = 500 AND AuswahlKategorie LIKE 'Terra Sigillata' AND AuswahlNr = 1060
UPDATE tbAuswahl SET Sortierung = Sortierung + 1 WHERE AuswahlTypNr = 500 AND AuswahlNr = 1060 AND Sortierung >= 3
INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung, UFG, MA, NZ) VALUES (500, 'Terra Sigillata', 1060, 3, 1, 0, 0)
INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung) VALUES (900, 'Neue Bearbeitungsfolge', 1061, 0)
UPDATE tbAuswahl SET AuswahlKategorie = 'Terra Sigillata' WHERE AuswahlID = 4711
SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 1050
SELECT tbAuswahl.AuswahlID as AID, tbAuswahl.AuswahlKategorie as AKAT FROM tbAuswahl, tbAuswahl Auswahl1 WHERE (Auswahl1.AuswahlID = tbAuswahl.AuswahlNr And Auswahl1.AuswahlTypnr = 601)  ORDER BY tbAuswahl.AuswahlKategorie
SELECT tbAuswahl.AuswahlID as AID, tbAuswahl.AuswahlKategorie as AKAT FROM tbAuswahl, tbAuswahl Auswahl1 WHERE (Auswahl1.AuswahlID = tbAuswahl.AuswahlNr And Auswahl1.AuswahlTypnr = 602)   ORDER BY tbAuswahl.AuswahlKategorie
SELECT tbAuswahl.AuswahlID as AID, tbAuswahl.AuswahlKategorie as AKAT FROM tbAuswahl, tbAuswahl Auswahl1 WHERE (Auswahl1.AuswahlID = tbAuswahl.AuswahlNr And Auswahl1.AuswahlTypnr = 603)   ORDER BY tbAuswahl.AuswahlKategorie
SELECT tbAuswahl.AuswahlID as AID, tbAuswahl.AuswahlKategorie as AKAT FROM tbAuswahl, tbAuswahl Auswahl1 WHERE (Auswahl1.AuswahlID = tbAuswahl.AuswahlNr And Auswahl1.AuswahlTypnr = 604)   ORDER BY tbAuswahl.AuswahlKategorie
SELECT tbAuswahl.AuswahlKategorie FROM tbAuswahl, tbBefund WHERE tbAuswahl.AuswahlID = tbBefund.BfnKurzansprache AND tbBefund.BfnNr LIKE '045' AND tbBefund.BfnAsgNr = 12
