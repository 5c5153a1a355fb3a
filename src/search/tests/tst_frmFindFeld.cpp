// The field check "Einträge finden" on both database kinds: which features,
// find groups, single finds and restoration records count as filled or
// empty for each kind of test, the number list that narrows the check, the
// window's search, hits and its catalogue output.
#include "search/FieldCheckStatements.h"
#include "search/frmFindFeld.h"

#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "reports/frmAusgabeStop.h"
#include "reports/ReportOptions.h"
#include "reports/frmRtf.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/RecordWindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

namespace {

using FieldCheckStatements::Group;

// The list is shared by all tests of the program run, so registerCatalogues() empties it. It does
// not own the windows: an entry turns null once its window is deleted.
QList<QPointer<frmRtf>> &catalogues()
{
    static QList<QPointer<frmRtf>> list;
    return list;
}

class FieldCheck : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp() just leaves that function. Without this
        // check the inserts below would run with no usable database behind them.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Excavation 2 exists to be left out: feature 5, find group 13 and single find 103 would
        // match several of the tests, so a statement that forgets the excavation shows up at once.
        Navigation::setAktAsgID(1);
        // The restoration group is offered when this flag and the switch on the next line are both
        // on.
        Module1::setHasRest(true);
        mHelper::setModRestaurierung(true);
        // Empty values come in mixed forms, Null, 0 and '', because each has to count as empty.
        // Find group 10 has just a start of its dating, 11 just an end, 12 neither. Single find
        // 100 has two measures, 101 and 102 have none.
        for (const char *row : {
                 "INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Domplatz', 1), "
                 "(2, 'Hafen', 1)",
                 // 1 and 2 dated (by id, by a year), 3 and 4 not; 5 is another
                 // excavation's. 1 has two trenches, 3 one, 2 and 4 none.
                 "INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, BfnMemo, BfnLage, "
                 "BfnKurzansprache, BfnDatierung, BfnJahrVon, BfnJahrBis) VALUES "
                 "(1, 1, '12', 1, 'Grube', '', 100, 210, NULL, NULL), "
                 "(2, 1, '13a', 2, NULL, 'Nord', 0, 0, 1200, 0), "
                 "(3, 1, '14', 3, '', NULL, NULL, NULL, NULL, 0), "
                 "(4, 1, 'O''Neil', 4, NULL, NULL, NULL, 0, 0, NULL), "
                 "(5, 2, '12', 5, NULL, NULL, NULL, NULL, NULL, NULL)",
                 "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES "
                 "(1, 'S1', 1), (2, 'S2', 1)",
                 "INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (1, 2), (1, 1), (3, 2)",
                 "INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, FndMemo, "
                 "FndDatierungVon, FndDatierungBis, FndSchnitt, FndBfnNr) VALUES "
                 "(10, 1, '7', 1, 'Scherbe', 210, 0, 1, 1), (11, 1, '8', 2, NULL, 0, 211, 0, 0), "
                 "(12, 1, '9', 3, NULL, NULL, NULL, NULL, 3), (13, 2, '7', 4, NULL, 0, 0, 0, 0)",
                 "INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, FndMaterial, FndMemo, "
                 "RestBeschreibung, RestDatumBericht) VALUES "
                 "(100, 10, '1', 1, 100, 'Rand', 'gereinigt', NULL), "
                 "(101, 11, '2', 1, 110, NULL, NULL, NULL), "
                 "(102, 12, '3', 1, 0, NULL, '', '2026-03-01 00:00:00'), "
                 "(103, 13, '1', 1, 100, NULL, NULL, NULL)",
                 "INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES "
                 "(1, 100, 4.5), (2, 100, 3), (1, 103, 2)",
             })
            execRaw(u(row));
    }
    void TearDown() override
    {
        // The window goes before the base class takes its surroundings down. With no window open
        // this deletes a null pointer, which does nothing.
        delete frmFindFeld::openInstance();
        flush();
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        RecordWindowTest::TearDown();
    }

    // Builds a request for excavation 1 on the database kind the test currently runs with. An
    // unknown field text fails the test but still returns a request, with its field left at the
    // default.
    FieldCheckStatements::Request request(Group g, const char *fieldText, bool filled,
                                          bool trench = false, const QString &numbers = QString())
    {
        FieldCheckStatements::Request r;
        r.group = g;
        // The lookup needs the group as well, since the same caption, such as "Datierung", stands
        // for different columns in features and find groups.
        const auto field = FieldCheckStatements::field(g, u(fieldText));
        EXPECT_TRUE(field.has_value()) << fieldText;
        if (field)
            r.field = *field;
        r.filled = filled;
        r.withTrench = trench;
        r.numberListCondition = numbers;
        r.asgID = 1;
        r.dbKind = kind();
        return r;
    }
    // The rows of a statement, each as its columns joined by "/".
    QStringList rows(const FieldCheckStatements::Statement &s)
    {
        QStringList out;
        // Values travel as binds next to the SQL text, so both parts of the statement have to be
        // passed on.
        Recordset rs = Navigation::executeSQL(s.sql, s.binds);
        EXPECT_TRUE(rs.isOpen()) << s.sql.toStdString();
        // isOpen() is asked again because the expectation above does not stop the function. A
        // failed statement then yields an empty list instead of reading from a closed recordset.
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.field(i).toString();
            out << cells.join(QLatin1Char('/'));
        }
        return out;
    }
    // Also serves to choose the menu entry a second time: with the check already open it returns
    // the same window.
    frmFindFeld *open()
    {
        frmFindFeld::showFind();
        flush();
        return frmFindFeld::openInstance();
    }
    // The order matters: the fields on offer belong to the group, so the group has to be set
    // before the field text can be found among them.
    void choose(frmFindFeld *w, const char *choice, const char *group, const char *field)
    {
        ctl<QComboBox>(w, "CBLeer")->setCurrentText(u(choice));
        ctl<QComboBox>(w, "CBGruppe")->setCurrentText(u(group));
        ctl<QComboBox>(w, "CBFeld")->setCurrentText(u(field));
    }
    void registerCatalogues()
    {
        frmAusgabeStop::install();
        // Drops what an earlier test left in the shared list, so that the sizes compared later
        // count this test's catalogues alone.
        catalogues().clear();
        // Keeps a pointer to each catalogue window the opener creates, which gives the tests
        // access to its text afterwards.
        Navigation::registerWindow(u("frmRtf"), [](qint16) {
            auto *doc = new frmRtf;
            catalogues().append(doc);
            return doc;
        });
    }
};

