#include "ImportFixture.h"

#include "exchange/StagingDb.h"

#include "core/Module1_cmdline.h"
#include "core/SedimoError.h"
#include "core/db/RowsetXml.h"
#include "core/db/mDBHelper_binary.h"
#include "core/db/mHelper_protokoll.h"
#include "testsupport/OutsideChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

const char *const kMemberOlder = "2024-05-01 10:00:00";
const char *const kMemberNewer = "2024-05-02 08:30:00";

const QStringList kMemberFeatureColumns = {u("BfnID"), u("BfnNr"), u("BfnAsgNr"), u("mGUID"),
                                     u("LastChange")};
const QStringList kMemberShapeColumns = {u("ShapeID"),   u("ShapeFndStID"), u("ShapeBezID"),
                                   u("ShapeTyp"),  u("ShapeArt"),     u("ShapeColor"),
                                   u("mGUID"),     u("lastChange")};
const QStringList kMemberVertexColumns = {u("ShapeID"),     u("ShapeKoordNumber"), u("ShapeKoordX"),
                                    u("ShapeKoordY"), u("ShapeKoordZ"),      u("mGUID"),
                                    u("LastChange")};

} // namespace

class ImportTable : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(StagingDb::folder());
        m_folder = dataPath(u("Tmp/Import/"));
        QDir().mkpath(m_folder);
        frmImEx::createImportDB();
        frmImEx::setImportPathObserver([this](const QString &path) { paths << path; });
    }
    void TearDown() override
    {
        frmImEx::setImportPathObserver({});
        Module1::setIsMode4(false);
        ImportFixture::TearDown();
    }

    // The member file name in the import folder with these rows.
    void member(const QString &fileName, const QString &table, const QStringList &columns,
                const QList<QList<FieldValue>> &rows)
    {
        Recordset rs = staged(table, columns, rows);
        RowsetXml::save(rs, m_folder + fileName);
    }
    // The member file name of table with one row: a value of its type in
    // every column.
    void probeMember(const QString &fileName, const QString &table)
    {
        const Schema::Table *t = Schema::table(table);
        ASSERT_NE(t, nullptr);
        QStringList columns;
        QList<FieldValue> row;
        for (const Schema::Column &col : t->columns) {
            columns << col.name;
            using T = Schema::ColType;
            switch (col.type) {
            case T::Date:
                row << at(kMemberOlder);
                break;
            case T::Guid:
                row << FieldValue(u("{99000000-0000-0000-0000-000000000001}"));
                break;
            case T::Text:
            case T::Memo:
                row << FieldValue(u("x"));
                break;
            case T::Bit:
                row << FieldValue(false);
                break;
            case T::Binary:
                row << FieldValue();
                break;
            case T::Double:
            case T::Single:
            case T::Currency:
                row << FieldValue(1.0);
                break;
            default:
                row << FieldValue(int(row.size()) + 1);
            }
        }
        member(fileName, table, columns, {row});
    }
    void import(const QString &memberFile, const QString &table)
    {
        window().importXmlTable(m_folder, memberFile, table, false);
    }
    // The relation of features 7 and 8 (kind 1) as the only stored one,
    // changed before the members.
    void storeOnlyRelation7To8(int id, const QString &guid)
    {
        execRaw(u("DELETE FROM tbStrat"));
        execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID, "
                  "mGUID, LastChange) VALUES (%1, 7, 8, 1, '%2', '%3')")
                    .arg(id)
                    .arg(guid, QString::fromLatin1(kMemberOlder)));
    }
    // Shape 17 as the only stored shape, changed after the members.
    void storeOnlyShape17Newer()
    {
        execRaw(u("DELETE FROM tbShapes"));
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
                  "ShapeColor, mGUID, lastChange) VALUES (17, 1, 1, 1, 1, 0, "
                  "'{51000000-0000-0000-0000-000000000017}', '%1')")
                    .arg(QString::fromLatin1(kMemberNewer)));
    }
    int count(const QString &table) { return scalarRaw(u("SELECT COUNT(*) FROM ") + table).toInt(); }
    QProgressBar *bar() { return window().findChild<QProgressBar *>(u("progressData")); }
    QLabel *label() { return window().findChild<QLabel *>(u("lblVerarbeiteData")); }

    QString m_folder;
    QStringList paths;
};

