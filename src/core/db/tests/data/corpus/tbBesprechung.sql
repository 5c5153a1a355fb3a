Select * FROM TbBesprechung WHERE 0 = 1
DELETE FROM tbBesprechung WHERE QuelleID = 1
SELECT AsgTxt, AsgOrt, AsgStadt, AsgKreis, AsgRegBez, AsgStr, AsgKNr FROM tbQuelle, tbAusgrab WHERE AsgID = AsgNr AND QuelleID = 1
SELECT MAX(BespNr) FROM tbBesprechung WHERE AsgNr=1
SELECT * FROM tbBesprechung WHERE QuelleID = 1
SELECT AsgKNr AS #[Fundstellenkennziffer]#, AsgStadt AS #[Gemarkung]#, AsgStr AS #[Adresse]#, AsgTxt AS #[Objektbezeichnung]#, tbQuelle.QuelleID,  BespDatum AS #[Datum]#, MAVorname & ' ' & MANachname AS #[Name]#, Lage AS #[Lage]#, Befunde AS #[Befunde]#, Interpretation AS #[Interpretation]#  FROM tbMitarbeiter, tbBesprechung, tbQuelle, tbAusgrab WHERE AsgID = tbQuelle.AsgNr AND tbQuelle.QuelleID = 1 AND tbMitarbeiter.MitarbeiterID = Bearbeiter AND BespID = 1
Select * FROM tbBesprechung WHERE 0 = 1
SELECT tbBesprechung.* FROM tbBesprechung WHERE tbBesprechung.QuelleID IN (SELECT tbQuelle.QuelleID FROM tbQuelle, tbAusgrab  WHERE tbQuelle.AsgNr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
