// Search and replace over the text columns of the database: the hits, the
// writing of a hit with its audit row, and the dialog's buttons, on both
// database kinds.
#include "search/SearchReplaceEngine.h"
#include "search/SearchWindows.h"
#include "search/frmSearchReplace.h"

#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <algorithm>
#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

using namespace SearchReplace;

namespace {

// The literals hold umlauts, "é" and "…", so they are decoded as UTF-8 explicitly. An empty
// literal gives an empty string, which feature() binds as a text and not as NULL.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// SetUp() looks each name up in the schema and dereferences the result without a check, so a name
// added here must exist there. A test that touches a further table needs it in this list first.
const char *const kTables[] = {"tbBefund",   "tbFundGrp",         "tbBfnKomplex", "tbBauphase",
                               "tbQuelle",   "tbSchnitt",         "tbFlaeche",    "tbEFund",
                               "tbProtokoll", "tbFndZettelMengen", "tbUser",       "tbUserRights"};

// Fixture for the engine tests. Each test starts with the tables of kTables, user 1 'Admin'
// holding the rights granted in SetUp(), user 2 'Erika' holding none, and no replacement recorded
// yet. The helpers insert rows, run a search without the dialog and read single values back.
class SearchReplaceTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp() only returns from that function, so it has
        // to be asked for here. Without the return the tables would be created on a connection
        // that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        QList<Schema::Table> tables;
        for (const char *name : kTables)
            tables.append(*Schema::table(u(name)));
        createTables(tables);
        exec("INSERT INTO tbUser (UserID, UserName) VALUES (1, 'Admin')");
        exec("INSERT INTO tbUser (UserID, UserName) VALUES (2, 'Erika')");
        // With these rights all eight boxes of the dialog open enabled and checked. Tests on
        // missing rights delete the rows and grant their own.
        for (int right : {1, 2, 3, 4, 5, 6, 7, 11})
            grant(1, right);
        // The current user is global to the process. The tests rely on user 1, whose name 'Admin'
        // is expected in the audit rows.
        Navigation::setAktUserID(1);
        // The flag is static and outlives an engine or a dialog. It is reset before and after each
        // test, as a replacement made in one test would otherwise set off the closing reminder in
        // the next or break a check that the flag is still false.
        SearchReplaceEngine::resetReplacementFlagForTests();
    }
    void TearDown() override
    {
        SearchReplaceEngine::resetReplacementFlagForTests();
        DbTest::TearDown();
    }

    // FAIL() returns from this helper only, and needs it to be void. The test is marked as failed
    // but runs on after a refused statement.
    void exec(const char *sql, const QVariantList &binds = {})
    {
        try {
            conn().execute(u(sql), binds);
        } catch (const std::exception &e) {
            FAIL() << e.what() << "\n" << sql;
        }
    }
    void grant(int user, int right)
    {
        exec("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (?, ?, 1)",
             {user, right});
    }
    // Adds a feature with a LastChange far in the past, so that a later year in that column proves
    // a stamp by writeHit(). A default QVariant for memo or lage is bound as NULL, whereas u("")
    // is an empty text; the search tests use both.
    void feature(int id, const QString &nr, const QVariant &memo, const QVariant &lage = {})
    {
        exec("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, BfnLage, LastChange) VALUES "
             "(?, ?, 1, ?, ?, '2020-01-01 00:00:00')",
             {id, nr, memo, lage});
    }
    // Gives the first column of the first row. No row and a failed query both give an invalid
    // QVariant, which toInt() turns into 0 and toString() into "", so a check against 0 or "" does
    // not prove that the row exists. ADD_FAILURE() is used because FAIL() can't stand in a
    // function that returns a value.
    QVariant value(const QString &sql, const QVariantList &binds = {})
    {
        try {
            Recordset rs = conn().query(sql, binds);
            return rs.isEOF() ? QVariant() : rs.field(0).toVariant();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
            return {};
        }
    }
    QString memo(int id)
    {
        return value(u("SELECT BfnMemo FROM tbBefund WHERE BfnID = ?"), {id}).toString();
    }
    int audits() { return value(u("SELECT COUNT(*) FROM tbProtokoll")).toInt(); }

    // The hits of a search over the boxes given (all when none).
    QList<clsSearchTable> search(const QString &text, bool caseSensitive,
                                 std::initializer_list<int> boxes = {})
    {
        // Indexes 1 to 8 match the dialog's chkSuchen boxes and index 0 stays unused. {1, 8}
        // checks only those two, while an empty list checks all eight.
        bool checked[9] = {};
        for (int b = 1; b <= 8; ++b)
            checked[b] = boxes.size() == 0;
        for (int b : boxes)
            checked[b] = true;
        // The engine lives only for this call and its hits are returned by value. They can still
        // be written afterwards, since writeHit() is static and works from the hit alone.
        SearchReplaceEngine e;
        e.getTablesToSearch(checked, text, caseSensitive);
        return e.hits;
    }
    // Turns hits into short strings such as "Befund.BfnMemo 1", so that one comparison covers
    // table, column, record and order. The second key is left out: two quantities of the same find
    // group look alike here and need a check of itemID_2.
    static QStringList describe(const QList<clsSearchTable> &hits)
    {
        QStringList out;
        for (const clsSearchTable &h : hits)
            out << QStringLiteral("%1.%2 %3").arg(h.TableName, h.fieldName).arg(h.itemID);
        return out;
    }
};

