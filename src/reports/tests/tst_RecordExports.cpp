// The flat record exports: the fourteen queries, their scope and captions,
// the export database of a run and SQLOut.sql.
#include "reports/mExportDB_records.h"
#include "reports/frmExDBToTxt.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/WorkbookCheck.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mExportDB_export.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestDb.h"
#include "ListReportDbTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using mExportDB::RecordExportOutput;
using mExportDB::RecordGroup;

namespace {

// A query's result as text. Both parts stay empty when the query could not be opened.
struct Read
{
    QStringList columns;
    QList<QStringList> rows;
};

// Runs a statement on a connection of the caller's choice. The tests use it to look into an export
// database file, which is separate from the database the exports read from.
Recordset asGiven(Connection &c, const QString &sql)
{
    return Navigation::executeSQLAsGiven(sql, &c);
}

Read readAll(const QString &sql)
{
    Read r;
    Recordset rs = Navigation::executeSQL(sql, nullptr, CursorLocation::Client);
    EXPECT_TRUE(rs.isOpen()) << sql.toStdString();
    // The expectation above records the failure but does not stop the helper, so it has to leave
    // before it touches a closed recordset.
    if (!rs.isOpen())
        return r;
    for (int i = 0; i < rs.fieldCount(); ++i)
        r.columns << rs.fieldInfo(i).name;
    for (; !rs.isEOF(); rs.moveNext()) {
        QStringList row;
        // NULL gets its own mark so that a test can tell it from an empty text.
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << (rs.field(i).isNull() ? u("<null>") : rs.field(i).toString());
        r.rows << row;
    }
    return r;
}

// Two excavations make up the data: Nord (1) has at least one record for every output, while Süd
// (2) lacks several kinds. The export dialog's tests build on the same records, so a row added
// here can change the counts in both suites.
class RecordExports : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        if (IsSkipped())
            return;
        // The captions of the queries come from the loaded terms. A test that writes other terms
        // has to load them again before it asks for the outputs.
        Module1::loadNameConvention();
        execRaw(u("INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (901, 'Grabung')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr, AuswahlTypNr) VALUES "
                  "(9501, 'Siedlung', 0, 0), (9502, 'Eisenzeit', 0, 0), (9503, 'Grube', 0, 0), "
                  "(9504, 'schneidet', 0, 0), (9505, 'Farbe', 0, 0), (9506, 'Länge', 0, 0), "
                  "(9507, 'Keramik', 0, 3), (9508, 'rot', 9507, 3), (9509, 'Regal A', 0, 0)"));
        // 1 complete; 2 without kind, object kind and dating (0 for none).
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgArt, AsgGrabungsart, AsgDatierung, EPSG) "
                  "VALUES (1, 'Nord', 901, 9501, 9502, 0), (2, 'Süd', 0, 0, 0, 0)"));
        // Each excavation gets one trench, so a join that ignored the excavation would show a
        // foreign one.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, SchnittKoord1X) VALUES "
                  "(11, 'S1', 1, 10.5), (12, 'S2', 2, NULL)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "FlaecheBemerkung) VALUES (21, 'P1', 1, 11, 'eben'), (22, 'P2', 1, 12, NULL)"));
        // Feature number '1' exists in both excavations, as ids 31 and 33. Records matched by
        // number instead of id would mix the two.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgnr, BfnKurzansprache, BfnLage, BfnMemo, "
                  "BfnDatierung) VALUES (31, '1', 1, 9503, 'NO', 'Grube', 9502), "
                  "(32, '2', 1, 0, NULL, NULL, 0), (33, '1', 2, 0, NULL, NULL, 0)"));
        // Feature 32 gets no trench and no area, so by default the link outputs hold one row per
        // excavation.
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (31, 11), (33, 12)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (31, 21), (33, 22)"));
        // Complex, phase, detail and relation are given to excavation 1 only. The tests restricted
        // to excavation 2 rely on their absence.
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg) VALUES "
                  "(71, 'K1', 1)"));
        execRaw(u("INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID) VALUES (31, 71)"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg) VALUES (81, 'Ph1', 1)"));
        execRaw(u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (31, 81)"));
        execRaw(u("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Wert) VALUES (91, 31, 9505, 2.5)"));
        execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) VALUES "
                  "(95, 31, 32, 9504)"));
        // Group 41 has all six quantities, 42 none; 43 belongs to excavation 2.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, FndFlaeche) "
                  "VALUES (41, 'F1', 1, 31, 11, 21), (42, 'F2', 1, 0, 0, 0), (43, 'F1', 2, 33, 12, 22)"));
        // Category k gets the quantity k + 1, so the six columns read 1 to 6 and two swapped
        // columns would show.
        for (int k = 0; k <= 5; ++k)
            execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) "
                      "VALUES (41, %1, %2)")
                        .arg(k)
                        .arg(k + 1));
        // Finds 51 and 52 belong to group 41 and thus to excavation 1, find 53 through group 43 to
        // excavation 2. That makes three finds in all and one for Süd.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, FndJahrVon) VALUES "
                  "(51, 'E1', 41, 'Scherbe', -50), (52, 'E2', 41, NULL, NULL), (53, 'E1', 43, NULL, NULL)"));
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID) VALUES (51, 9508, 9505)"));
        execRaw(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) VALUES (1, 9506, 'cm')"));
        // Both excavations have a measured find, which is why the output of measures is not empty
        // for excavation 2.
        execRaw(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES "
                  "(9506, 51, 4.5), (9506, 53, 1)"));
        // Only single find 51 and find group 41 have archive rows.
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, ZEB2004) VALUES "
                  "(51, 2, 'R1', 9509), (41, 1, 'R2', 9509)"));
    }
    void TearDown() override
    {
        // The terms are kept in settings that outlast a test, so the ones that tests change are
        // cleared and loaded anew. Otherwise later tests would see renamed columns.
        for (const char *term : {"Schnitt", "Fläche", "Ausgrabungsbezeichnung"})
            Module1::Write_INI(u("NameConvention"), QString::fromUtf8(term), QString());
        Module1::loadNameConvention();
        // The export connection and its open flag are shared state too. They are reset before the
        // base class takes the test database down.
        mExportDB::setExportConnection();
        mExportDB::setExportDBOpen(false);
        ListReportDbTest::TearDown();
    }
    // Returns the outputs of all excavations in the fixed order finds, features, excavations,
    // which makes 4 + 9 + 1 = 14. The archive switch is passed on for the finds alone.
    QList<RecordExportOutput> all(bool archive = false)
    {
        return mExportDB::recordExportOutputs(RecordGroup::Finds, true, 0, archive) +
               mExportDB::recordExportOutputs(RecordGroup::Features, true, 0, false) +
               mExportDB::recordExportOutputs(RecordGroup::Excavations, true, 0, false);
    }
    // Looks an output up by its base name in the three groups and runs its query. An unknown name
    // fails the test and gives an empty result, so callers that index rows check their number
    // first.
    Read output(const QString &base, bool allAsg = true, qint32 id = 0, bool archive = false)
    {
        for (RecordGroup g : {RecordGroup::Finds, RecordGroup::Features, RecordGroup::Excavations})
            for (const RecordExportOutput &o : mExportDB::recordExportOutputs(g, allAsg, id, archive))
                if (o.baseName == base)
                    return readAll(o.sql);
        ADD_FAILURE() << "no output " << base.toStdString();
        return {};
    }
    QString folder() const { return dataPath(u("out")); }
    // Gives the object name of a format's check box. The index must lie between 0 and 4, as it
    // goes straight into the array.
    static const char *ControlTable_name(int i)
    {
        static const char *const names[] = {"chkFormat(0)", "chkFormat(1)", "chkFormat(2)",
                                            "chkFormat(3)", "chkFormat(4)"};
        return names[i];
    }
    // The tables and their columns of an export database file.
    QMap<QString, QStringList> fileTables(const QString &path)
    {
        // Opens the file on a connection of its own that ends with this function. The catalogue
        // queries below are SQLite's, which is the format of the export file on both backends.
        ConnectionParams p;
        p.kind = 0;
        p.mainFile = path;
        Connection c(p);
        c.open();
        QMap<QString, QStringList> tables;
        Recordset names = asGiven(c, u("SELECT name FROM sqlite_master WHERE type = 'table'"));
        for (; !names.isEOF(); names.moveNext()) {
            QStringList cols;
            Recordset info = asGiven(c, u("SELECT name FROM pragma_table_info('%1')").arg(names.field(0).toString()));
            for (; !info.isEOF(); info.moveNext())
                cols << info.field(0).toString();
            // The map keeps its keys sorted, so a caller can compare keys() with a sorted list of
            // names.
            tables.insert(names.field(0).toString(), cols);
        }
        return tables;
    }
};

