// The "contains" searches through the trigram indexes on both database
// kinds: they find the rows the plain LIKE finds, row for row, over texts
// with umlauts, ß and ẞ, quotes, wildcards, backslashes and letters the
// index folds otherwise than the program, and for texts too short for it.
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"
#include "search/TextSearchStatements.h"
#include "search/tests/SearchFixture.h"
#include "search/tests/SearchTestSupport.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core/db/SqlQuote.h"
#include "core/db/TextIndex.h"
#include "testsupport/OldSchema.h"

#include <QDateTime>
#include <QRegularExpression>

#include <functional>

namespace {

using Target = SearchFixture::Target;

class TextIndexParity : public SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setIsMode4(false);
        Module1::setIsExtendedMode(false);
        Module1::setHasRest(true);
        mHelper::setModRestaurierung(true);
    }

    struct Search
    {
        const char *box;
        Target target;
    };

    QString statement(const Search &s, const QString &typed)
    {
        SearchFormState state;
        state.texts.insert(u(s.box), typed);
        SearchCriteria c;
        c.collectSearchCriteria(state);
        return searchStatement(c, s.target);
    }

    static QString q(const QString &text) { return Navigation::sqlQuote(text); }

    // Whether the statement takes its rows from the trigram index: on SQLite
    // its candidates' MATCH; on PostgreSQL, which reads the LIKE through the
    // index itself, a plan that names a trigram index where the server may
    // choose between it and reading the tables.
    bool asksIndex(const QString &jetSql)
    {
        if (!isPostgres())
            return jetSql.contains(u("$Text] MATCH"));
        execRaw(u("SET enable_seqscan = off"));
        const QString plan =
            conn().queryColumn(u("EXPLAIN ") + conn().translate(jetSql)).join(QLatin1Char('\n'));
        execRaw(u("RESET enable_seqscan"));
        return plan.contains(QRegularExpression(u("\\$\\w+text\\b")));
    }
    // The index is asked exactly where the text has a run for it; on
    // PostgreSQL, whose planner may read even a short text's rows through
    // it, only that much is sure (the statement of a short text is today's,
    // see sameStatementForShortTexts).
    void expectAsked(const QString &sql, const QString &text)
    {
        const bool runs = !TextIndex::lookupRuns(text).isEmpty();
        if (runs || !isPostgres())
            EXPECT_EQ(asksIndex(sql), runs) << sql.toStdString();
    }
    // A text too short for the index runs the statement it ran without the
    // indexes.
    static void sameStatementForShortTexts(const QString &withIndex, const QString &without,
                                           const QString &text)
    {
        if (TextIndex::lookupRuns(text).isEmpty())
            EXPECT_EQ(withIndex, without);
    }

    // The ids (first column) a statement with bound values finds, in its
    // order.
    QStringList boundIds(const QString &jetSql, const QVariantList &binds)
    {
        QStringList out;
        Recordset rs = conn().query(jetSql, binds);
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }

    // The texts the newer searches are compared over: umlauts, ß and ẞ,
    // quotes, wildcards, a backslash, letters the index folds otherwise.
    static QStringList corpus()
    {
        return {u("ÖLRESTEN am Rand"), u("Straße 12"),        u("GROẞE Scherbe"),
                u("Zitat \"Rom\" hier"), u("50%ig a_b_c"),     u("C:\\Fund\\ort"),
                u("Ελληνικά ΣΚΕΎΗ"),   u("\u212Aalkstein"),   u("ölrest alt"),
                u("Grube weg")};
    }
    static QStringList patterns()
    {
        return {u("ölrest"), u("ÖLREST"), u("Straße"), u("STRASSE"), u("GROẞE"), u("\"Rom\""),
                u("50%"),    u("a_b"),    u("_b_"),    u("\\Fund"),  u("σκε"),   u("kalk"),
                u("k"),      u("ro"),     u("%"),      u("_"),       u("Grube"), u("o'brien"),
                u("gr_be"),  u("1'='1"),  u("ö"),      u("alt"),     u("bemalt"), u("weg")};
    }
    // One row changed and one deleted after the rows were written through
    // the indexes' triggers.
    void changeAndDelete(const char *table, const char *column, const char *key)
    {
        execRaw(u("UPDATE ") + u(table) + u(" SET ") + u(column) + u(" = 'neu bemalt' WHERE ") +
                u(key) + u(" = 28"));
        execRaw(u("DELETE FROM ") + u(table) + u(" WHERE ") + u(key) + u(" = 29"));
    }
};

