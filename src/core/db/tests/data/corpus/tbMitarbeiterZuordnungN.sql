Select * FROM tbMitarbeiterZuordnungN WHERE 0 = 1
DELETE FROM tbMitarbeiterZuordnungN WHERE tbMitarbeiterZuordnungN.AsgID = 1
DELETE FROM tbMitarbeiterZuordnungN WHERE MAID = 1 AND AsgID = 2 AND mGUID LIKE '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
DELETE FROM tbMitarbeiterZuordnungN WHERE MAID = 1
SELECT tbAusgrab.AsgID, AsgTxt, tbMitarbeiterZuordnungN.startDate, tbMitarbeiterZuordnungN.endDate FROM tbMitarbeiterZuordnungN, tbAusgrab WHERE tbMitarbeiterZuordnungN.MAID = 1 AND tbAusgrab.AsgID = tbMitarbeiterZuordnungN.AsgID ORDER BY tbAusgrab.AsgTxt, startDate, endDate
SELECT * FROM TbMitarbeiterZuordnungN WHERE MAID = 1
SELECT * FROM tbMitarbeiterZuordnungN WHERE AsgID = 1 ORDER BY MAID
SELECT MAID, AsgID FROM tbMitarbeiterZuordnungN WHERE AsgID = 1 AND MAID = 3 AND startDate = #2024-01-02# AND endDate = #2024-03-31#
SELECT tbMitarbeiterZuordnungN.MAID  FROM tbMitarbeiterZuordnungN WHERE tbMitarbeiterZuordnungN.AsgID = 1 And tbMitarbeiterZuordnungN.StartDate <= #2024-01-02# AND tbMitarbeiterZuordnungN.EndDate >= #2024-03-31# AND tbMitarbeiterZuordnungN.MAID = 3 AND tbMitarbeiterZuordnungN.mGUID <> '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
SELECT * FROM tbMitarbeiterZuordnungN WHERE tbMitarbeiterZuordnungN.AsgID = 1 AND tbMitarbeiterZuordnungN.MAID = 3 AND tbMitarbeiterZuordnungN.mGUID <> '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
Update tbMitarbeiterZuordnungN SET AsgID = 2 WHERE AsgID = 1
DELETE * FROM tbMitarbeiterZuordnungN
SELECT * FROM tbMitarbeiterZuordnungN WHERE 1 = 0
SELECT tbMitarbeiterZuordnungN.* FROM tbMitarbeiterZuordnungN WHERE MAID IN (SELECT tbMitarbeiterZuordnungN.MAID FROM tbMitarbeiterZuordnungN, tbAusgrab  WHERE tbMitarbeiterZuordnungN.AsgID = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
DELETE FROM tbMitarbeiterZuordnungN WHERE MAID = 1 AND AsgID = 2 AND mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