TEST_P(RecordExports, EveryOutputHasItsColumnsInOrder)
{
    const QMap<QString, QString> expected = {
        {u("Export_Ausgrabungen"),
         u("Massnahme|Grabungsart|Kennzeichen|LfdNr|Objektart|Beginn|Ende|Addr1|Addr2|Addr3|Addr4|"
           "Addr5|Leitung|Datierung|Jahr_Von|Jahr_Bis|Beschreibung")},
        {u("Export_Befunde"), u("Ausgrabung|Befund|Ansprache|Notiz|Beschreibung|Datierung")},
        {u("Export_Schnitte"),
         u("Ausgrabung|Schnitt|Rechts1|Hoch1|Rechts2|Hoch2|Rechts3|Hoch3|Rechts4|Hoch4|Bemerkung")},
        {u("Export_Befunde_Schnitte"), u("Ausgrabung|Schnitt|Befund")},
        {u("Export_Flaechen_Profile"),
         u("Ausgrabung|Schnitt|Fläche/Profil|FlaecheBemerkung|FlaecheNiveau")},
        {u("Export_Befunde_Flaechen_Profile"), u("Ausgrabung|Schnitt|Fläche/Profil|BfnNr")},
        {u("Export_Befunde_Komplex"), u("Ausgrabung|Befundkomplex|Befund")},
        {u("Export_Befunde_Bauphasen"), u("Ausgrabung|Phase|Befund")},
        {u("Export_Befunde_Angaben"),
         u("Ausgrabung|Befund|Angabe|Rechts|Hoch|Hoehe|Wert|GlobalLokal")},
        {u("Export_Befunde_Stratigraphie"), u("Ausgrabung|Befund|Bezug|Befund2")},
        {u("Export_EinzelFunde"),
         u("Ausgrabung|Fundnummer|Einzelfund|Befund|Schnitt|Fläche/Profil|Rechtswert|Hochwert|Höhe|"
           "Menge|Beschreibung|Material|MaterialHaupt|MaterialUnter|Form|Datierung|Jahr von|Jahr bis")},
        {u("Export_EinzelFunde_Eigenschaften"),
         u("Ausgrabung|Fundnummer|Einzelfund|EigenschaftH1|EigenschaftH2|EigenschaftH3")},
        {u("Export_EinzelFunde_Maße"), u("Ausgrabung|Fundnummer|Einzelfund|Maß|Wert|Einheit")},
        {u("Export_Fundnummern"),
         u("Ausgrabung|Fundnummer|FndDatum|Befund|Schnitt|Fläche/Profil|Rechtswert|Hochwert|HöheNN|"
           "RechtswertLokal|HochwertLokal|HöheLokal|Datierung von|Datierung bis|Beschreibung|Keramik|"
           "Glas|Metall|Organisch|Stein|Sonstiges|Lage|Notiz")},
    };
    const QList<RecordExportOutput> outputs = all();
    ASSERT_EQ(outputs.size(), 14);
    for (const RecordExportOutput &o : outputs) {
        SCOPED_TRACE(o.baseName.toStdString());
        const Read r = readAll(o.sql);
        // A base name missing from the map yields an empty text here, so an output that was
        // renamed or added fails as well.
        EXPECT_EQ(r.columns.join(u("|")), expected.value(o.baseName));
        EXPECT_FALSE(r.rows.isEmpty());
    }
    // Each output also carries the name of its sheet and two table names, one for a table made by
    // the query and one for the fixed layout used on a server. The pairs are not always alike, for
    // example tbFunde and tbEinzelFunde, so all three are pinned together with their order.
    QStringList order;
    for (const RecordExportOutput &o : outputs)
        order << o.sheetName + u(":") + o.makeTable + u(":") + o.serverTable;
    EXPECT_EQ(order.join(u(" ")),
              u("Einzelfunde:tbFunde:tbEinzelFunde "
                "EinzelFunde_Eigenschaften:tbFunde_Eigenschaften:tbEinzelFunde_Eigenschaften "
                "EinzelFunde_Maße:tbFunde_Masse:tbEinzelFunde_Masse Fundnummern:tbFundnummern:tbFundnummern "
                "Befunde:tbBefunde:tbBefunde Schnitte:tbSchnitte:tbSchnitte "
                "Befunde_Schnitte:tbBefunde_Schnitte:tbBefunde_Schnitte "
                "Flaechen_Profile:tbFlaechen_Profile:tbFlaechen_Profile "
                "Befunde_Flaechen_Profile:tbBefunde_Flaeche_Profile:tbBefunde_Flaechen_Profile "
                "Befunde_BefundKomplexe:tbBefunde_Komplex:tbBefunde_Komplex "
                "Befunde_Bauphasen:tbBefunde_Bauphasen:tbBefunde_Bauphasen "
                "Befunde_Angaben:tbBefunde_Angaben:tbBefunde_Angaben "
                "Befunde_Stratigraphie:tbBefunde_Stratigraphie:tbBefunde_Stratigraphie "
                "Ausgrabungen:tbAusgrabungen:tbAusgrabungen"));
}

