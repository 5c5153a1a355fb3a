SELECT DISTINCT tbBefund.BfnID FROM tbBefund ORDER BY tbBefund.BfnID
