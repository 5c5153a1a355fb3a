DELETE FROM tbWarenart WHERE WarenartBezeichnung = 1
DELETE FROM tbWarenart WHERE WarenartBezeichnung = 7
SELECT * FROM tbWarenart WHERE 1 = 0
SELECT * FROM tbWarenart WHERE WarenartBezeichnung = 7
SELECT * FROM tbWarenart
DELETE FROM tbWarenart
SELECT * FROM tbWarenart WHERE WarenartBezeichnung = 4711
SELECT * FROM tbWarenart WHERE mGUID LIKE '{0F8FAD5B-D9CB-469F-A165-70867728950E}'
