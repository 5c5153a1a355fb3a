// The master-data window's remapping of one lookup id in the data tables,
// its removal, the level relation of two entries, the entry's label copied
// into the descriptions, and the log Stammzuordnung.sql that records every
// statement, on both database kinds.
#include "AcadFixture.h"

#include "core/Cp1252.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/db/Module1_jetfiles.h"
#include "core/mHelper.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace {

const char *const kOtherListDb = "remap_other_list";

// The lookup entries of every category the remapping knows, with main
// entries, sub entries and deeper levels (id, category, parent, text;
// nullptr: Null text).
struct EntryRow
{
    int id, category, parent;
    const char *text;
};
const EntryRow kEntries[] = {
    // Dating: a chain of three levels, a second main entry with a sub entry,
    // an entry with an empty and one with a Null text.
    {12, 1, 0, "Römisch"},
    {13, 1, 12, "Kaiserzeit"},
    {14, 1, 13, "Frühe Kaiserzeit"},
    {15, 1, 0, ""},
    {16, 1, 0, nullptr},
    {17, 1, 0, "Mittelalter"},
    {18, 1, 17, "Spätmittelalter"},
    // Kind of excavation, feature details, feature descriptions.
    {20, 2, 0, "Notgrabung"},
    {21, 2, 20, "Baubegleitung"},
    {25, 7, 0, "Verfüllung"},
    {26, 7, 0, "Sohle"},
    {30, 9, 0, "Grube"},
    {31, 9, 30, "Pfostengrube"},
    {32, 9, 0, "Graben"},
    {33, 9, 998, "Verwaist"},
    // Relation kinds: a pair and its reverse.
    {40, 12, 0, "Relation"},
    {41, 12, 40, "über"},
    {42, 12, 40, "unter"},
    // Materials down to the fourth level.
    {50, 34, 0, "Keramik"},
    {51, 34, 50, "Irdenware"},
    {52, 34, 50, "Steinzeug"},
    {53, 34, 51, "Glasiert"},
    {54, 34, 53, "Bleiglasiert"},
    {55, 34, 0, "Metall"},
    {56, 34, 55, "Eisen"},
    // Forms.
    {60, 300, 0, "Gefäß"},
    {61, 300, 60, "Schale"},
    {62, 300, 60, "Teller"},
    {63, 300, 0, "Deckel"},
    {64, 300, 60, "Topf 'rund'"},
    {65, 300, 63, "Flachdeckel"},
    {66, 300, 65, "Knaufdeckel"},
    {67, 300, 66, "Zierknauf"},
    // Measures, source categories, restoration steps.
    {80, 350, 0, "Länge"},
    {81, 350, 0, "Breite"},
    {97, 6, 0, "Foto"},
    {98, 700, 0, "Gereinigt"},
    // Find properties down to the fourth level, and a damaged chain whose
    // parents lead back to an entry already passed.
    {410, 400, 0, "Verzierung"},
    {411, 400, 410, "Rillen"},
    {412, 400, 411, "Tiefe Rillen"},
    {413, 400, 412, "Sehr tiefe Rillen"},
    {420, 400, 0, "Bemalung"},
    {421, 400, 420, "Streifen"},
    {422, 400, 420, "Punkte"},
    {423, 400, 421, "Feine Streifen"},
    {430, 400, 431, "Kreis A"},
    {431, 400, 430, "Kreis B"},
    {432, 400, 432, "Selbst"},
    // Functions.
    {510, 250, 0, "Behälter"},
    {511, 250, 510, "Vorrat"},
    {520, 250, 0, "Werkzeug"},
};

// The records of the data tables: every referencing column, descriptions
// Null, empty, blanks and text. Their time stamps lie in the year 2000.
const char *const kRecords[] = {
    "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgDatierung, AsgGrabungsart, AsgBemerkung) VALUES "
    "(1, 'Nord', 12, 20, NULL), (2, 'Süd', 13, 21, 'Altgrabung'), (3, 'West', 12, 20, 'Notiz')",
    "INSERT INTO tbBefund (BfnID, BfnNr, BfnDatierung, BfnKurzansprache, BfnMemo) VALUES "
    "(1, '1', 12, 31, NULL), (2, '2', 12, 31, ''), (3, '3', 13, 31, '   '), "
    "(4, '4', 17, 31, 'Grubenrand'), (5, '5', 12, 30, 'Sonstig')",
    "INSERT INTO tbEFund (FndID, FndNr, FndDatierung, FndMaterialHaupt, FndMaterialUnter, "
    "FndForm, FndMemo) VALUES "
    "(1, '1', 12, 50, 51, 61, 'Scherbe'), (2, '2', 13, 50, 0, 64, NULL), "
    "(3, '3', 12, 55, 56, 62, 'Nagel'), (4, '4', 0, 55, 55, 64, 'Rand'), "
    "(5, '5', 17, 51, 0, 60, ''), (6, '6', 0, 52, 53, 64, 'Boden')",
    "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndDatierungVon, FndDatierungBis, FndMemo) VALUES "
    "(1, '1', 12, 12, NULL), (2, '2', 12, 13, 'Gruppe'), (3, '3', 13, 12, 'Rest'), "
    "(4, '4', 13, 13, 'Ohne')",
    "INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseDatierung, BauphaseMemo) VALUES "
    "(1, 'Phase 1', 12, NULL), (2, 'Phase 2', 17, 'Phase')",
    "INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe) VALUES (1, 1, 25), (2, 1, 26), "
    "(3, 2, 25)",
    "INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) VALUES "
    "(1, 1, 2, 41), (2, 2, 1, 42), (3, 3, 4, 41), (4, 4, 3, 42)",
    "INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES "
    "(80, 1, 5), (81, 1, 6), (80, 2, 7)",
    // Form details of the finds (find 4 holds form 64 twice, find 3 only as
    // main entry), and function details.
    "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID, "
    "FndDetailsKat) VALUES (1, 60, 61, 300), (2, 60, 64, 300), (4, 60, 64, 300), "
    "(4, 63, 64, 300), (3, 64, 0, 300), (5, 61, 0, 300), (5, 510, 511, 250), "
    "(6, 520, 0, 250)",
};

const char *const kDataTables[] = {"tbAusgrab", "tbBefund",   "tbEFund",
                                   "tbFundGrp", "tbBauphase", "tbBefAngabe",
                                   "tbStrat",   "tbFndMasse", "tbFundDetails"};

// A statement as the log holds it, its time literal replaced.
const char *const kTime = "<ZEIT>";

QString withoutTimes(QString text)
{
    static const QRegularExpression literal(
        u("#\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?#|TIMESTAMP '\\d{4}-\\d{2}-\\d{2}"
          "( \\d{2}:\\d{2}:\\d{2})?'"));
    return text.replace(literal, u(kTime));
}

// The statement texts of a remap of one column, as the log holds them.
QString remapText(const char *table, const char *column, int value, const char *where, int id)
{
    return u("UPDATE %1 SET %2 = %3, LastChange = <ZEIT> WHERE %4 = %5")
        .arg(u(table), u(column))
        .arg(value)
        .arg(u(where))
        .arg(id);
}

