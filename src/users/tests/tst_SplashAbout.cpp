/*
 * Checks the start splash and the about dialog: where the splash lies, how it gives way to
 * dialogs, which texts it shows, and what the about dialog reports and starts. The tests prepare
 * settings or registry values first, because the windows are checked right after they are built.
 * Message boxes are answered from a script queued beforehand, and the texts shown are read back
 * from a transcript. That transcript is shared by all steps of a test, so a step that checks its
 * own messages notes the length first.
 */
#include "users/frmAbout.h"
#include "users/frmSplash.h"
#include "users/UsersStartup.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_settings.h"
#include "core/TextLiterals.h"
#include "core/modRegistry.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestFixtures.h"

#include <QApplication>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

class SplashAbout : public SedimoTest
{
protected:
    // Texts of the message boxes shown after the first `from` dialogs.
    static QStringList messageTexts(qsizetype from = 0)
    {
        QStringList out;
        const QList<QJsonObject> &all = dialogs().transcript();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all.at(i).value(u("kind")).toString() == u("msgbox"))
                out.append(all.at(i).value(u("text")).toString());
        return out;
    }
    // Stores both coordinates as text under the key the splash itself reports, so a frmSplash
    // built afterwards finds them.
    static void storeLoginPlace(const char *left, const char *top)
    {
        modRegistry::writeValue(u("HKCU"), frmSplash::loginSettingsKeyPath(), u("MainLeft"), u("S"),
                                FieldValue(u(left)));
        modRegistry::writeValue(u("HKCU"), frmSplash::loginSettingsKeyPath(), u("MainTop"), u("S"),
                                FieldValue(u(top)));
    }
};

} // namespace

TEST_F(SplashAbout, SplashLiesOverTheLoginPlaceOrInTheMiddle)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize size(500, 300);
    // Each axis is decided on its own: a 0 centres that axis, any other value here is converted.
    // Centred, x is 1000 / 2 - 250 = 250 and y is 800 / 2 - 150 = 250. Converted, x is 329 - 250 =
    // 79 and y is 168.47 - 150, which ends as 18.
    struct Case
    {
        double left, top;
        QPoint expected;
    } cases[] = {
        {0, 0, QPoint(250, 250)},
        // (3000 + 1935) / 15 - 250 and (1500 + 1027) / 15 - 150
        {3000, 1500, QPoint(79, 18)},
        {3000, 0, QPoint(79, 250)},
        {0, 1500, QPoint(250, 18)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "/" << c.top);
        EXPECT_EQ(frmSplash::placement(c.left, c.top, screen, size), c.expected);
    }

    // The window reads the place the login window stored.
    storeLoginPlace("3000", "1500");
    frmSplash splash;
    EXPECT_EQ(splash.pos(), QPoint(79, 18));
}

// The splash of the start stays above every window; a question asked while
// it is up would lie under it. It steps aside for each dialog and comes back.
TEST_F(SplashAbout, TheSplashStepsAsideWhileADialogIsShownAndComesBackAfter)
{
    // Looks the splash up by object name among the top-level widgets, because showSplash hands the
    // test no pointer.
    const auto shownSplash = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u("frmSplash") && w->isVisible())
                return true;
        return false;
    };
    const auto shownBox = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox *>(w) && w->isVisible())
                return true;
        return false;
    };
    Users::showSplash();
    ASSERT_TRUE(shownSplash());

    // One of the program's own dialogs.
    QDialog probe;
    probe.setObjectName(u("dlgProbe"));
    // Starts as true, so the check below also fails if the handler is not run at all.
    bool splashDuringDialog = true;
    dialogs().setDialogHandler(u("dlgProbe"), [&](QDialog *d) {
        splashDuringDialog = shownSplash();
        d->accept();
    });
    DialogService::instance().exec(&probe);
    // The handler refers to local variables of this test, so it is taken out again before they go
    // out of scope.
    dialogs().setDialogHandler(u("dlgProbe"), {});
    EXPECT_FALSE(splashDuringDialog);
    EXPECT_TRUE(shownSplash());

    // A message box shown for a screenshot before its scripted answer.
    bool splashDuringBox = true;
    bool boxShown = false;
    // Fires from the event loop of the box while its scripted answer is still waiting. boxShown
    // proves that the look was taken at the right moment; a hidden splash alone would not show
    // that.
    QTimer::singleShot(20, [&] {
        splashDuringBox = shownSplash();
        boxShown = shownBox();
    });
    script({u("msgbox: Nein; wait 200")});
    EXPECT_EQ(DialogService::msgBox(u("Möchten Sie eine Ausgrabung importieren?"),
                                    MsgStyle::YesNo | MsgStyle::Question),
              MsgResult::No);
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(splashDuringBox);
    EXPECT_FALSE(shownBox());
    EXPECT_TRUE(shownSplash());

    // Once closed, a dialog brings no splash back.
    Users::closeSplash();
    // With the splash closed beforehand, the end of this box must not run the step that brings a
    // hidden splash back.
    script({u("msgbox: OK")});
    DialogService::msgBox(u("Fertig"));
    EXPECT_FALSE(shownSplash());
}