// Rows written after the indexes were made (through their triggers), one
// changed and one deleted, so the index must have followed all three.
TEST_P(TextIndexParity, ContainsSearchesFindTheSameRowsWithAndWithoutTheTrigramIndex)
{
    const QStringList findTexts = {
        u("ÖLRESTEN am Rand"), u("Straße 12"),           u("GROẞE Scherbe"),
        u("Zitat \"Rom\" hier"), u("50%ig a_b_c"),        u("C:\\Fund\\ort"),
        u("Ελληνικά ΣΚΕΎΗ"),   u("\u212Aalkstein"),      u("ölrest alt"),
        u("Grube weg"),
    };
    for (int i = 0; i < findTexts.size(); ++i)
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, RestZustand) VALUES (") +
                QString::number(20 + i) + u(", ") + q(u("EF-") + QString::number(20 + i)) + u(", ") +
                QString::number(20 + i % 2) + u(", ") + q(findTexts.at(i)) + u(", ") +
                q(i == 3 ? u("brüchig") : QString()) + u(")"));
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndMemo, FndLage) VALUES (20, 'Öl-20', "
              "'große Grube', NULL), (21, 'G''21', 'STRASSE', 'Nord\\Ost')"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnMemo, BfnLage) VALUES (20, 'B-Ölrest', "
              "'Kalk \"hell\"', 'Ελληνικά'), (21, 'B-21', '10% Ton', 'a_b')"));
    execRaw(u("UPDATE tbEFund SET FndMemo = 'neu bemalt' WHERE FndID = 28"));
    execRaw(u("DELETE FROM tbEFund WHERE FndID = 29"));

    const Search searches[] = {{"txtMemo", Target::SingleFinds},
                               {"txtMemoFnd", Target::FindGroups},
                               {"txtMemoBFN", Target::Features}};
    const QStringList patterns = {
        u("ölrest"),  u("ÖLREST"),   u("Straße"), u("STRASSE"), u("große"),  u("GROẞE"),
        u("\"Rom\""), u("\"Ro"),     u("50%"),    u("0%i"),     u("a_b"),    u("_b_"),
        u("\\Fund"),  u("C:\\"),     u("σκε"),    u("ΣΚΕΎΗ"),   u("kalk"),   u("alks"),
        u("k"),       u("ro"),       u("%"),      u("_"),       u("%%"),     u("Grube"),
        u("o'brien"), u("r%m"),      u("gr_be"),  u("1'='1"),   u("am R"),   u(" Rom"),
        u("ö"),       u("öl"),       u("l'b"),    u("alt"),     u("bemalt"), u("weg"),
        u("10% T"),   u("Nord\\O"),  u("G'2"),    u("brüch"),
    };
    // The hits through the index, and whether the index was asked.
    QList<QStringList> indexed;
    QStringList statements;
    for (const QString &p : patterns) {
        for (const Search &s : searches) {
            SCOPED_TRACE(p.toStdString() + " " + s.box);
            const QString sql = statement(s, p);
            expectAsked(sql, p);
            indexed.append(ids(sql));
            statements.append(sql);
        }
    }
    // Some of them find something, or the comparison would prove little.
    qsizetype found = 0;
    for (const QStringList &hits : std::as_const(indexed))
        found += hits.isEmpty() ? 0 : 1;
    EXPECT_GT(found, patterns.size());

    OldSchema::dropSearchIndexes(conn());
    qsizetype at = 0;
    for (const QString &p : patterns) {
        for (const Search &s : searches) {
            SCOPED_TRACE(p.toStdString() + " " + s.box);
            const QString sql = statement(s, p);
            EXPECT_FALSE(sql.contains(u("$Text")) || asksIndex(sql));
            sameStatementForShortTexts(statements.at(at), sql, p);
            EXPECT_EQ(indexed.at(at++), ids(sql));
        }
    }
}