TEST_P(FieldCheck, EachKindOfTestFindsTheFilledOrTheEmptyRecords)
{
    // Feature rows read id/number, or id/trench/number with the trench option. Single finds read
    // id/group number/find number, so "101/8/2" is find 101, number 2 in group 8. Feature 2 counts
    // as dated although its dating id is 0, because its start year is 1200. Feature 4, with 0, 0
    // and Null, does not. Find 100 comes once in spite of its two measures.
    const struct
    {
        Group group;
        const char *field;
        bool filled;
        bool trench;
        QStringList rows;
    } cases[] = {
        // id
        {Group::Features, "Ansprache", true, false, {u("1/12")}},
        {Group::Features, "Ansprache", false, false, {u("2/13a"), u("3/14"), u("4/O'Neil")}},
        // text: the empty text counts as empty
        {Group::Features, "Beschreibung", true, false, {u("1/12")}},
        {Group::Features, "Beschreibung", false, false, {u("2/13a"), u("3/14"), u("4/O'Neil")}},
        {Group::Features, "Notiz", true, false, {u("2/13a")}},
        // dating: id or either year
        {Group::Features, "Datierung", true, false, {u("1/12"), u("2/13a")}},
        {Group::Features, "Datierung", false, false, {u("3/14"), u("4/O'Neil")}},
        // linked, and the trench option: one row per trench, none without
        {Group::Features, "Schnitt", true, false, {u("1/12"), u("3/14")}},
        {Group::Features, "Schnitt", false, false, {u("2/13a"), u("4/O'Neil")}},
        {Group::Features, "Datierung", true, true, {u("1/S1/12"), u("1/S2/12")}},
        {Group::Features, "Datierung", false, true, {u("3/S2/14")}},
        {Group::Features, "Stratigraphie", false, false,
         {u("1/12"), u("2/13a"), u("3/14"), u("4/O'Neil")}},
        // range
        {Group::FindGroups, "Datierung", true, false, {u("10/7"), u("11/8")}},
        {Group::FindGroups, "Datierung", false, false, {u("12/9")}},
        {Group::FindGroups, "Befund", true, false, {u("10/7"), u("12/9")}},
        {Group::SingleFinds, "Maße", false, false, {u("101/8/2"), u("102/9/3")}},
        {Group::SingleFinds, "Maße", true, false, {u("100/7/1")}},
        {Group::SingleFinds, "Ansprache", false, false, {u("102/9/3")}},
        {Group::SingleFinds, "Beschreibung", true, false, {u("100/7/1")}},
        // date
        {Group::Restoration, "Berichtsdatum", false, false, {u("100/7/1"), u("101/8/2")}},
        {Group::Restoration, "Berichtsdatum", true, false, {u("102/9/3")}},
        {Group::Restoration, "Beschreibung", true, false, {u("100/7/1")}},
        {Group::Restoration, "Bearbeitungsschritte", true, false, {}},
    };
    for (const auto &c : cases) {
        // Names the case in a failure message, as the loop reports the same source position for
        // each of them.
        SCOPED_TRACE(std::string(c.field) + (c.filled ? " filled" : " empty") +
                     (c.trench ? " with trench" : ""));
        // With the trench option, undated feature 4 drops out because it has no trench. Feature 1
        // gives S1 before S2 although its links were inserted the other way round, so the order
        // comes from the statement.
        EXPECT_EQ(rows(FieldCheckStatements::search(request(c.group, c.field, c.filled, c.trench))),
                  c.rows);
    }
}

