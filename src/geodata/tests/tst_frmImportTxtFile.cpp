/*
 * Drives the coordinate-list import window through its own widgets and checks the outcome in the
 * database, in the files it writes and in the texts of its message boxes. Most tests follow one
 * path: rights are granted, the window is built, a small list is written and loaded, columns and
 * codes are set, and the import button is pressed. Answers to dialogs are queued with script()
 * before the action that opens them, and mark() notes a position so that later checks see only
 * what came after it. Column choices have to follow the load and a change of the chkNewObj box,
 * because both fill the lists anew and drop the selection. The current user and excavation are
 * global state, set before a window exists and reset after each test.
 */
#include "geodata/frmImportTxtFile.h"
#include "geodata/tests/CoordListColours.h"

#include "core/Cp1252.h"
#include "core/IniFile.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/ListView.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringEncoder>

namespace {

// Header, ";" and a decimal comma; codes 10 (a feature outline), 11 (a
// feature point) and 30.
const char *const kAufmass = "Punkt;Rechts;Hoch;Hoehe;Code\r\n"
                             "B1-1;12,5;20;1,5;10\r\n"
                             "B1-2;14;20;1,5;10\r\n"
                             "B1-3;14;25;2;10\r\n"
                             "B2-1;30,25;40,75;3;11\r\n"
                             "P9-1;1;2;3;30\r\n";

// Fixture that owns the window and supplies short ways to reach its controls. The tests are
// parameterised, so they run only through the instantiation at the end of the file.
class ImportWindow : public FullSchemaDbTest
{
protected:
    // The base prepares the database first, since the excavation row below goes into it. User and
    // excavation are set here, before a test builds its window.
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A fatal failure or a skip in the base only returns from the base's function. Without
        // this check the statements below would run although the set-up had not finished.
        if (HasFatalFailure() || IsSkipped())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgTxt, AsgArt) VALUES ('Grabung Süd', 1)"));
        // The database assigns the id, so it is read back by name. A later test uses the same name
        // as the label of an excavation point.
        asg = scalarRaw(u("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'Grabung Süd'")).toInt();
        // Has to be the user id that grant() writes into tbUserRights, or the granted rights would
        // belong to somebody else.
        Navigation::setAktUserID(7);
        Navigation::setAktAsgID(asg);
        setCoordListColours();
    }
    void TearDown() override
    {
        // The window goes before the base tears down the database. Tests that build no window
        // leave the pointer null, and deleting null does nothing.
        delete w;
        // These ids outlive the fixture object, so they are set back to 0 and the next test does
        // not start with this user and excavation.
        Navigation::setAktUserID(0);
        Navigation::setAktAsgID(0);
        FullSchemaDbTest::TearDown();
    }
    // Writes one row per right for user 7. Call it before building the window, because the
    // constructor already judges the rights and may refuse with a message.
    void grant(std::initializer_list<int> rights)
    {
        for (int r : rights)
            execRaw(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) "
                                   "VALUES (7, %1, 1)")
                        .arg(r));
    }
    // Opens the window with the wide set of rights that most tests need. Tests about missing
    // rights call grant() and build the window themselves.
    void open()
    {
        grant({21, 0, 5, 6, 1, 2, 11});
        w = new frmImportTxtFile;
    }
    // Finds a control by its object name and type. The check is an EXPECT because an ASSERT can
    // only stand in a function that returns nothing; the name is printed so that a misspelling is
    // easy to find.
    template <class T> T *ctl(const QString &name) const
    {
        T *c = w->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // The index is part of the object name, as in "CBCol(4)". In these tests 4 is the point label,
    // 1 the easting, 2 the northing, 3 the height and 6 the code.
    QComboBox *col(int i) const { return ctl<QComboBox>(QStringLiteral("CBCol(%1)").arg(i)); }
    QLineEdit *code(int k) const { return ctl<QLineEdit>(QStringLiteral("txtCode(%1)").arg(k)); }
    QPushButton *button(const char *name) const { return ctl<QPushButton>(u(name)); }
    QStringList items(QComboBox *c) const
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    // Writes the file and loads it through the file dialog.
    void load(const QString &name, const QString &text, const char *delimiter = ";",
              const char *decimal = ",", bool header = true)
    {
        // The text is stored as Windows-1252, so only characters of that code page survive. Tests
        // for other encodings write their bytes themselves.
        writeBytes(dataPath(name), Cp1252::encode(text));
        // Delimiter, decimal sign and header flag are set before the button is pressed, so that
        // the file is read with them.
        ctl<QComboBox>(u("cbDelimeter"))->setCurrentText(u(delimiter));
        ctl<QComboBox>(u("cbDecSymb"))->setCurrentText(u(decimal));
        ctl<QCheckBox>(u("chkHeader"))->setChecked(header);
        // Queued before the click, because the click opens the file dialog and this line answers
        // it.
        script({QStringLiteral("file: ") + dataPath(name)});
        button("cmdLoad")->click();
    }
    // Selects an entry by its text. A text the list lacks gives index -1, which the assertion
    // reports; the assertion leaves only this helper, and the calling test goes on.
    void choose(int i, const char *text)
    {
        QComboBox *c = col(i);
        c->setCurrentIndex(c->findText(u(text)));
        ASSERT_EQ(c->currentText(), u(text));
    }
    // Maps the columns of a list headed like kAufmass. "Bez-PktNr" splits a label at the hyphen,
    // so "B1-3" is point 3 of "B1". Call it after the load and after ticking chkNewObj, which
    // would clear the choices again. Without the height, column 3 stays unselected.
    void assign(bool height = true)
    {
        ctl<QComboBox>(u("cbDelimBez"))->setCurrentText(u("Bez-PktNr"));
        choose(4, "Punkt");
        choose(1, "Rechts");
        choose(2, "Hoch");
        if (height)
            choose(3, "Hoehe");
        choose(6, "Code");
    }
    int count(const char *sql) { return scalarRaw(u(sql)).toInt(); }
    QStringList logLines() const
    {
        // The two parts are joined without a separator because the log file name itself begins
        // with a slash.
        const QByteArray bytes = readBytes(w->txtFolder() + w->logFileName());
        // An empty file gives an empty list here; split() alone would give a list with one empty
        // string.
        return bytes.isEmpty() ? QStringList()
                               : Cp1252::decode(bytes).split(QStringLiteral("\r\n"));
    }

    // Owned by the fixture and null until a test builds the window. A test that needs a second
    // window deletes the first one before it assigns the new one.
    frmImportTxtFile *w = nullptr;
    // Id of the excavation inserted by SetUp, which the window is expected to take as its import
    // target.
    qint32 asg = 0;
};

