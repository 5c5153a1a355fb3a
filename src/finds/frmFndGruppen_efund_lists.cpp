// The single find's material classes, its dating choosers, the summary
// list and the small handlers around the number box. Lookup lists and the
// summary list read with bound values; the period filter is the program's
// own condition text.
#include "frmFndGruppen.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/NumberText.h"
#include "core/db/Connection.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Navigation_tmplistmenu.h"
#include "core_ui/mHelper_ui.h"
#include "findspots/frmFndKoord.h"
#include "search/frmAsgSucheOpt.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// Gives the column as a number, with 0 read by the callers as "no id": changeMaterial stops on it,
// and the pop-up menu is not opened.
qint32 columnId(const Recordset &r, const char *column)
{
    return Module1::nzLong(r.field(QLatin1String(column)));
}

} // namespace

// For an own find the rights are not looked up at all. Otherwise the mode picks the right to ask
// for, 19 in restoration and 11 in any other mode, within the current aktAsgID.
bool frmFndGruppen::mayWriteEFund() const
{
    const qint32 right = m_fndModus == QLatin1String("Restaurierung") ? 19 : 11;
    return ownEFund || Module1::isUserAllowedToWrite(right, Navigation::aktAsgID());
}

// Marks a chosen material or dating as an unsaved change. While a find is being added nothing is
// marked here; the year boxes set the mark themselves and so work in that state too.
void frmFndGruppen::markEFundChoice()
{
    if (isAdding())
        return;
    eFundChanged = true;
    btnSpeichern->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Material classes

void frmFndGruppen::fillMainDC(int index)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillMainDC(ByVal index As Integer)"));
    scope.step([&] {
        // The question must come before materialKlasse changes. The writers store materialKlasse
        // in the row, so a later save would put the find into the newly opened class. Without the
        // right to write, the question is left out and the change is dropped.
        if (eFundChanged && mayWriteEFund()) {
            const int answer = DialogService::msgBox(
                QStringLiteral("Es wurde bei dieser Materialgruppe etwas geändert. \r\n"
                               "Soll es gespeichert werden?"),
                MsgStyle::YesNo | MsgStyle::Question, QStringLiteral("Speichern?"));
            if (answer == MsgResult::Yes) {
                if (m_fndModus == QLatin1String("Restaurierung"))
                    schreibeDatenRestaurierung();
                else
                    schreibeDatenAuswertung();
            }
        }
    });
    scope.step([&] {
        // Both numbers follow from the zero-based index: index 2 gives class 120 and list 1052.
        // changeMaterial uses the same formula for the class, so the two must stay alike.
        materialKlasse = qint16(100 + 10 * index);
        materialAuswahlID = 1050 + index;
        if (auto *l = findChild<QLabel *>(QStringLiteral("Label3")))
            l->setVisible(true);
    });
    scope.step([&] {
        // The earlier value is kept and put back, because this can run inside another filling.
        // Setting the mark simply to false would let the rest of that outer work mark the find as
        // changed.
        const bool was = isFillingDC;
        isFillingDC = true;
        // The filter text stands inside the outer bracket, which the " )" after it closes. The
        // list number is bound, so the marker and the value list have to stay in step.
        Navigation::fillComboWithRs(
            Navigation::executeSQL(
                QStringLiteral(
                    "SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlNr "
                    "= ? AND AuswahlTypNr <> 900) ") +
                    Module1::getZeitFilterSQL() +
                    QStringLiteral(" ) ORDER BY Sortierung,  AuswahlKategorie"),
                QVariantList{materialAuswahlID}),
            CBMaterialHaupt, 1, false, true);
        // The old sub-entries belong to a main material of the class just left.
        CBMaterialUnter->clear();
        isFillingDC = was;
    });
    // Whatever the answer was, the former find's change is settled now. Left standing, the mark
    // would raise the same question at the next change of class.
    eFundChanged = false;
}

