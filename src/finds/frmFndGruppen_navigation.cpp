// Moving through the finds window's two lists, the go-to list with its
// button (also moving a single find to another find group), and opening the
// window on a given find group or single find.
#include "frmFndGruppen.h"

#include "FndRecords.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_findlookups.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>

namespace {

const QString &notFoundText()
{
    static const QString text = QStringLiteral("Leider nichts gefunden!");
    return text;
}

// The material tab (1..6) of a material class; 0 for a class without one.
int materialTab(qint32 materialClass)
{
    // Worked through: 100 gives tab 1, 120 gives (120 - 100) / 10 + 1 = 3 and 150 gives 6. A class
    // such as 125 fails the remainder test and 160 the range, so both give 0.
    if (materialClass < 100 || materialClass > 150 || materialClass % 10 != 0)
        return 0;
    return (materialClass - 100) / 10 + 1;
}

} // namespace

// The name of the pressed button is both the move to make and the handler name given to the error
// scope. A pending change is settled first; if checkChanged refuses, the position stays as it is.
void frmFndGruppen::moveButton_Click(const QString &name)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ") + name + QStringLiteral("_Click()"));
    if (!checkChanged())
        return;
    const bool single =
        m_fndModus == QLatin1String("Auswertung") || m_fndModus == QLatin1String("Restaurierung");
    if (!single && m_fndModus != QLatin1String("Zettel") && m_fndModus != QLatin1String("Archiv"))
        return;
    Recordset &list = modeList();
    scope.step([&] {
        // An empty list has nothing to move through: the protocol would take
        // it for a window without records and close it.
        if (!isEmptySet(list))
            Navigation::Navigieren(name, list, *this, nullptr,
                                   QStringLiteral("Aktuellen Datensatz löschen?"), true, true,
                                   QString(), 1, 0);
    });
    // The window is read again even when the list was empty and no move took place.
    scope.step([&] { leseDaten(); });
}

// Fills the go-to list for the current mode and sets the button's caption with it. The caption is
// more than a label: btnGehZu_Click decides by it whether to assign or to search, so list and
// caption must change together.
void frmFndGruppen::fillFndSearch(bool showGrp)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillFndSearch(showGrp As Boolean)"));
    const bool single =
        m_fndModus == QLatin1String("Auswertung") || m_fndModus == QLatin1String("Restaurierung");
    scope.step([&] {
        if (m_fndModus == QLatin1String("Zettel")) {
            // Refilling the list would lose what the user has typed, so the text is kept and put
            // back afterwards.
            const QString text = CBFndGeheZu->currentText();
            // The fill gets a clone, so that reading through the rows does not move the list the
            // window stands on.
            if (ID_Rs.isOpen())
                Navigation::fillComboWithRs(ID_Rs.clone(), CBFndGeheZu, 1, false, true, false);
            CBFndGeheZu->setEditText(text);
        } else if (single && showGrp) {
            const bool search = m_filterSuche;
            // Under a search filter the shown group may belong to another FndAsgNr than the
            // current one, so the groups offered are those belonging with the shown row.
            const qint32 asg = search && onRow(rs)
                                   ? Module1::nzLong(rs.field(QStringLiteral("FndAsgNr")))
                                   : Navigation::aktAsgID();
            Recordset groups = Navigation::executeSQL(
                QStringLiteral("SELECT tbFundGrp.FndGrpID, tbFundGrp.FndNr AS Name FROM tbFundGrp "
                               "WHERE FndAsgNr = ?") +
                    (search ? QStringLiteral(" ORDER BY  tbFundGrp.Sort1, tbFundGrp.Sort2, "
                                             "tbFundGrp.Sort3, tbFundGrp.FndNr, FndAsgNr;")
                            : QStringLiteral(" ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, "
                                             "tbFundGrp.Sort3, tbFundGrp.FndNr;")),
                QVariantList{asg});
            Navigation::fillComboWithRs(groups, CBFndGeheZu, 1, false, true, false);
            btnGehZu->setText(QStringLiteral("zuweisen"));
            btnGehZu->setEnabled(true);
        } else if (single) {
            const QString text = CBFndGeheZu->currentText();
            btnGehZu->setText(QStringLiteral("gehe zu"));
            // This condition decides whether the entries carry find group IDs or single find IDs.
            // btnGehZu_Click passes the same condition to suchFndNr as fromGeheZu; if the two
            // differ, an ID is looked up in the wrong list.
            if (Module1::hasRest() || Module1::isFndStMode()) {
                if (ID_Rs.isOpen())
                    Navigation::fillComboWithRs(ID_Rs.clone(), CBFndGeheZu, 1, false, true, false);
            } else if (oRsFnd.isOpen()) {
                Navigation::fillComboWithRs(oRsFnd.clone(), CBFndGeheZu, 1, false, true, false);
            } else {
                CBFndGeheZu->clear();
            }
            CBFndGeheZu->setEditText(text);
            btnGehZu->setEnabled(true);
        }
    });
}

