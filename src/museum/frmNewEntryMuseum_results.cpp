// The result list of the new-object search: the statement that completes the
// search's conditions, the list's columns, and what its clicks and keys do.
#include "frmNewEntryMuseum.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_findlookups.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Navigation_tmplistmenu.h"
#include "core_ui/ResultListEvents.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"
#include "sources/frmThumb.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kNewEntryResultTip = QStringLiteral("Durch Doppelklick springen Sie zu dem Fund");

// Widths are in twips; showResults turns them into pixels.
struct NewEntryColumn
{
    QString caption;
    int width;
};

// The columns follow the order of the fields in resultStatement, so both have to be changed
// together. The sort fields at the end of the statement have no column: 15 columns stand against
// 21 fields for single finds, 5 against 8 for complexes. Column 0 must stay the id, because the
// handlers read it with text(0).
QList<NewEntryColumn> newEntryColumns(bool komplex)
{
    if (komplex)
        return {{QStringLiteral("FndID"), 1},
                {QStringLiteral("Fund-Nr"), 1800},
                {QStringLiteral("Dat. von"), 1100},
                {QStringLiteral("Dat. bis"), 1100},
                {Module1::ncAusgrabungsbezeichnung(), 1000}};
    return {{QStringLiteral("FndID"), 1},
            {QStringLiteral("Fundnummer"), 1000},
            {QStringLiteral("Fund"), 1200},
            {QStringLiteral("Befund"), 1},
            {QStringLiteral("MaterialKat"), 1400},
            {QStringLiteral("Material"), 1},
            {QStringLiteral("Untermaterial"), 1},
            {QStringLiteral("Form"), 1},
            {QStringLiteral("Beschreibung"), 1},
            {QStringLiteral("Verbleib"), 1},
            {QStringLiteral("Datierung"), 1000},
            {QStringLiteral("Menge"), 500},
            {Module1::ncSchnitt(), 1},
            {Module1::ncNameKomplex(), 1},
            {Module1::ncAusgrabungsbezeichnung(), 1000}};
}

