/*
 * Tests how single staged rows are merged into the stored tables. Link rows such as vertices are
 * found by their leading key columns, shapes by their mGUID and drawing rows by their content;
 * time stamps and the overwrite mode decide for links and shapes whether the stored row is kept,
 * written or asked about. LinkMerge stages rows, hands them to the merge methods of window() and
 * reads back tables and dialogs. ShapeMerge adds outlines, because a shape and its vertices arrive
 * in separate members yet must come from the same side. The mode is shared state and carries over
 * between rows.
 */
#include "ImportFixture.h"

#include "exchange/StagingDb.h"
#include "exchange/mHelper_dsstring.h"

#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "reports/mExportDB_text.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

namespace {

const char *const kLinkOlder = "2024-05-01 10:00:00";
const char *const kLinkNewer = "2024-05-02 08:30:00";

// The two key columns stand first because the merge takes the key from the leading columns; the
// staged vertex rows list their values in this order.
const QStringList kVertexColumns = {u("ShapeID"),     u("ShapeKoordNumber"), u("ShapeKoordX"),
                                    u("ShapeKoordY"), u("ShapeKoordZ"),      u("mGUID"),
                                    u("LastChange")};

// A null pointer becomes the bare keyword NULL, any other text a quoted literal, so the result can
// be put into a statement as it is.
QString sqlTime(const char *text)
{
    return text ? u("'") + QString::fromLatin1(text) + u("'") : u("NULL");
}

} // namespace

// Runs the merge methods on staged rows against a real database. The overwrite mode and the user
// id are not parameters of these methods, so tests that depend on them set them beforehand.
class LinkMerge : public ImportFixture
{
protected:
    // Merges every staged row of table as the import core does, by its first
    // keyCount columns.
    void mergeRows(const QString &table, const QStringList &columns,
                   const QList<QList<FieldValue>> &rows, int keyCount)
    {
        Recordset rs = staged(table, columns, rows);
        // The map depends on the columns and not on the row, so one serves the whole recordset;
        // its size is passed as the number of columns.
        const QList<int> map = fieldMap(table, rs);
        // The loop relies on staged() returning a recordset that stands on its first row. Each
        // call merges the current row, and a mode set by an answer applies to the rows after it.
        for (; !rs.isEOF(); rs.moveNext())
            window().chkDataExistNewZO(table, rs, u("Member.xml"), keyCount, map, int(map.size()));
    }
    // Y is fixed at 5 and Z at 0, so a vertex stored with X 100 reads 100|5|0 and is easy to tell
    // from the staged ones. A null guid or lastChange is stored as NULL.
    void storeVertex(int shape, int nr, double x, const char *guid, const char *lastChange)
    {
        execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                  "ShapeKoordY, ShapeKoordZ, mGUID, LastChange) VALUES (%1, %2, %3, 5, 0, %4, %5)")
                    .arg(shape)
                    .arg(nr)
                    .arg(x)
                    .arg(guid ? u("'") + QString::fromUtf8(guid) + u("'") : u("NULL"))
                    .arg(sqlTime(lastChange)));
    }
    // "X|Y|Z|mGUID|LastChange" of a stored vertex, "" when there is none.
    static QString vertex(int shape, int nr)
    {
        Recordset rs = Navigation::executeSQL(
            u("SELECT ShapeKoordX, ShapeKoordY, ShapeKoordZ, mGUID, LastChange FROM "
              "tbShapeKoordinaten WHERE ShapeID = ? AND ShapeKoordNumber = ?"),
            QVariantList{shape, nr});
        if (!rs.isOpen() || rs.isEOF())
            return QString();
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out << rs.field(i).toString();
        return out.join(u("|"));
    }
};

// ---- link rows by their leading keys -----------------------------------------------

namespace {
// One line of the decision table for a staged vertex: the stored and the staged time, the mode and
// user going in, the scripted answer, and what must be stored and which mode must stand
// afterwards.
struct VertexCase
{
    const char *what;
    // Different in each case, so that no case meets the vertex of another.
    int shape;
    bool stored;
    const char *storedTime; // nullptr: Null
    const char *stagedTime;
    // The overwrite mode before the merge. In mode 0 an older staged row is asked about; mode 3
    // writes it without asking and is what "Ja für alle" leaves behind; mode 1 is left by "Nein
    // für alle" and skips it.
    qint16 mode;
    // Questions come up for user 1 in this table; both cases with user 2 also run in mode 1.
    qint32 user;
    const char *answer; // nullptr: no question
    bool written;
    qint16 modeAfter;
};
// A later staged time writes without a question, and an equal one keeps the stored vertex in mode
// 0 as in mode 1. An earlier one is asked about in mode 0, written silently in mode 3 and skipped
// silently in mode 1 for user 2. The last case has these same two settings and is written all the
// same, since the zero date of 1899 is older than the staged May 2024.
const VertexCase kVertexCases[] = {
    {"new key", 1, false, nullptr, kLinkNewer, 0, 1, nullptr, true, 0},
    {"later", 2, true, kLinkOlder, kLinkNewer, 0, 1, nullptr, true, 0},
    {"equal, mode 0", 3, true, kLinkOlder, kLinkOlder, 0, 1, nullptr, false, 0},
    {"equal, mode 1", 4, true, kLinkOlder, kLinkOlder, 1, 1, nullptr, false, 1},
    {"earlier, Ja", 5, true, kLinkNewer, kLinkOlder, 0, 1, "Ja", true, 0},
    {"earlier, Nein", 6, true, kLinkNewer, kLinkOlder, 0, 1, "Nein", false, 0},
    {"earlier, Ja für alle", 7, true, kLinkNewer, kLinkOlder, 0, 1, "Ja für alle", true, 3},
    {"earlier, mode 3", 8, true, kLinkNewer, kLinkOlder, 3, 1, nullptr, true, 3},
    {"earlier, another user", 9, true, kLinkNewer, kLinkOlder, 1, 2, nullptr, false, 1},
    {"stored time the zero date", 10, true, "1899-12-30 00:00:00", kLinkOlder, 1, 2, nullptr, true, 1},
};
} // namespace

