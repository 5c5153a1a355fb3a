/*
 * Shows and edits the areas or the profiles of one trench, one record at a time. The base class
 * runs the record handling and calls the overrides here for what differs: the filter, the words,
 * the heading and the extra level box. takeContext copies trench, kind and excavation from the
 * navigation context into members, and the filter, the go-to list and the button rules read those
 * members afterwards. To leave for the other kind or the trench, btnflaeche_Click settles edits,
 * writes a new context and then opens the target.
 */
#include "frmFlaeche.h"

#include "SpatialWindow.h"
#include "controls/TransparentImage.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// Serves both as the text appended to the status line and as the marker by which
// showNextProfileHint finds an earlier hint, so the two can't drift apart.
const QString &hintPrefix()
{
    static const QString prefix = QString::fromUtf8("  -  Nächste Profil-Nummer: ");
    return prefix;
}

// Built once, on the first call, and shared by the constructor, which hands it to the base class,
// and by layoutFor. The entries go by position, so inserting or swapping one shifts the meaning of
// those after it.
const SpatialTwin &areaTwin()
{
    static const SpatialTwin t{"frmFlaeche",
                               "Flaeche",
                               "txtFlaecheName",
                               "Bezeichnung",
                               "FlaecheSchnittNr",
                               "FlaecheArt",
                               "Die Beschreibung",
                               "CBFlPGeheZu",
                               "lblFieldLabel(7)",
                               "tbFlaechenZuordnung",
                               "mnuPopUpGehezuFlaeche",
                               "Public Sub geheZu(FlaecheID As long)",
                               "FlaecheID",
                               "Sie müssen eine Bezeichnung eingeben.",
                               "Erst %1 auswählen!",
                               "%1",
                               "Möchten Sie diesen Eintrag löschen?",
                               "%1",
                               // Assignment rows of features that no longer
                               // exist go with the record.
                               {"DELETE FROM tbFlaechenZuordnung WHERE FlaecheID = ?"},
                               {4, 11},
                               false,
                               true,
                               6,
                               396,
                               7455,
                               9180,
                               5205,
                               9825};
    return t;
}

} // namespace

frmFlaeche::frmFlaeche(QWidget *parent) : SpatialRecordWindow(areaTwin(), parent)
{
    // Frame3, Frame4 and numberBoxes come from the base constructor, which has finished by now.
    lblNiveau = SpatialWindow::label(Frame3, QStringLiteral("lblFieldLabel(6)"),
                                     QStringLiteral("Niveau"), 360, 5520);
    txtNiveau = SpatialWindow::textBox(Frame3, "txtNiveau", 495, 5760, 1455);
    // In the tab order right after the corners, as it stands in the panel.
    setTabOrder(numberBoxes.last(), txtNiveau);
    // Registered only after setTabOrder, so that numberBoxes.last() there is a box made by the
    // base class and not txtNiveau itself.
    addNumberBox(txtNiveau, QStringLiteral("FlaecheNiveau"));

    // The trench button on top; the two kind buttons share the place below
    // it, only one of them is shown.
    const struct
    {
        const char *caption;
        int top;
    } sideButtonPlaces[3] = {{"Fläche", 1080}, {"Profile", 1080}, {"Schnitt", 480}};
    // The index is the one btnflaeche_Click takes. The captions are only first values:
    // loadOwnControls replaces them with the configured words.
    for (int i = 0; i < 3; ++i) {
        btnflaeche[i] = new QPushButton(QString::fromUtf8(sideButtonPlaces[i].caption), Frame4);
        btnflaeche[i]->setObjectName(QStringLiteral("btnflaeche(%1)").arg(i));
        btnflaeche[i]->setAutoDefault(false);
        btnflaeche[i]->setGeometry(Twips::rect(480, sideButtonPlaces[i].top, 855, 375));
        connect(btnflaeche[i], &QPushButton::clicked, this, [this, i] { btnflaeche_Click(i); });
        sideButtons << btnflaeche[i];
        TransparentImage1[i] = new TransparentImage(Frame4);
        TransparentImage1[i]->setObjectName(QStringLiteral("TransparentImage1(%1)").arg(i));
        TransparentImage1[i]->setGeometry(Twips::rect(120, sideButtonPlaces[i].top + 70, 255, 255));
    }
    Twips::fitCaptions(this);
}

