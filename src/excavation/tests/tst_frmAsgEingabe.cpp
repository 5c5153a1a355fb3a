// The excavation window driven headless: its layout, opening on the
// current excavation, reading and writing the record with its checks, the
// save commands and the unsaved-change question, on both database kinds.
#include "AsgWindowFixture.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "shell/frmMain.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

TEST(AsgLayout, ReproducesTheWorkedExampleForALargeWindow)
{
    const QHash<QString, QRect> r = frmAsgEingabe::layoutFor(19200, 12000, 80,
                                                             frmAsgEingabe::designRects());
    auto at = [&](const char *n) { return r.value(QLatin1String(n)); };
    EXPECT_EQ(at("FrameNavigation").top(), 10630);
    EXPECT_EQ(at("FrameNavigation").width(), 18850);
    EXPECT_EQ(at("Frame1").height(), 10410);
    EXPECT_EQ(at("CBEPSG").top(), 9880);
    EXPECT_EQ(at("lblFieldLabel(18)").top(), 9940);
    EXPECT_EQ(at("txtBemerkung").height(), 2660);
    for (const char *n : {"btnTvAsgAkualisieren", "btnDrucken", "btnKoordinaten"})
        EXPECT_EQ(at(n).top(), 9305) << n;
    EXPECT_EQ(at("txtSearch(0)").top(), 8730);
    EXPECT_EQ(at("btnSearch(0)").top(), 8730);
    EXPECT_EQ(at("TVAsg").size(), QSize(9410, 8185));
    EXPECT_EQ(at("TVAsg2"), at("TVAsg"));
    EXPECT_EQ(at("LVQuellen").size(), QSize(9420, 8710));
    EXPECT_EQ(at("btnSearch(0)").left(), 17675);
    EXPECT_EQ(at("txtSearch(0)").width(), 8385);
    EXPECT_EQ(at("LVBenutzer").height(), 6000);
    EXPECT_EQ(at("LVBenutzer").top(), 4830);
    // The left and middle columns never move.
    EXPECT_FALSE(r.contains(u("FrameAsg")));
    EXPECT_FALSE(r.contains(u("LVMA")));
}

TEST(AsgLayout, LargerWindowMovesBottomRowsDownAndWidensThePane)
{
    const auto design = frmAsgEingabe::designRects();
    const auto small = frmAsgEingabe::layoutFor(19200, 12000, 80, design);
    const auto large = frmAsgEingabe::layoutFor(24000, 15000, 80, design);
    for (const char *n : {"CBEPSG", "optZeit(0)", "btnDrucken", "txtSearch(0)"})
        EXPECT_EQ(large.value(QLatin1String(n)).top() - small.value(QLatin1String(n)).top(), 3000)
            << n;
    EXPECT_EQ(large.value(u("TVAsg")).width() - small.value(u("TVAsg")).width(), 4800);
    EXPECT_EQ(large.value(u("txtSearch(0)")).width() - small.value(u("txtSearch(0)")).width(),
              4800);
}

TEST(AsgLayout, TinyWindowGivesNoNegativeSizes)
{
    const auto r = frmAsgEingabe::layoutFor(1000, 1000, 80, frmAsgEingabe::designRects());
    for (auto it = r.cbegin(); it != r.cend(); ++it) {
        EXPECT_GE(it.value().width(), 0) << it.key().toStdString();
        EXPECT_GE(it.value().height(), 0) << it.key().toStdString();
    }
}

