/*
 * Binds the main window's edit, popup and go-to entries to their handlers and carries out the
 * commands behind them. A click brings no argument of its own, so handlers find the record in a
 * "Tag" property on a menu or entry, in the pending go-to id held by Navigation, or in a property
 * of the active window. Tags that carry an id are cleared as they are read, so that one id serves
 * one command. The deleting commands ask for confirmation before they touch the database. Document
 * windows are opened through Navigation and then called by method name, which is resolved at run
 * time.
 */
#include "frmMain.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_tmpobj.h"
#include "core/Navigation_context.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core/Navigation_values.h"
#include "core_ui/RecordForm.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "cad/frmDWGbatcher.h"
#include "excavation/mStrat.h"
#include "reports/mExportDB_text.h"
#include "core/db/Navigation_records.h"
#include "reports/frmBeschreibung.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

// Supplies the common start of the refusal messages; the argument must continue the German
// sentence, as "um Stratigraphie-Einträge zu löschen." does. It is decoded as UTF-8, so umlauts in
// the literals survive.
QString noRightText(const char *what)
{
    return QStringLiteral("Sie haben leider keine Berechtigung, ") + QString::fromUtf8(what);
}

} // namespace

// Reads and clears the tag in one go: a second click without a new tag gets an empty string
// instead of acting on the old record again. An unknown menu name gives an empty string as well,
// so callers need only one test.
QString frmMain::takeMenuTag(const QString &menuName)
{
    QMenu *menu = findChild<QMenu *>(menuName);
    if (!menu)
        return QString();
    const QString tag = menu->property("Tag").toString();
    menu->setProperty("Tag", QString());
    return tag;
}

// The add and the remove entry of a list share one menu, so the id is kept on the menu and not on
// the entry that was clicked.
void frmMain::tmpListPopup_Click(const QString &menuName, bool add, qint16 kind)
{
    const QString tag = takeMenuTag(menuName);
    if (Navigation::isEmptyValue(FieldValue(tag)))
        return;
    // Text that is not wholly a number, such as "12a", fails the conversion and ends the command
    // without a message.
    bool ok = false;
    const qint32 id = tag.trimmed().toInt(&ok);
    if (!ok)
        return;
    // The two calls take their arguments in opposite order, id first for adding and kind first for
    // removing. Both are integers, so a swapped pair would still compile.
    if (add)
        Module1::addTmpObj(id, kind);
    else
        Module1::removeTmpObj(kind, id);
}

// The mark is set before the window is opened, so it is already in place for whatever runs during
// the opening. Nothing is positioned here.
void frmMain::gotoPopup_Click(const QString &entryName, int document, bool reopen)
{
    if (QAction *entry = findChild<QAction *>(entryName))
        entry->setProperty("Tag", QStringLiteral("1"));
    Navigation::LoadNewDoc(qint16(document), reopen);
}

