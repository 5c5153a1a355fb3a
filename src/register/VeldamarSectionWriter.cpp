/*
 * Turns column tables into rows of the backup document. The factories build VeldamarColumn values
 * that merely describe a text; nothing is read until write() walks through the query rows. For
 * each row, writeColumns asks columnText to fetch a value by its source and bring it into its
 * form, then places the text as an attribute or element. This work runs as steps of one ErrPtnr
 * scope, so a failure can be continued past or can end the section. Case id and leader come from
 * the run state in mExportDB and must be set before a section that uses them is written.
 */
#include "VeldamarSectionWriter.h"

#include "VeldamarForms.h"
#include "mExportDB_veldamar.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

using ColumnKind = VeldamarColumn::Kind;
using Form = VeldamarColumn::Form;
using Source = VeldamarColumn::Source;

VeldamarColumn VeldamarColumn::ownId(const QString &name, const QString &field)
{
    VeldamarColumn c;
    c.name = name;
    c.kind = ColumnKind::Attribute;
    c.form = Form::Guid;
    c.field = field;
    return c;
}

// Stores just the source, not the id: columnText looks the id up for each row, so a table can be
// built before the case id is known.
VeldamarColumn VeldamarColumn::caseId(const QString &name)
{
    VeldamarColumn c;
    c.name = name;
    c.kind = ColumnKind::Attribute;
    c.form = Form::AsIs;
    c.source = Source::CaseId;
    return c;
}

// The text travels in `field`, which for this source is the value itself and not the name of a
// query column.
VeldamarColumn VeldamarColumn::constant(const QString &name, const QString &value, ColumnKind kind)
{
    VeldamarColumn c;
    c.name = name;
    c.kind = kind;
    c.form = Form::AsIs;
    c.source = Source::Constant;
    c.field = value;
    return c;
}

VeldamarColumn VeldamarColumn::element(const QString &name, const QString &field, Form form)
{
    VeldamarColumn c;
    c.name = name;
    c.form = form;
    c.field = field;
    return c;
}

VeldamarColumn VeldamarColumn::leader()
{
    VeldamarColumn c;
    c.name = QStringLiteral("grabungsleiter");
    c.source = Source::Leader;
    return c;
}

// `f` is kept in the column and called later, once per row written, so whatever it captures must
// still be alive when the section is written.
VeldamarColumn VeldamarColumn::computed(const QString &name, Form form,
                                        std::function<FieldValue(const Recordset &row)> f,
                                        ColumnKind kind)
{
    VeldamarColumn c;
    c.name = name;
    c.kind = kind;
    c.form = form;
    c.source = Source::Function;
    c.value = std::move(f);
    return c;
}

// constant() sets the form AsIs, which has no substitute value. GuidOrNil replaces it, so that the
// empty constant comes out as the nil GUID.
VeldamarColumn VeldamarColumn::nil(const QString &name)
{
    VeldamarColumn c = constant(name, QString());
    c.form = Form::GuidOrNil;
    return c;
}

// The form stays at its default because columnText returns the number before it looks at the form.
VeldamarColumn VeldamarColumn::runningNumber(const QString &name)
{
    VeldamarColumn c;
    c.name = name;
    c.source = Source::RunningNumber;
    return c;
}

VeldamarColumn VeldamarColumn::newIdAttribute(const QString &name)
{
    VeldamarColumn c;
    c.name = name;
    c.kind = ColumnKind::Attribute;
    c.form = Form::AsIs;
    c.source = Source::NewId;
    return c;
}

VeldamarColumn VeldamarColumn::timestamp()
{
    return element(QStringLiteral("timestamp"), QStringLiteral("timestampz"), Form::Timestamp);
}

QList<VeldamarColumn> VeldamarColumn::commonAttributes()
{
    return {caseId(), constant(QStringLiteral("version_pool"), QStringLiteral("0"), ColumnKind::Attribute),
            constant(QStringLiteral("version_lokal"), QStringLiteral("1"), ColumnKind::Attribute),
            constant(QStringLiteral("deprecated"), QStringLiteral("0"), ColumnKind::Attribute)};
}