TEST(AsgControls, EveryControlIsThereUnderItsNameAndNoCaptionIsCut)
{
    frmAsgEingabe w;
    for (const char *n :
         {"Frame1", "FrameNavigation", "FrameAsg", "FrameAsg2", "txtAsgTxt", "CBMassnahme",
          "optGrabung", "optSchnell", "optEinzel", "txtAsgOrt", "txtAsgStadt", "txtAsgKreis",
          "txtAsgRegBez", "txtAsgStr", "txtAsgVon", "txtAsgBis", "txtKNr", "DCAsgZusatz",
          "txtMKZNummer", "txtAsgAusgraeber", "CBObjektArt", "txtObjArt", "CBDatierung",
          "CBDatierung2", "txtJahrVon", "txtJahrBis", "LVMA", "txtBemerkung", "CBEPSG",
          "FrameAuswertung", "OptAuswertung(0)", "OptAuswertung(1)", "OptAuswertung(2)",
          "TVAsg", "TVAsg2", "LVQuellen", "txtSearch(0)", "btnSearch(0)",
          "btnTvAsgAkualisieren", "btnDrucken", "btnKoordinaten", "cmdShowFupu",
          "lblGrabStruktur", "optZeit(0)", "optZeit(1)", "LVBenutzer", "btnAnfang",
          "btnZurueck", "btnVor", "btnEnde", "btnAdd", "btnDelete", "btnGehZu", "CBAsgNr",
          "btnAktualisieren", "btnSpeichern", "btnFreigabe"})
        EXPECT_NE(w.findChild<QWidget *>(QLatin1String(n)), nullptr) << n;
    for (int i = 0; i <= 18; ++i)
        EXPECT_NE(w.findChild<QWidget *>(QStringLiteral("lblFieldLabel(%1)").arg(i)), nullptr)
            << i;
    expectCaptionsFit(&w);
}

class AsgDb : public AsgWindowDb
{
protected:
    void excavation(qint32 id, const char *name, const char *more = "")
    {
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgKNr, AsgJahrVon, AsgVon, AsgAenID, "
                  "AsgBearbeiterIn, FndStID, AsgZeit, LastChange%1) VALUES (%2, '%3', 'K7', 800, "
                  "'2020-05-04 00:00:00', 7, 7, 0, 1, '2024-01-01 10:00:00'%4)")
                    .arg(QLatin1String(*more ? ", AsgBemerkung" : ""))
                    .arg(id)
                    .arg(u(name))
                    .arg(*more ? u(", '") + u(more) + u("'") : QString()));
    }
    // Three excavations, the second the current one.
    void three()
    {
        excavation(10, "Alpha");
        excavation(20, "Beta", "Notiz");
        excavation(30, "Gamma");
        Navigation::setAktAsgID(20);
    }
    QString value(const char *column, qint32 id)
    {
        return scalarRaw(u("SELECT %1 FROM tbAusgrab WHERE AsgID = %2")
                             .arg(QLatin1String(column))
                             .arg(id))
            .toString();
    }
};

TEST_P(AsgDb, OpensOnTheCurrentExcavationAndStoresItAsTheLast)
{
    three();
    EXPECT_TRUE(Navigation::hasDocumentWindow(4));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Ausgrabung Verwaltung "));
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBemerkung")->toPlainText(), u("Notiz"));
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 3    Aktueller Datensatz Nr: 2"));
    Navigation::setAktAsgID(0);
    ASSERT_TRUE(Module1::loadLastAsg());
    EXPECT_EQ(Navigation::aktAsgID(), 20);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(AsgDb, CurrentExcavationNotInTheListOpensOnTheFirst)
{
    three();
    Navigation::setAktAsgID(99);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Alpha"));
    EXPECT_EQ(Navigation::aktAsgID(), 10);
}

TEST_P(AsgDb, EmptyTableOpensAdding)
{
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->UpdateModus);
    EXPECT_EQ(ctl<QPushButton>(w, "btnAdd")->text(), u("Cancel"));
}

