Select * FROM tbShapesAttributes WHERE 0 = 1
DELETE * FROM tbShapesAttributes
SELECT * FROM tbFundNeu
DELETE FROM tbMusAnforderung WHERE EXISTS(SELECT MusAnforderung_AusleihID FROM tbMusAusleihe WHERE MusAnforderung_AusleihID = MusAusleihe_ID AND tbMusAusleihe.MusAusleihe_AusstellungID = 1)
DELETE FROM tbMusAnforderungTxt WHERE EXISTS(SELECT MusAnforderung_AusleihID FROM tbMusAusleihe WHERE MusAnforderung_AusleihID = MusAusleihe_ID AND tbMusAusleihe.MusAusleihe_AusstellungID = 1)
Select * FROM datierungen WHERE 0 = 1
SELECT identifier_x005f_xtree AS id, lexical_value AS lval FROM datierungen ORDER BY rang
SELECT RegBezID, RegBez FROM tbRegBez ORDER BY RegBez;
SELECT LandkreisID, Landkreis FROM TbLandKreis ORDER BY Landkreis;
SELECT LandkreisID, Landkreis FROM TbLandKreis WHERE RegBezID = 1 ORDER BY Landkreis;
SELECT GemeindeID, Gemeinde FROM tbGemeinde ORDER BY Gemeinde;
SELECT GemeindeID, Gemeinde FROM tbGemeinde WHERE LandkreisID = 1 ORDER BY Gemeinde;
SELECT tbDGK5.ID, Tk25 & '/' & DGK5 FROM tbDGK5, tbTK25 WHERE BlattNr = 3714 AND ((tbDGK5.Rechtsvon BETWEEN tbTK25.Rechts_Von AND tbTK25.Rechts_Bis AND tbDGK5.Hochvon BETWEEN tbTK25.Hoch_Von AND tbTK25.Hoch_Bis)  OR (tbDGK5.Rechtsvon BETWEEN tbTK25.Rechts_Von AND tbTK25.Rechts_Bis AND tbDGK5.HochBis BETWEEN tbTK25.Hoch_Von AND tbTK25.Hoch_Bis)  OR (tbDGK5.RechtsBis BETWEEN tbTK25.Rechts_Von AND tbTK25.Rechts_Bis AND tbDGK5.Hochvon BETWEEN tbTK25.Hoch_Von AND tbTK25.Hoch_Bis)  OR (tbDGK5.RechtsBis BETWEEN tbTK25.Rechts_Von AND tbTK25.Rechts_Bis AND tbDGK5.HochBis BETWEEN tbTK25.Hoch_Von AND tbTK25.Hoch_Bis)  ) ORDER BY Tk25, DGK5;
SELECT TagebuchID, TagebuchDatum, TagebuchArbeiten FROM tbTagebuch WHERE (TagebuchWetter LIKE '%x%' OR TagebuchArbeiten LIKE '%x%' OR TagebuchBesucher LIKE '%x%' OR TagebuchBemerkungen LIKE '%x%' OR EXISTS (SELECT tbTagebuchMAZuordnung.TagebuchID FROM tbTagebuchMAZuordnung, tbMitarbeiter WHERE tbTagebuchMAZuordnung.TagebuchID = tbTagebuch.TagebuchID AND tbTagebuchMAZuordnung.MAID = tbMitarbeiter.MitarbeiterID AND (MAVorname LIKE '%x%' OR MANachname LIKE '%x%'))) AND TagebuchAsg = 1 ORDER BY TagebuchDatum
SELECT SK, Geb, FotoAn, FotoBfnd FROM Ilvana_Liste WHERE BestID = 1
SELECT A1.AuswahlKategorie, A2.AuswahlKategorie, A3.AuswahlKategorie FROM tbEFund, tbAuswahl A1, tbAuswahl A2, tbAuswahl A3 WHERE tbEFund.FndID = 1 AND A1.AuswahlID = tbEFund.FndMaterial AND A2.AuswahlID = tbEFund.FndMaterialHaupt AND A3.AuswahlID = tbEFund.FndMaterialUnter
INSERT INTO tbKoord (KoordX, KoordY, KoordZ) VALUES (12.5, 30.25, 101.25)
SELECT TbAuswahlTypImp.AuswahlTypText, AuswahlTypID FROM TbAuswahlTypImp WHERE  AuswahlTypID = 1 ORDER BY AuswahlTypText
SELECT * FROM tbFndZettelKat
DELETE FROM tbFndZettelKat
SELECT tbBefund.* INTO tbBefundKopie FROM tbBefund WHERE BfnID = 1
INSERT INTO tbStWechsel(ST_Wechsel_FndID, ST_Wechsel_FndArt, ST_Wechsel_AltST, ST_Wechsel_NeuST, ST_Wechsel_Bearbeiter, ST_Wechsel_Grund, lastChange) VALUES(305, 2, 0, 40, 1, 'Aktueller Standort geändert', #2024-01-02 10:00:00#)
SELECT Neu FROM Trelmo WHERE ALT LIKE '123'
