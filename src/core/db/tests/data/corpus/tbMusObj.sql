Select * FROM tbMusObj  WHERE 0 = 1
SELECT * FROM tbMusObj WHERE MusObj_Bezeichnung LIKE 'x'
SELECT MusObj_ID FROM tbMusObj WHERE MusObj_FndID = 1 AND MusObj_FndArt = 1
SELECT MusObj_FndArt FROM tbMusObj WHERE MusObj_ID = 1
SELECT MusObj_FndID FROM tbMusObj WHERE MusObj_ID = 1
SELECT tbMusObj.MusObj_ID FROM tbMusObj WHERE ((tbMusObj.MusObj_Protokoll LIKE '%x%' Or tbMusObj.MusObj_Museales  LIKE '%x%'))
SELECT Count(*) FROM tbMusObj
SELECT MusObj_ID, MusObj_Bezeichnung FROM tbMusObj ORDER BY MusObj_Bezeichnung
SELECT MusObj_ID, KartonNr FROM tbMusObj, tbArchiv WHERE tbArchiv.FndID = MusObj_FndID AND tbArchiv.FndArt = MusObj_FndArt ORDER BY KartonNr
SELECT MusObj_ID, MusObj_SonstInvNr FROM tbMusObj ORDER BY MusObj_SonstInvNr
SELECT tbMusObj.*, tbArchiv.KartonNr FROM tbMusObj, tbArchiv WHERE MusObj_FndID = tbArchiv.FndID AND tbArchiv.FndArt = MusObj_FndArt AND MusObj_ID = 1
SELECT * FROM tbMusObj  ORDER BY Sort1, Sort2, Sort3
SELECT MusObj_ID FROM tbMusObj WHERE MusObj_FndID = 1 AND MusObj_FndArt = 2
SELECT MusObj_Bezeichnung FROM tbMusObj WHERE MusObj_FndArt = 2 AND MusObj_FndID = 1
SELECT MusObj_ID FROM tbMusObj WHERE MusObj_Bezeichnung LIKE 'x'
INSERT INTO tbMusObj (MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID, MusObj_SonstInvNr, Sort1, Sort2, Sort3, lastChangeUserID, MusObj_Extern) VALUES ('12a', 2, 1, '', 12, 'A', 0, 1, 0)
SELECT MusObj_ID FROM tbMusObj WHERE MusObj_Bezeichnung = '12a'
