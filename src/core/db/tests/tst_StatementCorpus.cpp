// Every statement the program sends to its database, prepared against the
// full schema through the connection's dialect, on each backend. A statement
// that names a table or column the definition lacks, or that uses a construct
// the translation does not know, fails here with its group file and line.
//
// The corpus lives in tests/data/corpus: one statement per line, in the file
// database's (Jet) dialect, grouped by table or module. servers-postgres.sql
// holds the texts the program writes for PostgreSQL only (|| chains, quoted
// GUIDs); they still pass the SQL core like every statement, which turns the
// alias markers and the "#" date literals they carry into the server's form
// and keeps Oracle's meaning of their || chains (Null joins as empty text).
// servers-oracle.sql holds the Oracle-only texts, which have no server to be
// prepared on. allow-list.txt names the few statements that may fail, each
// with its reason.

#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/db/Schema_bootstrap.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <iostream>

namespace {

constexpr int kMaxAllowListEntries = 20;

QString corpusDir()
{
    return testDataPath("/corpus");
}

struct Statement
{
    QString file; // group file name, e.g. "tbBefund.sql"
    int line = 0;
    QString sql;

    QString where() const { return file + QLatin1Char(':') + QString::number(line); }
};

// The statements of one file, one a line (blank lines are skipped).
QList<Statement> readCorpusFile(const QString &name)
{
    QList<Statement> out;
    QFile f(corpusDir() + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read corpus file " << name.toStdString();
        return out;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int line = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        ++line;
        if (text.trimmed().isEmpty())
            continue;
        out.append({name, line, text.trimmed()});
    }
    return out;
}

const QString kPostgresFile = QStringLiteral("servers-postgres.sql");
const QString kOracleFile = QStringLiteral("servers-oracle.sql");

// Every statement of the main corpus (the Jet dialect), files in name order.
QList<Statement> mainCorpus()
{
    QList<Statement> out;
    const QStringList files =
        QDir(corpusDir()).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &f : files) {
        if (f.startsWith(QLatin1String("servers-")))
            continue;
        out.append(readCorpusFile(f));
    }
    return out;
}