// A folder of members in mixed letter case reaches its tables, each on the
// path of its table, and a second import adds nothing.
TEST_P(ImportTable, AFolderOfMembersReachesItsTablesOnceByThePathOfEachTable)
{
    execRaw(u("DELETE FROM tbBefund"));
    execRaw(u("DELETE FROM tbStrat"));
    execRaw(u("DELETE FROM tbSchnittZuordnung"));
    execRaw(u("DELETE FROM tbMitarbeiterZuordnungN"));
    QList<QList<FieldValue>> features;
    for (int i = 0; i < 30; ++i)
        features << QList<FieldValue>{600 + i, u("F%1").arg(i), 1,
                                      u("{00000000-0000-0000-0000-%1}").arg(600 + i, 12, 10,
                                                                             QLatin1Char('0')),
                                      at(kMemberOlder)};
    member(u("BEFUND.xml"), u("tbBefund"), kMemberFeatureColumns, features);
    member(u("strat.XML"), u("tbStrat"),
           {u("StratID"), u("StratBfnID"), u("StratBezugBfnID"), u("StratAuswahlID"), u("mGUID"),
            u("LastChange")},
           {{900, 600, 601, 1, u("{A0000000-0000-0000-0000-000000000001}"), at(kMemberOlder)},
            {901, 601, 602, 2, u("{A0000000-0000-0000-0000-000000000002}"), at(kMemberOlder)}});
    member(u("schnittZuordnung.xml"), u("tbSchnittZuordnung"),
           {u("BfnID"), u("SchnittID"), u("mGUID"), u("LastChange")},
           {{600, 5, u("{B0000000-0000-0000-0000-000000000001}"), at(kMemberOlder)},
            {601, 5, u("{B0000000-0000-0000-0000-000000000002}"), at(kMemberOlder)},
            {602, 6, u("{B0000000-0000-0000-0000-000000000003}"), at(kMemberOlder)}});
    member(u("MitarbeiterzuordnungN.XML"), u("tbMitarbeiterZuordnungN"),
           {u("MAID"), u("AsgID"), u("StartDate"), u("EndDate"), u("mGUID"), u("lastChange")},
           {{3, 1, at("2024-01-01 00:00:00"), at("2024-02-01 00:00:00"),
             u("{C0000000-0000-0000-0000-000000000001}"), at(kMemberOlder)},
            {3, 1, at("2024-03-01 00:00:00"), at("2024-04-01 00:00:00"),
             u("{C0000000-0000-0000-0000-000000000002}"), at(kMemberOlder)}});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        import(u("Befund.xml"), u("tbBefund"));
        import(u("Strat.xml"), u("tbStrat"));
        import(u("Schnittzuordnung.xml"), u("tbSchnittZuordnung"));
        import(u("MitarbeiterzuordnungN.xml"), u("tbMitarbeiterZuordnungN"));
        QStringList rows;
        ASSERT_TRUE(shellRows(u("SELECT (SELECT COUNT(*) FROM tbBefund), (SELECT COUNT(*) FROM "
                                "tbStrat), (SELECT COUNT(*) FROM tbSchnittZuordnung), (SELECT "
                                "COUNT(*) FROM tbMitarbeiterZuordnungN)"),
                              rows));
        EXPECT_EQ(rows, QStringList{u("30|2|3|2")});
    }
    EXPECT_EQ(paths.mid(0, 4),
              (QStringList{u("tbBefund|importFastDefault||chkDataExistNewTB"),
                           u("tbStrat|importFast|StratBfnID,StratBezugBfnID,StratAuswahlID|"
                             "exists 1-3"),
                           u("tbSchnittZuordnung|importFast|BfnID,SchnittID|exists 0-1"),
                           u("tbMitarbeiterZuordnungN|importFast|MAID,AsgID,StartDate,EndDate|"
                             "exists 0-1 dated 2-3")}));
    EXPECT_EQ(label()->text(), u("Verarbeitung beendet. Lösche temporäre Dateien..."));
    EXPECT_EQ(bar()->value(), 0);
}

