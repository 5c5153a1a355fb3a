SELECT StratID FROM tbStrat INNER JOIN tbAuswahl ON tbAuswahl.AuswahlID = tbStrat.StratAuswahlID WHERE AuswahlKategorie LIKE 'x' AND StratBfnID = 1 AND StratBezugBfnID = 2
SELECT Count(1) FROM tbStrat WHERE StratAuswahlID = 1
DELETE FROM tbStrat WHERE StratBfnID = 1 AND  StratBezugBfnID = 2 AND  StratAuswahlID = 397
DELETE FROM tbStrat WHERE StratBezugBfnID = 1 OR StratBfnID = 1
DELETE FROM tbStrat WHERE EXISTS (SELECT 1 FROM tbStrat AS s2 WHERE s2.StratAuswahlID = tbStrat.StratAuswahlID AND s2.StratBfnID = tbStrat.StratBfnID AND s2.StratBezugBfnID = tbStrat.StratBezugBfnID AND s2.StratId > tbStrat.StratId)
SELECT tbBefund.BfnId, tbAuswahl.AuswahlKategorie, tbBefund.BfnNr FROM tbBefund, tbStrat, tbAuswahl WHERE tbStrat.StratBfnID = 1 AND tbAuswahl.AuswahlID = tbStrat.StratAuswahlID AND tbBefund.BfnID = tbStrat.StratBezugBfnID ORDER BY tbAuswahl.AuswahlKategorie, tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3
SELECT tbBefund.BfnId, tbAuswahl.AuswahlKategorie, tbBefund.BfnNr FROM tbBefund, tbStrat, tbAuswahl WHERE tbStrat.StratBfnID = 1 AND tbAuswahl.AuswahlID = tbStrat.StratAuswahlID AND tbBefund.BfnID = tbStrat.StratBezugBfnID ORDER BY tbBefund.Sort1 DESC, tbBefund.Sort2 DESC, tbBefund.Sort3 DESC, tbAuswahl.AuswahlKategorie DESC
SELECT tbAuswahl.AuswahlKategorie, tbBefund.BfnNr FROM tbBefund, tbStrat, tbAuswahl WHERE tbStrat.StratBezugBfnID = 1 AND tbAuswahl.AuswahlID = tbStrat.StratAuswahlID AND tbBefund.BfnID = tbStrat.StratBfnID ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbAuswahl.AuswahlKategorie
SELECT tbStrat.StratAuswahlID, tbBefund.BfnNr FROM tbBefund, tbStrat WHERE tbStrat.StratBfnID = 1 AND tbBefund.BfnID = tbStrat.StratBezugBfnID
SELECT tbStrat.StratID FROM tbStrat, tbAuswahl WHERE tbStrat.StratBfnID = 1 AND tbStrat.StratBezugBfnID = 1 AND tbAuswahl.AuswahlID = tbStrat.StratAuswahlID AND tbAuswahl.AuswahlKategorie LIKE 'x'
SELECT * FROM tbStrat
SELECT StratID FROM tbStrat WHERE StratBfnID = 1 AND StratAuswahlID = 397 AND StratBezugBfnID = 2
INSERT INTO tbStrat(StratAuswahlID,StratBezugBfnID,StratBfnID) VALUES(864,2, 1)
DELETE FROM tbStrat WHERE StratId NOT IN (SELECT MIN(X.StratId) FROM tbStrat X GROUP BY X.StratAuswahlID, X.StratBfnID, X.StratBezugBfnID)
SELECT DISTINCT tbStrat.StratID, tbStrat.StratAuswahlID, tbStrat.StratBezugBfnID, tbStrat.StratBfnID FROM tbStrat, tbBefund WHERE tbBefund.BfnID = tbStrat.StratBfnID AND tbBefund.BfnAsgnr = 1
SELECT DISTINCT tbStrat.StratID, tbStrat.StratAuswahlID, tbStrat.StratBezugBfnID, tbStrat.StratBfnID FROM tbStrat, tbBefund B1, tbBefund B2 WHERE B1.BfnID = tbStrat.StratBfnID AND B2.BfnID = tbStrat.StratBezugBfnID AND B1.BfnAsgnr = 1 AND (B1.BfnKurzansprache = 5 OR B1.BfnKurzansprache IN (SELECT AuswahlID FROM tbAuswahl WHERE AuswahlNr = 5)) AND (B2.BfnKurzansprache = 5 OR B2.BfnKurzansprache IN (SELECT AuswahlID FROM tbAuswahl WHERE AuswahlNr = 5))
SELECT DISTINCT tbStrat.StratID, tbStrat.StratAuswahlID, tbStrat.StratBezugBfnID, tbStrat.StratBfnID, Z2.SchnittID FROM tbStrat, tbSchnittZuordnung Z1, tbSchnittZuordnung Z2, tbFlaechenZuordnung F1, tbFlaechenZuordnung F2 WHERE Z1.BfnID = tbStrat.StratBfnID AND Z2.BfnID = tbStrat.StratBezugBfnID AND F1.BfnID = tbStrat.StratBfnID AND F2.BfnID = tbStrat.StratBezugBfnID AND (Z2.SchnittID IN ( 1, 2) AND Z1.SchnittID IN ( 1, 2)) AND (F1.FlaecheID IN ( 3) OR F2.FlaecheID IN ( 3))
SELECT tbStrat.* FROM tbStrat, tbBefund WHERE (tbBefund.BfnID = tbStrat.StratBfnID OR tbBefund.BfnID = tbStrat.StratBezugBfnID) AND tbBefund.BfnAsgnr = 1
DELETE * FROM tbStrat
SELECT tbAuswahl.AuswahlKategorie AS #[Bezug]#, tbBefund_1.BfnNr AS #[Befund]# FROM tbBefund, tbStrat, tbAuswahl, tbBefund AS tbBefund_1 WHERE tbStrat.StratBfnID = 1 AND tbStrat.StratBfnID = tbBefund.BfnID AND tbAuswahl.AuswahlID = tbStrat.StratAuswahlID AND tbBefund_1.BfnID = tbStrat.StratBezugBfnID ORDER BY tbAuswahl.AuswahlKategorie, tbBefund_1.Sort1, tbBefund_1.Sort2, tbBefund_1.Sort3, tbBefund_1.BfnNr
SELECT tbStrat.mGUID AS stratigraphie_id, '6F9619FF-8B86-D011-B42D-00C04FC964FF' AS vorgang_id, 0 AS version_pool, 1 AS version_lokal, 0 AS deprecated, Befund1.mGUID AS stadtkernbefund_id_1, AuswahlNr AS bezug, Befund2.mGUID AS stadtkernbefund_id_2, 'Dr. X' AS grabungsleiter FROM tbStrat, tbAuswahl, tbBefund AS Befund1, tbBefund AS Befund2 WHERE AuswahlID = tbStrat.StratAuswahlID AND Befund1.BfnID = StratBfnID AND Befund2.BfnID = StratBezugBfnID AND AuswahlNr BETWEEN 949 AND 952 AND Befund1.BfnAsgNr = 1
SELECT Count(1) FROM tbStrat WHERE StratAuswahlID = 5
UPDATE tbStrat SET StratAuswahlID = 17, LastChange = #2024-05-03 10:15:00# WHERE StratAuswahlID = 12
DELETE FROM tbStrat WHERE StratAuswahlID = 12
SELECT StratID FROM tbStrat WHERE StratBfnID = 1 AND StratBezugBfnID = 2 AND StratAuswahlID = 398
DELETE FROM tbStrat WHERE StratID = 1
SELECT tbStrat.* FROM tbStrat WHERE tbStrat.StratBfnID IN (SELECT tbBefund.BfnID FROM tbBefund, tbAusgrab  WHERE tbBefund.BfnAsgnr = tbAusgrab.AsgID AND TbAusgrab.AsgID IN ( 1, 2))
DELETE FROM tbStrat WHERE StratBfnID = 1 AND  StratBezugBfnID = 2 AND  StratAuswahlID = 398
