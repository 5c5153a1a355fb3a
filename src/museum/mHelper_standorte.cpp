/*
 * Builds, renames and deletes branches of the location tree, in which a row of tbStandort names
 * its parent in Standort_Nr, its level in Standort_Kat and its place among its siblings in
 * Sortierung. Input is checked and the user's answers are gathered before the first write, and
 * database work runs inside scope steps. Manual creation marks its first-level rows in LastChange
 * so that deeper levels can find them, while list creation writes one column at a time and reads
 * the new keys back. Creation and deletion span several statements and so use a transaction; a
 * rename is a single UPDATE.
 */
#include "museum/mHelper_standorte.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Navigation_files.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"
#include "core/db/mExportDB_sql.h"
#include "core/mMsgBoxEx.h"
#include "core/mStringFunctions.h"
#include "core/modInputForm.h"
#include "core_ui/cFileOpenSave.h"
#include "museum/StandortChains.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

namespace mHelper {

namespace {

// The module name given to each scope and each SedimoError raised here.
const QString kStandortModule = QStringLiteral("mHelper");

// An id handed over as text: a whole number, nothing else.
bool standortId(const QString &text, qint32 *id)
{
    bool ok = false;
    // Blanks around the number are dropped, so " 12 " gives 12, while "12a", "1.5", an empty text
    // or a number beyond 32 bits fails. Zero and negative numbers pass; whether such a location
    // exists is left to the query that follows.
    const qint32 v = text.trimmed().toInt(&ok);
    if (ok)
        *id = v;
    return ok;
}

// A typed count: a whole number within its range; anything else is no number.
bool standortCount(const QString &text, qint32 low, qint32 high, qint32 *value)
{
    bool ok = false;
    const qint32 v = text.trimmed().toInt(&ok);
    // Both bounds belong to the range: with 1 and 14, "14" is taken and "15" refused. On refusal
    // *value keeps its old content, so the result must be looked at first.
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

// The first value of a read; Null when it has no row.
QVariant standortValue(Connection &conn, const QString &sql, const QVariantList &binds)
{
    Recordset rs = conn.query(sql, binds);
    if (rs.isEOF())
        return QVariant();
    const FieldValue v = rs.field(0);
    // No row, Null and an empty value all come back as an invalid QVariant, so a caller cannot
    // tell a missing location from one without a level. MAX over no matching rows yields one row
    // holding Null, and toInt() on the invalid QVariant then gives 0.
    return v.isNull() || v.isEmpty() ? QVariant() : v.toVariant();
}

std::shared_ptr<Connection> standortConnection()
{
    std::shared_ptr<Connection> conn = Module1::dbConnection();
    // Throws rather than returning null, so callers may dereference the result at once. They call
    // it inside a scope step, so that the step fails when there is no connection.
    if (!conn)
        throw SedimoError(3704,
                          QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht "
                                         "zulässig."),
                          kStandortModule);
    return conn;
}

// One answered level of the manual creation: the stem of the names and how many rows each parent
// gets. Below the first level, "Fach" with a count of 3 gives Fach1, Fach2 and Fach3 under each
// parent.
struct StandortLevel
{
    QString name;
    qint32 count = 0;
};

// The keys the table gave the rows of one column of a list, by parent and
// place (which tell the column's rows apart); every row must have its one.
QHash<QPair<qint32, qint32>, qint32> standortKeys(Connection &conn, const QString &sql,
                                                 const QVariantList &binds,
                                                 const QSet<qint32> &before)
{
    QHash<QPair<qint32, qint32>, qint32> keys;
    for (Recordset rs = conn.query(sql, binds); !rs.isEOF(); rs.moveNext()) {
        const qint32 id = qint32(rs.field(0).toLong());
        // Known ids are skipped ahead of the duplicate test, because an old child may hold the
        // same place under the same parent as a new row and would otherwise raise the error.
        if (before.contains(id))
            continue;
        const QPair<qint32, qint32> at(qint32(rs.field(1).toLong()), qint32(rs.field(2).toLong()));
        if (keys.contains(at))
            throw SedimoError(3021,
                              QStringLiteral("Die neuen Standorte sind nicht eindeutig zu "
                                             "erkennen."),
                              kStandortModule);
        keys.insert(at, id);
    }
    return keys;
}

// Writes the rows of a list below parentId (level f), a column at a time in
// multi-row statements: a row's parent is a row of the column before, whose
// key is read back once that column is written.
void insertStandortList(Connection &conn, const StandortList::Result &list, qint32 parentId,
                        qint32 f)
{
    // The highest column number decides how many passes are made; an empty list gives 0 and no
    // insert.
    qint32 columns = 0;
    for (const StandortList::Row &row : list.rows)
        columns = qMax(columns, row.column + 1);
    // The children the chosen location had before: the first column's new
    // rows are the others.
    QSet<qint32> before;
    for (Recordset rs = conn.query(QStringLiteral("SELECT ID_Standort FROM tbStandort WHERE "
                                                  "Standort_Nr = ?"),
                                   {parentId});
         !rs.isEOF(); rs.moveNext())
        before.insert(qint32(rs.field(0).toLong()));
    const QString head = QStringLiteral("INSERT INTO tbStandort (Standort_Bezeichnung, "
                                        "Standort_Kat, Standort_Nr, Sortierung) VALUES ");
    // Runs parallel to list.rows: the database key of each row, 0 until the row's column has been
    // written and read back.
    QList<qint32> ids(list.rows.size(), 0);
    // For a parent 70 at level 2, a row in column 0 is stored with Standort_Kat 2 + 0 + 1 = 3 and
    // Standort_Nr 70. If the table gives it key 91, its child in column 1 is stored in the next
    // pass with level 4 and Standort_Nr 91.
    for (qint32 c = 0; c < columns; ++c) {
        QList<qsizetype> members;
        QList<QVariantList> values;
        QVariantList parents;
        for (qsizetype i = 0; i < list.rows.size(); ++i) {
            const StandortList::Row &row = list.rows.at(i);
            if (row.column != c)
                continue;
            // A negative row.parent hangs the row directly below parentId. Otherwise it is an
            // index into list.rows and must point to a row of an earlier column, since only those
            // have their key in ids by now.
            const qint32 parent = row.parent < 0 ? parentId : ids.at(row.parent);
            members.append(i);
            values.append({row.name, f + c + 1, parent, row.place});
            // Only neighbouring repeats are left out. A parent whose rows do not stand together
            // comes up again, which lengthens the IN list but finds the same keys.
            if (parents.isEmpty() || parents.last().toInt() != parent)
                parents.append(parent);
        }
        // A long column is spread over several statements, sized by the connection's number of
        // values per statement; each row takes four of them.
        for (const SqlDialect::RowsChunk &chunk :
             SqlDialect::rowChunks(QStringLiteral("(?, ?, ?, ?)"), values,
                                   conn.valuesPerStatement()))
            conn.execute(head + chunk.rows, chunk.values);
        // The last column is no one's parent.
        if (c + 1 == columns)
            break;
        QHash<QPair<qint32, qint32>, qint32> keys;
        if (c == 0) {
            keys = standortKeys(conn,
                                QStringLiteral("SELECT ID_Standort, Standort_Nr, Sortierung FROM "
                                               "tbStandort WHERE Standort_Nr = ?"),
                                {parentId}, before);
        } else {
            // Below new locations only this list's rows stand.
            for (const SqlDialect::InChunk &in : SqlDialect::inChunks(parents)) {
                const auto part = standortKeys(
                    conn,
                    QStringLiteral("SELECT ID_Standort, Standort_Nr, Sortierung FROM "
                                   "tbStandort WHERE Standort_Nr IN ") +
                        in.placeholders,
                    in.values, {});
                for (auto k = part.cbegin(); k != part.cend(); ++k)
                    keys.insert(k.key(), k.value());
            }
        }
        for (qsizetype k = 0; k < members.size(); ++k) {
            // members and values were filled together, so position k means the same row in both.
            // The lookup uses the parent and place that were just written, and the default 0
            // stands for a key that was not found.
            const QVariantList &v = values.at(k);
            const qint32 id = keys.value({v.at(2).toInt(), v.at(3).toInt()}, 0);
            if (id == 0)
                throw SedimoError(3021,
                                  QStringLiteral("Die Datenbank hat keinen Schlüssel für den "
                                                 "neuen Standort vergeben."),
                                  kStandortModule);
            ids[members.at(k)] = id;
        }
    }
}

} // namespace

void createStandorte(const QString &id)
{
    ErrPtnr::Scope scope(kStandortModule, QStringLiteral("Sub createStandorte(id As String)"));
    scope.param(QStringLiteral("id"), FieldValue(id));
    qint32 q = 0;
    if (!standortId(id, &q))
        return;
    // The answer is compared by button number: 1 for "Manuell", 2 for "Liste". Any other answer
    // ends the method with nothing written.
    const qint16 how = mMsgBoxEx::msgBoxOwnButtons(
        nullptr,
        QStringLiteral("Möchten Sie die Standorte manuell erzeugen") + QLatin1Char('\r') +
            QStringLiteral("oder eine Liste einlesen?"),
        QStringLiteral("Standorte erzeugen"), QStringLiteral("Manuell"), QStringLiteral("Liste"),
        QString(), MsgStyle::Question);
    if (how == 2) {
        cFileOpenSave dialog;
        dialog.sethWndParent(1);
        dialog.setDialogTitle(QStringLiteral("Datei wählen"));
        dialog.setFilename(QString());
        dialog.setFilter(QStringLiteral("Alle Textdokumente |*.txt;*.csv;|") +
                         QStringLiteral("Text (*.txt)|*.txt|") +
                         QStringLiteral("CSV (*.csv)|*.csv|"));
        if (dialog.FileShowSave(true) && !dialog.Filename().isEmpty())
            createStandorteByList(dialog.Filename(), q);
        return;
    }
    if (how != 1)
        return;

    qint32 levels = 0;
    if (!standortCount(modInputForm::InputBoxEx(QStringLiteral("Wieviele Ebenen sollen erzeugt "
                                                               "werden?")),
                       1, kMaxStandortLevels, &levels)) {
        DialogService::msgBox(QStringLiteral("Sie müssen eine Zahl eingeben!"));
        return;
    }

    std::shared_ptr<Connection> conn;
    qint32 f = 0, m = 0;
    bool known = false;
    // The parent's level f is the base for the new rows, which get f + 1, f + 2 and so on; m is
    // the highest sort number among its children, 0 without any. A failed step and an unknown
    // location both end here, before further questions.
    if (!scope.step([&] {
            conn = standortConnection();
            const QVariant level =
                standortValue(*conn,
                              QStringLiteral("SELECT Standort_Kat FROM tbStandort WHERE "
                                             "ID_Standort = ?"),
                              {q});
            known = level.isValid();
            f = level.toInt();
            m = standortValue(*conn,
                              QStringLiteral("SELECT MAX(Sortierung) FROM tbStandort WHERE "
                                             "Standort_Nr = ?"),
                              {q})
                    .toInt();
        }) ||
        !known)
        return;

    // 0: no question (no children), 1: at the start, 2: at the end.
    qint16 position = 0;
    if (m >= 1) {
        position = mMsgBoxEx::msgBoxOwnButtons(
            nullptr,
            QStringLiteral("Sollen die neuen Standorte am Anfang") + QLatin1Char('\r') +
                QStringLiteral("oder am Ende eingefügt werden?"),
            QStringLiteral("Sortierung"), QStringLiteral("Anfang"), QStringLiteral("Ende"),
            QString(), MsgStyle::Question);
        if (position != 1 && position != 2)
            return;
    }

    // Every answer is in before anything is written.
    QList<StandortLevel> asked;
    // The answers for level k land at index k - 1. An empty name or an unusable count ends the
    // whole creation without a message. A count of 0 is accepted and leaves that level, and so the
    // levels below it, without rows.
    for (qint32 k = 1; k <= levels; ++k) {
        StandortLevel level;
        level.name = modInputForm::InputBoxEx(QStringLiteral("Wie ist die Bezeichnung für die ") +
                                              QString::number(k) + QStringLiteral(". Ebene?"));
        if (level.name.isEmpty())
            return;
        if (!standortCount(modInputForm::InputBoxEx(
                               QStringLiteral("Wie viele Einträge sollen für die ") +
                               QString::number(k) + QStringLiteral(". Ebene erzeugt werden?")),
                           0, kMaxStandortEntries, &level.count))
            return;
        asked.append(level);
    }

    // One transaction: a failure half-way leaves neither a part of the tree
    // nor marked rows that a later creation would take for its own.
    scope.step([&] {
        Transaction tx(*conn);
        // This is SQL text, not a bound value: it is spliced into the first-level INSERT and
        // compared again in the closing UPDATE. Both must use the same text, so it is fetched
        // once.
        const QString marker = StandortChains::creationMarker();
        const qint32 c1 = asked.at(0).count;
        qint32 offset = m;
        // Makes room at the start by moving the old children up. With m = 3 and c1 = 2 they go
        // from 1..3 to 3..5 and the new rows take 1 and 2; at the end the new rows take 4 and 5
        // instead. The number in a new name follows its sort number.
        if (position == 1) {
            conn->execute(QStringLiteral("UPDATE tbStandort SET Sortierung = Sortierung + ? "
                                         "WHERE Standort_Nr = ?"),
                          {c1, q});
            offset = 0;
        }
        for (qint32 i = 1; i <= c1; ++i)
            conn->execute(
                QStringLiteral("INSERT INTO tbStandort (Standort_Bezeichnung, "
                               "Standort_Kat, Standort_Nr, Sortierung, LastChange) "
                               "VALUES (?, ?, ?, ?, ") +
                    marker + QStringLiteral(")"),
                {QString(asked.at(0).name + QString::number(offset + i)), f + 1, q, offset + i});
        // The second level finds its parents by sort range: 1 to c1 after an insertion at the
        // start, above m after one at the end, and no bound when the question was not asked. This
        // relies on the shift above having run first.
        if (levels >= 2) {
            QString newFirst = QStringLiteral("s1.Standort_Nr = ?");
            QVariantList firstBinds{q};
            if (position == 1) {
                newFirst += QStringLiteral(" AND s1.Sortierung BETWEEN 1 AND ?");
                firstBinds << c1;
            } else if (position == 2) {
                newFirst += QStringLiteral(" AND s1.Sortierung > ?");
                firstBinds << m;
            }
            // Each statement adds one row under each new first-level row: with c1 = 2 and a count
            // of 3, three statements add six rows. The binds follow the order of the placeholders,
            // so those of newFirst come last.
            for (qint32 j = 1; j <= asked.at(1).count; ++j)
                conn->execute(
                    QStringLiteral("INSERT INTO tbStandort (Standort_Bezeichnung, "
                                   "Standort_Kat, Standort_Nr, Sortierung) SELECT ?, ?, "
                                   "s1.ID_Standort, ? FROM tbStandort s1 WHERE ") +
                        newFirst,
                    QVariantList{QString(asked.at(1).name + QString::number(j)), f + 2, j} +
                        firstBinds);
        }
        // From the third level on the parents are reached through the marked first-level rows,
        // whatever position was chosen. With counts of 2, 3 and 4, the third level takes four
        // statements and gets 24 rows.
        for (qint32 k = 3; k <= levels; ++k) {
            const QString sql = StandortChains::insertBelowMarked(k - 1);
            for (qint32 j = 1; j <= asked.at(k - 1).count; ++j)
                conn->execute(sql,
                              {QString(asked.at(k - 1).name + QString::number(j)), f + k, j, q});
        }
        // Replaces the marker with the current time. It has to follow the loop above, which still
        // looks for the marker, and precede the commit, so that no marked row is ever stored for
        // good.
        conn->execute(QStringLiteral("UPDATE tbStandort SET LastChange = ") +
                      mExportDB::getSQLDate(FieldValue(QDateTime::currentDateTime())) +
                      QStringLiteral(" WHERE LastChange = ") + marker);
        tx.commit();
    });
}

void createStandorteByList(const QString &path, qint32 parentId)
{
    ErrPtnr::Scope scope(kStandortModule,
                         QStringLiteral("Sub createStandorteByList(path As String, parentID As "
                                        "Long)"));
    scope.param(QStringLiteral("path"), FieldValue(path));
    if (Navigation::FileExists(path)) {
        StandortList::Result list;
        bool read =
            scope.step([&] { list = StandortList::parse(mStringFunctions::readTextFile(path)); });
        // A failed read or parse ends here, so the closing message does not appear for it.
        if (!read || scope.left())
            return;
        if (list.problem != StandortList::Problem::None) {
            DialogService::msgBox(StandortList::problemText(list));
            return;
        }
        // A list that gave no rows (the splitter left, every line empty)
        // created nothing, and nothing is announced.
        if (list.rows.isEmpty())
            return;
        // The whole list or nothing of it.
        if (!scope.step([&] {
                std::shared_ptr<Connection> conn = standortConnection();
                const QVariant level = standortValue(
                    *conn,
                    QStringLiteral("SELECT Standort_Kat FROM tbStandort WHERE ID_Standort = ?"),
                    {parentId});
                // Throwing instead of returning makes the step fail, which also keeps the closing
                // message from appearing.
                if (!level.isValid())
                    throw SedimoError(3021,
                                      QStringLiteral("Der Standort ") + QString::number(parentId) +
                                          QStringLiteral(" ist nicht vorhanden."),
                                      kStandortModule);
                Transaction tx(*conn);
                insertStandortList(*conn, list, parentId, level.toInt());
                tx.commit();
                // Runs after the commit, so an error here leaves the new locations stored.
                conn->takeStatistics({QStringLiteral("tbStandort")});
            }))
            return;
    }
    DialogService::msgBox(QStringLiteral("Standorte erzeugt."));
}

void renameStandort(const QString &id)
{
    ErrPtnr::Scope scope(kStandortModule, QStringLiteral("Sub renameStandort(id As String)"));
    scope.param(QStringLiteral("id"), FieldValue(id));
    qint32 x = 0;
    if (!standortId(id, &x))
        return;
    // Declared outside the steps because the second one writes through the connection the first
    // one fetched.
    std::shared_ptr<Connection> conn;
    bool known = false;
    QString current;
    if (!scope.step([&] {
            conn = standortConnection();
            Recordset row = conn->query(QStringLiteral("SELECT Standort_Bezeichnung FROM "
                                                       "tbStandort WHERE ID_Standort = ?"),
                                        {x});
            known = !row.isEOF();
            if (known)
                current = row.field(0).toString();
        }) ||
        !known)
        return;
    // The box takes no more than the column holds.
    const QString name = modInputForm::InputBoxFor(
        QStringLiteral("tbStandort"), QStringLiteral("Standort_Bezeichnung"),
        QStringLiteral("Geben Sie bitte die neue Bezeichnung ein"),
        QStringLiteral("Neue Bezeichnung"), current);
    // An empty answer leaves the stored name alone, so a location cannot be given an empty name
    // this way.
    if (name.isEmpty())
        return;
    scope.step([&] {
        conn->execute(
            QStringLiteral("UPDATE tbStandort SET Standort_Bezeichnung = ? WHERE ID_Standort = ?"),
            {name, x});
    });
}

bool deleteStandort(const QString &id)
{
    ErrPtnr::Scope scope(kStandortModule,
                         QStringLiteral("Function deleteStandort(id As String) b Boolean"));
    scope.param(QStringLiteral("id"), FieldValue(id));
    qint32 x = 0;
    if (!standortId(id, &x))
        return false;
    bool deleted = false;
    scope.step([&] {
        std::shared_ptr<Connection> conn = standortConnection();
        Recordset row = conn->query(QStringLiteral("SELECT Standort_Kat, Sortierung, Standort_Nr "
                                                   "FROM tbStandort WHERE ID_Standort = ?"),
                                    {x});
        if (row.isEOF())
            return;
        // Level, place and parent are read before anything is deleted; place and parent are needed
        // afterwards to close the gap among the siblings.
        const qint32 L = Module1::nzLong(row.field(0));
        const qint32 s = Module1::nzLong(row.field(1));
        const qint32 p = Module1::nzLong(row.field(2));
        // The deepest level in the whole table, not just in this branch, so distances that hold no
        // rows below x may be tried as well and simply find nothing.
        const qint32 M =
            standortValue(*conn, QStringLiteral("SELECT MAX(Standort_Kat) FROM tbStandort"), {})
                .toInt();

        // Every level is tested before anything goes: a refusal changes nothing.
        bool refused = false;
        // The argument is the distance below x: with L = 2 and M = 5 the loop tests 3, 2 and 1,
        // and it stops at the first hit.
        for (qint32 i = M; i > L && !refused; --i)
            refused = !conn->query(StandortChains::archivedBelow(i - L), {x}).isEOF();
        // The loop covers distances of 1 and more, so the location itself needs its own test.
        // Being named in either of the two columns is enough to refuse.
        if (!refused)
            refused = !conn->query(QStringLiteral("SELECT FndID FROM tbArchiv WHERE ZEB2004 = ? "
                                                  "OR ZEB2003 = ?"),
                                   {x, x})
                           .isEOF();
        if (refused) {
            DialogService::msgBox(
                QStringLiteral("Es befinden sich noch Objekte an den zu löschenden Standorten"));
            // On a refusal the location's id replaces the clipboard's content.
            if (QClipboard *clipboard = QGuiApplication::clipboard()) {
                clipboard->clear();
                clipboard->setText(QString::number(x));
            }
            return;
        }

        Transaction tx(*conn);
        // The greatest distance goes first, so a row is deleted before the one it names as its
        // parent.
        for (qint32 i = M; i > L; --i)
            conn->execute(StandortChains::deleteBelow(i - L), {x});
        conn->execute(QStringLiteral("DELETE FROM tbStandort WHERE ID_Standort = ?"), {x});
        // Closes the gap: with siblings at 1, 2, 3 and 4, deleting the one at 2 moves 3 and 4 to 2
        // and 3.
        conn->execute(QStringLiteral("UPDATE tbStandort SET Sortierung = Sortierung - 1 WHERE "
                                     "Standort_Nr = ? AND Sortierung > ?"),
                      {p, s});
        tx.commit();
        // Set only after the commit. The returns above leave just the lambda, so an unknown id, a
        // refusal or an error gives false.
        deleted = true;
    });
    return deleted;
}

} // namespace mHelper