// Audit rows under ids the log gives its own rows: they come under fresh
// ids, every column as the member holds it; a row the log holds already
// (same time, user, table, record and text, another GUID) is not added, and
// the member imported again adds nothing.
TEST_P(ImportTable, AuditRowsComeUnderFreshIdsWholeAndOnceEach)
{
    execRaw(u("DELETE FROM tbProtokoll"));
    const QString columns =
        u("ProtID, ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang, mGUID, lastChange");
    execRaw(u("INSERT INTO tbProtokoll (") + columns +
            u(") VALUES (1, 'tbAusgrab', 900, 'Hier', 1, 'Admin', 'angelegt', "
              "'{E2000000-0000-0000-0000-000000000001}', '2024-05-01 09:00:00'), "
              "(2, 'tbUser', 7, 'O''Brien', 2, 'Ärger', 'Passwort geändert', "
              "'{E2000000-0000-0000-0000-000000000002}', '2024-05-01 11:00:00')"));
    conn().syncSequence(u("tbProtokoll"), u("ProtID"));
    member(u("Protokoll.xml"), u("tbProtokoll"), columns.split(u(", ")),
           {{1, u("tbBefund"), 11, u("1"), 1, u("Admin"), u("geändert"),
             u("{E1000000-0000-0000-0000-000000000001}"), at("2024-05-01 10:00:00")},
            {2, u("tbUser"), 7, u("O'Brien"), 2, u("Ärger"), u("Passwort geändert"),
             u("{E1000000-0000-0000-0000-000000000002}"), at("2024-05-01 11:00:00")},
            {3, u("tbBefund"), 11, u("1"), 1, u("Admin"), u("gelöscht"),
             u("{E1000000-0000-0000-0000-000000000003}"), at("2024-05-01 10:00:00")}});
    const auto log = [] {
        QStringList out;
        Recordset rs = Navigation::executeSQL(
            u("SELECT ProtID, ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang, mGUID, "
              "lastChange FROM tbProtokoll ORDER BY lastChange, mGUID"));
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < 8; ++i)
                row << rs.field(i).toString();
            row << rs.field(8).toDateTime().toString(u("yyyy-MM-dd hh:mm:ss"));
            out << row.join(u("|"));
        }
        return out;
    };
    const QStringList stored = {
        u("1|tbAusgrab|900|Hier|1|Admin|angelegt|{E2000000-0000-0000-0000-000000000001}|"
          "2024-05-01 09:00:00"),
        u("2|tbUser|7|O'Brien|2|Ärger|Passwort geändert|{E2000000-0000-0000-0000-000000000002}|"
          "2024-05-01 11:00:00")};
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const int shown = mark();
        import(u("Protokoll.xml"), u("tbProtokoll"));
        EXPECT_TRUE(kindsSince(shown).isEmpty()) << textsSince(shown).join(u("\n")).toStdString();
        const QStringList rows = log();
        ASSERT_EQ(rows.size(), 4) << rows.join(u("\n")).toStdString();
        EXPECT_EQ(rows.at(0), stored.at(0));
        EXPECT_EQ(rows.at(3), stored.at(1));
        // The two new ones under ids the log had not given, as the member
        // holds them.
        EXPECT_EQ(rows.at(1).section(u("|"), 1),
                  u("tbBefund|11|1|1|Admin|geändert|{E1000000-0000-0000-0000-000000000001}|"
                    "2024-05-01 10:00:00"));
        EXPECT_EQ(rows.at(2).section(u("|"), 1),
                  u("tbBefund|11|1|1|Admin|gelöscht|{E1000000-0000-0000-0000-000000000003}|"
                    "2024-05-01 10:00:00"));
        for (const QString &row : rows.mid(1, 2))
            EXPECT_GT(row.section(u("|"), 0, 0).toInt(), 2) << row.toStdString();
        EXPECT_FALSE(frmImEx::state().keyConflictsRejected);
    }
    // The next entry the program writes takes an id of its own.
    EXPECT_NO_THROW(mHelper::writeProtokoll(u("tbBefund"), 12, u("2"), u("angelegt")));
    EXPECT_EQ(count(u("tbProtokoll")), 5);
}