TEST_P(FieldCheck, FieldsAreTheGroupsOwnWithTheCurrentTerms)
{
    // The order is part of the check, as the window lists the fields for the user to choose from.
    EXPECT_EQ(FieldCheckStatements::fieldTexts(Group::Features),
              (QStringList{u("Ansprache"), u("Beschreibung"), u("Datierung"), u("Notiz"),
                           u("Schnitt"), u("Fläche/Profil"), u("Phase"), u("Komplex"),
                           u("Stratigraphie")}));
    // A caption that belongs to another group gives no field, rather than that group's column.
    EXPECT_FALSE(FieldCheckStatements::field(Group::FindGroups, u("Stratigraphie")).has_value());
    EXPECT_FALSE(FieldCheckStatements::field(Group::Features, u("Maße")).has_value());
    // With false the restoration group is left out, and the other three stay.
    EXPECT_EQ(FieldCheckStatements::groupTexts(false),
              (QStringList{u("Befunde"), u("Funde"), u("Einzelfunde")}));
    // On the Oracle server a text is tested for Null alone.
    const auto text = *FieldCheckStatements::field(Group::Features, u("Beschreibung"));
    // The last argument is the database kind, here 1 for Oracle. Oracle stores an empty text as
    // Null, so a comparison with '' would never be true there and the Null test covers both.
    EXPECT_EQ(FieldCheckStatements::condition(Group::Features, text, false, 1),
              u("tbBefund.BfnMemo IS NULL"));
    EXPECT_EQ(FieldCheckStatements::condition(Group::Features, text, true, 1),
              u("tbBefund.BfnMemo IS NOT NULL"));
    // The other kind keeps '' apart from Null and needs the second test. Feature 3, whose
    // description is '', would otherwise not be found as empty.
    EXPECT_TRUE(FieldCheckStatements::condition(Group::Features, text, false, 0)
                    .contains(u(" LIKE ''")));
}

