-- Fund - Material: Glas
-- Fund - Textsuche in Material Glas: nicht enthalten: '5'
SELECT DISTINCT tbFundGrp.FndGrpID FROM tbFndZettelMengen tbFndZettelMengen_1, tbFundGrp WHERE ((tbFndZettelMengen_1.FundGrpID = tbFundGrp.FndGrpID AND tbFndZettelMengen_1.FundZettelKatNr = 1 AND (tbFndZettelMengen_1.FndZettelKatMenge NOT LIKE '0' AND tbFndZettelMengen_1.FndZettelKatMenge NOT LIKE '' AND tbFndZettelMengen_1.FndZettelKatMenge IS NOT NULL))) AND ((tbFndZettelMengen_1.FndzettelKatMenge  NOT LIKE '%5%' OR tbFndZettelMengen_1.FndzettelKatMenge IS NULL)) ORDER BY tbFundGrp.FndGrpID