TEST_P(RecordExports, FindGroupWithoutQuantitiesIsListedWithEmptyQuantities)
{
    const Read r = output(u("Export_Fundnummern"));
    ASSERT_EQ(r.rows.size(), 3);
    // The six quantities stand side by side from Keramik to Sonstiges, so one slice of six cells
    // covers them.
    const int keramik = int(r.columns.indexOf(u("Keramik")));
    QStringList groups;
    for (const QStringList &row : r.rows)
        groups << row[1] + u("=") + row.mid(keramik, 6).join(u(","));
    // The second F1 is group 43 of excavation 2. It has the number of group 41 but must not take
    // over its quantities.
    EXPECT_EQ(groups.join(u(" ")),
              u("F1=1,2,3,4,5,6 F2=<null>,<null>,<null>,<null>,<null>,<null> F1=<null>,<null>,<null>,<null>,<null>,<null>"));
}

TEST_P(RecordExports, ExcavationWithoutKindOrDatingIsListed)
{
    const Read r = output(u("Export_Ausgrabungen"));
    // Both excavations must appear although Süd has 0 for its kind, object kind and dating. A join
    // that demanded a match would drop it.
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0].mid(0, 2), (QStringList{u("Nord"), u("Grabung")}));
    EXPECT_EQ(r.rows[1][0], u("Süd"));
    EXPECT_EQ(r.rows[1][1], u("<null>"));
    // No object kind or dating: neither text of the other excavation.
    EXPECT_NE(r.rows[1][4], u("Siedlung"));
    EXPECT_NE(r.rows[1][13], u("Eisenzeit"));
}