TEST_P(AsgDb, SaveWithoutEditsChangesOnlyTheStampAndTheEditor)
{
    three();
    const QString columns = u("AsgTxt, AsgKNr, AsgJahrVon, AsgJahrBis, AsgVon, AsgBis, AsgAenID, "
                              "AsgBemerkung, AsgDatierung, AsgArt, AsgGrabungsart, FndStID, "
                              "AsgZeit, AsgMKZ, AsgOrt");
    auto row = [&] {
        QStringList out;
        for (const QString &c : columns.split(u(", ")))
            out << value(c.toUtf8().constData(), 20);
        return out;
    };
    const QStringList before = row();
    Navigation::setAktUserID(3);
    execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (3, 'Bea')"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    w->SchreibeDaten();
    w->btnSpeichern_Click();
    EXPECT_EQ(row(), before);
    EXPECT_EQ(value("AsgBearbeiterIn", 20), u("3"));
    EXPECT_NE(value("LastChange", 20).left(10), u("2024-01-01"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 1);
}

TEST_P(AsgDb, OkOnANewExcavationWritesCreationOwnerAndRelease)
{
    for (const qint32 user : {1, 7}) {
        SCOPED_TRACE(user);
        execRaw(u("DELETE FROM tbAusgrab"));
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("DELETE FROM tbProtokoll"));
        Navigation::setAktUserID(user);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->UpdateModus);
        ctl(w, "txtAsgTxt")->setText(u("Neue Grabung"));
        ctl<QPushButton>(w, "btnAktualisieren")->click();
        const qint32 id =
            scalarRaw(u("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'Neue Grabung'")).toInt();
        ASSERT_NE(id, 0);
        EXPECT_EQ(value("AsgAenID", id).toInt(), user);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt'")), 1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = %1 AND UserRight = "
                          "%2 AND RightValue = -10")
                            .arg(user)
                            .arg(id)),
                  1);
        EXPECT_FALSE(w->UpdateModus);
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            delete sub;
    }
}

TEST_P(AsgDb, WriterChecksAndTheirMessages)
{
    struct Case
    {
        const char *name, *typedName, *von, *bis, *jahrVon;
        std::vector<const char *> messages;
        bool answer;
        const char *storedVon; // yyyy-MM-dd of AsgVon after a save, "" when not saved
    };
    const Case cases[] = {
        {"a name differing only in letter case is refused", "alpha", "", "", "",
         {"Die Bezeichnung existiert schon, geben Sie bitte eine andere ein.\r\nDrücken Sie OK, "
          "um es zu wiederholen."},
         false, ""},
        {"eight digits are a date", "Beta", "01022020", "", "", {}, true, "2020-02-01"},
        {"a short German date is taken", "Beta", "1.2.2021", "", "", {}, true, "2021-02-01"},
        {"both dates invalid give two messages, end first", "Beta", "32.01.2020", "x", "",
         {"Bitte bei der Ende-Angabe ein gültiges Datum eingeben!",
          "Bitte bei der Beginn-Angabe ein gültiges Datum eingeben!"},
         false, ""},
        {"an empty name and a bad year both speak", "0", "", "", "abc",
         {"Bitte erst eine Bezeichung eingeben.\r\nDrücken Sie OK, um es zu wiederholen.",
          "Bitte bei der Datierung Jahr von - Angabe ein gültiges Jahr eingeben!"},
         false, ""},
    };
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->leseDaten();
        const QString storedBefore = value("AsgVon", 20);
        ctl(w, "txtAsgTxt")->setText(u(c.typedName));
        ctl(w, "txtAsgVon")->setText(u(c.von));
        ctl(w, "txtAsgBis")->setText(u(c.bis));
        ctl(w, "txtJahrVon")->setText(u(c.jahrVon));
        QStringList script;
        for (size_t i = 0; i < c.messages.size(); ++i)
            script << u("msgbox: OK");
        dialogs().addScript(script);
        const int from = mark();
        w->btnSpeichern_Click();
        QStringList expected;
        for (const char *m : c.messages)
            expected << u(m);
        EXPECT_EQ(textsSince(from), expected);
        if (*c.storedVon)
            EXPECT_EQ(value("AsgVon", 20).left(10), u(c.storedVon));
        else
            EXPECT_EQ(value("AsgVon", 20), storedBefore);
        EXPECT_EQ(value("AsgTxt", 20), u("Beta"));
    }
}

