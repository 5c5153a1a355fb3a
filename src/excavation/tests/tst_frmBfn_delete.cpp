// Deleting a feature in the feature window on both database kinds: records
// that still hang on the feature refuse the delete whatever the window
// shows; a delete takes the feature's stratum row, relations, shapes, source
// links and drawing rows with it, or nothing at all.
#include "MainFrame.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmBfn.h"

#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_opener.h"
#include "shell/frmMain.h"
#include "testsupport/TestDb.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace {

// Both texts are compared with the recorded dialogs as a whole, so any change of wording in the
// window must be made here as well.
const char *const Refused = "Es stehen noch andere Daten mit dem Befund in Beziehung. Löschen "
                            "Sie bitte erst die anderen Datensätze!";
const char *const Question = "Möchten Sie diesen Befund löschen?";

// Fixture for deleting: user 1 has the right 1 from the start and excavation 40 is current but
// empty. Each test creates its own features.
class FeatureDelete : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
        Navigation::setAktUserID(1);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (40, 'Testgrabung', 1)"));
        Navigation::setAktAsgID(40);
        Excavation::registerWindows();
        main = MainFrame::open();
    }
    void TearDown() override
    {
        MainFrame::close(main);
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }
    // Features "1", "2", "3" (ids 201..203) in number order.
    void threeFeatures(int n = 3)
    {
        // For i = 2 this gives BfnID 202, number '2', Sort1 2 and mGUID 'g202'; arg() fills every
        // place with the same marker. The fixed step of 200 is what openOn() relies on.
        for (int i = 1; i <= n; ++i)
            execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) "
                      "VALUES (%1, '%2', 40, %2, ' ', 0, 'g%1')")
                        .arg(200 + i)
                        .arg(i));
    }
    // Opens the window and moves it to a feature by id: "2" becomes 202. Without a feature window
    // it returns null, which callers assert on.
    frmBfn *openOn(const char *nr)
    {
        QPointer<QWidget> w = Navigation::LoadNewDoc(3);
        QCoreApplication::processEvents();
        auto *f = qobject_cast<frmBfn *>(w.data());
        if (f)
            f->suchBfnNr(200 + QString::fromUtf8(nr).toInt());
        return f;
    }
    QString shown(frmBfn *w) { return w->findChild<QLineEdit *>(u("txtBfn"))->text(); }
    void clickDelete(frmBfn *w) { w->findChild<QPushButton *>(u("btnDelete"))->click(); }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }

    QPointer<frmMain> main;
};

// Every kind of record that names the feature refuses the delete, also
// those the window's lists do not show at the moment.
TEST_P(FeatureDelete, DependentRecordsRefuseTheDelete)
{
    // Each case hangs a single row of one table on feature 202. In the relation case 202 is the
    // first feature of the pair; as the second one it does not refuse, and the relation is deleted
    // along, as the next test shows.
    const struct
    {
        const char *name;
        const char *insert;
    } cases[] = {
        {"Phase", "INSERT INTO tbBfnBaubezug (BfnID, BauPhaseID) VALUES (202, 5)"},
        {"Angabe", "INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe) VALUES (7, 202, 1)"},
        {"Komplex", "INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (202, 5)"},
        {"Relation als erster Befund",
         "INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID) VALUES (7, 202, 203)"},
        {"Schnitt", "INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (202, 5)"},
        {"Fläche", "INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (202, 5)"},
        {"Quadrant", "INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBfnID) VALUES (7, 202)"},
        {"Befundfläche",
         "INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBfnID) VALUES (7, 202)"},
        {"Fundgruppe", "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr) VALUES "
                       "(7, '1', 40, 202)"},
        {"Bestattung", "INSERT INTO tbBestattungen (BestattungID, BfnID) VALUES (7, 202)"},
    };
    // Created once for all cases, since every delete is refused and feature 202 must still be
    // there for the next one.
    threeFeatures();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u(c.insert));
        frmBfn *w = openOn("2");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(shown(w), u("2"));
        // Only an OK is scripted: the refusal has to come instead of the question, not after it.
        script({u("msgbox: OK")});
        const int from = mark();
        clickDelete(w);
        // Comparing the whole list also proves that exactly one message was shown.
        EXPECT_EQ(textsSince(from), QStringList(u(Refused)));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID = 202")), 1);
        EXPECT_EQ(shown(w), u("2"));
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            delete sub;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Empties all the tables used in the cases, or a leftover row would refuse the next delete
        // and hide a missing check.
        for (const char *t : {"tbBfnBaubezug", "tbBefAngabe", "tbBfnKomplexZuordnung", "tbStrat",
                              "tbSchnittZuordnung", "tbFlaechenZuordnung", "tbQuadrant",
                              "tbBfnFlaeche", "tbFundGrp", "tbBestattungen"})
            execRaw(u("DELETE FROM ") + u(t));
    }
}