TEST_P(FieldCheck, ANumberListNarrowsSearchAndOutputToItsNumbersAsText)
{
    // The numbers are quoted as text because entries such as 13a are not numeric. The leading AND
    // lets the condition be appended to an existing WHERE clause.
    EXPECT_EQ(FieldCheckStatements::numberListCondition(Group::Features, {u("12"), u("13a")}),
              u(" AND tbBefund.BfnNr IN ('12', '13a') "));
    // A quote inside a number is doubled, or it would end the SQL literal early.
    EXPECT_EQ(FieldCheckStatements::numberListCondition(Group::SingleFinds, {u("O'Neil")}),
              u(" AND tbEFund.FndNr IN ('O''Neil') "));
    const QString long255(255, QLatin1Char('x')), long256(256, QLatin1Char('y'));
    // 255 characters is the longest entry accepted: the one with 256 is left out and the rest of
    // the list still applies.
    EXPECT_EQ(FieldCheckStatements::numberListCondition(Group::FindGroups, {long255, long256}),
              u(" AND tbFundGrp.FndNr IN ('") + long255 + u("') "));
    // When no entry remains, the whole condition is empty. An IN with empty brackets would not be
    // valid SQL.
    EXPECT_EQ(FieldCheckStatements::numberListCondition(Group::FindGroups, {long256}), QString());

    const QString numbers =
        FieldCheckStatements::numberListCondition(Group::Features, {u("13a"), u("O'Neil")});
    // Features 2, 3 and 4 have no description. The list names 13a and O'Neil, which leaves 2 and
    // 4.
    EXPECT_EQ(rows(FieldCheckStatements::search(
                  request(Group::Features, "Beschreibung", false, false, numbers))),
              (QStringList{u("2/13a"), u("4/O'Neil")}));
    // The same condition has to work in the output statement, whose columns differ from those of
    // the search.
    EXPECT_EQ(rows(FieldCheckStatements::output(
                  request(Group::Features, "Beschreibung", false, false, numbers))),
              (QStringList{u("2/1/13a"), u("4/1/O'Neil")}));
}

TEST_P(FieldCheck, OutputRowsAreWhatTheCataloguesRead)
{
    // The trench option plays no part: each feature once, in sort-key order.
    EXPECT_EQ(rows(FieldCheckStatements::output(request(Group::Features, "Datierung", true, true))),
              (QStringList{u("1/1/12"), u("2/1/13a")}));
    // For find groups the number comes second, for features last. The catalogues depend on these
    // columns, so a change of their order has to be made on both sides.
    EXPECT_EQ(rows(FieldCheckStatements::output(request(Group::FindGroups, "Datierung", false))),
              QStringList{u("12/9/1/1")});
    // A renamed excavation term stays one column name, whatever it holds.
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Ausgrabungsbezeichnung"),
                                   u("Maßnahme [O'A]")));
    // Writing the setting is not enough: the terms have to be loaded again before output() builds
    // its statement with them.
    ASSERT_TRUE(Module1::loadNameConvention());
    const FieldCheckStatements::Statement s =
        FieldCheckStatements::output(request(Group::Restoration, "Berichtsdatum", true));
    Recordset rs = Navigation::executeSQL(s.sql, s.binds);
    ASSERT_TRUE(rs.isOpen());
    // Single find 102 alone has a report date. The assertion also guards the field access below.
    ASSERT_EQ(rs.recordCount(), 1);
    // Bracket and quote are characters that could end a quoted column name early. The name has to
    // come back from the database unchanged.
    EXPECT_EQ(rs.fieldInfo(3).name, u("Maßnahme [O'A]"));
    // The renamed column still holds the excavation's own name.
    EXPECT_EQ(rs.field(3).toString(), u("Domplatz"));
    EXPECT_EQ(FieldCheckStatements::title(false, Group::Features, u("Datierung")),
              u("nicht ausgefüllte Einträge in den Befunden in Feld: Datierung"));
    EXPECT_EQ(FieldCheckStatements::title(true, Group::Restoration, u("Eingang")),
              u("ausgefüllte Einträge in der Restaurierung in Feld: Eingang"));
}

