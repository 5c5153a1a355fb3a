// The finds window's load and unload on both database kinds: the loading
// notice, the customer variant's archive controls and store-location tree,
// the store-location choosers, the help topic per mode, the window filling
// the area, the measure and archive questions before a record is left, and
// closing with a pending add or after a search set.
#include "FindsWindowTest.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_settings.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "search/frmSuchen.h"
#include "testsupport/CaptionCheck.h"
#include "users/frmSplash.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Starts with its own line break so it can be appended straight to the sentence naming what was
// changed. The questions are compared as whole strings, so the \r\n pairs and both sentences must
// match exactly.
const QString kPressLines = QStringLiteral("\r\nDrücken Sie Ja, um zu speichern.\r\n"
                                           "Drücken Sie Nein, um die Änderungen zu verwerfen.");

// Watches the loading notice: when it is shown (with its text) and when it
// goes, each with the number of dialogs shown up to then.
class SplashWatch : public QObject
{
public:
    struct Event
    {
        QString what; // "shown" or "gone"
        QString text;
        // Counted on the same scale as mark(), so a test can tell whether a dialog came before the
        // notice, while it stood or after it.
        int dialogsBefore;
    };
    QList<Event> events;

    // Filtering on the application sees the events of every object in it, so a notice created deep
    // inside openWindow() is caught without a pointer to it. The watch therefore has to exist
    // before the window is opened.
    SplashWatch() { qApp->installEventFilter(this); }
    // Stops the watching before the events list is destroyed along with the other members.
    ~SplashWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *splash = qobject_cast<frmSplash *>(watched);
        if (!splash)
            return false;
        if (event->type() == QEvent::Show) {
            events.append({QStringLiteral("shown"), splash->statusText(), dialogCount()});
            // A notice deleted without being hidden first is caught here. In the base class
            // destructors the cast above no longer recognises it as frmSplash, so a late hide
            // event would be missed. Each further show adds another connection, which gone()
            // tolerates.
            connect(splash, &QObject::destroyed, this, [this] { gone(); });
        } else if (event->type() == QEvent::Hide) {
            gone();
        }
        // False lets the event go on to its receiver; the watch only observes.
        return false;
    }

private:
    static int dialogCount() { return dialogs().transcript().size(); }
    void gone()
    {
        // Hiding and then destroying the same notice calls this twice. Only the first call finds
        // "shown" as the last entry, so one showing gives exactly one "gone" and the tests can
        // insist on two events.
        if (!events.isEmpty() && events.last().what == QLatin1String("shown"))
            events.append({QStringLiteral("gone"), QString(), dialogCount()});
    }
};

// Each test runs once per database kind, with the customer variant off unless the test switches it
// on itself.
class FindsShell : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The variant flag is global to the process. It is remembered here and put back in
        // TearDown, so a test that changes it does not affect the next one.
        m_hadLVX = Module1::isLVX();
        Module1::setIsLVX(false);
    }
    void TearDown() override
    {
        Module1::setIsLVX(m_hadLVX);
        FindsWindowTest::TearDown();
    }
    // Two groups of the excavation, one of the neighbour; single finds of
    // group 1 in ceramics.
    void finds()
    {
        // The first argument is the record id, the second the visible number. Later tests rely on
        // both: group 1 comes up first, "Vor" leads to group 2, and group 9 is reachable only
        // through its own excavation.
        group(1, "1");
        group(2, "2");
        group(9, "9", Nachbar);
        // The third argument is the owning group. Ids 11 and 12 are repeated in later SQL, and the
        // two rows are the baseline for counting tbEFund after a cancelled add.
        single(11, "1.1", 1, 100);
        single(12, "1.2", 1, 100);
    }
    // A measure kind offered for ceramics.
    void measureKind(qint32 id, const char *text)
    {
        auswahl(id, text, 350);
        // Both %1 take the same id, so 3501 gives VALUES (3501, 3501, 'cm', ...). That lets one
        // number serve as the combo's item data and as MasseBezeichnungID in the stored measure.
        execRaw(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit, Material1, "
                  "Material2, Material3, Material4, Material5, Material6) VALUES (%1, %1, 'cm', "
                  "1, 0, 0, 0, 0, 0)")
                    .arg(id));
    }
    // Returns the entries in display order, so comparing the list checks the sorting as well as
    // the content.
    static QStringList texts(QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    bool m_hadLVX = false;
};

