SELECT * FROM tbTagebuch
SELECT TagebuchID FROM tbTagebuch WHERE TagebuchDatum >= #2024-01-02# AND TagebuchDatum < DateAdd('d', 1, #2024-01-02#) AND TagebuchAsg = 1
DELETE FROM tbTagebuch WHERE tbTagebuch.TagebuchAsg = 1
DELETE FROM tbTagebuch WHERE TagebuchID = 1 AND mGUID LIKE '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
SELECT TagebuchID, TagebuchDatum AS Datum, TagebuchBeginn AS Arbeitsbeginn, TagebuchEnde AS Arbeitsende, TagebuchMitarbeiter AS Mitarbeiter, TagebuchBesucher AS Besucher, TagebuchWetter AS Wetter, TagebuchBemerkungen AS Bemerkungen, TagebuchArbeiten AS Arbeiten FROM tbTagebuch WHERE (tbTagebuch.TagebuchAsg = 1) AND (TagebuchDatum BETWEEN #2024-01-02# AND #2024-03-31#) ORDER BY TagebuchDatum
Update tbTagebuch SET TagebuchAsg = 2 WHERE TagebuchAsg = 1
SELECT TagebuchID FROM tbTagebuch WHERE TagebuchAsg = 1 AND TagebuchDatum >= #2024-01-02# AND TagebuchDatum < DateAdd('d', 1, #2024-01-02#)
SELECT TagebuchID, TagebuchDatum, LastChange FROM tbTagebuch WHERE TagebuchAsg = 1 ORDER BY TagebuchDatum
SELECT * FROM tbTagebuch WHERE TagebuchAsg = 1 ORDER BY TagebuchDatum
SELECT * FROM tbTagebuch WHERE TagebuchID = 1
SELECT TagebuchID, TagebuchDatum AS #[Datum]#, TagebuchBeginn AS #[Arbeitsbeginn]#, TagebuchEnde AS #[Arbeitsende]#, TagebuchMitarbeiter AS #[Mitarbeiter]#, TagebuchBesucher AS #[Besucher]#, TagebuchWetter AS #[Wetter]#, TagebuchBemerkungen AS #[Bemerkungen]#, TagebuchArbeiten AS #[Arbeiten]# FROM tbTagebuch WHERE (tbTagebuch.TagebuchAsg = 12) AND (TagebuchDatum BETWEEN #2024-05-01# AND #2024-05-31#) ORDER BY TagebuchDatum
SELECT TagebuchID, TagebuchDatum AS #[Datum]# FROM tbTagebuch WHERE (tbTagebuch.TagebuchAsg = 12) AND (TagebuchDatAenderung BETWEEN #2024-05-01# AND #2024-05-31#) ORDER BY TagebuchDatum
SELECT TagebuchID, TagebuchDatum AS #[Datum]#, TagebuchBeginn AS #[Arbeitsbeginn]#, TagebuchEnde AS #[Arbeitsende]# FROM tbTagebuch WHERE (tbTagebuch.TagebuchAsg = 12) ORDER BY TagebuchDatum
SELECT TagebuchID, TagebuchDatum AS #[Datum]#, TagebuchBeginn AS #[Arbeitsbeginn]#, TagebuchEnde AS #[Arbeitsende]#, TagebuchMitarbeiter AS #[Mitarbeiter]#, TagebuchBesucher AS #[Besucher]#, TagebuchWetter AS #[Wetter]#, TagebuchBemerkungen AS #[Bemerkungen]#, TagebuchArbeiten AS #[Arbeiten]# FROM tbTagebuch WHERE (TagebuchWetter LIKE '%x%' OR TagebuchArbeiten LIKE '%x%' OR TagebuchBesucher LIKE '%x%' OR TagebuchBemerkungen LIKE '%x%') AND TagebuchAsg = 1 ORDER BY TagebuchDatum
SELECT MAVorname, MANachname , Auswahlkategorie AS Status, Krank, Urlaub From tbMitarbeiter, tbTagebuchMAZuordnung, tbAuswahl Where tbMitarbeiter.MitarbeiterID = tbTagebuchMAZuordnung.MAID AND TagebuchID = 1 AND AuswahlID = MAStatus ORDER BY Auswahlkategorie, MANachname, MAVorname
DELETE * FROM tbTagebuch
SELECT TagebuchID, TagebuchDatum AS #[Datum]#, AsgOrt AS #[Gemarkung]#, AsgMKZ AS #[FstNr]#, AsgKreis AS #[Landkreis]#, AsgAusgraeber AS #[Leitung]#, Format(TagebuchBeginn, "h:mm") & ' - ' & Format(TagebuchEnde, "h:mm") & ' Uhr' AS #[Zeit]#, TagebuchWetter AS #[Wetter]#, TagebuchArbeiten AS #[Taetigkeiten]#, TagebuchBesucher AS #[Besucher]#, TagebuchBemerkungen AS #[Bemerkungen]#, AsgKNr AS #[LFNummer]# FROM tbAusgrab, tbTagebuch WHERE TagebuchAsg = AsgID  AND tbAusgrab.AsgID = 1 ORDER BY AsgTxt, TagebuchDatum
SELECT Count(*) FROM tbAusgrab, tbTagebuch WHERE TagebuchAsg = AsgID  AND tbAusgrab.AsgID = 1
SELECT tbTagebuch.mGUID AS tagebuch_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, TagebuchDatum AS tagebuch_datum, 'Wetter: ' & TagebuchWetter & Chr(10) & Chr(10) & ' & Arbeiten: ' & TagebuchArbeiten & Chr(10) & Chr(10) & ' & Besucher: ' & TagebuchBesucher & Chr(10) & Chr(10) & ' & Bemerkungen: ' & TagebuchBemerkungen AS tagebucheintrag, tbTagebuch.lastChange AS timestampz, 'Dr. X' AS grabungsleiter FROM tbTagebuch WHERE TagebuchAsg = 1
SELECT tbTagebuch.* FROM tbTagebuch, tbAusgrab WHERE tbTagebuch.TagebuchAsg = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2)
DELETE FROM tbTagebuch WHERE TagebuchID = 1 AND mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