QWidget *frmMain::activeRecordWidget() const
{
    // The current subwindow, unlike the active one, is still reported while the application itself
    // is not active. With no document open the result is null, and callers must test for it.
    QMdiSubWindow *sub = m_mdi->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

void frmMain::mnuAddNewASG_Click()
{
    // Saved before the window opens and written back below, so the new record starts from the
    // value that was current at the click even if the opening changes it.
    const qint32 fndSt = Navigation::aktFndStID();
    const QPointer<QWidget> opened = Navigation::LoadNewDoc(4, false);
    // The navigation protocol locks the frame while a record is added; the
    // new excavation is added from here, so the frame stays usable.
    Navigation::enableMainToolbar(true);
    Navigation::setMainMenuEnabled("mnuAusgabe", true);
    Navigation::setAktFndStID(fndSt);
    // If the opener returns no window, the active one is used instead. A window that is not a
    // RecordForm gives null here, and then no add is started.
    auto *form = dynamic_cast<RecordForm *>(opened ? opened.data() : activeRecordWidget());
    // A dialog over the window puts the frame back as it is now; an add the
    // next step starts locks it again.
    if (form)
        form->frameUsableWhileAdding = true;
    // A form that is already adding is left alone, because pressing its add button again would
    // interfere with the record in progress. The edit mode is asked only of an open recordset.
    if (form && !(form->rs.isOpen() && form->rs.editMode() == EditMode::Add))
        form->btnAdd_Click();
}

void frmMain::mnuDeleteAsgZusatz_Click()
{
    QWidget *window = activeRecordWidget();
    if (!window)
        return;
    // The active window publishes the chosen entry's id as a property; an empty or non-numeric
    // value ends the command quietly.
    const QString bound = window->property("DcAsgZusatz_BoundText").toString();
    if (Navigation::isEmptyValue(FieldValue(bound)))
        return;
    bool ok = false;
    const qint32 id = bound.trimmed().toInt(&ok);
    if (!ok)
        return;

    // The row is read before anything is asked: its excavation id decides the rights check, and
    // its text appears in the question and in the audit row, where it could no longer be read
    // after the delete.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AsgZusatzTxt, AsgID FROM tbAusgrabZusatz WHERE AsgZusatzID = ?"),
        QVariantList{id});
    if (!rs.isOpen())
        return;
    if (rs.isEOF()) {
        rs.close();
        DialogService::msgBox(QStringLiteral("Der Eintrag ist nicht mehr vorhanden."),
                              MsgStyle::Information, mHelper::appTitle());
        return;
    }
    // Both values are taken out before the recordset is closed, since they are needed to the end
    // of the method.
    const QString text = Module1::nzValue(rs.field(0)).toString();
    const qint32 asgId = Module1::nzLong(rs.field(1));
    rs.close();

    if (!Module1::isUserAllowedToWrite(0, asgId)) {
        DialogService::msgBox(noRightText("um Einträge dieser Ausgrabung zu löschen."),
                              MsgStyle::Exclamation, mHelper::appTitle());
        return;
    }
    // The entry belongs to the excavation the window is editing: a pending
    // add or unsaved change would still refer to it.
    if (auto *form = dynamic_cast<RecordForm *>(window);
        form && (form->UpdateModus || form->contentChanged)) {
        DialogService::msgBox(QStringLiteral("Der Eintrag wird von der gerade bearbeiteten "
                                             "Ausgrabung verwendet.\r\nBitte speichern oder "
                                             "verwerfen Sie zuerst die Änderungen."),
                              MsgStyle::Exclamation, mHelper::appTitle());
        return;
    }
    // The second button is the default, so pressing Enter straight away answers No and keeps the
    // entry.
    if (DialogService::msgBox(QStringLiteral("Möchten Sie den Eintrag \"") + text +
                                  QStringLiteral("\" löschen?"),
                              MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2,
                              QStringLiteral("Löschen bestätigen")) != MsgResult::Yes)
        return;
    // The entry and its audit row go together or not at all.
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuDeleteAsgZusatz_Click()"));
    scope.step([&] {
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        // The audit row depends on the number of rows deleted. If the entry has vanished while the
        // question was open, the count is 0, no audit row is written and the commit closes an
        // empty transaction.
        if (c.execute(QStringLiteral("DELETE FROM tbAusgrabZusatz WHERE AsgZusatzID = ?"), {id}) > 0)
            mHelper::writeProtokoll(QStringLiteral("tbAusgrabZusatz"), id, text,
                                    QStringLiteral("gelöscht"));
        tx.commit();
    });
}

void frmMain::mnuPopUpStratDelDuplicates_Click()
{
    const qint32 asgId = Navigation::aktAsgID();
    if (asgId <= 0) {
        DialogService::msgBox(QStringLiteral("Es ist keine Ausgrabung ausgewählt."),
                              MsgStyle::Exclamation, mHelper::appTitle());
        return;
    }
    if (!Module1::isUserAllowedToWrite(1, asgId)) {
        DialogService::msgBox(noRightText("um Stratigraphie-Einträge zu löschen."),
                              MsgStyle::Exclamation, mHelper::appTitle());
        return;
    }
    if (DialogService::msgBox(QStringLiteral("Möchten Sie alle doppelten Einträge löschen?"),
                              MsgStyle::YesNo | MsgStyle::Question,
                              QStringLiteral("Duplikate löschen")) != MsgResult::Yes)
        return;
    QString text;
    // The message comes back through the last argument and is shown only for result 1; with any
    // other result this method adds no message of its own.
    if (Navigation::UpdateSQL(mStrat::duplicateRelationsSQL(), QVariantList{asgId}, &text) == 1)
        DialogService::msgBox(text, MsgStyle::OKOnly, mHelper::appTitle());
}

void frmMain::editCommand(const char *operation)
{
    // Acts on the control that has (or last had) the focus in the active
    // window; without a window or an editable control nothing happens.
    QWidget *window = activeRecordWidget();
    QWidget *control = window ? window->focusWidget() : nullptr;
    // The slots for cut, copy and paste belong to the combo box's line edit, not to the box. A box
    // that is not editable has no line edit, so the control becomes null and nothing is invoked.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        control = combo->lineEdit();
    // The operation must be the exact name of a slot without arguments. On a control that lacks
    // it, the call fails at run time and changes nothing.
    if (control)
        QMetaObject::invokeMethod(control, operation);
}

