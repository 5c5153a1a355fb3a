SELECT ID, Blattnr FROM tbTK25 ORDER BY Blattnr;
SELECT Bezeichnung FROM tbTK25 WHERE ID = 1
SELECT Blattnr & ' ' & Bezeichnung FROM tbTK25 WHERE ID = 1
