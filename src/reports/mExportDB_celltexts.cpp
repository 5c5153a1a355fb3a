// The one-cell texts of the list reports: a find's measures, the features of
// a record, the records a source is linked to and a record's sources.
#include "reports/mExportDB_celltexts.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_sourcelinks.h"
#include "reports/ReportFile.h"

#include <functional>
#include <optional>

namespace mExportDB {

namespace {

const QString kTextsObject = QStringLiteral("mExportDB");

// A query the user gave up on at its error dialog has no rows to read.
Recordset opened(const QString &sql, const QVariantList &binds)
{
    Recordset rs = Navigation::executeSQL(sql, binds);
    if (!rs.isOpen())
        throw SedimoError(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"));
    return rs;
}

// The value as the texts join it: numbers with the decimal comma, Null as "".
QString cellOf(const Recordset &rs, int i)
{
    return ReportFile::valueText(rs.fieldInfo(i), rs.field(i));
}

QString cutLast2(const QString &text)
{
    return text.size() >= 2 ? text.left(text.size() - 2) : text;
}

// A designation is listed unless it is missing, empty or reads as the
// number 0 ("0", "00", "0,0"); a text designation such as "Ansicht Nord"
// is listed.
bool listedDesignation(const FieldValue &v)
{
    if (v.isNull() || v.isEmpty())
        return false;
    QString text = v.toString().trimmed();
    if (text.isEmpty())
        return false;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double n = text.toDouble(&ok);
    return !(ok && n == 0);
}

struct Assignment
{
    const char *table;
    const char *idColumn;
};
const Assignment kAssignments[] = {{"tbSchnittZuordnung", "SchnittID"},
                                   {"tbFlaechenZuordnung", "FlaecheID"},
                                   {"tbBfnKomplexZuordnung", "BfnKomplexID"},
                                   {"tbBfnBauBezug", "BauPhaseID"}};

const Assignment *assignmentOf(const QString &table, const QString &column)
{
    for (const Assignment &a : kAssignments) {
        if (table.compare(QLatin1String(a.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(a.idColumn), Qt::CaseInsensitive) == 0)
            return &a;
    }
    return nullptr;
}

// The items of the statement's rows joined by ", " ("" when there is none);
// a row without item (nullopt) is left out. "" when the user leaves the
// function at an error.
QString joinedRows(ErrPtnr::Scope &scope, const std::function<QString()> &sql,
                   const QVariantList &binds, const std::function<std::optional<QString>(const Recordset &)> &item)
{
    QString out;
    scope.step([&] {
        out.clear();
        Recordset rs = opened(sql(), binds);
        for (; !rs.isEOF(); rs.moveNext()) {
            if (const std::optional<QString> text = item(rs))
                out += *text + QStringLiteral(", ");
        }
        out = cutLast2(out);
    });
    return scope.left() ? QString() : out;
}

void sourceParams(ErrPtnr::Scope &scope, qint32 MID, qint32 QBezKat, const QString &QKat)
{
    scope.param(QStringLiteral("MID"), MID);
    scope.param(QStringLiteral("QBezKat"), QBezKat);
    scope.param(QStringLiteral("QKat"), QKat);
}

const QString kSourcesFrom = QStringLiteral(
    " FROM tbQuelle, tbQuellenBezug, tbAuswahl WHERE ? = tbQuellenBezug.BezugID ");
const QString kSourcesJoin = QStringLiteral(
    " AND tbQuelle.QuelleID = tbQuellenBezug.QuellenID AND tbAuswahl.AuswahlID = "
    "tbQuelle.QuellenkatID AND tbQuellenBezug.QuellenBezugKategorie = ? ");
const QString kSourcesFromAll = QStringLiteral(
    " FROM tbQuelle, tbQuellenBezug, tbAuswahl WHERE tbQuellenBezug.BezugID IS NOT NULL ");
const QString kCategoryLike = QStringLiteral(" AND tbAuswahl.AuswahlKategorie LIKE ? ");

// The features assigned by the table, in their sort order: of one record
// (bound first) or, for all records, with the record's id as second column
// and ordered by it first.
QString bfnInXSql(const QString &tblName, const QString &FieldName, bool allRecords)
{
    // Only names from this table reach the statement.
    const Assignment *a = assignmentOf(tblName, FieldName);
    if (!a)
        throw SedimoError(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges "
                                            "Argument: ") +
                                 tblName + QLatin1Char('.') + FieldName);
    const QString t = QLatin1String(a->table);
    const QString id = t + QLatin1Char('.') + QLatin1String(a->idColumn);
    return QStringLiteral("SELECT tbBefund.BfnNr") +
           (allRecords ? QString(QStringLiteral(", ") + id) : QString()) +
           QStringLiteral(" FROM tbBefund, ") + t + QStringLiteral(" WHERE ") +
           (allRecords ? QString(id + QStringLiteral(" IS NOT NULL AND "))
                       : QString(QStringLiteral("? = ") + id + QStringLiteral(" AND "))) +
           t + QStringLiteral(".BfnID = tbBefund.BfnID ORDER BY ") +
           (allRecords ? QString(id + QStringLiteral(", ")) : QString()) +
           QStringLiteral("tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr");
}

// The sources of the link kind with category, designation and file name, in
// category order: of one record (bound first) or, for all records, with the
// record's id as fourth column and ordered by it first.
QString quelleSql(bool withCategory, bool allRecords)
{
    QString sql = QStringLiteral("SELECT tbAuswahl.AuswahlKategorie AS Kategorie, "
                                 "tbQuelle.BezName, tbQuelle.Name AS Name") +
                  (allRecords ? QStringLiteral(", tbQuellenBezug.BezugID") : QString()) +
                  (allRecords ? kSourcesFromAll : kSourcesFrom);
    if (withCategory)
        sql += kCategoryLike;
    return sql + kSourcesJoin + QStringLiteral("ORDER BY ") +
           (allRecords ? QStringLiteral("tbQuellenBezug.BezugID, ") : QString()) +
           QStringLiteral("tbAuswahl.AuswahlKategorie, tbQuelle.Sort1, tbQuelle.Sort2, "
                          "tbQuelle.Sort3, tbQuelle.BezName");
}

// The sources text of the rows from the current one on while inRecord holds
// (the columns of quelleSql); rs is left on the first row past them.
QString quelleText(Recordset &rs, bool headings, const std::function<bool()> &inRecord)
{
    QString out;
    auto groupOf = [&] {
        return Module1::nzValue(rs.field(0), FieldValue(QStringLiteral("Quelle:"))).toString();
    };
    while (!rs.isEOF() && inRecord()) {
        const QString group = groupOf();
        QString list;
        if (headings && listedDesignation(rs.field(1)))
            out += cellOf(rs, 0) + QStringLiteral(": ");
        for (; !rs.isEOF() && inRecord() && groupOf() == group; rs.moveNext()) {
            if (!listedDesignation(rs.field(1)))
                continue;
            list += cellOf(rs, 1);
            if (headings)
                list += QStringLiteral(" (") + cellOf(rs, 2) + QLatin1Char(')');
            list += QStringLiteral(", ");
        }
        if (list.size() >= 2) {
            list = cutLast2(list);
            list[0] = list.at(0).toUpper();
            out += list + QStringLiteral("; ");
        }
    }
    return cutLast2(out);
}

// The find's measures in list order: of one find (bound) or, for all
// finds, with the find's id as fourth column and ordered by it first.
QString masseSql(bool allRecords)
{
    return QStringLiteral("SELECT tbAuswahl.Auswahlkategorie AS Bezeichnung, FndMasseWert AS WERT, "
                          "Einheit") +
           (allRecords ? QStringLiteral(", tbFndMasse.FndMasseFndID") : QString()) +
           QStringLiteral(" FROM tbFndMasse, tbFndMasseDef, tbAuswahl WHERE AuswahlID = "
                          "tbFndMasse.MasseBezeichnungID AND ") +
           (allRecords ? QStringLiteral("tbFndMasse.FndMasseFndID IS NOT NULL")
                       : QStringLiteral("tbFndMasse.FndMasseFndID = ?")) +
           QStringLiteral(" AND tbFndMasseDef.DefBezeichnung = tbFndMasse.MasseBezeichnungID AND "
                          "tbFndMasseDef.DefBezeichnung = AuswahlID ORDER BY ") +
           (allRecords ? QStringLiteral("tbFndMasse.FndMasseFndID, ") : QString()) +
           QStringLiteral("Sortierung");
}

// "name: value unit" of the measure row; none when its value is empty or 0.
std::optional<QString> masseItem(const Recordset &rs)
{
    if (Navigation::isEmptyValue(rs.field(1)))
        return std::nullopt;
    return QString(cellOf(rs, 0) + QStringLiteral(": ") + cellOf(rs, 1) + QLatin1Char(' ') +
                   cellOf(rs, 2));
}

} // namespace

QString GetMasseStr(qint32 fndID)
{
    ErrPtnr::Scope scope(kTextsObject, QStringLiteral("Public Function GetMasseStr(fndID As Long) As String"));
    scope.param(QStringLiteral("fndID"), fndID);
    return joinedRows(
        scope,
        [] { return masseSql(false); }, {fndID}, masseItem);
}

QString GetBfnInXStr(qint32 MID, const QString &tblName, const QString &FieldName)
{
    ErrPtnr::Scope scope(kTextsObject, QStringLiteral("Public Function GetBfnInXStr(MID As Long, "
                                                 "tblName As String, FieldName As String) As String"));
    scope.param(QStringLiteral("MID"), MID);
    scope.param(QStringLiteral("tblName"), tblName);
    scope.param(QStringLiteral("FieldName"), FieldName);
    return joinedRows(
        scope,
        [&] { return bfnInXSql(tblName, FieldName, false); },
        {MID}, [](const Recordset &rs) -> std::optional<QString> { return cellOf(rs, 0); });
}

QString getQRelated(qint32 quelleID, qint32 kind)
{
    ErrPtnr::Scope scope(kTextsObject, QStringLiteral("Public Function getQRelated(quelleID As Long, "
                                                 "kind As Long) As String"));
    const QString sql = mDBHelper::getQuellBezugSQL(quelleID, kind);
    if (sql.isEmpty())
        return QString();
    const bool pairs = kind == 395 || kind == 396;
    return joinedRows(scope, [&] { return sql; }, {}, [pairs](const Recordset &rs) -> std::optional<QString> {
        return pairs ? QString(cellOf(rs, 0) + QLatin1Char('-') + cellOf(rs, 1)) : cellOf(rs, 0);
    });
}

QString GetQuelleStr(qint32 MID, qint32 QBezKat, const QString &QKat)
{
    ErrPtnr::Scope scope(kTextsObject, QStringLiteral("Public Function GetQuelleStr(MID As Long, QBezKat "
                                                 "As Long, Optional QKat As String = \"\") As String"));
    sourceParams(scope, MID, QBezKat, QKat);
    QString out;
    scope.step([&] {
        out.clear();
        QVariantList binds{MID};
        if (!QKat.isEmpty())
            binds << QKat;
        binds << QBezKat;
        Recordset rs = opened(quelleSql(!QKat.isEmpty(), false), binds);
        out = quelleText(rs, QKat.isEmpty(), [] { return true; });
    });
    return scope.left() ? QString() : out;
}

QStringList GetQuellenArray(qint32 MID, qint32 QBezKat, const QString &QKat)
{
    ErrPtnr::Scope scope(kTextsObject, QStringLiteral("Public Function GetQuellenArray(MID As Long, "
                                                 "QBezKat As Long, QKat As String) As Variant"));
    sourceParams(scope, MID, QBezKat, QKat);
    QStringList out;
    scope.step([&] {
        out.clear();
        Recordset rs = opened(QStringLiteral("SELECT tbQuelle.BezName, tbQuelle.Name AS Name") +
                                  kSourcesFrom + kCategoryLike + kSourcesJoin +
                                  QStringLiteral("ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, "
                                                 "tbQuelle.Sort3, tbQuelle.BezName"),
                              {MID, QKat, QBezKat});
        for (; !rs.isEOF(); rs.moveNext())
            out << cellOf(rs, 0);
        if (out.isEmpty())
            out << QStringLiteral("-");
    });
    return scope.left() ? QStringList() : out;
}

// >>> batched texts
namespace {
qint32 recordOf(const Recordset &rs, int column)
{
    return qint32(rs.field(column).toLongLong());
}
} // namespace

BfnInXTexts::BfnInXTexts(const QString &tblName, const QString &FieldName)
{
    Recordset rs = opened(bfnInXSql(tblName, FieldName, true), {});
    while (!rs.isEOF()) {
        const qint32 id = recordOf(rs, 1);
        QString out;
        for (; !rs.isEOF() && recordOf(rs, 1) == id; rs.moveNext())
            out += cellOf(rs, 0) + QStringLiteral(", ");
        m_texts.insert(id, cutLast2(out));
    }
}

MasseTexts::MasseTexts()
{
    Recordset rs = opened(masseSql(true), {});
    while (!rs.isEOF()) {
        const qint32 id = recordOf(rs, 3);
        QString out;
        for (; !rs.isEOF() && recordOf(rs, 3) == id; rs.moveNext()) {
            if (const std::optional<QString> text = masseItem(rs))
                out += *text + QStringLiteral(", ");
        }
        m_texts.insert(id, cutLast2(out));
    }
}

QuelleTexts::QuelleTexts(qint32 QBezKat, const QString &QKat)
{
    QVariantList binds;
    if (!QKat.isEmpty())
        binds << QKat;
    binds << QBezKat;
    Recordset rs = opened(quelleSql(!QKat.isEmpty(), true), binds);
    while (!rs.isEOF()) {
        const qint32 id = recordOf(rs, 3);
        m_texts.insert(id, quelleText(rs, QKat.isEmpty(), [&] { return recordOf(rs, 3) == id; }));
    }
}

QuellenArrays::QuellenArrays(qint32 QBezKat, const QString &QKat)
{
    Recordset rs = opened(QStringLiteral("SELECT tbQuelle.BezName, tbQuellenBezug.BezugID") +
                              kSourcesFromAll + kCategoryLike + kSourcesJoin +
                              QStringLiteral("ORDER BY tbQuellenBezug.BezugID, tbQuelle.Sort1, "
                                             "tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName"),
                          {QKat, QBezKat});
    for (; !rs.isEOF(); rs.moveNext())
        m_arrays[recordOf(rs, 1)] << cellOf(rs, 0);
}
// <<< batched texts

} // namespace mExportDB