bool newEntryModKeys(Qt::KeyboardModifiers m)
{
    return m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

// Completes the conditions the search has collected in smartSQL with fields, tables, joins and
// order. It works on a copy, so the same conditions can be used again for another run. The values
// for the placeholders are not part of it; showResults passes smartSQLValues along.
QString frmNewEntryMuseum::resultStatement(bool komplex) const
{
    clsSmartSQL sql;
    sql.copyValFromObj(smartSQL);
    sql.ClearFields();
    sql.ClearOrderClause();
    const auto fields = [&](std::initializer_list<const char *> names) {
        for (const char *n : names)
            sql.AddField(QString::fromLatin1(n));
    };
    const auto tables = [&](std::initializer_list<const char *> names) {
        for (const char *n : names)
            sql.AddTable(QString::fromLatin1(n));
    };
    const auto joins = [&](std::initializer_list<const char *> conditions) {
        for (const char *c : conditions)
            sql.AddComplexWhereClause(QString::fromLatin1(c), 0);
    };
    const auto order = [&](std::initializer_list<const char *> columns) {
        for (const char *c : columns)
            sql.AddOrderClause(QString::fromLatin1(c), false);
    };
    if (komplex) {
        // DISTINCT is written in front of the first field and so applies to the whole row. The
        // sort columns are among the fields because they are also used for ordering.
        fields({"DISTINCT tbFundGrp.FndGrpID", "tbFundGrp.FndNr",
                "DatierungA.AuswahlKategorie AS DatierungVon",
                "DatierungB.AuswahlKategorie AS DatierungBis", "tbAusgrab.AsgTxt",
                "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3"});
        // tbAuswahl appears twice under two names, since the start and the end of the dating each
        // point to a row of their own.
        tables({"tbFundGrp", "tbAuswahl AS DatierungA", "tbAuswahl AS DatierungB", "tbAusgrab",
                "tbBefund"});
        // These equalities act as inner joins: a group without a matching row in one of the tables
        // is left out, even for tbBefund, from which no field is shown.
        joins({"DatierungA.AuswahlID = tbFundGrp.FndDatierungVon",
               "DatierungB.AuswahlID = tbFundGrp.FndDatierungBis",
               "tbAusgrab.AsgID = tbFundGrp.FndAsgNr", "tbBefund.BfnID = tbFundGrp.FndBfnNr"});
        order({"tbAusgrab.AsgTxt", "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3",
               "tbFundGrp.FndNr"});
    } else {
        // tbFundGrp.FndNr and tbEFund.FndNr are two different numbers, shown under "Fundnummer"
        // and "Fund".
        fields({"DISTINCT tbEFund.FndID", "tbFundGrp.FndNr", "tbEFund.FndNr", "tbBefund.BfnNr",
                "tbAuswahlTyp.AuswahlTypText", "MaterialKat.AuswahlKategorie AS Materialkategorie",
                "MaterialKat2.AuswahlKategorie AS Materialkategorie2",
                "FormA.AuswahlKategorie AS Form", "tbEFund.FndMemo", "tbEFund.FndVerbleib",
                "DatierungA.AuswahlKategorie AS DatierungVon", "tbEFund.FndMenge",
                "tbSchnitt.SchnittNr", "tbBfnKomplex.BfnKomplexNr", "tbAusgrab.AsgTxt",
                "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3", "tbEFund.Sort1",
                "tbEFund.Sort2", "tbEFund.Sort3"});
        tables({"tbEFund", "tbFundGrp", "tbAusgrab", "tbAuswahl AS DatierungA", "tbBefund",
                "tbAuswahlTyp", "tbAuswahl AS FormA", "tbAuswahl AS MaterialKat",
                "tbAuswahl AS MaterialKat2", "tbSchnitt", "tbBfnKomplex"});
        // Excavation, Befund, Schnitt and complex hang on the group, so they are reached by way of
        // tbFundGrp; material, form and dating belong to the single find itself.
        joins({"FormA.AuswahlID = tbEFund.FndForm",
               "MaterialKat.AuswahlID = tbEFund.FndMaterialHaupt",
               "MaterialKat2.AuswahlID = tbEFund.FndMaterialUnter",
               "tbBefund.BfnID = tbFundGrp.FndBfnNr",
               "tbEFund.FndMaterial = tbAuswahlTyp.AuswahlTypID",
               "DatierungA.AuswahlID = tbEFund.FndDatierung",
               "tbAusgrab.AsgID = tbFundGrp.FndAsgNr", "tbEFund.FndGrpNr = tbFundGrp.FndGrpID",
               "tbSchnitt.SchnittID = tbFundGrp.FndSchnitt",
               "tbBfnKomplex.BfnKomplexID = tbFundGrp.FndKomplex"});
        order({"tbAusgrab.AsgTxt", "tbFundGrp.Sort1", "tbFundGrp.Sort2", "tbFundGrp.Sort3",
               "tbFundGrp.FndNr", "tbEFund.Sort1", "tbEFund.Sort2", "tbEFund.Sort3",
               "tbEFund.FndNr"});
    }
    return sql.SQL();
}

void frmNewEntryMuseum::searchEinzelfunde()
{
    showResults(false);
}

void frmNewEntryMuseum::searchFunde()
{
    showResults(true);
}

// Runs the search and refills the list, for complexes or for single finds. The old choice is
// dropped before the query, so it is gone too when the query fails or finds nothing.
void frmNewEntryMuseum::showResults(bool komplex)
{
    ErrPtnr::Scope scope(this, komplex ? QStringLiteral("Public Sub searchFunde()")
                                       : QStringLiteral("Public Sub searchEinzelfunde()"));
    auto *list = findChild<ListView *>(QStringLiteral("LVFndAnzeige"));
    // A refilled list has no chosen row: nothing it no longer shows can be
    // adopted, and no pop-up describes a row of the old list.
    closeRowPopup();
    selectedFndID.clear();
    CommandSelect->setEnabled(false);
    Recordset rs;
    // The recordset is declared outside the step because the second step still reads it. If the
    // first was left by an error or gave no open recordset, nothing more is done.
    scope.step([&] { rs = Navigation::executeSQL(resultStatement(komplex), smartSQLValues); });
    if (scope.left() || !rs.isOpen())
        return;
    scope.step([&] {
        const qint64 n = rs.recordCount();
        // An empty result is no error: the status shows 0, a message is given, and the rows of the
        // previous search are cleared.
        if (n < 1) {
            Navigation::setStatusText(2, QStringLiteral("Gefundene Datensätze: 0"));
            DialogService::msgBox(QStringLiteral("Nichts gefunden!"), MsgStyle::OKOnly,
                                  mHelper::appTitle());
            list->clear();
            rs.close();
            return;
        }
        if (!komplex) {
            // The rows are read once here and kept for the program's other uses.
            const int cols = rs.fieldCount();
            mHelper::ValueTable rows;
            // Inclusive bounds, fields first: 21 fields and 5 records give 0 to 20 and 0 to 4. The
            // table is sized by recordCount, so the loop relies on that being the true number of
            // records.
            rows.resize(0, cols - 1, 0, int(n) - 1);
            int r = 0;
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext(), ++r)
                for (int c = 0; c < cols; ++c)
                    rows.at(c, r) = rs.field(c);
            // The loop has run to the end; the recordset is put back to its first record before
            // the list is filled from it.
            rs.moveFirst();
            mHelper::setSearchRows(rows, mHelper::SearchRowsKind::SingleFinds);
        }
        Navigation::setStatusText(2, QStringLiteral("Gefundene Datensätze: ") + QString::number(n));
        const QList<NewEntryColumn> columns = newEntryColumns(komplex);
        mHelper::ValueTable headers;
        // One entry more than there are columns: for 15 columns the index runs from 0 to 15, and
        // entry 15 is filled with empty values below.
        headers.resize(0, int(columns.size()), 0, 2);
        for (int i = 0; i < columns.size(); ++i) {
            headers.at(i, 0) = FieldValue(columns.at(i).caption);
            headers.at(i, 1) = FieldValue(qint32(columns.at(i).width));
            headers.at(i, 2) = FieldValue(QString());
        }
        headers.at(int(columns.size()), 0) = FieldValue(QString());
        headers.at(int(columns.size()), 1) = FieldValue(QString());
        headers.at(int(columns.size()), 2) = FieldValue(QString());
        // Redrawing is stopped for the fill and has to be switched on again at the end of the step
        // under the same condition.
        if (!komplex)
            Navigation::lockWindowRedraw(list, true);
        Navigation::fillListWithRsOH(rs, list, headers, 0, QString(), false, true, false, 0, true,
                                     true);
        // A column one twip wide stays out of sight until the user drags it.
        list->header()->setMinimumSectionSize(0);
        // The last column, the excavation, is left out and gets no width from the table here.
        for (int c = 0; c < columns.size() - 1; ++c)
            list->setColumnWidth(c, Twips::toPixels(columns.at(c).width));
        // Some designed widths are narrower than their captions at this platform's font.
        Twips::fitColumnCaptions(list);
        if (!komplex)
            Navigation::lockWindowRedraw(list, false);
    });
}