// A written vertex takes the staged coordinates, mGUID and time, its key
// stays; a kept one is as it was; the question only where the table shows.
TEST_P(LinkMerge, VerticesAreAppendedOrWrittenByShapeAndNumberUnderTheTimeRule)
{
    for (const VertexCase &c : kVertexCases) {
        SCOPED_TRACE(c.what);
        // With X 100, Y 5 and its own mGUID the stored vertex differs from the staged one even
        // where the two times are equal, so a wrong write shows in those cases too.
        if (c.stored)
            storeVertex(c.shape, 3, 100, "{LOKAL}", c.storedTime);
        frmImEx::state().overwrite = c.mode;
        Navigation::setAktUserID(c.user);
        if (c.answer)
            script({u("msgbox: ") + QString::fromUtf8(c.answer)});
        // Read before the merge, since a kept vertex is compared with its former self. For the new
        // key it is empty and not used.
        const QString before = vertex(c.shape, 3);
        const int from = int(dialogs().transcript().size());
        mergeRows(u("tbShapeKoordinaten"), kVertexColumns,
                  {{c.shape, 3, 200.5, 7.25, 0, u("{STAGED}"), at(c.stagedTime)}}, 2);
        // The time is brought into the form vertex() returns it in: 2024-05-02 08:30:00 is
        // expected as 02.05.2024 08:30:00.
        const QString stagedRow =
            u("200.5|7.25|0|{STAGED}|") +
            QDateTime::fromString(QString::fromLatin1(c.stagedTime), u("yyyy-MM-dd hh:mm:ss"))
                .toString(u("dd.MM.yyyy hh:mm:ss"));
        EXPECT_EQ(vertex(c.shape, 3), c.written ? stagedRow : before);
        // One row in either outcome: a written vertex takes the place of the stored one and is not
        // added next to it.
        EXPECT_EQ(
            scalarRaw(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = %1").arg(c.shape))
                .toInt(),
            1);
        EXPECT_EQ(frmImEx::state().overwrite, c.modeAfter);
        const QList<QJsonObject> shown = dialogsFrom(from);
        // Fatal on a mismatch, because the checks below read the first dialog.
        ASSERT_EQ(shown.size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(shown.first().value(u("title")).toString(), u("Import-Assistent"));
            EXPECT_EQ(shown.first().value(u("buttons")).toArray(),
                      (QJsonArray{u("Ja"), u("Ja für alle"), u("Nein"), u("Nein für alle")}));
        }
    }
}

// "Nein für alle" skips the next older row of the member file without a
// second question.
TEST_P(LinkMerge, NoForAllSkipsTheNextOlderLinkRowSilently)
{
    // Both stored vertices are newer than their staged rows, so each row on its own would bring up
    // the question, but a single answer is scripted and a single dialog expected.
    storeVertex(21, 1, 100, "{A}", kLinkNewer);
    storeVertex(21, 2, 100, "{B}", kLinkNewer);
    script({u("msgbox: Nein für alle")});
    const int from = int(dialogs().transcript().size());
    mergeRows(
        u("tbShapeKoordinaten"), kVertexColumns,
        {{21, 1, 200, 7, 0, u("{A2}"), at(kLinkOlder)}, {21, 2, 200, 7, 0, u("{B2}"), at(kLinkOlder)}}, 2);
    EXPECT_EQ(dialogsFrom(from).size(), 1);
    EXPECT_TRUE(vertex(21, 1).startsWith(u("100|5|0|{A}|")));
    EXPECT_TRUE(vertex(21, 2).startsWith(u("100|5|0|{B}|")));
    // The answer has turned mode 0 into 1. The second row was skipped by this mode, and it stays
    // set after the merge.
    EXPECT_EQ(frmImEx::state().overwrite, 1);
}

// A table of its two keys and two more columns: a stored link stays, newer
// or older, and nothing is asked.
TEST_P(LinkMerge, LinksOfTwoKeysAndTwoColumnsAreNeverRewrittenNorAsked)
{
    execRaw(u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID, mGUID, lastChange) VALUES "
              "(1, 2, '{ZO}', '2024-05-01 10:00:00')"));
    execRaw(u("INSERT INTO tbFndStObj (FndStID, ObjID, mGUID, LastChange) VALUES "
              "(3, 4, '{OBJ}', '2024-05-02 08:30:00')"));
    const int from = int(dialogs().transcript().size());
    // The staged link is a day newer than the stored one, which would be enough to write a vertex.
    mergeRows(u("tbSchnittKomplexZO"),
              {u("SchnittID"), u("KomplexID"), u("mGUID"), u("LastChange")},
              {{1, 2, u("{ZO-NEU}"), at(kLinkNewer)}}, 2);
    // The other direction: the staged link is older, where a vertex in mode 0 would bring up the
    // question.
    mergeRows(u("tbFndStObj"), {u("FndStID"), u("ObjID"), u("mGUID"), u("LastChange")},
              {{3, 4, u("{OBJ-ALT}"), at(kLinkOlder)}}, 2);
    EXPECT_TRUE(dialogsFrom(from).isEmpty());
    EXPECT_EQ(scalarRaw(u("SELECT mGUID FROM tbSchnittKomplexZO WHERE SchnittID = 1")).toString(),
              u("{ZO}"));
    EXPECT_EQ(scalarRaw(u("SELECT mGUID FROM tbFndStObj WHERE FndStID = 3")).toString(),
              u("{OBJ}"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbFndStObj")).toInt(), 1);
}

// One key column, three key columns, and of two stored rows with one key
// only the first.
TEST_P(LinkMerge, RowsAreMatchedByTheirKeyCountAndOnlyTheFirstOfADoubledKeyIsWritten)
{
    execRaw(u("INSERT INTO tbFndEigenschaftenBild (AuswahlID, EigenschaftAsgNr, "
              "EigenschaftPicPath, mGUID, LastChange) VALUES (30, 1, 'alt.jpg', '{P}', %1)")
                .arg(sqlTime(kLinkOlder)));
    // With a key count of 1, AuswahlID 30 alone finds the stored row, although the second column
    // differs, 1 stored against 2 staged.
    mergeRows(u("tbFndEigenschaftenBild"),
              {u("AuswahlID"), u("EigenschaftAsgNr"), u("EigenschaftPicPath"), u("mGUID"),
               u("LastChange")},
              {{30, 2, u("neu.jpg"), u("{P2}"), at(kLinkNewer)}}, 1);
    EXPECT_EQ(scalarRaw(u("SELECT EigenschaftPicPath FROM tbFndEigenschaftenBild WHERE "
                          "AuswahlID = 30"))
                  .toString(),
              u("neu.jpg"));
    // Written from the second column on: the key stays, the rest is staged.
    EXPECT_EQ(scalarRaw(u("SELECT EigenschaftAsgNr FROM tbFndEigenschaftenBild")).toInt(), 2);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbFndEigenschaftenBild")).toInt(), 1);

    const QString insert = u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                             "FndDetailAuswahlID, FndDetailsKat, mGUID, LastChange) VALUES "
                             "(%1, %2, %3, %4, '{D}', '2024-05-01 10:00:00')");
    // Four stored details: the first two differ in the third key, 3 against 4, and the last two
    // have all three keys in common and differ in FndDetailsKat, 13 against 14.
    execRaw(insert.arg(1).arg(2).arg(3).arg(11));
    execRaw(insert.arg(1).arg(2).arg(4).arg(12));
    execRaw(insert.arg(7).arg(2).arg(3).arg(13));
    execRaw(insert.arg(7).arg(2).arg(3).arg(14));
    const QStringList columns = {u("FndDetailFndID"),
                                 u("FndDetailAuswahlHauptID"),
                                 u("FndDetailAuswahlID"),
                                 u("FndDetailsKat"),
                                 u("mGUID"),
                                 u("LastChange")};
    // 1 2 4 finds the row with 12 and turns that into 90. 7 2 3 fits two rows, of which the first
    // one, 13, becomes 91 while 14 stays. 1 9 3 agrees with the stored 1 2 3 in its first and last
    // key but not in the second, so it is appended with 92.
    mergeRows(u("tbFundDetails"), columns,
              {{1, 2, 4, 90, u("{D2}"), at(kLinkNewer)},
               {7, 2, 3, 91, u("{D3}"), at(kLinkNewer)},
               {1, 9, 3, 92, u("{D4}"), at(kLinkNewer)}},
              3);
    QStringList rows;
    // Sorted by the keys and then by the value, so the result does not depend on the order in
    // which the database keeps its rows; 7 2 3 14 therefore comes before the rewritten 7 2 3 91.
    Recordset rs = Navigation::executeSQL(
        u("SELECT FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat "
          "FROM tbFundDetails ORDER BY FndDetailFndID, FndDetailAuswahlHauptID, "
          "FndDetailAuswahlID, FndDetailsKat"));
    for (; !rs.isEOF(); rs.moveNext())
        rows << u("%1 %2 %3 %4")
                    .arg(rs.field(0).toLong())
                    .arg(rs.field(1).toLong())
                    .arg(rs.field(2).toLong())
                    .arg(rs.field(3).toLong());
    EXPECT_EQ(rows.join(u(", ")), u("1 2 3 11, 1 2 4 90, 1 9 3 92, 7 2 3 14, 7 2 3 91"));
}