void frmMain::wirePopupsCommands()
{
    wire("mnuEditCut", [this] { editCommand("cut"); });
    wire("mnuEditCopy", [this] { editCommand("copy"); });
    wire("mnuEditPaste", [this] { editCommand("paste"); });

    // Go-to entries whose target window the opener positions itself.
    const struct
    {
        const char *entry;
        int document;
        bool reopen;
    } gotos[] = {
        {"mnuGehezuQuelleBfnK", 7, false},
        {"mnuGehezuQuellePhase", 5, true},
        {"mnuSchnittSuchen", 27, false},
        {"mnuPopUpGehezuFlaeche", 28, true},
    };
    // The tables in this method are local and gone when it returns, while the handlers run much
    // later. The values are therefore copied into each lambda; capturing the loop reference would
    // leave it dangling.
    for (const auto &g : gotos) {
        const QString entry = QString::fromLatin1(g.entry);
        const int document = g.document;
        const bool reopen = g.reopen;
        wire(g.entry,
             [this, entry, document, reopen] { gotoPopup_Click(entry, document, reopen); });
    }

    // The temporary object lists: 1 single finds, 2 find groups, 3 features.
    const struct
    {
        const char *entry;
        const char *menu;
        bool add;
        qint16 kind;
    } lists[] = {
        {"mnuAddToBefList", "mnuPopUpBefListe", true, 3},
        {"mnuDelFromBefList", "mnuPopUpBefListe", false, 3},
        {"mnuAddToEFList", "mnuPopUpEFListe", true, 1},
        {"mnuDelFromEFList", "mnuPopUpEFListe", false, 1},
        {"mnuAddToFndList", "mnuPopUpFndListe", true, 2},
        {"mnuDelFromFndList", "mnuPopUpFndListe", false, 2},
    };
    // For example, "mnuDelFromFndList" takes the tag of "mnuPopUpFndListe"; with tag "57" it ends
    // in removeTmpObj(2, 57).
    for (const auto &l : lists) {
        const QString menu = QString::fromLatin1(l.menu);
        const bool add = l.add;
        const qint16 kind = l.kind;
        wire(l.entry, [this, menu, add, kind] { tmpListPopup_Click(menu, add, kind); });
    }

    wire("mnuDeleteAsgZusatz", [this] { mnuDeleteAsgZusatz_Click(); });
    wire("mnuPopUpStratDelDuplicates", [this] { mnuPopUpStratDelDuplicates_Click(); });
    wire("mnuPopUpStratImport", [this] { LoadStratifyList(); });
    wire("mnuPopUpStratExport", [this] { mnuPopUpStratExport_Click(); });
    wire("mnuPopUpStratAbgleichen", [this] { mnuPopUpStratAbgleichen_Click(); });
    // The remark of the trench or area the pending go-to names, in the viewer.
    wire("mnuSchnittBeschreibung", [] {
        // The pending id is only read here and stays set. An empty one converts to 0.
        frmBeschreibung::instance()->showBeschreibung(
            Navigation::getSchnittBemerkung(Navigation::gotoID().toInt()));
    });
    wire("mnuFlaecheBeschreibung", [] {
        frmBeschreibung::instance()->showBeschreibung(
            Navigation::getFlaecheBemerkung(Navigation::gotoID().toInt()));
    });
    wire("mnuAddNewASG", [this] { mnuAddNewASG_Click(); });

    // The feature window positions itself on the pending id.
    wire("mnuGehezuQuelleBfn", [this] {
        if (QAction *a = findChild<QAction *>(QStringLiteral("mnuGehezuQuelleBfn")))
            a->setProperty("Tag", QStringLiteral("1"));
        // The id is read before the window opens, but the pending value is cleared only at the
        // end, so it is still there during the opening. It is cleared even if no window came up,
        // so that it cannot position a later one.
        const qint32 id = Navigation::gotoID().trimmed().toInt();
        // The method is looked up by name and argument types. Changing its signature in the
        // feature window would still compile here and fail only when the entry is clicked.
        if (QPointer<QWidget> w = Navigation::LoadNewDoc(3))
            QMetaObject::invokeMethod(w.data(), "loadSpecialNumber", Q_ARG(qint32, id),
                                      Q_ARG(qint32, 0), Q_ARG(QString, QString()));
        Navigation::setGotoID(QString());
    });

    // The finds window positions itself on the source's find group or
    // single find; the single-find entry marks that it was chosen.
    {
        const struct
        {
            const char *entry;
            bool single;
        } finds[] = {{"mnuGehezuQuelleFnd", false}, {"mnuGehezuQuelleEinzelFnd", true}};
        for (const auto &f : finds) {
            const QString entry = QString::fromLatin1(f.entry);
            const bool single = f.single;
            wire(f.entry, [this, entry, single] {
                const qint32 id = Navigation::gotoID().trimmed().toInt();
                // Unlike the feature command above, this clears the pending id before the opening,
                // so the position comes from the GotoFund call alone.
                Navigation::setGotoID(QString());
                if (QPointer<QWidget> w = Navigation::LoadNewDoc(1))
                    QMetaObject::invokeMethod(w.data(), "GotoFund", Q_ARG(qint32, id),
                                              Q_ARG(bool, single), Q_ARG(bool, false));
                if (single)
                    if (QAction *a = findChild<QAction *>(entry))
                        a->setProperty("Tag", QStringLiteral("1"));
            });
        }
    }

    wire("mnuPopUpDWGCopyToClipboard", [this] { mnuPopUpDWGCopyToClipboard_Click(); });
    // The feature window's drawing list: the batch window reading drawings,
    // or in its large layout the coordinate import.
    wire("mnuPopUpDWGEinlesen", [] { frmDWGbatcher::showForm(1); });
    wire("mnuPopUpDWGKoordImport", [] { frmDWGbatcher::showForm(2); });

    // A drawing link of the feature window's drawing list; the feature
    // window shows its drawings again afterwards.
    wire("mnuPopUpDWGDelete", [this] {
        QAction *entry = findChild<QAction *>(QStringLiteral("mnuPopUpDWGDelete"));
        const QString tag = entry ? entry->property("Tag").toString() : QString();
        // The tag is cleared before the question, so a declined delete leaves no id behind for the
        // next click.
        if (entry)
            entry->setProperty("Tag", QString());
        bool ok = false;
        const qint32 cadID = tag.trimmed().toInt(&ok);
        // An empty or non-numeric tag fails the conversion, and 0 is refused as well, so neither
        // reaches the question or the delete.
        if (!ok || cadID == 0)
            return;
        if (DialogService::msgBox(QString::fromUtf8("Sie beabsichtigen, eine DWG-Verknüpfung zu "
                                                    "löschen.\r\nSind Sie sicher?"),
                                  MsgStyle::YesNo | MsgStyle::Question,
                                  QString::fromUtf8("Löschen bestätigen")) != MsgResult::Yes)
            return;
        if (Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbCad WHERE tbCADID = ?"),
                                  QVariantList{cadID}) != Navigation::UpdateResult::Done)
            return;
        // The windows are found by object name, so renaming "frmBfn" would silently stop the
        // refresh. Subwindows without a widget are skipped.
        for (QMdiSubWindow *sub : m_mdi->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == QLatin1String("frmBfn"))
                QMetaObject::invokeMethod(sub->widget(), "fillDWGList", Q_ARG(bool, false));
    });
}