// Loads the finds of one group and one material class into oRsFnd, the recordset that the readers
// and writers share. materialKlasse must be set before the call. The current row is not shown from
// here, so the caller does that.
void frmFndGruppen::holeAlleFunde(const FieldValue &fndGrpID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub holeAlleFunde(ByVal FndGrpID As Long)"));
    scope.step([&] {
        if (oRsFnd.isOpen())
            oRsFnd.close();
        // All columns are selected because the writers set and update them through this same
        // recordset. The sort columns come before the number, and setSortKeys renews them on each
        // save.
        oRsFnd = Navigation::executeSQL(
            QStringLiteral("SELECT tbEFund.* FROM tbEFund WHERE FndGrpNr = ? AND FndMaterial = ? "
                           "ORDER BY Sort1, Sort2, Sort3, FndNr"),
            QVariantList{Module1::nzLong(fndGrpID), qint32(materialKlasse)});
    });
}

// Looks through all material classes of the group, since there is no condition on FndMaterial.
// "Last" means last in the sort order, not the most recently entered find.
void frmFndGruppen::showLastEFund()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub showLastEFund()"));
    scope.step([&] {
        // Without a group, or with one that has no id yet, the status text is left as it is.
        if (!onRow(rs) || Navigation::isEmptyValue(rs.field(QStringLiteral("FndGrpID"))))
            return;
        Recordset r = Navigation::executeSQL(
            QStringLiteral("SELECT tbEFund.FndNr FROM tbEFund, tbFundGrp WHERE FndGrpID = "
                           "FndGrpNr AND FndGrpID = ? ORDER BY tbEFund.Sort1, tbEFund.Sort2, "
                           "tbEFund.Sort3, tbEFund.FndNr"),
            QVariantList{rsValue("FndGrpID")});
        if (r.isOpen() && !r.isEOF()) {
            r.moveLast();
            Navigation::setStatusText(2, QStringLiteral("Letzter Einzelfund: ") +
                                             r.field(0).toString());
        } else {
            Navigation::setStatusText(2, QStringLiteral("Noch kein Einzelfund angelegt."));
        }
    });
}