QString frmFlaeche::kindWord(qint32 art)
{
    return art == 1 ? Module1::ncFlaeche() : Module1::ncProfil();
}

QIcon frmFlaeche::kindIcon(qint32 art)
{
    // An area is a plane seen from above, a profile a section through the
    // layers.
    QPixmap pic(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    if (art == 1) {
        p.setPen(QColor(0x40, 0x30, 0x10));
        p.setBrush(QColor(0xc8, 0xa0, 0x60));
        p.drawRect(2, 2, 11, 11);
    } else {
        const QColor layers[3] = {QColor(0xa0, 0x80, 0x50), QColor(0xc8, 0xa0, 0x60),
                                  QColor(0x70, 0x58, 0x38)};
        // Three bands, each 4 pixels high, start at y = 2, 6 and 10 and so fill rows 2 to 13
        // without gaps.
        for (int i = 0; i < 3; ++i)
            p.fillRect(1, 2 + 4 * i, 14, 4, layers[i]);
    }
    // Painting has to end before the pixmap is turned into an icon.
    p.end();
    return QIcon(pic);
}
// Copies the context into members, because the next window to be opened overwrites it while this
// one lives on.
void frmFlaeche::takeContext()
{
    m_schnittID = Navigation::flaecheSchnittID();
    // Any kind but profiles is an area, also for the rows the window lists
    // and writes.
    m_art = Navigation::flaecheArt() == 2 ? 2 : 1;
    // The excavation is the trench's, not whichever is current now.
    m_asgID = Navigation::aktAsgID();
    // Without a trench, or when its row or excavation number is missing, the current excavation
    // set above stays.
    if (m_schnittID != 0) {
        Recordset t = Navigation::executeSQL(
            QStringLiteral("SELECT SchnittAsgNr FROM tbSchnitt WHERE SchnittID = ?"),
            {m_schnittID});
        if (!t.isEOF() && !Navigation::isEmptyValue(t.field(0)))
            m_asgID = t.field(0).toLong();
    }
}

// Both values are integers, so they can be joined into the text without quoting. goToNumbers uses
// the same two conditions and has to stay in step, or the go-to list would offer records this
// window doesn't hold.
QString frmFlaeche::recordFilter() const
{
    return QStringLiteral("WHERE FlaecheSchnittNr = ") + QString::number(m_schnittID) +
           QStringLiteral(" AND FlaecheArt = ") + QString::number(m_art);
}

void frmFlaeche::loadOwnControls()
{
    btnflaeche[2]->setText(Module1::ncSchnitt());
    btnflaeche[1]->setText(Module1::ncProfil());
    btnflaeche[0]->setText(Module1::ncFlaeche());
    setProperty("HelpContextID", helpContextID());
    const bool areas = m_art == 1;
    // The other kind's button: profiles from an area window, areas from a
    // profile window; none without a trench.
    const bool switches = m_schnittID != 0;
    // The two kind buttons share one place, so their conditions exclude each other. For trench 12
    // and kind 2, switches is true and areas false: the area button shows, while the profile
    // button and the level stay hidden.
    btnflaeche[1]->setVisible(switches && areas);
    TransparentImage1[1]->setVisible(switches && areas);
    btnflaeche[0]->setVisible(switches && !areas);
    TransparentImage1[0]->setVisible(switches && !areas);
    txtNiveau->setVisible(areas);
    lblNiveau->setVisible(areas);
    setWindowIcon(kindIcon(m_art));
}

QString frmFlaeche::missingParentMessage() const
{
    return QStringLiteral("Bitte erst eine(n) ") + Module1::ncSchnitt() +
           QStringLiteral(" auswählen!");
}

QString frmFlaeche::term() const
{
    return kindWord(m_art);
}

QString frmFlaeche::duplicateMessage(const QString &number) const
{
    return kindWord(m_art) + QLatin1Char(' ') + number +
           QStringLiteral(" existiert schon, geben Sie bitte eine andere Bezeichnung ein.");
}

QString frmFlaeche::newRecordHeading() const
{
    return kindWord(m_art) + QStringLiteral(" von ") + Module1::ncSchnitt() + QLatin1Char(' ') +
           Navigation::getSchnittName(m_schnittID);
}

void frmFlaeche::showHeading()
{
    const FieldValue schnitt = shown("FlaecheSchnittNr");
    // A record without a trench leaves the heading and the icons as they were.
    if (Navigation::isEmptyValue(schnitt))
        return;
    // Word and icon follow the kind stored in the shown record, not m_art.
    const qint32 art = shown("FlaecheArt").toLong();
    LabelAusgrabung->setText(Navigation::getAsgName(m_asgID) + QStringLiteral(" - ") +
                             kindWord(art) + QLatin1Char(' ') + shown("FlaecheNr").toString() +
                             QStringLiteral(" in ") + Module1::ncSchnitt() + QLatin1Char(' ') +
                             Navigation::getSchnittName(schnitt.toLong()));
    const QIcon icon = kindIcon(art);
    setWindowIcon(icon);
    // Inside an MDI area the surrounding subwindow has an icon of its own; elsewhere the cast
    // gives null and nothing more is done.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowIcon(icon);
}

void frmFlaeche::afterRead()
{
    if (m_art == 2)
        showNextProfileHint();
}

// Profiles are counted through the whole excavation, not per trench: with a highest Sort1 of 17 in
// any of its trenches, the hint names 18.
void frmFlaeche::showNextProfileHint()
{
    const QString n = Navigation::getSQLResult(
        QStringLiteral("Max(tbFlaeche.Sort1)"), QStringLiteral("tbSchnitt, tbFlaeche"),
        QStringLiteral("SchnittAsgNr = ") + QString::number(m_asgID) +
            QStringLiteral(" AND SchnittID = FlaecheSchnittNr AND FlaecheArt = 2"));
    QString status = Navigation::statusText(1);
    // A hint from an earlier showing of the record is replaced, not doubled.
    const int earlier = status.indexOf(hintPrefix());
    // Cuts the status text from the earlier hint to its end, so whatever was appended behind the
    // hint goes too.
    if (earlier >= 0)
        status.truncate(earlier);
    // Text that is no number converts to 0, so an empty result leads to the hint 1.
    Navigation::setStatusText(1, status + hintPrefix() +
                                     QString::number(n.trimmed().toLongLong() + 1));
}
Recordset frmFlaeche::goToNumbers()
{
    return Navigation::executeSQL(
        QStringLiteral("SELECT  FlaecheID, FlaecheNr FROM tbFlaeche WHERE "
                       "FlaecheSchnittNr = ? AND FlaecheArt = ? ORDER BY "
                       "tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3, FlaecheNr;"),
        {m_schnittID, m_art});
}

void frmFlaeche::btnflaeche_Click(int index)
{
    auto scope = ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("btnflaeche_Click"));
    scope.step([&] {
        // A refusal stops here, before the context is changed for another window.
        if (!checkChanged())
            return;
        if (index == 0 || index == 1) {
            // The context is written before the opening, since a window of this class reads it in
            // takeContext. Index 0 becomes kind 1 and index 1 kind 2.
            Navigation::setGotoFlaeche(m_schnittID, index == 0 ? 1 : 2, false, 0);
            SpatialWindow::openWithPendingId(28, true);
            return;
        }
        // Reached for index 2 only, as the buttons send 0 to 2.
        Navigation::setGotoAsg(m_asgID, false, m_schnittID);
        SpatialWindow::openWithPendingId(27, true);
    });
}
void frmFlaeche::showEvent(QShowEvent *event)
{
    // The subwindow gets the icon at each showing, because loadOwnControls sets it on this window
    // alone.
    SpatialRecordWindow::showEvent(event);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowIcon(windowIcon());
}

SpatialLayout::Rects frmFlaeche::layoutFor(int W, int H, int m)
{
    return SpatialLayout::layoutFor(W, H, m, designOf(areaTwin()));
}

#include "moc_frmFlaeche.cpp"
