SELECT BefAngabe FROM tbBefAngabe WHERE BefAngabe = 1
SELECT Count(1) FROM tbBefAngabe WHERE BefAngabe = 1
DELETE FROM tbBefAngabe WHERE BfnAngabeID = 1 AND mGUID LIKE '{521424DA-4A01-4252-B7B4-1569BBAF00CE}'
DELETE FROM tbBefAngabe WHERE BfnID = 1
SELECT tbBefAngabe.BfnAngabeID, tbAuswahl.AuswahlKategorie, tbBefAngabe.Wert & ' m' AS #[M]#, tbBefAngabe.Hoehe & ' m' AS #[H]#, tbBefAngabe.xKoord, tbBefAngabe.yKoord From tbBefund, tbBefAngabe, tbAuswahl WHERE tbBefund.BfnID = tbBefAngabe.BfnID AND tbBefAngabe.BefAngabe= tbAuswahl.AuswahlID AND tbBefAngabe.BfnID = 1 ORDER BY tbAuswahl.Sortierung, AuswahlKategorie
INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, YKoord, Hoehe, GlobalLokal) VALUES (1, 961, 1.5, 2.5, 0.5, 2)
SELECT * FROM tbBefAngabe  ORDER BY BefAngabe
UPDATE tbBefAngabe SET XKoord = 3512.5, YKoord = 5800.25, GlobalLokal = 2, LastChange = #2024-01-02 10:00:00# WHERE BfnID = 1 AND BefAngabe = 961
INSERT INTO tbBefAngabe(BfnID,BefAngabe,XKoord,YKoord,GlobalLokal) VALUES(1,961,3512.5,5800.25,2 )
DELETE FROM tbBefAngabe WHERE BfnID = 1 AND BefAngabe = 961
DELETE * FROM tbBefAngabe
SELECT tbAuswahl.AuswahlKategorie AS #[Angabe]#, tbBefAngabe.xKoord AS #[x]#, tbBefAngabe.yKoord AS #[y]#, Hoehe AS #[z]#, Wert AS #[m]# FROM tbBefAngabe, tbAuswahl WHERE tbAuswahl.AuswahlID = tbBefAngabe.Befangabe AND tbBefAngabe.BfnID = 1 ORDER BY Sortierung, tbAuswahl.AuswahlKategorie, tbBefAngabe.xKoord, tbBefAngabe.yKoord, Hoehe, Wert
UPDATE tbBefAngabe SET XKoord = 3512345.12, YKoord = 5612345.5, Hoehe = 101.25, GlobalLokal = 2, LastChange = #2024-01-02 10:00:00# WHERE BfnID = 1 AND BefAngabe = 961
INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, YKoord, Hoehe, GlobalLokal) VALUES (1, 961, 3512345.12, 5612345.5, 101.25, 2)
SELECT Count(1) FROM tbBefAngabe WHERE BefAngabe = 5
UPDATE tbBefAngabe SET BefAngabe = 17, LastChange = #2024-05-03 10:15:00# WHERE BefAngabe = 12
DELETE FROM tbBefAngabe WHERE BefAngabe = 12
SELECT tbBefAngabe.* FROM tbBefAngabe WHERE tbBefAngabe.BfnID IN (SELECT tbBefund.BfnID FROM tbBefund, tbAusgrab  WHERE tbBefund.BfnAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
SELECT tbBefAngabe.* FROM tbBefAngabe WHERE tbBefAngabe.lastChange >= #2024-01-02# AND tbBefAngabe.BfnID IN (SELECT tbBefund.BfnID FROM tbBefund, tbAusgrab  WHERE tbBefund.lastChange >=#2024-01-02# AND tbBefund.BfnAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
DELETE FROM tbBefAngabe WHERE BfnAngabeID = 1 AND mGUID LIKE '{00000000-0000-0000-0000-000000000001}'
INSERT INTO tbBefAngabe (BfnID, BefAngabe, xKoord, YKoord, Hoehe, Wert, GlobalLokal, Reihenfolge) VALUES (99, 961, 3456789.12, 5678901.34, 101.5, 0, 2, 0)