namespace VeldamarSectionWriter {

// Works in two stages: the source picks the value, then the form makes the text of it. Errors are
// thrown to the caller; writeColumns calls this inside a step so that the scope deals with them.
QString columnText(const VeldamarColumn &column, const Recordset &rs, qint32 rowNumber)
{
    FieldValue v;
    switch (column.source) {
    case Source::Query:
        v = rs.field(column.field);
        break;
    case Source::Constant:
        v = column.field;
        break;
    case Source::CaseId:
        v = mExportDB::aktVorgangID();
        break;
    case Source::Leader:
        v = mExportDB::aktGrabungsleiter();
        break;
    case Source::RunningNumber:
        return QString::number(rowNumber);
    case Source::NewId:
        return VeldamarForms::newId();
    case Source::Function:
        // Calling an empty std::function would throw std::bad_function_call; this check raises a
        // SedimoError instead.
        if (!column.value)
            throw SedimoError::objectNotSet(QStringLiteral("mExportDB"));
        v = column.value(rs);
        break;
    }
    switch (column.form) {
    case Form::Guid:
        return VeldamarForms::guid(v);
    case Form::GuidOrNil:
        return VeldamarForms::guidOrNil(v);
    case Form::GuidOrNilZero:
        return VeldamarForms::guidOrNil(v, true);
    case Form::Text:
        return VeldamarForms::text(v);
    case Form::AsIs:
        return VeldamarForms::asIs(v);
    case Form::Date:
        return VeldamarForms::date(v, column.nullText);
    case Form::Timestamp:
        return VeldamarForms::timestamp(v);
    }
    // Both switches list every enumerator, so this is reached only by a form value outside the
    // enum.
    return QString();
}

bool writeColumns(ErrPtnr::Scope &scope, VeldamarElement row,
                  const QList<VeldamarColumn> &columns, const Recordset &rs, qint32 rowNumber)
{
    for (const VeldamarColumn &c : columns) {
        if (c.kind == ColumnKind::Attribute) {
            scope.step([&] { row.setAttribute(c.name, columnText(c, rs, rowNumber)); });
        } else if (c.kind == ColumnKind::Step) {
            // The result of a Step is dropped, and an empty `value` makes it do nothing, whereas a
            // Function column without one is an error.
            scope.step([&] {
                if (c.value)
                    c.value(rs);
            });
        } else {
            // The element stands even when its value fails.
            VeldamarElement e = row.appendChild(c.name);
            scope.step([&] { e.appendText(columnText(c, rs, rowNumber)); });
        }
        if (scope.left())
            return false;
    }
    return true;
}

// Returning true with `more` false is the normal end of the rows; returning false means that the
// move itself failed.
bool moveNext(ErrPtnr::Scope &scope, Recordset &rs, bool &more)
{
    more = false;
    return scope.step([&] {
        rs.moveNext();
        more = !rs.isEOF();
    });
}

Recordset openForward(const QString &sql, const QVariantList &binds)
{
    Recordset rs = Navigation::executeSQL(sql, binds, nullptr, CursorLocation::Server);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("mExportDB"));
    return rs;
}

qint32 write(const VeldamarSection &section, VeldamarElement parent)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function ") + section.writer + QStringLiteral("() l Long"));
    if (section.prepare)
        scope.step(section.prepare);
    // The section's own query becomes entry 0 of one list, so the loop below treats it and the
    // further queries alike.
    QList<VeldamarSource> sources{{section.sql, section.binds, section.columns}};
    sources += section.more;
    VeldamarElement sectionElement;
    // If the first query gives 3 rows, they get 1 to 3 and the next query's first row gets 4. An
    // empty query uses up no number.
    qint32 n = 1; // counts over the whole section
    for (qsizetype q = 0; q < sources.size() && !scope.left(); ++q) {
        const VeldamarSource &source = sources.at(q);
        Recordset rs;
        bool hasRows = false;
        scope.step([&] { rs = openForward(source.sql, source.binds); });
        // Only the first pass appends the section element; later queries add their rows to the
        // same one. As a step of its own, it still runs when a failed query was continued.
        if (q == 0)
            scope.step([&] { sectionElement = parent.appendSection(section.section); });
        // If this test fails and is continued, hasRows stays false and the query simply gives no
        // rows.
        scope.step([&] { hasRows = !rs.isEOF(); });
        for (; hasRows && !scope.left(); ++n) {
            VeldamarElement row;
            // Without a row element there is nothing to fill, so a continued failure ends this
            // query's rows; the next query still gets its turn.
            if (!scope.step([&] { row = sectionElement.appendChild(section.row); }))
                break;
            if (!writeColumns(scope, row, source.columns, rs, n))
                break;
            bool more = false;
            // A result that cannot move on ends this query's rows.
            if (!moveNext(scope, rs, more))
                break;
            hasRows = more;
        }
    }
    return scope.left() ? 0 : 1;
}

} // namespace VeldamarSectionWriter