// ------------------------------------------------------------------ search

TEST_P(SearchReplaceTest, SearchFollowsTheCaseOption)
{
    feature(1, u("B1"), u("eine Grube"));
    feature(2, u("B2"), u("GRUBE im Süden"));
    feature(3, u("B3"), u("grubenartig"));
    feature(4, u("B4"), u("Pfosten"));
    // Without regard to case "grube" is found in "Grube", "GRUBE" and inside the word
    // "grubenartig". With case, the next check finds "Grube" only in record 1.
    EXPECT_EQ(describe(search(u("grube"), false, {1})),
              QStringList({u("Befund.BfnMemo 1"), u("Befund.BfnMemo 2"), u("Befund.BfnMemo 3")}));
    EXPECT_EQ(describe(search(u("Grube"), true, {1})), QStringList({u("Befund.BfnMemo 1")}));
    // No boxes are named, so all kinds are searched; a text that occurs nowhere gives an empty
    // list.
    EXPECT_TRUE(search(u("Lehm"), false).isEmpty());
}

TEST_P(SearchReplaceTest, SearchListsEachMatchingColumnOnceAndNeverAnEmptyText)
{
    // The memo holds the word three times but must give a single hit, because a hit stands for a
    // column of a record and not for an occurrence. Record 2 has a NULL memo and an empty BfnLage,
    // neither of which may turn up.
    feature(1, u("B1"), u("Grube, Grube und noch eine Grube"), u("an der Grube"));
    feature(2, u("B2"), QVariant(), u(""));
    feature(3, u("B3"), u("Pfosten"));
    const QList<clsSearchTable> hits = search(u("Grube"), true, {1});
    ASSERT_EQ(describe(hits), QStringList({u("Befund.BfnLage 1"), u("Befund.BfnMemo 1")}));
    // The hit carries the whole column text, the record's number as its name and the name of the
    // key column. A table with a single key leaves itemID_2 at -1.
    EXPECT_EQ(hits.at(1).itemText, u("Grube, Grube und noch eine Grube"));
    EXPECT_EQ(hits.at(1).itemName, u("B1"));
    EXPECT_EQ(hits.at(1).tbIDName, u("BfnID"));
    EXPECT_EQ(hits.at(1).itemID_2, -1);
    // The empty search text: every non-empty text, numbers included.
    EXPECT_EQ(describe(search(QString(), true, {1})),
              QStringList({u("Befund.BfnNr 1"), u("Befund.BfnLage 1"), u("Befund.BfnMemo 1"),
                           u("Befund.BfnNr 2"), u("Befund.BfnNr 3"), u("Befund.BfnMemo 3")}));
    // Its replacement writes the text back as it was, stamped and audited.
    const clsSearchTable pfosten = search(QString(), true, {1}).last();
    // An empty search text matches nothing that could be replaced, so the "x" must not appear in
    // the memo. The hit still counts as Written and not as Skipped.
    EXPECT_EQ(SearchReplaceEngine::writeHit(pfosten, QString(), u("x"), true), HitWrite::Written);
    EXPECT_EQ(memo(3), u("Pfosten"));
    EXPECT_EQ(audits(), 1);
    EXPECT_NE(value(u("SELECT LastChange FROM tbBefund WHERE BfnID = 3")).toString().left(4),
              u("2020"));
}

TEST_P(SearchReplaceTest, SearchVisitsTheKindsFromSingleFindsToFeaturesThenTheQuantities)
{
    // The rows are inserted in another order than the one expected below, so the order of the hits
    // can only come from the search. The quantity 'leer' holds no match and must be missing from
    // the list.
    feature(1, u("B1"), u("Grube"));
    exec("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo) VALUES (10, 'Grube 7', 1, "
         "'aus der Grube')");
    exec("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES "
         "(10, 3, '2 Scherben aus der Grube')");
    exec("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES "
         "(10, 4, 'leer')");
    exec("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndVerbleib) VALUES (100, 'E1', 10, "
         "'Grube')");
    exec("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittBemerkung) VALUES (5, 'S1', "
         "'Grubenrand')");
    exec("INSERT INTO tbQuelle (QuelleID, BezName, Name, Herkunft) VALUES (7, 'Q', 'Plan', "
         "'Grube')");
    const QList<clsSearchTable> hits = search(u("Grube"), true);
    EXPECT_EQ(describe(hits),
              QStringList({u("EFund.FndVerbleib 100"), u("Schnitt.SchnittBemerkung 5"),
                           u("Quelle.Herkunft 7"), u("FundGrp.FndNr 10"),
                           u("FundGrp.FndMemo 10"), u("Befund.BfnMemo 1"),
                           u("FndZettelMengen.FndzettelKatMenge 10")}));
    // The quantity row carries both keys; its find number is no hit of its own.
    const clsSearchTable &q = hits.last();
    EXPECT_EQ(q.itemID_2, 3);
    EXPECT_EQ(q.tbIDName_2, u("FundZettelKatNr"));
    EXPECT_EQ(q.itemName, u("Grube 7"));
    // A trench's name box repeats its remark.
    EXPECT_EQ(hits.at(1).itemName, u("Grubenrand"));
    // Without "Funde" no quantity is searched.
    EXPECT_EQ(describe(search(u("Scherben"), true, {1, 8})), QStringList());
}

// ----------------------------------------------------------------- writing

