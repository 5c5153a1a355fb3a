// The description area of the city register: the nine sections and the
// short description, their combined view, the enlarged section, the help
// texts, the sensitive-data mark and the coordinate list's colour.
#include "frmFndStelleZr.h"
#include "FindSpotRegister.h"
#include "FndStZrLayout.h"

#include "core/TextLiterals.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core_ui/ListView.h"
#include "core_ui/Twips.h"
#include "sources/frmThumb.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>

namespace {

const QColor kZrEnlargedBack(250, 250, 180);
const QColor kZrCombinedBack(0xC0, 0xC0, 0xFF); // &H00FFC0C0: blue FF, green C0, red C0

// Changes the base colour in a copy of the widget's own palette, so its other colours stay as they
// are.
void zrSetBase(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

} // namespace

int frmFndStelleZr::beschreibungUnit(int buttonTop, int box0Top)
{
    return FndStZrLayout::unit(buttonTop, box0Top);
}

// Numbers follow a section's place, not a running count, so empty sections leave gaps: "A", "",
// "C" gives "1) A" and "3) C", each followed by a blank line. The short description comes last,
// under its own heading.
QString frmFndStelleZr::combinedDescription(const QStringList &sections, const QString &shortText)
{
    QString text;
    for (int k = 0; k < sections.size(); ++k) {
        if (!Navigation::isEmptyValue(FieldValue(sections.at(k))))
            text += QString::number(k + 1) + QStringLiteral(") ") + sections.at(k) + kCrLf + kCrLf;
    }
    if (!Navigation::isEmptyValue(FieldValue(shortText)))
        text += QStringLiteral("Kurzbeschreibung: ") + kCrLf + shortText;
    return text.isEmpty() ? QStringLiteral("keine Beschreibung vorhanden") : text;
}

// Reads the boxes, not the recordset, so edits not yet stored appear in the combined text.
void frmFndStelleZr::generateBeschreibungGesamt()
{
    QStringList sections;
    for (QPlainTextEdit *box : txtBeschreibung)
        sections << box->toPlainText();
    TxtBeschreibungGesamt->setPlainText(
        combinedDescription(sections, txtKurzBeschr->toPlainText()));
}

void frmFndStelleZr::btnShowBeschreibung_Click()
{
    if (!TxtBeschreibungGesamt->isVisible()) {
        // Without edits the text already in the box is shown as it is; only changed sections make
        // a rebuild necessary.
        if (dataChanged)
            generateBeschreibungGesamt();
        btnShowBeschreibung->setText(QStringLiteral("Beschreibung ausblenden"));
        TxtBeschreibungGesamt->raise();
        TxtBeschreibungGesamt->setVisible(true);
    } else {
        btnShowBeschreibung->setText(QStringLiteral("Beschreibung anzeigen"));
        TxtBeschreibungGesamt->setVisible(false);
    }
}

// The reset comes first so that only one section is ever enlarged and the factor applies to the
// one-unit height. Without it a second click on a box 20 high would give 320 instead of 80. The
// box is raised because it then covers its neighbours.
void frmFndStelleZr::txtBeschreibung_Click(int k)
{
    resetBeschreibungHeights();
    QPlainTextEdit *box = txtBeschreibung[k];
    box->raise();
    box->resize(box->width(), box->height() * 4);
    zrSetBase(box, kZrEnlargedBack);
    beschreibungEnlarged = true;
}

// Works the height out from the layout places of the button and the first box, not from a
// remembered value, so it may also be called when nothing is enlarged. Position and width stay as
// they are.
void frmFndStelleZr::resetBeschreibungHeights()
{
    const int unit = beschreibungUnit(zrPlaceOf(QStringLiteral("btnShowBeschreibung")).top(),
                                      zrPlaceOf(QStringLiteral("txtBeschreibung(0)")).top());
    for (QPlainTextEdit *box : txtBeschreibung) {
        QRect r = zrPlaceOf(box->objectName());
        r.setHeight(unit);
        zrPlace(box->objectName(), r);
        zrSetBase(box, QPalette().color(QPalette::Base));
    }
    beschreibungEnlarged = false;
}

// Takes back the highlight and the flag set by LVFndStKoord_MouseDown.
void frmFndStelleZr::resetKoordListColor()
{
    zrSetBase(LVFndStKoord, QPalette().color(QPalette::Base));
    koordListHighlighted = false;
}

QString frmFndStelleZr::helpText(int number)
{
    return FindSpotRegister::shippedText(QStringLiteral("Zr_FndStBeschr_") + QString::number(number)
                                         + QStringLiteral(".txt"));
}

void frmFndStelleZr::ImageInfo_MouseMove(int k)
{
    // Only in the register view: the enlarged map hides the navigation.
    if (!FrameNavigation->isVisible())
        return;
    // Labels count from 0 and the text files from 1, so ImageInfo(0) shows Zr_FndStBeschr_1.txt.
    // An empty text opens no pop-up.
    const QString text = helpText(k + 1);
    if (!text.isEmpty())
        frmThumb::showText(text, 1050, 4000);
}

// Makes the sensitive mark visible: the label appears and the whole background turns red. A child
// widget paints its window colour only with autoFillBackground set.
void frmFndStelleZr::showIntern()
{
    const bool on = chkIntern->isChecked();
    lblIntern->setVisible(on);
    QPalette p = palette();
    p.setColor(QPalette::Window, on ? QColor(255, 0, 0) : QPalette().color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);
}

void frmFndStelleZr::chkIntern_Click()
{
    showIntern();
    // Marked also while adding: the mark is part of the new record.
    btnSpeichern->setEnabled(true);
    dataChanged = true;
}

void frmFndStelleZr::wireDescriptionHandlers()
{
    TxtBeschreibungGesamt->setPalette([this] {
        QPalette p = TxtBeschreibungGesamt->palette();
        p.setColor(QPalette::Base, kZrCombinedBack);
        return p;
    }());
    connect(btnShowBeschreibung, &QPushButton::clicked, this,
            [this] { btnShowBeschreibung_Click(); });
    // Two signals on purpose: toggled also fires when code sets the box, so the colour follows
    // each record shown, while clicked comes only from the user and marks the record as changed.
    connect(chkIntern, &QCheckBox::toggled, this, [this] { showIntern(); });
    connect(chkIntern, &QCheckBox::clicked, this, [this] { chkIntern_Click(); });
    for (QPlainTextEdit *box : txtBeschreibung) {
        // A line of text fits the one-unit box.
        box->document()->setDocumentMargin(1);
        // Mouse events of a text box arrive at its viewport, so the filter sits there. Tracking
        // delivers moves without a pressed button, which descriptionEvent needs to close the help
        // pop-up.
        box->viewport()->installEventFilter(this);
        box->viewport()->setMouseTracking(true);
    }
    txtKurzBeschr->viewport()->installEventFilter(this);
    // All ten labels must exist before this runs, as each pointer is used at once.
    for (int k = 0; k < 10; ++k) {
        QLabel *info = findChild<QLabel *>(ControlTable::arrayName("ImageInfo", k));
        info->setMouseTracking(true);
        info->installEventFilter(this);
    }
}

// Returns true only for moves over an info label. Everything else returns false and goes on to the
// widget, so a click that enlarges a section still places the cursor.
bool frmFndStelleZr::descriptionEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    for (int k = 0; k < 9; ++k) {
        if (watched != txtBeschreibung[k]->viewport())
            continue;
        if (type == QEvent::MouseButtonPress)
            txtBeschreibung_Click(k);
        else if (type == QEvent::MouseMove)
            frmThumb::unload();
        return false;
    }
    // Pressing in the short description shrinks an enlarged section again.
    if (watched == txtKurzBeschr->viewport() && type == QEvent::MouseButtonPress) {
        resetBeschreibungHeights();
        return false;
    }
    if (type == QEvent::MouseMove) {
        const QString name = watched->objectName();
        if (name.startsWith(QStringLiteral("ImageInfo("))) {
            // Cuts the index out of the name: "ImageInfo(3)" has 12 characters, so one character
            // from position 10 is taken, giving 3.
            ImageInfo_MouseMove(name.mid(10, name.size() - 11).toInt());
            // The move must not reach the data frame, which closes pop-ups.
            return true;
        }
    }
    return false;
}
