#pragma once

// The fixture the finds window's tests share: excavations 40 "Grabung" and
// 41 "Nachbar" with 40 current, user 5 without rights, restoration data in
// use, the menu entries of the main window the window touches, and the
// window opened in a window area of its own of 1280 × 900 pixels.
#include "finds/frmFndGruppen.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/RecordWindowTest.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <optional>

class FindsWindowTest : public RecordWindowTest
{
protected:
    static constexpr qint32 Grabung = 40;
    static constexpr qint32 Nachbar = 41;
    static constexpr qint32 User = 5;

    void SetUp() override
    {
        // The windows the finds window opens stand apart from it.
        m_mainHasArea = false;
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        rights({});
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Grabung'), (41, "
                  "'Nachbar')"));
        Navigation::setAktAsgID(Grabung);
        Module1::setHasRest(true);
        mainEntry("mnuGehezuQuelleFnd", u("1"));
        mainMenu("mnuWerteuebernehmen")->addAction(u("Menge"))->setObjectName(u("mnuFndMenge"));
    }

    void TearDown() override
    {
        if (m_archivBefore)
            Module1::setHasArchiv(*m_archivBefore);
        RecordWindowTest::TearDown();
    }
    // The archive table is in use for this test.
    void useArchive()
    {
        if (!m_archivBefore)
            m_archivBefore = Module1::hasArchiv();
        Module1::setHasArchiv(true);
    }
    std::optional<bool> m_archivBefore;
    // The customer variant for a test, the switch put back afterwards.
    struct CustomerVariant
    {
        bool before = Module1::isLVX();
        CustomerVariant() { Module1::setIsLVX(true); }
        ~CustomerVariant() { Module1::setIsLVX(before); }
    };

    // The current user holds exactly these rights.
    void rights(std::initializer_list<int> numbers) { RecordWindowTest::rights(User, numbers); }
    void group(qint32 id, const char *nr, qint32 asg = Grabung, int sort1 = 0, qint32 editor = 0)
    {
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, "
                  "FndBearbeiter, FndSonstiges, mGUID) VALUES (%1, '%2', %3, %4, ' ', 0, %5, "
                  "'Notiz %1', 'g%1')")
                    .arg(id)
                    .arg(u(nr))
                    .arg(asg)
                    .arg(sort1 ? sort1 : id)
                    .arg(editor));
    }
    void single(qint32 id, const char *nr, qint32 grp, qint32 material, int sort1 = 0,
                qint32 editor = 0)
    {
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, Sort2, "
                  "Sort3, FndBearbeiterin, FndMenge, FndMemo, RestBeschreibung, mGUID) VALUES "
                  "(%1, '%2', %3, %4, %5, ' ', 0, %6, 2, 'Memo %1', 'Rest %1', 'e%1')")
                    .arg(id)
                    .arg(u(nr))
                    .arg(grp)
                    .arg(material)
                    .arg(sort1 ? sort1 : id)
                    .arg(editor));
    }
    // A lookup entry of the given category under parent (0: none).
    void auswahl(qint32 id, const char *text, qint32 category, qint32 parent = 0)
    {
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
                  "Sortierung) VALUES (%1, '%2', %3, %4, %1)")
                    .arg(id)
                    .arg(u(text).replace(u("'"), u("''")))
                    .arg(category)
                    .arg(parent == 0 ? u("NULL") : QString::number(parent)));
    }

    // Opens the window as the opener does; with a mode key ("Fundauswertung",
    // ...) that mode tab is chosen. The window may close itself while it is
    // shown: watched tells.
    frmFndGruppen *openWindow(const char *mode = nullptr,
                              QPointer<frmFndGruppen> *watched = nullptr)
    {
        auto *w = new frmFndGruppen;
        if (watched)
            *watched = w;
        showInArea(w);
        if (mode && (!watched || *watched))
            w->selectModeTab(u(mode));
        return w;
    }

    using RecordWindowTest::count;
    using RecordWindowTest::value;
    QVariant value(const char *sql) { return value(u(sql)); }
    int count(const char *sql) { return count(u(sql)); }
};
