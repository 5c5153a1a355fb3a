-- Einzelfund - Ausgrabung: Grabung Nord
-- Einzelfund - Restaurierung: Abgeschlossen
-- Einzelfund - Länge von: 0
-- Einzelfund - Länge bis: 0
-- Einzelfund - Textsuche: 'grube'
-- Einzelfund - Materialkategorie: Glas
-- Einzelfund - Hauptmaterial: Bronze
SELECT DISTINCT tbEFund.FndID FROM tbFndMasse Masse1, tbFundDetails tbFundDetails0, tbEFund, tbFundGrp WHERE (tbFundGrp.FndAsgNr = 1) AND ((tbEFund.RestAusgang IS NOT NULL AND tbEFund.RestAusgang <> tbEFund.RestEingang)) AND (tbEFund.FndID = Masse1.FndMasseFndID) AND (Masse1.MasseBezeichnungID = 700) AND (+Masse1.FndMasseWert BETWEEN 0 AND 0) AND (tbEFund.FndMemo LIKE '%grube%' OR tbFundGrp.FndNr LIKE '%grube%' OR tbEFund.FndVerbleib LIKE '%grube%' OR tbEFund.FndNr LIKE '%grube%') AND (tbEFund.FndMaterial = 110) AND (tbEFund.FndMaterialHaupt = 31) AND (tbEFund.FndId IN (SELECT RestSchritt.FndDetailFndID FROM tbFundRestDetails RestSchritt WHERE RestSchritt.FndDetailAuswahlID IN (600) GROUP BY RestSchritt.FndDetailFndID HAVING COUNT(DISTINCT RestSchritt.FndDetailAuswahlID) = 1)) AND ( ((tbFundDetails0.FndDetailFndID = tbEFund.FndId AND (tbFundDetails0.FndDetailAuswahlID = 521 OR tbFundDetails0.FndDetailAuswahlID IN (SELECT tbAuswahl.AuswahlID FROM TbAuswahl WHERE tbAuswahl.AuswahlNr = 521))))) AND (tbEFund.FndGrpNr = tbFundGrp.FndGrpID) ORDER BY tbEFund.FndID
