// The start-up's upgrade series as a whole: an older database is brought up
// to the current schema, and a second start changes nothing and asks nothing.

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_startup.h"
#include "core/Navigation_values.h"
#include "core/Module1_state.h"
#include "core/StartupServices.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "testsupport/OldSchema.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QDebug>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Everything a start could change: tables with their columns, types,
// defaults and keys, indexes, and the number of rows of every table.
struct SchemaDump
{
    QMap<QString, QString> tables; // table -> its definition
    QMap<QString, qint64> rows;    // table -> row count
};

// The entries of two maps that differ, one per line ("" when equal).
QString change(qint64 got, qint64 want)
{
    return QString::number(got) + QStringLiteral(" instead of ") + QString::number(want);
}

QString change(const QString &got, const QString &want)
{
    return got + QStringLiteral("\n  instead of\n") + want;
}

// The names one list has and the other lacks.
QString change(const QStringList &got, const QStringList &want)
{
    QStringList extra, missing;
    for (const QString &g : got)
        if (!want.contains(g))
            extra << g;
    for (const QString &w : want)
        if (!got.contains(w))
            missing << w;
    return QStringLiteral("extra ") + extra.join(QLatin1Char(',')) + QStringLiteral(" missing ")
           + missing.join(QLatin1Char(','));
}