TEST_P(AsgDb, CancelledChangeOfNameShowsTheStoredRecordAgain)
{
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    ctl(w, "txtAsgTxt")->setText(u("Beta neu"));
    ctl(w, "txtKNr")->setText(u("K9"));
    dialogs().addScript({u("msgbox: Abbrechen")});
    const int from = mark();
    EXPECT_FALSE(w->SchreibeDaten());
    ASSERT_EQ(textsSince(from).size(), 1);
    EXPECT_TRUE(textsSince(from).at(0).startsWith(u("Sie haben die Bezeichnung geändert.")));
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
    EXPECT_EQ(ctl(w, "txtKNr")->text(), u("K7"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
}

TEST_P(AsgDb, WriterRefusesSilentlyAnExcavationNotReleasedToTheUser)
{
    three();
    Module1::setUseUserRights(true);
    execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (5, 'Carl')"));
    Navigation::setAktUserID(5);
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    ctl(w, "txtAsgTxt")->setText(u("Beta neu"));
    const int from = mark();
    w->btnSpeichern_Click();
    EXPECT_TRUE(textsSince(from).isEmpty());
    EXPECT_EQ(value("AsgTxt", 20), u("Beta"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

TEST_P(AsgDb, PicturesTakeTheCoordinateSystemOnlyWhenTheRowIsStored)
{
    three();
    Module1::setHasGeoPic(true);
    execRaw(u("INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (25832, 'ETRS89 / UTM 32N')"));
    execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr) VALUES (500, 20)"));
    execRaw(u("INSERT INTO tbGeoPic (fullname, minx, miny, maxx, maxy, width, height, epsg, "
              "factor, quelleid) VALUES ('plan.png', 0, 0, 1, 1, 1, 1, 0, 1, 500)"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *epsg = ctl<QComboBox>(w, "CBEPSG");
    const int index = epsg->findData(25832);
    ASSERT_GE(index, 0);
    epsg->setCurrentIndex(index);
    ctl(w, "txtAsgBis")->setText(u("kein Datum"));
    dialogs().addScript({u("msgbox: OK")});
    w->btnSpeichern_Click();
    EXPECT_EQ(scalarRaw(u("SELECT epsg FROM tbGeoPic")).toInt(), 0) << "refused write";
    ctl(w, "txtAsgBis")->clear();
    w->btnSpeichern_Click();
    EXPECT_EQ(scalarRaw(u("SELECT epsg FROM tbGeoPic")).toInt(), 25832);
    EXPECT_EQ(value("EPSG", 20).toInt(), 25832);
}

TEST_P(AsgDb, UnsavedChangeQuestion)
{
    struct Case
    {
        const char *name, *typedName, *answer;
        bool result, stored, stillMarked;
    };
    const Case cases[] = {
        {"Yes with a valid record stores it", "Beta zwei", "Ja", true, true, false},
        {"Yes with an invalid record stays", "", "Ja", false, false, true},
        {"No keeps the mark and drops the edit", "Beta drei", "Nein", true, false, true},
    };
    three();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->leseDaten();
        ctl(w, "txtAsgTxt")->setText(u(c.typedName));
        ASSERT_TRUE(w->contentChanged);
        QStringList script{u("msgbox: ") + u(c.answer)};
        if (QByteArray(c.answer) == "Ja")
            script << u("msgbox: OK"); // change-of-name question, or missing name
        dialogs().addScript(script);
        EXPECT_EQ(w->checkChanged(), c.result);
        EXPECT_EQ(value("AsgTxt", 20) == u(c.typedName), c.stored);
        EXPECT_EQ(w->contentChanged, c.stillMarked);
        EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
        if (c.stored)
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")), 1);
        execRaw(u("UPDATE tbAusgrab SET AsgTxt = 'Beta' WHERE AsgID = 20"));
        w->rs.requery();
    }
}

SEDIMO_DB_BACKENDS(AsgDb);

} // namespace
