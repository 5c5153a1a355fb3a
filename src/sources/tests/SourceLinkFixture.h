/*
 * Fills a test database with two excavations and plays the user of the source link dialog on it.
 * SetUp inserts the rows and then registers the source windows; a test adds links with link(),
 * calls open() with a handler that works on the form, and afterwards counts the links or looks at
 * the last recorded message. The constants in SourceLinkIds repeat literals from the SQL in SetUp,
 * so the two must be changed together. TearDown resets the process-wide navigation context,
 * extended mode and deletion protocol, which would otherwise reach the next test.
 */
#pragma once

// The source link dialog opened through the window opener as the source
// window opens it, on a fixture of two excavations with records of every
// link kind.
#include "sources/SourcesWindows.h"
#include "sources/frmQuellenBezug.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/RecordWindowTest.h"

#include <QCoreApplication>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace SourceLinkIds {
constexpr qint32 Source = 7;      // excavation 40
constexpr qint32 OtherSource = 8; // excavation 41
constexpr qint32 Excavation = 40;
constexpr qint32 OtherExcavation = 41;
// features of excavation 40: "1", "2", "10", "17" (ids 501-504); "5" of 41
constexpr qint32 Feature1 = 501;
constexpr qint32 Feature2 = 502;
constexpr qint32 Feature10 = 503;
constexpr qint32 Feature17 = 504;
constexpr qint32 OtherFeature = 511;
constexpr qint32 Trench12 = 601; // "12"; trench "4" is 602
constexpr qint32 Trench4 = 602;
constexpr qint32 Area3 = 701;    // plan 3 of trench 12
constexpr qint32 Profile3 = 702; // profile 3 of trench 12
constexpr qint32 FindGroup123 = 801;
constexpr qint32 FindGroup9 = 802;  // no context columns
constexpr qint32 SingleFind4 = 901; // "123 - 4"
constexpr qint32 LooseFind = 903;   // single find without find group
constexpr qint32 Complex = 951;
constexpr qint32 Phase = 961;
} // namespace SourceLinkIds