// The audit action names both terms; where the whole exceeds the log's 255
// characters each term longer than its share of the room ends in "…", a
// shorter one leaving its unused room to the other.
TEST(SearchReplaceAudit, ActionFitsTheLogColumnWithBothTermsVisible)
{
    // The fixed parts take 16 and 4 characters, which leaves 235 of 255 for the terms: 117 for the
    // search and 118 for the replacement. Two terms of 200 are cut to 116 and 117 plus "…", 255 in
    // all. A search of 5 leaves 230 to the replacement, so 229 plus "…". An empty replacement
    // leaves all 235 to the search, so 234 plus "…".
    const auto rep = [](int n, char c) { return QString(n, QLatin1Char(c)); };
    const QString words = u("Suchen Ersetzen ");
    const QString arrow = u(" -> ");
    struct Case
    {
        const char *name;
        QString search, replacement, action;
    } cases[] = {
        {"short terms", u("Grube"), u("Gruben"), u("Suchen Ersetzen Grube -> Gruben")},
        {"exactly 255", rep(117, 's'), rep(118, 'r'), words + rep(117, 's') + arrow + rep(118, 'r')},
        {"both long", rep(200, 's'), rep(200, 'r'),
         words + rep(116, 's') + u("…") + arrow + rep(117, 'r') + u("…")},
        {"a short search, a long replacement", u("Grube"), rep(300, 'r'),
         words + u("Grube") + arrow + rep(229, 'r') + u("…")},
        {"a long search, an empty replacement", rep(300, 's'), QString(),
         words + rep(234, 's') + u("…") + arrow},
        {"a marker in a term stays text", u("%2"), u("%1"), u("Suchen Ersetzen %2 -> %1")},
    };
    // The last case guards against filling the terms in by chained QString::arg() calls. "%1 ->
    // %2" with the search "%2" would become "%2 -> %2" after the first call, and the second call
    // would then put the replacement in both places.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString action = auditAction(c.search, c.replacement);
        EXPECT_EQ(action, c.action);
        EXPECT_LE(action.size(), 255);
    }
}


TEST_P(SearchReplaceTest, ReplacementStoresTextsExactlyWithLastChangeAndAuditRow)
{
    // Quotes, "&", "#", "[x]" and "%" have a meaning in SQL literals, patterns or button captions.
    // They have to arrive in the column unchanged, and further down they have to be found again as
    // plain text.
    const char *const replacements[] = {"O'Brien's", "A & B", "#1#", "[x]", "100 %",
                                        "Grubé äöüß", "'; DROP TABLE tbBefund; --"};
    int id = 1;
    for (const char *r : replacements) {
        SCOPED_TRACE(r);
        feature(id, QStringLiteral("B%1").arg(id), u("die Grube und die grube"));
        clsSearchTable hit = search(u("Grube"), false, {1}).value(0);
        // In the last pass record 6 already holds "Grubé" and sorts before record 7. The check
        // would fail there if the search took "é" for "e".
        ASSERT_EQ(hit.itemID, id);
        EXPECT_EQ(SearchReplaceEngine::writeHit(hit, u("Grube"), u(r), false), HitWrite::Written);
        // The search ignores case, so one call replaces both "Grube" and "grube", and each gets
        // the replacement exactly as typed.
        EXPECT_EQ(memo(id), u("die ") + u(r) + u(" und die ") + u(r));
        EXPECT_NE(value(u("SELECT LastChange FROM tbBefund WHERE BfnID = ?"), {id})
                      .toString()
                      .left(4),
                  u("2020"));
        // ID in the audit table is the key of the changed record and not a running number: each
        // pass writes two audit rows, yet the row is found under the feature's id. The second
        // write of a pass uses record 100 + id, so the lookup here meets one row only.
        EXPECT_EQ(value(u("SELECT Vorgang FROM tbProtokoll WHERE ID = ?"), {id}).toString(),
                  u("Suchen Ersetzen Grube -> ") + u(r));
        EXPECT_EQ(value(u("SELECT Bezeichnung FROM tbProtokoll WHERE ID = ?"), {id}).toString(),
                  u("BfnMemo"));
        EXPECT_EQ(value(u("SELECT ProtTable FROM tbProtokoll WHERE ID = ?"), {id}).toString(),
                  u("tbBefund"));
        EXPECT_EQ(value(u("SELECT UserName FROM tbProtokoll WHERE ID = ?"), {id}).toString(),
                  u("Admin"));
        // Search texts with pattern characters are matched literally.
        feature(100 + id, QStringLiteral("C%1").arg(id), QString(u("vor ") + u(r) + u(" nach")));
        // The text is now in two records, the one just replaced and the new one. The new one has
        // the higher key and number and comes last, which is why last() is written.
        const QList<clsSearchTable> own = search(u(r), true, {1});
        ASSERT_FALSE(own.isEmpty());
        EXPECT_EQ(SearchReplaceEngine::writeHit(own.last(), u(r), u("x"), true),
                  HitWrite::Written);
        EXPECT_EQ(memo(100 + id), u("vor x nach"));
        ++id;
    }
    // Seven texts with two writes each make 14 audit rows.
    EXPECT_EQ(audits(), 2 * int(std::size(replacements)));
}

