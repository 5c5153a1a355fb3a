SELECT FndID, AsgTxt, tbFundGrp.FndNr, tbEFund.FndNr FROM (tbEFund INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) INNER JOIN tbAusgrab ON tbFundGrp.FndAsgNr = tbAusgrab.AsgID WHERE tbEFund.FndID IN (1,2) ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3
SELECT FndGrpID, AsgTxt, tbFundGrp.FndNr FROM tbFundGrp INNER JOIN tbAusgrab ON FndAsgNr = AsgID WHERE FndGrpID IN (1,2) ORDER BY Sort1, Sort2, Sort3
SELECT BfnID, AsgTxt, BfnNr FROM tbBefund INNER JOIN tbAusgrab ON BfnAsgNr = AsgID WHERE BfnID IN (1,2) ORDER BY Sort1, Sort2, Sort3
SELECT BfnID, AsgTxt, BfnNr FROM tbBefund INNER JOIN tbAusgrab ON BfnAsgNr = AsgID WHERE 1 = 0 ORDER BY Sort1, Sort2, Sort3
