SELECT * FROM tbBefund_Src
SELECT * FROM tbSchnittZuordnung_Dst
SELECT tbSchnittZuordnung_Src.* INTO tbSchnittZuordnung_SrcUpd  FROM tbSchnittZuordnung_Src WHERE 1 = 0
SELECT tbQuellenBezug_Src.* INTO tbQuellenBezug_SrcDblKey  FROM tbQuellenBezug_Src, tbQuellenBezug_Dst WHERE tbQuellenBezug_Src.mGUID <> tbQuellenBezug_Dst.mGUID AND tbQuellenBezug_Src.QuellenBezugID = tbQuellenBezug_Dst.QuellenBezugID
DELETE FROM tbQuellenBezug_Src WHERE EXISTS(SELECT tbQuellenBezug_Src.QuellenBezugID FROM tbQuellenBezug_SrcDblKey WHERE tbQuellenBezug_Src.mGUID = tbQuellenBezug_SrcDblKey.mGUID)
DELETE FROM tbQuellenBezug_Src WHERE EXISTS(SELECT tbQuellenBezug_Src.QuellenBezugID FROM tbQuellenBezug_Dst WHERE tbQuellenBezug_Src.mGUID = tbQuellenBezug_Dst.mGUID AND tbQuellenBezug_Src.LastChange <= tbQuellenBezug_Dst.LastChange)
SELECT tbQuellenBezug_Dst.QuellenBezugID FROM tbQuellenBezug_Dst, tbQuellenBezug_Src WHERE tbQuellenBezug_Src.mGUID = tbQuellenBezug_Dst.mGUID AND tbQuellenBezug_Src.LastChange > tbQuellenBezug_Dst.LastChange
SELECT * FROM tbQuellenBezug_SrcDblKey
SELECT tbSchnittZuordnung_Src.* INTO tbSchnittZuordnung_SrcUpd  FROM tbSchnittZuordnung_Src, tbSchnittZuordnung_Dst WHERE tbSchnittZuordnung_Src.mGUID = tbSchnittZuordnung_Dst.mGUID AND tbSchnittZuordnung_Src.LastChange > tbSchnittZuordnung_Dst.LastChange
INSERT INTO tbSchnittZuordnung_SrcUpd SELECT tbSchnittZuordnung_Src.* FROM tbSchnittZuordnung_Src, tbSchnittZuordnung_Dst WHERE  tbSchnittZuordnung_Src.SchnittID = tbSchnittZuordnung_Dst.SchnittID AND tbSchnittZuordnung_Src.BfnID = tbSchnittZuordnung_Dst.BfnID AND tbSchnittZuordnung_Src.LastChange > tbSchnittZuordnung_Dst.LastChange
DELETE FROM tbSchnittZuordnung_Src WHERE EXISTS(SELECT tbSchnittZuordnung_Src.SchnittID FROM tbSchnittZuordnung_Dst WHERE tbSchnittZuordnung_Src.mGUID = tbSchnittZuordnung_Dst.mGUID)
DELETE FROM tbSchnittZuordnung_Src WHERE EXISTS(SELECT tbSchnittZuordnung_Src.SchnittID FROM tbSchnittZuordnung_Dst WHERE  tbSchnittZuordnung_Src.SchnittID = tbSchnittZuordnung_Dst.SchnittID AND tbSchnittZuordnung_Src.BfnID = tbSchnittZuordnung_Dst.BfnID)
SELECT * FROM tbBefund_Src WHERE  LEN(BfnMemo) > 3999
SELECT tbBefund_Src.* INTO tbBefund_TxtToLng  FROM tbBefund_Src WHERE  LEN(BfnMemo) > 3999
DELETE FROM tbBefund_Src WHERE  LEN(BfnMemo) > 3999
SELECT * FROM tbBefund_TxtToLng
SELECT * FROM tbBefund_Dst
SELECT tbBefund_Src.* INTO tbBefund_SrcUpd  FROM tbBefund_Src WHERE 1 = 0
SELECT tbBefund_Src.* INTO tbBefund_SrcDblKey  FROM tbBefund_Src, tbBefund_Dst WHERE tbBefund_Src.mGUID <> tbBefund_Dst.mGUID AND tbBefund_Src.BfnID = tbBefund_Dst.BfnID
DELETE FROM tbBefund_Src WHERE EXISTS(SELECT tbBefund_Src.BfnID FROM tbBefund_SrcDblKey WHERE tbBefund_Src.mGUID = tbBefund_SrcDblKey.mGUID)
SELECT tbBefund_Src.* INTO tbBefund_SrcUpd  FROM tbBefund_Src, tbBefund_Dst WHERE tbBefund_Src.mGUID = tbBefund_Dst.mGUID AND tbBefund_Src.LastChange > tbBefund_Dst.LastChange
DELETE FROM tbBefund_Src WHERE EXISTS(SELECT tbBefund_Src.BfnID FROM tbBefund_Dst WHERE tbBefund_Src.mGUID = tbBefund_Dst.mGUID)
SELECT * FROM tbBefund_SrcDblKey
ALTER TABLE tbBefund_Src DROP COLUMN #[BfnAenID]#
SELECT * FROM tbBefund_SrcUpd
DROP TABLE tbBefund_Src
DROP TABLE tbBefund_Dst
SELECT * FROM tbFndStObj_Dst
DELETE FROM tbFndStObj_Src WHERE EXISTS(SELECT tbFndStObj_Src.FndStID FROM tbFndStObj_Dst WHERE  tbFndStObj_Src.FndStID = tbFndStObj_Dst.FndStID AND tbFndStObj_Src.ObjID = tbFndStObj_Dst.ObjID)
DROP TABLE tbFndStObj_Src
DROP TABLE tbFndStObj_Dst
DELETE FROM tbCad_Src WHERE EXISTS(SELECT tbCad_Src.tbCADID FROM tbCad_Dst WHERE  tbCad_Src.tbCADID = tbCad_Dst.tbCADID AND tbCad_Src.tbCADBfnID = tbCad_Dst.tbCADBfnID)
SELECT * FROM tbCad_Src
CREATE TABLE QuellData_Dst (QuellID LONG NOT NULL PRIMARY KEY)
SELECT tbQuelle_Src.QuelleID, tbQuelle_Src.Name INTO tbQuelle_Pic FROM tbQuelle_Src WHERE NOT EXISTS(SELECT QuellID FROM QuellData_Dst WHERE tbQuelle_Src.QuelleID = QuellData_Dst.QuellID)
SELECT tbQuelle_Src.QuelleID, tbQuelle_Src.Name INTO tbQuelle_Pic FROM tbQuelle_Src
SELECT tbQuelle_Src.* INTO tbQuelle_SrcUpd  FROM tbQuelle_Src WHERE 1 = 0
SELECT tbQuelle_Src.* INTO tbQuelle_SrcDblKey  FROM tbQuelle_Src, tbQuelle_Dst WHERE tbQuelle_Src.mGUID <> tbQuelle_Dst.mGUID AND tbQuelle_Src.QuelleID = tbQuelle_Dst.QuelleID
DELETE FROM tbQuelle_Src WHERE EXISTS(SELECT tbQuelle_Src.QuelleID FROM tbQuelle_SrcDblKey WHERE tbQuelle_Src.mGUID = tbQuelle_SrcDblKey.mGUID)
SELECT tbQuelle_Src.* INTO tbQuelle_SrcUpd  FROM tbQuelle_Src, tbQuelle_Dst WHERE tbQuelle_Src.mGUID = tbQuelle_Dst.mGUID AND tbQuelle_Src.LastChange > tbQuelle_Dst.LastChange
DELETE FROM tbQuelle_Src WHERE EXISTS(SELECT tbQuelle_Src.QuelleID FROM tbQuelle_Dst WHERE tbQuelle_Src.mGUID = tbQuelle_Dst.mGUID)
SELECT * FROM tbQuelle_Pic
SELECT tbFundDetails_Src.* INTO tbFundDetails_SrcUpd  FROM tbFundDetails_Src WHERE 1 = 0
SELECT tbFundDetails_Src.* INTO tbFundDetails_SrcUpd  FROM tbFundDetails_Src, tbFundDetails_Dst WHERE  tbFundDetails_Src.FndDetailFndID = tbFundDetails_Dst.FndDetailFndID AND tbFundDetails_Src.FndDetailAuswahlHauptID = tbFundDetails_Dst.FndDetailAuswahlHauptID AND tbFundDetails_Src.FndDetailAuswahlID = tbFundDetails_Dst.FndDetailAuswahlID AND tbFundDetails_Src.LastChange > tbFundDetails_Dst.LastChange
DELETE FROM tbFundDetails_Src WHERE EXISTS(SELECT tbFundDetails_Src.FndDetailFndID FROM tbFundDetails_Dst WHERE  tbFundDetails_Src.FndDetailFndID = tbFundDetails_Dst.FndDetailFndID AND tbFundDetails_Src.FndDetailAuswahlHauptID = tbFundDetails_Dst.FndDetailAuswahlHauptID AND tbFundDetails_Src.FndDetailAuswahlID = tbFundDetails_Dst.FndDetailAuswahlID)
