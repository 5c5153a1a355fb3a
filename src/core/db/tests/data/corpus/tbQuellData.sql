SELECT * FROM tbQuellData WHERE QuellID = 1 and Kind = 1
SELECT * FROM tbQuellData WHERE QuellID = 1 AND Kind = 2
SELECT QuellID FROM tbQuellData WHERE Kind = 1 AND QuellID = 1
DELETE FROM tbQuellData WHERE QuellID = 1
SELECT * FROM tbQuellData WHERE QuellID = 1 and Kind = 2
SELECT QuellID FROM tbQuellData WHERE Kind = 1
