SELECT COUNT(*) FROM tbFndMasse WHERE MasseBezeichnungID = 1
SELECT Count(1) FROM tbFndMasse WHERE MasseBezeichnungID = 1
SELECT * FROM tbFndMasse WHERE FndMasseFndID = 1 AND MasseBezeichnungID = 7
DELETE FROM tbFndMasse WHERE FndMasseFndID = 1 AND MasseBezeichnungID = 7
SELECT tbAuswahl.AuswahlKategorie & ': ' &  FndMasseWert & ' ' & Einheit AS #[Maße]# FROM tbFndMasse, tbFndMasseDef, tbAuswahl WHERE FndMasseFndID = 1 AND tbAuswahl.AuswahlID = MasseBezeichnungID AND MasseBezeichnungID = DefBezeichnung ORDER BY Sortierung, Auswahlkategorie
SELECT tbAuswahl.Auswahlkategorie AS Bezeichnung, FndMasseWert AS WERT, Einheit FROM tbFndMasse, tbFndMasseDef, tbAuswahl WHERE AuswahlID = tbFndMasse.MasseBezeichnungID AND tbFndMasse.FndMasseFndID = 1 AND tbFndMasseDef.DefBezeichnung = tbFndMasse.MasseBezeichnungID AND tbFndMasseDef.DefBezeichnung = AuswahlID ORDER BY Sortierung
DELETE FROM tbFndMasse WHERE FndMasseFndID = 1
INSERT INTO tbFndMasse(MasseBezeichnungID,FndMasseFndID,FndMasseKatID,FndMasseWert) SELECT F1.MasseBezeichnungID, 2, F1.FndMasseKatID,F1.FndMasseWert FROM tbFndMasse F1 WHERE F1.FndMasseFndID = 1
SELECT AuswahlID, AuswahlKategorie, Einheit FROM tbAuswahl, tbFndMasseDef WHERE ((AuswahlTypNr = 350 AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung AND Material1 = 1)  ) ORDER BY Sortierung, AuswahlKategorie
DELETE FROM tbFndMasse WHERE FndMasseFndID = 1 AND MasseBezeichnungID = 2
SELECT * FROM tbFndMasse WHERE FndMasseFndID = 1 AND MasseBezeichnungID = 2
UPDATE tbFndMasse SET FndMasseWert = 12.5 WHERE FndMasseFndID = 1 AND MasseBezeichnungID = 2
INSERT INTO tbFndMasse (FndMasseFndID, MasseBezeichnungID, FndMasseWert, mGUID) VALUES (1, 2, 12.5, '{00000000-0000-0000-0000-000000000001}')
SELECT tbAuswahl.AuswahlKategorie & ': ' & FndMasseWert & ' ' & tbFndMasseDef.Einheit AS #[Maße]# FROM tbFndMasse, tbAuswahl, tbFndMasseDef WHERE FndMasseFndID = 1 AND tbAuswahl.AuswahlID = MasseBezeichnungID AND tbFndMasseDef.DefBezeichnung = MasseBezeichnungID ORDER BY tbAuswahl.Sortierung, tbAuswahl.AuswahlKategorie
SELECT tbAuswahl.Auswahlkategorie AS #[Bezeichnung]#, FndMasseWert AS #[WERT]#, Einheit FROM tbFndMasse, tbFndMasseDef, tbAuswahl WHERE tbAuswahl.AuswahlID = tbFndMasse.MasseBezeichnungID AND tbFndMasse.FndMasseFndID = 1 AND tbFndMasseDef.DefBezeichnung = tbFndMasse.MasseBezeichnungID AND tbFndMasseDef.DefBezeichnung = tbAuswahl.AuswahlID ORDER BY Sortierung
DELETE * FROM tbFndMasse
SELECT Count(1) FROM tbFndMasse WHERE MasseBezeichnungID = 5
UPDATE tbFndMasse SET MasseBezeichnungID = 17, LastChange = #2024-05-03 10:15:00# WHERE MasseBezeichnungID = 12
DELETE FROM tbFndMasse WHERE MasseBezeichnungID = 12
SELECT tbFndMasse.* FROM tbFndMasse WHERE tbFndMasse.FndMasseFndID IN (SELECT tbEFund.FndID FROM tbEFund, tbAusgrab, tbFundGrp  WHERE tbFundGrp.FndGrpId = tbEFund.FndGrpNr AND tbFundGrp.FndAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
SELECT tbAuswahl.AuswahlKategorie & ': ' & tbFndMasse.FndMasseWert & ' ' & tbFndMasseDef.Einheit FROM tbFndMasse, tbAuswahl, tbFndMasseDef WHERE tbFndMasse.FndMasseFndID = 1 AND tbAuswahl.AuswahlID = tbFndMasse.MasseBezeichnungID AND tbFndMasseDef.DefBezeichnung = tbFndMasse.MasseBezeichnungID ORDER BY tbAuswahl.Sortierung, tbAuswahl.Auswahlkategorie
INSERT INTO tbFndMasse (FndMasseFndID, MasseBezeichnungID, FndMasseWert) VALUES (1, 2, 12.5)
