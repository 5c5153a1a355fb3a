/*
 * Keeps named groups of shapes without a record for the group itself: its colours and visibility
 * are read from rows of its members and copied into each row added. Adding therefore looks up
 * visibility and colours first and inserts afterwards. Both directions also write tbShapes.DrawMe,
 * for the shape and for the shapes whose ParentID names it, so that the drawing flag follows the
 * membership.
 */
#include "Module1_shapeTags.h"

#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/SqlDialect.h"
#include "pictures/mHelpPic_draw.h"

#include <QVariantList>

namespace Module1 {
namespace {

QString tagsModule()
{
    return QStringLiteral("Module1");
}

// The group's visibility: ShowMe of its first row, 1 for a new group.
qint32 tagVisibility(const QString &tag)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT ShowMe FROM tbShapeTags WHERE Tag = ?"), {tag});
    // The order of the tests matters: the field is read only when there is a row. Null and an
    // empty text count as visible, like a missing group.
    if (!rs.isOpen() || rs.isEOF() || rs.field(0).isNull() || rs.field(0).toString().isEmpty())
        return 1;
    return rs.field(0).toLong();
}

// The colours a new member row gets; (0, 0) asks for the group's, or for a
// new pair when the group has none, and the pair chosen is handed back.
void chooseColors(const QString &tag, qint32 &foreColor, qint32 &backColor)
{
    // One colour other than 0 is enough to count as given: (0, 255) is kept as it stands.
    if (foreColor != 0 || backColor != 0)
        return;
    const std::array<qint32, 2> group = getTagColors(tag);
    if (group[0] != 0 || group[1] != 0) {
        foreColor = group[0];
        backColor = group[1];
        return;
    }
    // Dark contours, light fills.
    foreColor = mHelpPic::randomColor(0, 100);
    // This range starts above 100, where the line's range ends, so the two ranges do not overlap.
    backColor = mHelpPic::randomColor(140, 255);
}

bool insertMember(qint32 shapeID, const QString &tag, qint32 foreColor, qint32 backColor,
                  qint32 visible)
{
    // Only the insert decides the result; the outcome of the DrawMe update below is not part of
    // it.
    const bool stored =
        Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, "
                                             "BackColor, ShowMe) VALUES (?, ?, ?, ?, ?)"),
                              QVariantList{shapeID, tag, foreColor, backColor, visible}) ==
        Navigation::UpdateResult::Done;
    // The shape follows the group's visibility even when it was a member
    // already.
    Navigation::UpdateSQL(
        QStringLiteral("UPDATE tbShapes SET DrawMe = ? WHERE ShapeID = ? OR ParentID = ?"),
        QVariantList{visible, shapeID, shapeID});
    return stored;
}

void requireShapes(const QList<qint32> &shapeIDs)
{
    // Called before anything is read or written, so an empty list changes nothing.
    if (shapeIDs.isEmpty())
        throw SedimoError::outOfRange(tagsModule());
}

} // namespace

bool addShapeToTag(qint32 shapeID, const QString &tag, qint32 &foreColor, qint32 &backColor)
{
    const qint32 visible = tagVisibility(tag);
    chooseColors(tag, foreColor, backColor);
    return insertMember(shapeID, tag, foreColor, backColor, visible);
}

bool addShapesToTag(const QList<qint32> &shapeIDs, const QString &tag, qint32 &foreColor,
                    qint32 &backColor)
{
    requireShapes(shapeIDs);
    const qint32 visible = tagVisibility(tag);
    // Chosen before the loop, so that all shapes of the call share one pair, which the caller gets
    // back through the references.
    chooseColors(tag, foreColor, backColor);
    bool stored = false;
    for (qint32 shapeID : shapeIDs)
        stored = insertMember(shapeID, tag, foreColor, backColor, visible);
    return stored;
}

std::array<qint32, 2> getTagColors(const QString &tag)
{
    // When members differ in colour, the sort makes the choice repeatable: the pairs (5, 9) and
    // (3, 200) give (3, 200).
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT DISTINCT ForeColor, BackColor FROM tbShapeTags WHERE Tag = ? "
                       "ORDER BY ForeColor, BackColor"),
        {tag});
    if (!rs.isOpen() || rs.isEOF())
        return {0, 0};
    return {Module1::nzLong(rs.field(0)), Module1::nzLong(rs.field(1))};
}

QString getShapeTags(qint32 shapeID)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT Tag FROM tbShapeTags WHERE ShapeID = ? ORDER BY Tag"), {shapeID});
    QStringList names;
    // Testing isOpen in the loop condition makes a query without a result end as an empty text.
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        names.append(rs.field(0).toString());
    return names.join(QStringLiteral(", "));
}

bool removeShapeFromTag(qint32 shapeID, const QString &tag)
{
    return removeShapesFromTag({shapeID}, tag);
}

bool removeShapesFromTag(const QList<qint32> &shapeIDs, const QString &tag)
{
    requireShapes(shapeIDs);
    QVariantList ids;
    for (qint32 id : shapeIDs)
        ids.append(id);
    bool removed = false;
    // The ids are split so that a long list does not have to fit into one statement. Each chunk
    // runs its three statements before the next one starts.
    for (const SqlDialect::InChunk &c : SqlDialect::inChunks(ids)) {
        // The placeholders stand in the text twice, so the values are bound twice: ids 4 and 7 are
        // passed as 4, 7, 4, 7.
        Navigation::UpdateSQL(QStringLiteral("UPDATE tbShapes SET DrawMe = 1 WHERE ShapeID IN ") +
                                  c.placeholders + QStringLiteral(" OR ParentID IN ") +
                                  c.placeholders,
                              c.values + c.values);
        // The inner contours' rows go with the outer shape's membership.
        Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbShapeTags WHERE Tag = ? AND ShapeID "
                                             "IN (SELECT ShapeID FROM tbShapes WHERE ParentID "
                                             "IN ") +
                                  c.placeholders + QStringLiteral(")"),
                              QVariantList{tag} + c.values);
        // The tag is bound ahead of the ids because its placeholder comes first. Each chunk
        // overwrites the result, so the return value speaks for the last one.
        removed = Navigation::UpdateSQL(
                      QStringLiteral("DELETE FROM tbShapeTags WHERE Tag = ? AND ShapeID IN ") +
                          c.placeholders,
                      QVariantList{tag} + c.values) == Navigation::UpdateResult::Done;
    }
    return removed;
}

} // namespace Module1