// A stored row without time stamp counts as older than any staged one.
TEST_P(LinkMerge, AStoredLinkRowWithoutTimeStampIsWritten)
{
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat, mGUID, LastChange) VALUES (8, 2, 3, 1, '{N}', "
              "NULL)"));
    // Mode 1 and user 2 make the merge skip an older staged row without a question, as the vertex
    // cases show. With these settings the row is written only if the missing time really loses
    // against the staged one.
    frmImEx::state().overwrite = 1;
    Navigation::setAktUserID(2);
    mergeRows(u("tbFundDetails"),
              {u("FndDetailFndID"), u("FndDetailAuswahlHauptID"), u("FndDetailAuswahlID"),
               u("FndDetailsKat"), u("mGUID"), u("LastChange")},
              {{8, 2, 3, 77, u("{N2}"), at(kLinkOlder)}}, 3);
    EXPECT_EQ(
        scalarRaw(u("SELECT FndDetailsKat FROM tbFundDetails WHERE FndDetailFndID = 8")).toInt(),
        77);
}

// A staged row with a Null key column links nothing: it is listed with the
// run's refused rows and the run reports it.
TEST_P(LinkMerge, ALinkRowWithANullKeyIsListedAndNotMerged)
{
    QDir().mkpath(StagingDb::folder());
    // A list left by an earlier run could already contain the texts looked for below, so it is
    // removed before the merge.
    QFile::remove(StagingDb::folder() + u("tbFundDetails_SchluesselKonflikt.txt"));
    const QStringList columns = {u("FndDetailFndID"),
                                 u("FndDetailAuswahlHauptID"),
                                 u("FndDetailAuswahlID"),
                                 u("FndDetailsKat"),
                                 u("mGUID"),
                                 u("LastChange")};
    // The row with the Null key comes first, so the second one also shows that a refused row does
    // not keep the next from being merged. That second row is the one counted below.
    mergeRows(u("tbFundDetails"), columns,
              {{5, FieldValue::null(), 3, 1, u("{NULL-KEY}"), at(kLinkNewer)},
               {6, 2, 3, 1, u("{GUT}"), at(kLinkNewer)}},
              3);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbFundDetails")).toInt(), 1);
    EXPECT_TRUE(frmImEx::state().keyConflictsRejected);
    QFile list(StagingDb::folder() + u("tbFundDetails_SchluesselKonflikt.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QString text = mExportDB::textFileText(list.readAll());
    EXPECT_TRUE(text.contains(u("{NULL-KEY}"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(u("{GUT}")));
}

// ---- the statement insert -----------------------------------------------------------

// Values go bound with their type: an apostrophe stays, a double keeps its
// point under a German locale; unset values take the default, 0 is written.
TEST_P(LinkMerge, TheStatementInsertBindsEverySetValueAndLeavesUnsetOnesToTheirDefault)
{
    // A German locale writes 12.5 as 12,5. A number put into the statement as locale text would
    // break it or add a value, while a bound one does not pass through text in this way.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList cad = {u("tbCADID"),   u("tbCADBfnID"), u("tbCADPfad"), u("tbCADName"),
                             u("tbCADXMin"), u("tbCADYMin"),  u("tbCADXMax"), u("tbCADYMax"),
                             u("tbCADZMax"), u("tbCADZMin"),  u("mGUID")};
    // One row with the kinds of value that matter here: 0 as feature and as YMin, an empty path, a
    // name with an apostrophe, the fractions 12.5 and -3.25, and a Null for ZMax.
    Recordset rs = staged(u("tbCad"), cad,
                          {{501, 0, u(""), u("O'Brien.dwg"), 12.5, 0, 100, 200, FieldValue::null(),
                            -3.25, u("{CAD}")}});
    window().AddRecordSetZO(u("tbCad"), rs, 11, fieldMap(u("tbCad"), rs));
    // Restored before the first assertion, since a fatal one leaves the test at once and the
    // German default would stay in force for the tests after it.
    QLocale::setDefault(before);
    QStringList rows;
    Recordset back = Navigation::executeSQL(
        u("SELECT tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, tbCADYMin, tbCADZMax, tbCADZMin "
          "FROM tbCad WHERE tbCADID = 501"));
    ASSERT_FALSE(back.isEOF());
    EXPECT_EQ(back.field(0).toLong(), 0);
    // The staged path was an empty text. It counts as unset and the column holds Null, whereas the
    // feature 0 checked above is a value and is stored as such.
    EXPECT_TRUE(back.field(1).isNull());
    EXPECT_EQ(back.field(2).toString(), u("O'Brien.dwg"));
    EXPECT_EQ(back.field(3).toDouble(), 12.5);
    EXPECT_EQ(back.field(4).toDouble(), 0.0);
    EXPECT_EQ(back.field(5).toDouble(), 0.0); // the column's default
    EXPECT_EQ(back.field(6).toDouble(), -3.25);

    // The zero date is no time stamp: the column's default takes its place.
    Recordset v = staged(
        u("tbShapeKoordinaten"), kVertexColumns,
        {{40, 1, 1.5, 2.5, 0, u("{V}"), FieldValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0)))}});
    window().AddRecordSetZO(u("tbShapeKoordinaten"), v, 7, fieldMap(u("tbShapeKoordinaten"), v));
    const QDateTime stamp =
        FieldValue::fromVariant(
            scalarRaw(u("SELECT LastChange FROM tbShapeKoordinaten WHERE ShapeID = 40")))
            .toDateTime();
    // A year after 2000 tells the default of the column from the 1899 that was staged.
    EXPECT_GT(stamp.date().year(), 2000) << qPrintable(stamp.toString());
    EXPECT_EQ(
        scalarRaw(u("SELECT ShapeKoordZ FROM tbShapeKoordinaten WHERE ShapeID = 40")).toDouble(),
        0.0);
}