// Long terms in a memo: the replacement is stored whole and its audit row
// written, its action cut to the column with both terms visible.
TEST_P(SearchReplaceTest, LongTermsAreReplacedAndTheirAuditActionFitsItsColumn)
{
    // The terms are 125 and 135 characters long, both above their shares of 117 and 118. The
    // action therefore shows 116 and 117 characters plus "…", and "Grube" itself falls into the
    // part cut off.
    const QString longSearch = QString(120, QLatin1Char('s')) + u("Grube");
    const QString longReplacement = QString(130, QLatin1Char('r')) + u("Grubé");
    feature(1, u("B1"), QString(u("vor ") + longSearch + u(" nach")));
    const clsSearchTable hit = search(longSearch, true, {1}).value(0);
    ASSERT_EQ(hit.itemID, 1);
    EXPECT_EQ(SearchReplaceEngine::writeHit(hit, longSearch, longReplacement, true),
              HitWrite::Written);
    EXPECT_EQ(memo(1), u("vor ") + longReplacement + u(" nach"));
    EXPECT_EQ(value(u("SELECT Vorgang FROM tbProtokoll WHERE ID = 1")).toString(),
              u("Suchen Ersetzen ") + QString(116, QLatin1Char('s')) + u("… -> ") +
                  QString(117, QLatin1Char('r')) + u("…"));
}

TEST_P(SearchReplaceTest, ReplacingInsideARecordNumberRewritesItsSortKeys)
{
    // Inserted directly because feature() does not fill the sort keys. They start out matching
    // '12', so the values checked below can only come from the replacement.
    exec("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES (1, '12', 1, "
         "12, ' ', 0)");
    const clsSearchTable hit = search(u("12"), true, {1}).value(0);
    ASSERT_EQ(hit.fieldName, u("BfnNr"));
    ASSERT_EQ(SearchReplaceEngine::writeHit(hit, u("12"), u("13a"), true), HitWrite::Written);
    EXPECT_EQ(value(u("SELECT BfnNr FROM tbBefund")).toString(), u("13a"));
    // "13a" is split into the number 13 and the letter. The letter is compared trimmed and in
    // capitals, so the check does not depend on padding or on the case it is stored in.
    EXPECT_EQ(value(u("SELECT Sort1 FROM tbBefund")).toInt(), 13);
    EXPECT_EQ(value(u("SELECT Sort2 FROM tbBefund")).toString().trimmed().toUpper(), u("A"));
    EXPECT_EQ(value(u("SELECT Sort3 FROM tbBefund")).toInt(), 0);
}

TEST_P(SearchReplaceTest, AQuantityIsWrittenThroughBothKeys)
{
    exec("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) VALUES (10, 'F1', 1)");
    // Both quantities belong to find group 10 and differ only in FundZettelKatNr. An update by the
    // first key alone would change the two of them, so the untouched row 3 is the real check here.
    for (int kat : {3, 4})
        exec("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) "
             "VALUES (10, ?, 'Grube')",
             {kat});
    const QList<clsSearchTable> hits = search(u("Grube"), true, {2});
    ASSERT_EQ(hits.size(), 2);
    ASSERT_EQ(SearchReplaceEngine::writeHit(hits.at(1), u("Grube"), u("Grubé"), true),
              HitWrite::Written);
    EXPECT_EQ(value(u("SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE FundZettelKatNr = 3"))
                  .toString(),
              u("Grube"));
    EXPECT_EQ(value(u("SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE FundZettelKatNr = 4"))
                  .toString(),
              u("Grubé"));
    EXPECT_EQ(value(u("SELECT ProtTable FROM tbProtokoll")).toString(), u("tbFndZettelMengen"));
}

TEST_P(SearchReplaceTest, AnEditMadeSinceTheSearchIsKept)
{
    feature(1, u("B1"), u("alte Grube"));
    feature(2, u("B2"), u("zweite Grube"));
    feature(3, u("B3"), u("dritte Grube"));
    const QList<clsSearchTable> hits = search(u("Grube"), true, {1});
    ASSERT_EQ(hits.size(), 3);
    // Changed but still holding the text: the replacement applies to it.
    exec("UPDATE tbBefund SET BfnMemo = 'neue Grube, nachgetragen' WHERE BfnID = 1");
    // Changed so that the text is gone: left alone, no audit row.
    exec("UPDATE tbBefund SET BfnMemo = 'Pfosten' WHERE BfnID = 2");
    // Gone altogether.
    exec("DELETE FROM tbBefund WHERE BfnID = 3");
    // writeHit() reads the record again and does not trust the text kept in the hit. The result is
    // "neue Mulde, nachgetragen"; working from the hit's own "alte Grube" would have overwritten
    // the later edit.
    EXPECT_EQ(SearchReplaceEngine::writeHit(hits.at(0), u("Grube"), u("Mulde"), true),
              HitWrite::Written);
    EXPECT_EQ(SearchReplaceEngine::writeHit(hits.at(1), u("Grube"), u("Mulde"), true),
              HitWrite::Skipped);
    EXPECT_EQ(SearchReplaceEngine::writeHit(hits.at(2), u("Grube"), u("Mulde"), true),
              HitWrite::Skipped);
    EXPECT_EQ(memo(1), u("neue Mulde, nachgetragen"));
    EXPECT_EQ(memo(2), u("Pfosten"));
    EXPECT_EQ(audits(), 1);
}

