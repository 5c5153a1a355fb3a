// The go-to option pop-up in its three modes, against stand-ins for the
// excavation, finds and museum windows.
#include "search/frmAsgSucheOpt.h"

#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestFixtures.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

// Stands in for the finds window: the classes its single find is moved to.
class MaterialProbe : public QObject
{
    Q_OBJECT
public:
    // Q_INVOKABLE lets a caller that holds just a QObject pointer reach the method by its name.
    // Each call appends instead of overwriting, so a move made too early or twice shows up in the
    // list.
    Q_INVOKABLE void changeMaterial(int destMat) { movedTo << destMat; }
    QList<int> movedTo;
};

// Stands in for the excavation and the museum window: the key option and
// the refills of the list it decides.
class KeyProbe : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int SearchOpt MEMBER SearchOpt)
public:
    explicit KeyProbe(const char *name) { setObjectName(QLatin1String(name)); }
    // Both refills note the key in force at that moment. One entry therefore proves that a refill
    // took place and also which option it would have worked with.
    Q_INVOKABLE void fillAsgNr() { refilledWith << SearchOpt; }
    Q_INVOKABLE void fillMusObjNr() { refilledWith << SearchOpt; }
    // The property above is bound to this member, so a write through setProperty() lands here
    // directly, without a setter.
    int SearchOpt = 0;
    QList<int> refilledWith;
};

namespace {

// What the pop-up showed: caption, height, visible option captions, the
// checked option (twips), the top of "OK" (pixels).
struct Shown
{
    QString caption;
    int heightTw = 0;
    QStringList options;
    // Options count from 0, so -1 stands for "none checked".
    int checked = -1;
    int okTop = 0;
};

// Has to run while the dialog is open. The checks are EXPECT, not ASSERT, because GoogleTest's
// fatal assertions cannot be used in a function that returns a value.
Shown read(QDialog *d)
{
    Shown s;
    s.caption = d->windowTitle();
    s.heightTw = Twips::fromPixels(d->height());
    for (int i = 0; i < frmAsgSucheOpt::OptionCount; ++i) {
        auto *o = d->findChild<QRadioButton *>(QStringLiteral("optSearch(%1)").arg(i));
        EXPECT_NE(o, nullptr) << i;
        if (!o)
            continue;
        // isVisibleTo() asks whether the option would show once the dialog does, so the answer
        // does not depend on the dialog's own state. Captions are collected in index order, which
        // makes the later list comparisons check the order too.
        if (o->isVisibleTo(d))
            s.options << o->text();
        if (o->isChecked())
            s.checked = i;
    }
    // Kept in pixels, because a design value such as 1000 twips is no whole number of pixels at 15
    // twips each and would not survive the way back. The heights compared in twips (2355, 2685,
    // 1710) are multiples of 15.
    s.okTop = d->findChild<QPushButton *>(QStringLiteral("btnOK"))->y();
    return s;
}

class AsgSucheOpt : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // The factory runs when the opener is asked for the window, not here. The museum window is
        // left unregistered on purpose: tests that need it register it themselves, and one test
        // relies on its absence.
        Navigation::registerWindow(QStringLiteral("frmAsgEingabe"), [this](qint16) {
            excavation = new KeyProbe("frmAsgEingabe");
            return excavation.data();
        });
    }
    void TearDown() override
    {
        // The registered factories capture this fixture, so they have to go before it does.
        Navigation::resetOpenerForTests();
        delete excavation.data();
        delete museum.data();
        SedimoTest::TearDown();
    }
    KeyProbe *excavationWindow()
    {
        // The opener calls the factory from SetUp(), which fills the pointer returned below. If it
        // did not, the result is null, which is why the callers assert on it first.
        Navigation::LoadNewDoc(4);
        return excavation.data();
    }
    // QPointer turns null when a window is deleted elsewhere, so the deletes in TearDown() cannot
    // hit the same object twice.
    QPointer<KeyProbe> excavation, museum;
};

