DROP TABLE tbWarenartOrg
DROP TABLE tbWarendetailsOrg
DROP TABLE tbFndDefOrg
DROP TABLE tbFndMasseDefOrg
SELECT * INTO tbAuswahlOrg FROM tbAuswahl WHERE AuswahlTypNr IN (1,9,14,23,24,25,29,30,250,300,350,400,500)
SELECT * INTO tbWarenartOrg  FROM tbWarenart
SELECT * INTO tbWarendetailsOrg FROM tbWarendetails
SELECT * INTO tbFndDefOrg FROM tbFndDef
SELECT * INTO tbFndMasseDefOrg FROM tbFndMasseDef
DELETE FROM tbWarendetailsOrg WHERE WarenartID = 7
DELETE FROM tbWarendetails WHERE EXISTS (SELECT tbWarendetailsOrg.WarenartID FROM tbWarendetailsOrg WHERE tbWarendetailsOrg.WarenartID = tbWarendetails.WarenartID)
DELETE FROM tbAuswahl WHERE AuswahlTypNr = 400 AND EXISTS (SELECT tbAuswahlOrg.AuswahlID FROM tbAuswahlOrg WHERE tbAuswahl.AuswahlID = tbAuswahlOrg.AuswahlID)