// The sources' and the museum objects' text criteria of the global search.
TEST_P(TextIndexParity, SourceAndMuseumTextCriteriaFindTheSameRowsWithAndWithoutTheTrigramIndex)
{
    createTables({*Schema::table(u("tbQuelle"))});
    const QStringList texts = corpus();
    for (int i = 0; i < texts.size(); ++i) {
        const QString id = QString::number(20 + i);
        const QString t = q(texts.at(i));
        const QString other = q(texts.at((i + 3) % texts.size()));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Beschreibung, Herkunft, Groesse) "
                  "VALUES (") +
                id + u(", 'Q") + id + u("', ") + t + u(", ") + other + u(", ") +
                (i % 2 ? t : u("Null")) + u(")"));
        execRaw(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, "
                  "MusObj_FndID, MusObj_Protokoll, MusObj_Museales) VALUES (") +
                id + u(", 'O") + id + u("', 2, ") + id + u(", ") + (i % 3 ? t : u("Null")) +
                u(", ") + other + u(")"));
    }
    changeAndDelete("tbQuelle", "Herkunft", "QuelleID");
    changeAndDelete("tbMusObj", "MusObj_Museales", "MusObj_ID");

    const auto sources = [&](const char *box, const QString &typed) {
        SearchFormState state;
        state.texts.insert(u(box), typed);
        SearchCriteria c;
        c.getSearchCriteriaQuellen(state);
        clsSmartSQL sql;
        sql.copyValFromObj(c.SearchSQL);
        sql.ClearFields();
        sql.AddField(u("DISTINCT tbQuelle.QuelleID"));
        sql.AddTable(u("tbQuelle"));
        sql.AddOrderClause(u("QuelleID"), false, u("tbQuelle"));
        return sql.SQL();
    };
    const auto objects = [&](const char *box, const QString &typed) {
        SearchFormState state;
        state.texts.insert(u(box), typed);
        SearchCriteria c;
        c.collectSearchCriteria(state);
        return searchStatement(c, Target::Objects);
    };
    struct Search
    {
        const char *box;
        bool sources;
    };
    const Search searches[] = {{"txtMemoQ", true},
                               {"txtHerkunftQ", true},
                               {"txtGroesseQ", true},
                               {"txtFreitxt_O", false}};
    const auto statement = [&](const Search &s, const QString &typed) {
        return s.sources ? sources(s.box, typed) : objects(s.box, typed);
    };
    QList<QStringList> indexed;
    QStringList statements;
    qsizetype found = 0;
    for (const QString &p : patterns()) {
        for (const Search &s : searches) {
            SCOPED_TRACE(p.toStdString() + " " + s.box);
            const QString sql = statement(s, p);
            expectAsked(sql, p);
            statements.append(sql);
            indexed.append(ids(sql));
            found += indexed.last().isEmpty() ? 0 : 1;
        }
    }
    EXPECT_GT(found, patterns().size());

    OldSchema::dropSearchIndexes(conn());
    qsizetype at = 0;
    for (const QString &p : patterns()) {
        for (const Search &s : searches) {
            SCOPED_TRACE(p.toStdString() + " " + s.box);
            const QString sql = statement(s, p);
            EXPECT_FALSE(asksIndex(sql)) << sql.toStdString();
            sameStatementForShortTexts(statements.at(at), sql, p);
            EXPECT_EQ(indexed.at(at++), ids(sql));
        }
    }
}

