-- Fund - BefundNr: 2
-- Fund - Datierung: Römisch
SELECT DISTINCT tbFundGrp.FndGrpID FROM tbBefund, tbFundGrp WHERE (tbBefund.BfnID = tbFundGrp.FndBfnNr) AND (tbFundGrp.FndBfnNr =  2) AND ((tbFundGrp.FndDatierungVon = 200 OR tbFundGrp.FndDatierungBis = 200)) AND (tbBefund.BfnID = tbFundGrp.FndBfnNr) ORDER BY tbFundGrp.FndGrpID