// A refused insert (the staged id is taken) is the statement layer's to
// report, a duplicate without a dialog; the stored row stays.
TEST_P(LinkMerge, ARefusedStatementInsertLeavesTheStoredRow)
{
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName) VALUES (600, 1, 'lokal.dwg')"));
    const int from = int(dialogs().transcript().size());
    const QStringList cad = {u("tbCADID"), u("tbCADBfnID"), u("tbCADName")};
    // Staged under the stored id 600 but with another feature and name, so a replaced row would
    // show.
    Recordset rs = staged(u("tbCad"), cad, {{600, 2, u("fremd.dwg")}});
    window().AddRecordSetZO(u("tbCad"), rs, 11, fieldMap(u("tbCad"), rs));
    EXPECT_EQ(scalarRaw(u("SELECT tbCADName FROM tbCad WHERE tbCADID = 600")).toString(),
              u("lokal.dwg"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbCad")).toInt(), 1);
    EXPECT_TRUE(dialogsFrom(from).isEmpty());
}

// More LinkMerge tests follow below. Googletest applies an instantiation to the whole suite,
// wherever its tests stand in the file, so they are covered by this one too.
SEDIMO_DB_BACKENDS(LinkMerge);

// ---- shapes and their vertices ---------------------------------------------------------

namespace {

const QStringList kShapeColumns = {u("ShapeID"),    u("ShapeFndStID"), u("ShapeBezeichnung"),
                                   u("ShapeBezID"), u("ShapeTyp"),     u("ShapeArt"),
                                   u("ShapeColor"), u("mGUID"),        u("LastChange")};

// The outline a geometry must end with: the one from the member file or the one the database held.
enum class Fate { Staged, Stored };

// One shape as stored and as staged. The two ids are kept apart because a shape is recognised by
// its mGUID and may arrive under another id than the local one.
struct ShapeCase
{
    const char *what;
    int storedId; // 0: not stored
    int stagedId;
    const char *guid;
    const char *storedTime;
    const char *stagedTime;
    qint16 mode;
    qint32 user;
    const char *answer;
    // Whether the stored row takes the staged values. It is false for the shape that was not
    // stored before, which is checked as an appended one instead.
    bool written;
    qint16 modeAfter;
    Fate vertices;
};

// The decisions follow those for vertices, with one addition: {S19} is stored under 19 but staged
// under 20, an id another local shape holds. Although it is newer it is not written, and its local
// outline stays. Where a shape is written or new the staged vertices win, in the other cases the
// stored ones.
const ShapeCase kShapeCases[] = {
    {"new mGUID", 0, 10, "{S10}", nullptr, kLinkNewer, 0, 1, nullptr, false, 0, Fate::Staged},
    {"later", 11, 11, "{S11}", kLinkOlder, kLinkNewer, 0, 1, nullptr, true, 0, Fate::Staged},
    {"equal, mode 0", 12, 12, "{S12}", kLinkOlder, kLinkOlder, 0, 1, nullptr, false, 0, Fate::Stored},
    {"equal, mode 1", 13, 13, "{S13}", kLinkOlder, kLinkOlder, 1, 1, nullptr, false, 1, Fate::Stored},
    {"earlier, Ja", 14, 14, "{S14}", kLinkNewer, kLinkOlder, 0, 1, "Ja", true, 0, Fate::Staged},
    {"earlier, Ja für alle", 15, 15, "{S15}", kLinkNewer, kLinkOlder, 0, 1, "Ja für alle", true, 3,
     Fate::Staged},
    {"earlier, Nein", 16, 16, "{S16}", kLinkNewer, kLinkOlder, 0, 1, "Nein", false, 0, Fate::Stored},
    {"earlier, Nein für alle", 17, 17, "{S17}", kLinkNewer, kLinkOlder, 0, 1, "Nein für alle", false, 1,
     Fate::Stored},
    {"earlier, another user", 18, 18, "{S18}", kLinkNewer, kLinkOlder, 1, 2, nullptr, false, 1,
     Fate::Stored},
    {"another id", 19, 20, "{S19}", kLinkOlder, kLinkNewer, 0, 1, nullptr, false, 0, Fate::Stored},
    // The shape table allows no Null time stamp: the zero date stands for it.
    {"stored time the zero date", 21, 21, "{S21}", "1899-12-30 00:00:00", kLinkOlder, 1, 2, nullptr,
     true, 1, Fate::Staged},
};

// The vertex numbers of a staged outline and of a stored one: the staged
// one shorter where the shape is written (the stored surplus must go), longer
// where it is kept (a mix would show).
QList<int> stagedNumbers(const ShapeCase &c)
{
    // With four stored vertices, 3 and 4 left over would betray a missed deletion, and 5 and 6
    // would betray staged rows that were not taken out of their member.
    return c.vertices == Fate::Staged ? QList<int>{1, 2} : QList<int>{1, 2, 3, 4, 5, 6};
}
const QList<int> kStoredNumbers = {1, 2, 3, 4};

// outline(11, {1, 2}, 200) gives 11|1:201,2:202, the form in which outlines() returns a row. The
// base tells where the vertices come from: 100 for stored ones, 200 for staged ones.
QString outline(int shape, const QList<int> &numbers, int base)
{
    QStringList parts;
    for (int n : numbers)
        parts << u("%1:%2").arg(n).arg(base + n);
    return u("%1|").arg(shape) + parts.join(u(","));
}

} // namespace

// Adds shapes with complete outlines to the link fixture. It derives from LinkMerge because the
// vertices and tags of a shape go through the link merge once the shape itself has been decided.
class ShapeMerge : public LinkMerge
{
protected:
    // The name L plus the id marks a shape as local. Staged shapes are called S plus their id, so
    // the stored name tells which side the merge has kept.
    void storeShape(int id, const char *guid, const char *lastChange)
    {
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezeichnung, ShapeBezID, "
                  "ShapeTyp, ShapeArt, ShapeColor, mGUID, LastChange) VALUES (%1, 1, 'L%1', 0, 1, "
                  "2, 0, '%2', %3)")
                    .arg(id)
                    .arg(QString::fromUtf8(guid))
                    .arg(sqlTime(lastChange)));
        // X is 100 plus the number, and the time is the older of the two, so a staged vertex with
        // the newer one would win against any of these.
        for (int n : kStoredNumbers)
            storeVertex(id, n, 100 + n, "{LV}", kLinkOlder);
    }
    QString shapeName(int id)
    {
        return scalarRaw(u("SELECT ShapeBezeichnung FROM tbShapes WHERE ShapeID = %1").arg(id))
            .toString();
    }
    // Every outline as "ShapeID|number:x,..." in vertex order, read by the
    // database's own shell.
    bool outlines(QStringList &rows)
    {
        // The cast makes X print as 201 and not as 201.0, so both databases give the text that
        // outline() builds.
        const QString pairs = u("ShapeKoordNumber || ':' || CAST(ShapeKoordX AS INTEGER)");
        // PostgreSQL sorts inside the aggregate, while the other query sorts in a subselect that
        // group_concat reads. Either way there is one row per shape, in ascending order of the
        // ids.
        return shellRows(isPostgres()
                             ? u("SELECT ShapeID, string_agg(") + pairs +
                                   u(", ',' ORDER BY ShapeKoordNumber) FROM tbShapeKoordinaten "
                                     "GROUP BY ShapeID ORDER BY ShapeID")
                             : u("SELECT ShapeID, group_concat(v) FROM (SELECT ShapeID, ") + pairs +
                                   u(" AS v FROM tbShapeKoordinaten ORDER BY ShapeID, "
                                     "ShapeKoordNumber) GROUP BY ShapeID ORDER BY ShapeID"),
                         rows);
    }
};