TEST_P(ImportWindow, StartsWithoutAFileAndWithTheSettingsOnTheirFirstEntries)
{
    open();
    EXPECT_EQ(w->windowTitle(), u("Koordinatenliste importieren"));
    EXPECT_FALSE(button("cmdImport")->isEnabled());
    EXPECT_FALSE(button("cmdLoadTemplate")->isEnabled());
    EXPECT_EQ(ctl<QComboBox>(u("cbDelimeter"))->currentText(), u("CSVDelimited"));
    EXPECT_EQ(ctl<QComboBox>(u("cbDecSymb"))->currentText(), u("."));
    EXPECT_FALSE(ctl<QComboBox>(u("cbDecSymb"))->isEditable());
    EXPECT_FALSE(col(0)->isEditable());
    EXPECT_TRUE(ctl<QComboBox>(u("cbDelimeter"))->isEditable());
    EXPECT_TRUE(col(5)->isHidden());
    EXPECT_TRUE(ctl<QLabel>(u("lblCol(5)"))->isHidden());
    EXPECT_EQ(ctl<QLabel>(u("lblCol(14)"))->text(), u("Einzelfund"));
    // Boxes 0 to 7 are usable from the start. Boxes 8 to 12 stay disabled as long as chkNewObj is
    // unticked.
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(code(k)->isEnabled(), k < 8) << k;
    EXPECT_EQ(w->importAsgID(), asg);
    // The tick lengthens a label, from "Einzelfund" to "Einzelfund-Keramik", so the fit is
    // measured with the longer caption.
    ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
    expectCaptionsFit(w);
}

TEST_P(ImportWindow, LoadingPreviewsTheRowsAndOffersColumnsAndKinds)
{
    open();
    load(u("aufmass.csv"), u(kAufmass));
    // The lists end with an empty entry after the column names. Choosing it takes a column's
    // assignment back.
    const QStringList columns{u("Punkt"), u("Rechts"), u("Hoch"), u("Hoehe"), u("Code"), QString()};
    EXPECT_EQ(items(col(1)), columns);
    EXPECT_EQ(col(1)->currentIndex(), -1);
    const QStringList kinds{u("Maßnahme-Punkt"), u("Schnitt-Fläche"), u("Planum-Fläche"),
                            u("Befund-Fläche"),  u("Befund-Punkt"),   u("Fund-Punkt"),
                            u("Einzelfund")};
    // The code list offers the kinds after the columns and the empty entry: 6 + 7 = 13 entries.
    EXPECT_EQ(items(col(6)), columns + kinds);
    auto *lv = ctl<ListView>(u("LVTxt"));
    // The file has six lines. The header gives the captions, and five rows remain.
    ASSERT_EQ(lv->topLevelItemCount(), 5);
    EXPECT_EQ(lv->headerItem()->text(1), u("Rechts"));
    // The file says "12,5". The column is read as a number and shown with two decimals, while the
    // label in column 0 stays as written.
    EXPECT_EQ(lv->topLevelItem(0)->text(1), u("12,50"));
    EXPECT_EQ(lv->topLevelItem(0)->text(0), u("B1-1"));
    EXPECT_TRUE(button("cmdLoadTemplate")->isEnabled());
    // Loading writes a section named after the file into Schema.ini in the same folder. It holds
    // the chosen settings, and the later tests that block this file rely on that.
    const IniFile schema(dataPath(u("Schema.ini")));
    EXPECT_EQ(schema.sectionEntries(u("aufmass.csv")),
              (QStringList{u("ColNameHeader=True"), u("Format=Delimited(;)"),
                           u("DecimalSymbol=,"), u("MaxScanRows=0")}));

    ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
    EXPECT_EQ(ctl<QLabel>(u("lblCol(14)"))->text(), u("Einzelfund-Keramik"));
    // The tick raises the kinds from seven to twelve, so the list has 6 + 12 = 18 entries.
    EXPECT_EQ(items(col(6)).size(), columns.size() + 12);
    EXPECT_EQ(items(col(6)).last(), u("Einzelfund-Sonstiges"));
    EXPECT_TRUE(code(12)->isEnabled());
}

