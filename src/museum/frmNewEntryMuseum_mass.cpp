// The measure rows of the new-object dialog: rows added and removed at the
// end, scrolled inside their frame, each with its measure's unit.
#include "frmNewEntryMuseum.h"

#include "NewEntryLayout.h"

#include "core/DialogService.h"
#include "core/GermanFormat.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ControlTable.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Place of a row's element, derived from the same element in row 0: left, width and height are
// taken over, and just the top is computed, in twips, by NewEntryLayout::rowTop.
QRect newEntryRowRect(const QWidget *row0Element, int row)
{
    const QRect r = Twips::fromPixels(row0Element->geometry());
    return Twips::toPixels(QRect(r.left(), NewEntryLayout::rowTop(r.top(), row), r.width(), r.height()));
}

} // namespace

// The range is the same for any number of rows. VScroll_Change turns the value into a position
// with the help of the frame's current height.
void frmNewEntryMuseum::setScrollRange()
{
    VScroll->setMinimum(0);
    VScroll->setMaximum(NewEntryLayout::ScrollMax);
    VScroll->setPageStep(1);
}

// Connects a row that is already in m_rows. The handlers keep the row number, not the widgets;
// that holds because rows are added and removed only at the end, so a number does not shift.
void frmNewEntryMuseum::wireMassRow(int row)
{
    const MassRow &r = m_rows[row];
    connect(r.ComboBoxMass, &QComboBox::currentIndexChanged, this,
            [this, row] { ComboBoxMass_Click(row); });
    connect(r.ComboBoxMass, &QComboBox::editTextChanged, this, [this, row](const QString &text) {
        QComboBox *cb = m_rows[row].ComboBoxMass;
        if (cb->currentIndex() >= 0 && cb->itemText(cb->currentIndex()) != text) {
            // As in wireList: dropping the choice would wipe the typed text and call the handlers
            // again.
            const QSignalBlocker blocker(cb);
            cb->setCurrentIndex(-1);
            cb->setEditText(text);
        }
        ComboBoxMass_Click(row);
    });
    r.txtVal->installEventFilter(this);
}

// Adds a row below the last one, built after the pattern of row 0. Scroll bar and remove button
// appear with the first added row.
void frmNewEntryMuseum::cmdAddCTL_Click()
{
    if (VScroll->isHidden()) {
        VScroll->show();
        cmdRemoveCTL->show();
    }
    // lastMassRow counts from 0: with row 0 alone, the first click makes it 1, and the labels read
    // "Maß 2" and "Wert 2".
    ++lastMassRow;
    const int m = lastMassRow;
    // A reference into m_rows, valid only until the append below, which may move the elements. Row
    // 0 must not be read through it after that.
    const MassRow &row0 = m_rows[0];
    MassRow r;
    r.lblMass = new QLabel(FrameScroll);
    r.ComboBoxMass = new QComboBox(FrameScroll);
    r.ComboBoxMass->setEditable(true);
    r.ComboBoxMass->setInsertPolicy(QComboBox::NoInsert);
    r.lblVal = new QLabel(FrameScroll);
    r.txtVal = new QLineEdit(FrameScroll);
    r.lblValUnit = new QLabel(FrameScroll);
    r.lblMass->setObjectName(ControlTable::arrayName("lblMass", m));
    r.ComboBoxMass->setObjectName(ControlTable::arrayName("ComboBoxMass", m));
    r.lblVal->setObjectName(ControlTable::arrayName("lblVal", m));
    r.txtVal->setObjectName(ControlTable::arrayName("txtVal", m));
    r.lblValUnit->setObjectName(ControlTable::arrayName("lblValUnit", m));
    FrameScroll->resize(FrameScroll->width(),
                        Twips::toPixels(NewEntryLayout::scrollHeight(lastMassRow)));
    r.lblMass->setGeometry(newEntryRowRect(row0.lblMass, m));
    r.ComboBoxMass->setGeometry(newEntryRowRect(row0.ComboBoxMass, m));
    r.lblVal->setGeometry(newEntryRowRect(row0.lblVal, m));
    r.txtVal->setGeometry(newEntryRowRect(row0.txtVal, m));
    r.lblValUnit->setGeometry(newEntryRowRect(row0.lblValUnit, m));
    const int buttons = Twips::toPixels(NewEntryLayout::buttonTop(lastMassRow));
    cmdAddCTL->move(cmdAddCTL->x(), buttons);
    cmdRemoveCTL->move(cmdRemoveCTL->x(), buttons);
    r.lblMass->setText(QStringLiteral("Maß ") + QString::number(m + 1));
    r.lblVal->setText(QStringLiteral("Wert ") + QString::number(m + 1));
    r.lblValUnit->setText(QStringLiteral("Einheit"));
    r.txtVal->setEnabled(false);
    // Qt keeps a child created after its parent was shown hidden until show() is called.
    for (QWidget *w : {static_cast<QWidget *>(r.lblMass), static_cast<QWidget *>(r.ComboBoxMass),
                       static_cast<QWidget *>(r.lblVal), static_cast<QWidget *>(r.txtVal),
                       static_cast<QWidget *>(r.lblValUnit)})
        w->show();
    // The row has to be in the list before wireMassRow reads it and before fillMassCB checks its
    // number.
    m_rows.append(r);
    wireMassRow(m);
    setScrollRange();
    // A scroll bar reports only a changed value. Going by way of the minimum makes it report even
    // if it stood at the maximum already, so the taller frame is moved to its end.
    VScroll->setValue(VScroll->minimum());
    VScroll->setValue(VScroll->maximum());
    fillMassCB(m);
}