// The remaining paths of the table: the bulk step with its key names and
// the per-row step of each kind of table.
TEST_P(ImportTable, ThePathTableNamesTheBulkStepKeysAndPerRowStepOfEachTable)
{
    struct Case
    {
        const char *table;
        const char *expected;
    };
    const Case cases[] = {
        {"tbCad", "tbCad|importFastCAD|%1,%2|chkDataExistCAD"},
        {"tbFundDetails", "tbFundDetails|importFastFndEigen|%1,%2,%3|chkDataExistNewZO 3"},
        {"tbFundRestDetails", "tbFundRestDetails|importFastFndEigen|%1,%2,%3|chkDataExistNewZO 3"},
        {"tbShapeKoordinaten", "tbShapeKoordinaten|importFast|%1,%2|chkDataExistNewZO 2"},
        {"tbFndStObj", "tbFndStObj|importFastTwoFields|%1,%2|chkDataExistNewZO 2"},
        {"tbBfnBauBezug", "tbBfnBauBezug|importFast|%1,%2|exists 0-1"},
        {"tbQuellenBezug", "tbQuellenBezug|importFast|%2,%3,%4|exists 1-3"},
        {"tbFndEigenschaftenBild", "tbFndEigenschaftenBild|importFast|%1|chkDataExistNewZO 1"},
        {"tbShapes", "tbShapes|importFastDefault||chkDataExistShapes"},
        {"tbQuelle", "tbQuelle|importFastDefault||chkDataExistNewTB"},
        {"tbAusgrab", "tbAusgrab|importFastDefault||chkDataExistNewTB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        const Schema::Table *t = Schema::table(table);
        ASSERT_NE(t, nullptr);
        QString expected = QString::fromLatin1(c.expected);
        for (int i = 0; i < 4 && i < t->columns.size(); ++i)
            expected.replace(u("%") + QString::number(i + 1), t->columns.at(i).name);
        paths.clear();
        probeMember(u("Probe.xml"), table);
        window().importXmlTable(m_folder, u("Probe.xml"), table, false);
        EXPECT_EQ(paths, QStringList{expected});
    }
}

// Where the server keeps copies of the sources, their member goes through
// the sources' own bulk step.
TEST_P(ImportTable, SourcesTakeTheServerPathOnlyWhereTheServerKeepsCopies)
{
    mDBHelper::setKeepsServerCopiesForTests(true);
    probeMember(u("Quellen.xml"), u("tbQuelle"));
    window().importXmlTable(m_folder, u("Quellen.xml"), u("tbQuelle"), false);
    mDBHelper::setKeepsServerCopiesForTests(false);
    window().importXmlTable(m_folder, u("Quellen.xml"), u("tbQuelle"), false);
    EXPECT_EQ(paths, (QStringList{u("tbQuelle|importFastQuellenOra||chkDataExistNewTB "
                                    "SavePicsToOracle"),
                                  u("tbQuelle|importFastDefault||chkDataExistNewTB")}));
}

// A missing table, a missing member and a member without rows are skipped
// without a message, and the window shows the end all the same.
TEST_P(ImportTable, MissingTablesMembersAndEmptyMembersAreSkippedQuietly)
{
    member(u("Leer.xml"), u("tbBefund"), kMemberFeatureColumns, {});
    member(u("Fremd.xml"), u("tbBefund"), kMemberFeatureColumns,
           {{700, u("X"), 1, u("{D0000000-0000-0000-0000-000000000001}"), at(kMemberOlder)}});
    const int before = count(u("tbBefund"));
    const qsizetype shown = dialogs().transcript().size();
    label()->setText(u("x"));
    window().importXmlTable(m_folder, u("Leer.xml"), u("tbBefund"), false);
    EXPECT_EQ(label()->text(), u("Verarbeitung beendet. Lösche temporäre Dateien..."));
    window().importXmlTable(m_folder, u("Fehlt.xml"), u("tbBefund"), false);
    window().importXmlTable(m_folder, u("Fremd.xml"), u("tbGibtEsNicht"), false);
    EXPECT_TRUE(paths.isEmpty());
    EXPECT_EQ(count(u("tbBefund")), before);
    EXPECT_EQ(dialogs().transcript().size(), shown);
}

// Every member starts with the overwrite mode of the user: the
// administrator is asked, every other user keeps the stored rows.
TEST_P(ImportTable, EveryMemberStartsWithTheOverwriteModeOfTheUser)
{
    member(u("Leer.xml"), u("tbBefund"), kMemberFeatureColumns, {});
    for (const auto &[user, mode] : {std::pair{1, 0}, std::pair{2, 1}}) {
        Navigation::setAktUserID(user);
        frmImEx::state().overwrite = 3;
        window().importXmlTable(m_folder, u("Leer.xml"), u("tbBefund"), false);
        EXPECT_EQ(frmImEx::state().overwrite, mode) << user;
    }
}

// A drawing row without a feature, an extent or a name is taken and known
// again by its content: the same member imported twice (its rows under
// fresh ids each time, as the id map gives them) adds each row once, and a
// stored drawing without a feature is no refused row.
TEST_P(ImportTable, DrawingRowsWithoutFeatureExtentOrNameAreAddedOnce)
{
    execRaw(u("DELETE FROM tbCad"));
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADName) VALUES (1, 'Lokal ohne Befund.dwg')"));
    const int m = mark();
    const FieldValue none = FieldValue::null();
    const struct
    {
        const char *what;
        QList<FieldValue> content; // feature, path, name, x min, y min, x max, y max
    } rows[] = {
        {"whole", {5, u("C:/plaene/"), u("Plan1.dwg"), 10, 20, 30.5, 40}},
        {"no feature", {none, u("C:/plaene/"), u("Ohne Befund.dwg"), 10, 20, 30.5, 40}},
        {"no extent", {5, u("C:/plaene/"), u("Ohne Umfang.dwg"), none, none, none, none}},
        {"no name", {5, u("C:/plaene/"), u(""), 1, 2, 3, 4}},
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QList<QList<FieldValue>> member;
        int id = 700 + 100 * run;
        for (const auto &r : rows)
            member << (QList<FieldValue>{++id} + r.content +
                       QList<FieldValue>{u("{D0000000-0000-0000-0000-%1}").arg(id, 12, 10,
                                                                                QLatin1Char('0'))});
        this->member(u("CAD.xml"), u("tbCad"),
                     {u("tbCADID"), u("tbCADBfnID"), u("tbCADPfad"), u("tbCADName"),
                      u("tbCADXMin"), u("tbCADYMin"), u("tbCADXMax"), u("tbCADYMax"), u("mGUID")},
                     member);
        import(u("CAD.xml"), u("tbCad"));
        EXPECT_EQ(count(u("tbCad")), int(std::size(rows)) + 1);
        for (const auto &r : rows)
            EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbCad WHERE ") +
                                (r.content.at(2).toString().isEmpty()
                                     ? u("tbCADName IS NULL")
                                     : u("tbCADName = '") + r.content.at(2).toString() + u("'")))
                          .toInt(),
                      1)
                << r.what;
    }
    EXPECT_TRUE(kindsSince(m).isEmpty()) << kindsSince(m).join(u(",")).toStdString();
}