// Moves the current find into class 0 to 5 with one UPDATE and then opens that class. For destMat
// 3 the class is 130 and the tab is number 4, because tabs count from 1.
void frmFndGruppen::changeMaterial(int destMat)
{
    // Moving a single find clears its materials: only a user who may write
    // it does so, and only a shown single find is moved.
    if (destMat < 0 || destMat > 5 || !onRow(oRsFnd) || oRsFnd.editMode() == EditMode::Add)
        return;
    // Here either of the two rights is enough, whatever the mode, unlike in mayWriteEFund.
    if (!ownEFund && !Module1::isUserAllowedToWrite(11, Navigation::aktAsgID()) &&
        !Module1::isUserAllowedToWrite(19, Navigation::aktAsgID())) {
        DialogService::msgBox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"));
        return;
    }
    if (!checkChanged())
        return;
    // checkChanged comes in between and may leave the recordset on another row or on none. The row
    // is therefore tested again, and the id is read only after that.
    if (!onRow(oRsFnd))
        return;
    const qint32 id = columnId(oRsFnd, "FndID");
    if (id == 0)
        return;
    // The move and its audit row go together or not at all.
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub changeMaterial(destMat As Integer)"));
    // If the move fails, the method ends here and the form stays in the old class.
    if (!scope.step([&] {
            Connection &c = *Module1::dbConnection();
            Transaction tx(c);
            // Both material ids become 0 because their entries belong to the lists of the old
            // class. The user and time of the change are set here by hand, as this way does not
            // pass through writeSharedEFundColumns.
            c.execute(QStringLiteral("UPDATE tbEFund SET FndMaterial = ?, FndMaterialHaupt = 0, "
                                     "FndMaterialUnter = 0, FndAenID = ?, LastChange = ? WHERE "
                                     "FndID = ?"),
                      QVariantList{100 + 10 * destMat, Navigation::aktUserID(),
                                   Navigation::lastChangeNow().toString(
                                       QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                   id});
            mHelper::writeProtokoll(QStringLiteral("tbEfund"), id,
                                    QStringLiteral("Materialänderung"), QStringLiteral("geändert"));
            // Comes after the audit row, so an error while writing that row also leaves the find
            // where it was.
            tx.commit();
        }))
        return;
    // The moved find is current in its new class.
    selectMaterialTab(destMat + 1);
    // BOF and EOF together mean an empty recordset, on which there is no first row to go to. The
    // search begins at the first row, and if the find is not there, the first row becomes current
    // again.
    if (oRsFnd.isOpen() && !(oRsFnd.isBOF() && oRsFnd.isEOF())) {
        oRsFnd.moveFirst();
        if (oRsFnd.find(QStringLiteral("FndID = ") + QString::number(id)))
            leseDaten();
        else
            oRsFnd.moveFirst();
    }
}

// The button shows only for matTabIndex 1 and with right 13. It covers the right end of the main
// box's width, and the sub box gives up just that much. With a main box at x = 10, 200 wide, and a
// button of 24, the button goes to 186 and the sub box becomes 176 wide.
void frmFndGruppen::placeWareTypeButton()
{
    const bool show =
        matTabIndex[0] == 1 && Module1::isUserAllowedToWrite(13, Navigation::aktAsgID());
    cmdWA->move(CBMaterialHaupt->x() + CBMaterialHaupt->width() - cmdWA->width(), cmdWA->y());
    cmdWA->setVisible(show);
    CBMaterialUnter->resize(show ? CBMaterialHaupt->width() - cmdWA->width()
                                 : CBMaterialHaupt->width(),
                            CBMaterialUnter->height());
}

// Runs on each index change of the main material, also while a find is being read, because
// showMaterialsOf needs the filled list to choose the sub-material from.
void frmFndGruppen::fillMaterialUnter()
{
    CBMaterialUnter->clear();
    // Without a main material the list stays empty, and the button is not placed either.
    // showMaterialsOf takes care of it in that case.
    if (CBMaterialHaupt->currentIndex() < 0)
        return;
    const qint32 haupt = CBMaterialHaupt->currentData().toInt();
    // Sub-entries carry the id of their main entry in AuswahlNr, so the item data of the chosen
    // main material is the search value.
    Navigation::fillComboWithRs(
        Navigation::executeSQL(
            QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr "
                           "<> 900 AND AuswahlNr = ? ") +
                Module1::getZeitFilterSQL() +
                QStringLiteral(" ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie"),
            QVariantList{haupt}),
        CBMaterialUnter, 1, false, true);
    placeWareTypeButton();
}

// ---------------------------------------------------------------------------
// Dating

void frmFndGruppen::fillCBDatierung()
{
    // Loads the top level of the dating only: entries of type 1 whose AuswahlNr is Null. The finer
    // entries have their parent's id there and are loaded by fillDatierung2. The list is filled
    // under the reading mark, so it does not count as a user's choice.
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillCBDatierung()"));
    scope.step([&] {
        const bool was = isFillingDC;
        isFillingDC = true;
        Navigation::fillComboWithRs(
            Navigation::executeSQL(
                QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE "
                               "((AuswahlTypNr = 1 AND AuswahlNr IS NULL) ") +
                Module1::getZeitFilterSQL() +
                QStringLiteral(" ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie")),
            CBDatierung, 1, false, true);
        isFillingDC = was;
    });
}

// Called by the index handler of CBDatierung, so the finer list follows each change of the main
// one. With no main entry it stays empty.
void frmFndGruppen::fillDatierung2()
{
    CBDatierung2->clear();
    if (CBDatierung->currentIndex() < 0)
        return;
    Navigation::fillComboWithRs(
        Navigation::executeSQL(
            QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr "
                           "= 1 AND AuswahlNr = ? ") +
                Module1::getZeitFilterSQL() +
                QStringLiteral(" ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie"),
            QVariantList{CBDatierung->currentData().toInt()}),
        CBDatierung2, 1, false, true);
}

