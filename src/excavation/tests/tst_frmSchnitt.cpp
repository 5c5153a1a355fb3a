// The trench window driven headless on both database kinds: its list and
// heading, adding and saving trenches with the field checks, the kept
// excavation, and its resize layout.
#include "excavation/frmSchnitt.h"

#include "core/Module1_cmdline.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

constexpr qint32 Testgrabung = 40;
constexpr qint32 Burgberg = 41;

class TrenchWindow : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 5, 1)"));
        Navigation::setAktUserID(1);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                  "(41, 'Burgberg')"));
        Navigation::setAktAsgID(Testgrabung);
    }
    void TearDown() override
    {
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Navigation::setGotoNew(false);
        Navigation::setGotoID(QString());
        FullSchemaDbTest::TearDown();
    }

    // A trench with its sort keys as the program derives them.
    void trench(qint32 id, const char *nr, qint32 asg, int sort1, const char *sort2, int sort3,
                const char *guid)
    {
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, "
                  "Sort3, mGUID) VALUES (%1, '%2', %3, %4, '%5', %6, '%7')")
                    .arg(id)
                    .arg(u(nr))
                    .arg(asg)
                    .arg(sort1)
                    .arg(u(sort2))
                    .arg(sort3)
                    .arg(u(guid)));
    }
    void fourTrenches()
    {
        trench(101, "10", Testgrabung, 10, " ", 0, "g101");
        trench(102, "2", Testgrabung, 2, " ", 0, "g102");
        trench(103, "2a", Testgrabung, 2, "a", 0, "g103");
        trench(104, "A1", Testgrabung, 0, "A", 1, "g104");
        trench(105, "A1", Burgberg, 0, "A", 1, "g105");
    }
    frmSchnitt *openWindow()
    {
        if (!area) {
            area = new QMdiArea;
            area->resize(1280, 900);
            area->show();
        }
        auto *w = new frmSchnitt;
        QMdiSubWindow *sub = area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        QCoreApplication::processEvents();
        return w;
    }
    template <class T = QLineEdit>
    static T *ctl(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    QStringList textsSince(int mark) const
    {
        QStringList out;
        const auto &t = dialogs().transcript();
        for (int i = mark; i < t.size(); ++i)
            out << t.at(i).value(u("text")).toString();
        return out;
    }
    static int mark() { return dialogs().transcript().size(); }

    QPointer<QMdiArea> area;
};

TEST_P(TrenchWindow, OpensOnTheExcavationsTrenchesInNumberOrder)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    QComboBox *goTo = ctl<QComboBox>(w, "CBSchGeheZu");
    ASSERT_NE(goTo, nullptr);
    QStringList numbers;
    for (int i = 0; i < goTo->count(); ++i)
        numbers << goTo->itemText(i);
    EXPECT_EQ(numbers, (QStringList{u("A1"), u("2"), u("2a"), u("10")}));
    EXPECT_EQ(goTo->itemData(0).toInt(), 104);
    EXPECT_EQ(w->rs.recordCount(), 4);
    EXPECT_EQ(ctl<QLabel>(w, "LabelAusgrabung")->text(), u("Testgrabung - Schnitt A1"));
    EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("A1"));
    EXPECT_FALSE(w->contentChanged);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    expectCaptionsFit(w);
}

TEST_P(TrenchWindow, AddStoresTheNewTrenchWithItsDateCoordinateSortKeysAndAuditRow)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_TRUE(w->UpdateModus);
    ctl(w, "txtSchnittName")->setText(u("12"));
    ctl(w, "txtAngelegt")->setText(u("01022020"));
    ctl(w, "txtKoord1X")->setText(u("2.25"));
    EXPECT_FALSE(w->contentChanged) << "typing while adding marks nothing";
    ctl<QPushButton>(w, "btnAktualisieren")->click();

    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = '12' AND SchnittAsgNr = 40")), 1);
    EXPECT_EQ(scalarRaw(u("SELECT SchnittAnlage FROM tbSchnitt WHERE SchnittNr = '12'"))
                  .toDateTime()
                  .date(),
              QDate(2020, 2, 1));
    EXPECT_DOUBLE_EQ(scalarRaw(u("SELECT SchnittKoord1X FROM tbSchnitt WHERE SchnittNr = '12'"))
                         .toDouble(),
                     2.25);
    EXPECT_EQ(scalarRaw(u("SELECT Sort1 FROM tbSchnitt WHERE SchnittNr = '12'")).toInt(), 12);
    EXPECT_EQ(scalarRaw(u("SELECT Sort2 FROM tbSchnitt WHERE SchnittNr = '12'")).toString(), u(" "));
    EXPECT_EQ(scalarRaw(u("SELECT Sort3 FROM tbSchnitt WHERE SchnittNr = '12'")).toInt(), 0);
    EXPECT_FALSE(scalarRaw(u("SELECT mGUID FROM tbSchnitt WHERE SchnittNr = '12'"))
                     .toString()
                     .isEmpty());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt' AND "
                      "Bezeichnung = '12'")),
              1);
    EXPECT_EQ(ctl(w, "txtKoord1X")->text(), u("2,250000"));
    EXPECT_EQ(ctl(w, "txtKoord2X")->text(), QString()) << "a stored 0 shows empty";
}