TEST_F(AsgSucheOpt, EachModeShowsItsCaptionHeightOptionsAndButton)
{
    KeyProbe *w = excavationWindow();
    ASSERT_NE(w, nullptr);
    // Set before the pop-up opens, because this mode takes its preselected option from the
    // window's current key.
    w->SearchOpt = 2;
    Shown shown;
    // SEDIMO_SHOT_DIR keeps a picture of each mode for a person to look at.
    const QString shots = qEnvironmentVariable("SEDIMO_SHOT_DIR");
    // Runs while the pop-up is open. It reads everything first and clicks "OK" last, since that
    // click ends the dialog and lets the show call return.
    const auto take = [&](QDialog *d) {
        shown = read(d);
        expectCaptionsFit(d);
        if (!shots.isEmpty())
            d->grab().save(shots + u("/frmAsgSucheOpt-") + d->windowTitle().left(4) + u(".png"));
        // No close box: "OK" is the only way out.
        EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(d->findChild<QPushButton *>(u("btnOK"))->isDefault());
        d->findChild<QPushButton *>(u("btnOK"))->click();
    };
    dialogs().setDialogHandler(u("frmAsgSucheOpt"), take);
    frmAsgSucheOpt::showOptions();
    EXPECT_EQ(shown.caption, u("Gehe zu..."));
    EXPECT_EQ(shown.heightTw, 2355);
    EXPECT_EQ(shown.options, (QStringList{u("Bezeichnung"), u("Lfd-Nr."), u("Kennzeichen"),
                                          u("Grabungs-Nummern"), u("Lage")}));
    EXPECT_EQ(shown.checked, 2);
    EXPECT_EQ(shown.okTop, Twips::toPixels(1590));

    MaterialProbe finds;
    dialogs().setDialogHandler(u("frmAsgSucheOpt"), take);
    // The receiver is passed in directly here, whereas the other two modes reach their window
    // through the opener.
    frmAsgSucheOpt::showChangeMaterial(3, &finds);
    EXPECT_EQ(shown.caption, u("Material ändern"));
    EXPECT_EQ(shown.heightTw, 2685);
    EXPECT_EQ(shown.options, (QStringList{u("Keramik"), u("Glas"), u("Metall"), u("Organisch"),
                                          u("Stein"), u("Sonstiges")}));
    EXPECT_EQ(shown.checked, 3);
    EXPECT_EQ(shown.okTop, Twips::toPixels(1950));
    // "OK" untouched hands the preselected class on.
    EXPECT_EQ(finds.movedTo, QList<int>{3});

    Navigation::registerWindow(u("frmMuseum"), [this](qint16) {
        museum = new KeyProbe("frmMuseum");
        return museum.data();
    });
    dialogs().setDialogHandler(u("frmAsgSucheOpt"), take);
    frmAsgSucheOpt::showMuseumSortOptions(1);
    EXPECT_EQ(shown.caption, u("Sortierung ändern"));
    EXPECT_EQ(shown.heightTw, 1710);
    EXPECT_EQ(shown.options,
              (QStringList{u("Objektbezeichnung"), u("Inventarnummer"), u("weitere Inv.-Nr.")}));
    EXPECT_EQ(shown.checked, 1);
    EXPECT_EQ(shown.okTop, Twips::toPixels(1000));
    ASSERT_NE(museum.data(), nullptr);
    // The option was not touched, yet "OK" refills once with the key passed in.
    EXPECT_EQ(museum->refilledWith, QList<int>{1});
}