TEST_P(ImportWindow, TheDelimiterDecimalAndHeaderSettingsReadTheFileAsWritten)
{
    // The rows cover quoting, an empty field and type detection. A quoted "a;b" stays one field,
    // and two blanks in "A  3" make three fields with an empty middle one, shown as a blank. With
    // "." as decimal sign "1,5" is no number and stays text, while "1.5" appears as "1,50". A
    // header that is only digits, "12", is offered as "F_12".
    const struct
    {
        const char *delimiter, *decimal;
        bool header;
        const char *text;
        const char *columns;  // the lists, "|"-joined, without the empty entry
        const char *secondCell; // first row, second column of the preview
    } cases[] = {
        {"CSVDelimited", ".", false, "\"a;b\",1.5,2\r\n", "F1|F2|F3", "1,50"},
        {"TabDelimited", ".", true, "P\tX\r\nA\t7.25\r\n", "P|X", "7,25"},
        {"Leerzeichen", ".", false, "A  3\n", "F1|F2|F3", " "},
        {"|", ".", true, "P|X\nA|1.5\n", "P|X", "1,50"},
        {";", ".", true, "P;X\r\nA;1,5\r\n", "P;X", "1,5"},
        {";", ",", true, "P;12\r\n0815;1\r\n0816;2\r\n", "P|F_12", "1"},
    };
    open();
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The counter gives each case its own file name, and with it its own section in
        // Schema.ini.
        load(QStringLiteral("liste%1.txt").arg(n++), u(c.text), c.delimiter, c.decimal, c.header);
        QStringList l = items(col(0));
        // Drops the empty entry at the end. The guard is needed because removeLast() must not be
        // called on an empty list, which is what a failed load would leave.
        if (!l.isEmpty())
            l.removeLast();
        // The expected names may be written with ";" or "|"; both are brought to "|" before the
        // comparison.
        EXPECT_EQ(l.join(QLatin1Char('|')), u(c.columns).replace(QLatin1Char(';'), QLatin1Char('|')));
        auto *lv = ctl<ListView>(u("LVTxt"));
        ASSERT_GT(lv->topLevelItemCount(), 0);
        EXPECT_EQ(lv->topLevelItem(0)->text(1), u(c.secondCell));
    }
    // The label column with leading zeros stays text.
    EXPECT_EQ(ctl<ListView>(u("LVTxt"))->topLevelItem(0)->text(0), u("0815"));
}

TEST_P(ImportWindow, AFileNameWithABlankOrHyphenIsRefusedAndAnUnderscoreAccepted)
{
    open();
    const struct
    {
        const char *name;
        bool refused;
    } cases[] = {{"auf mass.csv", true}, {"auf-mass.csv", true}, {"auf_mass.csv", false}};
    // The accepted name comes last, so both refusals are checked on a window that has not yet
    // loaded a file.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int m = mark();
        writeBytes(dataPath(u(c.name)), Cp1252::encode(u(kAufmass)));
        ctl<QComboBox>(u("cbDelimeter"))->setCurrentText(u(";"));
        QStringList lines{QStringLiteral("file: ") + dataPath(u(c.name))};
        // Only a refused name opens a message box, so only then is an answer queued for one.
        if (c.refused)
            lines << u("msgbox: OK");
        script(lines);
        button("cmdLoad")->click();
        const QStringList kinds = kindsSince(m);
        const QStringList texts = textsSince(m);
        EXPECT_EQ(kinds.count(u("msgbox")), c.refused ? 1 : 0) << kinds.join(u(",")).toStdString();
        if (c.refused)
            EXPECT_EQ(texts.last(),
                      u("Der Dateiname enthält nicht gültige Zeichen.\r\nErsetzen Sie bitte die "
                        "Zeichen [\\-/:?*^\"<>|] und das Leerzeichen\r\ndurch einen Unterstrich "
                        "oder löschen Sie diese."));
        // A refused file leaves no entries in the column lists, not even the empty one.
        EXPECT_EQ(col(0)->count() > 0, !c.refused);
        EXPECT_EQ(button("cmdLoadTemplate")->isEnabled(), !c.refused);
    }
}

TEST_P(ImportWindow, ImportIsEnabledByTheThreeColumnsAndAReloadKeepsOnlyTheCodes)
{
    open();
    load(u("aufmass.csv"), u(kAufmass));
    choose(4, "Punkt");
    choose(1, "Rechts");
    EXPECT_FALSE(button("cmdImport")->isEnabled());
    choose(2, "Hoch");
    EXPECT_TRUE(button("cmdImport")->isEnabled());
    // Selecting the empty entry counts as no column, and the import button is disabled again at
    // once.
    col(1)->setCurrentIndex(col(1)->findText(QString()));
    EXPECT_FALSE(button("cmdImport")->isEnabled());
    choose(1, "Rechts");
    code(4)->setText(u("10"));
    // The tick reads the file again. Column choices are lost by that, while the text in the code
    // boxes stays.
    ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
    EXPECT_EQ(col(1)->currentText(), QString());
    EXPECT_FALSE(button("cmdImport")->isEnabled());
    EXPECT_EQ(code(4)->text(), u("10"));
    // Keys never reach a column list.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // sendEvent() delivers the key at once, without the event loop. A plain combo box would move
    // from no selection to its first entry on the down key, so an index still at -1 shows that the
    // key was swallowed.
    QCoreApplication::sendEvent(col(1), &key);
    EXPECT_EQ(col(1)->currentIndex(), -1);
}

TEST_P(ImportWindow, TwoCodesRunTwoPassesInKindOrderIntoOneLog)
{
    open();
    load(u("aufmass.csv"), u(kAufmass));
    ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
    assign();
    // Box 5 is filled before box 4, so the order of typing differs from the order of the boxes.
    // Code 10 selects the three B1 rows for one outline, code 11 selects the single row B2-1 for
    // one point.
    code(5)->setText(u("11"));
    code(4)->setText(u("10"));
    // The quotes are part of the code that is looked for. No row carries that text, so ShapeArt 3
    // stays at zero below.
    code(2)->setText(u("10' OR 'x'='x")); // selects nothing
    code(1)->setText(u("99"));            // no row carries it
    const int m = mark();
    // Declines the offer to show the log, which ends the import.
    script({u("msgbox: Nein")});
    button("cmdImport")->click();
    const QStringList texts = textsSince(m);
    // Two passes ran, but only one closing message may appear.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.at(0),
              u("Der Import wurde fertiggestellt.\r\nMöchten Sie sich die Log-Datei anzeigen lassen?"));
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Text-Datei erstellt"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 5"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 8"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 3"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 7"), 0);
    // This is the easting "30,25" of row B2-1, which shows that the decimal comma was read as
    // such.
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT XKoord FROM tbBefAngabe WHERE BefAngabe = 961")).toDouble(),
                     30.25);
    const QStringList log = logLines();
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log.first().startsWith(u("Befund"))) << log.first().toStdString();
    // The name carries date and time, and the leading slash is what logLines() relies on.
    EXPECT_TRUE(w->logFileName().contains(QRegularExpression(u("^/Import_\\d{8}_\\d\\d_\\d\\d_\\d\\d\\.log$"))));
}