// A known link key is not added again, whatever its other columns; an open
// period of a staff assignment matches an open period.
TEST_P(ImportTable, StoredLinkKeysAreNotAddedAgain)
{
    storeOnlyRelation7To8(50, u("{E0000000-0000-0000-0000-000000000001}"));
    member(u("Strat.xml"), u("tbStrat"),
           {u("StratID"), u("StratBfnID"), u("StratBezugBfnID"), u("StratAuswahlID"), u("mGUID"),
            u("LastChange")},
           {{51, 7, 8, 1, u("{E0000000-0000-0000-0000-000000000002}"), at(kMemberNewer)},
            {52, 7, 8, 2, u("{E0000000-0000-0000-0000-000000000003}"), at(kMemberNewer)}});
    import(u("Strat.xml"), u("tbStrat"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStrat WHERE StratBfnID = 7 AND StratBezugBfnID = 8 "
                          "AND StratAuswahlID = 1")).toInt(), 1);
    EXPECT_EQ(scalarRaw(u("SELECT StratID FROM tbStrat WHERE StratAuswahlID = 2")).toInt(), 52);
}

// A find merged in UI mode 4 loses its category-3 properties just before
// its merge; the properties of other finds stay.
TEST_P(ImportTable, FindsMergedInModeFourLoseOnlyTheirOwnCategoryThreeProperties)
{
    Module1::setIsMode4(true);
    execRaw(u("DELETE FROM tbFundDetails"));
    for (int fnd : {40, 41})
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID, FndDetailsKat) VALUES (%1, 1, 1, 3)")
                    .arg(fnd));
    execRaw(u("DELETE FROM tbEFund"));
    execRaw(u("INSERT INTO tbEFund (FndID, FndNr, mGUID, LastChange) VALUES (40, 'a', "
              "'{F0000000-0000-0000-0000-000000000001}', '%1')")
                .arg(QString::fromLatin1(kMemberOlder)));
    // Find 40 is known and older: merged row by row. Find 41 is new: the
    // bulk step loads it.
    member(u("Einzelfunde.xml"), u("tbEFund"), {u("FndID"), u("FndNr"), u("mGUID"), u("LastChange")},
           {{40, u("b"), u("{F0000000-0000-0000-0000-000000000001}"), at(kMemberNewer)},
            {41, u("c"), u("{F0000000-0000-0000-0000-000000000002}"), at(kMemberNewer)}});
    import(u("Einzelfunde.xml"), u("tbEFund"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailFndID = 40")).toInt(),
              0);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailFndID = 41")).toInt(),
              1);
    EXPECT_EQ(scalarRaw(u("SELECT FndNr FROM tbEFund WHERE FndID = 40")).toString(), u("b"));
}

