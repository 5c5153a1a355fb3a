Select * FROM tbAuswahlOrg  WHERE 0 = 1
DROP TABLE tbAuswahlOrg
DELETE FROM tbAuswahlOrg WHERE AuswahlID = 7
