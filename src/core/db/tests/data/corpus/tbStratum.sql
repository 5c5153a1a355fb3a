SELECT * FROM tbStratum
SELECT * From tbStratum WHERE BfnID = 1;
SELECT * FROM tbStratum WHERE BfnID = 1 OR BfnID = 2
DELETE FROM tbStratum
INSERT INTO tbStratum (BfnID, StratumName, StratumVor, StratumGleichzeitig, StratumGleich, StratumNach) SELECT BfnID, BfnNr, NULL, NULL, NULL, NULL FROM tbBefund WHERE BfnAsgnr = 1
SELECT * FROM tbStratum WHERE BfnID = 1
SELECT tbStratum.* FROM tbStratum, tbBefund WHERE tbStratum.BfnID = tbBefund.BfnID AND tbBefund.BfnAsgNr = 1
DELETE * FROM tbStratum