// A staged shape the bulk step drops keeps the stored outline: its staged
// vertices leave "ShapeKoordinaten.xml"; those of a written shape stay.
TEST_P(ImportTable, DroppedShapesLoseTheirStagedVertices)
{
    const QString xmllint = outsideChecker(u("xmllint"));
    if (xmllint.isEmpty())
        return;
    storeOnlyShape17Newer();
    member(u("Shapes.xml"), u("tbShapes"), kMemberShapeColumns,
           {{17, 1, 1, 1, 1, 0, u("{51000000-0000-0000-0000-000000000017}"), at(kMemberOlder)},
            {18, 1, 1, 1, 1, 0, u("{51000000-0000-0000-0000-000000000018}"), at(kMemberOlder)}});
    QList<QList<FieldValue>> vertices;
    for (int shape : {17, 18})
        for (int n = 1; n <= 3; ++n)
            vertices << QList<FieldValue>{shape, n, 1.0 * n, 2.0, 0.0,
                                          u("{52000000-0000-0000-0000-0000000000%1%2}")
                                              .arg(shape)
                                              .arg(n),
                                          at(kMemberOlder)};
    member(u("ShapeKoordinaten.xml"), u("tbShapeKoordinaten"), kMemberVertexColumns, vertices);
    window().delRecords = [this](qint32 id, const QString &memberFile) {
        qint32 staged = id;
        frmImEx::DelRecordsInXmlTable(staged, memberFile);
    };
    import(u("shapes.xml"), u("tbShapes"));
    const auto staged = [&](const char *shape) {
        return checkerOutput(xmllint,
                             {u("--xpath"),
                              u("count(//*[local-name()='row'][@ShapeID='%1'])")
                                  .arg(QString::fromLatin1(shape)),
                              m_folder + u("ShapeKoordinaten.xml")})
            .trimmed();
    };
    EXPECT_EQ(staged("17"), u("0"));
    EXPECT_EQ(staged("18"), u("3"));
}

// Rows imported with their own ids move the server's counter past them.
TEST_P(ImportTable, AFeatureSavedAfterTheImportGetsAnIdAboveTheImportedOnes)
{
    execRaw(u("DELETE FROM tbBefund"));
    QList<QList<FieldValue>> features;
    for (int id = 500; id <= 520; ++id)
        features << QList<FieldValue>{id, u("F%1").arg(id), 1,
                                      u("{00000000-0000-0000-0000-%1}").arg(id, 12, 10,
                                                                             QLatin1Char('0')),
                                      at(kMemberOlder)};
    member(u("Befund.xml"), u("tbBefund"), kMemberFeatureColumns, features);
    import(u("Befund.xml"), u("tbBefund"));
    Navigation::UpdateSQL(u("INSERT INTO tbBefund (BfnNr, BfnAsgNr) VALUES ('neu', 1)"),
                          QVariantList{});
    EXPECT_GT(scalarRaw(u("SELECT BfnID FROM tbBefund WHERE BfnNr = 'neu'")).toInt(), 520);
}

