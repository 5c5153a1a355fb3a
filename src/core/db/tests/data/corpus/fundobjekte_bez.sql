SELECT identifier_x005f_xtree AS id, lexical_value AS lval FROM fundobjekte_bez WHERE identifier_x005f_xtree IS NOT NULL AND parent_id IS NULL ORDER BY lexical_value
SELECT fundobjekte_bez.identifier_x005f_xtree AS mid, fundobjekte_bez.lexical_value AS lval FROM fundobjekte_bez, fundobjekte_bez parent WHERE fundobjekte_bez.parent_id = parent.id AND parent.identifier_x005f_xtree LIKE 'B-3' ORDER BY fundobjekte_bez.lexical_value
SELECT fundobjekte_bez.id FROM fundobjekte_bez, fundobjekte_bez parent WHERE fundobjekte_bez.parent_id = parent.id AND parent.identifier_x005f_xtree LIKE 'B-3'