class LookupRemap : public AcadFixture
{
protected:
    void SetUp() override
    {
        AcadFixture::SetUp();
        if (IsSkipped())
            return;
        execRaw(u("DELETE FROM tbAuswahl"));
        for (const EntryRow &e : kEntries)
            insertEntry(e.id, e.category, e.parent, e.id, e.text);
        for (const char *t : kDataTables)
            execRaw(u("DELETE FROM ") + u(t));
        for (const char *sql : kRecords)
            execRaw(u(sql));
        for (const char *t : kDataTables)
            execRaw(u("UPDATE ") + u(t) + u(" SET LastChange = '2000-01-01 00:00:00'"));
        m_window = open();
        ASSERT_NE(m_window, nullptr);
    }

    void TearDown() override
    {
        QSqlDatabase::removeDatabase(QLatin1String(kOtherListDb));
        AcadFixture::TearDown();
    }

    frmACADShow &w() { return *m_window; }

    static QString logFile() { return mHelper::dataFolder() + u("/Stammzuordnung.sql"); }

    // The log's entries after the opening line, times replaced.
    QStringList logEntries()
    {
        const QString text = withoutTimes(Cp1252::decode(readBytes(logFile())));
        static const QRegularExpression entryStart(u("\r\n(?=UPDATE |DELETE |')"));
        QStringList entries = text.split(entryStart);
        while (!entries.isEmpty() && entries.first().startsWith(QLatin1Char('\'')))
            entries.removeFirst();
        return entries;
    }

    // The data statements an action runs, each with the number of log
    // entries written when it ran.
    struct Ran
    {
        QString sql;
        int logged;
    };
    QList<Ran> ranDuring(const std::function<void()> &action)
    {
        QList<Ran> ran;
        conn().setStatementObserver([&](const QString &sql) {
            const QString s = sql.trimmed();
            if (s.startsWith(u("UPDATE"), Qt::CaseInsensitive) ||
                s.startsWith(u("DELETE"), Qt::CaseInsensitive))
                ran << Ran{s, int(logEntries().size())};
        });
        action();
        conn().setStatementObserver({});
        return ran;
    }

    QVariant value(const char *table, const char *column, const char *key, int id)
    {
        return scalarRaw(
            u("SELECT %1 FROM %2 WHERE %3 = %4").arg(u(column), u(table), u(key)).arg(id));
    }

    // The whole numbers of a column over the rows in key order; "NULL" for
    // a Null value.
    QStringList column(const char *table, const char *col, const char *order)
    {
        return conn().queryColumn(u("SELECT COALESCE(CAST(%1 AS TEXT), 'NULL') FROM %2 ORDER BY %3")
                                      .arg(u(col), u(table), u(order)));
    }

    // The detail rows as "find:main/sub", in order.
    QStringList details()
    {
        return conn().queryColumn(
            u("SELECT CAST(FndDetailFndID AS TEXT) || ':' || CAST(FndDetailAuswahlHauptID AS TEXT) "
              "|| '/' || CAST(FndDetailAuswahlID AS TEXT) FROM tbFundDetails ORDER BY "
              "FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID"));
    }

    // True when the row's time stamp was set by the program (after 2000).
    bool stamped(const char *table, const char *key, int id)
    {
        const QVariant v = value(table, "LastChange", key, id);
        QDateTime t = v.toDateTime();
        if (!t.isValid())
            t = QDateTime::fromString(v.toString().left(19), u("yyyy-MM-dd hh:mm:ss"));
        return t.isValid() && t.date().year() > 2000;
    }

    QString memo(const char *table, const char *col, const char *key, int id)
    {
        const QVariant v = value(table, col, key, id);
        return v.isNull() ? u("NULL") : v.toString();
    }

    // Replaces the list the new entries are read from (tbAuswahlImp): on the
    // file database a second master-data file attached by its folder, on the
    // server the session's view over a table of its own.
    void useOtherList(const QString &rows)
    {
        const QString insert = u("INSERT INTO %1 (AuswahlID, AuswahlTypNr, AuswahlNr, "
                                 "Sortierung, AuswahlKategorie) VALUES ") +
                               rows;
        if (isPostgres()) {
            execRaw(u("CREATE TABLE tbAuswahlAndere AS SELECT * FROM tbAuswahl WHERE 1 = 0"));
            execRaw(insert.arg(u("tbAuswahlAndere")));
            execRaw(u("DROP VIEW tbAuswahlImp"));
            execRaw(u("CREATE TEMP VIEW tbAuswahlImp AS SELECT * FROM tbAuswahlAndere"));
            conn().clearCatalogCache();
            return;
        }
        const QString folder = dataDir() + u("/andere");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + u("/") + Module1::kStammFile;
        ASSERT_TRUE(QFile::copy(Module1::dbFolder() + Module1::kStammFile, file));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), QLatin1String(kOtherListDb));
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            for (const QString &s : {u("DELETE FROM tbAuswahl"), insert.arg(u("tbAuswahl"))}) {
                QSqlQuery q(db);
                ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(kOtherListDb));
        script({u("folder: ") + folder});
        ASSERT_TRUE(w().getDstConnection());
    }

    frmACADShow *m_window = nullptr;
};

