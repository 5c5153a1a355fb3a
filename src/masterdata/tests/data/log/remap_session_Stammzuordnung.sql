'<DATUM>
UPDATE tbBefund SET BfnDatierung = 17, LastChange = <ZEIT> WHERE BfnDatierung = 12
UPDATE tbEFund SET FndDatierung = 17, LastChange = <ZEIT> WHERE FndDatierung = 12
UPDATE tbAusgrab SET AsgDatierung = 17, LastChange = <ZEIT> WHERE AsgDatierung = 12
UPDATE tbFundGrp SET FndDatierungVon = 17, LastChange = <ZEIT> WHERE FndDatierungVon = 12
UPDATE tbFundGrp SET FndDatierungBis = 17, LastChange = <ZEIT> WHERE FndDatierungBis = 12
UPDATE tbBauphase SET BauPhaseDatierung = 17, LastChange = <ZEIT> WHERE BauPhaseDatierung = 12
UPDATE tbEFund SET FndMaterialHaupt = 0, LastChange = <ZEIT> WHERE FndMaterialHaupt = 55
UPDATE tbEFund SET FndMaterialUnter = 0, LastChange = <ZEIT> WHERE FndMaterialUnter = 55
UPDATE tbEFund SET FndForm = 0 WHERE FndForm = 61
DELETE FROM tbFundDetails WHERE FndDetailAuswahlHauptID = 61
DELETE FROM tbFundDetails WHERE FndDetailAuswahlID = 61
UPDATE tbEFund SET FndMemo = FndMemo & '

[Form: Gef‰ﬂ, Topf ''rund'']', LastChange = <ZEIT> WHERE (FndMemo IS NOT NULL AND FndMemo NOT LIKE '') AND EXISTS (SELECT 1 FROM tbFundDetails WHERE FndDetailFndID = tbEFund.FndID AND FndDetailAuswahlID = 64)
UPDATE tbEFund SET FndMemo = '[Form: Gef‰ﬂ, Topf ''rund'']', LastChange = <ZEIT> WHERE (FndMemo IS NULL OR FndMemo LIKE '') AND EXISTS (SELECT 1 FROM tbFundDetails WHERE FndDetailFndID = tbEFund.FndID AND FndDetailAuswahlID = 64)