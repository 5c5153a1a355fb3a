Select SchnittID FROM tbSchnittKomplexZO WHERE 0 = 1
DELETE FROM tbSchnittKomplexZO WHERE SchnittID = 1 AND KomplexID = 2
DELETE FROM tbSchnittKomplexZO WHERE SchnittID = 1
DELETE FROM tbSchnittKomplexZO WHERE KomplexID = 1
SELECT * FROM tbSchnittKomplexZO WHERE SchnittID = 1
SELECT KomplexID FROM tbSchnittKomplexZO WHERE SchnittID = 1 AND KomplexID = 1
SELECT tbBfnKomplex.BfnKomplexID, tbBfnKomplex.BfnKomplexNr From tbSchnittKomplexZO, tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexID = tbSchnittKomplexZO.KomplexID AND  (tbSchnittKomplexZO.SchnittID = 1) ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexID;
SELECT tbSchnittKomplexZO.* FROM tbSchnittKomplexZO WHERE tbSchnittKomplexZO.SchnittID IN (SELECT tbSchnitt.SchnittID FROM tbSchnitt, tbAusgrab  WHERE tbSchnitt.SchnittAsgNr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