// Each geometry ends with exactly its staged or exactly its stored vertex
// list, as its merge decided, never a mix: "Shapes.xml" first, then the
// vertices and tags still in their member files through the link merge.
TEST_P(ShapeMerge, EveryGeometryEndsWithEitherItsStagedOrItsStoredVertexList)
{
    storeShape(20, "{OTHER-20}", kLinkOlder); // holds the id the conflicting shape is staged under
    for (const ShapeCase &c : kShapeCases)
        if (c.storedId)
            storeShape(c.storedId, c.guid, c.storedTime);

    // The staged member files as the merge leaves them.
    QList<QList<FieldValue>> vertexFile;
    QList<QList<FieldValue>> tagFile;
    for (const ShapeCase &c : kShapeCases) {
        // The staged vertices are newer than the stored ones even where the shape itself is kept.
        // A row wrongly left in the file would therefore be written by the link merge and mix the
        // two outlines.
        for (int n : stagedNumbers(c))
            vertexFile.append({c.stagedId, n, 200 + n, 7, 0, u("{SV}"), at(kLinkNewer)});
        tagFile.append({c.stagedId, u("Staged"), 1, 2, 1, u("{ST}"), at(kLinkNewer)});
    }
    // The two lists play the member files, and removing records means taking the rows of the given
    // shape, recognised by their first column, out of one of them. The callback holds references
    // to local lists, so it may not be called once this test has ended.
    window().delRecords = [&](qint32 id, const QString &memberFile) {
        QList<QList<FieldValue>> &file =
            memberFile == u("ShapeKoordinaten.xml") ? vertexFile : tagFile;
        ASSERT_TRUE(memberFile == u("ShapeKoordinaten.xml") || memberFile == u("ShapeGroups.xml"))
            << qPrintable(memberFile);
        file.removeIf([id](const QList<FieldValue> &row) { return row.first().toLong() == id; });
    };

    for (const ShapeCase &c : kShapeCases) {
        SCOPED_TRACE(c.what);
        frmImEx::state().overwrite = c.mode;
        Navigation::setAktUserID(c.user);
        if (c.answer)
            script({u("msgbox: ") + QString::fromUtf8(c.answer)});
        // The id conflict brings up a message of its own, which needs an answer besides the one
        // the case may script.
        if (c.storedId != c.stagedId && c.storedId)
            script({u("msgbox: OK")});
        const int from = int(dialogs().transcript().size());
        Recordset rs = staged(u("tbShapes"), kShapeColumns,
                              {{c.stagedId, 1, u("S%1").arg(c.stagedId), 0, 1, 2, 0,
                                QString::fromUtf8(c.guid), at(c.stagedTime)}});
        window().chkDataExistShapes(u("tbShapes"), rs, u("Shapes.xml"),
                                    fieldMap(u("tbShapes"), rs));

        // A new shape has to appear under its staged id. For the conflicting one it is 19 that is
        // looked at here, which must still be called L19.
        if (!c.storedId)
            EXPECT_EQ(shapeName(c.stagedId), u("S%1").arg(c.stagedId));
        else
            EXPECT_EQ(shapeName(c.storedId),
                      c.written ? u("S%1").arg(c.stagedId) : u("L%1").arg(c.storedId));
        EXPECT_EQ(frmImEx::state().overwrite, c.modeAfter);
        QStringList expected;
        if (c.answer)
            expected << u("Import-Assistent");
        if (c.storedId != c.stagedId && c.storedId)
            expected << u("Es gibt einen ID-Konflikt bei tbShapes");
        // The question is reduced to its title, because its text is made from the two records;
        // other dialogs are compared by their text.
        QStringList shown;
        for (const QJsonObject &d : dialogsFrom(from))
            shown << (d.value(u("title")).toString() == u("Import-Assistent")
                          ? u("Import-Assistent")
                          : d.value(u("text")).toString());
        EXPECT_EQ(shown, expected);
    }
    // This shape held the id under which {S19} was staged and must not have been overwritten by
    // it.
    EXPECT_EQ(shapeName(20), u("L20"));

    // The vertices come after all shapes. By now the stored vertices of the written shapes are
    // deleted and the staged ones of the kept shapes are out of the list, so what is left can be
    // appended without meeting a stored vertex.
    mergeRows(u("tbShapeKoordinaten"), kVertexColumns, vertexFile, 2);
    mergeRows(u("tbShapeTags"),
              {u("ShapeID"), u("Tag"), u("ForeColor"), u("BackColor"), u("ShowMe"), u("mGUID"),
               u("LastChange")},
              tagFile, 2);

    QStringList expected{outline(20, kStoredNumbers, 100)};
    for (const ShapeCase &c : kShapeCases) {
        // For {S19} this is 19 and not the staged 20, since its local outline has to stay where it
        // was.
        const int shape = c.storedId ? c.storedId : c.stagedId;
        expected << (c.vertices == Fate::Staged ? outline(shape, stagedNumbers(c), 200)
                                                : outline(shape, kStoredNumbers, 100));
    }
    // The list begins with 20, followed by 10 and 11, whereas outlines() returns its rows by
    // ascending id.
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        return a.section(u("|"), 0, 0).toInt() < b.section(u("|"), 0, 0).toInt();
    });
    QStringList rows;
    if (!outlines(rows))
        return;
    EXPECT_EQ(rows.join(u("\n")), expected.join(u("\n")));
    // The tag staged under 20 belonged to {S19}. Had it stayed in its member, the link merge would
    // have hung it on the other shape.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapeTags WHERE ShapeID = 20")).toInt(), 0);
    if (!isPostgres()) {
        ASSERT_TRUE(shellRows(u("PRAGMA integrity_check"), rows));
        EXPECT_EQ(rows, QStringList{u("ok")});
    }
}