// The simple text searches over the diary and the photo log bind the typed
// word; their candidates come from the index by bound values too.
TEST_P(TextIndexParity, DiaryAndPhotoLogTextSearchesFindTheSameRowsWithAndWithoutTheTrigramIndex)
{
    createTables({*Schema::table(u("tbTagebuch")), *Schema::table(u("tbTagebuchMAZuordnung")),
                  *Schema::table(u("tbMitarbeiter")), *Schema::table(u("tbFotobuch"))});
    const QStringList texts = corpus();
    for (int i = 0; i < texts.size(); ++i) {
        const QString id = QString::number(20 + i);
        const QString asg = QString::number(1 + i % 2);
        const QString t = q(texts.at(i));
        const QString other = q(texts.at((i + 3) % texts.size()));
        conn().execute(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, "
                         "TagebuchWetter, TagebuchArbeiten, TagebuchBesucher, "
                         "TagebuchBemerkungen) VALUES (") +
                           id + u(", ") + asg + u(", ?, ") + (i % 3 ? u("'sonnig'") : t) + u(", ") +
                           t + u(", Null, ") + other + u(")"),
                       {QDateTime(QDate(2026, 1, 1).addDays(i), QTime(0, 0))});
        execRaw(u("INSERT INTO tbFotobuch (FotobuchID, FotobuchAsg, FotobuchName, FotobuchArt, "
                  "FotobuchBeschreibung, FotobuchBemerkung, Sort1) VALUES (") +
                id + u(", ") + asg + u(", 'F") + id + u("', ") + (i % 2 ? t : u("'Dia'")) +
                u(", ") + other + u(", ") + t + u(", ") + id + u(")"));
    }
    // A staff member's name finds the day too, also where the index cannot
    // narrow the day's own texts.
    execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname) VALUES (5, "
              "'Jörg', 'Bemalt')"));
    execRaw(u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (21, 5)"));
    changeAndDelete("tbTagebuch", "TagebuchArbeiten", "TagebuchID");
    changeAndDelete("tbFotobuch", "FotobuchBemerkung", "FotobuchID");

    using TextSearchStatements::Kind;
    TextSearchStatements::Context context;
    const auto run = [&](Kind kind, const QString &word, qint32 asg, bool narrowed) {
        context.asgID = asg;
        // The program's own candidate source, or none.
        context.candidates =
            narrowed ? TextSearchStatements::Context::current().candidates : nullptr;
        const TextSearchStatements::Statement st = TextSearchStatements::search(kind, word, context);
        // The word reaches the database only as bound values: the statement
        // has no literal text.
        EXPECT_FALSE(st.sql.contains(QLatin1Char('\''))) << st.sql.toStdString();
        return std::make_pair(st.sql, boundIds(st.sql, st.binds));
    };
    // Every pattern in both kinds over both excavations.
    const auto eachCase = [&](const std::function<void(Kind, const QString &, qint32)> &check) {
        for (const QString &p : patterns()) {
            for (const Kind k : {Kind::Diary, Kind::PhotoLog}) {
                for (const qint32 asg : {1, 2}) {
                    SCOPED_TRACE(p.toStdString() + " " + std::to_string(int(k)) + " " +
                                 std::to_string(asg));
                    check(k, p, asg);
                }
            }
        }
    };
    QList<QStringList> indexed;
    QStringList statements;
    qsizetype found = 0;
    eachCase([&](Kind k, const QString &p, qint32 asg) {
        const auto [sql, hits] = run(k, p, asg, true);
        // On PostgreSQL the statement stays today's: its other alternatives
        // (the staff's names, the photo kind) have no trigram index, so the
        // server reads the excavation's rows by its own index either way.
        if (!isPostgres())
            expectAsked(sql, p);
        else
            EXPECT_EQ(run(k, p, asg, false).first, sql);
        statements.append(sql);
        indexed.append(hits);
        found += hits.isEmpty() ? 0 : 1;
    });
    EXPECT_GT(found, patterns().size());

    OldSchema::dropSearchIndexes(conn());
    qsizetype at = 0;
    eachCase([&](Kind k, const QString &p, qint32 asg) {
        const auto [sql, hits] = run(k, p, asg, true);
        EXPECT_FALSE(!isPostgres() && asksIndex(sql)) << sql.toStdString();
        sameStatementForShortTexts(statements.at(at), sql, p);
        EXPECT_EQ(indexed.at(at++), hits);
        // Without a candidate source the statement is today's.
        EXPECT_EQ(run(k, p, asg, false).first, sql);
    });
}

// The runs a text gives the index: stretches of three characters or more
// between the wildcards, ended also by letters the index folds otherwise.
TEST(TextIndexRuns, RunsOfThreeBetweenWildcardsAndForeignLetters)
{
    const struct
    {
        const char *text;
        QStringList runs;
    } cases[] = {
        {"Grube", {u("Grube")}},
        {"ab", {}},
        {"a%bcd_ef", {u("bcd")}},
        {"%%%", {}},
        {"Straße 1", {u("Straße 1")}},
        {"\"Rom\"", {u("\"Rom\"")}},
        {"C:\\Fund", {u("C:\\Fund")}},
        {"abΣκεύηcd", {}},
        {"Öl₂kalk", {u("kalk")}},
        {"GROẞE", {u("GRO")}},
        {"xyzẞ", {u("xyz")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextIndex::lookupRuns(QString::fromUtf8(c.text)), c.runs);
    }
}

SEDIMO_DB_BACKENDS(TextIndexParity);

} // namespace