TEST_P(ImportWindow, WithoutCodesTheKindCaptionImportsTheWholeFileAndAColumnNameNothing)
{
    open();
    load(u("aufmass.csv"), u(kAufmass));
    ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
    // Height is left out on purpose, so that the check on Hoehe below can show that none is taken
    // from the file although its rows have values there.
    assign(false);
    choose(6, "Befund-Punkt");
    script({u("msgbox: Nein")});
    button("cmdImport")->click();
    // Five rows give three points, because the three B1 rows share one name.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 8"), 3); // B1, B2 and P9
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbBefAngabe WHERE BefAngabe = 961 AND Hoehe <> 0"), 0);

    // Nothing imported is not reported as finished.
    choose(6, "Code");
    const int m = mark();
    script({u("msgbox: OK")});
    button("cmdImport")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Nichts zu importieren!")});
}

TEST_P(ImportWindow, ACodeMatchesWithoutRegardToLetterCase)
{
    open();
    load(u("buchstaben.csv"), u("Punkt;Rechts;Hoch;Hoehe;Code\r\nB7-1;1;2;3;bp\r\nB8-1;4;5;6;fp\r\n"));
    ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
    assign();
    // The file has "bp" and the box "BP". Only row B7-1 matches, so one shape results and its
    // easting is 1.
    code(5)->setText(u("BP"));
    script({u("msgbox: Nein")});
    button("cmdImport")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 8"), 1);
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT XKoord FROM tbBefAngabe WHERE BefAngabe = 961")).toDouble(), 1.0);
}

TEST_P(ImportWindow, APointListWrittenByOgr2ogrBecomesAFeatureOutlineWithItsVertices)
{
    const QString ogr = outsideChecker(u("ogr2ogr"));
    // Without the outside tool there is nothing to compare with. The window has not been built at
    // this point, which TearDown() allows for.
    if (ogr.isEmpty())
        return;
    // The fractions are quarters and halves, which two decimals and a double both hold exactly.
    // The comparisons at the end can therefore ask for equality.
    const double points[3][3] = {
        {3500010.25, 5600020.5, 101.5}, {3500014.0, 5600020.5, 101.25}, {3500014.0, 5600025.75, 101.0}};
    QString features;
    // Builds one GeoJSON point per vertex, labelled B5-1 to B5-3 and all with code 10. The comma
    // goes before each feature but the first.
    for (int i = 0; i < 3; ++i)
        features += QStringLiteral("%1{\"type\":\"Feature\",\"properties\":{\"Punkt\":\"B5-%2\","
                                   "\"Code\":\"10\"},\"geometry\":{\"type\":\"Point\","
                                   "\"coordinates\":[%3,%4,%5]}}")
                        .arg(i ? u(",") : QString())
                        .arg(i + 1)
                        .arg(points[i][0], 0, 'f', 2)
                        .arg(points[i][1], 0, 'f', 2)
                        .arg(points[i][2], 0, 'f', 2);
    writeBytes(dataPath(u("pts.geojson")),
               (u("{\"type\":\"FeatureCollection\",\"features\":[") + features + u("]}")).toUtf8());
    QProcess p;
    p.setWorkingDirectory(dataDir());
    // AS_XYZ makes ogr2ogr write the geometry as the columns X, Y and Z, which are chosen by these
    // names further down.
    p.start(ogr, {u("-f"), u("CSV"), u("pts.csv"), u("pts.geojson"), u("-lco"), u("GEOMETRY=AS_XYZ"),
                  u("-lco"), u("SEPARATOR=SEMICOLON")});
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray csv = readBytes(dataPath(u("pts.csv")));
    // Makes sure that the file has what this test is about: line ends without a carriage return
    // and a code in quotes.
    ASSERT_FALSE(csv.contains('\r'));
    ASSERT_TRUE(csv.contains("\"10\""));

    open();
    // load() would write a file of its own, so the settings and the dialog are handled here for
    // the file that ogr2ogr wrote.
    ctl<QComboBox>(u("cbDelimeter"))->setCurrentText(u(";"));
    ctl<QComboBox>(u("cbDecSymb"))->setCurrentText(u("."));
    ctl<QCheckBox>(u("chkHeader"))->setChecked(true);
    script({QStringLiteral("file: ") + dataPath(u("pts.csv"))});
    button("cmdLoad")->click();
    ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
    ctl<QComboBox>(u("cbDelimBez"))->setCurrentText(u("Bez-PktNr"));
    choose(4, "Punkt");
    choose(1, "X");
    choose(2, "Y");
    choose(3, "Z");
    choose(6, "Code");
    code(4)->setText(u("10"));
    script({u("msgbox: Nein")});
    button("cmdImport")->click();
    ASSERT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 5"), 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Vertices are numbered from 1 in the order of the list, hence i + 1.
        const QString where = QStringLiteral(" FROM tbShapeKoordinaten WHERE ShapeKoordNumber = %1").arg(i + 1);
        EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT ShapeKoordX") + where).toDouble(), points[i][0]);
        EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT ShapeKoordY") + where).toDouble(), points[i][1]);
        EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT ShapeKoordZ") + where).toDouble(), points[i][2]);
    }
}

