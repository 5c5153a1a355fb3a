SELECT identifier_x005f_xtree AS id, lexical_value AS lval FROM material WHERE identifier_x005f_xtree IS NOT NULL AND parent_id IS NULL ORDER BY lexical_value
SELECT material.identifier_x005f_xtree AS mid, material.lexical_value AS lval FROM material, material parent WHERE material.parent_id = parent.id AND parent.identifier_x005f_xtree LIKE 'M-12' ORDER BY material.lexical_value
SELECT material.id FROM material, material parent WHERE material.parent_id = parent.id AND parent.identifier_x005f_xtree LIKE 'M-12'
