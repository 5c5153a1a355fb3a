-- Befund - Liste geladen: vorher gewählte Befunde
SELECT DISTINCT tbBefund.BfnID FROM tbBefund WHERE (( tbBefund.BfnNr IN ('1','12a','O''B') )) ORDER BY tbBefund.BfnID