TEST_P(LookupRemap, ADatingRemapChangesItsSixColumnsAndLogsTheSixStatementsAfterTheLast)
{
    const QList<Ran> ran = ranDuring([&] { w().replaceAuswahlID(1, 12, 17); });
    const QStringList expected = {
        u("UPDATE tbBefund SET BfnDatierung = 17, LastChange = <ZEIT> WHERE BfnDatierung = 12"),
        u("UPDATE tbEFund SET FndDatierung = 17, LastChange = <ZEIT> WHERE FndDatierung = 12"),
        u("UPDATE tbAusgrab SET AsgDatierung = 17, LastChange = <ZEIT> WHERE AsgDatierung = 12"),
        u("UPDATE tbFundGrp SET FndDatierungVon = 17, LastChange = <ZEIT> WHERE "
          "FndDatierungVon = 12"),
        u("UPDATE tbFundGrp SET FndDatierungBis = 17, LastChange = <ZEIT> WHERE "
          "FndDatierungBis = 12"),
        u("UPDATE tbBauphase SET BauPhaseDatierung = 17, LastChange = <ZEIT> WHERE "
          "BauPhaseDatierung = 12"),
    };
    EXPECT_EQ(logEntries(), expected);
    ASSERT_EQ(ran.size(), 6);
    const char *tables[] = {"tbBefund",  "tbEFund",   "tbAusgrab",
                            "tbFundGrp", "tbFundGrp", "tbBauphase"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ran[i].sql.contains(u(tables[i]), Qt::CaseInsensitive))
            << ran[i].sql.toStdString();
        EXPECT_EQ(ran[i].logged, 0);
    }
    EXPECT_EQ(column("tbBefund", "BfnDatierung", "BfnID"),
              QStringList({u("17"), u("17"), u("13"), u("17"), u("17")}));
    EXPECT_EQ(column("tbEFund", "FndDatierung", "FndID"),
              QStringList({u("17"), u("13"), u("17"), u("0"), u("17"), u("0")}));
    EXPECT_EQ(column("tbAusgrab", "AsgDatierung", "AsgID"),
              QStringList({u("17"), u("13"), u("17")}));
    // A find group whose start and end dating both held the entry: both.
    EXPECT_EQ(column("tbFundGrp", "FndDatierungVon", "FndGrpID"),
              QStringList({u("17"), u("17"), u("13"), u("13")}));
    EXPECT_EQ(column("tbFundGrp", "FndDatierungBis", "FndGrpID"),
              QStringList({u("17"), u("13"), u("17"), u("13")}));
    EXPECT_EQ(column("tbBauphase", "BauPhaseDatierung", "BauPhaseID"),
              QStringList({u("17"), u("17")}));
    EXPECT_TRUE(stamped("tbBefund", "BfnID", 1));
    EXPECT_FALSE(stamped("tbBefund", "BfnID", 3));
    EXPECT_FALSE(stamped("tbBefund", "BfnID", 4));
    EXPECT_TRUE(stamped("tbFundGrp", "FndGrpID", 3));
    EXPECT_FALSE(stamped("tbFundGrp", "FndGrpID", 4));
    EXPECT_TRUE(stamped("tbBauphase", "BauPhaseID", 1));
    EXPECT_FALSE(stamped("tbBauphase", "BauPhaseID", 2));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(LookupRemap, EachOneColumnCategoryRemapsItsColumnWithOneLoggedStatement)
{
    const struct
    {
        qint16 category;
        const char *table, *column, *key;
        int oldID, newID;
        const char *before, *after;
    } cases[] = {
        {2, "tbAusgrab", "AsgGrabungsart", "AsgID", 20, 21, "20 21 20", "21 21 21"},
        {7, "tbBefAngabe", "BefAngabe", "BfnAngabeID", 25, 26, "25 26 25", "26 26 26"},
        {9, "tbBefund", "BfnKurzansprache", "BfnID", 31, 32, "31 31 31 31 30", "32 32 32 32 30"},
        {12, "tbStrat", "StratAuswahlID", "StratID", 41, 42, "41 42 41 42", "42 42 42 42"},
        {350, "tbFndMasse", "MasseBezeichnungID", "FndMasseFndID, FndMasseWert", 80, 81, "80 81 80",
         "81 81 81"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        const int before = logEntries().size();
        EXPECT_EQ(column(c.table, c.column, c.key).join(u(" ")), u(c.before));
        w().replaceAuswahlID(c.category, c.oldID, c.newID);
        EXPECT_EQ(column(c.table, c.column, c.key).join(u(" ")), u(c.after));
        const QStringList log = logEntries();
        ASSERT_EQ(log.size(), before + 1);
        EXPECT_EQ(log.last(), remapText(c.table, c.column, c.newID, c.column, c.oldID));
    }
}

TEST_P(LookupRemap, CategoriesWithoutReferencingColumnsChangeAndLogNothing)
{
    const QByteArray log = readBytes(logFile());
    const QStringList detailsBefore = details();
    for (qint16 category : {6, 700, 0, 801}) {
        SCOPED_TRACE(category);
        const QList<Ran> ran = ranDuring([&] {
            w().replaceAuswahlID(category, 97, 98);
            w().removeAuswahlID(category, 97);
            w().appendAuswahlToMemo(category, 97);
            w().appendDatierungToMemo(category, 12);
        });
        EXPECT_TRUE(ran.isEmpty());
    }
    // The label copy knows no description of these categories either.
    for (qint16 category : {7, 12, 350}) {
        SCOPED_TRACE(category);
        EXPECT_TRUE(ranDuring([&] { w().appendAuswahlToMemo(category, 25); }).isEmpty());
    }
    EXPECT_EQ(readBytes(logFile()), log);
    EXPECT_EQ(details(), detailsBefore);
}

TEST_P(LookupRemap, AFormRemapLogsTheFormColumnAtOnceAndThenTheDetailRule)
{
    // Schale and Teller are both sub entries of Gefäß: the same level.
    const QList<Ran> ran = ranDuring([&] { w().replaceAuswahlID(300, 61, 62); });
    EXPECT_EQ(logEntries(), QStringList({remapText("tbEFund", "FndForm", 62, "FndForm", 61),
                                         remapText("tbFundDetails", "FndDetailAuswahlHauptID", 62,
                                                   "FndDetailAuswahlHauptID", 61),
                                         remapText("tbFundDetails", "FndDetailAuswahlID", 62,
                                                   "FndDetailAuswahlID", 61)}));
    ASSERT_EQ(ran.size(), 3);
    EXPECT_EQ(ran[0].logged, 0);
    EXPECT_EQ(ran[1].logged, 1);
    EXPECT_EQ(ran[2].logged, 1);
    // Only the run carries the guard.
    EXPECT_TRUE(ran[2].sql.contains(u("NOT EXISTS"), Qt::CaseInsensitive));
    EXPECT_FALSE(logEntries().value(2).contains(u("EXISTS")));
    EXPECT_EQ(column("tbEFund", "FndForm", "FndID"),
              QStringList({u("62"), u("64"), u("62"), u("64"), u("60"), u("64")}));
    EXPECT_EQ(details(), QStringList({u("1:60/62"), u("2:60/64"), u("3:64/0"), u("4:60/64"),
                                      u("4:63/64"), u("5:62/0"), u("5:510/511"), u("6:520/0")}));
    EXPECT_TRUE(stamped("tbEFund", "FndID", 1));
    EXPECT_FALSE(stamped("tbEFund", "FndID", 2));
}

// The detail rule of functions, forms and find properties by the levels of
// the two entries, on detail rows of their own.
TEST_P(LookupRemap, DetailRowsFollowTheLevelRelationOfTheTwoEntries)
{
    const struct
    {
        const char *name;
        qint16 category;
        int oldID, newID;
        const char *rows;  // find, main, sub
        const char *after; // details() joined by blanks
        QStringList log;   // in the order logged
        int guarded;       // index of the ran statement that carries the guard, or -1
    } cases[] = {
        // Same level: the main entry stays even though the new entry has
        // another parent; the guard keeps the row of find 12, which already
        // has the new entry.
        {"same level",
         400,
         411,
         422,
         "(11, 410, 411), (12, 410, 411), (12, 420, 422), (13, 411, 412)",
         "11:410/422 12:410/411 12:420/422 13:422/412",
         {remapText("tbFundDetails", "FndDetailAuswahlHauptID", 422, "FndDetailAuswahlHauptID",
                    411),
          remapText("tbFundDetails", "FndDetailAuswahlID", 422, "FndDetailAuswahlID", 411)},
         1},
        // The new entry one level deeper: holders of the old main entry take
        // the new entry as sub entry and its parent as main entry, whatever
        // sub entry they had; the main-entry statement is logged first.
        {"new deeper",
         400,
         410,
         421,
         "(11, 410, 411), (14, 410, 0), (15, 420, 422)",
         "11:420/421 14:420/421 15:420/422",
         {remapText("tbFundDetails", "FndDetailAuswahlHauptID", 420, "FndDetailAuswahlHauptID",
                    410),
          remapText("tbFundDetails", "FndDetailAuswahlID", 421, "FndDetailAuswahlHauptID", 410)},
         -1},
        // The old entry one level deeper: its holders as sub entry take the
        // new main entry and no sub entry; a row holding it as main entry
        // stays.
        {"old deeper",
         400,
         411,
         420,
         "(11, 410, 411), (13, 411, 412), (16, 410, 422)",
         "11:420/0 13:411/412 16:410/422",
         {remapText("tbFundDetails", "FndDetailAuswahlHauptID", 420, "FndDetailAuswahlID", 411),
          remapText("tbFundDetails", "FndDetailAuswahlID", 0, "FndDetailAuswahlID", 411)},
         -1},
        {"new two deeper", 400, 410, 412, "(11, 410, 411)", "11:410/411", {}, -1},
        {"old two deeper", 400, 412, 410, "(11, 411, 412)", "11:411/412", {}, -1},
        {"three levels apart", 400, 410, 413, "(11, 410, 411)", "11:410/411", {}, -1},
        {"functions, same level",
         250,
         510,
         520,
         "(21, 510, 511)",
         "21:520/511",
         {remapText("tbFundDetails", "FndDetailAuswahlHauptID", 520, "FndDetailAuswahlHauptID",
                    510),
          remapText("tbFundDetails", "FndDetailAuswahlID", 520, "FndDetailAuswahlID", 510)},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbFundDetails"));
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID) VALUES ") +
                u(c.rows));
        const int before = logEntries().size();
        const QList<Ran> ran =
            ranDuring([&] { w().replaceAuswahlID(c.category, c.oldID, c.newID); });
        EXPECT_EQ(details().join(u(" ")), u(c.after));
        EXPECT_EQ(logEntries().mid(before), c.log);
        ASSERT_EQ(ran.size(), c.log.size());
        for (int i = 0; i < ran.size(); ++i)
            EXPECT_EQ(ran[i].sql.contains(u("NOT EXISTS"), Qt::CaseInsensitive), i == c.guarded)
                << ran[i].sql.toStdString();
    }
    // A form three levels apart: only the form column.
    const int before = logEntries().size();
    w().replaceAuswahlID(300, 60, 67);
    EXPECT_EQ(logEntries().mid(before),
              QStringList({remapText("tbEFund", "FndForm", 67, "FndForm", 60)}));
    EXPECT_EQ(value("tbEFund", "FndForm", "FndID", 5).toInt(), 67);
}