TEST_F(SplashAbout, SplashTextsAndMakerLinesStandWhereTheyBelong)
{
    frmSplash splash;
    EXPECT_EQ(splash.statusText(), u("Programm wird geladen..."));
    splash.showLoadData();
    EXPECT_EQ(splash.statusText(),
              u("Daten werden geladen.\nDieser Vorgang kann etwas länger dauern..."));
    splash.showRepair();
    EXPECT_EQ(splash.statusText(), u("Datenbank wird komprimiert und gesichert, bitte warten..."));
    EXPECT_TRUE(splash.isVisible());

    auto *back = splash.findChild<QLabel *>(u("ImageBack"));
    auto *company = splash.findChild<QLabel *>(u("lblCompany"));
    ASSERT_TRUE(back && company);
    EXPECT_EQ(back->geometry(), splash.rect());
    // QRect::right() is left + width - 1, so the 1 is added to get the true edge, which lies 120
    // pixels inside the picture.
    EXPECT_EQ(company->geometry().right() + 1, back->width() - 120);
    for (const char *name : {"Label1", "Label3", "lblYear"}) {
        SCOPED_TRACE(name);
        auto *l = splash.findChild<QLabel *>(u(name));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->x(), company->x());
    }
}

// The product picture leads to the maker's web site only where the
// installation set one up; no address is built in.
TEST_F(SplashAbout, ThePictureLeadsToTheMakersSiteOnlyWhereOneIsSetUp)
{
    const struct
    {
        const char *web;
        bool link;
    } cases[] = {{"", false}, {" www.grabungsfirma.example ", true}};
    // The hand cursor stands for the link. The second value has blanks on both sides and must
    // still count as set up.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.web);
        ASSERT_TRUE(Module1::Write_INI(u("Support"), u("Web"), u(c.web)));
        frmAbout about;
        auto *picture = about.findChild<QLabel *>(u("Picture2"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->cursor().shape() == Qt::PointingHandCursor, c.link);
    }
}

TEST_F(SplashAbout, AboutShowsNameVersionAndMode)
{
    // The last part is padded to three digits: 5 becomes 005.
    EXPECT_EQ(frmAbout::versionLine(1, 6, 5), u("Version:           1.6.005"));
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), u("Info Sedimo"));
    EXPECT_EQ(about.findChild<QLabel *>(u("lblTitle"))->text(), u("Sedimo"));
    const QString info = about.findChild<QLabel *>(u("lbSoftInfo"))->text();
    EXPECT_EQ(info, frmAbout::versionLine(SEDIMO_VERSION_MAJOR, SEDIMO_VERSION_MINOR,
                                          SEDIMO_VERSION_PATCH)
                        + u("\nGetUI: ") + Module1::uiModeText());
    EXPECT_TRUE(about.findChild<QLabel *>(u("lblDescription"))->text().startsWith(
        u("Softwareunterstützung zur Verwaltung")));
}

TEST_F(SplashAbout, SystemInformationStartsOnlyAProgramThatIsThere)
{
    const QString msinfo = u("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    const QString location = u("SOFTWARE\\Microsoft\\Shared Tools Location");
    const QString unavailable = u("Systeminformationsprogramm zur Zeit nicht verfügbar.");
    // One round of the lookup: the registry value to write, if any, and whether the message is
    // expected. An empty key writes nothing; a path to a missing file and a folder lacking the
    // program must both end in the message.
    struct Case
    {
        const char *name;
        QString key, value, data;
        bool message;
    } cases[] = {
        {"no entry", QString(), QString(), QString(), true},
        {"missing program", msinfo, u("PATH"), dataPath(u("fehlt/msinfo")), true},
        {"folder without the program", location, u("MSINFO"), dataDir(), true},
        {"program present", msinfo, u("PATH"), u("/bin/true"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes all four key and value pairs, since an entry left from the round before could
        // satisfy the lookup and hide the case under test.
        for (const QString &k : {msinfo, location})
            for (const QString &v : {u("PATH"), u("MSINFO")})
                modRegistry::deleteValue(u("HKLM"), k, v);
        if (!c.key.isEmpty())
            modRegistry::writeValue(u("HKLM"), c.key, c.value, u("S"), FieldValue(c.data));
        const qsizetype before = dialogs().transcript().size();
        // An answer is queued only where a box is expected; in the last round the list of new
        // messages must stay empty.
        if (c.message)
            script({u("msgbox: OK")});
        frmAbout about;
        about.findChild<QPushButton *>(u("cmdSysInfo"))->click();
        EXPECT_EQ(messageTexts(before), c.message ? QStringList{unavailable} : QStringList{});
    }
    QString value;
    // A value that does not exist is reported by the return value, and the output string stays
    // empty.
    EXPECT_FALSE(frmAbout::GetKeyValue(0x80000002u, msinfo, u("Fehlt"), value));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(SplashAbout, CaptionsFitAtTheDesignSize)
{
    frmAbout about;
    expectCaptionsFit(&about);
    frmSplash splash;
    expectCaptionsFit(&splash);
    // The status texts differ in length and line count, so the fit is checked again after each
    // change.
    splash.showRepair();
    expectCaptionsFit(&splash);
    splash.showLoadData();
    expectCaptionsFit(&splash);
    splash.close();
}
