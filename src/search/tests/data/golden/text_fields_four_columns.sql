-- Fund - Textsuche: 'grube'
SELECT DISTINCT tbFundGrp.FndGrpID FROM tbFundGrp WHERE (tbFundGrp.FndMemo LIKE '%grube%' OR tbFundGrp.FndNr LIKE '%grube%' OR tbFundGrp.FndSonstiges LIKE '%grube%' OR tbFundGrp.FndLage LIKE '%grube%') ORDER BY tbFundGrp.FndGrpID