TEST_P(LookupRemap, MaterialsFollowTheLevelRelationOfTheTwoEntries)
{
    const struct
    {
        const char *name;
        int oldID, newID;
        const char *after; // main/sub of finds 1 to 6
        QStringList log;
    } cases[] = {
        // Same level: main entries stay.
        {"same level",
         51,
         56,
         "50/56 50/0 55/56 55/55 56/0 52/53",
         {remapText("tbEFund", "FndMaterialHaupt", 56, "FndMaterialHaupt", 51),
          remapText("tbEFund", "FndMaterialUnter", 56, "FndMaterialUnter", 51)}},
        // The new entry deeper: holders of the old main material take the new
        // entry's parent and the new entry, whatever sub entry they had.
        {"new deeper",
         50,
         56,
         "55/56 55/56 55/56 55/55 51/0 52/53",
         {remapText("tbEFund", "FndMaterialHaupt", 55, "FndMaterialHaupt", 50),
          remapText("tbEFund", "FndMaterialUnter", 56, "FndMaterialHaupt", 50)}},
        // The old entry deeper: finds holding it as sub or main entry take the
        // new main entry, and the sub entry is cleared.
        {"old deeper",
         51,
         55,
         "55/0 50/0 55/56 55/55 55/0 52/53",
         {u("UPDATE tbEFund SET FndMaterialHaupt = 55, LastChange = <ZEIT> WHERE "
            "FndMaterialUnter = 51 OR FndMaterialHaupt = 51"),
          remapText("tbEFund", "FndMaterialUnter", 0, "FndMaterialUnter", 51)}},
        {"new two deeper", 50, 53, "50/51 50/0 55/56 55/55 51/0 52/53", {}},
        {"old two deeper", 53, 55, "50/51 50/0 55/56 55/55 51/0 52/53", {}},
        {"three levels apart", 54, 55, "50/51 50/0 55/56 55/55 51/0 52/53", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("UPDATE tbEFund SET FndMaterialHaupt = CASE FndID WHEN 1 THEN 50 WHEN 2 THEN "
                  "50 WHEN 3 THEN 55 WHEN 4 THEN 55 WHEN 5 THEN 51 ELSE 52 END, "
                  "FndMaterialUnter = CASE FndID WHEN 1 THEN 51 WHEN 2 THEN 0 WHEN 3 THEN 56 "
                  "WHEN 4 THEN 55 WHEN 5 THEN 0 ELSE 53 END"));
        const int before = logEntries().size();
        w().replaceAuswahlID(34, c.oldID, c.newID);
        const QStringList mains = column("tbEFund", "FndMaterialHaupt", "FndID");
        const QStringList subs = column("tbEFund", "FndMaterialUnter", "FndID");
        QStringList pairs;
        for (int i = 0; i < mains.size(); ++i)
            pairs << mains[i] + u("/") + subs.value(i);
        EXPECT_EQ(pairs.join(u(" ")), u(c.after));
        EXPECT_EQ(logEntries().mid(before), c.log);
    }
}

TEST_P(LookupRemap, TheNewEntrysLevelAndParentComeFromTheOtherList)
{
    // In the other list Streifen is a main entry and Rillen hangs under
    // Punkte: the levels and parents there decide, not those of the current
    // list.
    useOtherList(u("(421, 400, NULL, 1, 'Streifen'), (420, 400, NULL, 2, 'Bemalung'), "
                   "(422, 400, 420, 3, 'Punkte'), (411, 400, 422, 4, 'Rillen')"));
    EXPECT_EQ(w().compareLevels(410, 421), 1);
    EXPECT_EQ(w().compareLevels(410, 411), 4);
    EXPECT_EQ(w().compareLevels(421, 410), 3); // 410 is in no row of the other list
    EXPECT_EQ(w().getParentID(411, u("tbAuswahlImp")), 422);
    EXPECT_EQ(w().getParentID(411, u("tbAuswahl")), 410);

    execRaw(u("DELETE FROM tbFundDetails"));
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID) VALUES (11, 421, 0), (12, 413, 0), (13, 412, 413)"));
    // Streifen (level 2 here) onto Rillen, level 3 over there: its parent
    // there, Punkte, becomes the main entry.
    w().replaceAuswahlID(400, 421, 411);
    // Sehr tiefe Rillen (level 4 here) onto Rillen: the old entry is one
    // level deeper.
    w().replaceAuswahlID(400, 413, 411);
    EXPECT_EQ(details(), QStringList({u("11:422/411"), u("12:413/0"), u("13:411/0")}));
    EXPECT_EQ(
        logEntries(),
        QStringList(
            {remapText("tbFundDetails", "FndDetailAuswahlHauptID", 422, "FndDetailAuswahlHauptID",
                       421),
             remapText("tbFundDetails", "FndDetailAuswahlID", 411, "FndDetailAuswahlHauptID", 421),
             remapText("tbFundDetails", "FndDetailAuswahlHauptID", 411, "FndDetailAuswahlID", 413),
             remapText("tbFundDetails", "FndDetailAuswahlID", 0, "FndDetailAuswahlID", 413)}));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(LookupRemap, LevelRelationsFromEntriesAtLevelsOneToFour)
{
    const struct
    {
        int oldID, newID;
        qint16 relation;
    } cases[] = {
        {410, 420, 1},
        {411, 422, 1},
        {413, 413, 1},
        {410, 421, 2},
        {412, 413, 2},
        {421, 410, 3},
        {413, 412, 3},
        {410, 423, 4},
        {411, 413, 4},
        {423, 410, 5},
        {413, 411, 5},
        {410, 413, 0},
        {413, 410, 0},
        // An id in no row counts as level 1.
        {999, 410, 1},
        {999, 421, 2},
        {411, 0, 3},
        // A chain that returns to an entry already passed ends there: Kreis A
        // counts two levels, an entry that is its own parent one.
        {430, 421, 1},
        {430, 410, 3},
        {432, 410, 1},
        {410, 431, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.oldID) + " -> " + std::to_string(c.newID));
        EXPECT_EQ(w().compareLevels(c.oldID, c.newID), c.relation);
    }
    EXPECT_EQ(w().getParentID(14, u("tbAuswahl")), 13);
    EXPECT_EQ(w().getParentID(12, u("tbAuswahl")), 0);
    EXPECT_EQ(w().getParentID(999, u("tbAuswahl")), 0);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// Without the other list (no link, no view) the new entry's parent lookup