// The find stores one id for both choosers. The main one has to be set first, since its handler
// refills the second; the other way round the finer choice would be wiped out.
void frmFndGruppen::showDatingOf(qint32 datierung)
{
    // The edit texts are emptied separately, because setting index -1 on a box already at -1
    // leaves a typed text standing.
    if (datierung == 0) {
        CBDatierung->setCurrentIndex(-1);
        CBDatierung->setEditText(QString());
        CBDatierung2->setCurrentIndex(-1);
        CBDatierung2->setEditText(QString());
        return;
    }
    const qint32 parent = Navigation::getAuswahlParentID(datierung);
    if (parent != 0) {
        AutoCompleteComboBoxModule::SetListIndexByItemData(CBDatierung, parent);
        // The parent may be missing from the list, for instance when the period filter leaves it
        // out. Then the second box is emptied as well, so no entries of another parent remain.
        if (CBDatierung->currentIndex() < 0) {
            CBDatierung2->clear();
            CBDatierung2->setEditText(QString());
        } else {
            AutoCompleteComboBoxModule::SetListIndexByItemData(CBDatierung2, datierung);
        }
    } else {
        // An id without a parent is itself a main entry. The second list may be filled by now, but
        // nothing in it is chosen.
        AutoCompleteComboBoxModule::SetListIndexByItemData(CBDatierung, datierung);
        CBDatierung2->setCurrentIndex(-1);
        CBDatierung2->setEditText(QString());
    }
}

// ---------------------------------------------------------------------------
// Summary list

namespace {

// Writes one heading with its rows. The flag behind first is shared by all groups of one rebuild:
// only the first group passes false for !*first, and each later one passes true.
void writeGroup(ListView *list, mHelper::ValueTable &headers, Recordset rows, const QString &name,
                bool *first)
{
    Navigation::fillListWithRsOH(std::move(rows), list, headers, 0, name, !*first, true, false, 0,
                                 true, true);
    *first = false;
}

// Rows whose first column is the parent's text and second an entry id:
// each run of one parent text is one group of the entries' texts.
void writeDetailGroups(ListView *list, mHelper::ValueTable &headers, Recordset rows,
                       const QString &table, qint32 fndId, bool *first)
{
    // The first row is read right below to get the first name, so an empty result has to end here.
    if (!rows.isOpen() || rows.isEOF())
        return;
    QString name = rows.field(0).toString();
    QVariantList ids;
    // Turns the ids gathered so far into one query and one group. The ids 4 and 9 give the markers
    // "?, ?" and the values fndId, 4, 9. fndId stands first because its marker comes first in the
    // text. The table name can't be bound and comes from the callers as a fixed text.
    auto flush = [&] {
        QString marks;
        for (int i = 0; i < ids.size(); ++i)
            marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        QVariantList values{fndId};
        values += ids;
        writeGroup(list, headers,
                   Navigation::executeSQL(
                       QStringLiteral("SELECT tbAuswahl.AuswahlKategorie FROM ") + table +
                           QStringLiteral(", tbAuswahl, tbAuswahl tbAuswahl1 WHERE FndDetailFndID "
                                          "= ? AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND "
                                          "FndDetailAuswahlID IN(") +
                           marks +
                           QStringLiteral(") AND tbAuswahl1.AuswahlID = FndDetailAuswahlHauptID "
                                          "ORDER BY ") +
                           table +
                           QStringLiteral(".LastChange, tbAuswahl1.Sortierung, "
                                          "tbAuswahl1.Auswahlkategorie, tbAuswahl1.AuswahlTypNr "
                                          "ASC, FndDetailAuswahlHauptID, tbAuswahl.Sortierung, "
                                          "tbAuswahl.Auswahlkategorie"),
                       values),
                   name, first);
        // Starts the next run empty, otherwise it would list the entries of the group before once
        // more.
        ids.clear();
    };
    for (rows.moveFirst(); !rows.isEOF(); rows.moveNext()) {
        // The group is written before name changes, since flush sees name by reference and uses it
        // as the heading. Rows (A, 4), (A, 9), (B, 7) give group A with 4 and 9, then group B with
        // 7. An id is gathered before each flush, so the IN list is not empty.
        if (rows.field(0).toString() != name) {
            flush();
            name = rows.field(0).toString();
        }
        ids << Module1::nzLong(rows.field(1));
    }
    // The last run has no following row that would end it, so it is written here.
    flush();
}

// A coordinate or measure value in the German form; 0, Null and "" show "-".
QString coordText(const FieldValue &v)
{
    // A real coordinate of 0 also shows as "-". A text that can't be read as a number is shown
    // unchanged, so nothing stored disappears from the list.
    if (Navigation::isEmptyValue(v))
        return QStringLiteral("-");
    double d = 0;
    return NumberText::parse(v.toString(), d) ? GermanFormat::number(d) : v.toString();
}

} // namespace

