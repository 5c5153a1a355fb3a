-- Befund - Befundangabe: Koordinate
-- Befund - Befundangabe X-Koord von: 1,5
-- Befund - Befundangabe X-Koord bis: 2
-- Befund - Befundangabe Y-Koord von: -3
-- Befund - Befundangabe Y-Koord bis: -3
SELECT DISTINCT tbBefund.BfnID FROM tbBefAngabe, tbBefund WHERE (tbBefAngabe.BfnID = tbBefund.BfnID) AND (tbBefAngabe.BefAngabe = 961) AND (tbBefAngabe.BfnID = tbBefund.BfnID) AND (tbBefAngabe.BfnID = tbBefund.BfnID) AND ((tbBefAngabe.xKoord BETWEEN 1.5 AND 2 AND tbBefAngabe.yKoord BETWEEN -3 AND -3 )) ORDER BY tbBefund.BfnID
