UPDATE TbArchiv SET LastChange = DateAdd('d', -1, LastChange) WHERE EXISTS(SELECT FndGrpID FROM tbFundGrp WHERE FndGrpID = FndID AND tbFundGrp.LastChange = TbArchiv.LastChange) AND FndArt = 1 AND KartonNr LIKE 'Eingefügt'
UPDATE TbArchiv SET LastChange = DateAdd('d', -1, LastChange) WHERE EXISTS(SELECT tbEFund.FndID FROM tbEFund WHERE tbEFund.FndID = TbArchiv.FndID AND tbEFund.LastChange = TbArchiv.LastChange) AND FndArt = 2 AND (KartonNr LIKE 'Eingefügt');
SELECT COUNT(FndID) FROM tbArchiv
INSERT INTO tbArchiv(FndID, FndArt, LastChange,KartonNr) SELECT FndGrpID, 1 AS Art, DateAdd('d', -1, LastChange), 'Eingefügt' FROM tbFundGrp WHERE NOT EXISTS(SELECT FndGrpID FROM tbArchiv WHERE FndGrpID = FndID AND FndArt = 1)
INSERT INTO tbArchiv(FndID, FndArt, LastChange,KartonNr) SELECT tbEFund.FndID, 2 AS Art, DateAdd('d', -1, LastChange), 'Eingefügt' FROM tbEFund WHERE NOT EXISTS(SELECT tbEFund.FndID FROM tbArchiv WHERE tbEFund.FndID = tbArchiv.FndID AND FndArt = 2)
ALTER TABLE tbArchiv DROP ArchivID
Select * FROM tbArchiv WHERE 0 = 1
ALTER TABLE tbArchiv ADD COLUMN FndVersW LONG DEFAULT 0 ;
ALTER TABLE tbArchiv ADD COLUMN Eigentuemer MEMO ;
ALTER TABLE tbArchiv ADD COLUMN KartonID LONG DEFAULT 0 ;
SELECT * FROM tbArchiv   WHERE 1 = 0
INSERT INTO tbArchiv(FndID, FndArt, LastChange) SELECT FndGrpID, 1 AS Art, LastChange FROM tbFundGrp
INSERT INTO tbArchiv(FndID, FndArt, LastChange) SELECT FndID, 2 AS Art, LastChange FROM tbEFund
SELECT FndID FROM tbArchiv WHERE (ZEB2004 = 1 OR ZEB2003 = 1 OR StORestaurierung = 1 OR StOSonst = 1)
DELETE FROM tbArchiv WHERE FndID = 1 AND FndArt = 1
DELETE FROM tbArchiv WHERE FndID = 1 AND FndArt = 2
INSERT INTO tbArchiv (FndID, FndArt) VALUES (1, 1)
INSERT INTO tbArchiv (FndID, FndArt, mGUID) VALUES (1, 2, '{00000000-0000-0000-0000-000000000001}')
SELECT tbArchiv.*, A1.AuswahlKategorie, A3.AuswahlKategorie, A4.AuswahlKategorie FROM tbArchiv, tbAuswahl A1, tbAuswahl A3, tbAuswahl A4 WHERE tbArchiv.FndID = 1 AND tbArchiv.FndArt = 1 AND A1.AuswahlID = tbArchiv.ZEB2004 AND A3.AuswahlID = tbArchiv.StORestaurierung AND A4.AuswahlID = tbArchiv.StOSonst
SELECT tbFundGrp.FndGrpID, tbFundGrp.FndNr, tbFundGrp.FndMemo FROM tbFundGrp, tbArchiv, tbAuswahl A1, tbAuswahl A3, tbAuswahl A4 WHERE tbArchiv.FndID = tbFundGrp.FndGrpID AND tbArchiv.FndArt = 1 AND A1.AuswahlID = tbArchiv.ZEB2004 AND A3.AuswahlID = tbArchiv.StORestaurierung AND A4.AuswahlID = tbArchiv.StOSonst AND (A1.AuswahlKategorie LIKE '%x%' OR A3.AuswahlKategorie LIKE '%x%' OR A4.AuswahlKategorie LIKE '%x%' OR RegalPlatzArchiv LIKE '%x%' OR KartonNr LIKE '%x%' OR StOBemerkungen LIKE '%x%' OR Leihnehmer LIKE '%x%' OR Ausstellungen LIKE '%x%' OR SonderAusstellungen LIKE '%x%') AND tbFundGrp.FndAsgNr = 1 ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, FndNr
SELECT tbEFund.FndID, tbFundGrp.FndNr & ' - ' & tbEFund.FndNr, tbEFund.FndMemo FROM tbEFund, tbFundGrp, tbArchiv, tbAuswahl A1, tbAuswahl A3, tbAuswahl A4 WHERE tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbArchiv.FndID = tbEFund.FndID AND tbArchiv.FndArt = 2 AND A1.AuswahlID = tbArchiv.ZEB2004 AND A3.AuswahlID = tbArchiv.StORestaurierung AND A4.AuswahlID = tbArchiv.StOSonst AND (A1.AuswahlKategorie LIKE '%x%' OR A3.AuswahlKategorie LIKE '%x%' OR A4.AuswahlKategorie LIKE '%x%' OR RegalPlatzArchiv LIKE '%x%' OR KartonNr LIKE '%x%' OR StOBemerkungen LIKE '%x%' OR Leihnehmer LIKE '%x%' OR Eigentuemer LIKE '%x%' OR Ausstellungen LIKE '%x%') AND tbFundGrp.FndAsgNr = 1 ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr
SELECT tbArchiv.RegalPlatzArchiv AS #[Regalplatz]#, tbArchiv.KartonNr As #[Inv-Nr]#, tbArchiv.Leihnehmer AS #[Leihnehmer]#, tbArchiv.StOBemerkungen AS #[StOBemerkungen]#, tbArchiv.Ausstellungen AS #[Ausstellungen]#, tbArchiv.SonderAusstellungen AS #[Sonderausstellungen]#, A1.AuswahlKategorie as #[Standort]#, A3.AuswahlKategorie as #[Standort Rest]#, A4.AuswahlKategorie AS #[sonst Standort]# FROM tbArchiv, tbAuswahl A1, tbAuswahl A3, tbAuswahl A4 WHERE FndID = 1 AND A1.AuswahlID = tbArchiv.ZEB2004 AND A3.AuswahlID = tbArchiv.StORestaurierung AND A4.AuswahlID = tbArchiv.StOSonst AND FndArt = 2
SELECT FndVersW, Eigentuemer FROM tbArchiv WHERE tbArchiv.FndID = 1 AND FndArt = 2
DELETE * FROM tbArchiv
SELECT tbArchiv.* FROM tbArchiv WHERE EXISTS (SELECT tbFundGrp.FndGrpID FROM tbFundGrp, tbAusgrab WHERE tbFundGrp.FndAsgnr = tbAusgrab.AsgID  AND FndArt = 1 AND tbFundGrp.FndGrpID = tbArchiv.FndID AND TbAusgrab.AsgID IN ( 1, 2)) OR EXISTS (SELECT tbEFund.FndID FROM tbEFund, tbFundGrp, tbAusgrab WHERE tbFundGrp.FndAsgnr = tbAusgrab.AsgID  AND FndArt = 2 AND tbFundGrp.FndGrpID = tbEFund.FndGrpNr AND tbEFund.FndID = tbArchiv.FndID AND TbAusgrab.AsgID IN ( 1, 2))
SELECT FndID FROM tbArchiv WHERE ZEB2004 = 5 OR ZEB2003 = 5
UPDATE tbArchiv SET ZEB2003 = 5, LastChange = #2024-01-02 10:00:00# WHERE FndID = 1 AND FndArt = 2
SELECT tbArchiv.FndID, tbFundGrp.FndNr, tbArchiv.RegalPlatzArchiv, tbAusgrab.AsgMKZ, AsgTxt FROM tbArchiv, tbAusgrab, tbFundGrp WHERE tbFundGrp.FndGrpID = tbArchiv.FndID AND FndArt = 1 AND tbAusgrab.AsgID = tbFundGrp.FndAsgNr AND tbArchiv.ZEB2003 = 5 ORDER BY AsgMKZ, AsgTxt, tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr
SELECT tbEFund.FndID, tbEFund.FndNr, tbArchiv.RegalPlatzArchiv, tbFundGrp.FndNr AS FndNrGRP, FndMaterial, tbAusgrab.AsgMKZ, AsgTxt FROM tbEFund, tbAusgrab, tbArchiv, tbFundGrp WHERE tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbAusgrab.AsgID = tbFundGrp.FndAsgNr AND tbArchiv.FndID = tbEFund.FndID AND FndArt = 2 AND tbArchiv.ZEB2003 = 5 AND NOT EXISTS (SELECT arch1.FndID FROM tbArchiv arch1 WHERE arch1.FndID = tbEFund.FndGrpNr AND arch1.FndArt = 1 AND arch1.ZEB2003 = tbArchiv.ZEB2003) ORDER BY FndMaterial, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr
SELECT tbEFund.FndID, tbEFund.FndNr, tbArchiv.RegalPlatzArchiv, FndMaterial, tbAusgrab.AsgMKZ, AsgTxt FROM tbEFund, tbAusgrab, tbArchiv, tbFundGrp WHERE tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbAusgrab.AsgID = tbFundGrp.FndAsgNr AND tbArchiv.FndID = tbEFund.FndID AND FndArt = 2 AND FndGrpNr = 1 AND EXISTS (SELECT arch1.FndID FROM tbArchiv arch1 WHERE arch1.FndID = tbEFund.FndGrpNr AND arch1.FndArt = 1 AND arch1.ZEB2004 = tbArchiv.ZEB2004) ORDER BY FndMaterial, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr
SELECT DISTINCT ZEB2004 FROM tbArchiv WHERE ZEB2004 IS NOT NULL
SELECT DISTINCT ZEB2003 FROM tbArchiv WHERE ZEB2003 IS NOT NULL
UPDATE tbArchiv SET ZEB2004 = 1273563014 WHERE FndArt = 2 AND FndID IN(1,2,3)
UPDATE tbArchiv SET ZEB2004 = 2016982671 WHERE FndArt = 2 AND FndID IN(1,2,3)
SELECT SUM(FndVersW) FROM tbArchiv, tbLV_Obj WHERE tbLV_Obj.Obj_ID = tbArchiv.FndID AND tbArchiv.FndArt = 2 AND tbLV_Obj.LV_ID = 1
SELECT DISTINCT KartonNr FROM tbArchiv, tbFundGrp WHERE tbArchiv.FndID = tbFundGrp.FndGrpID AND tbArchiv.FndArt = 1 AND FndAsgNr = 1 ORDER BY KartonNr
SELECT DISTINCT KartonNr FROM tbArchiv WHERE tbArchiv.FndArt = 1 ORDER BY KartonNr
SELECT DISTINCT KartonNr FROM tbArchiv, tbFundGrp, tbEFund WHERE tbArchiv.FndID = tbEfund.FndID AND tbArchiv.FndArt = 2 AND FndGrpID = FndGrpNr AND FndAsgNr = 1 ORDER BY KartonNr
SELECT DISTINCT KartonNr FROM tbArchiv WHERE tbArchiv.FndArt = 2 ORDER BY KartonNr
INSERT INTO tbArchiv (FndID, FndArt, KartonNr, Eigentuemer) VALUES (1, 1, 'K1', 'x')
SELECT * FROM tbArchiv WHERE FndArt = 1 AND fndID = 5
SELECT * FROM tbArchiv WHERE FndArt = 2 AND fndID = 305