// A list whose coordinate is no number imports nothing, and one message
// names the line, the column and the value, whatever number of codes is
// given; no log is written and none is offered.
TEST_P(ImportWindow, ACoordinateThatIsNoNumberIsNamedOnceAndNothingIsImported)
{
    const struct
    {
        const char *what;
        bool header;
        const char *from, *to; // the replacement in the list
        const char *message;
    } cases[] = {
        {"a height", true, "14;25;2;10", "14;25;abc;10",
         "In Zeile 4 ist „abc“ keine gültige Zahl für Hoehe. Es wurde nichts importiert."},
        {"an easting", true, "30,25", "x",
         "In Zeile 5 ist „x“ keine gültige Zahl für Rechts. Es wurde nichts importiert."},
        {"a northing, without header", false, "B1-2;14;20", "B1-2;14;n/a",
         "In Zeile 2 ist „n/a“ keine gültige Zahl für F3. Es wurde nichts importiert."},
    };
    open();
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString text = u(kAufmass).replace(u(c.from), u(c.to));
        // Cuts the header line off; the 2 skips the carriage return and the line feed.
        if (!c.header)
            text = text.mid(text.indexOf(u("\r\n")) + 2);
        load(QStringLiteral("fehler%1.csv").arg(n++), text, ";", ",", c.header);
        ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
        if (c.header) {
            assign();
        } else {
            ctl<QComboBox>(u("cbDelimBez"))->setCurrentText(u("Bez-PktNr"));
            choose(4, "F1");
            choose(1, "F2");
            choose(2, "F3");
            choose(3, "F4");
            choose(6, "F5");
        }
        // Four boxes are filled, two of them with the same code 30, so that a message per pass
        // would show up as several.
        code(2)->setText(u("30"));
        code(4)->setText(u("10"));
        code(5)->setText(u("11"));
        code(6)->setText(u("30"));
        const char *const tables[] = {"tbShapes", "tbBefund", "tbSchnitt", "tbFundGrp"};
        // Counts are compared with those taken just before the import, so the test does not depend
        // on what the tables already hold.
        QList<int> before;
        for (const char *t : tables)
            before << scalarRaw(u("SELECT COUNT(*) FROM ") + u(t)).toInt();
        const int m = mark();
        script({u("msgbox: OK")});
        button("cmdImport")->click();
        // Joining the texts makes a second message visible in the comparison instead of hiding it.
        EXPECT_EQ(textsSince(m).join(u(" | ")).toStdString(), c.message);
        for (int i = 0; i < int(std::size(tables)); ++i)
            EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM ") + u(tables[i])).toInt(), before.at(i))
                << tables[i];
        EXPECT_FALSE(QFile::exists(w->txtFolder() + w->logFileName()));
        // Unticked so that the tick in the next round is a change again; a check box sends no
        // toggle signal when its state stays the same.
        ctl<QCheckBox>(u("chkNewObj"))->setChecked(false);
    }
}

// The find groups a list creates get their archive rows with the import:
// the next start finds nothing to repair and says nothing.
TEST_P(ImportWindow, NewFindGroupsComeWithTheirArchiveRows)
{
    // The flag is global, so its old value is kept and put back at the end of the test.
    const bool hadArchiv = Module1::hasArchiv();
    Module1::setHasArchiv(true);
    open();
    load(u("funde.csv"), u(kAufmass));
    ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
    assign();
    // Only row P9-1 carries code 30, hence exactly one new group below.
    code(6)->setText(u("30"));
    const int groups = count("SELECT COUNT(*) FROM tbFundGrp");
    script({u("msgbox: Nein")});
    button("cmdImport")->click();

    ASSERT_EQ(count("SELECT COUNT(*) FROM tbFundGrp"), groups + 1);
    // Counts the find groups that have no archive row with FndArt 1; none may be left.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundGrp WHERE NOT EXISTS (SELECT FndID FROM tbArchiv "
                    "WHERE FndID = FndGrpID AND FndArt = 1)"),
              0);
    const int m = mark();
    // No answer is queued here, because checkArchiv() is expected to find nothing to report.
    Module1::checkArchiv();
    EXPECT_EQ(textsSince(m), QStringList{});
    Module1::setHasArchiv(hadArchiv);
}

// A folder that stops taking the list's description after the list was
// loaded: the user is told once, nothing is imported and no finished import
// is announced.
TEST_P(ImportWindow, AnImportWhoseDescriptionCannotBeWrittenSaysSoOnceAndImportsNothing)
{
    open();
    load(u("aufmass.csv"), u(kAufmass));
    ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
    assign();
    // Two codes mean two passes. The exact comparison of the texts shows that the failure is still
    // told only once.
    code(4)->setText(u("10"));
    code(5)->setText(u("11"));
    // The file has to go first, as a folder cannot be made where a file of that name stands. The
    // folder then keeps Schema.ini from being written, although the list itself was loaded without
    // trouble.
    ASSERT_TRUE(QFile::remove(dataPath(u("Schema.ini"))));
    ASSERT_TRUE(QDir(dataDir()).mkpath(u("Schema.ini")));
    const int before = count("SELECT COUNT(*) FROM tbShapes");
    const int m = mark();
    script({u("msgbox: OK")});
    button("cmdImport")->click();
    EXPECT_EQ(textsSince(m).join(u(" | ")).toStdString(),
              "Bitte kopieren Sie die Datei an einen Ort, in dem Sie Schreibzugriff haben.\r\n"
              "Versuchen Sie es dann erneut.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes"), before);
}

