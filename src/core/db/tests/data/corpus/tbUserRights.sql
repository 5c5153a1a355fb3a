Select * FROM tbUserRights WHERE 0 = 1
INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES(1, 0, 1)
INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES(2, 17, 0)
INSERT INTO tbUserRights(UserID, UserRight, RightValue) SELECT AsgAenId, AsgID, -10 FROM tbAusgrab WHERE NOT EXISTS (SELECT tbUserRights.UserID FROM tbUserRights WHERE tbUserRights.UserID = AsgAenId AND tbUserRights.UserRight = AsgID AND tbUserRights.RightValue = -10)
SELECT RightValue FROM tbUserRights WHERE UserID = 1 AND UserRight = 28
SELECT * FROM TbUserRights WHERE RightValue = 1 AND UserID = 1 AND UserRight = 16
SELECT RightValue FROM tbUserRights WHERE RightValue = -10 AND UserID = 2 AND UserRight = 1
DELETE FROM tbUserRights WHERE UserRight = 5 AND UserID = 2 AND (RightValue = 1 OR RightValue = 0)
INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES(2, 5, 1)
INSERT INTO tbUserRights(UserID, UserRight, RightValue) VALUES(1, 7, -10)
INSERT INTO tbUserRights(UserID, UserRight, RightValue) VALUES (2,7,-10)
DELETE FROM tbUserRights WHERE RightValue = -10 AND UserID = 2 AND UserRight = 7
DELETE FROM tbUserRights WHERE UserID = 2
INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 7, -10)
INSERT INTO tbUserRights(UserID, UserRight, RightValue) VALUES (2,1,-10)
DELETE FROM tbUserRights WHERE RightValue = -10 AND UserID = 2 AND UserRight = 1
Update tbUserRights SET UserRight = 2 WHERE RightValue = -10 AND UserRight = 1
SELECT RightValue FROM tbUserRights WHERE UserID = 1 AND UserRight = 2
SELECT * FROM tbUserRights
DELETE FROM tbUserRights
INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (2, 7, -10)
INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 5, -10)
