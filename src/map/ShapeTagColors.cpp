#include "ShapeTagColors.h"

#include "Module1_shapes_internal.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Schema.h"

#include "core/db/SqlDialect.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QVariantList>
#include <algorithm>
#include <exception>
#include <map>
#include <tuple>

namespace ShapeTagColors {
namespace {

const QString kTable = QStringLiteral("tbShapesAttributes");

bool sessionTableExists(Connection &c)
{
    // The catalogue of this session's temporary tables alone: the stored
    // table of that name does not count.
    const QString sql =
        c.kind() == 2
            ? QStringLiteral("SELECT 1 WHERE to_regclass('pg_temp.tbshapesattributes') IS NOT NULL")
            : QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND "
                             "lower(name) = 'tbshapesattributes'");
    return !c.queryColumn(sql).isEmpty();
}

// This session's table of drawing attributes, made from the definition of
// the stored one. Made once per session and never dropped: a statement that
// a server keeps prepared stays on the table it found, so the temporary
// table must be there before the first statement naming it is prepared.
// Creating it through the connection makes the connection forget its kept
// statements.
void ensureSessionTable(Connection &c)
{
    if (sessionTableExists(c))
        return;
    const Schema::Table *t = Schema::table(kTable);
    if (!t)
        throw SedimoError::objectNotSet(QStringLiteral("ShapeTagColors"));
    const QStringList ddl = c.kind() == 2 ? Schema::postgresDdl(*t) : Schema::sqliteDdl(*t);
    const QString create = QStringLiteral("CREATE TABLE IF NOT EXISTS ");
    bool made = false;
    for (const QString &statement : ddl) {
        if (!statement.startsWith(create))
            continue; // the collations exist with the stored schema
        c.executeRaw(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") +
                     statement.mid(create.size()));
        made = true;
    }
    if (!made)
        throw SedimoError::objectNotSet(QStringLiteral("ShapeTagColors"));
    // The catalogue answers the connection keeps stay: whether the map has
    // group colours at all is a question about the stored table.
}

// An order no rebuild writes: marks a row to be written again in full.
constexpr qint32 kUnknownOrder = -2;

// What a shape is drawn with.
struct Attributes
{
    qint32 foreColor = kGreyLine;
    qint32 backColor = kGreyFill;
    qint32 lorder = -1;
};

// For each group name, the order value of the first entry whose pattern it
// matches (-1: none). The database decides the match, with its own LIKE,
// once per name and entry rather than once per member row.
QHash<QString, qint32> orderOfNames(Connection &c, const QStringList &names,
                                    const QStringList &tags)
{
    QHash<QString, qint32> order;
    const qsizetype last = tags.size() - 1;
    struct Pair
    {
        QString name;
        qsizetype entry;
    };
    QList<Pair> pairs;
    for (const QString &name : names) {
        order.insert(name, -1);
        for (qsizetype i = 0; i <= last; ++i)
            pairs.append({name, i});
    }
    constexpr qsizetype kPairsPerQuery = 100;
    for (qsizetype from = 0; from < pairs.size(); from += kPairsPerQuery) {
        const qsizetype to = std::min(pairs.size(), from + kPairsPerQuery);
        QStringList columns;
        QVariantList binds;
        for (qsizetype k = from; k < to; ++k) {
            columns.append(QStringLiteral("CASE WHEN ? LIKE ? THEN 1 ELSE 0 END"));
            binds << pairs[k].name << tags.at(pairs[k].entry);
        }
        // A statement that fails was reported; its names stay unmatched.
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), binds, &c);
        if (!rs.isOpen() || rs.isEOF())
            continue;
        for (qsizetype k = from; k < to; ++k) {
            if (Module1::nzLong(rs.field(static_cast<int>(k - from))) == 0)
                continue;
            const qint32 value = static_cast<qint32>(last - pairs[k].entry);
            if (value > order.value(pairs[k].name))
                order.insert(pairs[k].name, value);
        }
    }
    return order;
}

// The attributes each shape's own groups give it.
QHash<qint32, Attributes> groupColours(Connection &c, const QStringList &tags)
{
    struct Member
    {
        qint32 shapeID;
        QString tag;
        qint32 foreColor, backColor;
    };
    QList<Member> members;
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT ShapeID, Tag, ForeColor, BackColor FROM tbShapeTags"), {}, &c,
        CursorLocation::Server);
    QSet<QString> distinct;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        Member m{Module1::nzLong(rs.field(0)), rs.field(1).toString(), Module1::nzLong(rs.field(2)),
                 Module1::nzLong(rs.field(3))};
        distinct.insert(m.tag);
        members.append(std::move(m));
    }
    rs.close();
    // Where one entry matches several groups of a shape, the group first by
    // name gives the colours: German order without regard to case.
    QStringList names(distinct.cbegin(), distinct.cend());
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    QHash<QString, qsizetype> rank;
    for (qsizetype i = 0; i < names.size(); ++i)
        rank.insert(names[i], i);
    const QHash<QString, qint32> order = orderOfNames(c, names, tags);

    QHash<qint32, Attributes> out;
    QHash<qint32, qsizetype> winnerRank;
    for (const Member &m : std::as_const(members)) {
        const qint32 value = order.value(m.tag, -1);
        if (value < 0)
            continue;
        const auto found = out.constFind(m.shapeID);
        if (found != out.cend() &&
            (found->lorder > value ||
             (found->lorder == value && winnerRank.value(m.shapeID) <= rank.value(m.tag))))
            continue;
        out.insert(m.shapeID, {m.foreColor, m.backColor, value});
        winnerRank.insert(m.shapeID, rank.value(m.tag));
    }
    return out;
}

} // namespace