// Lists written elsewhere: UTF-8 with or without its mark, UTF-16, a NUL
// or a statement's marker in a header name, and file names that are no
// plain words. Each is read as written and imports only its code's rows.
TEST_P(ImportWindow, AListIsReadAsWrittenWhateverItsEncodingHeaderOrFileName)
{
    enum Encoding { Cp1252Text, Utf8, Utf8Mark, Utf16LE, Utf16BE };
    // Built from its code, because a C string ends at its first NUL.
    const QString nul(QChar(0));
    // One list per case. A NUL is dropped from the name that is offered, so "Co", NUL, "de" is
    // chosen as "Code"; the header with brackets and "#" is offered unchanged and has to work as a
    // plain column name.
    const struct Case
    {
        const char *what;
        QString file;
        QString codeHeader; // as written
        QString codeShown;  // as the lists offer it
        QString name;       // of the feature
        Encoding encoding;
    } cases[] = {
        {"UTF-8", u("utf8.csv"), u("Code"), u("Code"), u("GrößeX"), Utf8},
        {"UTF-8 with its mark", u("mark.csv"), u("Code"), u("Code"), u("Straße"), Utf8Mark},
        {"UTF-16 LE", u("le.csv"), u("Code"), u("Code"), u("Übung"), Utf16LE},
        {"UTF-16 BE", u("be.csv"), u("Code"), u("Code"), u("Öl"), Utf16BE},
        {"a NUL in the header", u("nul.csv"), u("Co") + nul + u("de"), u("Code"), u("Nul"),
         Cp1252Text},
        {"a marker in the header", u("marke.csv"), u("Punkt]# IS NOT NULL OR #[Punkt"),
         u("Punkt]# IS NOT NULL OR #[Punkt"), u("Marke"), Cp1252Text},
        {"brackets", u("Punkte(1).txt"), u("Code"), u("Code"), u("Klammer"), Cp1252Text},
        {"square brackets", u("x[1].txt"), u("Code"), u("Code"), u("Eckig"), Cp1252Text},
        {"a name outside Windows-1252", u("Punkte✓.txt"), u("Code"), u("Code"), u("Haken"),
         Cp1252Text},
        {"an apostrophe", u("O'Brien.txt"), u("Code"), u("Code"), u("Brien"), Cp1252Text},
        {"digits", u("2024.txt"), u("Code"), u("Code"), u("Jahr"), Cp1252Text},
        {"two dots", u("punkte.v2.txt"), u("Code"), u("Code"), u("Version"), Cp1252Text},
    };
    open();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window carries over no columns or codes from the case before. The old one is
        // deleted first, since the pointer is about to be replaced.
        delete w; // each list in a window of its own
        w = new frmImportTxtFile;
        ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
        // Z0, Z1 and so on name a row with code 11 that must not come in. The name changes with
        // each case because the database keeps the rows of earlier ones.
        const QString other = QStringLiteral("Z%1").arg(n++);
        const QString text = u("Punkt;Rechts;Hoch;Hoehe;") + c.codeHeader + u("\r\n") + c.name +
                             u("-1;12,5;20;1,5;10\r\n") + c.name + u("-2;14;20;1,5;10\r\n") +
                             c.name + u("-3;14;25;2;10\r\n") + other + u("-1;30;40;3;11\r\n");
        QByteArray bytes;
        switch (c.encoding) {
        case Cp1252Text: bytes = Cp1252::encode(text); break;
        case Utf8: bytes = text.toUtf8(); break;
        // These three bytes are the UTF-8 byte order mark; the case above writes the same encoding
        // without it.
        case Utf8Mark: bytes = "\xEF\xBB\xBF" + text.toUtf8(); break;
        case Utf16LE:
            // The flag makes the encoder put the byte order mark in front of the text.
            bytes = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(text);
            break;
        case Utf16BE:
            bytes = QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom)(text);
            break;
        }
        writeBytes(dataPath(c.file), bytes);
        ctl<QComboBox>(u("cbDelimeter"))->setCurrentText(u(";"));
        ctl<QComboBox>(u("cbDecSymb"))->setCurrentText(u(","));
        ctl<QCheckBox>(u("chkHeader"))->setChecked(true);
        int m = mark();
        script({QStringLiteral("file: ") + dataPath(c.file)});
        button("cmdLoad")->click();
        // The file dialog is the only one allowed: loading must not warn about the encoding or the
        // file name.
        EXPECT_EQ(kindsSince(m).join(u(",")).toStdString(), "file");
        EXPECT_TRUE(items(col(6)).contains(c.codeShown))
            << items(col(6)).join(u("|")).toStdString();
        ctl<QComboBox>(u("cbDelimBez"))->setCurrentText(u("Bez-PktNr"));
        choose(4, "Punkt");
        choose(1, "Rechts");
        choose(2, "Hoch");
        choose(3, "Hoehe");
        // The header may be more than a literal, so it is looked up as a QString here instead of
        // through choose().
        col(6)->setCurrentIndex(col(6)->findText(c.codeShown));
        code(4)->setText(u("10"));
        // Marked again, so that the texts compared below are those of the import and not those of
        // the load.
        m = mark();
        script({u("msgbox: Nein")});
        button("cmdImport")->click();
        EXPECT_EQ(textsSince(m).join(u(" | ")).toStdString(),
                  "Der Import wurde fertiggestellt.\r\nMöchten Sie sich die Log-Datei "
                  "anzeigen lassen?");
        // The join gives one row per vertex, so 3 means one outline with its three points, stored
        // under the name exactly as written in the list.
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund, tbShapes, tbShapeKoordinaten WHERE "
                              "ShapeBezID = BfnID AND ShapeArt = 5 AND tbShapes.ShapeID = "
                              "tbShapeKoordinaten.ShapeID AND BfnNr = '") +
                            c.name + u("'"))
                      .toInt(),
                  3);
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = '") + other + u("'"))
                      .toInt(),
                  0);
    }
    // One outline for each case, summed over the whole loop.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 5"), int(std::size(cases)));
}