TEST_P(RecordExports, CurrentExcavationRestrictsEveryOutput)
{
    // Excavation 2 has rows in these outputs only; excavation 0 in none.
    const QMap<QString, int> rowsOf2 = {
        {u("Export_Ausgrabungen"), 1}, {u("Export_Befunde"), 1}, {u("Export_Schnitte"), 1},
        {u("Export_Befunde_Schnitte"), 1}, {u("Export_Flaechen_Profile"), 1},
        {u("Export_Befunde_Flaechen_Profile"), 1}, {u("Export_EinzelFunde"), 1},
        {u("Export_EinzelFunde_Maße"), 1}, {u("Export_Fundnummern"), 1}};
    // An output without an entry in the map is expected to have no rows, so every output is
    // checked and not just the nine listed.
    for (RecordGroup g : {RecordGroup::Finds, RecordGroup::Features, RecordGroup::Excavations}) {
        for (const RecordExportOutput &o : mExportDB::recordExportOutputs(g, false, 2, false)) {
            SCOPED_TRACE(o.baseName.toStdString());
            // The condition is looked for in the text as well, since an output that is empty for
            // excavation 2 could not show by its rows that it was restricted.
            EXPECT_TRUE(o.sql.contains(u("tbAusgrab.AsgID = 2 ")));
            const Read r = readAll(o.sql);
            EXPECT_EQ(r.rows.size(), rowsOf2.value(o.baseName, 0));
            for (const QStringList &row : r.rows)
                EXPECT_EQ(row[0], u("Süd"));
        }
        // With all excavations switched off, 0 is taken as an ordinary id that matches nothing. It
        // does not mean all, as it does for the source list.
        for (const RecordExportOutput &o : mExportDB::recordExportOutputs(g, false, 0, false))
            EXPECT_TRUE(readAll(o.sql).rows.isEmpty()) << o.baseName.toStdString();
    }
}

// Every database holds the placeholder feature "-" (id 0, of no excavation); no export of all
// excavations lists it.
TEST_P(RecordExports, ThePlaceholderFeatureIsNotListedAmongAllExcavations)
{
    // Makes sure that the placeholder exists. Without it the check below would pass while proving
    // nothing.
    ASSERT_EQ(scalarRaw(u("SELECT BfnNr FROM tbBefund WHERE BfnID = 0")).toString(), u("-"));
    const Read features = output(u("Export_Befunde"));
    ASSERT_FALSE(features.rows.isEmpty());
    // Starts at -1 so that a missing column stops the test before the rows are indexed.
    int number = -1;
    for (int i = 0; i < features.columns.size(); ++i)
        if (features.columns[i].compare(u("Befund"), Qt::CaseInsensitive) == 0)
            number = i;
    ASSERT_GE(number, 0);
    for (const QStringList &row : features.rows)
        EXPECT_NE(row[number], u("-")) << row.join(u("|")).toStdString();
}

