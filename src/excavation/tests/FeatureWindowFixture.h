/*
 * Seeds the database with one user right, one excavation, one feature and the empty selection
 * entry 0, then sets the current user, excavation and scheme to match. SetUp only registers the
 * windows; open() creates the main window on demand and asks the opener for document 3. TearDown
 * closes the main window before the base class takes the database down, and clears the current
 * ids, which are not held by the fixture object.
 */
#pragma once

// The feature window on both database kinds with a main window, one
// excavation (id 40, code "K12") whose features the user may write, and
// feature 202 numbered "7". Tests add what they need and open the window.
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

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidget>

class FeatureWindowTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the inserts run.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
        Navigation::setAktUserID(1);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, AsgKNr) VALUES "
                  "(40, 'Testgrabung', 1, 'K12')"));
        Navigation::setAktAsgID(40);
        Module1::setAsgZeit(1);
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (202, '7', 40, 7, ' ', 0, 'g202')"));
        // Inserts the row only where it is absent, so a schema that already brings id 0 causes no
        // duplicate key.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) SELECT 0, '' WHERE NOT "
                  "EXISTS (SELECT 1 FROM tbAuswahl WHERE AuswahlID = 0)"));
        Excavation::registerWindows();
    }
    void TearDown() override
    {
        closeMain();
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }
    void openMain()
    {
        main = MainFrame::open();
    }
    void closeMain()
    {
        // Deleting the window empties the QPointer, so a later open() creates a new one and a
        // second close passes null.
        MainFrame::close(main);
    }
    frmBfn *open()
    {
        if (!main)
            openMain();
        // Held in a QPointer because processEvents may delete the window; the cast then gets null
        // and returns null.
        QPointer<QWidget> w = Navigation::LoadNewDoc(3);
        QCoreApplication::processEvents();
        return qobject_cast<frmBfn *>(w.data());
    }
    // The texts of a tree level: the top level, or the children of node.
    static QStringList texts(QTreeWidget *tree, QTreeWidgetItem *node = nullptr)
    {
        QStringList out;
        const int n = node ? node->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < n; ++i)
            out << (node ? node->child(i) : tree->topLevelItem(i))->text(0);
        return out;
    }
    static QTreeWidgetItem *find(QTreeWidget *tree, const QString &text)
    {
        const QList<QTreeWidgetItem *> hits =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return hits.isEmpty() ? nullptr : hits.first();
    }

    QPointer<frmMain> main;
};
