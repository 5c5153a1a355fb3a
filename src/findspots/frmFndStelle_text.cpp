// The nine description lines: enlarging a line, the combined description
// and the hints beside the line numbers.
#include "frmFndStelle.h"
#include "FindSpotRegister.h"

#include "core/TextLiterals.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/mStringFunctions.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/ImageView.h"
#include "core_ui/ListView.h"
#include "core_ui/Twips.h"
#include "sources/frmThumb.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int LineLeft = 420;
constexpr int LineTop = 4620;
constexpr int LineWidth = 4200;
constexpr int LineRest = 330;
constexpr int LineEnlarged = 900;
constexpr int KoordLeft = 4800;
constexpr int KoordRest = 735;
const QColor kLineHighlight(250, 250, 180);

} // namespace

void frmFndStelle::buildDescriptionControls(QFrame *frame)
{
    for (int i = 0; i < 9; ++i) {
        auto *lbl = new QLabel(QString::number(i + 1), frame);
        lbl->setObjectName(QStringLiteral("lblBeschreibZeile(%1)").arg(i));
        QFont bold = lbl->font();
        bold.setBold(true);
        lbl->setFont(bold);
        lbl->setGeometry(Twips::rect(120, LineTop + i * LineRest + 30, 240, 270));
        lblBeschreibZeile[i] = lbl;
        auto *line = new QPlainTextEdit(frame);
        line->setObjectName(QStringLiteral("txtBeschreibung(%1)").arg(i));
        line->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        line->setGeometry(Twips::rect(LineLeft, LineTop + i * LineRest, LineWidth, LineRest));
        line->viewport()->installEventFilter(this);
        connect(line, &QPlainTextEdit::textChanged, this, [this] { fieldChanged(); });
        txtBeschreibung[i] = line;
    }
    auto *lblLines = new QLabel(QStringLiteral("Beschreibung"), frame);
    lblLines->setObjectName(QStringLiteral("lblBeschreibung"));
    lblLines->setGeometry(Twips::rect(LineLeft, LineTop - 255, LineWidth, 240));

    TxtBeschreibungGesamt = new QPlainTextEdit(frame);
    TxtBeschreibungGesamt->setObjectName(QStringLiteral("TxtBeschreibungGesamt"));
    TxtBeschreibungGesamt->setReadOnly(true);
    TxtBeschreibungGesamt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette violet = TxtBeschreibungGesamt->palette();
    violet.setColor(QPalette::Base, QColor(192, 192, 255));
    TxtBeschreibungGesamt->setPalette(violet);
    TxtBeschreibungGesamt->setGeometry(
        Twips::rect(LineLeft, LineTop, LineWidth, 9 * LineRest));
    TxtBeschreibungGesamt->setVisible(false);

    btnShowBeschreibung = new QPushButton(QStringLiteral("Beschreibung anzeigen"), frame);
    btnShowBeschreibung->setObjectName(QStringLiteral("btnShowBeschreibung"));
    btnShowBeschreibung->setAutoDefault(false);
    btnShowBeschreibung->setGeometry(
        Twips::rect(LineLeft, LineTop + 9 * LineRest + 90, 2160, 345));
    connect(btnShowBeschreibung, &QPushButton::clicked, this,
            [this] { btnShowBeschreibung_Click(); });

    auto *lblKoord = new QLabel(QStringLiteral("Koordinaten"), frame);
    lblKoord->setObjectName(QStringLiteral("lblFndStKoord"));
    lblKoord->setGeometry(Twips::rect(KoordLeft, LineTop - 255, 2640, 240));
    LVFndStKoord = new ListView(frame);
    LVFndStKoord->setObjectName(QStringLiteral("LVFndStKoord"));
    LVFndStKoord->setGeometry(Twips::rect(KoordLeft, LineTop, 2640, KoordRest));

    auto *lblQuellen = new QLabel(QStringLiteral("Verknüpfte Quellen"), frame);
    lblQuellen->setObjectName(QStringLiteral("lblQuellenFndSt"));
    lblQuellen->setGeometry(Twips::rect(KoordLeft, LineTop + KoordRest + 345, 2640, 240));
    LVQuellenFndSt = new ListView(frame);
    LVQuellenFndSt->setObjectName(QStringLiteral("LVQuellenFndSt"));
    LVQuellenFndSt->setGeometry(
        Twips::rect(KoordLeft, LineTop + KoordRest + 600, 2640, 9 * LineRest - KoordRest - 600));
    buildSourceHandlers();
}