TEST_P(ImportWindow, AnUnwritableDescriptionLeavesTheWindowWithoutAFile)
{
    open();
    // A folder where Schema.ini would go: the description cannot be written.
    ASSERT_TRUE(QDir(dataDir()).mkpath(u("Schema.ini")));
    writeBytes(dataPath(u("aufmass.csv")), Cp1252::encode(u(kAufmass)));
    const int m = mark();
    script({QStringLiteral("file: ") + dataPath(u("aufmass.csv")), u("msgbox: OK")});
    button("cmdLoad")->click();
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(),
              u("Kein Schreibzugriff in dem Ordner"));
    // One message for the failure. Afterwards the window is as if no file had been chosen.
    EXPECT_EQ(kindsSince(m).count(u("msgbox")), 1);
    EXPECT_EQ(col(0)->count(), 0);
    EXPECT_FALSE(button("cmdLoadTemplate")->isEnabled());
    EXPECT_FALSE(button("cmdImport")->isEnabled());
}

TEST_P(ImportWindow, AnEmptyFileLeavesTheListsEmptyAndTheTemplateButtonEnabled)
{
    open();
    load(u("leer.csv"), QString());
    // Without a line there are no columns, so even the empty entry is missing. The file still
    // counts as loaded, which is why a template can be chosen.
    EXPECT_EQ(col(0)->count(), 0);
    EXPECT_TRUE(button("cmdLoadTemplate")->isEnabled());
    EXPECT_FALSE(button("cmdImport")->isEnabled());
}

TEST_P(ImportWindow, ACodeInTheBoxOfAForbiddenKindIsShownAndSkipped)
{
    grant({0, 1, 2, 11}); // no right 5: trenches
    w = new frmImportTxtFile;
    load(u("aufmass.csv"), u(kAufmass));
    // Fills box 2, which this user may not use, and box 5, which is allowed.
    writeBytes(dataPath(u("t.ivg")), "[Controls]\r\ntxtCode(2)=10\r\ntxtCode(5)=11\r\n");
    script({QStringLiteral("file: ") + dataPath(u("t.ivg")), u("msgbox: OK")});
    button("cmdLoadTemplate")->click();
    // The template's text is put into the box although the box stays disabled.
    EXPECT_EQ(code(2)->text(), u("10"));
    EXPECT_FALSE(code(2)->isEnabled());
    // The template's reset unticked the header flag and reloaded.
    ctl<QCheckBox>(u("chkHeader"))->setChecked(true);
    // Both ticks come before assign(), because they load the file again and would clear the
    // columns.
    ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
    assign();
    script({u("msgbox: Nein")});
    button("cmdImport")->click();
    // Three rows carry code 10, but box 2 is skipped. Code 11 in box 5 still gives its one point.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 3"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 8"), 1);
}

TEST_P(ImportWindow, OnlyTheSingleFindRightClosesTheWindowAtStart)
{
    grant({11});
    const int m = mark();
    // Queued before the window is built, because the message comes from the constructor.
    script({u("msgbox: OK")});
    w = new frmImportTxtFile;
    EXPECT_FALSE(w->mayWrite());
    // value(0) gives an empty string when there was no message, so the comparison fails cleanly
    // instead of reading past the end.
    EXPECT_EQ(textsSince(m).value(0),
              u("Sie haben keinerlei Berechtigung, um Daten zu schreiben.\r\nDas Fenster wird "
                "geschlossen."));
}

TEST_P(ImportWindow, ATemplateKeepsTheFieldsInTabOrderAndSetsThemAgain)
{
    open();
    load(u("aufmass.csv"), u(kAufmass), ";", ",", false);
    choose(4, "F1");
    choose(1, "F2");
    choose(2, "F3");
    choose(6, "F5");
    code(4)->setText(u("10"));
    // An old file of that name loses its keys.
    writeBytes(dataPath(u("alt.ivg")), "[Controls]\r\ntxtCode(9)=77\r\n");
    script({QStringLiteral("file: ") + dataPath(u("alt")), u("msgbox: OK")});
    button("cmdSaveTemplate")->click();
    // The keys follow the tab order, so txtCode(4) stands before CBCol(6). Fields without content,
    // such as the height column and the unticked header flag, are left out. The old key txtCode(9)
    // is gone because the file is written anew.
    EXPECT_EQ(QString::fromLatin1(readBytes(dataPath(u("alt.ivg")))),
              u("[Controls]\r\nCBCol(4)=F1\r\nCBCol(1)=F2\r\nCBCol(2)=F3\r\n"
                "txtCode(4)=10\r\nCBCol(6)=F5\r\ncbDelimeter=;\r\ncbDecSymb=,\r\n"));
    // Only the lower-case ending counts as present: "alt" became "alt.ivg", and "gross.IVG" gets a
    // second ending.
    script({QStringLiteral("file: ") + dataPath(u("gross.IVG")), u("msgbox: OK")});
    button("cmdSaveTemplate")->click();
    EXPECT_TRUE(QFile::exists(dataPath(u("gross.IVG.ivg"))));

    // Changes one field that the template holds, one that it lacks and one column, so that loading
    // has something to restore and something to clear.
    code(4)->clear();
    code(9)->setText(u("5"));
    col(1)->setCurrentIndex(-1);
    const int m = mark();
    script({QStringLiteral("file: ") + dataPath(u("alt.ivg")), u("msgbox: OK")});
    button("cmdLoadTemplate")->click();
    EXPECT_EQ(textsSince(m).last(), u("Die Vorlage wurde geladen."));
    EXPECT_EQ(code(4)->text(), u("10"));
    // Box 9 is not in the template. Loading resets the fields first, so its 5 disappears.
    EXPECT_EQ(code(9)->text(), QString());
    EXPECT_EQ(col(1)->currentText(), u("F2"));
    EXPECT_EQ(col(6)->currentText(), u("F5"));
    EXPECT_TRUE(button("cmdImport")->isEnabled());

    // A ticked header flag reloads the file with the header's names; the
    // template's columns are chosen after it, whatever the file's order.
    writeBytes(dataPath(u("kopf.ivg")),
               "[Controls]\r\nCBCol(4)=Punkt\r\ntxtCode(5)=11\r\nchkHeader=1\r\n");
    script({QStringLiteral("file: ") + dataPath(u("kopf.ivg")), u("msgbox: OK")});
    button("cmdLoadTemplate")->click();
    EXPECT_TRUE(ctl<QCheckBox>(u("chkHeader"))->isChecked());
    EXPECT_EQ(col(4)->itemText(0), u("Punkt"));
    EXPECT_EQ(col(4)->currentText(), u("Punkt"));
    EXPECT_EQ(code(5)->text(), u("11"));
    // The 10 came from the earlier template and is cleared, because this one has no entry for box
    // 4.
    EXPECT_EQ(code(4)->text(), QString());
}

