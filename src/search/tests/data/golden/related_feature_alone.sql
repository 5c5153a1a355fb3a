-- Befund - Strat.-Bezug zu Befund: 2
SELECT DISTINCT tbBefund.BfnID FROM tbStrat, tbBefund WHERE (tbStrat.StratBezugBfnID = 2) AND (tbStrat.StratBfnID = tbBefund.BfnID) ORDER BY tbBefund.BfnID