// The question about an older geometry: the conflict text of the stored and
// the staged shape, and the four answers.
TEST_P(ShapeMerge, AnOlderGeometryAsksTheAdministratorWithTheConflictText)
{
    storeShape(31, "{Q31}", kLinkNewer);
    script({u("msgbox: Nein")});
    Recordset rs = staged(u("tbShapes"), kShapeColumns,
                          {{31, 1, u("S31"), 0, 1, 2, 0, u("{Q31}"), at(kLinkOlder)}});
    // Read before the merge, so the expected text is built from the two records as they stand when
    // the question is asked.
    Recordset stored = Navigation::executeSQL(u("SELECT * FROM tbShapes WHERE ShapeID = 31"));
    const QString conflict = mHelper::getDSString(u("tbShapes"), stored, rs);
    const int from = int(dialogs().transcript().size());
    window().chkDataExistShapes(u("tbShapes"), rs, u("Shapes.xml"), fieldMap(u("tbShapes"), rs));
    const QList<QJsonObject> shown = dialogsFrom(from);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().value(u("title")).toString(), u("Import-Assistent"));
    EXPECT_EQ(shown.first().value(u("text")).toString(),
              conflict + u("\r\nSoll der ältere Datensatz trotzdem importiert werden?"));
    EXPECT_EQ(shown.first().value(u("buttons")).toArray(),
              (QJsonArray{u("Ja"), u("Ja für alle"), u("Nein"), u("Nein für alle")}));
    // The stored shape is kept, so its staged vertices must leave their member; otherwise the link
    // merge would bring them in later.
    EXPECT_EQ(window().calls, QStringList{u("DelRecordsInXmlTable 31 ShapeKoordinaten.xml")});
}

// A written shape loses its stored vertices only: another shape's stay.
TEST_P(ShapeMerge, RenewingAShapeDeletesOnlyItsOwnStoredVertices)
{
    // Both shapes have vertices with the same numbers 1 to 4, so a deletion that went by anything
    // but the shape id would show at 42.
    storeShape(41, "{R41}", kLinkOlder);
    storeShape(42, "{R42}", kLinkOlder);
    Recordset rs = staged(u("tbShapes"), kShapeColumns,
                          {{41, 1, u("S41"), 0, 1, 2, 0, u("{R41}"), at(kLinkNewer)}});
    window().chkDataExistShapes(u("tbShapes"), rs, u("Shapes.xml"), fieldMap(u("tbShapes"), rs));
    // None are left, and none are added here: the staged vertices would come with the link merge,
    // which this test does not run.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 41")).toInt(),
              0);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 42")).toInt(),
              4);
    // A written shape still needs its staged vertices, so no removal from a member file may have
    // been asked for.
    EXPECT_TRUE(window().calls.isEmpty());
}