TEST_P(ImportWindow, LoadingATemplateSplitsAtTheFirstEqualsAndReportsAnUnknownKey)
{
    open();
    load(u("a.csv"), u("P;X;Y\r\nA;1;2\r\n"));
    // Only the first "=" separates key and value, so box 12 gets "E=1". The second key belongs to
    // no control; it raises one error, and the rest of the loading goes on.
    writeBytes(dataPath(u("v.ivg")), "[Controls]\r\ntxtCode(12)=E=1\r\nnichtDa=1\r\n");
    const int m = mark();
    script({QStringLiteral("file: ") + dataPath(u("v.ivg")), u("error: 1"), u("msgbox: OK")});
    button("cmdLoadTemplate")->click();
    EXPECT_EQ(code(12)->text(), u("E=1"));
    EXPECT_EQ(kindsSince(m).count(u("error")), 1) << kindsSince(m).join(u(",")).toStdString();
    EXPECT_EQ(textsSince(m).last(), u("Die Vorlage wurde geladen."));

    // An empty section resets everything.
    writeBytes(dataPath(u("leer.ivg")), "[Controls]\r\n");
    script({QStringLiteral("file: ") + dataPath(u("leer.ivg")), u("msgbox: OK")});
    button("cmdLoadTemplate")->click();
    EXPECT_EQ(code(12)->text(), QString());
    EXPECT_FALSE(ctl<QCheckBox>(u("chkHeader"))->isChecked());
}

TEST_P(ImportWindow, ALongSectionIsReadWhole)
{
    QByteArray text("[Controls]\r\n");
    // Sixty entries over 13 box numbers, so keys repeat and each repetition has to be kept. Values
    // take 60 * 90 = 5400 characters, keys with "=" another 672 and the separators 59, which makes
    // 6131.
    for (int i = 0; i < 60; ++i)
        text += "txtCode(" + QByteArray::number(i % 13) + ")=" + QByteArray(90, 'a' + i % 26) + "\r\n";
    writeBytes(dataPath(u("lang.ivg")), text);
    const QString section = frmImportTxtFile::readIniSection(dataPath(u("lang.ivg")), u("Controls"));
    EXPECT_GT(section.size(), 6000);
    // Entries are separated by a NUL, with none after the last, so splitting gives exactly sixty
    // parts.
    EXPECT_EQ(section.split(QChar(0)).size(), 60);
    // The last index is 59, and 59 % 13 = 7 gives the box number.
    EXPECT_EQ(section.split(QChar(0)).last(), u("txtCode(7)=") + QString(90, QLatin1Char('a' + 59 % 26)));
    // A section that does not exist gives an empty string.
    EXPECT_EQ(frmImportTxtFile::readIniSection(dataPath(u("lang.ivg")), u("Fehlt")), QString());
}

TEST_P(ImportWindow, EachPointCodeBoxImportsItsRowAsItsOwnKindOfShape)
{
    // The label for box 1 is the name of the excavation that SetUp inserted; the other two name a
    // feature and a find.
    const struct
    {
        int box;
        const char *point;
        int shapeArt;
    } cases[] = {{1, "Grabung Süd-1", 7}, {5, "B7-1", 8}, {6, "F3-1", 9}};
    grant({21, 0, 5, 6, 1, 2, 11});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        delete w;
        w = new frmImportTxtFile;
        // The code is formed from the box number, K1, K5 or K6, and the same text goes into the
        // box below.
        load(u("eine_zeile.csv"), u("Punkt;Rechts;Hoch;Hoehe;Code\r\n") + u(c.point) +
                                      u(";1;2;3;K%1\r\n").arg(c.box));
        ctl<QCheckBox>(u("chkNewObj"))->setChecked(true);
        assign();
        code(c.box)->setText(u("K%1").arg(c.box));
        // Both totals are taken before the import, as the rows of earlier cases are still there.
        // Checking all shapes as well as those of the kind shows that one row made one shape and
        // no second one of another kind.
        const int all = count("SELECT COUNT(*) FROM tbShapes");
        const int ofKind =
            scalarRaw(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = %1").arg(c.shapeArt)).toInt();
        script({u("msgbox: Nein")});
        button("cmdImport")->click();
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbShapes"), all + 1);
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = %1").arg(c.shapeArt))
                      .toInt(),
                  ofKind + 1);
    }
}

// Instantiates the parameterised suite. Without it none of the TEST_P bodies above would run.
SEDIMO_DB_BACKENDS(ImportWindow);

} // namespace
