#include "frmBauPhaseEingabe.h"

#include "DatingLists.h"
#include "SpatialWindow.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_auswahl.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

const GroupTwin &frmBauPhaseEingabe::twinTable()
{
    static const GroupTwin t{"frmBauPhaseEingabe",
                             "tbBauphase",
                             "BauPhaseID",
                             "BauPhaseAsg",
                             "Bezeichnung",
                             "txtBauPhaseBez",
                             "BauphaseMemo",
                             "txtBauPhasBeschreibung",
                             "CBBPhGeheZu",
                             "Frame2",
                             "Frame1",
                             "tbBfnBauBezug",
                             "mnuGehezuQuellePhase",
                             4,
                             9,
                             397,
                             false,
                             QRect(240, 1920, 11295, 6345)};
    return t;
}

frmBauPhaseEingabe::frmBauPhaseEingabe(QWidget *parent) : GroupWindow(twinTable(), parent)
{
    LabelAusgrabung->setText(QStringLiteral("Keine Ausgrabung"));
    SpatialWindow::label(Frame3, QStringLiteral("Label12"), QStringLiteral("Datierung"), 5520, 720,
                         4000);
    CBDatierung = new QComboBox(Frame3);
    CBDatierung->setObjectName(QStringLiteral("CBDatierung"));
    CBDatierung->setGeometry(Twips::rect(5520, 960, 4000, 315));
    CBDatierung2 = new QComboBox(Frame3);
    CBDatierung2->setObjectName(QStringLiteral("CBDatierung2"));
    CBDatierung2->setGeometry(Twips::rect(5520, 1335, 4000, 315));
    for (QComboBox *cb : {CBDatierung, CBDatierung2}) {
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        AutoCompleteComboBoxModule::attachTypeAhead(cb);
        cb->installEventFilter(this);
        cb->lineEdit()->installEventFilter(this);
        connect(cb, &QComboBox::activated, this, [this, cb] { datingClicked(cb); });
    }
    SpatialWindow::label(Frame3, QStringLiteral("Label5"), QStringLiteral("Beschreibung"), 240,
                         1680, 3000);
    connect(nameBox, &QLineEdit::textChanged, this, [this] {
        mHelper::checkTextLength(nameBox, QStringLiteral("Die Bezeichnung"), 255, true);
    });
    Twips::fitCaptions(this);
}

QString frmBauPhaseEingabe::term() const
{
    return Module1::ncNamePhase();
}

QString frmBauPhaseEingabe::missingIdMessage() const
{
    return QStringLiteral("Bitte erst eine Bauphase angeben!");
}

QString frmBauPhaseEingabe::boundMessage() const
{
    return QStringLiteral("Es stehen noch andere Daten mit der ") + term() +
           QString::fromUtf8(" in Beziehung. Löschen Sie bitte erst die Bezüge!");
}

QString frmBauPhaseEingabe::deleteQuestion() const
{
    return QString::fromUtf8("Möchten Sie diese ") + term() + QString::fromUtf8(" löschen?");
}

QString frmBauPhaseEingabe::changedTitle() const
{
    return QStringLiteral("Bauphase");
}

void frmBauPhaseEingabe::loadLists()
{
    fillCBDatierung();
}

void frmBauPhaseEingabe::fillCBDatierung()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillCBDatierung()"));
    scope.step([&] { DatingLists::fillMain(CBDatierung); });
}

void frmBauPhaseEingabe::datingClicked(QComboBox *combo)
{
    if (combo == CBDatierung && CBDatierung->currentIndex() >= 0)
        DatingLists::fillSub(CBDatierung2, CBDatierung->currentData().toInt());
    markChanged();
}

void frmBauPhaseEingabe::datingKeyReleased(QComboBox *combo, int key)
{
    if (key == Qt::Key_Delete) {
        AutoCompleteComboBoxModule::emptyChoice(combo);
        if (combo == CBDatierung)
            CBDatierung2->clear();
        markChanged();
    }
    if (combo->currentIndex() < 0)
        return;
    // Every key released over a chosen period rebuilds its sub-entries.
    if (combo == CBDatierung) {
        if (!Frame3->isEnabled())
            return;
        DatingLists::fillSub(CBDatierung2, CBDatierung->currentData().toInt());
    }
    markChanged();
}

bool frmBauPhaseEingabe::eventFilter(QObject *watched, QEvent *event)
{
    QComboBox *combo = nullptr;
    for (QComboBox *cb : {CBDatierung, CBDatierung2})
        if (watched == cb || watched == cb->lineEdit())
            combo = cb;
    if (combo) {
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            datingKeyReleased(combo, static_cast<QKeyEvent *>(event)->key());
        else if (event->type() == QEvent::FocusOut && watched == combo->lineEdit())
            AutoCompleteComboBoxModule::selectMatchingEntry(combo);
    }
    return GroupWindow::eventFilter(watched, event);
}

void frmBauPhaseEingabe::showOwnFields()
{
    const FieldValue v = rs.field(QStringLiteral("BauPhaseDatierung"));
    if (Navigation::isEmptyValue(v)) {
        AutoCompleteComboBoxModule::emptyChoice(CBDatierung);
        AutoCompleteComboBoxModule::emptyChoice(CBDatierung2);
        return;
    }
    const qint32 id = v.toLong();
    const qint32 parent = Navigation::getAuswahlParentID(id);
    AutoCompleteComboBoxModule::SetListIndexByItemData(CBDatierung, parent != 0 ? parent : id);
    if (CBDatierung->currentIndex() >= 0)
        DatingLists::fillSub(CBDatierung2, CBDatierung->currentData().toInt());
    else
        AutoCompleteComboBoxModule::emptyChoice(CBDatierung);
    if (parent != 0 && CBDatierung->currentIndex() >= 0)
        AutoCompleteComboBoxModule::SetListIndexByItemData(CBDatierung2, id);
    else
        AutoCompleteComboBoxModule::emptyChoice(CBDatierung2);
}

void frmBauPhaseEingabe::writeOwnFields()
{
    rs.setValue(QStringLiteral("BauPhaseDatierung"),
                FieldValue(DatingLists::value(CBDatierung, CBDatierung2)));
}

void frmBauPhaseEingabe::clearOwnFields()
{
    AutoCompleteComboBoxModule::emptyChoice(CBDatierung);
    AutoCompleteComboBoxModule::emptyChoice(CBDatierung2);
}

#include "moc_frmBauPhaseEingabe.cpp"
