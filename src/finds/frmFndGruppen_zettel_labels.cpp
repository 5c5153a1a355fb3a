// The small labels of many find groups at once: each group's ticket texts
// as the finds window shows them, without showing each group.
#include "frmFndGruppen_zettel_queries.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <QTextDocument>

namespace FndTicket {

namespace {

constexpr int kGroupsPerStatement = 500;

const char *const kLabelKoord[6] = {"FndKoordX",      "FndKoordY",    "FndKoordZ",
                                    "FndKoordRechts", "FndKoordHoch", "FndKoordHueNN"};

// A context list as its combo holds it: entry texts by item data, the
// first of an id winning.
using Entries = QHash<qint32, QString>;

Entries entriesOf(Recordset list)
{
    Entries e;
    if (!list.isOpen())
        return e;
    for (list.moveFirst(); !list.isEOF(); list.moveNext()) {
        const qint32 id = Module1::nzLong(list.field(0));
        if (!e.contains(id))
            e.insert(id, list.field(1).toString());
    }
    return e;
}

// A text box's text as its ticket shows it: its line ends as the box reads
// them back, each CR LF.
QString boxText(const QString &stored)
{
    QTextDocument box;
    box.setPlainText(stored);
    return box.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The combo's choice of the stored id: its entry's text, "" for Null or an
// id the list does not hold.
struct Choice
{
    bool found = false;
    QString text;
    qint32 id = 0; // what the next list is filled for: 0 without a text
};

Choice choose(const Entries &list, const FieldValue &stored)
{
    Choice c;
    if (stored.isNull() || stored.isEmpty())
        return c;
    const auto it = list.constFind(Module1::nzLong(stored));
    if (it == list.constEnd())
        return c;
    c.found = true;
    c.text = *it;
    c.id = c.text.isEmpty() ? 0 : it.key();
    return c;
}

class ContextLists
{
public:
    const Entries &features(qint32 scope)
    {
        return cached(m_features, QString::number(scope), [&] { return featureEntries(scope); });
    }
    const Entries &trenches(quint8 scheme, qint32 feature, qint32 scope)
    {
        return cached(m_trenches, QStringLiteral("%1 %2 %3").arg(scheme).arg(feature).arg(scope),
                      [&] { return trenchEntries(scheme, feature, scope); });
    }
    const Entries &areas(quint8 scheme, qint32 trench, qint32 feature)
    {
        return cached(m_areas, QStringLiteral("%1 %2 %3").arg(scheme).arg(trench).arg(feature),
                      [&] { return areaEntries(scheme, trench, feature); });
    }
    quint8 scheme(qint32 asg)
    {
        auto it = m_schemes.constFind(asg);
        if (it == m_schemes.constEnd())
            it = m_schemes.insert(asg, quint8(Navigation::getAsgZeit(asg)));
        return *it;
    }

private:
    template <typename Read>
    const Entries &cached(QHash<QString, Entries> &cache, const QString &key, const Read &read)
    {
        auto it = cache.find(key);
        if (it == cache.end())
            it = cache.insert(key, entriesOf(read()));
        return *it;
    }
    QHash<QString, Entries> m_features, m_trenches, m_areas;
    QHash<qint32, quint8> m_schemes;
};

} // namespace

QList<LabelTicket> labelTickets(const QList<qint32> &ids, bool searchSet, qint32 currentAsg,
                                const QList<QPair<qint32, QString>> &areasShown)
{
    QHash<qint32, LabelTicket> byId;
    ContextLists lists;
    qint32 current = currentAsg;
    Entries areaList;
    for (const auto &[id, text] : areasShown)
        if (!areaList.contains(id))
            areaList.insert(id, text);
    for (qsizetype from = 0; from < ids.size(); from += kGroupsPerStatement) {
        const QList<qint32> part = ids.mid(from, kGroupsPerStatement);
        QVariantList binds;
        QStringList marks;
        for (qint32 id : part) {
            binds << id;
            marks << QStringLiteral("?");
        }
        Recordset r = Navigation::executeSQL(
            QStringLiteral("SELECT FndGrpID, FndAsgNr, FndNr, FndDatum, FndLage, FndMemo, "
                           "FndSonstiges, FndKoordX, FndKoordY, FndKoordZ, FndKoordRechts, "
                           "FndKoordHoch, FndKoordHueNN, FndBfnNr, FndSchnitt, FndFlaeche, "
                           "FndBfnFlaeche FROM tbFundGrp WHERE FndGrpID IN (") +
                marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
            binds);
        QHash<qint32, long> rowOf;
        for (; r.isOpen() && !r.isEOF(); r.moveNext())
            rowOf.insert(Module1::nzLong(r.field(0)), r.absolutePosition());
        // The texts in the list's order: the current excavation passes on
        // from group to group as the window shows them.
        for (qint32 id : part) {
            if (!rowOf.contains(id))
                continue;
            r.setAbsolutePosition(rowOf.value(id));
            LabelTicket &t = byId[id];
            t.grpId = id;
            const FieldValue asg = r.field(QStringLiteral("FndAsgNr"));
            t.asgId = Module1::nzLong(asg);
            if (!Navigation::isEmptyValue(asg))
                current = Module1::nzLong(asg);
            const FieldValue nr = r.field(QStringLiteral("FndNr"));
            t.fndNr = Navigation::isEmptyValue(nr) ? QString() : nr.toString();
            const FieldValue date = r.field(QStringLiteral("FndDatum"));
            t.datum = Navigation::isEmptyValue(date)
                          ? QString()
                          : GermanFormat::date(date.toDateTime().date());
            const auto free = [&](const char *column) {
                const FieldValue v = r.field(QLatin1String(column));
                return v.isNull() ? QString() : v.toString();
            };
            t.lage = free("FndLage");
            t.sonstiges = boxText(free("FndMemo"));
            t.bemerkung = boxText(free("FndSonstiges"));
            for (int i = 0; i < 6; ++i)
                t.koord[i] = coordinateText(r.field(QLatin1String(kLabelKoord[i])));
            // The context combos, filled and chosen as the window does.
            const qint32 scope = searchSet ? (Navigation::isEmptyValue(asg) ? 0 : t.asgId)
                                           : current;
            const quint8 scheme = lists.scheme(t.asgId);
            const Choice feature =
                choose(lists.features(scope), r.field(QStringLiteral("FndBfnNr")));
            const Choice trench = choose(lists.trenches(scheme, feature.id, scope),
                                         r.field(QStringLiteral("FndSchnitt")));
            // The areas are listed anew for a trench the group's trench
            // list holds; otherwise the list stays as it was.
            if (trench.found)
                areaList = lists.areas(scheme, trench.id, feature.id);
            const Choice area = choose(areaList, r.field(scheme == 1 ? QStringLiteral("FndFlaeche")
                                                                   : QStringLiteral("FndBfnFlaeche")));
            t.bfnNr = feature.text;
            t.schnitt = trench.text;
            t.flaeche = area.text;
        }
    }
    QList<LabelTicket> out;
    out.reserve(byId.size());
    for (qint32 id : ids)
        if (byId.contains(id))
            out.append(byId.value(id));
    return out;
}

} // namespace FndTicket
