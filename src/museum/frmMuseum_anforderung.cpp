// The requirements of the shown loan: the entries of the chosen
// sub-section with the stored ticks, a tick or untick stored at once, the
// sub-section's free text (saved with the loan tab), and the print of the
// loan's object documentation.
#include "frmMuseum.h"

#include "core/Navigation_lookup.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_musobj.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "reports/mPrint_musobj.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The free-text entry is recognised by this exact category text, not by its id. If the entry were
// renamed in tbAuswahl, ticking it would no longer open memo 211.
const QString kMusFreifeld = QStringLiteral("s. Freifeld");

} // namespace

void frmMuseum::CBEigensUnter_Change(bool byClick)
{
    const int index = CBEigensUnter->currentIndex();
    // The index alone does not prove a choice: in an editable combo box the typed text can differ
    // from the item at the current index. Such a text counts as no choice, and the list and the
    // free text are emptied.
    const bool chosen = index >= 0 && CBEigensUnter->itemText(index) == CBEigensUnter->currentText()
                        && !CBEigensUnter->currentText().isEmpty();
    // The earlier value is restored on both ways out instead of false. The calls nest:
    // readWriteAnforderung below does the same, and a plain false there would end the reading
    // state while this method is still filling.
    const bool reading = m_loanReading;
    m_loanReading = true;
    if (!chosen) {
        setBoxText(211, QString());
        memo(211)->setEnabled(false);
        Navigation::clearListView(LVDetail);
        m_loanReading = reading;
        return;
    }
    Q_UNUSED(byClick)
    const qint32 unter = CBEigensUnter->itemData(index).toInt();
    // The entry's id, narrow, and its text over the rest of the width.
    const struct
    {
        const char *caption;
        int width;
    } columns[] = {{" ", 300}, {"  ", 3000}, {"", 0}};
    mHelper::ValueTable headers;
    // The bounds are inclusive: columns 0 to 2 and rows 0 to 1. Row 0 holds the caption and row 1
    // the width, so the second column gets two blanks at (1, 0) and 3000 at (1, 1).
    headers.resize(0, 2, 0, 1);
    int column = 0;
    for (const auto &c : columns) {
        headers.at(column, 0) = FieldValue(QString::fromLatin1(c.caption));
        headers.at(column++, 1) = FieldValue(c.width);
    }
    Navigation::fillListWithRsOH(
        Navigation::executeSQL(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl "
                                              "WHERE AuswahlNr = ? AND AuswahlTypNr = 820 ORDER "
                                              "BY Sortierung, AuswahlKategorie"),
                               {unter}),
        LVDetail, headers, 0, QString(), false, true, false, 0, true, true);
    // Each row starts unticked because the read that follows only sets ticks and never removes
    // one. Column 0 must hold the entry's id, as the ticks are matched by that text.
    for (int i = 0; i < LVDetail->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = LVDetail->topLevelItem(i);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
    readWriteAnforderung(LVDetail, unter, QStringLiteral("read"), 0, false);
    m_loanReading = reading;
}

// Any mode other than "read" writes, and reading ignores entry and ticked. The insert selects from
// tbMusObj only to get a row for the shown object, so nothing is stored when that object has no
// row. Its NOT EXISTS test looks at loan and entry, while the delete also compares the
// sub-section.
void frmMuseum::readWriteAnforderung(ListView *list, qint32 unter, const QString &mode,
                                     qint32 entry, bool ticked)
{
    const qint32 loan = shownLoanID();
    const bool reading = m_loanReading;
    m_loanReading = true;
    if (mode == QLatin1String("read")) {
        setBoxText(211, QString());
        memo(211)->setEnabled(false);
        Recordset stored = Navigation::executeSQL(
            QStringLiteral("SELECT tbMusAnforderung.*, tbAuswahl.AuswahlKategorie FROM "
                           "tbMusAnforderung, tbAuswahl WHERE tbAuswahl.AuswahlID = "
                           "MusAnforderung_AuswahlID AND MusAnforderung_AuswahlNr = ? AND "
                           "MusAnforderung_AusleihID = ?"),
            {unter, loan});
        for (; stored.isOpen() && !stored.isEOF(); stored.moveNext()) {
            const qint32 id = Module1::nzLong(stored.field(QStringLiteral("MusAnforderung_AuswahlID")));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(0).trimmed().toInt() == id)
                    list->topLevelItem(i)->setCheckState(0, Qt::Checked);
            }
            if (Module1::nzValue(stored.field(QStringLiteral("AuswahlKategorie"))).toString()
                == kMusFreifeld) {
                setBoxText(211, mDBHelper::getMusAnforderungTxt(unter, loan, false));
                memo(211)->setEnabled(true);
            }
        }
    } else {
        // A repeated tick changes nothing on any database kind.
        if (ticked)
            Navigation::UpdateSQL(
                QStringLiteral("INSERT INTO tbMusAnforderung (MusAnforderung_AusleihID, "
                               "MusAnforderung_AuswahlID, MusAnforderung_AuswahlNr) SELECT ?, ?, "
                               "? FROM tbMusObj WHERE MusObj_ID = ? AND NOT EXISTS (SELECT 1 FROM "
                               "tbMusAnforderung WHERE MusAnforderung_AusleihID = ? AND "
                               "MusAnforderung_AuswahlID = ?)"),
                QVariantList{loan, entry, unter, shownObjectID(), loan, entry});
        else
            Navigation::UpdateSQL(
                QStringLiteral("DELETE FROM tbMusAnforderung WHERE MusAnforderung_AusleihID = ? "
                               "AND MusAnforderung_AuswahlID = ? AND MusAnforderung_AuswahlNr = ?"),
                QVariantList{loan, entry, unter});
        // Only the free-text entry touches memo 211: ticking it loads the text and enables the
        // box, unticking empties and disables it. Other entries leave the box as it is.
        if (Navigation::getAuswahlText(entry) == kMusFreifeld) {
            setBoxText(211, ticked ? mDBHelper::getMusAnforderungTxt(unter, loan, false) : QString());
            memo(211)->setEnabled(ticked);
        }
        // Needed only after a write, since reading the ticks changes no stored data that the
        // properties list could show.
        writeDataInList();
    }
    m_loanReading = reading;
}

void frmMuseum::toggleAnforderung(QTreeWidgetItem *item)
{
    const int index = CBEigensUnter->currentIndex();
    if (!item || index < 0 || shownLoanID() == 0)
        return;
    // The row already carries its new check state here, so a row that now shows a tick is inserted
    // and one that shows none is deleted. The guard above keeps ticks without a loan out of the
    // table.
    readWriteAnforderung(LVDetail, Navigation::getComboItemData(CBEigensUnter),
                         QStringLiteral("write"), item->text(0).trimmed().toInt(),
                         item->checkState(0) == Qt::Checked);
}

void frmMuseum::cmdPrint_Click()
{
    // Each print asks afresh which parts it is to hold.
    QString parts;
    mPrint::PrintMusObjDoc(shownLoanID(), parts);
}
