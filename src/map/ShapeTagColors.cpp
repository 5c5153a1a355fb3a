#include "ShapeTagColors.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Schema.h"

#include <QVariantList>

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
    c.clearCatalogCache();
}

qint32 run(Connection &c, const QString &sql, const QVariantList &binds = {})
{
    return Navigation::UpdateSQL(sql, binds, nullptr, &c);
}

} // namespace

void apply(const QStringList &tags, Connection *connection)
{
    Connection &c = connection ? *connection : *Module1::dbConnection();
    ensureSessionTable(c);
    Transaction tx(c);
    // Every shape gets a grey row; rows of deleted shapes go.
    run(c, QStringLiteral("DELETE FROM tbShapesAttributes"));
    run(c,
        QStringLiteral("INSERT INTO tbShapesAttributes (ShapeID, foreColor, backColor, "
                       "lineType, solid, hatch, width, lorder) SELECT ShapeID, ?, ?, 0, 1, -1, "
                       "1, -1 FROM tbShapes"),
        {kGreyLine, kGreyFill});
    if (tags.isEmpty() || (tags.size() == 1 && tags.first().isEmpty())) {
        tx.commit();
        return;
    }
    // From the last entry to the first: a later statement overwrites, so
    // the entry nearest the front wins. Where one pattern matches several
    // groups of a shape, the group first by name gives the colours.
    const qsizetype last = tags.size() - 1;
    for (qsizetype i = last; i >= 0; --i) {
        const QString &pattern = tags.at(i);
        run(c,
            QStringLiteral("UPDATE tbShapesAttributes SET (lorder, foreColor, backColor) = "
                           "(SELECT CAST(? AS INTEGER), tbShapeTags.ForeColor, "
                           "tbShapeTags.BackColor FROM tbShapeTags WHERE tbShapeTags.ShapeID = "
                           "tbShapesAttributes.ShapeID AND tbShapeTags.Tag LIKE ? ORDER BY "
                           "tbShapeTags.Tag LIMIT 1) WHERE EXISTS (SELECT tbShapeTags.ShapeID "
                           "FROM tbShapeTags WHERE tbShapeTags.ShapeID = "
                           "tbShapesAttributes.ShapeID AND tbShapeTags.Tag LIKE ?)"),
            {static_cast<qint32>(last - i), pattern, pattern});
    }
    // Inner contours are drawn as their outer shape.
    run(c, QStringLiteral("UPDATE tbShapesAttributes SET (lorder, foreColor, backColor) = "
                          "(SELECT src.lorder, src.foreColor, src.backColor FROM "
                          "tbShapesAttributes AS src, tbShapes WHERE tbShapes.ShapeID = "
                          "tbShapesAttributes.ShapeID AND src.ShapeID = tbShapes.ParentID) WHERE "
                          "EXISTS (SELECT tbShapes.ShapeID FROM tbShapesAttributes AS src, "
                          "tbShapes WHERE tbShapes.ShapeID = tbShapesAttributes.ShapeID AND "
                          "src.ShapeID = tbShapes.ParentID)"));
    tx.commit();
}

} // namespace ShapeTagColors