// The rows merged one by one move the bar, and window events run during a
// long member.
TEST_P(ImportTable, TheBarCountsTheMergedRowsAndWindowEventsRunDuringTheMember)
{
    execRaw(u("DELETE FROM tbBefund"));
    QList<QList<FieldValue>> features;
    for (int id = 1; id <= 120; ++id) {
        const QString guid =
            u("{00000000-0000-0000-0000-%1}").arg(id, 12, 10, QLatin1Char('0'));
        storeFeature(id, u("alt"), guid, QString::fromLatin1(kMemberOlder));
        features << QList<FieldValue>{id, u("neu"), 1, guid, at(kMemberNewer)};
    }
    member(u("Befund.xml"), u("tbBefund"), kMemberFeatureColumns, features);
    QStringList seen;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        seen << label()->text() + u("|") + bar()->toolTip() + u("|") +
                    QString::number(bar()->maximum());
        timer.stop();
    });
    timer.start();
    import(u("Befund.xml"), u("tbBefund"));
    EXPECT_EQ(seen, QStringList{u("Verarbeite Befund ...|1/120|120")});
    EXPECT_EQ(bar()->toolTip(), u("120/120"));
    EXPECT_EQ(bar()->value(), 0);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = 'neu'")).toInt(), 120);
}

// Columns are matched by name without regard to case; a column the member
// lacks keeps its stored value (or gets its default), one the table lacks
// is left alone.
TEST_P(ImportTable, MemberColumnsAreMatchedByNameWhateverTheirCaseOrNumber)
{
    execRaw(u("DELETE FROM tbBefund"));
    storeFeature(1, u("alt"), u("{00000000-0000-0000-0000-000000000001}"),
                 QString::fromLatin1(kMemberOlder), u("Notiz"));
    member(u("Befund.xml"), u("tbBefund"),
           {u("BFNID"), u("bfnnr"), u("FREMD"), u("bfnAsgNr"), u("MGUID"), u("lastchange")},
           {{1, u("neu"), u("x"), 1, u("{00000000-0000-0000-0000-000000000001}"),
             at(kMemberNewer)},
            {2, u("zwei"), u("y"), 1, u("{00000000-0000-0000-0000-000000000002}"),
             at(kMemberNewer)}});
    import(u("Befund.xml"), u("tbBefund"));
    EXPECT_EQ(feature(1).section(u("|"), 0, 2),
              u("neu|Notiz|{00000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(feature(2).section(u("|"), 0, 2), u("zwei||{00000000-0000-0000-0000-000000000002}"));
}

// A member that cannot be read is the caller's to report; the window shows
// the end all the same.
TEST_P(ImportTable, AnUnreadableMemberReachesTheCallerAfterTheClosingStep)
{
    QFile file(m_folder + u("Befund.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<xml>kein Rowset");
    file.close();
    label()->setText(u("x"));
    EXPECT_THROW(import(u("Befund.xml"), u("tbBefund")), SedimoError);
    EXPECT_EQ(label()->text(), u("Verarbeitung beendet. Lösche temporäre Dateien..."));
    EXPECT_TRUE(paths.isEmpty());
}

// A find id written as a condition is refused with its member: no
// property of any find is deleted.
TEST_P(ImportTable, AFindIdWrittenAsAConditionDeletesNoProperties)
{
    Module1::setIsMode4(true);
    execRaw(u("DELETE FROM tbFundDetails"));
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (41, 1, 1, 3)"));
    member(u("Einzelfunde.xml"), u("tbEFund"), {u("FndID"), u("FndNr"), u("mGUID"), u("LastChange")},
           {{40, u("b"), u("{F0000000-0000-0000-0000-000000000001}"), at(kMemberNewer)}});
    QFile file(m_folder + u("Einzelfunde.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    ASSERT_TRUE(text.contains("FndID=\"40\""));
    text.replace("FndID=\"40\"", "FndID=\"0 OR 1=1\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    EXPECT_THROW(import(u("Einzelfunde.xml"), u("tbEFund")), SedimoError);
    EXPECT_EQ(count(u("tbFundDetails")), 1);
}

// A relation whose newer version replaces the local row is written row by
// row with its staged id, the bulk step inserting nothing: the server's
// counter still moves past it.
TEST_P(ImportTable, ARelationMergedRowByRowWithItsStagedIdMovesTheCounterPastIt)
{
    storeOnlyRelation7To8(5, u("{E1000000-0000-0000-0000-000000000001}"));
    member(u("Strat.xml"), u("tbStrat"),
           {u("StratID"), u("StratBfnID"), u("StratBezugBfnID"), u("StratAuswahlID"), u("mGUID"),
            u("LastChange")},
           {{900, 7, 8, 1, u("{E1000000-0000-0000-0000-000000000001}"), at(kMemberNewer)}});
    import(u("Strat.xml"), u("tbStrat"));
    ASSERT_EQ(scalarRaw(u("SELECT StratID FROM tbStrat WHERE StratBfnID = 7")).toInt(), 900);
    Navigation::UpdateSQL(u("INSERT INTO tbStrat (StratBfnID, StratBezugBfnID, StratAuswahlID) "
                            "VALUES (70, 71, 9)"),
                          QVariantList{});
    EXPECT_GT(scalarRaw(u("SELECT StratID FROM tbStrat WHERE StratBfnID = 70")).toInt(), 900);
}

// The member's columns are found whatever their capitals before the bulk
// step as well: a dropped shape named so still loses its staged vertices.
TEST_P(ImportTable, ADroppedShapeLosesItsStagedVerticesWhateverTheCapitalsOfItsColumns)
{
    storeOnlyShape17Newer();
    QStringList columns;
    for (const QString &c : kMemberShapeColumns)
        columns << c.toUpper();
    member(u("Shapes.xml"), u("tbShapes"), columns,
           {{17, 1, 1, 1, 1, 0, u("{51000000-0000-0000-0000-000000000017}"), at(kMemberOlder)}});
    QStringList removed;
    window().delRecords = [&](qint32 id, const QString &memberFile) {
        removed << u("%1 %2").arg(id).arg(memberFile);
    };
    import(u("Shapes.xml"), u("tbShapes"));
    EXPECT_EQ(removed, QStringList{u("17 ShapeKoordinaten.xml")});
}

// On the server that keeps copies, every source merged row by row gets its
// preview from the exchanged folder under its id; one without a file name
// has nothing to store and brings no refusal.
TEST_P(ImportTable, SourcesMergedOnTheServerGetTheirPreviewsAndOnesWithoutANameAreLeftQuiet)
{
    mDBHelper::setKeepsServerCopiesForTests(true);
    execRaw(u("DELETE FROM tbQuellData"));
    execRaw(u("DELETE FROM tbQuelle"));
    for (int id : {70, 71})
        execRaw(u("INSERT INTO tbQuelle (QuelleID, Laufwerk, Pfad, Name, AsgNr, mGUID, LastChange) "
                  "VALUES (%1, '', '', 'alt.jpg', 1, '{70000000-0000-0000-0000-0000000000%1}', "
                  "'%2')")
                    .arg(id)
                    .arg(QString::fromLatin1(kMemberOlder)));
    frmImEx::state().sQuellExportPath = m_folder;
    const QString exchanged = m_folder + u("Quellenexport/");
    QDir().mkpath(exchanged);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(exchanged + u("bild.jpg"), "JPG"));
    const QByteArray bytes = [&] {
        QFile f(exchanged + u("bild.jpg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    member(u("Quellen.xml"), u("tbQuelle"),
           {u("QuelleID"), u("Laufwerk"), u("Pfad"), u("Name"), u("AsgNr"), u("mGUID"),
            u("LastChange")},
           {{70, u(""), u(""), u("bild.jpg"), 1, u("{70000000-0000-0000-0000-000000000070}"),
             at(kMemberNewer)},
            {71, u(""), u(""), u(""), 1, u("{70000000-0000-0000-0000-000000000071}"),
             at(kMemberNewer)}});
    const qsizetype shown = dialogs().transcript().size();
    import(u("Quellen.xml"), u("tbQuelle"));
    mDBHelper::setKeepsServerCopiesForTests(false);
    QStringList texts;
    for (const QJsonObject &d : dialogs().transcript().mid(shown))
        texts << d.value(u("text")).toString();
    EXPECT_EQ(texts, QStringList{});
    EXPECT_EQ(scalarRaw(u("SELECT Name FROM tbQuelle WHERE QuelleID = 70")).toString(),
              u("bild.jpg"));
    EXPECT_EQ(scalarRaw(u("SELECT QuellBlob FROM tbQuellData WHERE QuellID = 70 AND Kind = 1"))
                  .toByteArray(),
              bytes);
    EXPECT_EQ(count(u("tbQuellData")), 1);
    EXPECT_FALSE(QFileInfo::exists(exchanged + u("bild.jpg")));
}

SEDIMO_DB_BACKENDS(ImportTable);
