SELECT AuswahlID, AuswahlKategorie FROM tbAuswahlImp WHERE AuswahlTypNr = 6 AND AuswahlNr IS NOT NULL ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahlImp WHERE AuswahlTypNr = 1 AND AuswahlNr IS NULL ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID, AuswahlKategorie FROM tbAuswahlImp WHERE AuswahlNR = 5 AND AuswahlTypNr < 800 ORDER BY Sortierung, AuswahlKategorie
SELECT AuswahlID FROM tbAuswahlImp WHERE AuswahlNr = 5
SELECT tbAuswahl.AuswahlID FROM tbAuswahl, tbAuswahlImp WHERE tbAuswahl.AuswahlID = 5 AND tbAuswahl.AuswahlID = tbAuswahlImp.AuswahlID AND tbAuswahl.AuswahlKategorie = tbAuswahlImp.AuswahlKategorie AND ((tbAuswahl.AuswahlNr = tbAuswahlImp.AuswahlNr) OR (tbAuswahl.AuswahlNr IS NULL AND tbAuswahlImp.AuswahlNr IS NULL))
SELECT tbAuswahl.AuswahlID FROM tbAuswahl, tbAuswahlImp WHERE tbAuswahl.AuswahlID = 5 AND tbAuswahl.AuswahlID = tbAuswahlImp.AuswahlID AND ((tbAuswahl.AuswahlNr = tbAuswahlImp.AuswahlNr) OR (tbAuswahl.AuswahlNr IS NULL AND tbAuswahlImp.AuswahlNr IS NULL))
SELECT tbAuswahl.AuswahlID FROM tbAuswahl, tbAuswahlImp WHERE tbAuswahlImp.AuswahlID = 5 AND tbAuswahl.AuswahlKategorie = tbAuswahlImp.AuswahlKategorie AND ((tbAuswahl.AuswahlNr = tbAuswahlImp.AuswahlNr) OR (tbAuswahl.AuswahlNr IS NULL AND tbAuswahlImp.AuswahlNr IS NULL))
SELECT AuswahlNr FROM tbAuswahlImp WHERE AuswahlID = 17
