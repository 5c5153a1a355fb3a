Select Sort1 FROM TbFotobuch WHERE 0 = 1
ALTER TABLE tbFotobuch ADD COLUMN Sort1 Integer
ALTER TABLE tbFotobuch ADD COLUMN Sort2 VarChar(255)
ALTER TABLE tbFotobuch ADD COLUMN Sort3 Integer
Select * FROM TbFotobuch
Select FotobuchArt FROM TbFotobuch WHERE 0 = 1
SELECT * FROM tbFotobuch WHERE FotobuchName LIKE 'x' AND FotobuchAsg = 1
DELETE FROM tbFotobuch WHERE tbFotobuch.FotobuchAsg = 1
DELETE FROM tbFotobuch WHERE FotobuchID = 1 AND mGUID LIKE '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
SELECT FotobuchName AS #[Bezeichnung]#, FotobuchArt AS #[Fotoart]#, FotobuchDatum AS #[Datum]#, FotobuchBeschreibung AS #[Beschreibung]#, FotobuchBemerkung AS #[Bemerkung]# FROM tbFotobuch WHERE FotobuchAsg = 1 ORDER BY tbFotobuch.Sort1, tbFotobuch.Sort2, tbFotobuch.Sort3, FotobuchName
Update tbFotobuch SET FotobuchAsg = 2 WHERE FotobuchAsg = 1
SELECT * FROM tbFotobuch
SELECT * FROM tbFotobuch WHERE FotobuchQuellID = 1
SELECT FotobuchID, FotobuchName, LastChange FROM tbFotobuch WHERE FotobuchAsg = 1 ORDER BY Sort1, Sort2, Sort3, FotobuchName
SELECT * FROM tbFotobuch WHERE FotobuchAsg = 1 ORDER BY Sort1, Sort2, Sort3, FotobuchName
SELECT * FROM tbFotobuch WHERE FotobuchID = 1
SELECT  FotobuchID, FotobuchName FROM tbFotobuch WHERE FotobuchAsg = 1 ORDER BY tbFotobuch.Sort1, tbFotobuch.Sort2, tbFotobuch.Sort3, FotobuchName;
SELECT FotobuchArt FROM tbFotobuch WHERE 1 = 0
SELECT FotobuchArt FROM tbFotobuch WHERE 0 = 1
SELECT FotobuchID, FotobuchName, FotobuchBeschreibung FROM tbFotobuch WHERE (FotobuchArt LIKE '%x%' OR FotobuchName LIKE '%x%' OR FotobuchBeschreibung LIKE '%x%' OR FotobuchBemerkung LIKE '%x%') AND FotobuchAsg = 1 ORDER BY Sort1, Sort2, Sort3, FotobuchName
SELECT FotobuchName AS #[Bezeichnung]#, FotobuchArt AS #[Fotoart]#, FotobuchDatum AS #[Datum]#, FotobuchBeschreibung AS #[Beschreibung]#, FotobuchBemerkung AS #[Bemerkung]# FROM tbFotobuch WHERE (FotobuchArt LIKE '%x%' OR FotobuchName LIKE '%x%' OR FotobuchBeschreibung LIKE '%x%' OR FotobuchBemerkung LIKE '%x%') AND FotobuchAsg = 1 ORDER BY Sort1, Sort2, Sort3, FotobuchName
SELECT FotobuchName AS #[Bezeichnung]#, FotobuchArt AS #[Fotoart]#, FotobuchDatum AS #[Datum]#, FotobuchBeschreibung AS #[Beschreibung]#, FotobuchBemerkung AS #[Bemerkung]# FROM tbFotobuch WHERE FotobuchAsg = 1 AND (FotobuchArt LIKE '%x%' OR FotobuchName LIKE '%x%' OR FotobuchBeschreibung LIKE '%x%' OR FotobuchBemerkung LIKE '%x%') ORDER BY Sort1, Sort2, Sort3, FotobuchName
DELETE * FROM tbFotobuch
SELECT tbFotobuch.* FROM tbFotobuch, tbAusgrab WHERE tbFotobuch.FotobuchAsg = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2)
DELETE FROM tbFotobuch WHERE FotobuchID = 1 AND mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
