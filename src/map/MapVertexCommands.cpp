/*
 * Inserts, changes or deletes one vertex of a stored shape on the user's request. The commands
 * share one course: ask the user, read shape and vertex number from the tree's tag, change the
 * rows inside a transaction, remeasure the shape, commit, and only then report success. Each step
 * runs under an error scope, and the command ends as soon as that scope has been left. The vertex
 * numbers of a shape are kept in sequence, so inserting and deleting also renumber the vertices
 * that follow.
 */
#include "MapVertexCommands.h"

#include "Module1_shapes.h"
#include "Module1_shapes_internal.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/modInputForm.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace MapVertexCommands {

namespace {

const QString kObject = QStringLiteral("frmMain");

struct Vertex
{
    qint32 shapeID = 0;
    qint32 number = 0;
};

// The chosen vertex as the tree hands it over; none for anything that is
// not two whole numbers, so no handed text becomes part of a statement.
std::optional<Vertex> parseVertex(const QString &tag)
{
    // The tag has the form shape ID, semicolon, vertex number: "12;3" is vertex 3 of shape 12.
    // Blanks round the numbers are accepted, a third part is not.
    const QStringList parts = tag.split(QLatin1Char(';'));
    if (parts.size() != 2)
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    Vertex v{parts[0].trimmed().toInt(&ok1), parts[1].trimmed().toInt(&ok2)};
    if (!ok1 || !ok2)
        return std::nullopt;
    return v;
}

// The coordinate the user types, preset with the vertex's values; none when
// cancelled or wrong (then after "Falsche Eingabe").
std::optional<Coordinate> askCoordinate(const QString &title, const QString &preset)
{
    const QString answer = modInputForm::InputBoxEx(
        QStringLiteral("Geben Sie bitte den Rechts- und Hochwert und optional die Höhe mit "
                       "Komma getrennt ein"),
        title, preset);
    // Cancelling and confirming an empty box look the same here, and both end without a message.
    if (answer.isEmpty())
        return std::nullopt;
    const std::optional<Coordinate> c = parseCoordinate(answer);
    if (!c)
        DialogService::msgBox(QStringLiteral("Falsche Eingabe"), MsgStyle::OKOnly, programTitle());
    return c;
}

// The aggregate's name is placed in the statement as text, since it cannot be bound as a
// parameter; it must therefore come from a constant in the code, as "MAX" and "MIN" do. Over no
// rows SQL still returns one row holding Null, so a shape without vertices goes through nzLong and
// not through the isEOF case.
qint32 koordNumber(Connection &c, const char *aggregate, qint32 shapeID)
{
    Recordset rs = c.query(QStringLiteral("SELECT ") + QLatin1String(aggregate) +
                               QStringLiteral("(ShapeKoordNumber) FROM tbShapeKoordinaten WHERE "
                                              "ShapeID = ?"),
                           {shapeID});
    return rs.isEOF() ? 0 : Module1::nzLong(rs.field(0));
}

void tell(const QString &text)
{
    DialogService::msgBox(text, MsgStyle::OKOnly, programTitle());
}

} // namespace

std::optional<Coordinate> parseCoordinate(const QString &typed)
{
    // A number with a point as the decimal separator, as the tree writes it.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    // The comma only separates values, so decimals need a point: "1,5" is read as x = 1 and y = 5,
    // and "1,5,2,5" is refused for its four parts.
    const QStringList parts = typed.split(QLatin1Char(','));
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    // The height stays 0 when only two values are typed.
    double v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        if (!number.match(parts[i]).hasMatch())
            return std::nullopt;
        v[i] = parts[i].trimmed().toDouble();
        if (!std::isfinite(v[i]))
            return std::nullopt;
    }
    return Coordinate{v[0], v[1], v[2]};
}

// Places the new vertex directly behind the chosen one. The answer is empty when the user cancels
// or an input is unusable, and "1" once the database step has begun, even if that step then
// changes nothing.
QString insertKoord(const QString &koordTag, const QString &editTag)
{
    ErrPtnr::Scope scope(kObject, QStringLiteral("Private Sub PopUpInsertKoord_Click()"));
    QString result;
    std::optional<Coordinate> at;
    scope.step([&] { at = askCoordinate(QStringLiteral("Gehe zu Koordinate"), editTag); });
    // Read only after the prompt: an unusable tag ends the command without a message, whatever was
    // typed.
    const std::optional<Vertex> v = parseVertex(koordTag);
    if (scope.left() || !at || !v)
        return result;
    bool inserted = false;
    scope.step([&] {
        result = QStringLiteral("1");
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        const qint32 max = koordNumber(c, "MAX", v->shapeID);
        // Behind the last vertex nothing has to move. Otherwise the followers go up by one in two
        // moves: with vertices 1, 2, 3 and an insertion behind 1, max is 3, so 2 and 3 become 6
        // and 7 and then 3 and 4, which leaves 2 free. Adding 1 directly could collide when 2
        // becomes 3 while the old 3 is still there.
        if (v->number < max) {
            // Through a range above every number in use: the key is checked
            // row by row.
            const QString shift =
                QStringLiteral("UPDATE tbShapeKoordinaten SET ShapeKoordNumber = "
                               "ShapeKoordNumber %1 ? WHERE ShapeID = ? AND ShapeKoordNumber > ?");
            c.execute(shift.arg(QLatin1Char('+')), {max + 1, v->shapeID, v->number});
            c.execute(shift.arg(QLatin1Char('-')), {max, v->shapeID, v->number});
        }
        if (c.execute(QStringLiteral("INSERT INTO tbShapeKoordinaten(ShapeID, "
                                     "ShapeKoordNumber, ShapeKoordX, ShapeKoordY, "
                                     "ShapeKoordZ, lastChange) VALUES(?, ?, ?, ?, ?, ") +
                          Module1::ShapeStore::nowLiteral() + QStringLiteral(")"),
                      {v->shapeID, v->number + 1, at->x, at->y, at->z}) < 1)
            return;
        // Must follow the last change to the vertices, so that it works on their final state, and
        // precede the commit, so that what it writes through this connection belongs to the same
        // transaction.
        Module1::ShapeStore::remeasure(c, v->shapeID);
        tx.commit();
        // Set only after the commit, so a failure on the way cannot lead to the success message.
        inserted = true;
    });
    if (scope.left() || !inserted)
        return result;
    // Shown outside the database step, when the transaction object is already gone: an open
    // message box holds no transaction open.
    scope.step([&] { tell(QStringLiteral("Die Koordinate wurde eingefügt")); });
    return result;
}