TEST_P(SearchReplaceTest, ATextLongerThanItsColumnIsRefusedAndNothingIsWritten)
{
    // 250 characters and "Grube" fill the column's 255 exactly. "Grubengrund" is 6 longer and
    // would make 261, which must be refused as a whole and not cut to fit.
    feature(1, u("B1"), QVariant(), QString(QString(250, QLatin1Char('a')) + u("Grube")));
    const clsSearchTable hit = search(u("Grube"), true, {1}).value(0);
    ASSERT_EQ(hit.fieldName, u("BfnLage"));
    EXPECT_THROW(SearchReplaceEngine::writeHit(hit, u("Grube"), u("Grubengrund"), true),
                 SedimoError);
    EXPECT_EQ(value(u("SELECT BfnLage FROM tbBefund")).toString().size(), 255);
    EXPECT_EQ(audits(), 0);
    // A memo takes any length.
    feature(2, u("B2"), QString(QString(300, QLatin1Char('b')) + u("Grube")));
    // Record 1 still holds "Grube" in BfnLage and is found again, so the memo of record 2 is taken
    // as the last hit. It grows from 305 to 311 characters.
    EXPECT_EQ(SearchReplaceEngine::writeHit(search(u("Grube"), true, {1}).last(), u("Grube"),
                                            u("Grubengrund"), true),
              HitWrite::Written);
}

TEST_P(SearchReplaceTest, AReplacementFillingItsColumnExactlyIsWrittenOneMoreIsRefused)
{
    // BfnLage holds 255 characters: "Grube" -> "Grubex" makes 255 of 254
    // and 256 of 255.
    const struct { int before; bool written; } cases[] = {{254, true}, {255, false}};
    int id = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before);
        const QString text = QString(c.before - 5, QLatin1Char('a')) + u("Grube");
        feature(id, QStringLiteral("B%1").arg(id), QVariant(), text);
        const QList<clsSearchTable> hits = search(u("Grube"), true, {1});
        // In the second pass record 1 ends in "Grubex", which still contains "Grube", so it is a
        // hit too. The record of this pass is therefore picked by its id and not by its position.
        const auto hit = std::find_if(hits.cbegin(), hits.cend(),
                                      [&](const clsSearchTable &h) { return h.itemID == id; });
        ASSERT_NE(hit, hits.cend());
        ASSERT_EQ(hit->fieldName, u("BfnLage"));
        const int auditsBefore = audits();
        const QString stored = value(u("SELECT BfnLage FROM tbBefund WHERE BfnID = ?"), {id}).toString();
        if (c.written) {
            EXPECT_EQ(SearchReplaceEngine::writeHit(*hit, u("Grube"), u("Grubex"), true),
                      HitWrite::Written);
            const QString now = value(u("SELECT BfnLage FROM tbBefund WHERE BfnID = ?"), {id}).toString();
            EXPECT_EQ(now.size(), 255);
            EXPECT_TRUE(now.endsWith(u("Grubex")));
            EXPECT_EQ(audits(), auditsBefore + 1);
        } else {
            // Refused before the write, on both kinds, with the column's limit.
            try {
                // Caught by hand and not with EXPECT_THROW, because the number and the text of the
                // error are checked as well. The ADD_FAILURE() after it is reached only if nothing
                // was thrown.
                SearchReplaceEngine::writeHit(*hit, u("Grube"), u("Grubex"), true);
                ADD_FAILURE() << "written";
            } catch (const SedimoError &e) {
                EXPECT_EQ(e.number(), 3163);
                EXPECT_TRUE(e.description().contains(u("höchstens 255 Zeichen")))
                    << e.description().toStdString();
            }
            EXPECT_EQ(value(u("SELECT BfnLage FROM tbBefund WHERE BfnID = ?"), {id}).toString(),
                      stored);
            EXPECT_EQ(audits(), auditsBefore);
        }
        ++id;
    }
}

TEST_P(SearchReplaceTest, AFailedAuditRowTakesTheReplacementBack)
{
    feature(1, u("B1"), u("Grube"));
    const clsSearchTable hit = search(u("Grube"), true, {1}).value(0);
    // The audit insert is made to fail after a valid hit was found. The text and its audit row
    // stand or fall together, so the memo must read "Grube" again.
    refuseInserts("tbProtokoll");
    EXPECT_THROW(SearchReplaceEngine::writeHit(hit, u("Grube"), u("Mulde"), true), SedimoError);
    allowInserts("tbProtokoll");
    EXPECT_EQ(memo(1), u("Grube"));
}

// ------------------------------------------------------------------ dialog

class SearchReplaceDialog : public SearchReplaceTest
{
protected:
    QPushButton *button(frmSearchReplace &w, const char *name)
    {
        return w.findChild<QPushButton *>(u(name));
    }
    // "weitersuchen", "ersetzen", "alle ersetzen" enabled, and the default
    // button's name ("" for none).
    static QString state(frmSearchReplace &w)
    {
        QString out;
        for (QPushButton *b : {w.btnGoOnSearch, w.btnReplace, w.btnReplaceAll})
            out += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        // If more than one button were marked as default, the last in this list would be reported.
        // With none the result ends in a blank, as in "000 ".
        QString def;
        for (QPushButton *b :
             {w.btnSearch, w.btnGoOnSearch, w.btnReplace, w.btnReplaceAll, w.btnClose})
            if (b->isDefault())
                def = b->objectName();
        return out + QLatin1Char(' ') + def;
    }
    // The dialog marks the occurrence it shows as the text cursor's selection in the read-only
    // box, so the selected text is what the user sees highlighted.
    QString selected(frmSearchReplace &w) { return w.RTF_Box->textCursor().selectedText(); }
    // Needs at least one entry in the transcript, so call it only after a message was shown.
    QJsonObject lastEntry() { return dialogs().transcript().last(); }
};

