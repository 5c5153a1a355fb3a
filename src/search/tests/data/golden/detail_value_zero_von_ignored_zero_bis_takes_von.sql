-- Befund - Befundangabe Wert von: -5
-- Befund - Befundangabe Wert bis: -5
SELECT DISTINCT tbBefund.BfnID FROM tbBefAngabe, tbBefund WHERE (tbBefAngabe.BfnID = tbBefund.BfnID) AND ((tbBefAngabe.Wert BETWEEN -5 AND -5 )) ORDER BY tbBefund.BfnID
