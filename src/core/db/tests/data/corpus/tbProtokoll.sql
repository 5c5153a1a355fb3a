UPDATE tbProtokoll SET ProtTable = '-' WHERE (ProtTable is NULL OR ProtTable LIKE '')
UPDATE tbProtokoll SET Bezeichnung = '-' WHERE (Bezeichnung is NULL OR Bezeichnung LIKE '')
Select * FROM tbProtokoll WHERE ProtID = 1
DROP TABLE tbProtokoll
SELECT * FROM tbProtokoll WHERE LastChange < DateAdd('d', -60, Now()) ORDER BY LastChange
DELETE FROM tbProtokoll WHERE LastChange < DateAdd('d', -60, Now())
SELECT * FROM tbProtokoll  ORDER BY LastChange
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbBefund', 1, 'x', 1, 'Admin', 'geändert')
insert into tbProtokoll(ProtID,ProtTable,ID,Bezeichnung,UserID,UserName,Vorgang,mGUID,lastChange) values (1,'tbBefund',1,'x',1,'Admin','geändert',{Guid {521424DA-4A01-4252-B7B4-1569BBAF00CE}},#2024-01-02 10:00:00#);
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbMAZuordnung', 3, '1', 1, 'Admin', 'angelegt')
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbAusgrab', 7, 'Grabung 2010', 1, 'Admin', 'angelegt')
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbSchnitt', 1, 'x', 1, 'x', 'angelegt')
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('TbBefund', 1, 'x', 1, 'x', 'gelöscht')
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbBfnAngabe', 1, '1', 1, 'x', 'angelegt')
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbAusgrab', 1, 'Stratify-Import', 1, 'x', 'geändert')
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbEFund', 1, 'x', 1, 'x', 'geändert')
SELECT ProtTable FROM tbProtokoll WHERE ProtTable LIKE 'FhBogen' AND ID = 666
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbBefund', 1, 'BfnMemo', 1, 'x', 'Suchen Ersetzen x -> y')
DELETE * FROM tbProtokoll
SELECT tbProtokoll.* FROM tbProtokoll WHERE LastChange > DateAdd('d', -60, Now())
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbMusObj', 1, 'x - 2', 1, 'admin', 'geändert')
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbLeihvertrag', 1, 'x', 1, 'admin', 'angelegt')
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbArchiv', 5, '1', 1, 'admin', 'geändert')
INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) VALUES ('tbSchnitt', 7, '12A', 1, 'admin', 'angelegt')