TEST_P(SearchReplaceDialog, OpensWithEveryKindCheckedAndTheButtonsOfTheTable)
{
    frmSearchReplace w;
    EXPECT_EQ(w.windowTitle(), u("Suchen & Ersetzen"));
    for (int i = 1; i <= 8; ++i) {
        EXPECT_TRUE(w.chkSuchen[i]->isChecked()) << i;
        EXPECT_TRUE(w.chkSuchen[i]->isEnabled()) << i;
    }
    EXPECT_EQ(w.chkSuchen[7]->text(), u("Flächen/Profile"));
    EXPECT_TRUE(w.chkUpcase->isChecked());
    EXPECT_EQ(state(w), u("000 "));
    // The object names matter beyond this check: scripted dialogs address fields and buttons by
    // them, as in "txtSuchen=Grube; click btnSearch".
    for (const char *name : {"txtSuchen", "txtErsetzen", "txtAnzeige(0)", "txtAnzeige(1)",
                             "txtAnzeige(2)", "RTF_Box", "chkUpcase", "btnSearch", "btnGoOnSearch",
                             "btnReplace", "btnReplaceAll", "btnClose"})
        EXPECT_NE(w.findChild<QWidget *>(u(name)), nullptr) << name;
    EXPECT_TRUE(w.RTF_Box->isReadOnly());
    expectCaptionsFit(&w);
}

TEST_P(SearchReplaceDialog, ButtonsFollowSearchStepsAndReplacements)
{
    feature(1, u("B1"), u("Grube"));
    feature(2, u("B2"), u("noch eine GRUBE und Grube"));
    frmSearchReplace w;
    // Unchecked means that case is ignored, which lets "grube" find both records. Record 2 holds
    // the word twice but counts as one, hence "Gefunden: 2".
    w.chkUpcase->setChecked(false);
    w.txtSuchen->setText(u("grube"));
    EXPECT_EQ(state(w), u("000 btnSearch"));          // search text changed
    w.btnSearch->click();
    EXPECT_EQ(state(w), u("111 btnGoOnSearch"));      // search ended with hits
    EXPECT_EQ(w.windowTitle(), u("Suchen & Ersetzen     Gefunden: 2 angezeigt: 1"));
    EXPECT_EQ(w.txtAnzeige[0]->text(), u("Befund"));
    EXPECT_EQ(w.txtAnzeige[1]->text(), u("BfnMemo"));
    EXPECT_EQ(w.txtAnzeige[2]->text(), u("B1"));
    w.btnGoOnSearch->click();
    EXPECT_EQ(w.windowTitle(), u("Suchen & Ersetzen     Gefunden: 2 angezeigt: 2"));
    // "noch eine " takes the positions 0 to 9, so the selection starts at 10.
    EXPECT_EQ(w.RTF_Box->textCursor().selectionStart(), 10); // the first occurrence
    EXPECT_EQ(selected(w), u("GRUBE"));
    // A picture of the dialog is saved only when the variable names a folder; ordinary runs write
    // nothing.
    if (qEnvironmentVariableIsSet("SEDIMO_SHOT_DIR"))
        w.grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") + u("/frmSearchReplace.png"));
    w.btnGoOnSearch->click();
    EXPECT_EQ(state(w), u("001 btnGoOnSearch"));      // past the last hit
    EXPECT_EQ(w.txtAnzeige[2]->text(), u("B2"));      // the last hit stays shown

    // "ersetzen" on the last hit.
    w.btnSearch->click();
    // "ersetzen" was disabled by stepping past the last hit, so a new search and one step lead
    // back to hit 2. One click then replaces both words in its memo, ignoring case, and "Ersetzt:
    // 1" counts the hit and not the two words. Record 1 was only passed over and keeps its text.
    w.btnGoOnSearch->click();
    w.txtErsetzen->setText(u("Mulde"));
    w.btnReplace->click();
    EXPECT_EQ(state(w), u("001 btnGoOnSearch"));
    EXPECT_EQ(w.windowTitle(), u("Suchen & Ersetzen    Gefunden: 2 Ersetzt: 1"));
    EXPECT_EQ(memo(2), u("noch eine Mulde und Mulde"));
    EXPECT_EQ(memo(1), u("Grube"));

    // A search without a hit: no message, the plain title.
    w.txtSuchen->setText(u("Lehm"));
    w.btnSearch->click();
    EXPECT_EQ(state(w), u("000 btnSearch"));
    EXPECT_EQ(w.windowTitle(), u("Suchen & Ersetzen"));
}