// The lines are separated by a plain \n here, unlike the message box texts, which use \r\n.
const char *const kLoadNotice = "Daten werden geladen.\nDieser Vorgang kann etwas länger dauern...";

TEST_P(FindsShell, LoadingNoticeShowsWhileTheSetIsReadAndGoesAfterwards)
{
    rights({2});
    finds();
    SplashWatch watch;
    frmFndGruppen *w = openWindow();
    // Exactly two events means one notice, shown once and already gone when openWindow() returns.
    // The assertion also guards the indexing below.
    ASSERT_EQ(watch.events.size(), 2);
    EXPECT_EQ(watch.events[0].what, u("shown"));
    EXPECT_EQ(watch.events[0].text, u(kLoadNotice));
    EXPECT_EQ(watch.events[1].what, u("gone"));
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("1"));
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmSplash *>(top) && top->isVisible());
}

TEST_P(FindsShell, LoadingNoticeGoesAlsoWhenTheHandedOverListCannotBeRead)
{
    rights({2});
    finds();
    // The table does not exist, so reading the set fails during loading, after the notice has come
    // up. The list must be handed over before the window opens.
    Navigation::setFndFilterSQL(u("SELECT FndGrpID, FndNr, LastChange FROM tbGibtEsNicht"));
    script({u("error: 2")});
    m_expectScriptUsed = false;
    const int m = mark();
    SplashWatch watch;
    frmFndGruppen *w = openWindow();
    ASSERT_EQ(watch.events.size(), 2);
    // The failure is reported while the notice stands, and it goes after it.
    EXPECT_EQ(watch.events[0].dialogsBefore, m);
    EXPECT_EQ(watch.events[1].what, u("gone"));
    // Strictly greater: at least one dialog appeared between the two events. With m at 0, "shown"
    // carries 0 and "gone" 1 or more.
    EXPECT_GT(watch.events[1].dialogsBefore, m);
    EXPECT_FALSE(ctl<QFrame>(w, "FrameFndBeschreibung")->isEnabled());
}

TEST_P(FindsShell, WindowFillsTheAreaWhenOpened)
{
    rights({2});
    finds();
    frmFndGruppen *w = openWindow();
    // The window sits inside an MDI subwindow, and it is this parent that is maximized and
    // measured.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->size(), area->viewport()->size());
}

TEST_P(FindsShell, NoCaptionIsCutInAnyMode)
{
    rights({2, 11, 19, 20});
    finds();
    frmFndGruppen *w = openWindow();
    for (const char *mode : {"Fundaufnahme", "Fundauswertung", "Restaurierung", "Fundarchiv"}) {
        SCOPED_TRACE(mode);
        w->selectModeTab(u(mode));
        // Lets the pending layout work of the tab change run, so the captions are measured at
        // their final sizes.
        QCoreApplication::processEvents();
        expectCaptionsFit(w);
    }
}