// Reloads only the current row, so the position and the other rows are left alone. Without a
// current row nothing happens.
void frmFndGruppen::resyncEFund()
{
    if (onRow(oRsFnd))
        oRsFnd.resync(AffectRecords::Current);
}

void frmFndGruppen::writeDataInList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub writeDataInList()"));
    mHelper::ValueTable headers;
    // The header table carries one column more than the list shows.
    headers.resize(0, 1, 0, 1);
    headers.at(0, 0) = FieldValue(QStringLiteral("Details"));
    headers.at(0, 1) = FieldValue(1000);
    // Clearing comes before the test for a find, so the list is empty when there is none or when
    // one is being added.
    LVFundDetails->clear();
    if (!onRow(oRsFnd) || oRsFnd.editMode() == EditMode::Add ||
        Navigation::isEmptyValue(oRsFnd.field(QStringLiteral("FndNr"))))
        return;
    const qint32 fndId = columnId(oRsFnd, "FndID");
    bool first = true;
    // The restoration details appear only in restoration mode and then come first. The groups
    // below are written in both modes.
    scope.step([&] {
        if (m_fndModus == QLatin1String("Restaurierung"))
            writeDetailGroups(LVFundDetails, headers,
                              Module1::getEinzelFndRestDetailsRs(fndId, 0, QString()),
                              QStringLiteral("tbFundRestDetails"), fndId, &first);
    });
    scope.step([&] {
        writeDetailGroups(LVFundDetails, headers,
                          Module1::getEinzelFndDetailsRs(
                              fndId, 0,
                              QStringLiteral("(FndDetailsKat = 1 OR FndDetailsKat = 2 OR "
                                             "FndDetailsKat = 3)")),
                          QStringLiteral("tbFundDetails"), fndId, &first);
    });
    scope.step([&] {
        // Values in the German form ("Länge: 12,5 cm"), as the user types them.
        Recordset m = Navigation::executeSQL(
            QStringLiteral("SELECT tbAuswahl.AuswahlKategorie, FndMasseWert, Einheit FROM "
                           "tbFndMasse, tbFndMasseDef, tbAuswahl WHERE FndMasseFndID = ? AND "
                           "tbAuswahl.AuswahlID = MasseBezeichnungID AND MasseBezeichnungID = "
                           "DefBezeichnung ORDER BY Sortierung, Auswahlkategorie"),
            QVariantList{fndId});
        // Without measures the heading is left out too. The coordinates below differ in this:
        // their heading and six lines appear for each find.
        if (!m.isOpen() || m.isEOF())
            return;
        // The query returns no rows on purpose. It makes writeGroup put up the heading alone, and
        // the lines are added by hand below because each one joins three columns.
        writeGroup(LVFundDetails, headers,
                   Navigation::executeSQL(QStringLiteral("SELECT FndID FROM tbEFund WHERE 1 = 0")),
                   QStringLiteral("Maße"), &first);
        for (m.moveFirst(); !m.isEOF(); m.moveNext())
            LVFundDetails->addItem(m.field(0).toString() + QStringLiteral(": ") +
                                   coordText(m.field(1)) + QStringLiteral(" ") +
                                   m.field(2).toString());
    });
    scope.step([&] {
        writeGroup(LVFundDetails, headers,
                   Navigation::executeSQL(QStringLiteral("SELECT FndID FROM tbEFund WHERE 1 = 0")),
                   QStringLiteral("Koordinaten"), &first);
        // The first character of the key tells the coordinate kind, 0 for the LK lines and 1 for
        // the GL lines and the height above sea level. editFndKoord reads it from there, so a new
        // line needs a key of the same form.
        const struct
        {
            const char *key;
            const char *caption;
            const char *column;
        } coords[] = {
            {"01_Koordinaten", "LK Rechtswert: ", "FndKoordX"},
            {"02_Koordinaten", "LK Hochwert: ", "FndKoordY"},
            {"03_Koordinaten", "LK Höhe: ", "FndKoordZ"},
            {"11_Koordinaten", "GL Rechtswert: ", "FndKoordRechts"},
            {"12_Koordinaten", "GL Hochwert: ", "FndKoordHoch"},
            {"13_Koordinaten", "Höhe über NN: ", "FndKoordHueNN"},
        };
        for (const auto &c : coords) {
            QTreeWidgetItem *item = LVFundDetails->addItem(
                QString::fromUtf8(c.caption) + coordText(oRsFnd.field(QLatin1String(c.column))));
            item->setData(0, DetailKeyRole, QLatin1String(c.key));
        }
    });
}