// Connects the list's events to the handlers of this window. bModKeyDown links several of them:
// set in KeyDown, read on mouse release and item click, dropped on key release.
void frmNewEntryMuseum::wireResultList()
{
    auto *list = findChild<ListView *>(QStringLiteral("LVFndAnzeige"));
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { LVFndAnzeige_ColumnClick(column); });
    ResultListHandlers h;
    h.keyDown = [this](int key, Qt::KeyboardModifiers shift) {
        return LVFndAnzeige_KeyDown(key, shift);
    };
    h.keyUp = [this] { bModKeyDown = false; };
    // A key released while another window has the focus is not reported here, so the flag would
    // otherwise stay set and later plain clicks would count as extending the selection.
    h.lostFocus = [this] { bModKeyDown = false; };
    // The pop-up is checked first, then the tip. LVAutoTool is given the position in twips,
    // whereas itemAt in rowPopupMouseMove needs the pixels.
    h.mouseMove = [this, list](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &p) {
        rowPopupMouseMove(p);
        Navigation::LVAutoTool(list, float(Twips::fromPixels(p.x())),
                               float(Twips::fromPixels(p.y())), kNewEntryResultTip);
    };
    h.itemClick = [this] { LVFndAnzeige_ItemClick(); };
    h.mouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) {
        LVFndAnzeige_MouseUp(b, p);
    };
    h.dblClick = [this] { LVFndAnzeige_DblClick(); };
    wireResultListEvents(this, list, h);
}