TEST_P(SearchReplaceDialog, ReplaceAllAsksThenWritesEveryHitAndClosingReminds)
{
    feature(1, u("B1"), u("Grube"));
    feature(2, u("B2"), u("Grube und Pfosten"));
    exec("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo) VALUES (10, 'F1', 1, "
         "'aus der Grube')");
    frmSearchReplace w;
    w.txtSuchen->setText(u("Grube"));
    w.txtErsetzen->setText(u("Grubé"));
    w.btnSearch->click();
    // An answer has to be scripted before the click that opens the message, as the click returns
    // only after the message is closed. "Nein" must leave the data, the audit and the replacement
    // flag untouched.
    script({u("msgbox: Nein")});
    w.btnReplaceAll->click();
    EXPECT_EQ(lastEntry().value(u("title")).toString(), u("Abfrage"));
    EXPECT_EQ(lastEntry().value(u("text")).toString(),
              u("Damit wird der gesuchte Text an allen gefundenen Stellen ersetzt!\r\n"
                "Sind Sie sicher?"));
    EXPECT_EQ(audits(), 0);
    EXPECT_FALSE(SearchReplaceEngine::replacementFlag());

    script({u("msgbox: Ja")});
    w.btnReplaceAll->click();
    EXPECT_EQ(memo(1), u("Grubé"));
    EXPECT_EQ(memo(2), u("Grubé und Pfosten"));
    EXPECT_EQ(value(u("SELECT FndMemo FROM tbFundGrp")).toString(), u("aus der Grubé"));
    EXPECT_EQ(audits(), 3);
    EXPECT_EQ(w.windowTitle(), u("Suchen & Ersetzen    Gefunden: 3 Ersetzt: 3"));
    // With all hits written only "weitersuchen" stays enabled.
    EXPECT_EQ(state(w), u("100 btnGoOnSearch"));

    script({u("msgbox: OK")});
    w.btnClose->click();
    EXPECT_EQ(lastEntry().value(u("title")).toString(), u("Achtung"));
    EXPECT_EQ(lastEntry().value(u("text")).toString(),
              u("Um die Änderungen in den einzelnen Formularen anzuzeigen, müssen sie \r\n"
                "erst einmal geschlossen und wieder geöffnet werden!"));
    // A later opening in the same run reminds again.
    frmSearchReplace again;
    script({u("msgbox: OK")});
    // The mark is set before the click, so that only what the closing brings up is compared, not
    // the messages from earlier in the test.
    const int before = mark();
    again.btnClose->click();
    EXPECT_EQ(kindsSince(before), QStringList({u("msgbox")}));
}

TEST_P(SearchReplaceDialog, ReplaceAllStoresMoreHitsThanOneBatchHolds)
{
    QStringList rows;
    // One hit more than a batch holds leaves a second batch with a single hit, which must be
    // stored at the end as well.
    for (int i = 1; i <= ReplaceBatch::Size + 1; ++i)
        rows << QStringLiteral("(%1, 'B%1', 1, 'Grube %1')").arg(i);
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo) VALUES ") +
            rows.join(u(", ")));
    frmSearchReplace w;
    w.txtSuchen->setText(u("Grube"));
    w.txtErsetzen->setText(u("Mulde"));
    w.btnSearch->click();
    script({u("msgbox: Ja")});
    w.btnReplaceAll->click();
    // No transaction may stay open after the incomplete last batch, or its hit would not be stored
    // for good.
    EXPECT_EQ(conn().transactionDepth(), 0);
    EXPECT_EQ(value(u("SELECT COUNT(*) FROM tbBefund WHERE BfnMemo LIKE 'Mulde %'")).toInt(),
              ReplaceBatch::Size + 1);
    EXPECT_EQ(audits(), ReplaceBatch::Size + 1);
    // The title is compared with the fixed number 101, so this line has to change together with
    // ReplaceBatch::Size.
    EXPECT_EQ(w.windowTitle(), u("Suchen & Ersetzen    Gefunden: 101 Ersetzt: 101"));
    script({u("msgbox: OK")});
    w.btnClose->click();
}

TEST_P(SearchReplaceDialog, AnEmptyReplacementAsksWithItsOwnWords)
{
    feature(1, u("B1"), u("Grube"));
    frmSearchReplace w;
    w.txtSuchen->setText(u("Grube"));
    w.btnSearch->click();
    // One "Nein" for each of the two buttons. "ersetzen" asks only when the replacement is empty;
    // with "Mulde" in the field the same button writes at once, as the test of the buttons shows.
    script({u("msgbox: Nein"), u("msgbox: Nein")});
    w.btnReplace->click();
    EXPECT_EQ(lastEntry().value(u("text")).toString(),
              u("Damit wird der gesuchte Text gelöscht!\r\nSind Sie sicher?"));
    EXPECT_EQ(lastEntry().value(u("title")).toString(), u("Hinweis"));
    w.btnReplaceAll->click();
    EXPECT_EQ(lastEntry().value(u("text")).toString(),
              u("Damit wird der gesuchte Text an allen gefundenen Stellen gelöscht!\r\n"
                "Sind sie sicher?"));
    EXPECT_EQ(memo(1), u("Grube"));
    EXPECT_FALSE(SearchReplaceEngine::replacementFlag());
    script({u("msgbox: Ja")});
    w.btnReplace->click();
    EXPECT_EQ(memo(1), u(""));
    // A single replacement sets the flag as well, so closing shows the reminder and needs its
    // scripted answer.
    EXPECT_TRUE(SearchReplaceEngine::replacementFlag());
    w.btnClose->setEnabled(true);
    script({u("msgbox: OK")});
    w.btnClose->click();
}