void frmFndGruppen::btnGehZu_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnGehZu_Click()"));
    // A return inside the step leaves only the lambda, so the button loses its default state at
    // the end on those paths too.
    scope.step([&] {
        // Typed text is matched to an entry first, because the target is taken from the selected
        // index and not from the text. Zero means that no entry was selected.
        AutoCompleteComboBoxModule::selectMatchingEntry(CBFndGeheZu);
        const qint32 target =
            CBFndGeheZu->currentIndex() < 0 ? 0 : CBFndGeheZu->currentData().toInt();
        if (btnGehZu->text() != QLatin1String("zuweisen")) {
            if (!checkChanged())
                return;
            if (target == 0) {
                DialogService::msgBox(notFoundText());
                return;
            }
            suchFndNr(QString::number(target), true, Module1::hasRest() || Module1::isFndStMode());
            return;
        }
        if (!checkChanged())
            return;
        if (target == 0) {
            DialogService::msgBox(notFoundText());
            btnGehZu->setText(QStringLiteral("gehe zu"));
            return;
        }
        // The right asked for depends on the mode; ownEFund makes the question unnecessary.
        const qint32 right = m_fndModus == QLatin1String("Restaurierung") ? 19 : 11;
        if (!(ownEFund || Module1::isUserAllowedToWrite(right, Navigation::aktAsgID()))) {
            DialogService::msgBox(
                QStringLiteral("Sie haben keine ausreichende Berechtigung für diesen Vorgang!"));
            return;
        }
        // The assignment rewrites the current row of oRsFnd, so it needs a row to stand on.
        if (!onRow(oRsFnd))
            return;
        if (DialogService::msgBox(QStringLiteral("Möchten Sie diesen Einzelfund wirklich\r\n"
                                                 "einer neuen Fundgruppe zuweisen?"),
                                  MsgStyle::YesNo | MsgStyle::Question | 4096,
                                  QStringLiteral("Einzelfundzuweisung")) != MsgResult::Yes)
            return;
        // A find group holds each single-find number once.
        const qint32 ownId = Module1::nzLong(oRsFnd.field(QStringLiteral("FndID")));
        if (FndRecords::eFundNumberTaken(target, oRsFnd.field(QStringLiteral("FndNr")).toString(),
                                         ownId)) {
            DialogService::msgBox(FndRecords::numberTakenText(),
                                  MsgStyle::OKOnly | MsgStyle::Exclamation,
                                  QStringLiteral("Hinweis"));
            return;
        }
        // The new group and the change stamp are set together and written by one update.
        oRsFnd.setValue(QStringLiteral("FndGrpNr"), FieldValue(target));
        oRsFnd.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        oRsFnd.update();
        if (Module1::dbKind() != 2)
            oRsFnd.resync(AffectRecords::Current);
        // The tab number counts from 1. From tab 1 the detour goes over 2, from tab 4 over 1, so
        // the class really changes before the remembered tab is selected again.
        const int remembered = TabStrip1->currentIndex() + 1;
        selectMaterialTab(remembered < 2 ? 2 : 1);
        // The class changed on the way, so the list of the shown group is
        // read again and the moved single find has left it.
        selectMaterialTab(remembered);
        btnGehZu->setText(QStringLiteral("gehe zu"));
    });
    btnGehZu->setDefault(false);
}

// --- opening on a find ---

void frmFndGruppen::GotoFund(qint32 lId, bool einzelFund, bool Rest)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub GotoFund(ByVal lId As Long, "
                                              "einzelFund As Boolean, Rest As Boolean)"));
    scope.step([&] {
        load();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            sub->show();
            sub->raise();
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
        } else {
            show();
        }
        setFocus();
    });
    // A find group can be found only in ID_Rs, which suchFndNr does not search in the two single
    // find modes unless fromGeheZu is set; hence the change of tab first.
    if (!einzelFund) {
        if (m_fndModus == QLatin1String("Auswertung") ||
            m_fndModus == QLatin1String("Restaurierung"))
            selectModeTabAt(1);
    } else {
        QList<qint32> grp;
        scope.step([&] { grp = Module1::getEinzelFndGrpNr(lId); });
        // The lookup must deliver the group at index 0 and the material class at index 1. With
        // fewer values the window stays open where it is.
        if (grp.size() < 2)
            return;
        const qint32 groupId = grp.at(0);
        const qint32 materialClass = grp.at(1);
        const qint32 shownGroup = rsValue("FndGrpID");
        scope.step([&] {
            // A different group has to be looked up in a group mode, so the way leads over
            // "Fundaufnahme" before the wanted single find mode is selected. If the right group is
            // already shown, the fields are read only when the number box is still empty.
            if (groupId != shownGroup) {
                selectModeTab(QStringLiteral("Fundaufnahme"));
                suchFndNr(QString::number(groupId), true, false);
                selectModeTab(Rest ? QStringLiteral("Restaurierung")
                                   : QStringLiteral("Fundauswertung"));
            } else if (txtFndNr->text().isEmpty()) {
                leseDaten();
            }
        });
        scope.step([&] {
            // Reached in a group mode when the right group was already shown and no mode change
            // was needed above.
            if (m_fndModus == QLatin1String("Zettel") || m_fndModus == QLatin1String("Archiv"))
                selectModeTabAt(Rest ? 3 : 2);
        });
        scope.step([&] {
            const int tab = materialTab(materialClass);
            // The current index counts from 0 and the tab from 1; a class without a tab gives 0
            // and leaves the selection alone.
            if (tab > 0 && TabStrip1->currentIndex() + 1 != tab) {
                if (isAdding())
                    btnAdd_Click();
                selectMaterialTab(tab);
            }
        });
    }
    scope.step([&] { suchFndNr(QString::number(lId), true, false); });
}

