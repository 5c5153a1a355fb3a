// The remapping of one lookup id in the data tables: every column that holds
// an entry of the category takes the new id (or 0), rows that only carry the
// entry can be deleted, and two-level finds details and materials follow the
// levels of the two entries. Every statement is recorded in
// Stammzuordnung.sql, the only trace these changes leave.
#include "frmACADShow_remap.h"
#include "frmACADShow.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mExportDB_sql.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"

#include <QDateTime>
#include <QSet>
#include <cmath>
#include <limits>
#include <vector>

namespace AcadRemap {

QString updateStatement(const QString &table, const QString &column, const QString &value,
                        const QString &time, const QString &condition)
{
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
           QStringLiteral(" = ") + value + QStringLiteral(", LastChange = ") + time +
           QStringLiteral(" WHERE ") + condition;
}

QString timeLiteral()
{
    return mExportDB::getSQLDate(FieldValue(QDateTime::currentDateTime()));
}

QString logPath()
{
    return mHelper::dataFolder() + QStringLiteral("/Stammzuordnung.sql");
}

void runAndLog(ErrPtnr::Scope &scope, const QList<Statement> &statements,
               const QList<int> &logOrder)
{
    for (const Statement &s : statements)
        scope.step([&] { Navigation::UpdateSQL(s(timeLiteral(), false), 2); });
    QList<int> order = logOrder;
    if (order.isEmpty())
        for (int i = 0; i < statements.size(); ++i)
            order << i;
    for (int i : order)
        scope.step([&] {
            mStringFunctions::writeTextFile(statements.at(i)(timeLiteral(), true), logPath(), true);
        });
}

QString idText(qint64 n)
{
    return QString::number(n);
}

// A column that holds an entry id of the category (0: none).
struct Column
{
    const char *table;
    const char *column;
};

// Two columns of one table that hold a main entry and its sub entry; the
// detail rows and the finds' materials differ only in the guard of the
// same-level remap and in which finds a deeper old entry moves up.
struct TwoLevel
{
    const char *table;
    const char *main;
    const char *sub;
    // A detail row keeps the old sub entry when its find already has a row
    // with the new one.
    bool guarded;
    // With the old entry one level deeper, finds holding it as main entry
    // take the new main entry too.
    bool raiseMainHolders;
    // Removing the entry deletes the rows instead of setting 0.
    bool removalDeletes;
};

const TwoLevel kDetails = {
    "tbFundDetails", "FndDetailAuswahlHauptID", "FndDetailAuswahlID", true, false, true};
const TwoLevel kMaterials = {"tbEFund", "FndMaterialHaupt", "FndMaterialUnter", false, true, false};

// The referencing columns of each category, in the order their statements
// run; removal either sets them to 0 or deletes the rows holding the id.
struct Category
{
    qint16 category;
    std::vector<Column> columns;
    bool removalDeletes;
    const TwoLevel *twoLevel;
};

const std::vector<Category> &categories()
{
    static const std::vector<Category> all = {
        {1,
         {{"tbBefund", "BfnDatierung"},
          {"tbEFund", "FndDatierung"},
          {"tbAusgrab", "AsgDatierung"},
          {"tbFundGrp", "FndDatierungVon"},
          {"tbFundGrp", "FndDatierungBis"},
          {"tbBauphase", "BauPhaseDatierung"}},
         false,
         nullptr},
        {2, {{"tbAusgrab", "AsgGrabungsart"}}, false, nullptr},
        {7, {{"tbBefAngabe", "BefAngabe"}}, true, nullptr},
        {9, {{"tbBefund", "BfnKurzansprache"}}, false, nullptr},
        {12, {{"tbStrat", "StratAuswahlID"}}, true, nullptr},
        {34, {}, false, &kMaterials},
        {250, {}, false, &kDetails},
        {300, {{"tbEFund", "FndForm"}}, false, &kDetails},
        {350, {{"tbFndMasse", "MasseBezeichnungID"}}, true, nullptr},
        {400, {}, false, &kDetails},
    };
    return all;
}

const Category *categoryOf(qint16 category)
{
    for (const Category &c : categories())
        if (c.category == category)
            return &c;
    return nullptr;
}

// Column set to value where column `where` holds id (optionally more
// condition after it, and a guard that only the run carries).
Statement remap(const char *table, const char *column, qint64 value, const char *where, qint64 id,
                const QString &more = QString(), const QString &runGuard = QString())
{
    return [=](const QString &time, bool forLog) -> QString {
        return updateStatement(QLatin1String(table), QLatin1String(column), idText(value), time,
                               QLatin1String(where) + QStringLiteral(" = ") + idText(id) + more +
                                   (forLog ? QString() : runGuard));
    };
}

// The removal statements set no time stamp.
Statement removal(const char *table, const char *column, bool deletes, qint64 id)
{
    return [=](const QString &, bool) -> QString {
        const QString t = QLatin1String(table);
        const QString c = QLatin1String(column);
        if (deletes)
            return QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE ") + c +
                   QStringLiteral(" = ") + idText(id);
        return QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + c +
               QStringLiteral(" = 0 WHERE ") + c + QStringLiteral(" = ") + idText(id);
    };
}

// The walk up a chain of parents stops at an entry already passed: the
// lists are trees, but a damaged one must not hang the window.
template <class Parent> int levelOf(qint32 id, const Parent &parentOf)
{
    int level = 1;
    QSet<qint32> passed{id};
    for (qint32 e = parentOf(id); e != 0 && !passed.contains(e); e = parentOf(e)) {
        passed.insert(e);
        ++level;
    }
    return level;
}

qint16 relation(int oldLevel, int newLevel)
{
    if (oldLevel == newLevel)
        return 1;
    if (oldLevel == newLevel - 1)
        return 2;
    if (oldLevel == newLevel + 1)
        return 3;
    if (oldLevel == newLevel - 2)
        return 4;
    if (oldLevel == newLevel + 2)
        return 5;
    return 0;
}

// A stored parent as a 32-bit whole number; text that is none is a type
// error, as the conversion of the stored value would raise.
qint32 wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        return qint32(n);
    const double d = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(d) && d >= std::numeric_limits<qint32>::min() &&
        d <= std::numeric_limits<qint32>::max())
        return qint32(std::lround(d));
    throw SedimoError(13, QStringLiteral("Typen unverträglich"), QStringLiteral("frmACADShow"));
}

