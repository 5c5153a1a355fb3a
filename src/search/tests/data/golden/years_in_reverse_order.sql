-- Befund - Von Jahr: 1200
-- Befund - Bis Jahr: 1100
SELECT DISTINCT tbBefund.BfnID FROM tbBefund WHERE (tbBefund.BfnJahrBis >= 1100 OR tbBefund.BfnJahrBis >= 1200) AND (tbBefund.BfnJahrVon <= 1200 OR tbBefund.BfnJahrVon <= 1100) AND (tbBefund.BfnJahrVon <> 0 AND tbBefund.BfnJahrBis <> 0) ORDER BY tbBefund.BfnID
