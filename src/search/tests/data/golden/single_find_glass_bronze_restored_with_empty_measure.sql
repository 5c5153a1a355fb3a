-- Einzelfund - Ausgrabung: Grabung Nord
-- Einzelfund - Restaurierung: Abgeschlossen
-- Einzelfund - Länge von: 0
-- Einzelfund - Länge bis: 0
-- Einzelfund - Textsuche: 'grube'
-- Einzelfund - Materialkategorie: Glas
-- Einzelfund - Hauptmaterial: Bronze
SELECT DISTINCT tbEFund.FndID FROM tbFndMasse Masse1, tbFundRestDetails tbFundRestDetails0, tbFundDetails tbFundDetails1, tbEFund, tbFundGrp WHERE (tbFundGrp.FndAsgNr = 1) AND ((tbEFund.RestAusgang IS NOT NULL AND tbEFund.RestAusgang <> tbEFund.RestEingang)) AND (tbEFund.FndID = Masse1.FndMasseFndID) AND (Masse1.MasseBezeichnungID = 700) AND (+Masse1.FndMasseWert BETWEEN 0 AND 0) AND (tbEFund.FndMemo LIKE '%grube%' OR tbFundGrp.FndNr LIKE '%grube%' OR tbEFund.FndVerbleib LIKE '%grube%' OR tbEFund.FndNr LIKE '%grube%') AND (tbEFund.FndMaterial = 110) AND (tbEFund.FndMaterialHaupt = 31) AND ( (tbFundRestDetails0.FndDetailFndID = tbEFund.FndId AND tbFundRestDetails0.FndDetailAuswahlID = 600)) AND ( ((tbFundDetails1.FndDetailFndID = tbEFund.FndId AND (tbFundDetails1.FndDetailAuswahlID = 521 OR tbFundDetails1.FndDetailAuswahlID IN (SELECT tbAuswahl.AuswahlID FROM TbAuswahl WHERE tbAuswahl.AuswahlNr = 521))))) AND (tbEFund.FndGrpNr = tbFundGrp.FndGrpID) ORDER BY tbEFund.FndID
