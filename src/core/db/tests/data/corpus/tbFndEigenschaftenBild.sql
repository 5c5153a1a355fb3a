Select * FROM tbFndEigenschaftenBild WHERE 0 = 1
SELECT EigenschaftPicPath From tbFndEigenschaftenBild WHERE AuswahlID = 1;
DELETE FROM tbFndEigenschaftenBild WHERE AuswahlID = 7
SELECT * FROM tbFndEigenschaftenBild WHERE AuswahlID = 5
DELETE FROM tbFndEigenschaftenBild WHERE EXISTS(SELECT X.AuswahlID FROM tbFndEigenschaftenBild X WHERE  X.mGuid = tbFndEigenschaftenBild.mGUID AND tbFndEigenschaftenBild.AuswahlID < X.AuswahlID)
SELECT tbFndEigenschaftenBild.* FROM tbFndEigenschaftenBild
SELECT * FROM tbFndEigenschaftenBild WHERE AuswahlID = 9
SELECT * FROM tbFndEigenschaftenBild WHERE mGUID LIKE '{0F8FAD5B-D9CB-469F-A165-70867728950E}'
