SELECT LVID, LV_Bezeichnung, LastChange FROM tbLeihvertrag ORDER BY Sort1, Sort2, Sort3, LV_Bezeichnung
SELECT * FROM tbLeihvertrag  ORDER BY Sort1, Sort2, Sort3, LV_Bezeichnung
SELECT * FROM tbLeihvertrag WHERE LVID = 1
SELECT LVID, LV_Bezeichnung FROM tbLeihvertrag ORDER BY tbLeihvertrag.Sort1, tbLeihvertrag.Sort2, tbLeihvertrag.Sort3, LV_Bezeichnung;
SELECT * FROM tbLeihvertrag WHERE LV_LN = 1
SELECT * FROM TbLeihvertrag WHERE LV_Anlass = 1