void apply(const QStringList &tags, Connection *connection)
{
    Connection &c = connection ? *connection : *Module1::dbConnection();
    ensureSessionTable(c);

    // Each shape with its outline, when it is an inner contour.
    QList<std::pair<qint32, qint32>> shapes;
    QSet<qint32> known;
    {
        Recordset rs =
            Navigation::executeSQL(QStringLiteral("SELECT ShapeID, ParentID FROM tbShapes"), {}, &c,
                                   CursorLocation::Server);
        if (!rs.isOpen())
            return; // reported; the rows of the last rebuild stay
        for (; !rs.isEOF(); rs.moveNext()) {
            shapes.append({Module1::nzLong(rs.field(0)), Module1::nzLong(rs.field(1))});
            known.insert(shapes.last().first);
        }
    }
    const bool allGrey = tags.isEmpty() || (tags.size() == 1 && tags.first().isEmpty());
    const QHash<qint32, Attributes> coloured =
        allGrey ? QHash<qint32, Attributes>() : groupColours(c, tags);

    // The rows as they are: a redraw with the same groups changes none of
    // them, and writing 50,000 rows again would cost more than all the rest.
    QHash<qint32, Attributes> current;
    {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT ShapeID, foreColor, backColor, lorder, lineType, solid, hatch, "
                           "width FROM tbShapesAttributes"),
            {}, &c, CursorLocation::Server);
        if (!rs.isOpen())
            return;
        for (; !rs.isEOF(); rs.moveNext()) {
            Attributes a{Module1::nzLong(rs.field(1)), Module1::nzLong(rs.field(2)),
                         Module1::nzLong(rs.field(3))};
            if (Module1::nzLong(rs.field(4)) != 0 || Module1::nzLong(rs.field(5)) != 1 ||
                Module1::nzLong(rs.field(6)) != -1 || Module1::nzLong(rs.field(7)) != 1)
                a.lorder = kUnknownOrder; // rewritten in full
            current.insert(Module1::nzLong(rs.field(0)), a);
        }
    }

    // What each row must hold: the shape's own group colours, or those of
    // its outline for an inner contour (grey outlines included). The rows
    // that differ are written by one statement per colouring, which names
    // all its shapes in one bound text.
    using Colouring = std::tuple<qint32, qint32, qint32>;
    std::map<Colouring, QList<qint32>> inserts, updates;
    for (const auto &[shapeID, parentID] : std::as_const(shapes)) {
        const qint32 source = parentID != 0 && known.contains(parentID) ? parentID : shapeID;
        const Attributes a = coloured.value(source);
        const Colouring key = std::make_tuple(a.foreColor, a.backColor, a.lorder);
        const auto found = current.constFind(shapeID);
        if (found == current.cend())
            inserts[key].append(shapeID);
        else if (found->foreColor != a.foreColor || found->backColor != a.backColor ||
                 found->lorder != a.lorder)
            updates[key].append(shapeID);
        current.remove(shapeID);
    }
    const QList<qint32> gone = current.keys(); // rows of deleted shapes

    std::exception_ptr failure;
    {
        Transaction tx(c);
        try {
            using Module1::ShapeStore::idRows;
            if (!gone.isEmpty()) {
                const Module1::ShapeStore::IdRows ids = idRows(c, gone);
                c.executeRaw(QStringLiteral("DELETE FROM tbShapesAttributes WHERE ShapeID IN "
                                            "(SELECT j.value FROM ") +
                                 ids.source + QLatin1Char(')'),
                             {ids.text});
            }
            for (const auto &[key, shapeIDs] : updates) {
                const Module1::ShapeStore::IdRows ids = idRows(c, shapeIDs);
                c.executeRaw(
                    QStringLiteral("UPDATE tbShapesAttributes SET foreColor = CAST(? AS "
                                   "INTEGER), backColor = CAST(? AS INTEGER), lorder = "
                                   "CAST(? AS INTEGER), lineType = 0, solid = 1, hatch = "
                                   "-1, width = 1 WHERE ShapeID IN (SELECT j.value FROM ") +
                        ids.source + QLatin1Char(')'),
                    {std::get<0>(key), std::get<1>(key), std::get<2>(key), ids.text});
            }
            for (const auto &[key, shapeIDs] : inserts) {
                const Module1::ShapeStore::IdRows ids = idRows(c, shapeIDs);
                c.executeRaw(QStringLiteral("INSERT INTO tbShapesAttributes (ShapeID, foreColor, "
                                            "backColor, lineType, solid, hatch, width, lorder) "
                                            "SELECT j.value, CAST(? AS INTEGER), CAST(? AS "
                                            "INTEGER), 0, 1, -1, 1, CAST(? AS INTEGER) FROM ") +
                                 ids.source,
                             {std::get<0>(key), std::get<1>(key), std::get<2>(key), ids.text});
            }
            tx.commit();
        } catch (...) {
            failure = std::current_exception(); // the rows of the last rebuild stay
        }
    }
    if (!failure)
        return;
    // Reported as the statement service reports a failure, once the
    // transaction is rolled back.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        auto scope =
            ErrPtnr::Scope::withoutEntry(QStringLiteral("ShapeTagColors"), QStringLiteral("apply"));
        scope.fail(e);
    }
}

} // namespace ShapeTagColors
