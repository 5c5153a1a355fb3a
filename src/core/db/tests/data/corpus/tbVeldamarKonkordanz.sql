SELECT id FROM tbVeldamarKonkordanz WHERE type > 0 AND (xtree_id IS NULL OR xtree_id LIKE '')
UPDATE tbVeldamarKonkordanz SET xtree_id = '4711-ab' WHERE id = 5
UPDATE tbVeldamarKonkordanz SET xtree_id = '' WHERE id = 5
SELECT xtree_id FROM tbVeldamarKonkordanz WHERE id = 5