void frmMain::mnuPopUpDWGCopyToClipboard_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuPopUpDWGCopyToClipboard_Click()"));
    Recordset rows;
    bool copied = false;
    scope.step([&] {
        // The sort columns are selected because a DISTINCT query in Jet can order only by columns
        // it returns. A drawing linked to three features gives three rows, and a link without a
        // matching feature gives none.
        rows = Navigation::executeSQL(
            QStringLiteral("SELECT DISTINCT tbCADPfad AS Pfad, tbCADName AS DWG, BfnNr AS "
                           "BefundNr, Sort1 AS SortierungZahl1, Sort2 AS SortierungText, Sort3 "
                           "AS SortierungZahl2 FROM tbCad, tbBefund WHERE BfnAsgNr = ? AND "
                           "BfnID = tbCADBfnID ORDER BY tbCADName, Sort1, Sort2, Sort3, BfnNr"),
            QVariantList{Navigation::aktAsgID()});
    });
    if (scope.left())
        return;
    // Failures must end the method before the message: the flag would still be false then, and the
    // user would be told that there are no drawings.
    if (!scope.step([&] { copied = mExportDB::dwgListToClipboard(rows); }))
        return;
    DialogService::msgBox(
        copied ? QStringLiteral("Die CAD-Zeichnungen und die enthaltenen Befunde wurden in die "
                                "Zwischenablage kopiert.\r\nSie können die Daten in Excel oder in "
                                "eine beliebige Textverarbeitung kopieren")
               : QStringLiteral("Es liegen keine CAD-Zeichnungen für diese Massnahme vor."),
        MsgStyle::OKOnly, mHelper::appTitle());
}