TEST_F(AsgSucheOpt, TheKeyModesSetTheKeyAtTheClickAndOkOnlyRefills)
{
    KeyProbe *w = excavationWindow();
    ASSERT_NE(w, nullptr);
    // The middle case closes the pop-up without "OK": the key goes from 3 to 1 and stays there,
    // but no refill follows.
    const struct
    {
        int option;
        bool ok;
        QList<int> refills;
    } cases[] = {{3, true, {3}}, {1, false, {}}, {4, true, {4}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        // All rounds share one window, so the refills of the round before must be dropped.
        w->refilledWith.clear();
        int seenBeforeOk = -1;
        dialogs().setDialogHandler(u("frmAsgSucheOpt"), [&](QDialog *d) {
            d->findChild<QRadioButton *>(QStringLiteral("optSearch(%1)").arg(c.option))->click();
            seenBeforeOk = w->SearchOpt;
            if (c.ok)
                d->findChild<QPushButton *>(u("btnOK"))->click();
            else
                d->close();
        });
        frmAsgSucheOpt::showOptions();
        EXPECT_EQ(seenBeforeOk, c.option);
        EXPECT_EQ(w->SearchOpt, c.option);
        EXPECT_EQ(w->refilledWith, c.refills);
    }
}

TEST_F(AsgSucheOpt, TheMuseumKeyIsSetAtTheClick)
{
    Navigation::registerWindow(u("frmMuseum"), [this](qint16) {
        museum = new KeyProbe("frmMuseum");
        return museum.data();
    });
    int seenBeforeOk = -1;
    dialogs().setDialogHandler(u("frmAsgSucheOpt"), [&](QDialog *d) {
        d->findChild<QRadioButton *>(u("optSearch(2)"))->click();
        // The window has to exist while the pop-up is still open. If it did not, -1 would fail the
        // comparison with 2 below.
        seenBeforeOk = museum ? museum->SearchOpt : -1;
        d->findChild<QPushButton *>(u("btnOK"))->click();
    });
    frmAsgSucheOpt::showMuseumSortOptions(0);
    EXPECT_EQ(seenBeforeOk, 2);
    ASSERT_NE(museum.data(), nullptr);
    // A single entry shows that the click on the option did not refill as well.
    EXPECT_EQ(museum->refilledWith, QList<int>{2});
}

TEST_F(AsgSucheOpt, MaterialModeMovesOnlyAtOk)
{
    MaterialProbe finds;
    dialogs().setDialogHandler(u("frmAsgSucheOpt"), [&](QDialog *d) {
        d->findChild<QRadioButton *>(u("optSearch(5)"))->click();
        // Checked between the two clicks: choosing class 5 has moved nothing yet.
        EXPECT_TRUE(finds.movedTo.isEmpty());
        d->findChild<QPushButton *>(u("btnOK"))->click();
    });
    frmAsgSucheOpt::showChangeMaterial(0, &finds);
    EXPECT_EQ(finds.movedTo, QList<int>{5});
}

TEST_F(AsgSucheOpt, WithoutTheMuseumWindowTheOpenerReportsTheFaultAndNothingOpens)
{
    // Supplies the answer to the error message that the opener is expected to show.
    script({u("error: 2")});
    const int m = mark();
    frmAsgSucheOpt::showMuseumSortOptions(0);
    const QStringList texts = textsSince(m);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(kindsSince(m), QStringList{u("error")});
    EXPECT_TRUE(texts.first().contains(u("keine Fensterfabrik registriert")))
        << texts.first().toStdString();
}

// Needs no fixture, as the placement is computed from its arguments alone. For the 161 x 179
// pop-up, pointer y 400 gives 400 - 15 - 179 = 206, and 100 gives -94, which is raised to 0. At x
// 1250 the left edge is held at 1280 - 161 = 1119.
TEST(AsgSucheOptPlace, OpensAboveThePointerAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    const struct
    {
        QPoint pointer;
        QPoint at;
    } cases[] = {
        {{500, 400}, {500, 206}},  // lower edge 15 px above the pointer
        {{500, 100}, {500, 0}},    // near the top edge: inside the screen
        {{1250, 600}, {1119, 406}}, // near the right edge
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pointer.y());
        EXPECT_EQ(frmAsgSucheOpt::placeAtPointer(c.pointer, QSize(161, 179), screen), c.at);
    }
    // A screen area that does not start at the origin (a panel at the top).
    EXPECT_EQ(frmAsgSucheOpt::placeAtPointer({10, 50}, QSize(161, 179), QRect(0, 30, 800, 600)),
              QPoint(10, 30));
}

} // namespace

#include "tst_frmAsgSucheOpt.moc"