// One long session on a single window: each step builds on the choices and rows the step before
// has left, so steps cannot be moved or removed on their own.
TEST_P(FieldCheck, TheWindowSearchesTheChoiceShownAndOpensTheRecord)
{
    frmFindFeld *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Einträge finden"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    expectCaptionsFit(w);
    if (qEnvironmentVariableIsSet("SEDIMO_SHOT_DIR"))
        w->grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") + u("/frmFindFeld.png"));
    auto *leer = ctl<QComboBox>(w, "CBLeer");
    auto *gruppe = ctl<QComboBox>(w, "CBGruppe");
    auto *feld = ctl<QComboBox>(w, "CBFeld");
    auto *trench = ctl<QCheckBox>(w, "chkSchnitt");
    auto *status = ctl<QLabel>(w, "lblAusgabe");
    auto *list = ctl<ListView>(w, "LVBefAnzeige");
    EXPECT_EQ(leer->currentText(), u("nicht ausgefüllte Einträge"));
    // Four groups, because SetUp() turned both restoration conditions on.
    EXPECT_EQ(gruppe->count(), 4);
    EXPECT_EQ(gruppe->currentText(), u("Befunde"));
    // No field is preselected although the nine of the features are already listed, so a search
    // needs a deliberate choice.
    EXPECT_EQ(feld->currentIndex(), -1);
    EXPECT_EQ(feld->count(), 9);
    EXPECT_TRUE(trench->isVisibleTo(w));
    EXPECT_FALSE(trench->isChecked());

    // No field chosen: only "Suche...".
    ctl<QPushButton>(w, "btnSuchen")->click();
    EXPECT_EQ(status->text(), u("Suche..."));
    EXPECT_EQ(list->topLevelItemCount(), 0);

    feld->setCurrentText(u("Datierung"));
    ctl<QPushButton>(w, "btnSuchen")->click();
    // Features 3 and 4 are undated.
    EXPECT_EQ(status->text(), u("2 Datensätze gefunden"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(1), u("O'Neil"));
    EXPECT_EQ(list->headerItem()->text(1), u("Nummer"));
    trench->setChecked(true);
    ctl<QPushButton>(w, "btnSuchen")->click();
    // The search now runs by trench: feature 3 is linked to S2, feature 4 to none, so one row
    // remains and the text changes to the singular.
    EXPECT_EQ(status->text(), u("1 Datensatz gefunden"));
    // The trench takes column 1, where the number stood before, so the headings have to be set
    // anew with each search.
    EXPECT_EQ(list->headerItem()->text(1), u("Schnitt"));

    OpenerStub::calls().clear();
    OpenerStub::standIn({"frmBfn", "frmFndGruppen"});
    // visualItemRect() gives viewport coordinates, which is why the mouse events go to the
    // viewport and not to the list itself.
    const QPoint row = list->visualItemRect(list->topLevelItem(0)).center();
    // A plain click comes first, as with a real mouse, so the row is chosen before the double
    // click opens it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    // The call carries the record's id 3, not the number 14 that the user reads in the row.
    EXPECT_TRUE(OpenerStub::calls().contains(u("GotoBefund 3")))
        << OpenerStub::calls().join(u("; ")).toStdString();

    // Another group: the trench option goes, the list keeps its rows.
    choose(w, "nicht ausgefüllte Einträge", "Restaurierung", "Berichtsdatum");
    // Trenches are an option for features alone. It is also unticked, so a hidden tick cannot
    // influence the next search.
    EXPECT_FALSE(trench->isVisibleTo(w));
    EXPECT_FALSE(trench->isChecked());
    EXPECT_EQ(list->topLevelItemCount(), 1);
    ctl<QPushButton>(w, "btnSuchen")->click();
    // Finds 100 and 101 have no report date. The rows of the previous search are replaced, not
    // added to.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->headerItem()->text(2), u("Fund"));
    OpenerStub::calls().clear();
    const QPoint second = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    // The second row is find 101, again addressed by its id.
    EXPECT_TRUE(OpenerStub::calls().contains(u("GotoFund 101 1 0")))
        << OpenerStub::calls().join(u("; ")).toStdString();

    // A field the group does not list ends the search: the rows stay.
    feld->setCurrentIndex(-1);
    ctl<QPushButton>(w, "btnSuchen")->click();
    EXPECT_EQ(status->text(), u("Suche..."));
    EXPECT_EQ(list->topLevelItemCount(), 2);

    ctl<QPushButton>(w, "btnClose")->click();
    // Lets pending events run first, so that the window is really gone when openInstance() is
    // asked.
    flush();
    EXPECT_EQ(frmFindFeld::openInstance(), nullptr);
}

// The menu entry chosen again while the check is open behind another
// window brings the one check to the front, active.
TEST_P(FieldCheck, TheOpenCheckChosenAgainComesToTheFrontActive)
{
    frmFindFeld *w = open();
    ASSERT_NE(w, nullptr);
    QWidget other;
    other.show();
    // Takes the activation away from the check. The assertion below makes sure this worked, as the
    // test would otherwise prove nothing.
    other.activateWindow();
    flush();
    ASSERT_FALSE(w->isActiveWindow());
    // Same pointer as before: no second check window is created.
    EXPECT_EQ(open(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isActiveWindow());
}

TEST_P(FieldCheck, AStatementThatFailsLeavesTheListAsItWas)
{
    frmFindFeld *w = open();
    ASSERT_NE(w, nullptr);
    // This field is tested against the measures table, so dropping that table later breaks exactly
    // this search. Until then finds 101 and 102 match.
    choose(w, "nicht ausgefüllte Einträge", "Einzelfunde", "Maße");
    ctl<QPushButton>(w, "btnSuchen")->click();
    ASSERT_EQ(ctl<ListView>(w, "LVBefAnzeige")->topLevelItemCount(), 2);
    execRaw(u("DROP TABLE tbFndMasse"));
    // Answers the error message that the failing statement brings up.
    script({u("error: 2")});
    ctl<QPushButton>(w, "btnSuchen")->click();
    // Counted from the start of the test, so the first search must have run without an error and
    // the second must report its failure once, not repeatedly.
    EXPECT_EQ(kindsSince(0).count(u("error")), 1);
    // The status stays at the text set when the search began. No count is shown for a statement
    // that gave none.
    EXPECT_EQ(ctl<QLabel>(w, "lblAusgabe")->text(), u("Suche..."));
    EXPECT_EQ(ctl<ListView>(w, "LVBefAnzeige")->topLevelItemCount(), 2);
}

TEST_P(FieldCheck, RestorationIsOfferedOnlyWithItsTablesAndSwitch)
{
    // Each condition is turned off alone with the other on, which shows that neither is enough by
    // itself.
    Module1::setHasRest(false);
    frmFindFeld *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl<QComboBox>(w, "CBGruppe")->findText(u("Restaurierung")), -1);
    // The group list is filled for a new window. Without the delete, open() would bring back the
    // existing one and the second half would look at the old list.
    delete w;
    flush();
    Module1::setHasRest(true);
    mHelper::setModRestaurierung(false);
    w = open();
    EXPECT_EQ(ctl<QComboBox>(w, "CBGruppe")->findText(u("Restaurierung")), -1);
}

TEST_P(FieldCheck, TheNumberListFileRestrictsTheSearchUntilTheGroupChanges)
{
    frmFindFeld *w = open();
    ASSERT_NE(w, nullptr);
    auto *list = ctl<ListView>(w, "LVBefAnzeige");
    choose(w, "nicht ausgefüllte Einträge", "Befunde", "Beschreibung");
    // LF line ends, as spreadsheet programs on Linux write them.
    const QString file = dataPath(u("liste.txt"));
    // The line end after the last number must not turn into an empty third entry.
    writeBytes(file, "13a\n14\n");
    script({u("file: ") + file});
    ctl<QPushButton>(w, "btnAuswahl")->click();
    // The last dialog recorded is the file dialog the button has just opened.
    const QJsonObject asked = dialogs().transcript().last();
    EXPECT_EQ(asked.value(u("title")).toString(),
              u("Liste (Befunde entweder durch Tabulator oder Absatz getrennt) laden"));
    EXPECT_EQ(asked.value(u("filter")).toString(), u("Text (*.txt)"));
    // The condition is built as soon as the file is read, before any search.
    EXPECT_EQ(w->numberListCondition(), u(" AND tbBefund.BfnNr IN ('13a', '14') "));
    ctl<QPushButton>(w, "btnSuchen")->click();
    // Features 2, 3 and 4 lack a description. O'Neil is not in the file, so 2 and 3 remain.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), u("13a"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), u("14"));

    // Cancelled: the list stays; a missing file drops it.
    script({u("file: ")});
    ctl<QPushButton>(w, "btnAuswahl")->click();
    EXPECT_EQ(w->numberListCondition(), u(" AND tbBefund.BfnNr IN ('13a', '14') "));
    // An empty answer means cancelled, whereas a path that cannot be read counts as a new choice
    // without numbers.
    script({u("file: ") + dataPath(u("fehlt.txt"))});
    ctl<QPushButton>(w, "btnAuswahl")->click();
    EXPECT_EQ(w->numberListCondition(), QString());

    // A group change drops it as well.
    writeBytes(file, "12\r\n13a\r\n");
    script({u("file: ") + file});
    ctl<QPushButton>(w, "btnAuswahl")->click();
    // The carriage returns must not stay attached to the numbers, since '12' with one behind it
    // would match no record.
    EXPECT_EQ(w->numberListCondition(), u(" AND tbBefund.BfnNr IN ('12', '13a') "));
    // The condition names the feature table's number column, which would not fit a statement for
    // another group.
    ctl<QComboBox>(w, "CBGruppe")->setCurrentText(u("Funde"));
    EXPECT_EQ(w->numberListCondition(), QString());
}

TEST_P(FieldCheck, AusgabeWritesTheMatchingRecordsAsTheGroupsCatalogue)
{
    registerCatalogues();
    frmFindFeld *w = open();
    ASSERT_NE(w, nullptr);
    // No field chosen: nothing runs, nothing is shown.
    ctl<QPushButton>(w, "btnDruck")->click();
    EXPECT_TRUE(catalogues().isEmpty());

    choose(w, "nicht ausgefüllte Einträge", "Funde", "Datierung");
    ctl<QPushButton>(w, "btnDruck")->click();
    // The assertion also protects the last() call below from an empty list.
    ASSERT_EQ(catalogues().size(), 1);
    QString text = catalogues().last()->rtfTextControl->Text();
    EXPECT_TRUE(text.startsWith(u("nicht ausgefüllte Einträge in den Funden in Feld: Datierung")))
        << text.toStdString();
    // Group number 9 has no dating at all. Number 8 has an end but no start, which is enough to
    // count as dated.
    EXPECT_TRUE(text.contains(u("Fundnummer: \t9"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u("Fundnummer: \t8"))) << text.toStdString();
    // The check stays open beside its catalogue.
    EXPECT_EQ(frmFindFeld::openInstance(), w);

    // Restoration: the single-find catalogue with its own title; a number
    // list narrows it.
    choose(w, "nicht ausgefüllte Einträge", "Restaurierung", "Berichtsdatum");
    const QString file = dataPath(u("liste.txt"));
    // A single number without any separator or line end is a complete list too.
    writeBytes(file, "2");
    script({u("file: ") + file});
    ctl<QPushButton>(w, "btnAuswahl")->click();
    ctl<QPushButton>(w, "btnDruck")->click();
    ASSERT_EQ(catalogues().size(), 2);
    text = catalogues().last()->rtfTextControl->Text();
    EXPECT_TRUE(text.startsWith(
        u("nicht ausgefüllte Einträge in der Restaurierung in Feld: Berichtsdatum")))
        << text.toStdString();
    // Finds 100 and 101 have no report date, and the list keeps number 2, which is find 101 in
    // group 8.
    EXPECT_TRUE(text.contains(u("8")) && text.contains(u("2"))) << text.toStdString();
    // "Rand" is the description of find 100, so its absence shows that the number list reached the
    // output as well.
    EXPECT_FALSE(text.contains(u("Rand"))) << text.toStdString();

    // No matching record: the message and no window.
    choose(w, "ausgefüllte Einträge", "Einzelfunde", "Literatur");
    script({u("msgbox: OK")});
    // Marks the place in the dialog record, so that just the messages of this last output are
    // compared.
    const int m = mark();
    ctl<QPushButton>(w, "btnDruck")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Keine Einträge vorhanden!")});
    // The count is unchanged from before: the empty result is noticed before a catalogue window is
    // opened.
    EXPECT_EQ(catalogues().size(), 2);
}

TEST_P(FieldCheck, FeaturesGoToTheFeatureCatalogueUnderTheTitle)
{
    registerCatalogues();
    frmFindFeld *w = open();
    ASSERT_NE(w, nullptr);
    // With the trench option each feature still comes once.
    choose(w, "nicht ausgefüllte Einträge", "Befunde", "Datierung");
    // A search with this tick would leave out feature 4, which has no trench. The catalogue must
    // contain it nevertheless.
    ctl<QCheckBox>(w, "chkSchnitt")->setChecked(true);
    ctl<QPushButton>(w, "btnDruck")->click();
    ASSERT_EQ(catalogues().size(), 1);
    // Compares the whole text, line ends included, so any change to the catalogue's spacing has to
    // be made here too. Both sides are turned into std::string, which GoogleTest prints readably
    // on failure.
    EXPECT_EQ(catalogues().last()->rtfTextControl->Text().toStdString(),
              std::string("nicht ausgefüllte Einträge in den Befunden in Feld: Datierung\r\n\r\n"
                          "\r\nBefundnummer: \t14\r\n\r\n\r\nBefundnummer: \tO'Neil\r\n"
                          "\r\n\r\n"));
}

// Tests written with TEST_P run just for the parameters they are instantiated with, so without
// this line none of the above would run.
SEDIMO_DB_BACKENDS(FieldCheck);

} // namespace
