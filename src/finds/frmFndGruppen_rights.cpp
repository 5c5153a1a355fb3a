// The finds window's edit rights by mode and the owner rule, the locks of
// the find-ticket header, and the main-window menus it switches off.
#include "frmFndGruppen.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/mHelper_ui.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Works out from m_fndModus whether the shown record may be changed and puts the answer on the
// buttons and the rights caption. setEditRights reads the current record and leaves in ownFndGrp
// and ownEFund whether its owner is the user; rightOfMode later answers from these flags without
// looking at the record. So setEditRights has to run again after a change of record or mode.
// lockFields and menueSetzen test no right themselves and only change widgets and menu entries.
bool isNew(const Recordset &r)
{
    return r.isOpen() && r.editMode() == EditMode::Add;
}

} // namespace

// Checks the owner flag before the general write right, and is only as current as the last
// setEditRights call. checkChanged and SchreibeDaten both decide by it; a mode not listed gets no
// right.
bool frmFndGruppen::rightOfMode() const
{
    const qint32 asg = Navigation::aktAsgID();
    if (m_fndModus == QLatin1String("Zettel"))
        return ownFndGrp || Module1::isUserAllowedToWrite(2, asg);
    if (m_fndModus == QLatin1String("Auswertung"))
        return ownEFund || Module1::isUserAllowedToWrite(11, asg);
    if (m_fndModus == QLatin1String("Restaurierung"))
        return ownEFund || Module1::isUserAllowedToWrite(19, asg);
    if (m_fndModus == QLatin1String("Archiv"))
        return archivRight;
    return false;
}

void frmFndGruppen::setEditRights()
{
    // Cleared before any return, so that ownership of the record shown before cannot grant a right
    // on this one.
    ownFndGrp = false;
    ownEFund = false;
    if (m_listFailed) {
        FrameFndBeschreibung->setEnabled(false);
        for (QPushButton *b : {btnAdd, btnDelete, btnDuplicate})
            b->setEnabled(false);
        Module1::setWriteRightsCaption(false);
        return;
    }
    bool allowed = false;
    const qint32 asg = Navigation::aktAsgID();
    const qint32 user = Navigation::aktUserID();
    if (m_fndModus == QLatin1String("Zettel")) {
        allowed = Module1::isUserAllowedToWrite(2, asg);
        // The owner rule needs right 28 as well as the matching user: user 7 without write right 2
        // may still edit a ticket whose FndBearbeiter is 7. onRow comes first because the field
        // can only be read on a current row.
        if (Module1::getUserRight(28) && onRow(rs) &&
            Module1::nzLong(rs.field(QStringLiteral("FndBearbeiter"))) == user) {
            allowed = true;
            ownFndGrp = true;
        }
        FrameFndBeschreibung->setEnabled(allowed);
        btnAdd->setEnabled(allowed);
        // During a pending add these two buttons keep the state they had.
        if (!isNew(rs)) {
            btnDuplicate->setEnabled(allowed);
            btnDelete->setEnabled(allowed);
        }
    } else if (m_fndModus == QLatin1String("Auswertung") ||
               m_fndModus == QLatin1String("Restaurierung")) {
        // The numbers 11 and 19 must stay the same as in rightOfMode, or the buttons and the save
        // would disagree.
        allowed =
            Module1::isUserAllowedToWrite(m_fndModus == QLatin1String("Auswertung") ? 11 : 19, asg);
        if (Module1::getUserRight(28) && onRow(oRsFnd) &&
            Module1::nzLong(oRsFnd.field(QStringLiteral("FndBearbeiterin"))) == user) {
            allowed = true;
            ownEFund = true;
        }
        btnAdd->setEnabled(allowed);
        // EOF and BOF together mean an empty recordset. A pending add on an empty set fails this
        // test and the next one, so both buttons are then left alone.
        if (!oRsFnd.isOpen() || (oRsFnd.isEOF() && oRsFnd.isBOF() && !isNew(oRsFnd))) {
            btnDuplicate->setEnabled(false);
            btnDelete->setEnabled(false);
        } else if (!isNew(oRsFnd)) {
            btnDuplicate->setEnabled(allowed);
            btnDelete->setEnabled(allowed);
        }
    } else if (m_fndModus == QLatin1String("Archiv")) {
        // The owner rule does not apply here; both flags stay false.
        allowed = archivRight;
        btnDuplicate->setEnabled(false);
    } else {
        return;
    }
    Module1::setWriteRightsCaption(allowed);
}

void frmFndGruppen::lockFields(bool lock)
{
    const qint64 fore = lock ? Navigation::lockedForeColor() : Navigation::unlockedForeColor();
    const qint64 back = lock ? Navigation::lockedBackColor() : Navigation::unlockedBackColor();
    QList<QWidget *> fields{txtBemerkung,       txtFndNr,       CBBfnNr,      CBSchnitt,
                            CBFlaeche,          CBFndPhase,     CBFndKomplex, CBGrobDatierung[0],
                            CBGrobDatierung[1], txtFndGrpDatum, txtFndLage};
    for (QWidget *w : fields) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(lock);
        else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
            t->setReadOnly(lock);
        else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // QComboBox has no read-only switch, so the state is kept as a property. lineEdit() is
            // null unless the combo is editable.
            c->setProperty("locked", lock);
            if (c->lineEdit())
                c->lineEdit()->setReadOnly(lock);
        }
        // Qt property names are case-sensitive: this one is separate from "locked", and every
        // field gets it.
        w->setProperty("Locked", lock);
        QPalette p = w->palette();
        p.setColor(QPalette::Text, mHelper::colorFromStored(fore));
        w->setPalette(p);
        mHelper::setCtlBackColor(w, back);
    }
}

void frmFndGruppen::menueSetzen()
{
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
    static const char *const entries[] = {
        "mnuFndBemerkungen", "mnuFndBfnNr",         "mnuFndDatierung", "mnuFndEingang",
        "mnuFndLage",        "mnuFndMaterial",      "mnuFndMenge",     "mnuFndVerbleib",
        "mnuFndSchnitt",     "mnuFndFlaeche",       "mnuFndPhase",     "mnuFndKomplex",
        "mnuFndFndNr",       "mnuBfnKurzAnsprache", "mnuBfnDatierung", "mnuBfnLage"};
    QObject *main = Module1::mainWindow();
    if (!main)
        return;
    for (const char *name : entries) {
        // Searched as plain QObject because a name may belong to a menu or an action. A menu's
        // entry in its parent is its menuAction, so that is what gets hidden; a name not found
        // fails both casts and is skipped.
        QObject *o = main->findChild<QObject *>(QLatin1String(name));
        if (auto *menu = qobject_cast<QMenu *>(o))
            menu->menuAction()->setVisible(false);
        else if (auto *action = qobject_cast<QAction *>(o))
            action->setVisible(false);
    }
}