// "file:line" -> reason.
QHash<QString, QString> readAllowList()
{
    QHash<QString, QString> out;
    QFile f(corpusDir() + QStringLiteral("/allow-list.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read allow-list.txt";
        return out;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString text = in.readLine();
        if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const int tab = text.indexOf(QLatin1Char('\t'));
        const QString where = text.left(tab).trimmed();
        const QString reason = tab < 0 ? QString() : text.mid(tab + 1).trimmed();
        if (reason.isEmpty())
            ADD_FAILURE() << "allow-list entry without a reason: " << text.toStdString();
        out.insert(where, reason);
    }
    return out;
}

// Jet text with its quoted literals blanked, so names and numbers inside
// texts are not mistaken for parts of the statement.
QString withoutLiterals(const QString &sql)
{
    static const QRegularExpression lit(QStringLiteral("'(?:[^']|'')*'"));
    QString s = sql;
    s.replace(lit, QStringLiteral("''"));
    return s;
}

// What a failure was about, for the summary: the missing table or column, or
// the construct the translation refused.
QString classify(const QString &message, bool translation)
{
    if (translation)
        return QStringLiteral("construct unknown to the translation");
    // Column patterns first: PostgreSQL names the relation in its column text.
    static const QList<QPair<QRegularExpression, QString>> kinds = {
        {QRegularExpression(QStringLiteral("no such column: \"?\\[?([\\w.$]+)")), QStringLiteral("column missing: ")},
        {QRegularExpression(QStringLiteral("column \"?([\\w.$]+)\"? (?:of relation \"\\w+\" )?does not exist")),
         QStringLiteral("column missing: ")},
        {QRegularExpression(QStringLiteral("has no column named (\\w+)")), QStringLiteral("column missing: ")},
        {QRegularExpression(QStringLiteral("no such table: ([\\w.$]+)")), QStringLiteral("table missing: ")},
        {QRegularExpression(QStringLiteral("(?:relation|table) \"([^\"]+)\" does not exist")),
         QStringLiteral("table missing: ")},
    };
    for (const auto &k : kinds) {
        const QRegularExpressionMatch m = k.first.match(message);
        if (m.hasMatch())
            return k.second + m.captured(1);
    }
    return QStringLiteral("rejected by the database");
}

struct Outcome
{
    bool ok = false;
    QString kind;    // classify()
    QString message; // the translation's or the database's text
    QString sent;    // the translated text
};

// The tables that ALTER/DROP name, for the upgrade statements the program
// sends only after probing the catalogue.
struct DdlShape
{
    enum Kind { None, AddColumn, DropColumn, OtherDdl } kind = None;
    QString table;
    QString column;
};

DdlShape ddlShape(const QString &jet)
{
    static const QRegularExpression add(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\\[?(\\w+)\\]?\\s+ADD\\s+(?:COLUMN\\s+)?\\(?\\s*\\[?(\\w+)\\]?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\\[?(\\w+)\\]?\\s+DROP\\s+(?:COLUMN\\s+)?\\[?(\\w+)\\]?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression other(QStringLiteral("^\\s*(ALTER|DROP|CREATE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    DdlShape s;
    QRegularExpressionMatch m = add.match(jet);
    if (m.hasMatch() && m.captured(2).compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) != 0)
        return {DdlShape::AddColumn, m.captured(1), m.captured(2)};
    m = drop.match(jet);
    if (m.hasMatch())
        return {DdlShape::DropColumn, m.captured(1), m.captured(2)};
    if (other.match(jet).hasMatch())
        s.kind = DdlShape::OtherDdl;
    return s;
}

// The table a translated statement creates ("" when it creates none).
QString createdTable(const QString &sent)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*CREATE\\s+(?:TEMP(?:ORARY)?\\s+)?TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?"
                       "[\"\\[]?([\\w$.]+)[\"\\]]?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sent);
    return m.hasMatch() ? m.captured(1) : QString();
}

struct FileCount
{
    int total = 0;
    int passed = 0;
    int allowed = 0;
};

} // namespace

// The full schema of the definition, built the way the program builds it;
// each statement runs inside one transaction that is rolled back at the end,
// each in a savepoint of its own (a failed statement on PostgreSQL would end
// the transaction for the rest).
class StatementCorpus : public FullSchemaDbTest
{
protected:
    // Tables the program makes from a table of the definition before it uses
    // them, made here the same way (only those the corpus names):
    // - the exchange import's staging tables "<table>_Src" and "<table>_Dst"
    //   (the import builds them from the target's structure; "_Dst" holds
    //   the key columns, mGUID and LastChange or all columns, depending on
    //   the table, so here it gets all);
    // - the master-data comparison's links "<table>Imp" to the same table of
    //   another folder's master-data file.
    void createWorkTables(const QList<Statement> &corpus)
    {
        static const QRegularExpression re(QStringLiteral("\\b(\\w+?)(_Src|_Dst|Imp)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
        QSet<QString> done;
        for (const Statement &s : corpus) {
            auto it = re.globalMatch(withoutLiterals(s.sql));
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const Schema::Table *base = Schema::table(m.captured(1));
                const QString name = m.captured(0);
                if (!base || done.contains(name.toLower()))
                    continue;
                done.insert(name.toLower());
                execRaw(QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" AS SELECT * FROM ")
                        + base->name + QStringLiteral(" WHERE 1 = 0"));
            }
        }
    }

    // Runs a statement as given in a savepoint that is rolled back.
    Outcome runRolledBack(const QString &sent, const QString &dropFirst = QString())
    {
        Outcome o;
        o.sent = sent;
        Transaction sp(conn());
        QSqlQuery q(conn().database());
        if (!dropFirst.isEmpty() && !q.exec(QStringLiteral("DROP TABLE ") + dropFirst)) {
            o.message = q.lastError().text();
            o.kind = classify(o.message, false);
            return o;
        }
        o.ok = q.exec(sent);
        if (!o.ok) {
            o.message = q.lastError().text();
            o.kind = classify(o.message, false);
        }
        return o;
    }

    // Prepares a statement (never runs it) in a savepoint, rolled back when the server
    // refused it. A prepared statement changed nothing, so the savepoint is otherwise
    // released: on SQLite a rollback to a savepoint, once the transaction has made tables,
    // throws the connection's schema away, and each statement after it would read the whole
    // schema again.
    Outcome prepareOnly(const QString &sent)
    {
        Outcome o;
        o.sent = sent;
        Transaction sp(conn());
        {
            QSqlQuery q(conn().database());
            o.ok = q.prepare(sent);
            if (!o.ok) {
                o.message = q.lastError().text();
                o.kind = classify(o.message, false);
            }
        } // the prepared statement is released before the savepoint ends
        if (o.ok)
            sp.commit();
        return o;
    }

    // Checks one statement. translate: false for server texts sent as given.
    // createdTables: tables made by earlier corpus statements.
    Outcome check(const Statement &s, bool translate, QSet<QString> &createdTables, bool creatorsOnly)
    {
        Outcome o;
        QString sent = s.sql;
        if (translate) {
            try {
                sent = conn().translate(s.sql);
            } catch (const SedimoError &e) {
                o.message = QString::number(e.number()) + QStringLiteral(": ") + e.description();
                o.kind = classify(o.message, true);
                return creatorsOnly ? Outcome{true, QStringLiteral("-"), QString(), QString()} : o;
            }
        }
        const QString created = createdTable(sent);
        if (creatorsOnly != !created.isEmpty())
            return Outcome{true, QStringLiteral("-"), QString(), sent};

        if (!created.isEmpty()) {
            // A make-table statement: the tables it makes are used by later
            // statements, so the first one of a name is kept; a second one
            // (an alternative in the program) is checked and rolled back.
            const QString key = created.toLower();
            if (createdTables.contains(key))
                return runRolledBack(sent, created);
            Transaction sp(conn());
            QSqlQuery q(conn().database());
            o.sent = sent;
            o.ok = q.exec(sent);
            if (!o.ok) {
                o.message = q.lastError().text();
                o.kind = classify(o.message, false);
                return o;
            }
            q.finish();
            sp.commit();
            createdTables.insert(key);
            return o;
        }

        const DdlShape ddl = ddlShape(s.sql);
        if (ddl.kind == DdlShape::AddColumn || ddl.kind == DdlShape::DropColumn) {
            // Upgrade steps that the program sends only when the catalogue
            // probe finds the column missing (or present): the definition
            // already has the final form, so the step is not sent to it.
            const Schema::Table *t = Schema::table(ddl.table);
            const bool has = t && t->column(ddl.column);
            if (t && (ddl.kind == DdlShape::AddColumn) == has)
                return Outcome{true, QString(), QString(), sent};
        }
        if (ddl.kind != DdlShape::None)
            return runRolledBack(sent);
        return prepareOnly(sent);
    }

    // Checks the statements and reports every failure with its place;
    // returns the counts per file.
    void checkAll(const QList<Statement> &corpus, bool translate, const QHash<QString, QString> &allow)
    {
        Transaction outer(conn()); // never committed
        QSet<QString> createdTables;
        QMap<QString, FileCount> counts;
        QMap<QString, QStringList> failures;
        QHash<QString, Outcome> outcome;
        // Make-table statements first, so the work tables they make exist
        // for the statements that use them, wherever those are filed.
        for (bool creators : {true, false}) {
            for (const Statement &s : corpus) {
                const Outcome o = check(s, translate, createdTables, creators);
                if (o.kind == QLatin1String("-"))
                    continue;
                outcome.insert(s.where(), o);
            }
        }
        for (const Statement &s : corpus) {
            FileCount &c = counts[s.file];
            ++c.total;
            const Outcome o = outcome.value(s.where());
            if (o.ok) {
                ++c.passed;
                continue;
            }
            if (allow.contains(s.where())) {
                ++c.allowed;
                continue;
            }
            failures[s.file].append(QStringLiteral("%1 | %2 | %3\n    %4%5")
                                        .arg(s.where(), o.kind, o.message.simplified(), s.sql,
                                             o.sent.isEmpty() || o.sent == s.sql
                                                 ? QString()
                                                 : QStringLiteral("\n    sent: ") + o.sent));
        }

        const char *backendText = isPostgres() ? "PostgreSQL" : "SQLite";
        int total = 0, passed = 0, allowed = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            std::cout << "[corpus " << backendText << "] " << it.key().toStdString() << ": "
                      << it->passed << " of " << it->total << " pass";
            if (it->allowed)
                std::cout << " (" << it->allowed << " allowed to fail)";
            std::cout << "\n";
            total += it->total;
            passed += it->passed;
            allowed += it->allowed;
        }
        std::cout << "[corpus " << backendText << "] all: " << passed << " of " << total << " pass, "
                  << allowed << " allowed to fail" << std::endl;
        for (auto it = failures.cbegin(); it != failures.cend(); ++it) {
            ADD_FAILURE() << it.value().size() << " statement(s) of " << it.key().toStdString()
                          << " fail on " << backendText << ":\n"
                          << it.value().join(QLatin1Char('\n')).toStdString();
        }
    }
};

TEST(StatementCorpusFiles, AllowListIsShortAndNamesCorpusStatements)
{
    const QHash<QString, QString> allow = readAllowList();
    EXPECT_LE(allow.size(), kMaxAllowListEntries);
    QSet<QString> places;
    for (const Statement &s : mainCorpus())
        places.insert(s.where());
    for (auto it = allow.cbegin(); it != allow.cend(); ++it)
        EXPECT_TRUE(places.contains(it.key())) << "allow-list entry names no statement: "
                                               << it.key().toStdString();
}

TEST(StatementCorpusFiles, StatementsAreUniqueAndOnePerLine)
{
    const QList<Statement> corpus = mainCorpus();
    ASSERT_FALSE(corpus.isEmpty());
    QHash<QString, QString> seen;
    for (const Statement &s : corpus) {
        const QString key = s.sql.simplified();
        EXPECT_FALSE(seen.contains(key))
            << s.where().toStdString() << " repeats " << seen.value(key).toStdString();
        seen.insert(key, s.where());
        // Two statements on one line would hide the second from the check.
        const QString bare = withoutLiterals(s.sql).trimmed();
        EXPECT_FALSE(bare.left(bare.size() - 1).contains(QLatin1Char(';')))
            << s.where().toStdString() << " holds more than one statement";
    }
}

TEST_P(StatementCorpus, EveryStatementPreparesAgainstTheSchema)
{
    const QList<Statement> corpus = mainCorpus();
    ASSERT_FALSE(corpus.isEmpty());
    createWorkTables(corpus);
    ASSERT_FALSE(HasFatalFailure());
    checkAll(corpus, true, readAllowList());
}

// The check itself: a misspelt name or an unknown function must not pass,
// whatever the statement does.
TEST_P(StatementCorpus, CheckRejectsUnknownNamesAndConstructs)
{
    struct Case
    {
        const char *sql;
        bool ok;
        const char *kindStart;
    };
    const Case cases[] = {
        {"SELECT BfnNr FROM tbBefund WHERE BfnID = 1", true, ""},
        {"SELECT BfnNrX FROM tbBefund WHERE BfnID = 1", false, "column missing: "},
        {"UPDATE tbBefund SET BfnNrX = 'x' WHERE BfnID = 1", false, "column missing: "},
        {"DELETE FROM tbBefundX WHERE BfnID = 1", false, "table missing: "},
        {"INSERT INTO tbBefund (BfnNrX) VALUES ('x')", false, "column missing: "},
        {"SELECT Unbekannt(BfnNr) FROM tbBefund", false, "construct unknown"},
        {"SELECT BfnNr & '-' & BfnID FROM tbBefund WHERE LastChange > #2024-01-02#", true, ""},
        {"ALTER TABLE tbBefund ADD COLUMN BfnNr VARCHAR(255)", true, ""},
        {"ALTER TABLE tbBefund ADD COLUMN BfnNeu LONG", true, ""},
        {"DROP TABLE tbBefundX", false, "table missing: "},
    };
    Transaction outer(conn());
    QSet<QString> created;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const Outcome o = check({QStringLiteral("x.sql"), 1, u(c.sql)}, true, created, false);
        EXPECT_EQ(o.ok, c.ok) << o.message.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(o.kind.startsWith(u(c.kindStart))) << o.kind.toStdString();
        }
    }
    // The added column was rolled back with its savepoint.
    EXPECT_FALSE(conn().columnExists(QStringLiteral("tbBefund"), QStringLiteral("BfnNeu")));
}

