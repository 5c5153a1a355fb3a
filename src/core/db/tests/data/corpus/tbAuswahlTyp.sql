UPDATE tbAuswahlTyp SET AuswahlTypText = 'Objektart' WHERE AuswahlTypID = 2
DELETE FROM tbAuswahlTyp WHERE AuswahlTypText IS Null
INSERT INTO tbAuswahlTyp(AuswahlTypID,AuswahlTypText) VALUES(200,'F ')
INSERT INTO tbAuswahlTyp(AuswahlTypID,AuswahlTypText) VALUES(201,'P ')
INSERT INTO tbAuswahlTyp(AuswahlTypID, AuswahlTypText) VALUES (100, 'Keramik')
INSERT INTO tbAuswahlTyp(AuswahlTypID, AuswahlTypText) VALUES (110, 'Glas')
INSERT INTO tbAuswahlTyp(AuswahlTypID, AuswahlTypText) VALUES (120, 'Metall')
INSERT INTO tbAuswahlTyp(AuswahlTypID, AuswahlTypText) VALUES (130, 'Organisch')
INSERT INTO tbAuswahlTyp(AuswahlTypID, AuswahlTypText) VALUES (140, 'Stein')
INSERT INTO tbAuswahlTyp(AuswahlTypID, AuswahlTypText) VALUES (150, 'Sonstiges')
UPDATE tbAuswahlTyp SET AuswahlTypText = 'Fundmaterial' WHERE AuswahlTypID = 34
INSERT INTO tbAuswahlTyp(AuswahlTypID,AuswahlTypText) VALUES(700,'Bearbeitungsschritte')
insert into tbAuswahlTyp(AuswahlTypID,AuswahlTypText) values (2,'Objektart');
SELECT AuswahlTypText FROM tbAuswahlTyp WHERE AuswahlTypID = 100
SELECT TbAuswahlTyp.AuswahlTypText, AuswahlTypID FROM TbAuswahlTyp WHERE  AuswahlTypID IN (1,2,6,7,9,12,34,250,300,350,400,700) ORDER BY AuswahlTypText
SELECT TbAuswahlTyp.AuswahlTypText, AuswahlTypID FROM TbAuswahlTyp WHERE  AuswahlTypID = 1 ORDER BY AuswahlTypText
SELECT * FROM tbAuswahlTyp
DELETE FROM tbAuswahlTyp