// Removes the last row; row 0 stays. When the last added row goes, the scroll bar and the remove
// button are hidden again.
void frmNewEntryMuseum::cmdRemoveCTL_Click()
{
    const int n = lastMassRow;
    if (n < 1)
        return;
    if (n == 1) {
        VScroll->hide();
        cmdRemoveCTL->hide();
    }
    // Taken out of m_rows first, then deleted; the connections of the widgets end with them.
    MassRow r = m_rows.takeLast();
    for (QWidget *w : {static_cast<QWidget *>(r.lblMass), static_cast<QWidget *>(r.ComboBoxMass),
                       static_cast<QWidget *>(r.lblVal), static_cast<QWidget *>(r.txtVal),
                       static_cast<QWidget *>(r.lblValUnit)})
        delete w;
    lastMassRow = n - 1;
    const int buttons = Twips::toPixels(NewEntryLayout::buttonTop(lastMassRow));
    cmdAddCTL->move(cmdAddCTL->x(), buttons);
    cmdRemoveCTL->move(cmdRemoveCTL->x(), buttons);
    FrameScroll->resize(FrameScroll->width(),
                        Twips::toPixels(NewEntryLayout::scrollHeight(lastMassRow)));
    setScrollRange();
    VScroll->setValue(VScroll->minimum());
    // With row 0 alone there is nothing to scroll, so the frame is put back to the top directly.
    if (lastMassRow > 0)
        VScroll->setValue(VScroll->maximum());
    else
        FrameScroll->move(FrameScroll->x(), 0);
}

void frmNewEntryMuseum::VScroll_Change()
{
    const int h = Twips::fromPixels(FrameScroll->height());
    FrameScroll->move(FrameScroll->x(),
                      Twips::toPixels(NewEntryLayout::scrollTop(h, VScroll->value())));
}

// Brings unit and value in line with the row's measure. Without a measure the value is cleared and
// disabled, so no number stays behind without one.
void frmNewEntryMuseum::ComboBoxMass_Click(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const MassRow &r = m_rows[row];
    if (r.ComboBoxMass->currentIndex() < 0) {
        // The first row reads "Einheit " until a measure has been chosen.
        if (row != 0 || r.lblValUnit->text() != QLatin1String("Einheit "))
            r.lblValUnit->setText(QStringLiteral("Einheit"));
        r.txtVal->clear();
        r.txtVal->setEnabled(false);
        return;
    }
    r.txtVal->setEnabled(true);
    // The id of the chosen measure is the key DefBezeichnung in tbFndMasseDef, the same pairing by
    // which fillMassCB joins the table.
    r.lblValUnit->setText(Navigation::getSQLResult(
        QStringLiteral("Einheit"), QStringLiteral("tbFndMasseDef"),
        QStringLiteral("DefBezeichnung = ") +
            QString::number(Navigation::getComboItemData(r.ComboBoxMass))));
}

// Checks the number in one row. An empty field is valid, and so is a row number that does not
// exist. Otherwise a message names the row counted from 1, the focus goes back to the field and
// false is returned.
bool frmNewEntryMuseum::txtVal_Validate(int row)
{
    if (row < 0 || row >= m_rows.size())
        return true;
    const QString text = m_rows[row].txtVal->text();
    bool ok = false;
    GermanFormat::toDouble(text, &ok);
    if (text.isEmpty() || ok)
        return true;
    DialogService::msgBox(QStringLiteral("Bitte eine gültige Zahl bei Maß ") +
                              QString::number(row + 1) + QStringLiteral(" eingeben!"),
                          MsgStyle::OKOnly, mHelper::appTitle());
    m_rows[row].txtVal->setFocus();
    return false;
}
