/*
 * Builds panels, labels, boxes and the bottom bar at fixed design places, and holds small record
 * rules used around them. Sizes come in as twips and are converted to pixels here, so callers pass
 * design numbers unchanged. The widgets get a Qt parent on creation, which owns them; the returned
 * pointers are for access only. The write helpers put values into the recordset's current row
 * without storing it, so the caller still has to complete the save.
 */
#include "SpatialWindow.h"

#include "SpatialFields.h"
#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Recordset.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/RecordForm.h"
#include "core_ui/RecordBar.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

namespace SpatialWindow {

QFrame *frame(QWidget *parent, const char *name, const QRect &twips)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(Twips::toPixels(twips));
    return f;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top,
              int width)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(Twips::rect(left, top, width, 240));
    return l;
}

QLineEdit *textBox(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(Twips::rect(left, top, width, 315));
    return t;
}

// The four arrays run in parallel over the corners, and the label numbers follow the design's own
// order. Corner 1 (c = 0) gets the caption lblFieldLabel(5) at 1830, the boxes txtKoord1X and
// txtKoord1Y at 2100, and the small captions lblKoord(0) for x and lblKoord(4) for y, 30 twips
// lower than the boxes.
void cornerBoxes(QWidget *panel, QLineEdit *x[4], QLineEdit *y[4])
{
    const int cornerLabels[4] = {5, 0, 1, 2};
    const int labelTops[4] = {1830, 2760, 3720, 4680};
    const int boxTops[4] = {2100, 3030, 3990, 4950};
    for (int c = 0; c < 4; ++c) {
        label(panel, QStringLiteral("lblFieldLabel(%1)").arg(cornerLabels[c]),
              QStringLiteral("Koordinate %1").arg(c + 1), 360, labelTops[c]);
        // Right-aligned, so that a wider caption grows away from its box.
        label(panel, QStringLiteral("lblKoord(%1)").arg(c), QStringLiteral("x:"), 360,
              boxTops[c] + 30, 135)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label(panel, QStringLiteral("lblKoord(%1)").arg(c + 4), QStringLiteral("y:"), 2190,
              boxTops[c] + 30, 210)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The Latin-1 bytes are a temporary that lives until the end of this statement; textBox
        // copies the name into the widget before that.
        x[c] = textBox(panel, QStringLiteral("txtKoord%1X").arg(c + 1).toLatin1().constData(), 495,
                       boxTops[c], 1455);
        y[c] = textBox(panel, QStringLiteral("txtKoord%1Y").arg(c + 1).toLatin1().constData(), 2400,
                       boxTops[c], 1455);
    }
}

BottomBar bottomBar(RecordForm &form, QFrame *bar, const char *comboName)
{
    RecordBar::place(form, bar, 240, {360, 1080, 1920, 2640, 3720, 4920});
    BottomBar out{};
    out.btnGehZu = new QPushButton(QStringLiteral("gehe zu"), bar);
    out.btnGehZu->setObjectName(QStringLiteral("btnGehZu"));
    out.btnGehZu->setAutoDefault(false);
    out.btnGehZu->setGeometry(Twips::rect(6240, 240, 855, 375));
    out.combo = new QComboBox(bar);
    out.combo->setObjectName(QLatin1String(comboName));
    out.combo->setEditable(true);
    // Typed text serves to look up an entry and must not become a new one when Enter is pressed.
    out.combo->setInsertPolicy(QComboBox::NoInsert);
    out.combo->setGeometry(Twips::rect(7440, 270, 2655, 330));
    AutoCompleteComboBoxModule::attachTypeAhead(out.combo);
    out.btnSpeichern = new QPushButton(QStringLiteral("Speichern"), bar);
    out.btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    out.btnSpeichern->setAutoDefault(false);
    out.btnSpeichern->setToolTip(QString::fromUtf8("Änderungen speichern"));
    out.btnSpeichern->setGeometry(Twips::rect(10560, 240, 1575, 375));
    out.btnSpeichern->setEnabled(false);
    form.btnAktualisieren->setParent(bar);
    // OK takes exactly the place of btnSpeichern, so only one of the two may be visible at a time;
    // OK starts hidden.
    form.btnAktualisieren->setGeometry(Twips::rect(10560, 240, 1575, 375));
    form.btnAktualisieren->setToolTip(QStringLiteral("Neuen Datensatz speichern"));
    form.btnAktualisieren->setVisible(false);
    return out;
}

void writeDescription(Recordset &rs, const QString &column, QPlainTextEdit *box,
                      const QString &label)
{
    // The length check works on the box itself, so the text is read only afterwards; read earlier,
    // it would still be the uncut one.
    mHelper::checkTextLengthU(box, label, 4000, false);
    const QString text = box->toPlainText();
    rs.setValue(column,
                FieldValue(Navigation::isEmptyValue(FieldValue(text)) ? QStringLiteral("") : text));
}

bool writeCreatedDate(Recordset &rs, const QString &column, const QLineEdit *box)
{
    const QDate d = SpatialFields::createdDate(box->text(), QDate::currentDate());
    // An invalid date ends the step before setValue, so the caller must stop its save on false.
    if (!d.isValid()) {
        DialogService::msgBox(
            QStringLiteral("Sie müssen bei der ANGELEGT AM - Angabe ein gültiges Datum eingeben!"));
        return false;
    }
    rs.setValue(column, FieldValue(d));
    return true;
}

bool findRecord(Recordset &rs, const QString &criterion)
{
    // The place is remembered before moveFirst changes it. Without a current row the mark stays
    // invalid and nothing is restored later.
    const QVariant mark = onRow(rs) ? rs.bookmark() : QVariant();
    if (rs.recordCount() > 0) {
        // Starting at the first row lets the search also reach rows above the current one.
        rs.moveFirst();
        if (rs.find(criterion))
            return true;
    }
    if (mark.isValid())
        rs.setBookmark(mark);
    DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
    return false;
}

void maximiseOnce(QWidget *window, bool &done)
{
    if (done)
        return;
    // Until the window sits in an MDI frame nothing happens and done stays false, so a later call
    // can still maximise it. done is set before showMaximized, so a call made from within it
    // returns at once.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        done = true;
        sub->showMaximized();
    }
}

void openWithPendingId(qint16 document, bool reopen)
{
    const QString id = Navigation::gotoID();
    // The id is cleared only if it is still the one read before the call; an id set by something
    // else in the meantime is kept.
    if (!Navigation::LoadNewDoc(document, reopen) && Navigation::gotoID() == id)
        Navigation::setGotoID(QString());
}

} // namespace SpatialWindow