TEST_P(SearchReplaceDialog, ARefusedHitGoesToTheErrorReporterAndReplaceAllGoesOn)
{
    feature(1, u("B1"), u("Grube"));
    // 250 characters and "Grube" fill BfnLage, so "Grubengrund" would need 261 and is refused. The
    // record lies between two that can be written, which shows that the hit before it stays stored
    // and the one after it is still reached.
    feature(2, u("B2"), QVariant(), QString(QString(250, QLatin1Char('a')) + u("Grube")));
    feature(3, u("B3"), u("Grube"));
    frmSearchReplace w;
    w.txtSuchen->setText(u("Grube"));
    w.txtErsetzen->setText(u("Grubengrund"));
    w.btnSearch->click();
    script({u("msgbox: Ja"), u("error: 1")});
    w.btnReplaceAll->click();
    // Read before the dialog is closed, since the reminder would then be the last entry.
    EXPECT_EQ(dialogs().transcript().last().value(u("kind")).toString(), u("error"));
    EXPECT_EQ(memo(1), u("Grubengrund"));
    EXPECT_EQ(memo(3), u("Grubengrund"));
    EXPECT_TRUE(value(u("SELECT BfnLage FROM tbBefund WHERE BfnID = 2")).toString().endsWith(u("Grube")));
    EXPECT_EQ(audits(), 2);
    EXPECT_EQ(conn().transactionDepth(), 0);
    EXPECT_EQ(w.windowTitle(), u("Suchen & Ersetzen    Gefunden: 3 Ersetzt: 2"));
    script({u("msgbox: OK")});
    w.btnClose->click();
}

TEST_P(SearchReplaceDialog, RightsClearAndDisableTheirBoxes)
{
    // Rights 1 and 11 alone leave box 1 and box 8 usable. Box 8 still opens unchecked, like box 2,
    // whose right is missing.
    exec("DELETE FROM tbUserRights");
    for (int right : {1, 11})
        grant(1, right);
    feature(1, u("B1"), u("Grube"));
    exec("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo) VALUES (10, 'F1', 1, "
         "'Grube')");
    exec("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES "
         "(10, 3, 'Grube')");
    exec("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo) VALUES (100, 'E1', 10, 'Grube')");
    frmSearchReplace w;
    EXPECT_FALSE(w.chkSuchen[2]->isChecked());
    EXPECT_FALSE(w.chkSuchen[2]->isEnabled());
    EXPECT_FALSE(w.chkSuchen[8]->isChecked());
    EXPECT_TRUE(w.chkSuchen[8]->isEnabled());
    for (int box : {3, 4, 5, 6, 7})
        EXPECT_FALSE(w.chkSuchen[box]->isEnabled()) << box;
    EXPECT_TRUE(w.chkSuchen[1]->isChecked());
    // All four tables hold "Grube", but only box 8 is checked now. The find group and its quantity
    // must not show up, because they need box 2.
    w.chkSuchen[1]->setChecked(false);
    w.chkSuchen[8]->setChecked(true);
    w.txtSuchen->setText(u("Grube"));
    w.btnSearch->click();
    ASSERT_EQ(w.engine().hits.size(), 1);
    EXPECT_EQ(w.engine().hits.at(0).TableName, u("EFund"));
}

TEST_P(SearchReplaceDialog, TheFindsBoxTakesTheSingleFindsAlongWithRight11)
{
    frmSearchReplace w;
    w.chkSuchen[2]->setChecked(false);
    EXPECT_FALSE(w.chkSuchen[8]->isChecked());
    w.chkSuchen[2]->setChecked(true);
    EXPECT_TRUE(w.chkSuchen[8]->isChecked());
    // The link works in one direction only: box 2 switches box 8 on and off, while clearing box 8
    // leaves box 2 checked.
    w.chkSuchen[8]->setChecked(false);
    EXPECT_TRUE(w.chkSuchen[2]->isChecked());
}

TEST_P(SearchReplaceDialog, OnlyTheAdministratorGetsTheDialog)
{
    // Registered first, so that LoadNewDoc(26) can find the dialog by its number.
    Search::registerWindows();
    Navigation::setAktUserID(2);
    script({u("msgbox: OK")});
    EXPECT_TRUE(Navigation::LoadNewDoc(26).isNull());
    EXPECT_EQ(lastDialogText(), u("Sie haben leider keine Berechtigung, um Text zu ersetzen."));
    // A single entry means that user 2 got the message and no dialog was opened after it.
    EXPECT_EQ(dialogs().transcript().size(), 1);

    Navigation::setAktUserID(1);
    feature(1, u("B1"), u("Grube"));
    // The steps run in the given order inside the opened dialog. The separate answer is for the
    // reminder that the closing brings up after the replacement.
    script({u("dialog: frmSearchReplace txtSuchen=Grube; click btnSearch; txtErsetzen=Mulde; "
              "click btnReplace; click btnClose"),
            u("msgbox: OK")});
    Navigation::LoadNewDoc(26);
    EXPECT_EQ(memo(1), u("Mulde"));
    QString title;
    // The reminder also leaves an entry, so the dialog's own is picked by its kind. Opened through
    // LoadNewDoc() it carries another title, with a blank at the end, than a dialog built directly
    // in a test.
    for (const QJsonObject &e : dialogs().transcript())
        if (e.value(u("kind")).toString() == u("dialog"))
            title = e.value(u("title")).toString();
    EXPECT_EQ(title, u("Suchen und ersetzen "));
}

// Each fixture needs its own line. The dialog fixture inherits the helpers but not the tests of
// its base, and a fixture without such a line would not have its TEST_P cases run.
SEDIMO_DB_BACKENDS(SearchReplaceTest);
SEDIMO_DB_BACKENDS(SearchReplaceDialog);

} // namespace
