SELECT Ausstellung_ID, Ausstellung_Bez FROM TbAusstellung WHERE Ausstellung_Inst = 1 OR Ausstellung_ID = 0 ORDER BY Ausstellung_Bez
SELECT * FROM tbAusstellung WHERE Ausstellung_ID = 1
SELECT tbAusstellung.Ausstellung_ID, tbAusstellung.Ausstellung_Bez FROM tbAusstellung WHERE tbAusstellung.Ausstellung_Inst = 1 ORDER BY Ausstellung_Bez;
SELECT tbAusstellung.* FROM tbLV_Obj, tbAusstellung, tbLeihvertrag WHERE LV_Anlass = Ausstellung_ID AND LV_ID = LVID AND Obj_ID = 1 ORDER BY tbLV_Obj.lastChange
SELECT * FROM tbAusstellung WHERE Ausstellung_ID <> 0 ORDER BY Ausstellung_Bez
SELECT tbAusstellung.Ausstellung_ID, tbAusstellung.Ausstellung_Bez FROM tbAusstellung WHERE tbAusstellung.Ausstellung_ID <> 0 ORDER BY Ausstellung_Bez;
SELECT tbAusstellung.* FROM tbLV_Obj, tbLeihvertrag, tbAusstellung WHERE tbLeihvertrag.LV_Anlass = tbAusstellung.Ausstellung_ID AND tbLV_Obj.LV_ID = tbLeihvertrag.LVID AND tbLV_Obj.Obj_ID = 305 ORDER BY tbLV_Obj.lastChange