// m_popupRow holds the id of the row whose pop-up is open; empty means this list has none, and
// frmThumb is then left alone.
void frmNewEntryMuseum::closeRowPopup()
{
    if (m_popupRow.isEmpty())
        return;
    m_popupRow.clear();
    frmThumb::unload();
}

// Closes the pop-up once the pointer leaves its row. Rows are told apart by the id in column 0,
// and empty space below the rows counts as leaving.
void frmNewEntryMuseum::rowPopupMouseMove(const QPoint &pos)
{
    if (m_popupRow.isEmpty())
        return;
    auto *list = findChild<ListView *>(QStringLiteral("LVFndAnzeige"));
    const QTreeWidgetItem *row = list->itemAt(pos);
    if (!row || row->text(0) != m_popupRow)
        closeRowPopup();
}

void frmNewEntryMuseum::LVFndAnzeige_ColumnClick(int column)
{
    auto *list = findChild<ListView *>(QStringLiteral("LVFndAnzeige"));
    // One order for the whole list, flipped on every header click; texts compared.
    const Qt::SortOrder order = m_sortAscendingNext ? Qt::AscendingOrder : Qt::DescendingOrder;
    // The direction belongs to the list, not to the column: after an ascending click on one
    // column, the next click sorts descending, even on another column. As texts are compared, "10"
    // comes before "9".
    m_sortAscendingNext = !m_sortAscendingNext;
    list->header()->setSortIndicatorShown(true);
    list->setSortingEnabled(true);
    list->sortByColumn(column, order);
}

// Settles which find is chosen after a mouse click: selectedFndID and the state of CommandSelect
// are set together here, both from the row under the pointer.
void frmNewEntryMuseum::LVFndAnzeige_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    auto *list = findChild<ListView *>(QStringLiteral("LVFndAnzeige"));
    QTreeWidgetItem *row = nullptr;
    if (bModKeyDown) {
        // A selection being extended keeps its rows.
        row = list->itemAt(pos);
        // A click with a modifier can also deselect the row it hits; such a row must not become
        // the chosen find.
        if (row && !row->isSelected())
            row = nullptr;
    } else {
        row = list->selectRowAt(pos);
    }
    // A click on empty space gives an empty id, which disables the button and makes geheZuFund
    // open nothing.
    selectedFndID = row ? row->text(0) : QString();
    CommandSelect->setEnabled(row != nullptr);
    // The menu kind follows the search: 2 for complexes, 1 for single finds. A right click on a
    // row opens the menu and leaves the pop-up as it is, even with a modifier held.
    if (button == Qt::RightButton && row)
        Navigation::popupTmpListMenu(bKomplex ? 2 : 1, selectedFndID);
    else if (bModKeyDown)
        closeRowPopup();
}