// Works on the selected line of the summary list. Only coordinate lines carry a key, so a double
// click on a detail or a measure ends at the key test.
void frmFndGruppen::editFndKoord()
{
    const QTreeWidgetItem *item = selectedRow(LVFundDetails);
    if (!item || !onRow(oRsFnd))
        return;
    const QString key = item->data(0, DetailKeyRole).toString();
    if (!key.contains(QLatin1String("_Koordinaten")))
        return;
    // For example "02_Koordinaten" gives 0 and "12_Koordinaten" gives 1.
    const int grid = key.left(1).toInt();
    if (frmFndKoord::showFndKoord(columnId(oRsFnd, "FndID"), grid, 1))
        activateWindow();
}

void frmFndGruppen::LVFundDetails_DblClick()
{
    // Asks for right 11 in both modes, unlike mayWriteEFund, which asks for 19 in restoration
    // mode.
    if (!ownEFund && !Module1::isUserAllowedToWrite(11, Navigation::aktAsgID()))
        return;
    if (selectedRow(LVFundDetails))
        editFndKoord();
}

// ---------------------------------------------------------------------------
// Handlers around the single find's fields

bool frmFndGruppen::eFundEvent(QObject *watched, QEvent *event)
{
    if (watched == txtFndEinzelNr && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Returning true keeps the key from the number box. Shift is enough here even with further
        // keys held, while the right click below wants Shift alone.
        if (k->key() == Qt::Key_F6 && (k->modifiers() & Qt::ShiftModifier)) {
            fillFndSearch(true);
            return true;
        }
    }
    if (watched == txtFndEinzelNr && event->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(event);
        // Counted from 1, so no current tab gives 0 and fails the range test. The dialog receives
        // the zero-based number again.
        const int tab = TabStrip1->currentIndex() + 1;
        // On the legacy restoration tab there is no class to preselect.
        if (m->button() == Qt::RightButton && m->modifiers() == Qt::ShiftModifier && tab >= 1 &&
            tab <= 6) {
            frmAsgSucheOpt::showChangeMaterial(tab - 1, this);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        watched == findChild<QLabel *>(QStringLiteral("Label3"))) {
        auto *m = static_cast<QMouseEvent *>(event);
        // Any other button, or a class without finds, is left to the normal handling of the label.
        if (!oRsFnd.isOpen() || (oRsFnd.isBOF() && oRsFnd.isEOF()) ||
            m->button() != Qt::RightButton)
            return false;
        const qint32 id = onRow(oRsFnd) ? columnId(oRsFnd, "FndID") : 0;
        // The single-find list's pop-up, its add entry as the default.
        return id != 0 && Navigation::popupTmpListMenu(1, QString::number(id));
    }
    return false;
}

// Connects the handlers of the single find and should run once for each form, since a second run
// would connect each of them twice.
void frmFndGruppen::wireEFund()
{
    auto *events =
        new EventForwarder(this, [this](QObject *w, QEvent *e) { return eFundEvent(w, e); });
    txtFndEinzelNr->installEventFilter(events);
    if (auto *l = findChild<QLabel *>(QStringLiteral("Label3")))
        l->installEventFilter(events);
    // The refilling runs also during a read, because the sub-material can only be set from a
    // filled list. Only the change mark depends on isFillingDC.
    connect(CBMaterialHaupt, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        fillMaterialUnter();
        // The step sequences on offer follow the main material, however it
        // was chosen.
        fillDCBearbeitung();
        if (!isFillingDC)
            markEFundChoice();
    });
    // Clearing or refilling the list can signal index -1. That is no choice by the user, so only a
    // real entry marks the find.
    connect(CBMaterialUnter, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!isFillingDC && CBMaterialUnter->currentIndex() >= 0)
            markEFundChoice();
    });
    connect(CBDatierung, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        fillDatierung2();
        if (!isFillingDC)
            markEFundChoice();
    });
    connect(CBDatierung2, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!isFillingDC && CBDatierung2->currentIndex() >= 0)
            markEFundChoice();
    });
    // The year boxes mark the find even while one is being added.
    for (QLineEdit *e : {txtDatVon, txtDatBis})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // textEdited comes only from the user's typing and not from setText, so no test of
            // isFillingDC is needed.
            eFundChanged = true;
            btnSpeichern->setEnabled(true);
        });
    connect(txtFndVerbleib, &QLineEdit::textEdited, this, [this] {
        mHelper::checkTextLength(txtFndVerbleib, QStringLiteral("Der Verbleib"), 255, true);
    });
    // One row per text box with its name and limit in each mode, because the same box stands for
    // different columns. The limits are those the two writers check again before saving.
    const struct
    {
        QPlainTextEdit *box;
        const char *evaluation;
        int evaluationLimit;
        const char *restoration;
        int restorationLimit; // -1: 4000 in the extended variant, else 255
    } guards[] = {
        {txtMemo, "Die Beschreibung", 4000, "Die Beschreibung", 4000},
        {txtHerstellung, "Die Provenienz", 255, "Der Zustand", -1},
        {txtLiteratur, "Die Literatur", 255, "Die Herstellung", -1},
        {txtWeitereMassnahmen, "Die weiteren Massnahmen", -1, "Die weiteren Massnahmen", -1},
        {txtRestBemerk, "Die Bemerkung", 4000, "Die Bemerkung", 4000},
    };
    for (const auto &g : guards) {
        QPlainTextEdit *box = g.box;
        // The handler outlives this method, so it takes a copy of the table row. A reference into
        // the local array would point to nothing later.
        const auto limits = g;
        connect(box, &QPlainTextEdit::textChanged, this, [this, box, limits] {
            // textChanged also fires when a reader calls setPlainText, unlike textEdited of the
            // line boxes. Without this test, loading a find would set off the length check.
            if (isFillingDC)
                return;
            const bool rest = m_fndModus == QLatin1String("Restaurierung");
            if (!rest && m_fndModus != QLatin1String("Auswertung"))
                return;
            int limit = rest ? limits.restorationLimit : limits.evaluationLimit;
            // Resolved at each change of the text and not when connecting, so the limit follows
            // the mode in force at that moment.
            if (limit < 0)
                limit = Module1::isExtendedMode() ? 4000 : 255;
            mHelper::checkTextLengthU(
                box, QString::fromUtf8(rest ? limits.restoration : limits.evaluation),
                qint16(limit), true);
        });
    }
}
