Select * FROM tbGemarkung  WHERE 0 = 1
SELECT GemarkungID, Gemarkung FROM tbGemarkung ORDER BY Gemarkung;
SELECT GemarkungID, Gemarkung FROM tbGemarkung WHERE GemeindeID = 1 ORDER BY Gemarkung;
SELECT GemarkNr FROM tbGemarkung WHERE GemarkungID = 1
