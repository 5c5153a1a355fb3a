SELECT SigID, Denkmaltyp FROM tbSignaturen WHERE Gruppe = 0 ORDER BY AsciizeichenNr;
SELECT asciizeichennr FROM tbSignaturen WHERE SigID = 1
SELECT * FROM tbSignaturen
SELECT SigID, DenkmalTyp FROM tbSignaturen
SELECT DenkmalTyp FROM tbSignaturen WHERE ASCIIzeichenNr = 65