// fails: the database layer reports it, and the entry counts as a main
// entry.
TEST_P(LookupRemap, AMissingOtherListIsReportedAndTheNewEntryCountsAsAMainEntry)
{
    if (isPostgres()) {
        execRaw(u("DROP VIEW tbAuswahlImp"));
        conn().clearCatalogCache();
    } else {
        ASSERT_EQ(Module1::deleteTableDef(u("tbAuswahlImp")), 1);
    }
    // The failing query asks once; its answer "continue" gives no parent.
    const int before = mark();
    script({u("error: 1")});
    EXPECT_EQ(w().compareLevels(421, 422), 3);
    EXPECT_EQ(kindsSince(before), QStringList({u("error")}));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(LookupRemap, SettingToNullWritesZeroNeverNull)
{
    w().replaceAuswahlID(1, 12, 0);
    w().replaceAuswahlID(34, 55, 0);
    w().replaceAuswahlID(300, 64, 0);
    EXPECT_EQ(column("tbBefund", "BfnDatierung", "BfnID"),
              QStringList({u("0"), u("0"), u("13"), u("17"), u("0")}));
    EXPECT_EQ(column("tbFundGrp", "FndDatierungVon", "FndGrpID"),
              QStringList({u("0"), u("0"), u("13"), u("13")}));
    EXPECT_EQ(column("tbFundGrp", "FndDatierungBis", "FndGrpID"),
              QStringList({u("0"), u("13"), u("0"), u("13")}));
    EXPECT_EQ(column("tbEFund", "FndMaterialHaupt", "FndID"),
              QStringList({u("50"), u("50"), u("0"), u("0"), u("51"), u("52")}));
    EXPECT_EQ(column("tbEFund", "FndMaterialUnter", "FndID"),
              QStringList({u("51"), u("0"), u("56"), u("0"), u("0"), u("53")}));
    EXPECT_EQ(column("tbEFund", "FndForm", "FndID"),
              QStringList({u("61"), u("0"), u("62"), u("0"), u("60"), u("0")}));
    // Topf (level 2) onto no entry (level 1): the old entry is deeper.
    EXPECT_EQ(details(), QStringList({u("1:60/61"), u("2:0/0"), u("3:64/0"), u("4:0/0"), u("4:0/0"),
                                      u("5:61/0"), u("5:510/511"), u("6:520/0")}));
    EXPECT_EQ(logEntries().mid(6, 2),
              QStringList({remapText("tbEFund", "FndMaterialHaupt", 0, "FndMaterialHaupt", 55),
                           remapText("tbEFund", "FndMaterialUnter", 0, "FndMaterialUnter", 55)}));
}

TEST_P(LookupRemap, RemappingOntoItselfStampsEveryHolderAndAnUnusedIdChangesNothing)
{
    w().replaceAuswahlID(1, 12, 12);
    EXPECT_EQ(logEntries().size(), 6);
    EXPECT_EQ(logEntries().value(0), remapText("tbBefund", "BfnDatierung", 12, "BfnDatierung", 12));
    EXPECT_EQ(column("tbBefund", "BfnDatierung", "BfnID"),
              QStringList({u("12"), u("12"), u("13"), u("17"), u("12")}));
    for (int id : {1, 2, 5})
        EXPECT_TRUE(stamped("tbBefund", "BfnID", id)) << id;
    EXPECT_FALSE(stamped("tbBefund", "BfnID", 4));
    EXPECT_TRUE(stamped("tbEFund", "FndID", 3));
    EXPECT_TRUE(stamped("tbAusgrab", "AsgID", 3));
    EXPECT_TRUE(stamped("tbBauphase", "BauPhaseID", 1));

    w().replaceAuswahlID(1, 999, 17);
    EXPECT_EQ(logEntries().size(), 12);
    EXPECT_EQ(logEntries().value(11),
              remapText("tbBauphase", "BauPhaseDatierung", 17, "BauPhaseDatierung", 999));
    EXPECT_FALSE(stamped("tbBefund", "BfnID", 4));
    EXPECT_FALSE(stamped("tbBauphase", "BauPhaseID", 2));
}

TEST_P(LookupRemap, TheTimeLiteralIsTheKindsFormOfTheMomentTheStatementRan)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    w().replaceAuswahlID(2, 20, 21);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QString raw = Cp1252::decode(readBytes(logFile())).section(u("\r\n"), 1);
    const QRegularExpression form(
        isPostgres()
            ? u("^UPDATE tbAusgrab SET AsgGrabungsart = 21, LastChange = TIMESTAMP "
                "'(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)' WHERE AsgGrabungsart = 20$")
            : u("^UPDATE tbAusgrab SET AsgGrabungsart = 21, LastChange = "
                "#(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)# WHERE AsgGrabungsart = 20$"));
    const QRegularExpressionMatch m = form.match(raw);
    ASSERT_TRUE(m.hasMatch()) << raw.toStdString();
    const QDateTime logged = QDateTime::fromString(m.captured(1), u("yyyy-MM-dd hh:mm:ss"));
    EXPECT_GE(logged, before.addMSecs(-before.time().msec()));
    EXPECT_LE(logged, after);
    QDateTime stored = value("tbAusgrab", "LastChange", "AsgID", 1).toDateTime();
    if (!stored.isValid())
        stored = QDateTime::fromString(value("tbAusgrab", "LastChange", "AsgID", 1).toString(),
                                       u("yyyy-MM-dd hh:mm:ss"));
    EXPECT_GE(stored, before.addMSecs(-before.time().msec()));
    EXPECT_LE(stored, after);
}