// A staged shape the database refuses (no owner, which the column
// requires) leaves the local shape with its own outline: the stored
// vertices stay and the staged ones leave their member file.
TEST_P(ShapeMerge, ARefusedShapeWriteKeepsTheLocalVertices)
{
    storeShape(51, "{R51}", kLinkOlder);
    script({u("error: 2")});
    // The staged shape is newer, so the merge does try to write it; the Null in ShapeFndStID is
    // what makes the database refuse.
    Recordset rs = staged(u("tbShapes"), kShapeColumns,
                          {{51, FieldValue::null(), u("S51"), 0, 1, 2, 0, u("{R51}"), at(kLinkNewer)}});
    window().chkDataExistShapes(u("tbShapes"), rs, u("Shapes.xml"), fieldMap(u("tbShapes"), rs));
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("updateXMLIntoDatabase"));
    EXPECT_EQ(shapeName(51), u("L51"));
    // The stored vertices may be deleted only once the shape has been written. Deleted beforehand,
    // they would be gone although the local shape stays.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 51")).toInt(),
              4);
    EXPECT_EQ(window().calls, QStringList{u("DelRecordsInXmlTable 51 ShapeKoordinaten.xml")});
}

SEDIMO_DB_BACKENDS(ShapeMerge);

// ---- drawing rows by content ----------------------------------------------------------

namespace {
// What varies in a staged drawing row. Feature 5 and the rest of the extent, 20, 30.5 and 40, are
// the same in all cases.
struct CadCase
{
    const char *what;
    int stagedId;
    const char *path;
    const char *name;
    double xMin;
    bool appended;
};
// Underscore and percent sign are wildcards in an SQL LIKE. Used as patterns, Plan_1.dwg would
// match the stored Plan-1.dwg and Plan% would match Plan1.dwg, and two new drawings would be
// dropped as known. They have to count as plain characters, yet letter case must not matter, as
// plan1.DWG shows. The path plays no part in the match.
const CadCase kCadCases[] = {
    {"same content, another path", 701, "D:/anders/", "Plan1.dwg", 10, false},
    {"another extent", 702, "", "Plan1.dwg", 11, true},
    {"an underscore where the stored name has a hyphen", 703, "C:/plaene/", "Plan_1.dwg", 10, true},
    {"another letter case", 704, "C:/plaene/", "plan1.DWG", 10, false},
    {"an apostrophe, stored", 705, "C:/plaene/", "O'Neil.dwg", 10, false},
    {"an apostrophe, new", 706, "C:/plaene/", "O'Neil2.dwg", 10, true},
    {"a pattern sign", 707, "C:/plaene/", "Plan%", 10, true},
};
} // namespace

// A drawing row is known by feature, name and extent: a known one is left
// as stored, a new one appended with its staged id.
TEST_P(LinkMerge, DrawingRowsAreMatchedByFeatureNameAndExtent)
{
    // The three stored rows differ in id and name only, so it is the name that decides between
    // them; the doubled apostrophe in the last one is SQL for a single one.
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, "
              "tbCADYMin, tbCADXMax, tbCADYMax) VALUES (1, 5, 'C:/plaene/', 'Plan1.dwg', 10, 20, "
              "30.5, 40)"));
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, "
              "tbCADYMin, tbCADXMax, tbCADYMax) VALUES (2, 5, 'C:/plaene/', 'Plan-1.dwg', 10, 20, "
              "30.5, 40)"));
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, "
              "tbCADYMin, tbCADXMax, tbCADYMax) VALUES (3, 5, 'C:/plaene/', 'O''Neil.dwg', 10, "
              "20, 30.5, 40)"));
    const QStringList columns = {u("tbCADID"),   u("tbCADBfnID"), u("tbCADPfad"),
                                 u("tbCADName"), u("tbCADXMin"),  u("tbCADYMin"),
                                 u("tbCADXMax"), u("tbCADYMax"),  u("mGUID")};
    for (const CadCase &c : kCadCases) {
        SCOPED_TRACE(c.what);
        Recordset rs = staged(u("tbCad"), columns,
                              {{c.stagedId, 5, QString::fromUtf8(c.path), QString::fromUtf8(c.name),
                                c.xMin, 20, 30.5, 40, u("{C}")}});
        const QList<int> map = fieldMap(u("tbCad"), rs);
        window().chkDataExistCAD(u("tbCad"), rs, u("CAD.xml"), map, int(map.size()));
        // Looks for the staged id and not for a number of rows, because rows appended by earlier
        // cases remain in the table.
        EXPECT_EQ(
            scalarRaw(u("SELECT COUNT(*) FROM tbCad WHERE tbCADID = %1").arg(c.stagedId)).toInt(),
            c.appended ? 1 : 0);
        // This concerns case 702, whose empty path has to arrive as Null.
        if (c.appended && !*c.path) {
            EXPECT_TRUE(
                scalarRaw(u("SELECT tbCADPfad FROM tbCad WHERE tbCADID = %1").arg(c.stagedId))
                    .isNull());
        }
    }
    // Case 701 was the same drawing under D:/anders/, and being known it must not replace the
    // stored path.
    EXPECT_EQ(scalarRaw(u("SELECT tbCADPfad FROM tbCad WHERE tbCADID = 1")).toString(),
              u("C:/plaene/"));
    EXPECT_EQ(scalarRaw(u("SELECT tbCADName FROM tbCad WHERE tbCADID = 706")).toString(),
              u("O'Neil2.dwg"));
}