TEST_P(FeatureDelete, DeleteTakesStratumRelationsShapesLinksAndDrawingsAlong)
{
    threeFeatures();
    // Most tables here get one row that must go and one that must stay, so a delete that takes too
    // much fails as well as one that takes too little.
    execRaw(u("INSERT INTO tbStratum (StratumID, BfnID, StratumName) VALUES (1, 202, '2'), "
              "(2, 203, '3')"));
    // The first relation names 202 as its second feature and goes. The second joins 203 and 201
    // and has to stay.
    execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID) VALUES (1, 203, 202), "
              "(2, 203, 201)"));
    // All three shapes belong to 202 and differ only in ShapeArt: 5 and 8 are deleted, 2 stays.
    // The coordinates must follow their shapes, which leaves one row of three.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (1, 0, 202, 5, 5, 0), (2, 0, 202, 5, 8, 0), "
              "(3, 0, 202, 5, 2, 0)"));
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ) VALUES (1, 1, 0, 0, 0), (2, 1, 0, 0, 0), "
              "(3, 1, 0, 0, 0)"));
    // Both links carry the BezugID 202 and differ only in their category. One has to stay, so the
    // id alone must not decide.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
              "QuellenBezugKategorie) VALUES (1, 9, 202, 391), (2, 9, 202, 390)"));
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName) VALUES (1, 202, 'plan')"));
    frmBfn *w = openOn("2");
    ASSERT_NE(w, nullptr);
    script({u("msgbox: Ja")});
    const int from = mark();
    clickDelete(w);
    EXPECT_EQ(textsSince(from), QStringList(u(Question)));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID = 202")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratum")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStrat")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 1);
    EXPECT_EQ(count(u("SELECT ShapeArt FROM tbShapes")), 2);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbCad")), 0);
    // The deletion is logged under 'TbBefund', whereas the add tests look for 'tbBefund'; the
    // spelling matters where the database compares case.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'TbBefund' AND "
                      "Vorgang = 'gelöscht'")),
              1);
    // The following feature is shown.
    EXPECT_EQ(shown(w), u("3"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FeatureDelete, PositionAfterwards)
{
    // From the middle the window moves on to the next feature, from the last one back to the one
    // before, and with none left it closes.
    const struct
    {
        const char *deleted;
        int features;
        const char *shownAfter; // nullptr: the window closes
    } cases[] = {{"2", 3, "3"}, {"3", 3, "2"}, {"1", 1, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.deleted);
        execRaw(u("DELETE FROM tbBefund WHERE BfnID <> 0"));
        threeFeatures(c.features);
        // Guarded, because deleting the only feature may destroy the window during the click.
        QPointer<frmBfn> w = openOn(c.deleted);
        ASSERT_NE(w, nullptr);
        script({u("msgbox: Ja")});
        clickDelete(w);
        // Lets a closing window really go before its state is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID <> 0")), c.features - 1);
        if (c.shownAfter) {
            ASSERT_FALSE(w.isNull());
            EXPECT_EQ(shown(w), u(c.shownAfter));
        } else {
            // The window counts as closed if it is destroyed or if the main window has no child
            // window left.
            EXPECT_TRUE(w.isNull() || main->mdiArea()->subWindowList().isEmpty());
        }
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            delete sub;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A failing step rolls the whole delete back: the feature keeps its row and
// its stratum row, and no audit row claims a deletion.
TEST_P(FeatureDelete, FailedStepLeavesEverythingInPlace)
{
    threeFeatures();
    execRaw(u("INSERT INTO tbStratum (StratumID, BfnID, StratumName) VALUES (1, 202, '2')"));
    frmBfn *w = openOn("2");
    ASSERT_NE(w, nullptr);
    // Takes away a table that the delete also has to clear, after the window has opened, so that
    // the failure happens in the middle of the delete.
    execRaw(u("ALTER TABLE tbCad RENAME TO tbWeg"));
    // The question is answered with yes first; the error message follows from the failing step.
    script({u("msgbox: Ja"), u("error: 2")});
    clickDelete(w);
    execRaw(u("ALTER TABLE tbWeg RENAME TO tbCad"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID = 202")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratum")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht'")), 0);
    // The window must not move on to feature 3 as it does after a successful delete.
    EXPECT_EQ(shown(w), u("2"));
}

TEST_P(FeatureDelete, AnswerNoOrMissingRightDeletesNothing)
{
    threeFeatures();
    frmBfn *w = openOn("2");
    ASSERT_NE(w, nullptr);
    script({u("msgbox: Nein")});
    clickDelete(w);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID <> 0")), 3);
    // The right goes while the window is open, so the state of its button may still date from
    // before.
    execRaw(u("DELETE FROM tbUserRights"));
    const int from = mark();
    // Called directly to reach the handler whatever the button's state. The empty list below shows
    // that the right is asked before the question is.
    w->btnDelete_Click();
    EXPECT_EQ(textsSince(from), QStringList());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID <> 0")), 3);
}

SEDIMO_DB_BACKENDS(FeatureDelete);

} // namespace
