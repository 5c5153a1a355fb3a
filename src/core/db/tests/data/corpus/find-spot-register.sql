SELECT tbSignaturen.Denkmaltyp FROM tbSignaturen, tbFundStellen WHERE  FndStID = 5 AND tbSignaturen.SigID = tbFundStellen.SignatID
SELECT tbGemarkung.Gemarkung FROM tbGemarkung, tbFundStellen WHERE  FndStID = 5 AND tbGemarkung.GemarkungID = tbFundStellen.GemarkNr
SELECT tbRegBez.RegBez FROM tbRegBez, tbFundStellen WHERE  FndStID = 5 AND tbRegBez.RegBezID = tbFundStellen.Reg_BezkNr
SELECT tbGemeinde.Gemeinde FROM tbGemeinde, tbFundStellen WHERE  FndStID = 5 AND tbGemeinde.GemeindeID = tbFundStellen.GemeindeNr
SELECT tbLandkreis.Landkreis FROM tbLandkreis, tbFundStellen WHERE  FndStID = 5 AND tbLandkreis.LandkreisID = tbFundStellen.LdkkNr