TEST_P(FindsShell, ButtonsFramesAndCoarseDatingCarryTheirCaptions)
{
    rights({2, 11});
    finds();
    frmFndGruppen *w = openWindow();
    const struct
    {
        const char *name;
        const char *caption;
    } cases[] = {
        {"btnDuplicate", "Fund duplizieren"},
        {"btnDruck", "Druck"},
        {"lblFieldLabel(4)", "Datierung (grob) von"},
        {"lblFieldLabel(0)", "Datierung (grob) bis"},
        {"FrameNutzung", "Form/Funktion"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *control = ctl<QWidget>(w, c.name);
        ASSERT_NE(control, nullptr);
        QString caption;
        // Buttons and labels keep their caption in text(), group boxes in title(). A control of
        // another class leaves the caption empty and fails the comparison.
        if (auto *b = qobject_cast<QPushButton *>(control))
            caption = b->text();
        else if (auto *l = qobject_cast<QLabel *>(control))
            caption = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(control))
            caption = g->title();
        EXPECT_EQ(caption, u(c.caption));
    }
    // Each end of the coarse dating stands under its own caption.
    const struct
    {
        const char *label, *combo;
    } dating[] = {{"lblFieldLabel(4)", "CBGrobDatierung(0)"},
                  {"lblFieldLabel(0)", "CBGrobDatierung(1)"}};
    // The label and combo indexes do not run in step: label 4 ("von") belongs to combo 0 and label
    // 0 ("bis") to combo 1.
    for (const auto &d : dating) {
        SCOPED_TRACE(d.label);
        const QRect label = ctl<QLabel>(w, d.label)->geometry();
        const QRect combo = ctl<QComboBox>(w, d.combo)->geometry();
        EXPECT_EQ(label.left(), combo.left());
        EXPECT_LE(label.bottom(), combo.top());
        // geometry() is relative to the parent, so the two position checks above mean something
        // only if label and combo share one.
        EXPECT_EQ(ctl<QLabel>(w, d.label)->parentWidget(),
                  ctl<QComboBox>(w, d.combo)->parentWidget());
    }
}

