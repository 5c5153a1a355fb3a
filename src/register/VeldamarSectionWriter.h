#pragma once

#include "VeldamarDocument.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class FieldValue;
class Recordset;

namespace ErrPtnr {
class Scope;
}

// One column of a Veldamar section: where its text goes, how it is formed and
// where its value comes from.
struct VeldamarColumn
{
    // Step: writes nothing; runs `value` for what it does (an index row
    // that must follow the row's id), as a step of its own.
    enum class Kind { Attribute, Element, Step };
    enum class Form { Guid, GuidOrNil, GuidOrNilZero, Text, AsIs, Date, Timestamp };
    enum class Source {
        Query,         // the query column named `field`
        Constant,      // `field` itself
        CaseId,        // the case id of the run
        Leader,        // the excavation leader of the run
        RunningNumber, // the row's number within the section, from 1
        NewId,         // a new identifier for every row
        Function,      // `value` of the current row (lookups of the later sections)
    };

    QString name;
    Kind kind = Kind::Element;
    Form form = Form::Text;
    Source source = Source::Query;
    QString field;
    // For Form::Date: what a Null date gives.
    QString nullText = QStringLiteral("1900-01-01");
    std::function<FieldValue(const Recordset &row)> value;

    // The common columns and the usual kinds, as the section tables write them.
    static VeldamarColumn ownId(const QString &name, const QString &field);
    static VeldamarColumn caseId(const QString &name = QStringLiteral("vorgang_id"));
    static VeldamarColumn constant(const QString &name, const QString &value,
                                   Kind kind = Kind::Element);
    static VeldamarColumn element(const QString &name, const QString &field,
                                  Form form = Form::Text);
    static VeldamarColumn leader();
    // The column's text from `f` of the current row, in `form`.
    static VeldamarColumn computed(const QString &name, Form form,
                                   std::function<FieldValue(const Recordset &row)> f,
                                   Kind kind = Kind::Element);
    // An element that names no record: the nil GUID whatever the row holds.
    static VeldamarColumn nil(const QString &name);
    // The row's number within the section, from 1, as decimal text.
    static VeldamarColumn runningNumber(const QString &name);
    // A row's own id made new for the row (the attribute `name`).
    static VeldamarColumn newIdAttribute(const QString &name);
    // The element `timestamp` from the query column `timestampz`.
    static VeldamarColumn timestamp();
    // vorgang_id, version_pool "0", version_lokal "1", deprecated "0".
    static QList<VeldamarColumn> commonAttributes();
};

// A further query whose rows go into the same section after the first's.
struct VeldamarSource
{
    QString sql;
    QVariantList binds;
    QList<VeldamarColumn> columns;
};

// A section as one query and its column table (and, for a few, more
// queries after it, each tested for rows by itself).
struct VeldamarSection
{
    QString writer;     // "exportVeldamarPhase": the error dialog's procedure
    QString section;    // the section element appended to the root
    QString row;        // the element of each row
    QString sql;        // the Jet form; the excavation id as a bound value
    QVariantList binds;
    QList<VeldamarColumn> columns;
    QList<VeldamarSource> more;
    // Runs as the first step (lookups read once for all rows).
    std::function<void()> prepare;
};

namespace VeldamarSectionWriter {

// The text of one column for the current row (row number counted from 1).
QString columnText(const VeldamarColumn &column, const Recordset &rs, qint32 rowNumber);
// Fills a row element from the current row, each column one step of the
// scope: a failed step continued leaves its attribute out and its element
// empty. False once the scope is to be left.
bool writeColumns(ErrPtnr::Scope &scope, VeldamarElement row,
                  const QList<VeldamarColumn> &columns, const Recordset &rs, qint32 rowNumber);
// The section pattern: registers "[mExportDB] Function <writer>() l Long",
// runs the query (forward only), appends the section element to parent
// before looking at the result, then one row element per row. 1 when it
// ran to its end; 0 when the user left it (what it appended stays).
qint32 write(const VeldamarSection &section, VeldamarElement parent);
// Moves the result to its next row as one step of the scope; more tells
// whether there is one. False when the move failed: the rows end there.
bool moveNext(ErrPtnr::Scope &scope, Recordset &rs, bool &more);
// The query's rows read forward; throws SedimoError 91 when the SQL layer
// gave up on it (its error dialog was left).
Recordset openForward(const QString &sql, const QVariantList &binds);

} // namespace VeldamarSectionWriter