TEST_P(LookupRemap, RemovalSetsZeroOrDeletesTheCarryingRowsAndLogsAsTheTableSays)
{
    const struct
    {
        qint16 category;
        int id;
        QStringList log;
        // The number of log entries written when each statement ran.
        QList<int> loggedAtRun;
    } cases[] = {
        {1,
         12,
         {u("UPDATE tbBefund SET BfnDatierung = 0 WHERE BfnDatierung = 12"),
          u("UPDATE tbEFund SET FndDatierung = 0 WHERE FndDatierung = 12"),
          u("UPDATE tbAusgrab SET AsgDatierung = 0 WHERE AsgDatierung = 12"),
          u("UPDATE tbFundGrp SET FndDatierungVon = 0 WHERE FndDatierungVon = 12"),
          u("UPDATE tbFundGrp SET FndDatierungBis = 0 WHERE FndDatierungBis = 12"),
          u("UPDATE tbBauphase SET BauPhaseDatierung = 0 WHERE BauPhaseDatierung = 12")},
         {0, 0, 0, 0, 0, 0}},
        {2, 20, {u("UPDATE tbAusgrab SET AsgGrabungsart = 0 WHERE AsgGrabungsart = 20")}, {0}},
        {7, 25, {u("DELETE FROM tbBefAngabe WHERE BefAngabe = 25")}, {0}},
        {9, 31, {u("UPDATE tbBefund SET BfnKurzansprache = 0 WHERE BfnKurzansprache = 31")}, {0}},
        {12, 41, {u("DELETE FROM tbStrat WHERE StratAuswahlID = 41")}, {0}},
        {34,
         55,
         {u("UPDATE tbEFund SET FndMaterialHaupt = 0 WHERE FndMaterialHaupt = 55"),
          u("UPDATE tbEFund SET FndMaterialUnter = 0 WHERE FndMaterialUnter = 55")},
         {0, 0}},
        {250,
         511,
         {u("DELETE FROM tbFundDetails WHERE FndDetailAuswahlHauptID = 511"),
          u("DELETE FROM tbFundDetails WHERE FndDetailAuswahlID = 511")},
         {0, 0}},
        {300,
         61,
         {u("UPDATE tbEFund SET FndForm = 0 WHERE FndForm = 61"),
          u("DELETE FROM tbFundDetails WHERE FndDetailAuswahlHauptID = 61"),
          u("DELETE FROM tbFundDetails WHERE FndDetailAuswahlID = 61")},
         {0, 1, 1}},
        {350, 80, {u("DELETE FROM tbFndMasse WHERE MasseBezeichnungID = 80")}, {0}},
        {400,
         520,
         {u("DELETE FROM tbFundDetails WHERE FndDetailAuswahlHauptID = 520"),
          u("DELETE FROM tbFundDetails WHERE FndDetailAuswahlID = 520")},
         {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        const int before = logEntries().size();
        const QList<Ran> ran = ranDuring([&] { w().removeAuswahlID(c.category, c.id); });
        EXPECT_EQ(logEntries().mid(before), c.log);
        QList<int> logged;
        for (const Ran &r : ran)
            logged << r.logged - before;
        EXPECT_EQ(logged, c.loggedAtRun);
    }
    EXPECT_EQ(column("tbBefund", "BfnDatierung", "BfnID"),
              QStringList({u("0"), u("0"), u("13"), u("17"), u("0")}));
    EXPECT_EQ(column("tbFundGrp", "FndDatierungBis", "FndGrpID"),
              QStringList({u("0"), u("13"), u("0"), u("13")}));
    EXPECT_EQ(column("tbAusgrab", "AsgGrabungsart", "AsgID"),
              QStringList({u("0"), u("21"), u("0")}));
    EXPECT_EQ(column("tbBefAngabe", "BefAngabe", "BfnAngabeID"), QStringList({u("26")}));
    EXPECT_EQ(column("tbBefund", "BfnKurzansprache", "BfnID"),
              QStringList({u("0"), u("0"), u("0"), u("0"), u("30")}));
    // The reverse kind of the pair stays.
    EXPECT_EQ(column("tbStrat", "StratID", "StratID"), QStringList({u("2"), u("4")}));
    EXPECT_EQ(column("tbEFund", "FndMaterialHaupt", "FndID"),
              QStringList({u("50"), u("50"), u("0"), u("0"), u("51"), u("52")}));
    EXPECT_EQ(column("tbEFund", "FndMaterialUnter", "FndID"),
              QStringList({u("51"), u("0"), u("56"), u("0"), u("0"), u("53")}));
    EXPECT_EQ(column("tbEFund", "FndForm", "FndID"),
              QStringList({u("0"), u("64"), u("62"), u("64"), u("60"), u("64")}));
    // Form 61 held as sub entry (find 1) and as main entry (find 5) is gone,
    // function 511 too, and 520 as main entry.
    EXPECT_EQ(details(), QStringList({u("2:60/64"), u("3:64/0"), u("4:60/64"), u("4:63/64")}));
    EXPECT_EQ(column("tbFndMasse", "MasseBezeichnungID", "FndMasseFndID"), QStringList({u("81")}));
    // Removal stamps nothing.
    for (const char *t : kDataTables)
        EXPECT_EQ(
            scalarRaw(
                u("SELECT COUNT(*) FROM %1 WHERE LastChange > '2000-01-01 00:00:00'").arg(u(t)))
                .toInt(),
            0)
            << t;
}

TEST_P(LookupRemap, LabelsNameTheEntryWithTheAncestorsItsCategoryTakes)
{
    const struct
    {
        qint32 category, id;
        const char *label;
    } cases[] = {
        {1, 12, "[Datierung: Römisch]"},
        {1, 13, "[Datierung: Römisch, Kaiserzeit]"},
        {1, 14, "[Datierung: Kaiserzeit, Frühe Kaiserzeit]"},
        {1, 15, "[Datierung: nicht benannt]"},
        {1, 16, "[Datierung: nicht benannt]"},
        {1, 999, "[Datierung: -]"},
        {2, 21, "[Grabungsart: Baubegleitung]"},
        {9, 31, "[Ansprache: Grube, Pfostengrube]"},
        {9, 33, "[Ansprache: -, Verwaist]"},
        {34, 50, "[Material: Keramik]"},
        {34, 51, "[Material: Keramik, Irdenware]"},
        {34, 53, "[Material: Keramik, Irdenware, Glasiert]"},
        {34, 54, "[Material: Irdenware, Glasiert, Bleiglasiert]"},
        {250, 511, "[Funktion: Behälter, Vorrat]"},
        {300, 64, "[Form: Gefäß, Topf 'rund']"},
        {300, 66, "[Form: Flachdeckel, Knaufdeckel]"},
        {400, 412, "[Eigenschaft: Verzierung, Rillen, Tiefe Rillen]"},
        {400, 413, "[Eigenschaft: Rillen, Tiefe Rillen, Sehr tiefe Rillen]"},
        {400, 432, "[Eigenschaft: Selbst, Selbst, Selbst]"},
        {7, 25, ""},
        {12, 41, ""},
        {350, 80, ""},
        {6, 97, ""},
        {700, 98, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " " + std::to_string(c.id));
        EXPECT_EQ(w().getAuswahlLabel(c.category, c.id), u(c.label));
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(LookupRemap, ADescriptionTakesTheLabelAloneOrAfterAnEmptyLine)
{
    const QString label = u("[Ansprache: Grube, Pfostengrube]");
    w().appendAuswahlToMemo(9, 31);
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 1), label);
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 2), label);
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 3), u("   \r\n\r\n") + label);
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 4), u("Grubenrand\r\n\r\n") + label);
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 5), u("Sonstig"));
    EXPECT_TRUE(stamped("tbBefund", "BfnID", 1));
    EXPECT_FALSE(stamped("tbBefund", "BfnID", 5));
    const QString chosen = u("BfnKurzansprache = 31");
    EXPECT_EQ(logEntries(),
              QStringList({u("UPDATE tbBefund SET BfnMemo = BfnMemo & '\r\n\r\n") + label +
                               u("', LastChange = <ZEIT> WHERE (BfnMemo IS NOT NULL AND BfnMemo "
                                 "NOT LIKE '') AND ") +
                               chosen,
                           u("UPDATE tbBefund SET BfnMemo = '") + label +
                               u("', LastChange = <ZEIT> WHERE (BfnMemo IS NULL OR BfnMemo LIKE "
                                 "'') AND ") +
                               chosen}));
    // Pressing again appends again.
    w().appendAuswahlToMemo(9, 31);
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 1), label + u("\r\n\r\n") + label);
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 4),
              u("Grubenrand\r\n\r\n") + label + u("\r\n\r\n") + label);
    EXPECT_EQ(logEntries().size(), 4);
}

