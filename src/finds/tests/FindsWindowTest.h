#pragma once

// The fixture the finds window's tests share: excavations 40 "Grabung" and
// 41 "Nachbar" with 40 current, user 5 without rights, restoration data in
// use, a main window with its status panels and the menu entries the window
// touches, and the window opened in an MDI area of 1280 × 900 pixels.
#include "finds/frmFndGruppen.h"

#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/TestDb.h"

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

class FindsWindowTest : public FullSchemaDbTest
{
protected:
    static constexpr qint32 Grabung = 40;
    static constexpr qint32 Nachbar = 41;
    static constexpr qint32 User = 5;

    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("DELETE FROM tbUserRights"));
        Navigation::setAktUserID(User);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Grabung'), (41, "
                  "'Nachbar')"));
        Navigation::setAktAsgID(Grabung);
        m_hadRest = Module1::hasRest();
        Module1::setHasRest(true);
        main = new QMainWindow;
        for (int i = 1; i <= 3; ++i)
            (new QLabel(main))->setObjectName(u("sbStatusBar_Panel%1").arg(i));
        auto *tag = new QAction(main);
        tag->setObjectName(u("mnuGehezuQuelleFnd"));
        tag->setProperty("Tag", u("1"));
        auto *menu = new QMenu(main);
        menu->setObjectName(u("mnuWerteuebernehmen"));
        auto *entry = menu->addAction(u("Menge"));
        entry->setObjectName(u("mnuFndMenge"));
        Module1::setMainWindow(main);
    }
    void TearDown() override
    {
        Module1::setMainWindow(nullptr);
        delete area.data();
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Navigation::resetContextForTests();
        Navigation::resetOpenerForTests();
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Module1::setHasRest(m_hadRest);
        FullSchemaDbTest::TearDown();
    }

    // The current user holds exactly these rights.
    void rights(std::initializer_list<int> numbers)
    {
        execRaw(u("DELETE FROM tbUserRights"));
        for (int n : numbers)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, %2, "
                      "1)")
                        .arg(User)
                        .arg(n));
    }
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
        if (!area) {
            area = new QMdiArea;
            area->resize(1280, 900);
            area->show();
        }
        auto *w = new frmFndGruppen;
        if (watched)
            *watched = w;
        QMdiSubWindow *sub = area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        QCoreApplication::processEvents();
        if (mode && (!watched || *watched))
            w->selectModeTab(u(mode));
        return w;
    }

    template <class T = QLineEdit> static T *ctl(QObject *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Dialogs shown from here on: mark() now, textsSince(mark) later.
    static int mark() { return dialogs().transcript().size(); }
    static QStringList textsSince(int m)
    {
        QStringList out;
        const auto &t = dialogs().transcript();
        for (int i = m; i < t.size(); ++i)
            out << t.at(i).value(u("text")).toString();
        return out;
    }
    static QString titleAt(int i)
    {
        return dialogs().transcript().at(i).value(u("title")).toString();
    }
    QVariant value(const char *sql) { return scalarRaw(u(sql)); }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    int count(const char *sql) { return scalarRaw(u(sql)).toInt(); }

    QPointer<QMdiArea> area;
    QPointer<QMainWindow> main;
    bool m_hadRest = false;
};
