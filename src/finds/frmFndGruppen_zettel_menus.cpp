// The small pieces of the find ticket that lead away from it or watch its
// edits: the label menus of the main window (find list, feature, trench,
// area, phase, complex), the diary on the find date, the quantity texts in
// the hover pop-up, the additional numbers for the find number, the map pick
// and map view of the global coordinates, the hover pop-up of the find tree,
// and the length warnings while typing.
#include "frmFndGruppen.h"

#include "FndRecords.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_materials.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Navigation_tmplistmenu.h"
#include "core_ui/UiServices.h"
#include "core_ui/mHelper_ui.h"
#include "excavation/frmTagebuch.h"
#include "sources/frmThumb.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr qint16 kTicketMapDocument = 43;
// The map's pick mode that hands its position to the find ticket.
constexpr int kPickForFindTicket = 1;

// The menu and go-to entry of each label that jumps to a linked record.
struct LabelMenu
{
    int index;
    const char *menu;
    const char *entry;
};
const LabelMenu kLabelMenus[] = {
    {1, "mnuPopUpQuelleBfn", "mnuGehezuQuelleBfn"},
    {17, "mnuPopUpSchnitt", "mnuSchnittSuchen"},
    {18, "mnuPopUpFlaeche", "mnuPopUpGehezuFlaeche"},
    {19, "mnuPopUpQuellePhase", "mnuGehezuQuellePhase"},
    {20, "mnuPopUpQuelleBfnK", "mnuGehezuQuelleBfnK"},
};

// The global position a box holds, when it is a number above 0.
bool positiveCoordinate(const QLineEdit *box, double *value)
{
    bool ok = false;
    *value = FndTicket::coordinateNumber(box->text(), &ok);
    return ok && *value > 0;
}

} // namespace

void frmFndGruppen::setupTicketMenus()
{
    CBInventarnummern = new QComboBox(FrameFndBeschreibung);
    CBInventarnummern->setObjectName(QStringLiteral("CBInventarnummern"));
    // In front of the find number's caption, below the box it fills.
    CBInventarnummern->setGeometry(txtFndNr->x(), txtFndNr->geometry().bottom() + 1,
                                   txtFndNr->width(), txtFndNr->height());
    CBInventarnummern->setVisible(false);
    connect(CBInventarnummern, qOverload<int>(&QComboBox::activated), this, [this] {
        const QString chosen = CBInventarnummern->currentText();
        if (chosen.isEmpty())
            return;
        txtFndNr->setText(chosen + QStringLiteral(" / "));
        CBInventarnummern->setVisible(false);
    });

    // The controls keep their own behaviour: nothing is taken but Esc.
    auto *events = new EventForwarder(this, [this](QObject *watched, QEvent *event) {
        const QEvent::Type type = event->type();
        if (watched == Label1 && type == QEvent::MouseButtonRelease) {
            Label1_MouseUp(static_cast<QMouseEvent *>(event)->button());
        } else if (watched == Label6 && type == QEvent::MouseButtonDblClick) {
            Label6_DblClick();
        } else if (watched == FrameFndAufnahme && type == QEvent::MouseMove) {
            if (frmThumb::shown())
                frmThumb::unload();
        } else if (watched == TVFunde->viewport() && type == QEvent::MouseButtonPress) {
            TVFunde_MouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
        } else if (watched == txtFndNr && type == QEvent::MouseButtonPress) {
            if (Module1::hasGemarkung() &&
                (static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier)) {
                fillAsgZusatzNr();
                CBInventarnummern->setVisible(true);
                CBInventarnummern->raise();
            }
        } else if (watched == txtFndNr && type == QEvent::FocusOut) {
            btnAktualisieren->setDefault(false);
        } else if (watched == CBInventarnummern && type == QEvent::KeyPress) {
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                CBInventarnummern->setVisible(false);
                return true;
            }
        } else if (type == QEvent::MouseButtonPress) {
            for (const LabelMenu &m : kLabelMenus)
                if (watched == lblFieldLabel[m.index])
                    lblFieldLabel_MouseDown(m.index, static_cast<QMouseEvent *>(event)->button());
        } else if (type == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            for (int i = 0; i < 6; ++i)
                if (watched == lblAngabe[i] && mouse->button() == Qt::LeftButton &&
                    lblAngabe[i]->rect().contains(mouse->position().toPoint()))
                    lblAngabe_Click(i);
        } else if (type == QEvent::MouseButtonDblClick) {
            for (int i : {3, 4})
                if (watched == txtKoord[i])
                    txtKoord_DblClick(i);
        }
        return false;
    });
    for (QObject *o :
         std::initializer_list<QObject *>{Label1, Label6, FrameFndAufnahme, TVFunde->viewport(),
                                          txtFndNr, CBInventarnummern, txtKoord[3], txtKoord[4]})
        o->installEventFilter(events);
    for (const LabelMenu &m : kLabelMenus)
        lblFieldLabel[m.index]->installEventFilter(events);
    for (QLabel *l : lblAngabe)
        l->installEventFilter(events);
    FrameFndAufnahme->setMouseTracking(true);

    connect(btnShowInMap, &QPushButton::clicked, this, [this] { btnShowInMap_Click(); });

    // Typing marks the ticket; the long texts warn beyond their column's
    // length (only while the length guard is on) and stay as typed. The
    // mark comes first, so an over-long text still counts as an edit.
    for (int i = 0; i < 6; ++i) {
        QPlainTextEdit *box = txtAngabe[i];
        connect(box, &QPlainTextEdit::textChanged, this, [this, box, i] {
            markTicketChanged();
            mHelper::checkTextLengthU(box, Module1::materialNames.value(i, lblAngabe[i]->text()),
                                      4000, true);
        });
    }
    connect(txtBemerkung, &QPlainTextEdit::textChanged, this, [this] {
        mHelper::checkTextLengthU(txtBemerkung, Module1::ncFundnotiz(), 4000, true);
    });
    connect(txtSonstiges, &QPlainTextEdit::textChanged, this, [this] {
        mHelper::checkTextLengthU(txtSonstiges, QStringLiteral("Die Beschreibung"), 4000, true);
    });
}