TEST_P(LookupRemap, ADatingLabelGoesToTheSixTargetsInTurnAndTwiceToAGroupOfBothDatings)
{
    const QString label = u("[Datierung: Römisch]");
    const QString cut = u("\r\n\r\n") + label;
    const QList<Ran> ran = ranDuring([&] { w().appendAuswahlToMemo(1, 12); });
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 1), label);
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 5), u("Sonstig") + cut);
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 3), u("   "));
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 1), u("Scherbe") + cut);
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 2), u("NULL"));
    EXPECT_EQ(memo("tbAusgrab", "AsgBemerkung", "AsgID", 1), label);
    EXPECT_EQ(memo("tbAusgrab", "AsgBemerkung", "AsgID", 3), u("Notiz") + cut);
    EXPECT_EQ(memo("tbAusgrab", "AsgBemerkung", "AsgID", 2), u("Altgrabung"));
    // Start and end dating both: set by the first pair, appended by the
    // second.
    EXPECT_EQ(memo("tbFundGrp", "FndMemo", "FndGrpID", 1), label + cut);
    EXPECT_EQ(memo("tbFundGrp", "FndMemo", "FndGrpID", 2), u("Gruppe") + cut);
    EXPECT_EQ(memo("tbFundGrp", "FndMemo", "FndGrpID", 3), u("Rest") + cut);
    EXPECT_EQ(memo("tbFundGrp", "FndMemo", "FndGrpID", 4), u("Ohne"));
    EXPECT_EQ(memo("tbBauphase", "BauphaseMemo", "BauPhaseID", 1), label);
    EXPECT_EQ(memo("tbBauphase", "BauphaseMemo", "BauPhaseID", 2), u("Phase"));

    const char *targets[][3] = {{"tbBefund", "BfnMemo", "BfnDatierung"},
                                {"tbEFund", "FndMemo", "FndDatierung"},
                                {"tbAusgrab", "AsgBemerkung", "AsgDatierung"},
                                {"tbFundGrp", "FndMemo", "FndDatierungVon"},
                                {"tbFundGrp", "FndMemo", "FndDatierungBis"},
                                {"tbBauphase", "BauphaseMemo", "BauPhaseDatierung"}};
    QStringList expected;
    for (const auto &t : targets) {
        const QString m = u(t[1]);
        expected << u("UPDATE %1 SET %2 = %2 & '\r\n\r\n%3', LastChange = <ZEIT> WHERE (%2 IS NOT "
                      "NULL AND %2 NOT LIKE '') AND %4 = 12")
                        .arg(u(t[0]), m, label, u(t[2]))
                 << u("UPDATE %1 SET %2 = '%3', LastChange = <ZEIT> WHERE (%2 IS NULL OR %2 LIKE "
                      "'') AND %4 = 12")
                        .arg(u(t[0]), m, label, u(t[2]));
    }
    EXPECT_EQ(logEntries(), expected);
    // Each target's pair runs before it is logged, and before the next pair.
    ASSERT_EQ(ran.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ran[i].logged, 2 * (i / 2)) << i;

    // Called on its own it is the same case; for another category nothing.
    w().appendDatierungToMemo(1, 17);
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 4),
              u("Grubenrand\r\n\r\n[Datierung: Mittelalter]"));
    EXPECT_EQ(logEntries().size(), 24);
}