// The detail rule or the material rule: how finds holding the old entry
// as main or sub entry follow it, by the level relation of the two entries.
void remapTwoLevel(frmACADShow &w, ErrPtnr::Scope &scope, const TwoLevel &t, qint32 oldID,
                   qint32 newID)
{
    qint16 r = 0;
    scope.step([&] { r = w.compareLevels(oldID, newID); });
    if (scope.left())
        return;
    switch (r) {
    case 1: {
        const QString guard =
            QStringLiteral(" AND NOT EXISTS(SELECT FD1.FndDetailFndID FROM tbFundDetails FD1 "
                           "WHERE  (FD1.FndDetailFndID = tbFundDetails.FndDetailFndID AND "
                           "FD1.FndDetailAuswahlID = ") +
            idText(newID) + QStringLiteral("))");
        runAndLog(scope, {remap(t.table, t.main, newID, t.main, oldID),
                          remap(t.table, t.sub, newID, t.sub, oldID, QString(),
                                t.guarded ? guard : QString())});
        break;
    }
    case 2: {
        // The new entry's parent becomes the main entry of every holder of
        // the old main entry, whatever sub entry it had.
        qint32 parent = 0;
        scope.step([&] { parent = w.getParentID(newID, QStringLiteral("tbAuswahlImp")); });
        if (scope.left())
            return;
        runAndLog(scope,
                  {remap(t.table, t.sub, newID, t.main, oldID),
                   remap(t.table, t.main, parent, t.main, oldID)},
                  {1, 0});
        break;
    }
    case 3: {
        const QString more = t.raiseMainHolders ? QStringLiteral(" OR ") + QLatin1String(t.main) +
                                                      QStringLiteral(" = ") + idText(oldID)
                                                : QString();
        runAndLog(scope, {remap(t.table, t.main, newID, t.sub, oldID, more),
                          remap(t.table, t.sub, 0, t.sub, oldID)});
        break;
    }
    default:
        break;
    }
}

void replaceIn(frmACADShow &w, ErrPtnr::Scope &scope, qint16 category, qint32 oldID, qint32 newID)
{
    const Category *c = categoryOf(category);
    if (!c)
        return;
    QList<Statement> plain;
    for (const Column &col : c->columns)
        plain << remap(col.table, col.column, newID, col.column, oldID);
    if (!plain.isEmpty())
        runAndLog(scope, plain);
    if (c->twoLevel && !scope.left())
        remapTwoLevel(w, scope, *c->twoLevel, oldID, newID);
}

void removeIn(ErrPtnr::Scope &scope, qint16 category, qint32 id)
{
    const Category *c = categoryOf(category);
    if (!c)
        return;
    QList<Statement> plain;
    for (const Column &col : c->columns)
        plain << removal(col.table, col.column, c->removalDeletes, id);
    if (!plain.isEmpty())
        runAndLog(scope, plain);
    if (const TwoLevel *t = c->twoLevel)
        runAndLog(scope, {removal(t->table, t->main, t->removalDeletes, id),
                          removal(t->table, t->sub, t->removalDeletes, id)});
}

} // namespace AcadRemap

void frmACADShow::replaceAuswahlID(qint16 category, qint32 oldID, qint32 newID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub replaceAuswahlID(iKat As Integer, "
                                              "oldID As Long, newID As Long)"));
    AcadRemap::replaceIn(*this, scope, category, oldID, newID);
}

void frmACADShow::removeAuswahlID(qint16 category, qint32 id)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Sub removeAuswahlID(iKat As Integer, ID As Long)"));
    AcadRemap::removeIn(scope, category, id);
}

qint16 frmACADShow::compareLevels(qint32 oldID, qint32 newID)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Function compareLevels(oldID As Long, newID As Long) As "
                             "Integer"));
    qint16 result = 0;
    scope.step([&] {
        const int i = AcadRemap::levelOf(
            oldID, [this](qint32 e) { return getParentID(e, QStringLiteral("tbAuswahl")); });
        const int j = AcadRemap::levelOf(
            newID, [this](qint32 e) { return getParentID(e, QStringLiteral("tbAuswahlImp")); });
        result = AcadRemap::relation(i, j);
    });
    return result;
}

qint32 frmACADShow::getParentID(qint32 id, const QString &table)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Function getParentID(ID As Long, sTable As String) As Long"));
    qint32 parent = 0;
    scope.step([&] {
        const QString text =
            Navigation::getSQLResult(QStringLiteral("AuswahlNr"), table,
                                     QStringLiteral("AuswahlID = ") + QString::number(id));
        parent = text.isEmpty() ? 0 : AcadRemap::wholeNumber(text);
    });
    return parent;
}