template <typename V>
std::string differences(const QMap<QString, V> &got, const QMap<QString, V> &want)
{
    auto text = [](const V &v) {
        QString out;
        QDebug(&out).noquote() << v;
        return out;
    };
    QStringList lines;
    QStringList keys = got.keys() + want.keys();
    keys.removeDuplicates();
    for (const QString &k : keys) {
        if (!got.contains(k))
            lines << QStringLiteral("missing ") + k + QStringLiteral(": ") + text(want.value(k));
        else if (!want.contains(k))
            lines << QStringLiteral("extra ") + k + QStringLiteral(": ") + text(got.value(k));
        else if (!(got.value(k) == want.value(k)))
            lines << k + QStringLiteral(": ") + change(got.value(k), want.value(k));
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

class StartupSeriesTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // An installed program has its source archive folder, and a run on a
        // server also needs the local database file.
        QDir().mkpath(dataPath(QStringLiteral("Quellenarchiv")));
        if (isPostgres())
            writeBytes(dataPath(QStringLiteral("Kelvasa.mdb")), QByteArray());
        StartupServices s;
        s.login = [this] {
            ++m_logins;
            Navigation::setAktUserID(1); // the administrator signs in
            return Module1::getConnection(false, false);
        };
        s.showMainWindow = [this] { ++m_mainWindows; };
        s.fillShapes = [this](qint32, qint32) {
            ++m_fillShapes;
            return true;
        };
        s.insertAllShpArea = [this] { ++m_shapeAreas; };
        s.readK4KSetting = [] {};
        s.setWriteMetaDataToPic = [](bool) {};
        s.replaceFhQuellNames = [] {};
        Startup::installServices(s);
    }

    void TearDown() override
    {
        Module1::releaseSingleInstance();
        Startup::installServices(StartupServices());
        FullSchemaDbTest::TearDown();
    }

    // One start with the test's database kind and the given mode; the dated
    // staff table is created on request only.
    bool start(int mode, const QStringList &more = {})
    {
        QStringList args{isPostgres() ? QStringLiteral("/POSTGRES") : QStringLiteral("/JET"),
                         QStringLiteral("/UIMode=%1").arg(mode), QStringLiteral("/NEWMADATE")};
        args += more;
        const bool shown = Module1::Main(args);
        Module1::releaseSingleInstance();
        return shown;
    }

    SchemaDump dump()
    {
        SchemaDump d;
        auto c = Module1::dbConnection();
        EXPECT_TRUE(c);
        if (!c)
            return d;
        QStringList tables;
        if (isPostgres()) {
            tables = c->queryColumn(QStringLiteral(
                "SELECT table_name FROM information_schema.tables WHERE table_schema = '%1' "
                "ORDER BY table_name").arg(schema()));
            // Every table's columns and then its indexes, each table's lines in their order,
            // read for all tables at once (the table's name and its line, split by \x01).
            QMap<QString, QStringList> parts;
            for (const QString &t : tables)
                parts.insert(t, {});
            const QString columns = QStringLiteral(
                "SELECT table_name || chr(1) || column_name || ' ' || data_type || ' ' || "
                "COALESCE(character_maximum_length::text, '') || ' ' || is_nullable || ' ' || "
                "COALESCE(column_default, '') FROM information_schema.columns WHERE table_schema = "
                "'%1' ORDER BY table_name, ordinal_position");
            const QString indexes = QStringLiteral(
                "SELECT tablename || chr(1) || indexdef FROM pg_indexes WHERE schemaname = '%1' "
                "ORDER BY tablename, indexname");
            for (const QString &sql : {columns, indexes})
                for (const QString &line : c->queryColumn(sql.arg(schema()))) {
                    const qsizetype split = line.indexOf(QChar(1));
                    const QString table = line.left(split);
                    if (parts.contains(table))
                        parts[table] << line.mid(split + 1);
                }
            for (auto it = parts.cbegin(); it != parts.cend(); ++it)
                d.tables.insert(it.key().toLower(), it.value().join(QLatin1Char('\n')));
        } else {
            for (const QString &db : {QStringLiteral("main"), QStringLiteral("stamm")}) {
                const QStringList names = c->queryColumn(QStringLiteral(
                    "SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                    "AND name NOT LIKE 'sqlite_%' ORDER BY name").arg(db));
                for (const QString &t : names) {
                    QStringList parts = c->queryColumn(QStringLiteral(
                        "SELECT COALESCE(sql, name) FROM %1.sqlite_master WHERE tbl_name = '%2' "
                        "ORDER BY type DESC, name").arg(db, t));
                    d.tables.insert(db + QLatin1Char('.') + t.toLower(), parts.join(QLatin1Char('\n')));
                    tables << db + QLatin1Char('.') + t;
                }
            }
        }
        for (const QString &t : tables) {
            const QStringList n = c->queryColumn(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
            d.rows.insert(t.toLower(), n.value(0).toLongLong());
        }
        return d;
    }

    // The file database's tables, indexes and triggers whose stored text
    // names the program's collation JET (0 on a server).
    int namingJet()
    {
        if (isPostgres())
            return 0;
        int n = 0;
        for (const QString &db : {QStringLiteral("main"), QStringLiteral("stamm")}) {
            n += Module1::dbConnection()
                     ->queryColumn(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE "
                                                  "sql LIKE '%COLLATE JET%'")
                                       .arg(db))
                     .value(0)
                     .toInt();
        }
        return n;
    }

    // Table and column names only: what an upgrade must bring back,
    // whatever types and order the upgrade gives a column it adds.
    static QMap<QString, QStringList> columnNames(Connection &c, const SchemaDump &d, bool pg,
                                                  const QString &schemaName)
    {
        QMap<QString, QStringList> out;
        for (auto it = d.tables.cbegin(); it != d.tables.cend(); ++it) {
            const QString table = it.key().section(QLatin1Char('.'), -1);
            QStringList cols;
            if (pg) {
                cols = c.queryColumn(QStringLiteral(
                    "SELECT lower(column_name) FROM information_schema.columns "
                    "WHERE table_schema = '%1' AND table_name = '%2'").arg(schemaName, table));
            } else {
                const QString db = it.key().section(QLatin1Char('.'), 0, 0);
                cols = c.queryColumn(QStringLiteral("SELECT lower(name) FROM pragma_table_info('%1', '%2')")
                                         .arg(table, db));
            }
            cols.sort();
            out.insert(table, cols);
        }
        return out;
    }

    // Each variant brings back its own elements (the extended variant the
    // trench/complex table and the restoration tables, the LVX variant the
    // loan and find-point columns, the city variant its lookup entry), so a
    // start runs in each, the extended one first as an office that upgrades
    // with it would.
    bool startInVariants(const QStringList &more = {})
    {
        return start(1, more) && start(0, more) && start(2, more);
    }

    // Rights rows come back from the old rights word, which holds the rights
    // an older version knew; they are compared on their own.
    static QMap<QString, qint64> withoutRights(QMap<QString, qint64> rows)
    {
        rows.remove(QStringLiteral("tbuserrights"));
        rows.remove(QStringLiteral("stamm.tbuserrights"));
        return rows;
    }

    void upgradeAndRestart()
    {
        // The template's state after a start, with the coordinate systems
        // loaded as an upgrade loads them: the reference.
        ASSERT_TRUE(startInVariants({QStringLiteral("/FILLEPSG")}));
        const SchemaDump current = dump();
        const auto currentNames = columnNames(*Module1::dbConnection(), current, isPostgres(), schema());

        OldSchema::makeOlderSchema(*Module1::dbConnection());
        Module1::dbConnection()->clearCatalogCache();
        const SchemaDump older = dump();
        EXPECT_NE(columnNames(*Module1::dbConnection(), older, isPostgres(), schema()), currentNames)
            << "the older fixture lacks nothing";
        EXPECT_NE(older.rows, current.rows) << "the older fixture lacks no seeded row";

        if (!isPostgres()) {
            EXPECT_NE(namingJet(), 0) << "the older fixture names no collation JET";
        }

        ASSERT_TRUE(startInVariants());
        const SchemaDump upgraded = dump();
        // The stored schema names no collation of the program any more.
        EXPECT_EQ(namingJet(), 0);
        EXPECT_EQ(differences(columnNames(*Module1::dbConnection(), upgraded, isPostgres(), schema()),
                              currentNames),
                  "");
        // Every seeded row is back, and nothing was added twice.
        EXPECT_EQ(differences(withoutRights(upgraded.rows), withoutRights(current.rows)), "");
        const qint64 rights = upgraded.rows.value(QStringLiteral("tbuserrights"))
                              + upgraded.rows.value(QStringLiteral("stamm.tbuserrights"));
        EXPECT_GT(rights, 0) << "the administrator's rights were not converted";

        ASSERT_TRUE(startInVariants());
        const SchemaDump again = dump();
        EXPECT_EQ(differences(again.tables, upgraded.tables), "");
        EXPECT_EQ(differences(again.rows, upgraded.rows), "");
        EXPECT_EQ(m_mainWindows, 9);
    }

    int m_logins = 0;
    int m_mainWindows = 0;
    int m_fillShapes = 0;
    int m_shapeAreas = 0;
};

TEST_P(StartupSeriesTest, OlderDatabaseIsUpgradedAndASecondStartChangesNothing)
{
    upgradeAndRestart();
    if (!isPostgres()) {
        // The shape tables were created again: their points were built.
        EXPECT_GE(m_fillShapes, 1);
        EXPECT_GE(m_shapeAreas, 1);
    }
}

TEST_P(StartupSeriesTest, StartOnACurrentDatabaseChangesNothing)
{
    ASSERT_TRUE(start(5));
    const SchemaDump first = dump();
    ASSERT_TRUE(start(5));
    const SchemaDump second = dump();
    EXPECT_EQ(differences(second.tables, first.tables), "");
    EXPECT_EQ(differences(second.rows, first.rows), "");
}

SEDIMO_DB_BACKENDS(StartupSeriesTest);

class StartupConnectionLossTest : public StartupSeriesTest
{
};

TEST_P(StartupConnectionLossTest, LostServerConnectionDuringStartIsRepairedSilently)
{
    Startup::services().login = [this] {
        const bool ok = Module1::getConnection(false, false);
        terminateServerSession();
        return ok;
    };
    EXPECT_TRUE(start(5));
    EXPECT_TRUE(Module1::dbConnection()->isOpen());
}

SEDIMO_DB_POSTGRESQL_ONLY(StartupConnectionLossTest);

} // namespace