class SourceLinkFixture : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be asked
        // for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        rights(1, {1, 7});
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                  "(41, 'Burgberg')"));
        // The current excavation is 41 while source 7 lies in 40. A lookup by the current
        // excavation would therefore offer feature "5" for source 7 instead of "1", "2", "10" and
        // "17".
        Navigation::setAktAsgID(SourceLinkIds::OtherExcavation); // the source's own counts
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, AsgNr) VALUES "
                  "(7, 'Plan Nord', 'p7.tif', 40), (8, 'Foto Süd', 'f8.jpg', 41)"));
        // Neither the insertion order (10, 1, 17, 2) nor the text order (1, 10, 17, 2) agrees with
        // the order by Sort1 (1, 2, 10, 17), so a list sorted wrongly shows up.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(503, '10', 40, 10, ' ', 0), (501, '1', 40, 1, ' ', 0), "
                  "(504, '17', 40, 17, ' ', 0), (502, '2', 40, 2, ' ', 0), "
                  "(511, '5', 41, 5, ' ', 0)"));
        // By Sort1 trench 4 comes before 12; by id, by text and by insertion 12 would come first.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, Sort3) "
                  "VALUES (601, '12', 40, 12, ' ', 0), (602, '4', 40, 4, ' ', 0), "
                  "(611, '99', 41, 99, ' ', 0)"));
        // Plan and profile share the number 3 in trench 12, and 2 in trench 4, so only FlaecheArt
        // (1 plan, 2 profile) tells them apart.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheNr, FlaecheArt, "
                  "Sort1, Sort2, Sort3) VALUES (702, 601, '3', 2, 3, ' ', 0), "
                  "(701, 601, '3', 1, 3, ' ', 0), (703, 602, '2', 2, 2, ' ', 0), "
                  "(704, 602, '2', 1, 2, ' ', 0), (711, 611, '1', 1, 1, ' ', 0)"));
        // Group 123 refers to feature 2, trench 12, plan 3, K1 and Phase I, while groups 9 and 77
        // have 0 in all these columns.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, "
                  "FndFlaeche, FndKomplex, FndPhase, Sort1, Sort2, Sort3) VALUES "
                  "(801, '123', 40, 502, 601, 701, 951, 961, 123, ' ', 0), "
                  "(802, '9', 40, 0, 0, 0, 0, 0, 9, ' ', 0), "
                  "(811, '77', 41, 0, 0, 0, 0, 0, 77, ' ', 0)"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, Sort2, Sort3) VALUES "
                  "(902, 802, '1', 1, ' ', 0), (901, 801, '4', 4, ' ', 0), "
                  "(904, 801, '10', 10, ' ', 0), (903, 0, '8', 8, ' ', 0)"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1, "
                  "Sort2, Sort3) VALUES (951, 'K1', 40, 1, ' ', 0), (952, 'K2', 40, 2, ' ', 0)"));
        execRaw(
            u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1, Sort2, "
              "Sort3) VALUES (961, 'Phase I', 40, 1, ' ', 0), (962, 'Phase II', 41, 1, ' ', 0)"));
        // the words of plans and profiles, as the start-up provides them
        for (const char *row : {"200, 'F '", "201, 'P '"}) {
            // The id is the part before the comma, "200" from "200, 'F '". The row is inserted
            // only when that id is absent, so words already in the database stay as they are.
            if (scalarRaw(u("SELECT COUNT(*) FROM tbAuswahlTyp WHERE AuswahlTypID = ") +
                          u(row).section(QLatin1Char(','), 0, 0))
                    .toInt() == 0)
                execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (") +
                        u(row) + u(")"));
        }
        Sources::registerWindows();
    }

    void TearDown() override
    {
        // This runs even when SetUp returned early, so nothing here may rely on the inserted rows.
        Navigation::resetContextForTests();
        Module1::setIsExtendedMode(false);
        mDBHelper::setDeleteProtocolKind(m_protocolKind);
        RecordWindowTest::TearDown();
    }

    void link(qint32 source, qint32 record, qint32 kind)
    {
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                  "VALUES (%1, %2, %3)")
                    .arg(source)
                    .arg(record)
                    .arg(kind));
    }
    // Counts over all sources and records of the kind, so a test with several links must expect
    // their sum.
    int links(qint32 kind)
    {
        return count(
            u("SELECT COUNT(*) FROM tbQuellenBezug WHERE QuellenBezugKategorie = %1").arg(kind));
    }

    // Opens the dialog as the source window does (setGotoSub, document 17);
    // the handler plays the user. False when the dialog was not shown.
    bool open(qint32 source, qint32 record, qint32 kind,
              const std::function<void(frmQuellenBezug *)> &handler)
    {
        Navigation::setGotoSub(source, record, kind);
        bool ran = false;
        dialogs().setDialogHandler(u("frmQuellenBezug"), [&](QDialog *d) {
            ran = true;
            auto *form = qobject_cast<frmQuellenBezug *>(d);
            // A failed ASSERT leaves only this lambda: the handler is not called, but ran is
            // already true and open() still returns true.
            ASSERT_NE(form, nullptr);
            handler(form);
        });
        Navigation::LoadNewDoc(17);
        // Objects waiting in deleteLater() are destroyed here, since a test has no running event
        // loop that would do it before the next step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ran;
    }

    static QPushButton *button(QWidget *d, const char *name)
    {
        return d->findChild<QPushButton *>(QLatin1String(name));
    }
    static QStringList rowsOf(DataCombo *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Gives an empty object when nothing was recorded, because last() must not be called on an
    // empty list.
    QJsonObject lastBox() const
    {
        return dialogs().transcript().isEmpty() ? QJsonObject() : dialogs().transcript().last();
    }
    void deletionLogOn()
    {
        Module1::setIsExtendedMode(true);
        mDBHelper::setDeleteProtocolKind(kind());
    }

    // Read when the fixture object is built, before deletionLogOn can change it; each test has its
    // own object, so TearDown restores the value found at that test's start.
    int m_protocolKind = mDBHelper::deleteProtocolKind();
};
