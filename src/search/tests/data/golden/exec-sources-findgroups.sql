-- listing
SELECT DISTINCT tbQuelle.QuelleID, tbQuelle.BezName, (SELECT QK.AuswahlKategorie FROM tbAuswahl QK WHERE QK.AuswahlID = tbQuelle.QuellenkatID) AS Auswahlkategorie, tbAusgrab.AsgTxt, tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3 FROM tbFundGrp, tbQuelle, tbQuellenBezug B1, tbAusgrab WHERE (tbFundGrp.FndDatierungVon = 210) AND (B1.BezugID = tbFundGrp.FndGrpID) AND (B1.QuellenBezugKategorie = 392) AND (B1.QuellenID = tbQuelle.QuelleID) AND (tbAusgrab.AsgID = tbQuelle.AsgNr) ORDER BY tbAusgrab.AsgTxt, tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.Bezname
-- ResultSQL
SELECT DISTINCT tbQuelle.QuelleID, tbQuelle.BezName, tbQuelle.LastChange, tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbAusgrab.AsgTxt, tbQuelle.QuellenKatID FROM tbFundGrp, tbQuelle, tbQuellenBezug B1, tbAusgrab WHERE (tbFundGrp.FndDatierungVon = 210) AND (B1.BezugID = tbFundGrp.FndGrpID) AND (B1.QuellenBezugKategorie = 392) AND (B1.QuellenID = tbQuelle.QuelleID) AND (tbAusgrab.AsgID = tbQuelle.AsgNr) ORDER BY tbAusgrab.AsgTxt, tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.Bezname
-- MapSQL

