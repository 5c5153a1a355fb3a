#pragma once

class QString;

// Whether a column named in a statement holds text, from the one schema
// definition. The translation asks it to decide where a comparison or a sort
// needs the text rules of the file database (German order, letter case
// ignored) and where a value must stay a number, date or GUID.
namespace SqlTextColumns {

enum class Kind {
    Text,    // a text or memo column
    NotText, // a number, date, truth value, GUID or binary column
    Unknown  // no column of the definition answers for the name
};

// The kind of the column `column` of the table `table`. With a table of the
// definition that has the column, that column answers. Otherwise (no table,
// a table the definition does not know, such as a work table made from a
// query) the name answers: the kind most tables of the definition give a
// column of that name. Names are compared without regard to case.
Kind kindOf(const QString &table, const QString &column);

} // namespace SqlTextColumns