TEST_P(TrenchWindow, NumberRules)
{
    fourTrenches();
    frmSchnitt *w = openWindow(); // on A1 (104)
    QLineEdit *nr = ctl(w, "txtSchnittName");
    QPushButton *save = ctl<QPushButton>(w, "btnSpeichern");

    // Empty number.
    nr->setText(QString());
    int m = mark();
    script({u("msgbox: OK")});
    save->click();
    EXPECT_EQ(textsSince(m).value(0),
              u("Bitte eine Bezeichnung eingeben.\r\nDrücken Sie OK, um es zu wiederholen."));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = 'A1'")), 2);

    // Renaming onto another trench of the excavation: duplicate, no question
    // ("2A" matches "2a" without regard to case).
    nr->setText(u("2A"));
    m = mark();
    script({u("msgbox: OK")});
    save->click();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).value(0).startsWith(u("Der/die Schnitt existiert schon")));

    // The number of a trench of another excavation is free here... but A1
    // exists in both; a case change of the own number asks the rename
    // question, and Cancel shows the stored values again.
    nr->setText(u("a1"));
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("verworfen"));
    m = mark();
    script({u("msgbox: Abbrechen")});
    save->click();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).value(0).startsWith(u("Sie haben die Bezeichnung geändert.")));
    EXPECT_EQ(nr->text(), u("A1"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBeschreibung")->toPlainText(), QString());

    // An apostrophe is stored and labels the audit row.
    nr->setText(u("O'Brien"));
    script({u("msgbox: OK")});
    save->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID = 104 AND SchnittNr = "
                      "'O''Brien'")),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert' AND "
                      "Bezeichnung = 'O''Brien'")),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID = 105 AND SchnittNr = 'A1'")), 1);
}

TEST_P(TrenchWindow, NumbersOfAnotherExcavationAreFree)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    ctl<QPushButton>(w, "btnAdd")->click();
    ctl(w, "txtSchnittName")->setText(u("A1"));
    int m = mark();
    script({u("msgbox: OK")});
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    EXPECT_TRUE(textsSince(m).value(0).startsWith(u("Der/die Schnitt existiert schon")));
    EXPECT_TRUE(w->UpdateModus);
    // Number "0" and blanks are numbers too.
    ctl(w, "txtSchnittName")->setText(u("   "));
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = '   ' AND SchnittAsgNr = 40")), 1);
}

TEST_P(TrenchWindow, WriterRefusesACoordinateThatIsNoNumberBeforeStoringAnything)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    ctl(w, "txtSchnittName")->setText(u("A1"));
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("neu"));
    // Set without leaving the box, as Ctrl+S or the change question meet it.
    ctl(w, "txtKoord3Y")->setText(u("12a"));
    const int m = mark();
    script({u("msgbox: OK")});
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte eine gültige Zahl eingeben!")});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittBemerkung = 'neu'")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")), 0);
    EXPECT_TRUE(w->contentChanged);
}

TEST_P(TrenchWindow, RefusedDateKeepsTheRecordUnsaved)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    ctl(w, "txtAngelegt")->setText(u("31.02.2020"));
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("neu"));
    const int m = mark();
    script({u("msgbox: OK")});
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(m),
              QStringList{u("Sie müssen bei der ANGELEGT AM - Angabe ein gültiges Datum eingeben!")});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittBemerkung = 'neu'")), 0);
    EXPECT_TRUE(w->contentChanged);
}