// Despite its name, fndNr holds a record ID: it is compared with FndGrpID or FndID, not with the
// find number shown to the user. withMsg silences only the "not found" message; the request for a
// number appears regardless.
void frmFndGruppen::suchFndNr(const QString &fndNr, bool withMsg, bool fromGeheZu)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub suchFndNr(fndNr As String, withMsg "
                                              "As Boolean, fromGeheZu As Boolean)"));
    const bool group =
        m_fndModus == QLatin1String("Zettel") || m_fndModus == QLatin1String("Archiv");
    const bool single =
        m_fndModus == QLatin1String("Auswertung") || m_fndModus == QLatin1String("Restaurierung");
    if (!group && !single)
        return;
    if (Navigation::isEmptyValue(FieldValue(fndNr), false) ||
        fndNr.trimmed() == QLatin1String("0")) {
        DialogService::msgBox(QStringLiteral("Bitte erst eine Fundnummer eingeben!"));
        return;
    }
    // Text that is no whole number counts as not found. The criterion is built from the converted
    // number, so "0042" searches for 42.
    bool ok = false;
    const qint64 id = fndNr.trimmed().toLongLong(&ok);
    if (!ok) {
        if (withMsg)
            DialogService::msgBox(notFoundText());
        return;
    }
    // fromGeheZu lets a single find mode search the group list as well; otherwise the mode alone
    // picks the list.
    const bool onGroups = group || fromGeheZu;
    Recordset &list = onGroups ? ID_Rs : oRsFnd;
    const QString criterion =
        (onGroups ? QStringLiteral("FndGrpID = ") : QStringLiteral("FndID = ")) +
        QString::number(id);
    bool found = false;
    scope.step([&] {
        if (isEmptySet(list)) {
            found = false;
            return;
        }
        // Past the last row there is no record to mark, so the list steps back onto one before the
        // bookmark is taken. A failed search returns to that bookmark.
        if (list.isEOF())
            list.moveLast();
        const QVariant mark = list.bookmark();
        list.moveFirst();
        found = list.find(criterion);
        if (!found)
            list.setBookmark(mark);
    });
    if (!found) {
        if (withMsg)
            DialogService::msgBox(notFoundText());
        return;
    }
    scope.step([&] {
        if (single && fromGeheZu) {
            // The mode is switched to "Zettel" just for this call, so that leseDaten reads the
            // group gone to. It must be back in place before TabStrip1_Click brings up that
            // group's single finds.
            const QString mode = m_fndModus;
            m_fndModus = QStringLiteral("Zettel");
            leseDaten();
            m_fndModus = mode;
            TabStrip1_Click();
            // A group without single finds has nothing to move through, so the move buttons are
            // not enabled here.
            if (!isEmptySet(oRsFnd))
                Navigation::enableNaviButtons(*this);
        } else {
            leseDaten();
            Navigation::enableNaviButtons(*this);
        }
        // The status panels name the record gone to, as after a move.
        showCounts();
    });
}

// Opens the first single find of the current group, in sort order, once after the group has
// changed. True means the jump was made. The flag is cleared only then, so a group without single
// finds leaves it set for the next call.
bool frmFndGruppen::gotoFirstRecord()
{
    if (!fndGrpChanged)
        return false;
    if (!onRow(ID_Rs))
        return false;
    const QString first = Navigation::getSQLResult(
        QStringLiteral("FndID"), QStringLiteral("tbEFund"),
        QStringLiteral("FndGrpNr = ") + QString::number(Module1::nzLong(ID_Rs.field(0))) +
            QStringLiteral(" ORDER BY Sort1, Sort2, Sort3"));
    if (first.trimmed().isEmpty())
        return false;
    GotoFund(first.trimmed().toInt(), true, false);
    fndGrpChanged = false;
    return true;
}
