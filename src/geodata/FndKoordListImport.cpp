/*
 * Turns the text of coordinate lists into SQL statements with bound values, which the caller has
 * to run. A find list goes through fileLines, then readLine for each line; a Targets object built
 * once for the list maps find numbers to record ids, and its statements give one UPDATE per id.
 * The coordinate set, the single-find switch and mode 4 must be the same in readLine and Targets,
 * because coordinates meet their columns by position and numbers their records by key. Plain point
 * files take a separate path, from readXyzLine to xyzInsert.
 */
#include "FndKoordListImport.h"

#include "core/FieldValue.h"
#include "core/Module1_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/mExportDB_sql.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"

#include <QDateTime>
#include <cmath>

namespace FndKoordListImport {

namespace {

// A number read from text in C form; false for anything else, infinities
// and "nan" included (they would reach the table as no coordinate at all).
bool cNumber(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// The single finds are keyed by group number and own number together.
QString pairKey(const QString &group, const QString &own)
{
    // The zero character keeps the two parts apart: without it group 1 with find 23 and group 12
    // with find 3 would share the key 123.
    return group.toCaseFolded() + QChar(0) + own.toCaseFolded();
}

} // namespace

QStringList columns(KoordSet set)
{
    const QStringList local{QStringLiteral("FndKoordX"), QStringLiteral("FndKoordY"),
                            QStringLiteral("FndKoordZ")};
    const QStringList global{QStringLiteral("FndKoordRechts"), QStringLiteral("FndKoordHoch"),
                             QStringLiteral("FndKoordHueNN")};
    switch (set) {
    case KoordSet::Local:
        return local;
    case KoordSet::Global:
        return global;
    case KoordSet::Both:
        break;
    }
    // This order has to match the fields of a line, since the values are bound to these columns by
    // position alone.
    return local + global;
}

int coordinateCount(KoordSet set)
{
    return set == KoordSet::Both ? 6 : 3;
}

int requiredFields(KoordSet set, bool withSingleFinds)
{
    return coordinateCount(set) + 1 + (withSingleFinds ? 1 : 0);
}

QString dialogTitle(KoordSet set, bool withSingleFinds)
{
    QString fields;
    switch (set) {
    case KoordSet::Local:
        fields = QStringLiteral("X-Lokal,Y-Lokal,Z-Lokal");
        break;
    case KoordSet::Global:
        fields = QStringLiteral("X-Global,Y-Global,Z-Global");
        break;
    case KoordSet::Both:
        fields = QStringLiteral("X-Lokal,Y-Lokal,Z-Lokal,X-Global,Y-Global,Z-Global");
        break;
    }
    fields += QStringLiteral(",Fundnummer");
    if (withSingleFinds)
        fields += QStringLiteral(",Einzelfundnummer");
    return QStringLiteral("Koordinatenliste (") + fields + QStringLiteral(") laden");
}

QStringList fileLines(const QString &text)
{
    QStringList lines;
    QString current;
    bool open = false; // characters since the last line break
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            lines << current;
            current.clear();
            open = false;
        } else {
            current += c;
            open = true;
        }
    }
    // Only a last line with characters is still open here: "a" and "a" followed by a break both
    // give one line, and empty text gives none.
    if (open)
        lines << current;
    return lines;
}

Line readLine(const QString &text, const QString &separator, KoordSet set,
              bool withSingleFinds, bool mode4)
{
    Line out;
    QString line = Module1::collapseRepeats(text, QStringLiteral(" "));
    // This comes before the mode 4 rewrite, which takes whatever follows the last separator as the
    // joined number.
    if (separator.size() == 1 && line.endsWith(separator))
        line.chop(1);
    // A line without the separator is no record; in mode 4 this is tested
    // before the rewrite too, so a blank line is skipped, not reported.
    if (separator.isEmpty() || !line.contains(separator))
        return out;
    if (withSingleFinds && mode4) {
        // With ";" as separator, "7;1.5;2.5;3.5;12-5" loses the 7, and the 12 before the dash goes
        // in front of the last field: "1.5;2.5;3.5;12;12-5", the five fields a local list with
        // single finds needs.
        line = line.mid(line.indexOf(separator) + separator.size());
        const qsizetype lastSep = line.lastIndexOf(separator);
        const qsizetype lastStart = lastSep < 0 ? 0 : lastSep + separator.size();
        const QString joined = line.mid(lastStart);
        const qsizetype dash = joined.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            out.outcome = Line::NoJoinedNumber;
            return out;
        }
        line.insert(lastStart, joined.left(dash) + separator);
    }
    if (!line.contains(separator))
        return out;

    const QStringList fields = mStringFunctions::splitToArray(line, separator);
    const int required = requiredFields(set, withSingleFinds);
    // The extra field appears when a line ends in two separators: "1;2;3;7;;" lost one above and
    // still splits into five fields, the last one empty.
    if (fields.size() == required + 1) {
        if (!fields.last().isEmpty())
            return out;
    } else if (fields.size() != required) {
        out.outcome = Line::WrongFieldCount;
        return out;
    }

    const int n = coordinateCount(set);
    for (int i = 0; i < n; ++i) {
        double v = 0;
        const QString sqlNumber = mHelper::toSQLNumber(fields.at(i));
        if (sqlNumber.isEmpty() || !cNumber(sqlNumber, &v)) {
            out.outcome = Line::NotNumeric;
            // Earlier coordinates of the line may already be stored, so they are dropped to leave
            // no partial set.
            out.coords.clear();
            return out;
        }
        out.coords << v;
    }
    out.findNumber = fields.at(n);
    if (withSingleFinds)
        out.singleFindNumber = fields.at(n + 1);
    out.outcome = Line::Ready;
    return out;
}