TEST_P(FindsShell, CustomerVariantAndLoanRightShapeTheArchiveControls)
{
    execRaw(u("DELETE FROM tbStandort"));
    // Only category 1 is expected at the top of the tree, ordered by Sortierung: "Depot Nord" (1)
    // before "Magazin Süd" (2). "Regal 4" has the lowest Sortierung, 0, and would come first if
    // its category 2 were not kept out of the roots.
    execRaw(u("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, Standort_Kat, "
              "Sortierung) VALUES (1, 'Magazin Süd', 1, 2), (2, 'Depot Nord', 1, 1), (3, "
              "'Regal 4', 2, 0)"));
    finds();
    const struct
    {
        bool lvx, loans;
        // Expected only when the variant is on and right 24 is held. The variant alone changes the
        // shelf caption to "Karton" but keeps "Leihnehmer", with that label hidden.
        bool ownerLayout;
        const char *shelf, *lender;
        bool lenderLabelShown, valueShown, specialShown;
        QStringList roots;
    } cases[] = {
        {false, true, false, "Regalplatz Archiv", "Leihnehmer", true, false, true, {}},
        {true,
         true,
         true,
         "Karton",
         "Eigentümer",
         true,
         true,
         false,
         {u("Depot Nord"), u("Magazin Süd")}},
        {true,
         false,
         false,
         "Karton",
         "Leihnehmer",
         false,
         false,
         false,
         {u("Depot Nord"), u("Magazin Süd")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("lvx ") + (c.lvx ? "on" : "off") + ", right 24 " +
                     (c.loans ? "held" : "not held"));
        // Variant and rights have to be in place before openWindow(), because each round checks
        // the controls as they stand after loading.
        Module1::setIsLVX(c.lvx);
        if (c.loans)
            rights({2, 24});
        else
            rights({2});
        // Closing the previous window went back to the stored excavation.
        Navigation::setAktAsgID(Grabung);
        frmFndGruppen *w = openWindow("Fundarchiv");
        // isHidden() reports whether the control itself was hidden, whatever the state of its
        // parents, so a page that is not in front does not distort the result.
        for (const char *name :
             {"tvStandort", "chkStandortChange", "optAktuell(0)", "optAktuell(1)"})
            EXPECT_EQ(ctl<QWidget>(w, name)->isHidden(), !c.lvx) << name;
        EXPECT_EQ(w->ownerLayout, c.ownerLayout);
        EXPECT_EQ(ctl<QLabel>(w, "lblRegalPlatzArchiv")->text(), u(c.shelf));
        EXPECT_EQ(ctl<QLabel>(w, "lblLeihnehmer")->text(), u(c.lender));
        EXPECT_EQ(ctl<QLabel>(w, "lblLeihnehmer")->isHidden(), !c.lenderLabelShown);
        EXPECT_FALSE(ctl<QLineEdit>(w, "txtLeihnehmer")->isHidden());
        EXPECT_EQ(ctl<QLineEdit>(w, "txtVersW")->isHidden(), !c.valueShown);
        EXPECT_EQ(ctl<QLineEdit>(w, "txtSonderAusstellungen")->isHidden(), !c.specialShown);
        EXPECT_EQ(ctl<QLineEdit>(w, "txtAusstellungen")->isReadOnly(), c.lvx);
        auto *tree = ctl<QTreeWidget>(w, "tvStandort");
        QStringList roots;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            roots << tree->topLevelItem(i)->text(0);
        // With the variant off the tree must stay empty, although tbStandort holds the same rows
        // in every round.
        EXPECT_EQ(roots, c.roots);
        // The switches the variant shows are not cut at this font.
        expectCaptionsFit(w);
        w->parentWidget()->close();
        // Carries out deletions that closing left queued, so the next round does not start with
        // the previous window still present.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(FindsShell, StoreLocationChoosersListTheirCategoryAndShowTheArchiveRow)
{
    useArchive();
    rights({2, 20});
    finds();
    // The lists are compared in full, so entries already present in these four categories have to
    // go first.
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr BETWEEN 601 AND 604"));
    // A heading per category, the store locations below it, whatever their
    // own category; the order is the text.
    auswahl(6010, "Standort ZEB seit 2004", 601);
    // The last argument is the heading's id. "Halle B" is added before "Halle A" so that insertion
    // order cannot pass for the expected text order.
    auswahl(6016, "Halle B", 601, 6010);
    auswahl(6011, "Halle A", 601, 6010);
    auswahl(6020, "Standort ZEB bis 2003", 602);
    auswahl(6021, "Altbau", 602, 6020);
    auswahl(6030, "Standort Restaurierungswerkstatt", 603);
    auswahl(6031, "Werkstatt 1", 603, 6030);
    auswahl(6040, "Sonstiger Standort", 604);
    auswahl(6041, "Leihgabe", 604, 6040);
    // The apostrophe checks that such a name survives the way from the table to the list and the
    // chosen text.
    auswahl(6042, "Außenlager O'Neill", 604, 6040);
    // Its category is 605 but its heading is 6040, so it is expected in the chooser for other
    // locations: the heading decides, not the category.
    auswahl(6050, "Fremde Kategorie", 605, 6040);
    execRaw(u("UPDATE tbAuswahl SET Sortierung = 1 WHERE AuswahlID = 6016"));
    // The row points to 6011 ("Halle A"), 6031 ("Werkstatt 1") and 6042 ("Außenlager O'Neill").
    // ZEB2003 is 0, which matches no entry and must leave that chooser at index -1.
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, ZEB2004, ZEB2003, "
              "StORestaurierung, StOSonst, mGUID, LastChange) VALUES (1, 1, 'K1', 6011, 0, "
              "6031, 6042, 'a1', '2026-01-02 03:04:05')"));
    frmFndGruppen *w = openWindow("Fundarchiv");
    EXPECT_EQ(texts(w->DCStandortAb2004), (QStringList{u("Halle A"), u("Halle B")}));
    EXPECT_EQ(texts(w->DCStandortBis2003), QStringList{u("Altbau")});
    EXPECT_EQ(texts(w->DCStandortRest), QStringList{u("Werkstatt 1")});
    EXPECT_EQ(texts(w->DCStandortSonst),
              (QStringList{u("Außenlager O'Neill"), u("Fremde Kategorie"), u("Leihgabe")}));
    // The archive row of group 1 is shown; a store location of 0 chooses none.
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), u("K1"));
    EXPECT_EQ(w->DCStandortAb2004->text(), u("Halle A"));
    EXPECT_EQ(w->DCStandortBis2003->currentIndex(), -1);
    EXPECT_EQ(w->DCStandortRest->text(), u("Werkstatt 1"));
    EXPECT_EQ(w->DCStandortSonst->text(), u("Außenlager O'Neill"));
    // Group 2 has no archive row: the choosers are emptied.
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(ctl(w, "txtFndNr")->text(), u("2"));
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), QString());
    for (DataCombo *c : {w->DCStandortAb2004, w->DCStandortRest, w->DCStandortSonst})
        EXPECT_EQ(c->text(), QString()) << c->objectName().toStdString();
    // Filling and emptying the controls while moving between records must not count as an edit, or
    // leaving the record would raise the archive question.
    EXPECT_FALSE(w->archivChanged);
}