QString frmFndStelle::combinedDescription(const QStringList &lines)
{
    QString all;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        all += QString::number(i + 1) + QStringLiteral(") ") + lines.at(i) + kCrLf + kCrLf;
    }
    return all.isEmpty() ? QStringLiteral("keine Beschreibung vorhanden") : all;
}

void frmFndStelle::generateBeschreibungGesamt()
{
    QStringList lines;
    for (QPlainTextEdit *line : txtBeschreibung)
        lines << line->toPlainText();
    TxtBeschreibungGesamt->setPlainText(combinedDescription(lines));
}

void frmFndStelle::btnShowBeschreibung_Click()
{
    if (btnShowBeschreibung->text() == QStringLiteral("Beschreibung anzeigen")) {
        btnShowBeschreibung->setText(QStringLiteral("Beschreibung ausblenden"));
        TxtBeschreibungGesamt->raise();
        TxtBeschreibungGesamt->setVisible(true);
    } else {
        btnShowBeschreibung->setText(QStringLiteral("Beschreibung anzeigen"));
        TxtBeschreibungGesamt->setVisible(false);
    }
}

void frmFndStelle::resetBeschreibungHeights()
{
    for (int i = 0; i < 9; ++i) {
        QPlainTextEdit *line = txtBeschreibung[i];
        line->setGeometry(Twips::rect(LineLeft, LineTop + i * LineRest, LineWidth, LineRest));
        line->setPalette(QPalette());
        lblBeschreibZeile[i]->setPalette(QPalette());
    }
    beschreibungEnlarged = false;
}

void frmFndStelle::txtBeschreibung_Click(int index)
{
    resetBeschreibungHeights();
    QPlainTextEdit *line = txtBeschreibung[index];
    line->raise();
    line->setGeometry(Twips::rect(LineLeft, LineTop + index * LineRest, LineWidth, LineEnlarged));
    QPalette bright = line->palette();
    bright.setColor(QPalette::Base, kLineHighlight);
    line->setPalette(bright);
    QPalette label = lblBeschreibZeile[index]->palette();
    label.setColor(QPalette::WindowText, kLineHighlight);
    lblBeschreibZeile[index]->setPalette(label);
    beschreibungEnlarged = true;
}

void frmFndStelle::resetKoordList()
{
    LVFndStKoord->setGeometry(Twips::rect(KoordLeft, LineTop, 2640, KoordRest));
    LVFndStKoord->setPalette(QPalette());
    lead1Tool->raise();
    koordListEnlarged = false;
}

QString frmFndStelle::lineHint(int n)
{
    return FindSpotRegister::shippedText(QStringLiteral("FndStBeschr_") + QString::number(n)
                                         + QStringLiteral(".txt"));
}

void frmFndStelle::showLineHint(int index)
{
    const QString hint = lineHint(index + 1);
    if (!hint.isEmpty())
        frmThumb::showText(hint, 1050, 4000);
}

void frmFndStelle::wireHoverPopup()
{
    auto *events = new EventForwarder(
        this, [this](QObject *w, QEvent *e) { return hoverEvent(w, e); },
        EventForwarder::Events::InputOnly);
    QList<QWidget *> watched{this, Frame1};
    for (int i = 0; i < 9; ++i)
        watched << lblBeschreibZeile[i] << txtBeschreibung[i]->viewport();
    for (QWidget *widget : watched) {
        widget->installEventFilter(events);
        // The hint and the closing follow the mouse without a button held.
        widget->setMouseTracking(true);
    }
}

bool frmFndStelle::hoverEvent(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    for (int i = 0; i < 9; ++i) {
        if (watched == lblBeschreibZeile[i]) {
            // The file is read on every move, so an edited hint shows at
            // once. Taken here, the move does not reach the frame beneath,
            // which would close the hint again.
            showLineHint(i);
            return true;
        }
        if (watched == txtBeschreibung[i]->viewport()) {
            frmThumb::unload();
            return false;
        }
    }
    // The window and the frame close the pop-up only where the pointer is
    // over them and not over one of their controls, whose moves reach them
    // when the control leaves them alone.
    auto *widget = static_cast<QWidget *>(watched);
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    if (!widget->childAt(at))
        frmThumb::unload();
    return false;
}
