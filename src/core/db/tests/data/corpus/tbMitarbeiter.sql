SELECT MAStatus FROM tbMitarbeiter WHERE MAStatus = 1
DELETE FROM tbMitarbeiter WHERE MitarbeiterID = 1 AND mGUID LIKE '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
SELECT * FROM tbMitarbeiter  ORDER BY MANachname, MAVorname
SELECT MitarbeiterID, MANachname & ', ' & MAVorname As Name From tbMitarbeiter ORDER BY MANachname, MAVorname
SELECT tbMitarbeiter.MitarbeiterID, tbMitarbeiter.MAVorname, tbMitarbeiter.MANachname, tbMitarbeiterZuordnungN.StartDate, tbMitarbeiterZuordnungN.EndDate From tbMitarbeiter, tbMitarbeiterZuordnungN WHERE tbMitarbeiterZuordnungN.AsgID = 1 AND tbMitarbeiterZuordnungN.MAID = tbMitarbeiter.MitarbeiterID ORDER BY tbMitarbeiter.MANachname, tbMitarbeiter.MAVorname, StartDate, EndDate
SELECT tbMitarbeiter.MitarbeiterID, tbMitarbeiter.MAVorname, tbMitarbeiter.MANachname From tbMitarbeiter, tbMitarbeiterZuordnung WHERE tbMitarbeiterZuordnung.AsgID = 1 AND tbMitarbeiterZuordnung.MAID = tbMitarbeiter.MitarbeiterID ORDER BY tbMitarbeiter.MANachname, tbMitarbeiter.MAVorname
SELECT DISTINCT MitarbeiterID, MAVorname, MANachname, Auswahlkategorie FROM tbMitarbeiter, tbMitarbeiterZuordnungN, tbAuswahl WHERE tbMitarbeiter.MitarbeiterID = tbMitarbeiterZuordnungN.MAID AND tbMitarbeiterZuordnungN.AsgID = 1 AND ((tbMitarbeiterZuordnungN.StartDate <=#2024-01-02# AND tbMitarbeiterZuordnungN.EndDate >= #2024-01-02#))   AND MAStatus = AuswahlID  ORDER BY tbMitarbeiter.MANachname, tbMitarbeiter.MAVorname
SELECT DISTINCT MitarbeiterID, MAVorname, MANachname, Auswahlkategorie FROM tbMitarbeiter, tbMitarbeiterZuordnung, tbAuswahl WHERE tbMitarbeiter.MitarbeiterID = tbMitarbeiterZuordnung.MAID AND tbMitarbeiterZuordnung.AsgID = 1 AND MAStatus = AuswahlID  ORDER BY tbMitarbeiter.MANachname, tbMitarbeiter.MAVorname
SELECT MitarbeiterID, MAVorname & ' ' & MANachname As Name From tbMitarbeiter ORDER BY MANachname
DELETE * FROM tbMitarbeiter
SELECT MaVorname & ' ' & MANachname AS #[Name]# FROM tbMitarbeiter, tbTagebuchMAZuordnung WHERE MAID = MitarbeiterID AND TagebuchID = 1 ORDER BY MANachname
SELECT DISTINCT tbMitarbeiter.* FROM tbMitarbeiter, tbMitarbeiterZuordnung, tbAusgrab WHERE tbMitarbeiter.MitarbeiterID = tbMitarbeiterZuordnung.MAID AND tbMitarbeiterZuordnung.AsgID = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2)
DELETE FROM tbMitarbeiter WHERE MitarbeiterID = 1 AND mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
