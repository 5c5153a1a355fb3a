Select * FROM tbSoftVer WHERE 0 = 1
SELECT SoftVer_V FROM tbSoftVer WHERE SoftVer_V LIKE '1.6.012'
INSERT INTO tbSoftVer(SoftVer_V) VALUES('1.6.012')
DELETE * FROM tbSoftVer