void frmFndGruppen::Label1_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    const qint32 id = rsValue("FndGrpID");
    if (id != 0)
        Navigation::popupTmpListMenu(2, QString::number(id)); // the find-group list
}

void frmFndGruppen::lblFieldLabel_MouseDown(int index, Qt::MouseButton button)
{
    if (button != Qt::RightButton || m_filterSuche)
        return;
    const LabelMenu *m = nullptr;
    for (const LabelMenu &candidate : kLabelMenus)
        if (candidate.index == index)
            m = &candidate;
    if (!m)
        return;
    // Under feature quadrants these two combos hold quadrants and feature
    // areas, which the trench and area windows do not know.
    if ((index == 17 || index == 18) && Module1::asgZeit() != 1)
        return;
    QComboBox *combo = index == 1    ? CBBfnNr
                       : index == 17 ? CBSchnitt
                       : index == 18 ? CBFlaeche
                       : index == 19 ? CBFndPhase
                                     : CBFndKomplex;
    if (combo->currentText().isEmpty() || combo->currentIndex() < 0)
        return;
    auto *menu = qobject_cast<QMenu *>(Navigation::mainWindowChild(QLatin1String(m->menu)));
    auto *entry = qobject_cast<QAction *>(Navigation::mainWindowChild(QLatin1String(m->entry)));
    if (!menu || !entry)
        return;
    const qint32 id = combo->currentData(Qt::UserRole).toInt();
    if (index == 18) {
        const QStringList area = Navigation::getFlaecheNr(id);
        if (area.size() < 3)
            return;
        Navigation::setGotoFlaeche(area.at(2).trimmed().toInt(), area.at(1).trimmed().toInt(),
                                   false, id);
    }
    Navigation::setGotoID(QString::number(id));
    // A mark left by an earlier choice must not keep this id pending.
    entry->setProperty("Tag", QString());
    menu->setDefaultAction(entry);
    UiServices::popupMenu(menu);
    // The opened window marks the entry "0" once it took the id over; an
    // entry not chosen leaves nothing pending.
    if (Navigation::isEmptyValue(FieldValue(entry->property("Tag").toString())))
        Navigation::setGotoID(QString());
    if (index == 1 || index == 20)
        entry->setProperty("Tag", QString());
}

void frmFndGruppen::Label6_DblClick()
{
    bool ok = false;
    const QDate date = FndRecords::typedDate(txtFndGrpDatum->text(), &ok);
    if (!ok || !date.isValid())
        return;
    frmTagebuch::openOn(Navigation::getTagebuchID(date.toString(QStringLiteral("dd.MM.yyyy"))));
}

void frmFndGruppen::lblAngabe_Click(int index)
{
    const QString text = txtAngabe[index]->toPlainText();
    if (!Navigation::isEmptyValue(FieldValue(text)) && !frmThumb::shown())
        frmThumb::showText(text, 4000, 3500);
    else
        frmThumb::unload();
}

void frmFndGruppen::fillAsgZusatzNr()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral("SELECT AsgZusatzID, AsgZusatzTxt FROM "
                                              "tbAusgrabZusatz WHERE AsgID = ? ORDER BY "
                                              "AsgZusatzTxt"),
                               QVariantList{Navigation::aktAsgID()}),
        CBInventarnummern, 1, false);
}

void frmFndGruppen::txtKoord_DblClick(int index)
{
    if ((index != 3 && index != 4) || !Module1::existsShapes() || Module1::isFndStMode())
        return;
    QPointer<QWidget> map = Navigation::LoadNewDoc(kTicketMapDocument);
    if (!map)
        return;
    map->setProperty("gettingCoordinate", kPickForFindTicket);
    map->show();
    map->activateWindow();
    map->setFocus();
}

void frmFndGruppen::takeMapPoint(double x, double y)
{
    txtKoord[3]->setText(FndTicket::sixDecimals(x));
    txtKoord[4]->setText(FndTicket::sixDecimals(y));
    show();
    activateWindow();
    setFocus();
}

void frmFndGruppen::btnShowInMap_Click()
{
    double x = 0;
    double y = 0;
    if (!positiveCoordinate(txtKoord[3], &x) || !positiveCoordinate(txtKoord[4], &y))
        return;
    QPointer<QWidget> map = Navigation::LoadNewDoc(kTicketMapDocument);
    if (!map)
        return;
    map->show();
    map->activateWindow();
    map->setFocus();
    QMetaObject::invokeMethod(map.data(), "WMSMoveTo", Q_ARG(double, x), Q_ARG(double, y),
                              Q_ARG(bool, true));
}

void frmFndGruppen::TVFunde_MouseDown(const QPoint &pos)
{
    QTreeWidgetItem *node = TVFunde->itemAt(pos);
    if (node)
        TVFunde->setCurrentItem(node);
    else
        TVFunde->clearSelection();
    const qint32 id = node ? FndTicket::singleFindOfKey(node->data(0, Qt::UserRole).toString()) : 0;
    if (id != 0)
        frmThumb::showEinzelFundBeschreibung(id, false, true, QString());
    else
        frmThumb::unload();
}
