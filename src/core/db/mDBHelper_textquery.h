#pragma once

#include <QString>
#include <QVariantList>

class Recordset;

// Delimited text files (coordinate lists, instrument exports, CSV lists) read
// as read-only recordsets, and the OR condition the source list filters with.
namespace mDBHelper {

// The statement run over a text file: the file name is the table name,
// written as given (queryTextFile gives it quoted); orderColumn > 0 sorts by
// that column's position.
QString textFileStatement(const QString &fields, const QString &fileName,
                          const QString &condition, qint16 orderColumn);

// Describes the file to the reader in <folder>/Schema.ini (section = file
// name; ColNameHeader, Format, DecimalSymbol, MaxScanRows; other keys and
// sections stay) and returns the statement's rows as a read-only recordset.
// The file's text is read by mStringFunctions::decodeText (UTF-8 or UTF-16
// with their marks, plausible UTF-8, else Windows-1252).
// modifier comes back empty and is never part of the statement. When
// Schema.ini cannot be written the user is told so and the recordset comes
// back closed. binds are the values of the statement's "?" marks (a
// condition's values never become statement text). A missing folder or file, an unknown format or a statement
// the reader rejects throws SedimoError.
Recordset queryTextFile(const QString &folder, const QString &fileName, qint16 orderColumn,
                        const QString &condition, const QString &format,
                        const QString &decimalSymbol, bool header, QString &modifier,
                        const QString &fields, const QVariantList &binds = {});

// A column name of a text file as the statement over it names it (quoted
// as the reader names it): a header's "]#", quote or blank is part of the name.
QString textFileColumn(const QString &name);

// A value of a text file with the line it stands on (1 for the file's first).
struct TextFileValue
{
    qint32 line = 0;
    QString text;
};
// The first value of a column (the reader's name) that keeps it from being a
// number column, as queryTextFile reads the file by its Schema.ini entry;
// line 0 when every value is a number or empty. Throws as queryTextFile does.
TextFileValue firstNonNumber(const QString &folder, const QString &fileName,
                             const QString &column);

// "col = a OR col = b" for the list "a,b"; values as they stand; "" for an
// empty list.
QString buildOrClause(const QString &column, const QString &values);

} // namespace mDBHelper
