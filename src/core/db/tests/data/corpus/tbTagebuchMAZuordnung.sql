INSERT INTO tbTagebuchMAZuordnung(TagebuchID, MAID) VALUES (1, 3)
SELECT * FROM tbTagebuchMAZuordnung WHERE TagebuchID = 1 AND MAID = 3
DELETE FROM tbTagebuchMAZuordnung WHERE TagebuchID = 1 AND MAID = 3
SELECT * FROM tbTagebuchMAZuordnung WHERE TagebuchID = 1
DELETE FROM tbTagebuchMAZuordnung WHERE MAID = 1 AND TagebuchID = 2
DELETE FROM tbTagebuchMAZuordnung WHERE MAID = 1
DELETE FROM tbTagebuchMAZuordnung WHERE TagebuchID = 1
SELECT tbTagebuchMAZuordnung.TagebuchID, tbTagebuchMAZuordnung.MAID  FROM tbTagebuchMAZuordnung, tbTagebuch WHERE tbTagebuchMAZuordnung.TagebuchID = tbTagebuch.TagebuchID AND tbTagebuch.TagebuchDatum BETWEEN #2024-01-02# AND #2024-03-31# AND tbTagebuch.TagebuchAsg = 1 AND tbTagebuchMAZuordnung.MAID = 3
SELECT tbTagebuchMAZuordnung.TagebuchID, tbTagebuchMAZuordnung.MAID  FROM tbTagebuchMAZuordnung, tbTagebuch WHERE tbTagebuchMAZuordnung.TagebuchID = tbTagebuch.TagebuchID AND (tbTagebuch.TagebuchDatum < #2024-01-02# OR tbTagebuch.TagebuchDatum > #2024-03-31#) AND tbTagebuch.TagebuchAsg = 1 AND tbTagebuchMAZuordnung.MAID = 3
SELECT tbTagebuchMAZuordnung.TagebuchID, tbTagebuchMAZuordnung.MAID  FROM tbTagebuchMAZuordnung, tbTagebuch WHERE tbTagebuchMAZuordnung.TagebuchID = tbTagebuch.TagebuchID AND tbTagebuch.TagebuchAsg = 1 AND tbTagebuchMAZuordnung.MAID = 3
INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (1, 2)
SELECT * FROM tbTagebuchMAZuordnung WHERE TagebuchID = 1 AND MAID = 2
DELETE * FROM tbTagebuchMAZuordnung
SELECT tbTagebuchMAZuordnung.* FROM tbTagebuchMAZuordnung WHERE TagebuchID IN (SELECT tbTagebuch.TagebuchID FROM tbTagebuch, tbAusgrab  WHERE tbTagebuch.TagebuchAsg = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
