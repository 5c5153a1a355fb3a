DELETE FROM tbRestBearbSchritte WHERE RestSchrittBezeichnung = 1
DELETE FROM tbRestBearbSchritte WHERE RestSchrittBezeichnung = 9
SELECT * FROM tbRestBearbSchritte
DELETE FROM tbRestBearbSchritte
SELECT * FROM tbRestBearbSchritte WHERE 1 = 0
SELECT * FROM tbRestBearbSchritte WHERE RestSchrittBezeichnung = 4712
SELECT * FROM tbRestBearbSchritte WHERE mGUID LIKE '{0F8FAD5B-D9CB-469F-A165-70867728950E}'