TEST_P(FindsShell, TheArchiveSearchLooksForTheKindOfRowShown)
{
    useArchive();
    rights({2, 20});
    finds();
    // One row for group 1 (FndArt 1) and one for single find 11 (FndArt 2). The different carton
    // numbers show which of them is on display.
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (1, 1, 'K1'), (11, 2, "
              "'K11')"));
    frmFndGruppen *w = openWindow("Fundarchiv");
    auto *search = ctl<QPushButton>(w, "btnSearchArchiv");
    ASSERT_TRUE(search->isEnabled());
    EXPECT_TRUE(search->toolTip().isEmpty());
    // Clicks the button and returns the kind of the search window that opened, or an empty string
    // if none did. The window is deleted each time so that the second call cannot read the first
    // one's kind.
    const auto searched = [&] {
        search->click();
        frmSuchen *shown = frmSuchen::openInstance();
        const QString kind = shown ? shown->kind() : QString();
        delete shown;
        return kind;
    };
    EXPECT_EQ(searched(), u("ArchivGrp"));
    auto *list = ctl<ListView>(w, "LVFndArchivListe");
    // The list has to be visible before the click, which needs a real item position.
    // visualItemRect() gives it in viewport coordinates, so the click goes to the viewport.
    list->show();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(ctl(w, "txtKartonNr")->text(), u("K11"));
    EXPECT_EQ(searched(), u("ArchivEFund"));
}

TEST_P(FindsShell, HelpTopicFollowsTheModesThatHaveOne)
{
    rights({2, 11, 19, 20});
    finds();
    frmFndGruppen *w = openWindow();
    EXPECT_EQ(w->HelpContextID(), 2301);
    const struct
    {
        const char *key;
        qint32 topic;
    } steps[] = {{"Fundauswertung", 23012}, {"Restaurierung", 23012},  {"Fundaufnahme", 2301},
                 {"Fundarchiv", 2301},      {"Fundauswertung", 23012}, {"Fundarchiv", 23012}};
    // The order of the steps matters. "Fundarchiv" has no topic of its own and keeps the one
    // before it: 2301 after "Fundaufnahme", 23012 after "Fundauswertung". That is why it appears
    // twice.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.key);
        w->selectModeTab(u(s.key));
        EXPECT_EQ(w->HelpContextID(), s.topic);
    }
}