// The texts the program writes for PostgreSQL only, through the same
// preparation as every other statement.
TEST_P(StatementCorpus, ServerStatementsPrepareOnPostgreSQL)
{
    if (!isPostgres())
        GTEST_SKIP() << "server texts are sent to PostgreSQL only";
    const QList<Statement> statements = readCorpusFile(kPostgresFile);
    ASSERT_FALSE(statements.isEmpty());
    checkAll(statements, true, readAllowList());
}

namespace {

// A fixed id a read relies on: the table whose key must hold it.
struct FixedId
{
    QString table;
    QString keyColumn;
    qint64 id = 0;
    QString where;
    QString column;
};

// Literal ids that reads compare for equality with columns holding lookup
// types, lookup entries or link kinds (a list in IN only selects, whether or
// not each entry exists). Entry ids from 1 to 99 are the corpus's sample
// values for ids the program takes from a record, not fixed ids; type
// numbers are all fixed.
QList<FixedId> fixedIds(const QList<Statement> &corpus)
{
    struct Target
    {
        const char *column;
        const char *table; // "" = the source-link kinds
        const char *key;
        bool typeNumber;
    };
    static const Target targets[] = {
        {"AuswahlTypNr", "tbAuswahlTyp", "AuswahlTypID", true},
        {"AuswahlTypID", "tbAuswahlTyp", "AuswahlTypID", true},
        {"AuswahlID", "tbAuswahl", "AuswahlID", false},
        {"StratAuswahlID", "tbAuswahl", "AuswahlID", false},
        {"FndMaterialHaupt", "tbAuswahl", "AuswahlID", false},
        {"BefAngabe", "tbAuswahl", "AuswahlID", false},
        {"QuellenkatID", "tbAuswahl", "AuswahlID", false},
        {"QuellenBezugKategorie", "", "", true},
        {"BezugKat", "", "", true},
    };
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<FixedId> out;
    for (const Statement &s : corpus) {
        if (!select.match(s.sql).hasMatch())
            continue;
        const QString text = withoutLiterals(s.sql);
        for (const Target &t : targets) {
            const QString col = u(t.column);
            const QRegularExpression cmp(QStringLiteral("(?<![\\w])(?:\\w+\\.)?\\[?") + col
                                             + QStringLiteral("\\]?\\s*=\\s*(-?\\d+)(?![\\w.])"),
                                         QRegularExpression::CaseInsensitiveOption);
            auto it = cmp.globalMatch(text);
            while (it.hasNext()) {
                const qint64 id = it.next().captured(1).toLongLong();
                if (!t.typeNumber && id >= 1 && id <= 99)
                    continue;
                out.append({u(t.table), u(t.key), id, s.where(), col});
            }
        }
    }
    return out;
}

} // namespace

