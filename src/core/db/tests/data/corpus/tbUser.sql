ALTER TABLE tbUSER ADD COLUMN UserRights INTEGER DEFAULT 0
SELECT * FROM tbUser
SELECT UserName FROM tbUser WHERE UserID = 1
SELECT UserName From TbUser WHERE UserID = 1;
SELECT UserName From tbUser WHERE UserID = 1;
SELECT UserPwd From tbUser WHERE UserID = 1;
SELECT UserPWD FROM tbUser WHERE  UserID = -1 AND UserRights = -1
SELECT UserID, UserName From TbUser WHERE UserRights <> -1 ORDER BY UserName;
SELECT * FROM tbUser WHERE UserRights <> -1 ORDER BY UserName
SELECT tbUser.UserID , tbUser.UserName FROM tbUser WHERE UserRights <> -1 ORDER BY UserName
DELETE FROM tbUser WHERE UserID = -1 AND UserRights = -1
INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights) VALUES (-1, 'Odrin', 'geheim1', -1)
SELECT UserName FROM tbAusgrab, tbUser WHERE AsgAenID = UserID AND AsgID = 1
SELECT UserName, tbUser.UserID FROM tbUser WHERE userID <> 1 AND userID <> -1 ORDER BY UserName
SELECT UserName, tbUser.UserID FROM tbUser, tbUserRights WHERE tbUser.UserID = tbUserRights.UserID AND RightValue = -10 AND UserRight = 1 AND tbUser.userID <> 1 ORDER BY UserName
SELECT tbUser.* FROM tbUser WHERE UserID <> 1
DELETE FROM tbUser
