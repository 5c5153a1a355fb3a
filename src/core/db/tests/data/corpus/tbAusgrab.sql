UPDATE tbAusgrab SET AsgGrabungsart = 0 WHERE AsgGrabungsart IS NULL
ALTER TABLE tbAusgrab ADD AsgBemerkung Memo ;
Select FupuID FROM TbAusgrab WHERE 0 = 1
ALTER TABLE TbAusgrab ADD COLUMN FupuID VarChar(255)
Select LokaleHoehe FROM TbAusgrab WHERE 0 = 1
ALTER TABLE TbAusgrab ADD COLUMN LokaleHoehe DOUBLE DEFAULT 0
UPDATE TbAusgrab SET LokaleHoehe = 0 WHERE LokaleHoehe IS NULL
Select EPSG FROM tbAusgrab WHERE 0 = 1
UPDATE tbAusgrab SET AsgAenId = 1 WHERE AsgAenId IS NULL OR AsgAenId = 0;
ALTER TABLE tbAusgrab ALTER COLUMN AsgJahrVon LONG
ALTER TABLE tbAusgrab ALTER COLUMN AsgJahrBis LONG
SELECT HochLokal1, HochLokal2, RechtsLokal1, RechtsLokal2, HochGauss1, HochGauss2, RechtsGauss1, RechtsGauss2, Trans1, Trans2, lokaleHoehe FROM tbAusgrab WHERE AsgID = 1
SELECT AsgZeit FROM tbAusgrab WHERE AsgID = 1
SELECT AsgMKZ FROM tbAusgrab WHERE AsgID = 1
SELECT AsgKNr From tbAusgrab WHERE AsgID = 1;
SELECT AsgStadt From tbAusgrab WHERE AsgID = 1;
SELECT AsgTxt From tbAusgrab WHERE AsgID = 1;
SELECT AsgZeit From tbAusgrab WHERE AsgID = 1;
SELECT * FROM tbAusgrab WHERE AsgTxt LIKE 'x'
SELECT COUNT(*) FROM tbAusgrab WHERE AsgDatierung = 1
SELECT AsgGrabungsart FROM tbAusgrab WHERE AsgGrabungsart = 1
SELECT Count(1) FROM tbAusgrab WHERE AsgGrabungsart = 1
DELETE FROM tbAusgrab WHERE tbAusgrab.AsgID = 1
SELECT AsgID FROM tbAusgrab WHERE FndStID = 1
SELECT AsgTxt, AsgID FROM tbAusgrab, tbUserRights WHERE UserID = 2 AND RightValue = -10 AND UserRight = AsgID
SELECT AsgTxt FROM tbAusgrab WHERE AsgID = 1
SELECT tbAusgrab.*, Auswahlkategorie AS Datierung FROM tbAusgrab, tbAuswahl WHERE AuswahlID = AsgDatierung ORDER BY AsgTxt
INSERT INTO tbAusgrab (AsgTxt, AsgArt, AsgBearbeiterIn, AsgGrabungsart, AsgAenId, AsgBemerkung, AsgZeit, FndStID, AsgMKZ) VALUES ('x', 1, 1, 0, 1, 'Erzeugt aus Museumsmodul', 1, -1, 'Extern')
SELECT AsgID, AsgTxt, LastChange FROM tbAusgrab WHERE FndStID <> -1 ORDER BY AsgStadt, AsgOrt, AsgTxt, AsgMKZ
SELECT AsgID, AsgTxt, LastChange FROM tbAusgrab ORDER BY AsgStadt, AsgOrt, AsgTxt, AsgMKZ
SELECT AsgID, AsgTxt, LastChange FROM tbAusgrab ORDER BY AsgTxt
SELECT * FROM tbAusgrab WHERE FndStID = 5
SELECT * FROM tbAusgrab WHERE AsgID = 1
SELECT AsgStr FROM tbAusgrab WHERE AsgID = 1
SELECT * FROM tbAusgrab WHERE AsgTxt LIKE 'Grabung 2010'
SELECT AsgID, AsgTxt FROM tbAusgrab  ORDER BY AsgTxt;
SELECT AsgID, AsgTxt FROM tbAusgrab  WHERE FndStID <> -1  ORDER BY AsgTxt;
SELECT AsgID, AsgKnr FROM tbAusgrab WHERE AsgKnr IS NOT NULL AND AsgKnr NOT LIKE ''  ORDER BY AsgKnr;
SELECT AsgID, AsgKnr FROM tbAusgrab WHERE AsgKnr IS NOT NULL  AND FndStID <> -1  ORDER BY AsgKnr;
SELECT AsgID, AsgMKZ FROM tbAusgrab WHERE AsgMKZ IS NOT NULL AND AsgMKZ NOT LIKE ''  ORDER BY AsgMKZ ;
SELECT AsgID, AsgMKZ FROM tbAusgrab WHERE AsgMKZ IS NOT NULL  ORDER BY AsgMKZ ;
SELECT AsgID, AsgStadt & ' - ' & AsgOrt & ' - ' & AsgTxt & ' - ' & AsgMKZ FROM tbAusgrab  ORDER BY AsgStadt, AsgOrt, AsgTxt, AsgMKZ ;
SELECT AsgID, AsgRegBez & ' - ' & AsgKreis & ' - ' & AsgStadt & ' - ' & AsgOrt & ' - ' & AsgMKZ & ' - ' & AsgTxt FROM tbAusgrab  ORDER BY AsgRegBez, AsgKreis, AsgStadt, AsgOrt, AsgMKZ, AsgTxt ;
UPDATE tbAusgrab SET AsgAenID = 2 WHERE AsgID = 1
SELECT HochLokal1, HochLokal2, RechtsLokal1, RechtsLokal2, HochGauss1, HochGauss2, RechtsGauss1, RechtsGauss2, LokaleHoehe FROM tbAusgrab WHERE AsgID = 1
SELECT AsgKNr FROM tbAusgrab WHERE AsgID = 1
SELECT HochLokal1, HochLokal2, RechtsLokal1, RechtsLokal2, HochGauss1, HochGauss2, RechtsGauss1, RechtsGauss2, Trans1, Trans2, lokaleHoehe FROM TbAusgrab WHERE AsgID = 1
SELECT AsgID FROM tbAusgrab WHERE FndStID = 1 ORDER BY AsgTxt
SELECT tbAusgrab.AsgID, tbAusgrab.AsgTxt FROM tbAusgrab WHERE  tbAusgrab.FndStID = 1 ORDER BY AsgTxt
SELECT EPSG FROM tbAusgrab WHERE AsgID = 1
SELECT AsgTxt FROM tbAusgrab WHERE EPSG = 31467 ORDER BY AsgTxt
SELECT * FROM tbausgrab ORDER BY AsgTxt
SELECT FndStID FROM tbAusgrab WHERE AsgID = 1
SELECT AsgTxt, AsgID FROM tbAusgrab ORDER BY AsgTxt
SELECT tbAusgrab.AsgTxt, tbAusgrab.AsgID FROM tbAusgrab, tbUserRights WHERE tbUserRights.UserID = 2 AND tbUserRights.RightValue = -10 AND tbUserRights.UserRight = tbAusgrab.AsgID ORDER BY AsgTxt
SELECT COUNT(AsgID) FROM tbAusgrab
SELECT AsgID, AsgTxt FROM tbAusgrab WHERE AsgID > 0 AND TbAusgrab.AsgID IN ( 3, 7, 12)
SELECT AsgID, AsgTxt FROM tbAusgrab WHERE AsgID > 0 AND tbAusgrab.AsgID <> 0
SELECT tbAusgrab.* FROM TbAusgrab WHERE AsgID IN (SELECT tbFundGrp.FndAsgNr FROM tbFundGrp WHERE tbFundGrp.FndGrpID = 1)
SELECT tbAusgrab.* FROM TbAusgrab WHERE AsgID = 1
SELECT tbAusgrab.*, Auswahlkategorie AS Datierung FROM tbAusgrab, tbAuswahl WHERE AsgID = 1 AND AuswahlID = AsgDatierung ORDER BY AsgTxt
SELECT AsgBemerkung FROM tbAusgrab WHERE AsgID = 1
SELECT COUNT(FlaecheID) FROM tbSchnitt, tbFlaeche WHERE FlaecheSchnittNr = SchnittID AND SchnittAsgNr = 1
SELECT COUNT(FndID) FROM tbFundGrp, tbEFund WHERE FndGrpNr = FndGrpID AND FndAsgNr = 1
DELETE * FROM tbAusgrab
SELECT HochLokal1, HochLokal2, RechtsLokal1, RechtsLokal2, HochGauss1, HochGauss2, RechtsGauss1, RechtsGauss2, Trans1, Trans2, LokaleHoehe FROM tbAusgrab WHERE AsgID = 1
SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'Grabung A'
INSERT INTO tbAusgrab (AsgTxt, AsgArt, AsgBearbeiterIn, AsgGrabungsart, AsgAenId, AsgBemerkung, AsgZeit) VALUES ('Grabung A', 1, 1, 0, 1, 'Importiert aus punkte.txt', 1)
SELECT AsgID, HochLokal1, HochLokal2, RechtsLokal1, RechtsLokal2, HochGauss1, HochGauss2, RechtsGauss1, RechtsGauss2, Trans1, Trans2, LokaleHoehe FROM tbAusgrab WHERE AsgID = 1
SELECT mGUID AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS schreibrecht, 0 AS deprecated, AsgTxt AS vorgang, 0 AS kreis, 0 AS gkz, 0 AS agkz, 0 AS la_nr, 'Nicht angegeben' AS kostenstelle, lastChange AS vorgang_datum, AsgBemerkung AS bemerkung, 1 AS befundnrstart, 1 AS profilnrstart, 1 AS schichtnrstart, lastChange AS timestampz, AsgAusgraeber AS grabungsleiter, 1 AS grabungstyp, 0 AS continent, 0 AS land, 0 AS bundesland, 'kein Wert' AS flurstueck, 0 AS adab_id FROM tbAusgrab WHERE AsgID = 1
SELECT Count(1) FROM tbAusgrab WHERE AsgGrabungsart = 5
UPDATE tbAusgrab SET AsgDatierung = 17, LastChange = #2024-05-03 10:15:00# WHERE AsgDatierung = 12
UPDATE tbAusgrab SET AsgGrabungsart = 17, LastChange = #2024-05-03 10:15:00# WHERE AsgGrabungsart = 12
UPDATE tbAusgrab SET AsgDatierung = 0 WHERE AsgDatierung = 12
UPDATE tbAusgrab SET AsgGrabungsart = 0 WHERE AsgGrabungsart = 12
UPDATE tbAusgrab SET AsgBemerkung = AsgBemerkung & '' & Chr(13) & Chr(10) & Chr(13) & Chr(10) & '[Datierung: Mittelalter, 13. Jh.]', LastChange = #2024-05-03 10:15:00# WHERE (AsgBemerkung IS NOT NULL AND AsgBemerkung NOT LIKE '') AND AsgGrabungsart = 12
UPDATE tbAusgrab SET AsgBemerkung = '[Datierung: Mittelalter, 13. Jh.]', LastChange = #2024-05-03 10:15:00# WHERE (AsgBemerkung IS NULL OR AsgBemerkung LIKE '') AND AsgGrabungsart = 12
SELECT AsgTxt, AsgID FROM tbAusgrab, tbUserRights WHERE UserID = 2 AND RightValue = -10 AND UserRight = AsgID ORDER BY AsgTxt
SELECT tbAusgrab.* FROM tbAusgrab WHERE TbAusgrab.AsgID IN ( 1, 2)
SELECT tbAusgrab.* FROM tbAusgrab WHERE tbAusgrab.AsgID <> 0
SELECT tbAusgrab.AsgID, tbAusgrab.AsgTxt FROM tbAusgrab, tbFundstellen WHERE  tbAusgrab.FndStID = tbFundstellen.FndStID AND tbFundstellen.BDZuordnung = 1 ORDER BY AsgTxt
UPDATE tbAusgrab SET FuPuID = 'm', FndStID = 5 WHERE asgMKZ LIKE 'MKZ 123' AND (FuPuID IS NULL OR FuPuID = '')
SELECT AsgID FROM tbAusgrab WHERE FuPuID LIKE 'm' AND FndStID = 5
UPDATE tbAusgrab SET AsgAenId = 2 WHERE FuPuID LIKE 'm' AND FndStID = 5
UPDATE tbAusgrab SET asgMKZ = 'MKZ 123' WHERE FuPuID LIKE 'm' AND FndStID = 5
SELECT AsgTxt, AsgMKZ, AsgJahrVon, AsgJahrBis, AsgOrt FROM tbAusgrab WHERE AsgID = 1
SELECT AsgID FROM tbAusgrab WHERE AsgTxt LIKE 'x'
INSERT INTO tbAusgrab (AsgTxt, AsgArt, AsgBearbeiterIn, AsgAenId, AsgGrabungsart, AsgBemerkung, AsgZeit, FndStID, AsgMKZ) VALUES ('x', 1, 1, 1, 0, 'Erzeugt aus Museumsmodul', 1, -1, 'Extern')
SELECT AsgID, AsgTxt FROM tbAusgrab  WHERE FndStID = -1 ORDER BY AsgTxt;
SELECT DISTINCT AsgKreis FROM tbAusgrab WHERE AsgKreis IS NOT NULL AND AsgKreis NOT LIKE '' AND AsgRegBez LIKE 'Oberbayern' ORDER BY AsgKreis
SELECT DISTINCT AsgRegBez FROM tbAusgrab WHERE AsgRegBez IS NOT NULL ORDER BY AsgRegBez
SELECT AsgID, AsgTxt FROM tbAusgrab WHERE AsgRegBez LIKE 'Oberbayern' AND AsgKreis LIKE 'x''s' ORDER BY AsgTxt