TEST_P(StatementCorpus, FixedIdsOfTheStatementsAreInTheBootstrapData)
{
    try {
        Schema::insertBootstrapData(conn());
    } catch (const SedimoError &e) {
        FAIL() << "cannot insert the bootstrap data: " << e.description().toStdString();
    }
    const QList<FixedId> ids = fixedIds(mainCorpus());
    ASSERT_FALSE(ids.isEmpty());
    QMap<QString, QStringList> missing; // "table key=id" -> places
    QHash<QString, bool> known;
    for (const FixedId &f : ids) {
        const QString what = f.table.isEmpty()
                                 ? QStringLiteral("source-link kind %1").arg(f.id)
                                 : QStringLiteral("%1.%2 = %3").arg(f.table, f.keyColumn).arg(f.id);
        if (!known.contains(what)) {
            bool has = false;
            if (f.table.isEmpty()) {
                has = Schema::sourceLinkKinds().contains(int(f.id));
            } else {
                const QVariant n = scalarRaw(QStringLiteral("SELECT COUNT(*) FROM ") + f.table
                                             + QStringLiteral(" WHERE ") + f.keyColumn
                                             + QStringLiteral(" = ") + QString::number(f.id));
                has = n.toLongLong() > 0;
            }
            known.insert(what, has);
        }
        if (!known.value(what))
            missing[what].append(f.where + QStringLiteral(" (") + f.column + QLatin1Char(')'));
    }
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        ADD_FAILURE() << "not in the bootstrap data: " << it.key().toStdString() << "; relied on by "
                      << it.value().join(QStringLiteral(", ")).toStdString();
}

SEDIMO_DB_BACKENDS(StatementCorpus);