// Overwrites the position of the chosen vertex and leaves its number alone. All three values are
// replaced, so leaving out the height sets it to 0 and does not keep the old one.
QString editKoord(const QString &koordTag, const QString &editTag)
{
    ErrPtnr::Scope scope(kObject, QStringLiteral("Private Sub PopUpEditKoord_Click()"));
    QString result;
    std::optional<Coordinate> at;
    scope.step([&] { at = askCoordinate(QStringLiteral("Koordinate"), editTag); });
    const std::optional<Vertex> v = parseVertex(koordTag);
    if (scope.left() || !at || !v)
        return result;
    bool changed = false;
    scope.step([&] {
        result = QStringLiteral("1");
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        // No matching row means the vertex no longer exists; the return then skips remeasuring,
        // commit and message, though the answer is already "1".
        if (c.execute(QStringLiteral("UPDATE tbShapeKoordinaten SET ShapeKoordX = ?, "
                                     "ShapeKoordY = ?, ShapeKoordZ = ?, lastChange = ") +
                          Module1::ShapeStore::nowLiteral() +
                          QStringLiteral(" WHERE ShapeID = ? AND ShapeKoordNumber = ?"),
                      {at->x, at->y, at->z, v->shapeID, v->number}) < 1)
            return;
        Module1::ShapeStore::remeasure(c, v->shapeID);
        tx.commit();
        changed = true;
    });
    if (scope.left() || !changed)
        return result;
    scope.step([&] { tell(QStringLiteral("Die Koordinate wurde geändert")); });
    return result;
}

// Removes the chosen vertex after a confirmation and closes the gap in the numbering. The answer
// follows the same rule as for inserting, so it is "1" even when the last vertex is refused.
QString deleteKoord(const QString &koordTag)
{
    ErrPtnr::Scope scope(kObject, QStringLiteral("Private Sub PopUpDeleteKoord_Click()"));
    QString result;
    bool confirmed = false;
    scope.step([&] {
        confirmed = DialogService::msgBox(
                        QStringLiteral("Möchten Sie diese Koordinate wirklich löschen?"),
                        MsgStyle::YesNo | MsgStyle::Question,
                        QStringLiteral("Löschen bestätigen")) == MsgResult::Yes;
    });
    const std::optional<Vertex> v = parseVertex(koordTag);
    if (scope.left() || !confirmed || !v)
        return result;
    bool deleted = false;
    bool onlyVertex = false;
    scope.step([&] {
        result = QStringLiteral("1");
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        // Both numbers are read before the deletion, because the renumbering below relies on the
        // highest number from before it.
        const qint32 max = koordNumber(c, "MAX", v->shapeID);
        const qint32 min = koordNumber(c, "MIN", v->shapeID);
        // Equal limits mean a single vertex, whatever its number, and it is kept. A shape without
        // vertices also ends here, as both queries then give the same value.
        onlyVertex = max == min;
        if (onlyVertex)
            return;
        // A vertex that is not there leaves the numbering alone.
        if (c.execute(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE ShapeID = ? AND "
                                     "ShapeKoordNumber = ?"),
                      {v->shapeID, v->number}) < 1)
            return;
        // The reverse of the shift when inserting: up by max, then down by max + 1, in total one
        // less. With vertices 1 to 4 and 2 deleted, 3 and 4 become 7 and 8 and then 2 and 3. The
        // second statement finds the same rows, since raised numbers are still above the deleted
        // one.
        if (v->number < max) {
            const QString shift =
                QStringLiteral("UPDATE tbShapeKoordinaten SET ShapeKoordNumber = "
                               "ShapeKoordNumber %1 ? WHERE ShapeID = ? AND ShapeKoordNumber > ?");
            c.execute(shift.arg(QLatin1Char('+')), {max, v->shapeID, v->number});
            c.execute(shift.arg(QLatin1Char('-')), {max + 1, v->shapeID, v->number});
        }
        Module1::ShapeStore::remeasure(c, v->shapeID);
        tx.commit();
        deleted = true;
    });
    // The flag carries the refusal out of the step, so the message appears after the transaction
    // has ended; deleted is still false then, and the command returns below.
    if (onlyVertex)
        tell(QStringLiteral("Die letzte Koordinate kann nicht gelöscht werden.") + kCrLf +
             QStringLiteral("Mit einem Rechtsklick auf das Objekt können Sie es löschen."));
    if (scope.left() || !deleted)
        return result;
    scope.step([&] { tell(QStringLiteral("Die Koordinate wurde gelöscht")); });
    return result;
}

} // namespace MapVertexCommands