// A stored drawing row without a feature, an extent or a name is known by
// the same content: a staged row that lacks what the stored one lacks is
// not appended, one that has a value there is.
TEST_P(LinkMerge, DrawingRowsWithEmptyPartsAreKnownByTheSameContent)
{
    // Each of the three stored rows has one gap: the first no feature, the second no extent and
    // the third no name.
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName, tbCADXMin, tbCADYMin, "
              "tbCADXMax, tbCADYMax) VALUES (1, NULL, 'Frei.dwg', 1, 2, 3, 4)"));
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName) VALUES (2, 5, 'Leer.dwg')"));
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName, tbCADXMin, tbCADYMin, "
              "tbCADXMax, tbCADYMax) VALUES (3, 5, NULL, 1, 2, 3, 4)"));
    const QStringList columns = {u("tbCADID"),   u("tbCADBfnID"), u("tbCADName"),
                                 u("tbCADXMin"), u("tbCADYMin"),  u("tbCADXMax"),
                                 u("tbCADYMax")};
    const int m = mark();
    const FieldValue none = FieldValue::null();
    // In SQL an equality with NULL is never true, so a plain comparison would miss 801, 803 and
    // 805 and append them. A value against a Null is a difference even if it is 0, as in 804, or
    // if the rest agrees, as in 802. The empty name of 806, however, counts the same as the
    // missing one.
    const struct
    {
        const char *what;
        QList<FieldValue> row;
        bool appended;
    } cases[] = {
        {"no feature", {801, none, u("Frei.dwg"), 1, 2, 3, 4}, false},
        {"no feature, stored with one", {802, 5, u("Frei.dwg"), 1, 2, 3, 4}, true},
        {"no extent", {803, 5, u("Leer.dwg"), none, none, none, none}, false},
        {"an extent where none is stored", {804, 5, u("Leer.dwg"), 0, 0, 0, 0}, true},
        {"no name", {805, 5, none, 1, 2, 3, 4}, false},
        {"an empty name", {806, 5, u(""), 1, 2, 3, 4}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Recordset rs = staged(u("tbCad"), columns, {c.row});
        const QList<int> map = fieldMap(u("tbCad"), rs);
        window().chkDataExistCAD(u("tbCad"), rs, u("CAD.xml"), map, int(map.size()));
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbCad WHERE tbCADID = %1")
                                .arg(c.row.first().toLong()))
                      .toInt(),
                  c.appended ? 1 : 0);
    }
    EXPECT_TRUE(kindsSince(m).isEmpty()) << kindsSince(m).join(u(",")).toStdString();
}

// ---- what the merges rely on ------------------------------------------------------------

namespace {
struct LinkTable
{
    const char *table;
    // The key columns in order; their number is the key count with which the tests above call the
    // link merge for the tables they use.
    QStringList keys;
};
} // namespace

// The link merge takes a row's key from its leading columns by position: in
// every link and detail table the key columns stand first, in key order.
TEST(LinkTables, EveryLinkTableStartsWithItsKeyColumns)
{
    // A column put before or between these in the schema would make the merge take another value
    // for part of the key and so find the wrong row or none. The list pins the order down, and a
    // new link table belongs in it.
    const LinkTable tables[] = {
        {"tbShapeKoordinaten", {u("ShapeID"), u("ShapeKoordNumber")}},
        {"tbShapeTags", {u("ShapeID"), u("Tag")}},
        {"tbSchnittKomplexZO", {u("SchnittID"), u("KomplexID")}},
        {"tbFndZettelMengen", {u("FundGrpID"), u("FundzettelKatNr")}},
        {"tbFndMasse", {u("MasseBezeichnungID"), u("FndMasseFndID")}},
        {"tbArchiv", {u("FndID"), u("FndArt")}},
        {"tbFndStObj", {u("FndStID"), u("ObjID")}},
        {"tbFundDetails",
         {u("FndDetailFndID"), u("FndDetailAuswahlHauptID"), u("FndDetailAuswahlID")}},
        {"tbFundRestDetails",
         {u("FndDetailFndID"), u("FndDetailAuswahlHauptID"), u("FndDetailAuswahlID")}},
        {"tbFndEigenschaftenBild", {u("AuswahlID")}},
    };
    for (const LinkTable &l : tables) {
        SCOPED_TRACE(l.table);
        const Schema::Table *t = Schema::table(QString::fromLatin1(l.table));
        ASSERT_NE(t, nullptr);
        QStringList leading;
        // Stops at the end of a table with fewer columns than keys, so this shows as a failed
        // comparison and not as an access beyond the list.
        for (int i = 0; i < l.keys.size() && i < t->columns.size(); ++i)
            leading << t->columns.at(i).name;
        EXPECT_EQ(leading.join(u(", ")).toLower(), l.keys.join(u(", ")).toLower());
    }
}

// A table the schema does not define merges nothing and goes to the error
// dialog under the merge's name.
TEST_P(LinkMerge, ATableTheSchemaDoesNotKnowGoesToTheErrorDialogOfEachMerge)
{
    // The row and the map are valid for tbCad, so it is the unknown table name that has to stop
    // the merges and not some flaw in the data.
    Recordset rs = staged(u("tbCad"),
                          {u("tbCADID"), u("tbCADBfnID"), u("tbCADPfad"), u("tbCADName"),
                           u("tbCADXMin"), u("tbCADYMin"), u("tbCADXMax"), u("tbCADYMax")},
                          {{801, 1, u("p"), u("n.dwg"), 1, 2, 3, 4}});
    const QList<int> map = fieldMap(u("tbCad"), rs);
    // Pairs each merge with the procedure name expected in its report. The lambdas refer to rs and
    // map of this test and are run in the loop below, while both still exist.
    const std::pair<const char *, std::function<void()>> merges[] = {
        {"chkDataExistNewZO",
         [&] { window().chkDataExistNewZO(u("tbGibtEsNicht"), rs, u("X.xml"), 2, map, 8); }},
        {"chkDataExistShapes",
         [&] { window().chkDataExistShapes(u("tbGibtEsNicht"), rs, u("X.xml"), map); }},
        {"chkDataExistCAD",
         [&] { window().chkDataExistCAD(u("tbGibtEsNicht"), rs, u("X.xml"), map, 8); }},
        {"AddRecordSetZO", [&] { window().AddRecordSetZO(u("tbGibtEsNicht"), rs, 8, map); }},
    };
    for (const auto &m : merges) {
        SCOPED_TRACE(m.first);
        // One scripted answer per merge, since each has to bring up an error dialog of its own.
        script({u("error: 2")});
        m.second();
        EXPECT_EQ(ErrPtnr::lastReport().modul, u("frmImEx"));
        EXPECT_EQ(ErrPtnr::lastReport().proc, QString::fromLatin1(m.first));
    }
    // The row was staged with the columns of tbCad and must not have got there under the wrong
    // table name.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbCad")).toInt(), 0);
}
