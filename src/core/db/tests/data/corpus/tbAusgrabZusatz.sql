Select * FROM TBAusgrabZusatz WHERE 0 = 1
DELETE FROM tbAusgrabZusatz WHERE tbAusgrabZusatz.AsgID = 1
SELECT * FROM tbAusgrabZusatz
SELECT tbAusgrabZusatz.AsgID, tbAusgrabZusatz.AsgZusatzTxt FROM tbAusgrabZusatz  ORDER BY AsgZusatzTxt;
SELECT AsgZusatzID, AsgZusatzTxt FROM tbAusgrabZusatz WHERE AsgID = 1 ORDER BY AsgZusatzTxt
INSERT INTO tbAusgrabZusatz (AsgZusatzTxt, asgID, LastChange) VALUES ('A-12', 1, #2024-01-02 10:00:00#)
DELETE FROM tbAusgrabZusatz WHERE AsgZusatzID = 3
Update tbAusgrabZusatz SET AsgID = 2 WHERE AsgID = 1
Select * FROM tbAusgrabZusatz WHERE 0 = 1
DELETE * FROM tbAusgrabZusatz
SELECT tbAusgrabZusatz.* FROM tbAusgrabZusatz, tbAusgrab WHERE tbAusgrabZusatz.AsgID = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2)
SELECT AsgZusatzID, AsgZusatzTxt FROM tbAusgrabZusatz WHERE AsgID = 12 ORDER BY AsgZusatzTxt