TEST_P(TrenchWindow, LeavingACoordinateBoxFormatsOrKeepsTheFocus)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    area->activateWindow();
    QLineEdit *x1 = ctl(w, "txtKoord1X");
    QLineEdit *y1 = ctl(w, "txtKoord1Y");
    x1->setFocus();
    x1->setText(u("2.25"));
    y1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(x1->text(), u("2,250000"));

    y1->setText(u("12a"));
    const int m = mark();
    script({u("msgbox: OK")});
    x1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte eine gültige Zahl eingeben!")});
    EXPECT_EQ(y1->text(), u("12a"));
    EXPECT_EQ(QApplication::focusWidget(), y1);
}

TEST_P(TrenchWindow, WithoutExcavationAddingIsRefusedAndTheEmptyWindowCloses)
{
    Navigation::setAktAsgID(0);
    execRaw(u("DELETE FROM tbSchnitt"));
    const int m = mark();
    script({u("msgbox: OK")});
    QPointer<frmSchnitt> w = openWindow();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(textsSince(m).value(0), u("Erst eine Ausgrabung auswählen!"));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt")), 0);
}

TEST_P(TrenchWindow, KeepsTheExcavationOfItsLoad)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    Navigation::setAktAsgID(Burgberg);
    ctl<QPushButton>(w, "btnAdd")->click();
    ctl(w, "txtSchnittName")->setText(u("7"));
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    EXPECT_EQ(scalarRaw(u("SELECT SchnittAsgNr FROM tbSchnitt WHERE SchnittNr = '7'")).toInt(),
              Testgrabung);
    EXPECT_EQ(w->excavation(), Testgrabung);
}

TEST_P(TrenchWindow, NewTrenchRequestIsClearedWhetherUsedOrNot)
{
    // Empty list: adding starts because the list is empty; the request is
    // cleared all the same.
    Navigation::setGotoNew(true);
    frmSchnitt *w = openWindow();
    EXPECT_TRUE(w->UpdateModus);
    EXPECT_FALSE(Navigation::gotoNew());
}

TEST_P(TrenchWindow, GoToShowsTheTrenchOrSaysNothingWasFound)
{
    fourTrenches();
    frmSchnitt *w = openWindow();
    w->geheZu(101);
    EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("10"));
    const int m = mark();
    script({u("msgbox: OK")});
    w->geheZu(105); // a trench of another excavation
    EXPECT_EQ(textsSince(m), QStringList{u("Leider nichts gefunden!")});
    EXPECT_EQ(ctl(w, "txtSchnittName")->text(), u("10"));
}

SEDIMO_DB_BACKENDS(TrenchWindow);

TEST(TrenchLayout, FollowsTheWindowSize)
{
    const struct
    {
        int W, H;
        int frame3Width, frame2Top, frame4Left, frame1Left, frame1Width;
    } cases[] = {
        // c = (15240 - 405) / 3 = 4945
        {15240, 9090, 9890, 7720, 13530, 10160, 3235},
        // c = (19200 - 405) / 3 = 6265
        {19200, 13500, 12530, 12130, 17490, 12800, 4555},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.W);
        const frmSchnitt::Layout l = frmSchnitt::layoutFor(c.W, c.H, 0);
        EXPECT_EQ(l.Frame3.width(), c.frame3Width);
        EXPECT_EQ(l.Frame2.top(), c.frame2Top);
        EXPECT_EQ(l.Frame2.width(), c.W - 270);
        EXPECT_EQ(l.Frame3.height(), c.frame2Top - 375);
        EXPECT_EQ(l.Frame4.left(), c.frame4Left);
        EXPECT_EQ(l.Frame1.left(), c.frame1Left);
        EXPECT_EQ(l.Frame1.width(), c.frame1Width);
        EXPECT_EQ(l.txtBeschreibung.width(), c.frame3Width - 5160);
        EXPECT_EQ(l.txtBeschreibung.height(), l.Frame3.height() - 2415);
        EXPECT_EQ(l.LVBfn.width(), c.frame1Width - 420);
        EXPECT_EQ(l.LVQuellen.height(), l.Frame1.height() - 3795 - 360);
        EXPECT_EQ(l.LVBfnKomplex.height(), l.Frame3.height() - 6120);
        EXPECT_EQ(l.LabelAusgrabung.width(), c.frame3Width - 720);
    }
}

} // namespace