TEST_P(LookupRemap, MaterialAndDetailLabelsReachEachFindOnce)
{
    // Main and sub material both Metall: one statement covers both.
    w().appendAuswahlToMemo(34, 55);
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 4), u("Rand\r\n\r\n[Material: Metall]"));
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 3), u("Nagel\r\n\r\n[Material: Metall]"));
    EXPECT_TRUE(logEntries().value(0).endsWith(
        u("NOT LIKE '') AND (FndMaterialHaupt = 55 OR FndMaterialUnter = 55)")));
    // A sub material: the finds holding it as main or as sub entry.
    w().appendAuswahlToMemo(34, 51);
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 1),
              u("Scherbe\r\n\r\n[Material: Keramik, Irdenware]"));
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 5), u("[Material: Keramik, Irdenware]"));

    // A form reaches the finds only through their detail rows' sub entries:
    // find 4 has two such rows, find 3 holds it as main entry, find 6 only in
    // its form column.
    w().appendAuswahlToMemo(300, 64);
    const QString form = u("[Form: Gefäß, Topf 'rund']");
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 2), form);
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 4),
              u("Rand\r\n\r\n[Material: Metall]\r\n\r\n") + form);
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 3), u("Nagel\r\n\r\n[Material: Metall]"));
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 6), u("Boden"));
    EXPECT_EQ(logEntries().mid(4),
              QStringList({u("UPDATE tbEFund SET FndMemo = FndMemo & '\r\n\r\n[Form: Gefäß, Topf "
                             "''rund'']', LastChange = <ZEIT> WHERE (FndMemo IS NOT NULL AND "
                             "FndMemo NOT LIKE '') AND EXISTS (SELECT 1 FROM tbFundDetails WHERE "
                             "FndDetailFndID = tbEFund.FndID AND FndDetailAuswahlID = 64)"),
                           u("UPDATE tbEFund SET FndMemo = '[Form: Gefäß, Topf ''rund'']', "
                             "LastChange = <ZEIT> WHERE (FndMemo IS NULL OR FndMemo LIKE '') AND "
                             "EXISTS (SELECT 1 FROM tbFundDetails WHERE FndDetailFndID = "
                             "tbEFund.FndID AND FndDetailAuswahlID = 64)")}));
    // A function as main entry of a detail row counts for nothing; as sub
    // entry it does.
    w().appendAuswahlToMemo(250, 520);
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 6), u("Boden"));
    w().appendAuswahlToMemo(250, 511);
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 5),
              u("[Material: Keramik, Irdenware]\r\n\r\n[Funktion: Behälter, Vorrat]"));
    // A property through the same column; the kind of excavation into the
    // excavations' remarks.
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID) VALUES (6, 410, 411)"));
    w().appendAuswahlToMemo(400, 411);
    EXPECT_EQ(memo("tbEFund", "FndMemo", "FndID", 6),
              u("Boden\r\n\r\n[Eigenschaft: Verzierung, Rillen]"));
    w().appendAuswahlToMemo(2, 21);
    EXPECT_EQ(memo("tbAusgrab", "AsgBemerkung", "AsgID", 2),
              u("Altgrabung\r\n\r\n[Grabungsart: Baubegleitung]"));
    EXPECT_EQ(memo("tbAusgrab", "AsgBemerkung", "AsgID", 1), u("NULL"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// A log that cannot be written: the error dialog of the procedure for each
// entry, the statements ran all the same. (A directory in the file's place:
// the superuser writes into a read-only file.)
TEST_P(LookupRemap, ALogThatCannotBeWrittenIsReportedAndTheStatementsStillRun)
{
    ASSERT_TRUE(QFile::remove(logFile()));
    ASSERT_TRUE(QDir().mkpath(logFile()));
    script({u("error: 1")});
    w().replaceAuswahlID(2, 20, 21);
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("replaceAuswahlID"));
    EXPECT_EQ(column("tbAusgrab", "AsgGrabungsart", "AsgID"),
              QStringList({u("21"), u("21"), u("21")}));

    // Each entry is reported; the statements after a failed entry run.
    script({u("error: 1"), u("error: 1"), u("error: 1")});
    w().removeAuswahlID(300, 61);
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("removeAuswahlID"));
    EXPECT_EQ(column("tbEFund", "FndForm", "FndID"),
              QStringList({u("0"), u("64"), u("62"), u("64"), u("60"), u("64")}));
    EXPECT_FALSE(details().contains(u("1:60/61")));

    script({u("error: 1"), u("error: 1")});
    w().appendAuswahlToMemo(9, 31);
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("appendAuswahlToMemo"));
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 1), u("[Ansprache: Grube, Pfostengrube]"));
    EXPECT_EQ(memo("tbBefund", "BfnMemo", "BfnID", 4),
              u("Grubenrand\r\n\r\n[Ansprache: Grube, Pfostengrube]"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// The same with a read-only file, checked as an ordinary user in a child
// process, which must not share a server session: the file database only.
class LookupRemapOnFile : public LookupRemap
{
};

TEST_P(LookupRemapOnFile, ALogFileTheUserMayNotWriteIsReportedAndTheStatementsStillRun)
{
    ASSERT_TRUE(QFile::setPermissions(logFile(), QFile::ReadOwner | QFile::ReadGroup));
    asOrdinaryUser([&] {
        script({u("error: 1")});
        w().replaceAuswahlID(2, 20, 21);
        EXPECT_EQ(ErrPtnr::lastReport().proc, u("replaceAuswahlID"));
        EXPECT_EQ(column("tbAusgrab", "AsgGrabungsart", "AsgID"),
                  QStringList({u("21"), u("21"), u("21")}));
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
    });
    QFile::setPermissions(logFile(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(column("tbAusgrab", "AsgGrabungsart", "AsgID"),
              QStringList({u("21"), u("21"), u("21")}));
    EXPECT_EQ(logEntries(), QStringList());
}

// A session in the window as the commands run it: its log equals the
// checked-in file byte for byte once the times are placeholders, and the
// database's own shell sees the data the log describes.
TEST_P(LookupRemap, ASessionsLogEqualsTheCheckedInFileAndTheShellSeesItsData)
{
    w().replaceAuswahlID(1, 12, 17);  // "zuordnen"
    w().replaceAuswahlID(34, 55, 0);  // "auf NULL setzen"
    w().removeAuswahlID(300, 61);     // "Entfernen"
    w().appendAuswahlToMemo(300, 64); // "-> Beschreibung"
    EXPECT_TRUE(dialogs().unexpected().isEmpty());

    QByteArray bytes = readBytes(logFile());
    QString text = QString::fromLatin1(bytes); // byte for byte
    static const QRegularExpression opening(
        u("^'\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\r\n"));
    ASSERT_TRUE(opening.match(text).hasMatch()) << text.left(40).toStdString();
    text.replace(opening, u("'<DATUM>\r\n"));
    text = withoutTimes(text);
    const QString golden = QString::fromLatin1(
        readBytes(testDataPath() + u("/log/remap_session_Stammzuordnung.sql")));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(text.toStdString(), golden.toStdString());
    EXPECT_FALSE(text.endsWith(u("\n")));

    // Windows-1252 as iconv reads it.
    const QString iconv = outsideChecker(u("iconv"));
    if (iconv.isEmpty())
        return;
    const QString utf8 =
        checkerOutput(iconv, {u("-f"), u("WINDOWS-1252"), u("-t"), u("UTF-8"), logFile()});
    EXPECT_TRUE(utf8.contains(u("\r\n[Form: Gefäß, Topf ''rund'']', LastChange")));

    const QString shell = outsideChecker(isPostgres() ? u("psql") : u("sqlite3"));
    if (shell.isEmpty())
        return;
    auto ask = [&](const QString &sql) {
        QStringList args;
        if (isPostgres())
            args << u("-h") << params().host << u("-p") << QString::number(params().port) << u("-U")
                 << params().user << u("-d") << params().database << u("-At") << u("-c")
                 << u("SET search_path TO ") + schema() + u("; ") + sql;
        else
            args << params().mainFile << sql;
        QStringList lines = checkerOutput(shell, args).split(u("\n"), Qt::SkipEmptyParts);
        lines.removeAll(u("SET"));
        return lines.join(u(" "));
    };
    // Where 12, 55 and 61 stood, whole numbers, no Null.
    EXPECT_EQ(ask(u("SELECT BfnID || ':' || COALESCE(CAST(BfnDatierung AS TEXT), 'NULL') FROM "
                    "tbBefund WHERE BfnID IN (1, 2, 5) ORDER BY BfnID")),
              u("1:17 2:17 5:17"));
    EXPECT_EQ(ask(u("SELECT FndGrpID || ':' || COALESCE(CAST(FndDatierungVon AS TEXT), 'NULL') "
                    "|| '/' || COALESCE(CAST(FndDatierungBis AS TEXT), 'NULL') FROM tbFundGrp "
                    "ORDER BY FndGrpID")),
              u("1:17/17 2:17/13 3:13/17 4:13/13"));
    EXPECT_EQ(ask(u("SELECT FndID || ':' || COALESCE(CAST(FndMaterialHaupt AS TEXT), 'NULL') || "
                    "'/' || COALESCE(CAST(FndMaterialUnter AS TEXT), 'NULL') || '/' || "
                    "COALESCE(CAST(FndForm AS TEXT), 'NULL') FROM tbEFund WHERE FndID IN (1, 3, "
                    "4) ORDER BY FndID")),
              u("1:50/51/0 3:0/56/62 4:0/0/64"));
    EXPECT_EQ(ask(u("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailAuswahlHauptID = 61 OR "
                    "FndDetailAuswahlID = 61")),
              u("0"));
    // The end of the descriptions, compared by position: LIKE does not take
    // the server's case-insensitive collation.
    const QString crlf = isPostgres() ? u("chr(13) || chr(10)") : u("char(13) || char(10)");
    const QString tail = crlf + u(" || ") + crlf + u(" || '[Form: Gefäß, Topf ''rund'']'");
    EXPECT_EQ(ask(u("SELECT FndID FROM tbEFund WHERE ") +
                  (isPostgres() ? u("right(FndMemo, length(") + tail + u("))")
                                : u("substr(FndMemo, -length(") + tail + u("))")) +
                  u(" = ") + tail + u(" ORDER BY FndID")),
              u("4"));
    EXPECT_EQ(ask(u("SELECT FndID FROM tbEFund WHERE FndMemo = '[Form: Gefäß, Topf ''rund'']'")),
              u("2"));
}

} // namespace

SEDIMO_DB_BACKENDS(LookupRemap);
INSTANTIATE_TEST_SUITE_P(, LookupRemapOnFile, ::testing::Values(DbBackend::SQLite),
                         DbTest::backendName);