// Shows the description of the clicked row. It appears only for a plain click on a selected row;
// while a selection is being extended, an open one is closed instead.
void frmNewEntryMuseum::LVFndAnzeige_ItemClick()
{
    auto *list = findChild<ListView *>(QStringLiteral("LVFndAnzeige"));
    QTreeWidgetItem *row = list->currentItem();
    if (bModKeyDown || !row || !row->isSelected()) {
        m_popupRow.clear();
        frmThumb::unload();
        return;
    }
    // A text that is no number gives 0.
    const qint32 id = row->text(0).trimmed().toInt();
    if (bKomplex)
        frmThumb::showFundBeschreibung(id, true, QString());
    else
        frmThumb::showEinzelFundBeschreibung(id, false, true, QString());
    // Remembered only if the pop-up did appear; otherwise mouse moves would try to close one that
    // is not there.
    m_popupRow = frmThumb::shown() ? row->text(0) : QString();
}

// Checks only that something is selected. The id that geheZuFund uses comes from selectedFndID,
// which the release of the first click has already set.
void frmNewEntryMuseum::LVFndAnzeige_DblClick()
{
    auto *list = findChild<ListView *>(QStringLiteral("LVFndAnzeige"));
    if (!list->selectedItems().isEmpty())
        geheZuFund();
}

// Notes a held modifier for the mouse handlers and copies the selected rows on Ctrl+C. True is
// returned for that key alone; other keys give false.
bool frmNewEntryMuseum::LVFndAnzeige_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    // The key code is tested next to the modifiers, so that pressing Shift, Ctrl or Alt on its own
    // sets the flag too.
    if (newEntryModKeys(shift) || keyCode == Qt::Key_Shift || keyCode == Qt::Key_Control ||
        keyCode == Qt::Key_Alt)
        bModKeyDown = true;
    if (keyCode != Qt::Key_C || !(shift & Qt::ControlModifier))
        return false;
    mHelper::ValueTable rows;
    auto *list = findChild<ListView *>(QStringLiteral("LVFndAnzeige"));
    // Nothing selected: the clipboard keeps what it holds.
    if (mHelper::getSelectedListItems(list, rows, 0, -1) > 0) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(mHelper::copiedRowsText(rows));
    }
    // The list's own copy (of the current cell) must not replace the rows.
    return true;
}

// Leaves the search for the chosen find: the window is hidden, then the excavation is opened at
// the right record and after it the find. With an empty id just the pop-up is closed.
void frmNewEntryMuseum::geheZuFund()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub geheZuFund()"));
    if (!Navigation::isEmptyValue(FieldValue(selectedFndID))) {
        const qint32 fnd = selectedFndID.trimmed().toInt();
        scope.step([&] {
            hide(); // stays loaded: the museum window shows it again
            // The id means a group or a single find depending on bKomplex, and the excavation is
            // looked up accordingly.
            const qint32 asg =
                bKomplex ? Module1::getFndGrpAsg(fnd) : Module1::getEinzelFndAsg(fnd);
            // The method is called by its name, so it must be known to Qt's meta-object system
            // with exactly this parameter type; the compiler does not check it. A null window is
            // skipped.
            if (QPointer<QWidget> excavation = Navigation::LoadNewDoc(4))
                QMetaObject::invokeMethod(excavation.data(), "geheZu", Q_ARG(qint32, asg));
            // GotoFund gets the kind of the id with it: !bKomplex is true for a single find.
            // Without it, an id could be taken for the wrong table.
            if (QPointer<QWidget> finds = Navigation::LoadNewDoc(1, true))
                QMetaObject::invokeMethod(finds.data(), "GotoFund", Q_ARG(qint32, fnd),
                                          Q_ARG(bool, !bKomplex), Q_ARG(bool, false));
        });
    }
    // Stands outside the test and the step, so the pop-up goes away whether or not a find was
    // opened.
    m_popupRow.clear();
    frmThumb::unload();
}
