#include "frmShowTmpObj.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "ListView.h"
#include "core/Module1_state.h"
#include "core/Module1_tmpobj.h"
#include "Navigation_lists.h"
#include "core/Navigation_values.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list's pop-up menu as the main window offers it, with the add item
// hidden: the menu's name, the remove item and its caption.
struct ListMenu
{
    const char *menu;
    const char *removeItem;
    const char *caption;
};

ListMenu listMenuOf(qint16 kind)
{
    switch (kind) {
    case 1:
        return {"mnuPopUpEFListe", "mnuDelFromEFList", "aus Einzelfundliste entfernen"};
    case 2:
        return {"mnuPopUpFndListe", "mnuDelFromFndList", "aus Fundliste entfernen"};
    default:
        return {"mnuPopUpBefListe", "mnuDelFromBefList", "aus Befundliste entfernen"};
    }
}

} // namespace

frmShowTmpObj::frmShowTmpObj(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmShowTmpObj"));
    setWindowTitle(QString::fromUtf8("Temporäre Liste anzeigen"));

    CBauswahl = new QComboBox(this);
    CBauswahl->setObjectName(QStringLiteral("CBauswahl"));
    CBauswahl->addItems({QStringLiteral("Fundnummern"), QStringLiteral("Einzelfunde"),
                         QStringLiteral("Befunde")});
    CBauswahl->setCurrentIndex(-1);

    LVResult = new ListView(this);
    LVResult->setObjectName(QStringLiteral("LVResult"));
    LVResult->setSelectionMode(QAbstractItemView::SingleSelection);
    LVResult->setContextMenuPolicy(Qt::PreventContextMenu);
    LVResult->viewport()->installEventFilter(this);

    cmdDelete = new QPushButton(QString::fromUtf8("Liste löschen"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    btnExit = new QPushButton(QString::fromUtf8("Schließen"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CBauswahl);
    layout->addWidget(LVResult, 1);
    layout->addLayout(buttons);
    setFixedSize(480, 360);

    connect(CBauswahl, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        const qint16 kind = kindOfText(text);
        if (kind != 0)
            fillList(kind);
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteList(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
}

qint16 frmShowTmpObj::kindOfText(const QString &text)
{
    if (text == QLatin1String("Einzelfunde"))
        return 1;
    if (text == QLatin1String("Fundnummern"))
        return 2;
    if (text == QLatin1String("Befunde"))
        return 3;
    return 0;
}

void frmShowTmpObj::fillList(qint16 kind)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillList(typ As Integer)"));
    scope.param(QStringLiteral("typ"), FieldValue(int(kind)));
    scope.step([&] {
        if (kind < 1 || kind > 3)
            return;
        QList<std::pair<QString, int>> columns{{QStringLiteral("ID"), 1},
                                               {Module1::ncAusgrabungsbezeichnung(), 1800}};
        if (kind == 1) {
            columns << std::pair{QStringLiteral("FundNr."), 2000}
                    << std::pair{QStringLiteral("Einzelfund"), 2000};
        } else if (kind == 2) {
            columns << std::pair{QStringLiteral("FundNr."), 2000};
        } else {
            columns << std::pair{QStringLiteral("Befund"), 2000};
        }
        // One description row per column and the closing row the fill leaves unused.
        mHelper::ValueTable headers;
        headers.resize(0, int(columns.size()), 0, 1);
        for (int i = 0; i < columns.size(); ++i) {
            headers.at(i, 0) = FieldValue(columns.at(i).first);
            headers.at(i, 1) = FieldValue(columns.at(i).second);
        }
        headers.at(int(columns.size()), 0) = FieldValue(QString());
        headers.at(int(columns.size()), 1) = FieldValue(0);
        Navigation::fillListWithRsOH(Module1::getTmpObjRs(kind), LVResult, headers, 0, QString(),
                                     false, false, false, 0, true, true);
        if (LVResult->topLevelItemCount() > 0) {
            LVResult->clearSelection();
            LVResult->setCurrentItem(nullptr);
        }
    });
}

void frmShowTmpObj::deleteList()
{
    const qint16 kind = kindOfText(CBauswahl->currentText());
    if (kind == 0)
        return;
    Module1::clearTmpObj(kind);
    fillList(kind);
}

void frmShowTmpObj::showRowMenu()
{
    const QList<QTreeWidgetItem *> selected = LVResult->selectedItems();
    const qint16 kind = kindOfText(CBauswahl->currentText());
    if (selected.isEmpty() || kind == 0)
        return;
    const QString tag = selected.first()->text(0);
    const ListMenu m = listMenuOf(kind);
    MenuRequest r;
    r.objectName = QLatin1String(m.menu);
    r.entries << MenuEntry{QLatin1String(m.removeItem), QString::fromUtf8(m.caption), true};
    const QString chosen = DialogService::instance().menu(r);
    // The remove item's handler: an empty tag does nothing.
    if (chosen == QLatin1String(m.removeItem) && !Navigation::isEmptyValue(FieldValue(tag))) {
        bool ok = false;
        const qint32 id = tag.toInt(&ok);
        if (ok)
            Module1::removeTmpObj(kind, id);
    }
    fillList(kind);
}

bool frmShowTmpObj::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LVResult->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Any button selects the row under the pointer, or none.
            auto *e = static_cast<QMouseEvent *>(event);
            QTreeWidgetItem *item = LVResult->itemAt(e->position().toPoint());
            LVResult->clearSelection();
            LVResult->setCurrentItem(item);
            if (item)
                item->setSelected(true);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::RightButton) {
                QTreeWidgetItem *item = LVResult->itemAt(e->position().toPoint());
                if (item && item->isSelected())
                    showRowMenu();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_frmShowTmpObj.cpp"