TEST_P(FindsShell, MeasureAndArchiveQuestionsPressTheirSaversWithTheModesRight)
{
    // The same number is written out in the SQL below that reads the stored measure; both have to
    // change together.
    constexpr qint32 Laenge = 3501;
    const QString measures =
        u("Sie haben bei den Maßen etwas geändert, aber nicht gespeichert.") + kPressLines;
    const QString archive =
        u("Sie haben bei den Archivdaten etwas geändert, aber nicht gespeichert.") + kPressLines;
    const struct
    {
        const char *name;
        std::initializer_list<int> held;
        QStringList answers;
        QStringList questions;
        // A refused measure stays pending, with its text and its enabled button, while a refused
        // archive change is dropped. The archive flag therefore survives only where the question
        // was not asked, that is, without right 20 or without right 11.
        bool measureStored, measurePending, archiveFlagAfter, archiveStored;
    } cases[] = {
        {"Yes to both",
         {2, 11, 20},
         {u("msgbox: Ja"), u("msgbox: Ja")},
         {measures, archive},
         true,
         false,
         false,
         true},
        {"No to both",
         {2, 11, 20},
         {u("msgbox: Nein"), u("msgbox: Nein")},
         {measures, archive},
         false,
         true,
         false,
         false},
        {"without right 20 only the measure",
         {2, 11},
         {u("msgbox: Nein")},
         {measures},
         false,
         true,
         true,
         false},
        {"without the evaluation right nothing", {2, 20}, {}, {}, false, true, true, false},
    };
    finds();
    measureKind(Laenge, "Länge");
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID, LastChange) VALUES (11, 2, "
              "'alt', 'a11', '2026-01-02 03:04:05')"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one database, so a measure stored by an earlier round has to go before
        // the next count.
        execRaw(u("DELETE FROM tbFndMasse"));
        rights(c.held);
        Navigation::setAktAsgID(Grabung);
        frmFndGruppen *w = openWindow("Fundauswertung");
        ASSERT_EQ(ctl(w, "txtFndEinzelNr")->text(), u("1.1"));
        const int kind = w->CBMasse->findData(Laenge);
        ASSERT_GE(kind, 0);
        w->CBMasse->setCurrentIndex(kind);
        // Typed with a decimal comma; the stored value is expected as the number 12.5.
        w->txtMasse->setText(u("12,5"));
        ASSERT_TRUE(w->btnSpeichernMasse->isEnabled());
        // Loads the archive row of single find 11 although the evaluation mode is in front.
        // Changing the carton number afterwards sets archivChanged, which gives checkChanged() a
        // second thing to ask about.
        w->leseDatenArchiv(2, 11);
        ctl(w, "txtKartonNr")->setText(u("neu"));
        ASSERT_TRUE(w->archivChanged);
        script(c.answers);
        const int m = mark();
        // True in all four cases: neither a No nor a question left out for want of a right keeps
        // the user on the record.
        EXPECT_TRUE(w->checkChanged());
        EXPECT_EQ(textsSince(m), c.questions);
        for (int i = m; i < mark(); ++i)
            EXPECT_EQ(titleAt(i), u("Fund"));
        const QVariant stored = value("SELECT FndMasseWert FROM tbFndMasse WHERE FndMasseFndID = "
                                      "11 AND MasseBezeichnungID = 3501");
        if (c.measureStored)
            EXPECT_DOUBLE_EQ(stored.toDouble(), 12.5);
        else
            EXPECT_EQ(count("SELECT COUNT(*) FROM tbFndMasse"), 0);
        EXPECT_EQ(w->btnSpeichernMasse->isEnabled(), c.measurePending);
        EXPECT_EQ(w->txtMasse->text(), c.measurePending ? u("12,5") : QString());
        // Yes to the archive question stores the shown row (and turns
        // "Speichern" off); No and an unasked question store nothing.
        EXPECT_EQ(value("SELECT KartonNr FROM tbArchiv WHERE FndID = 11").toString(),
                  c.archiveStored ? u("neu") : u("alt"));
        EXPECT_EQ(w->btnArchivSpeichern->isEnabled(), !c.archiveStored);
        EXPECT_TRUE(w->btnArchivSpeichern->toolTip().isEmpty());
        EXPECT_EQ(w->archivChanged, c.archiveFlagAfter);
        // Clears what the case left pending, so that closing the window raises no question outside
        // the script. The carton number goes back to 'alt' for the next round.
        w->archivChanged = false;
        w->btnSpeichernMasse->setEnabled(false);
        execRaw(u("UPDATE tbArchiv SET KartonNr = 'alt' WHERE FndID = 11"));
        w->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(FindsShell, CompletingAPendingSingleFindKeepsTheWindowWithItsFindGroup)
{
    // The find group's recordset was released before the pending single find
    // was asked about: the window stayed open without its find group.
    rights({2, 11});
    finds();
    frmFndGruppen *w = openWindow("Fundauswertung");
    w->btnAdd_Click();
    // The caption "Cancel" is the sign that an add is pending; without it the close below would
    // have nothing to ask about.
    ASSERT_EQ(ctl<QPushButton>(w, "btnAdd")->text(), u("Cancel"));
    const QString addQuestion =
        u("Sie sollten erst entweder einen neuen Datensatz anlegen\r\n"
          "oder den aktuellen Vorgang abbrechen.\r\n"
          "Drücken Sie Ja um einen neuen Datensatz anzulegen\r\n"
          "Drücken Sie Nein um die Anlage eines neuen Datensatz abzubrechen.");
    script({u("msgbox: Ja")});
    int m = mark();
    // Yes means going on with the new record, so the close is refused and the add must still be
    // intact afterwards.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(textsSince(m), QStringList{addQuestion});
    // These two are assertions because the field read below needs an open recordset standing on a
    // row.
    ASSERT_TRUE(w->rs.isOpen());
    ASSERT_FALSE(w->rs.isEOF());
    EXPECT_EQ(w->rs.field(u("FndGrpID")).toLong(), 1);
    EXPECT_EQ(w->oRsFnd.editMode(), EditMode::Add);
    EXPECT_TRUE(w->ID_Rs.isOpen());
    EXPECT_EQ(ctl<QPushButton>(w, "btnAdd")->text(), u("Cancel"));
    // Completing it now stores it in its find group.
    ctl(w, "txtFndEinzelNr")->setText(u("1.3"));
    w->btnAktualisieren_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund WHERE FndGrpNr = 1 AND FndNr = '1.3'"), 1);
    m = mark();
    EXPECT_TRUE(w->close());
    // With the record stored no add is pending any more, so the second close goes through without
    // a question.
    EXPECT_EQ(textsSince(m), QStringList());
}

TEST_P(FindsShell, CancellingAPendingAddOnCloseClosesTheWindow)
{
    rights({2, 11});
    finds();
    frmFndGruppen *w = openWindow("Fundauswertung");
    w->btnAdd_Click();
    script({u("msgbox: Nein")});
    EXPECT_TRUE(w->close());
    // The window is still read after close(), so no events that could delete it may be processed
    // in between.
    EXPECT_FALSE(w->rs.isOpen());
    EXPECT_FALSE(w->oRsFnd.isOpen());
    // Only the two single finds created by finds() remain; the cancelled add left no row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbEFund"), 2);
}

TEST_P(FindsShell, ClosingForgetsTheWindowsStateAndReturnsToTheStoredExcavation)
{
    rights({2, 11, 19});
    finds();
    // Grabung is stored as the last excavation, while the filter below selects group "9" of
    // Nachbar. Opening therefore switches the current excavation, and closing has something to
    // return from.
    ASSERT_TRUE(Module1::saveLastAsg(Grabung));
    Navigation::setFndFilter(u("SELECT FndGrpID, FndNr, LastChange FROM tbFundGrp WHERE "
                               "FndNr = ?"),
                             QVariantList{u("9")});
    frmFndGruppen *w = openWindow();
    ASSERT_EQ(ctl(w, "txtFndNr")->text(), u("9"));
    EXPECT_EQ(Navigation::aktAsgID(), Nachbar);
    w->selectModeTab(u("Restaurierung"));
    // Set directly so that the checks after closing prove a reset rather than values that were
    // empty all along.
    w->formHauptText = u("Topf");
    w->formUnterText = u("Henkeltopf");
    EXPECT_TRUE(w->close());
    EXPECT_EQ(Navigation::aktAsgID(), Grabung);
    EXPECT_EQ(w->formHauptText, QString());
    EXPECT_EQ(w->formUnterText, QString());
    EXPECT_EQ(w->filterStr(), QString());
    EXPECT_TRUE(w->filterValues().isEmpty());
    // -1 and 0 stand for nothing chosen and no excavation; the next opening must not find values
    // from this one.
    EXPECT_EQ(w->matTabIndex[0], -1);
    EXPECT_EQ(w->fndAsgID, 0);
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_FALSE(w->ID_Rs.isOpen());
}

// Runs every test of the fixture once on SQLite and once on PostgreSQL, with the backend's name as
// the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Backends, FindsShell,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL),
                         DbTest::backendName);

} // namespace
