DELETE FROM tbMusAnforderungTxt WHERE MusAnforderung_AusleihID = 1
SELECT MusAnforderung_Txt FROM tbMusAnforderungTxt WHERE MusAnforderung_AuswahlID = 1 AND MusAnforderung_AusleihID = 2
SELECT MusAnforderung_Txt FROM tbMusAnforderungTxt WHERE MusAnforderung_AuswahlID = (SELECT AuswahlNr FROM tbAuswahl WHERE AuswahlID = 1) AND MusAnforderung_AusleihID = 2
DELETE FROM tbMusAnforderungTxt WHERE MusAnforderung_AusleihID IN (SELECT MusAusleihe_ID FROM tbMusAusleihe WHERE MusAusleihe_AusstellungID = 1)
INSERT INTO tbMusAnforderungTxt(MusAnforderung_AuswahlID,MusAnforderung_AusleihID,MusAnforderung_Txt,lastChangeUserID) SELECT src.MusAnforderung_AuswahlID, 7, src.MusAnforderung_Txt,1 FROM tbMusAnforderungTxt src WHERE src.MusAnforderung_AusleihID = 6
INSERT INTO tbMusAnforderungTxt (MusAnforderung_AusleihID, MusAnforderung_AuswahlID, MusAnforderung_Txt) VALUES (2, 1, 'x')
UPDATE tbMusAnforderungTxt SET MusAnforderung_Txt = 'x' WHERE MusAnforderung_AusleihID = 2 AND MusAnforderung_AuswahlID = 1
DELETE FROM tbMusAnforderungTxt WHERE MusAnforderung_AusleihID = 2 AND MusAnforderung_AuswahlID = 1
SELECT MusAnforderung_Txt FROM tbMusAnforderungTxt, tbAuswahl WHERE MusAnforderung_AuswahlID = tbAuswahl.AuswahlNr AND tbAuswahl.AuswahlID = 3 AND MusAnforderung_AusleihID = 2