TEST_P(RecordExports, FeaturesComeInTheOrderOfTheirSortKeysNotOfTheirNumbersText)
{
    // As text "10" comes before "2"; the sort keys put 2 before 10.
    execRaw(u("UPDATE tbBefund SET Sort1 = 1 WHERE BfnID = 31"));
    execRaw(u("UPDATE tbBefund SET Sort1 = 2 WHERE BfnID = 32"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgnr, Sort1) VALUES (34, '10', 1, 10)"));
    // Feature 31 is already in trench 11. With 32 and 34 added, the output of features by trench
    // has three rows whose order can be checked.
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (32, 11), (34, 11)"));
    for (const char *base : {"Export_Befunde", "Export_Befunde_Schnitte"}) {
        SCOPED_TRACE(base);
        const Read r = output(u(base));
        const int number = int(r.columns.indexOf(u("Befund")));
        ASSERT_GE(number, 0) << r.columns.join(u("|")).toStdString();
        // Süd has a feature of its own with number 1, so only the rows of Nord are collected.
        QStringList nord;
        for (const QStringList &row : r.rows)
            if (row[0] == u("Nord"))
                nord << row[number];
        EXPECT_EQ(nord.join(u(" ")).toStdString(), "1 2 10");
    }
}

TEST_P(RecordExports, ArchiveColumnsKeepFindsWithoutArchiveRow)
{
    // With the archive switch on, nine columns follow the usual 18, so the first of them has index
    // 18.
    const Read finds = output(u("Export_EinzelFunde"), true, 0, true);
    EXPECT_EQ(finds.columns.mid(18).join(u("|")),
              u("RegalPlatzArchiv|KartonNr|StOBemerkungen|Leihnehmer|Ausstellungen|"
                "SonderAusstellungen|Standort|Standort Restaurierung|Standort Sonstiger"));
    // Find 52 has no archive row and must still be listed, with NULL in the added columns.
    ASSERT_EQ(finds.rows.size(), 3);
    EXPECT_EQ(finds.rows[0][18] + u("/") + finds.rows[0][24], u("R1/Regal A"));
    EXPECT_EQ(finds.rows[1][18], u("<null>"));
    const Read groups = output(u("Export_Fundnummern"), true, 0, true);
    // The groups have 23 columns of their own, and here the places come before the shelf. That is
    // why the place is read at 23 and the shelf at 26, while the finds have them at 24 and 18.
    EXPECT_EQ(groups.columns.mid(23).join(u("|")),
              u("Standort|Standort Restaurierung|Standort sonstiges|RegalPlatzArchiv|KartonNr|"
                "StOBemerkungen|Leihnehmer|Ausstellungen|SonderAusstellungen"));
    ASSERT_EQ(groups.rows.size(), 3);
    EXPECT_EQ(groups.rows[0][23] + u("/") + groups.rows[0][26], u("Regal A/R2"));
    EXPECT_EQ(groups.rows[1][26], u("<null>"));
}

TEST_P(RecordExports, ChangedTermsRenameTheirColumns)
{
    Module1::Write_INI(u("NameConvention"), u("Schnitt"), u("Sondage"));
    Module1::Write_INI(u("NameConvention"), u("Fläche"), u("Planum"));
    Module1::Write_INI(u("NameConvention"), u("Ausgrabungsbezeichnung"), u("Maßnahme"));
    Module1::loadNameConvention();
    const Read trenches = output(u("Export_Flaechen_Profile"));
    // A term replaces only its own part of a caption: "Fläche/Profil" becomes "Planum/Profil".
    EXPECT_EQ(trenches.columns.mid(0, 3).join(u("|")), u("Maßnahme|Sondage|Planum/Profil"));
    EXPECT_EQ(output(u("Export_EinzelFunde")).columns.mid(0, 5).join(u("|")),
              u("Maßnahme|Fundnummer|Einzelfund|Befund|Sondage"));
}

TEST_P(RecordExports, TermThatWouldEndItsMarkerIsRefused)
{
    // Captions are put into the queries as #[term]#. A term containing "]#" would close that
    // marker too early and leave the rest as loose SQL.
    Module1::Write_INI(u("NameConvention"), u("Schnitt"), u("S]#x"));
    Module1::loadNameConvention();
    EXPECT_EQ(mExportDB::unquotableTerm(), u("S]#x"));
    // One unusable term empties the whole group, and not just the outputs that would show it.
    EXPECT_TRUE(mExportDB::recordExportOutputs(RecordGroup::Features, true, 0, false).isEmpty());
    dialogs().addScript({u("msgbox: OK")});
    const QString sqlOut = QDir(mHelper::dataFolder()).filePath(u("SQLOut.sql"));
    // The file may be left from an earlier export, so it is removed first. Only then does its
    // absence show that the refused run wrote none.
    QFile::remove(sqlOut);
    mExportDB::getFndExport(folder(), true, true, true, true, u("\t"), true, true);
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sqlOut));
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    // The message has to name the term, as that is what the user needs to change.
    EXPECT_TRUE(dialogs().transcript().last().value(u("text")).toString().contains(u("S]#x")));
}

TEST_P(RecordExports, StratigraphyNamesTheRelation)
{
    const Read r = output(u("Export_Befunde_Stratigraphie"));
    ASSERT_EQ(r.rows.size(), 1);
    // The row reads from the feature that holds the relation to the one it refers to: feature 1
    // (id 31) cuts feature 2 (id 32). Swapping the two joins would turn the meaning round.
    EXPECT_EQ(r.rows[0], (QStringList{u("Nord"), u("1"), u("schneidet"), u("2")}));
}

TEST_P(RecordExports, SqlOutHoldsTheFindQueriesWithoutAnyFormat)
{
    const QString sqlOut = QDir(mHelper::dataFolder()).filePath(u("SQLOut.sql"));
    QFile old(sqlOut);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Old content is put in place so that the comparison below also proves that the file is
    // rewritten and not appended to.
    old.write("alt\r\n");
    old.close();
    // The call below does not ask for all excavations, so the export takes the current one, which
    // has to be set first.
    Navigation::setAktAsgID(1);
    EXPECT_TRUE(mExportDB::getFndExport(folder(), false, false, false, false, u("\t"), false, false));
    QFile f(sqlOut);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    const QList<RecordExportOutput> o = mExportDB::recordExportOutputs(RecordGroup::Finds, false, 1, false);
    // The file holds the first and the last of the four find queries, single finds and find
    // numbers, with one line break between them. The queries for properties and measures are not
    // in it.
    EXPECT_EQ(text, o.first().sql + u("\r\n") + o.last().sql);
    EXPECT_TRUE(text.contains(u("#[Höhe]#")) || text.contains(QString::fromLatin1("#[H\xF6he]#")));
    EXPECT_TRUE(text.contains(u(" WHERE tbAusgrab.AsgID = 1 ")));
    EXPECT_FALSE(text.endsWith(u("\n")));
    // The query file lies in the data folder, so the chosen folder stays empty when no format is
    // asked for.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(mExportDB::exportDBOpen());
}