Targets::Targets(Connection &c, qint32 asgId, bool withSingleFinds, bool mode4)
    : m_singleFinds(withSingleFinds), m_mode4(withSingleFinds && mode4)
{
    // Each query returns the number to look up in column 0 and the record id in column 1; the loop
    // below relies on that order, and reads column 2 only for the pair key.
    QString sql;
    if (!m_singleFinds)
        sql = QStringLiteral("SELECT FndNr, FndGrpID FROM tbFundGrp WHERE FndAsgNr = ?");
    else if (m_mode4)
        sql = QStringLiteral("SELECT tbEFund.FndNr, tbEFund.FndID FROM tbEFund INNER JOIN "
                             "tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID "
                             "WHERE tbFundGrp.FndAsgNr = ?");
    else
        sql = QStringLiteral("SELECT tbFundGrp.FndNr, tbEFund.FndID, tbEFund.FndNr FROM tbEFund "
                             "INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID "
                             "WHERE tbFundGrp.FndAsgNr = ?");
    Recordset rs = c.query(sql, {asgId});
    for (; !rs.isEOF(); rs.moveNext()) {
        const FieldValue number = rs.field(0);
        if (number.isNull())
            continue;
        QString k;
        if (m_singleFinds && !m_mode4) {
            const FieldValue own = rs.field(2);
            if (own.isNull())
                continue;
            k = pairKey(number.toString(), own.toString());
        } else {
            k = key(number.toString());
        }
        // Records with the same number collect under one key, so a line naming it updates them
        // all.
        m_ids[k].append(qint32(rs.field(1).toLongLong()));
    }
    rs.close();
}

QList<qint32> Targets::ids(const Line &line) const
{
    // A line that is not ready may have empty numbers, which could otherwise match a record whose
    // number is empty text.
    if (line.outcome != Line::Ready)
        return {};
    if (!m_singleFinds)
        return m_ids.value(key(line.findNumber));
    if (m_mode4)
        return m_ids.value(key(line.singleFindNumber));
    return m_ids.value(pairKey(line.findNumber, line.singleFindNumber));
}

QList<Statement> Targets::statements(const Line &line, KoordSet set) const
{
    const QList<qint32> targets = ids(line);
    if (targets.isEmpty())
        return {};
    // Column names come from the fixed table of the set, never from the file.
    QString sql = m_singleFinds ? QStringLiteral("UPDATE tbEFund SET ")
                                : QStringLiteral("UPDATE tbFundGrp SET ");
    for (const QString &column : columns(set))
        sql += column + QStringLiteral(" = ?, ");
    // The time is written into the text once, so the updates of one line share it. It also follows
    // the trailing comma of the last column.
    sql += QStringLiteral("LastChange = ") +
           mExportDB::getSQLDate(FieldValue(QDateTime::currentDateTime())) +
           (m_singleFinds ? QStringLiteral(" WHERE FndID = ?")
                          : QStringLiteral(" WHERE FndGrpID = ?"));
    QList<Statement> out;
    for (qint32 id : targets) {
        QVariantList binds;
        for (double v : line.coords)
            binds << v;
        binds << id;
        out.append({sql, binds});
    }
    return out;
}

XyzLine readXyzLine(const QString &text)
{
    XyzLine out;
    const QString line = Module1::collapseRepeats(text, QStringLiteral(" "));
    const QStringList fields = mStringFunctions::splitToArray(line, QStringLiteral(","));
    if (fields.size() != 3)
        return out;
    // Reading stops at the first bad field, so x or y may already be set; the three values count
    // only with the outcome Ready.
    if (!cNumber(fields.at(0), &out.x) || !cNumber(fields.at(1), &out.y) ||
        !cNumber(fields.at(2), &out.z)) {
        out.outcome = XyzLine::NotNumeric;
        return out;
    }
    out.outcome = XyzLine::Ready;
    return out;
}

Statement xyzInsert(const XyzLine &line)
{
    return xyzInsert(QList<XyzLine>{line});
}

Statement xyzInsert(const QList<XyzLine> &points)
{
    // Needs at least one point, as VALUES must be followed by a row. Two points give two groups of
    // placeholders and six bound values. The outcome is not looked at, so pass only ready lines.
    Statement s{QStringLiteral("INSERT INTO tbKoord (KoordX, KoordY, KoordZ) VALUES "), {}};
    for (qsizetype i = 0; i < points.size(); ++i) {
        s.sql += i ? QStringLiteral(", (?, ?, ?)") : QStringLiteral("(?, ?, ?)");
        s.binds << points.at(i).x << points.at(i).y << points.at(i).z;
    }
    return s;
}

} // namespace FndKoordListImport
