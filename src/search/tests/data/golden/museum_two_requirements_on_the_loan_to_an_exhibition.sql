-- Objekt - Ausstellung: Rom
-- Objekt - Versicherungswert: >= 1,5
-- Objekt - Anforderung: Klima
-- Objekt - Anforderung: Licht
SELECT DISTINCT tbMusObj.MusObj_ID FROM tbMusAusleihe, tbMusAnforderung tbMusAnforderung0, tbMusAnforderung tbMusAnforderung1, tbMusObj WHERE (tbMusAusleihe.MusAusleihe_AusstellungID = 1 AND tbMusAusleihe.MusAusleihe_MusObjID = tbMusObj.MusObj_ID) AND (tbMusAusleihe.MusAusleihe_VWert >= 1.5 AND tbMusAusleihe.MusAusleihe_MusObjID = tbMusObj.MusObj_ID) AND ( (tbMusAnforderung0.MusAnforderung_AusleihID = tbMusAusleihe.MusAusleihe_ID AND tbMusAusleihe.MusAusleihe_MusObjID = tbMusObj.MusObj_ID AND tbMusAnforderung0.MusAnforderung_AuswahlID = 800 AND tbMusAnforderung1.MusAnforderung_AusleihID = tbMusAusleihe.MusAusleihe_ID AND tbMusAusleihe.MusAusleihe_MusObjID = tbMusObj.MusObj_ID AND tbMusAnforderung1.MusAnforderung_AuswahlID = 801)) ORDER BY tbMusObj.MusObj_ID