TEST_P(RecordExports, RunWritesOneExportDatabaseAndReplacesItNextRun)
{
    const QString mdb = QDir(folder()).filePath(u("Export.mdb"));
    // The second pass meets the file of the first. The counts of three at the end would not hold
    // if rows were added to the old tables.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // This object lives for one pass of the loop and so spans the three exports, which are to
        // share one database. The next pass begins a new run.
        mExportDB::ExportRun exportRun;
        EXPECT_TRUE(mExportDB::getFndExport(folder(), true, false, false, true, u("\t"), false, false));
        // The flag must still be set after the first export, so that the next two add to the same
        // file.
        EXPECT_TRUE(mExportDB::exportDBOpen());
        EXPECT_TRUE(mExportDB::getBfnExport(folder(), true, false, false, true, u("\t"), false, false));
        EXPECT_TRUE(mExportDB::getAsgExport(folder(), true, false, false, true, u("\t"), false, false));
        // The export connection is given up before the file is opened a second time for reading.
        mExportDB::setExportConnection();
        // Database output only: no text, page, sheet or XML file.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{u("Export.mdb")});
        const QMap<QString, QStringList> tables = fileTables(mdb);
        // Without a server the tables are made by the queries and take their captions as columns.
        // On a server they come from a fixed layout with other names and its own number of
        // columns, 16 for the single finds where the query has 18.
        if (!isPostgres()) {
            QStringList expected;
            for (const RecordExportOutput &o : all())
                expected << o.makeTable;
            expected.sort();
            EXPECT_EQ(tables.keys(), expected);
            EXPECT_EQ(tables.value(u("tbBefunde")).join(u("|")),
                      u("Ausgrabung|Befund|Ansprache|Notiz|Beschreibung|Datierung"));
        } else {
            EXPECT_EQ(tables.value(u("tbEinzelFunde")).size(), 16);
            EXPECT_TRUE(tables.contains(u("tbBefunde_Flaechen_Profile")));
        }
        ConnectionParams p;
        p.kind = 0;
        p.mainFile = mdb;
        Connection c(p);
        c.open();
        Recordset n = asGiven(c, isPostgres() ? u("SELECT COUNT(*) FROM tbEinzelFunde")
                                    : u("SELECT COUNT(*) FROM tbFunde"));
        // Three finds and three find groups were inserted, and both counts cover the two
        // excavations.
        EXPECT_EQ(n.field(0).toLongLong(), 3);
        Recordset g = asGiven(c, u("SELECT COUNT(*) FROM tbFundnummern"));
        EXPECT_EQ(g.field(0).toLongLong(), 3);
    }
}

