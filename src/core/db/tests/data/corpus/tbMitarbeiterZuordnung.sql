DELETE FROM tbMitarbeiterZuordnung WHERE tbMitarbeiterZuordnung.AsgID = 1
DELETE FROM tbMitarbeiterZuordnung WHERE MAID = 1 AND AsgID = 2
DELETE FROM tbMitarbeiterZuordnung WHERE MAID = 1
SELECT tbAusgrab.AsgID, AsgTxt FROM tbMitarbeiterZuordnung, tbAusgrab WHERE tbMitarbeiterZuordnung.MAID = 1 AND tbAusgrab.AsgID = tbMitarbeiterZuordnung.AsgID ORDER BY tbAusgrab.AsgTxt
SELECT * FROM TbMitarbeiterZuordnung WHERE MAID = 1
SELECT * FROM tbMitarbeiterZuordnung WHERE AsgID = 1 ORDER BY MAID
SELECT MAID, AsgID FROM tbMitarbeiterZuordnung WHERE AsgID = 1 AND MAID = 3
Update tbMitarbeiterZuordnung SET AsgID = 2 WHERE AsgID = 1
DELETE * FROM tbMitarbeiterZuordnung
SELECT tbMitarbeiterZuordnung.* FROM tbMitarbeiterZuordnung WHERE MAID IN (SELECT tbMitarbeiterZuordnung.MAID FROM tbMitarbeiterZuordnung, tbAusgrab  WHERE tbMitarbeiterZuordnung.AsgID = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