// An Export.mdb that cannot be made (the chosen folder's place holds a
// file) ends each export of the run with one report; no output is written
// and the export database stays closed.
TEST_P(RecordExports, ExportDatabaseThatCannotBeMadeEndsEachExportWithOneReport)
{
    const QString blocked = dataPath(u("blockiert"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kein Ordner");
    file.close();
    // There is one answer for each of the three exports. A second report from any of them would
    // find no answer left.
    dialogs().addScript({u("error: 1"), u("error: 1"), u("error: 1")});
    mExportDB::ExportRun exportRun;
    EXPECT_TRUE(mExportDB::getFndExport(blocked, true, false, true, true, u("\t"), false, false));
    EXPECT_TRUE(mExportDB::getBfnExport(blocked, true, false, true, true, u("\t"), false, false));
    EXPECT_FALSE(mExportDB::getAsgExport(blocked, true, false, true, true, u("\t"), false, false));
    EXPECT_FALSE(mExportDB::exportDBOpen());
    // Only errors are collected, by the procedure they name, so the list shows both how many
    // reports came and from where.
    QStringList reported;
    for (const QJsonObject &e : dialogs().transcript())
        if (e.value(u("kind")).toString() == u("error"))
            reported << e.value(u("procedure")).toString();
    // On a server the maker of the fixed layout reports its own failure.
    const QStringList expected =
        isPostgres() ? QStringList{u("CreateDatabaseForExp"), u("CreateDatabaseForExp"),
                                   u("CreateDatabaseForExp")}
                     : QStringList{u("getFndExport"), u("getBfnExport"), u("getAsgExport")};
    EXPECT_EQ(reported, expected);
    EXPECT_TRUE(QFileInfo(blocked).isFile());
    // The blocking file keeps its 11 bytes, "kein Ordner", so no export wrote over it.
    EXPECT_EQ(QFileInfo(blocked).size(), 11);
}

TEST_P(RecordExports, WithoutDatabaseNoExportFileIsMade)
{
    mExportDB::ExportRun exportRun;
    // Of the output switches only the one for text is on. The run object alone must not create an
    // export database.
    mExportDB::getAsgExport(folder(), true, false, true, false, u(";"), false, false);
    EXPECT_FALSE(mExportDB::exportDBOpen());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{u("Export_Ausgrabungen.txt")});
}

SEDIMO_DB_BACKENDS(RecordExports);

TEST(ExportDialogDelimiter, TabInCapitalsBecomesATab)
{
    const struct
    {
        // Each "TAB" in capitals is replaced wherever it stands, so "TAB;TAB" becomes a tab, a
        // semicolon and a tab. Lower case is taken literally, and an empty field falls back to a
        // tab.
        const char *text, *delimiter;
    } cases[] = {{"TAB", "\t"}, {"", "\t"}, {"tab", "tab"}, {"TAB;TAB", "\t;\t"}, {";", ";"}};
    for (const auto &c : cases)
        EXPECT_EQ(frmExDBToTxt::delimiterOf(u(c.text)), u(c.delimiter)) << c.text;
}

// Adds the dialog to the records of the export tests. The dialog is made after the data and
// destroyed before the database is taken down, so it does not outlive what it works on.
class ExportDialog : public RecordExports
{
protected:
    void SetUp() override
    {
        RecordExports::SetUp();
        if (IsSkipped())
            return;
        m_dialog = std::make_unique<frmExDBToTxt>();
    }
    void TearDown() override
    {
        m_dialog.reset();
        RecordExports::TearDown();
    }
    // Finds a control by its object name, in which an index is part of the text, as in
    // "chkTable(0)". A wrong name or type is recorded as a failure under that name.
    template <typename T> T *child(const char *name)
    {
        T *w = m_dialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // One press of "Exportieren" into the folder; "" cancels the folder dialog.
    void write(const QString &into)
    {
        // The answers are queued before the click, because the click runs the whole export and
        // returns only after its dialogs are done. An empty folder answer stands for cancelling.
        dialogs().addScript({into.isEmpty() ? u("folder: ") : u("folder: ") + into, u("msgbox: OK")});
        child<QPushButton>("btnWrite")->click();
        // An answer left over means that a dialog did not appear, so this also proves that the
        // closing message was shown.
        EXPECT_TRUE(dialogs().remaining().isEmpty()) << dialogs().remaining().join(u("; ")).toStdString();
    }
    QStringList files(const QString &filter = u("*")) const
    {
        return QDir(folder()).entryList({filter}, QDir::Files, QDir::Name);
    }
    std::unique_ptr<frmExDBToTxt> m_dialog;
};

TEST_P(ExportDialog, ControlsStartAsDesigned)
{
    EXPECT_EQ(m_dialog->windowTitle(), u("Funde & Befunde in Dateien schreiben"));
    for (const char *name : {"chkTable(0)", "chkTable(1)", "chkFormat(0)", "chkFormat(1)",
                             "chkFormat(2)", "chkFormat(3)", "chkFormat(4)"})
        EXPECT_TRUE(child<QCheckBox>(name)->isChecked()) << name;
    EXPECT_TRUE(child<QRadioButton>("optAsg(0)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("optAsg(1)")->isChecked());
    EXPECT_EQ(child<QLineEdit>("txtDelimeter")->text(), u("TAB"));
    EXPECT_EQ(child<QPushButton>("cmdWriteSQL")->text(), u("alle Daten in eine SQL-Anweisung schreiben"));
    EXPECT_EQ(child<QPushButton>("btnCancel")->text(), u("Schließen"));
    // Qt settles the sizes of a window's controls when it is shown, so the captions are measured
    // only afterwards.
    m_dialog->show();
    expectCaptionsFit(m_dialog.get());
}

TEST_P(ExportDialog, RunWritesEveryFormatReadableByItsProgram)
{
    // An older workbook that is no workbook at all: the run starts a new one.
    QFile old(QDir(folder()).filePath(u("Export.xlsx")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kein Arbeitsblatt");
    old.close();
    write(folder());
    // The button's caption changes from "Schließen" to "Fertig" once a run is over.
    EXPECT_EQ(child<QPushButton>("btnCancel")->text(), u("Fertig"));
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    bool done = false;
    for (const QJsonObject &e : dialogs().transcript())
        done = done || e.value(u("text")).toString() == u("Speichern beendet");
    EXPECT_TRUE(done);
    EXPECT_EQ(files(u("*.txt")).size(), 14);
    EXPECT_EQ(files(u("*.html")).size(), 14);
    EXPECT_EQ(files(u("*.xml")).size(), 14);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath(u("Export.mdb"))));
    // The database has one table for each output, just as there is one file of each text format.
    EXPECT_EQ(fileTables(QDir(folder()).filePath(u("Export.mdb"))).size(), 14);
    // After the run the dialog must have let go of the export database, or the file would stay in
    // use while the dialog is open.
    EXPECT_EQ(mExportDB::exportConnection(), nullptr);
    const QString xmllint = outsideChecker(u("xmllint"));
    // The outside programs are optional. Without one its check is left out and the rest of the
    // test still counts.
    if (!xmllint.isEmpty()) {
        for (const QString &xml : files(u("*.xml"))) {
            QProcess p;
            p.start(xmllint, {u("--noout"), QDir(folder()).filePath(xml)});
            ASSERT_TRUE(p.waitForFinished(30000));
            EXPECT_EQ(p.exitCode(), 0) << xml.toStdString() << p.readAllStandardError().toStdString();
        }
    }
    const QString python = openpyxlPython();
    if (python.isEmpty())
        return;
    const QJsonObject wb = readWorkbook(python, QDir(folder()).filePath(u("Export.xlsx")), true);
    const QJsonArray sheets = wb.value(u("sheets")).toArray();
    // Fourteen sheets also show that the broken file from the start was replaced, as no workbook
    // could be read from it.
    ASSERT_EQ(sheets.size(), 14) << QJsonDocument(wb).toJson().toStdString();
    EXPECT_EQ(sheets.first().toString(), u("Einzelfunde"));
    EXPECT_EQ(sheets.last().toString(), u("Ausgrabungen"));
}

// The two check boxes choose finds and features, while the excavations have none and are written
// on every run. Only the text format is left on, so exactly one file may appear.
TEST_P(ExportDialog, BothTablesClearedStillWritesTheExcavations)
{
    child<QCheckBox>("chkTable(0)")->setChecked(false);
    child<QCheckBox>("chkTable(1)")->setChecked(false);
    child<QCheckBox>("chkFormat(0)")->setChecked(false);
    child<QCheckBox>("chkFormat(2)")->setChecked(false);
    child<QCheckBox>("chkFormat(3)")->setChecked(false);
    child<QCheckBox>("chkFormat(4)")->setChecked(false);
    // In lower case the word is the delimiter itself, which is why the header reads
    // "MassnahmetabGrabungsart".
    child<QLineEdit>("txtDelimeter")->setText(u("tab"));
    write(folder());
    ASSERT_EQ(files(), QStringList{u("Export_Ausgrabungen.txt")});
    QFile f(QDir(folder()).filePath(u("Export_Ausgrabungen.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("MassnahmetabGrabungsart"));
}

TEST_P(ExportDialog, NoFormatWritesNoFile)
{
    // Clears all five formats but leaves the tables chosen. The run still goes through its dialogs
    // and ends as done.
    for (int i = 0; i < 5; ++i)
        child<QCheckBox>(ControlTable_name(i))->setChecked(false);
    write(folder());
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(child<QPushButton>("btnCancel")->text(), u("Fertig"));
}

TEST_P(ExportDialog, CurrentExcavationRestrictsTheRun)
{
    // The dialog takes the current excavation from this shared value when its second option is
    // chosen, so it is set before the run.
    Navigation::setAktAsgID(2);
    child<QRadioButton>("optAsg(1)")->setChecked(true);
    child<QCheckBox>("chkFormat(2)")->setChecked(false);
    write(folder());
    QFile f(QDir(folder()).filePath(u("Export_Ausgrabungen.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    // The literal is split because a hex escape takes every hex digit that follows: "\xFCd" would
    // be read as one character and not as "ü" and "d". The single byte also shows that the file is
    // not UTF-8.
    EXPECT_TRUE(lines[1].startsWith("S\xFC" "d\t")) << lines[1].toStdString();
    EXPECT_EQ(lines.size(), 3); // header, one row, nothing after the last line break
    // Excavation 2 has no complex, phase, detail or relation: no such files.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath(u("Export_Befunde_Komplex.txt"))));
    // An output with rows must still be written, so the missing file above is due to its empty
    // result and not to a run that broke off.
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath(u("Export_Fundnummern.txt"))));
}

TEST_P(ExportDialog, CancelledFolderStillSaysDone)
{
    // An empty name cancels the folder dialog. No file may be written, yet the run ends with the
    // same message and caption as a full one.
    write(QString());
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(child<QPushButton>("btnCancel")->text(), u("Fertig"));
    EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(), u("Speichern beendet"));
}

TEST_P(ExportDialog, ShownDialogRunsAsTheScriptAnswersIt)
{
    // showDialog brings up a dialog of its own, so the fixture's is removed first and the script
    // can only reach the shown one.
    m_dialog.reset();
    // The answers follow the course of the run: the press of the button, the folder, the closing
    // message and then the button that closes the dialog. Without the last one the modal dialog
    // would have nothing to end it.
    dialogs().addScript({u("dialog: frmExDBToTxt click btnWrite"), u("folder: ") + folder(),
                         u("msgbox: OK"), u("dialog: frmExDBToTxt click btnCancel")});
    frmExDBToTxt::showDialog();
    EXPECT_TRUE(dialogs().remaining().isEmpty()) << dialogs().remaining().join(u("; ")).toStdString();
    // Leftover answers and unforeseen dialogs are separate errors, and each is checked: the first
    // shows a step that did not happen, the second one that was not planned.
    EXPECT_TRUE(dialogs().unexpected().isEmpty()) << dialogs().unexpected().join(u("; ")).toStdString();
    EXPECT_EQ(files(u("Export_*.txt")).size(), 14);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath(u("Export.xlsx"))));
}

// A derived fixture is a suite of its own and needs its own instantiation. The tests of the base
// suite are not run again with it, only those written for the dialog.
SEDIMO_DB_BACKENDS(ExportDialog);

} // namespace
