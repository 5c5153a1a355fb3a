// The find ticket's context lists: feature, trench or quadrant, area or
// feature area, building phase, feature complex and the coarse dating. The
// lists follow the chosen feature and trench; choosing by program runs the
// same handling as a user's choice.
#include "frmFndGruppen.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Recordset.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_lists.h"
#include "frmFndGruppen_zettel_queries.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// A narrow combo shows the beginning of a long entry, not its end; while the
// user types there the caret stays where the typing put it.
void showBeginning(QComboBox *c)
{
    QLineEdit *edit = c->lineEdit();
    if (edit && !c->hasFocus() && !edit->hasFocus())
        edit->setCursorPosition(0);
}

// The id of the chosen entry: an entry is selected and its text not empty.
qint32 chosenId(const QComboBox *c)
{
    if (c->currentIndex() < 0 || c->currentText().isEmpty())
        return 0;
    return Navigation::getComboItemData(c);
}

} // namespace

QList<QComboBox *> frmFndGruppen::contextCombos() const
{
    return {CBBfnNr,      CBSchnitt,          CBFlaeche,         CBFndPhase,
            CBFndKomplex, CBGrobDatierung[0], CBGrobDatierung[1]};
}

void frmFndGruppen::wireContextLists()
{
    for (QComboBox *c : contextCombos()) {
        // Typing reaches the focused combo box itself, not its edit field:
        // the type-ahead is done here for the box, and by the shared filter
        // for the edit field and the open list.
        AutoCompleteComboBoxModule::attachTypeAhead(c);
        c->installEventFilter(this);
        if (c->lineEdit())
            c->lineEdit()->installEventFilter(this);
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, c](int index) {
            showBeginning(c);
            if (index < 0)
                return;
            if (c == CBBfnNr)
                CBBfnNr_Click();
            else if (c == CBSchnitt)
                CBSchnitt_Click();
            else
                markTicketChanged();
        });
        // Scrolling the open list by the user; opening it scrolls too, but
        // triggers no action.
        if (QAbstractItemView *view = c->view())
            connect(view->verticalScrollBar(), &QScrollBar::actionTriggered, this,
                    [this] { markTicketChanged(); });
    }
    for (QComboBox *c : CBGrobDatierung)
        connect(c, &QComboBox::editTextChanged, this, [this] { markTicketChanged(); });
}

bool frmFndGruppen::contextListEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusOut)
        return false;
    QComboBox *combo = nullptr;
    for (QComboBox *c : contextCombos())
        if (c && (watched == c || (c->lineEdit() && watched == c->lineEdit())))
            combo = c;
    if (!combo)
        return false;
    if (type == QEvent::FocusOut) {
        if (QLineEdit *edit = combo->lineEdit())
            edit->setCursorPosition(0);
        return false;
    }
    if (combo->property("locked").toBool())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::KeyPress) {
        if (watched != combo)
            return false; // the edit field has the shared filter
        const int code = AutoCompleteComboBoxModule::keyAsciiOf(key);
        if (code < 0)
            return false;
        const qint16 passed =
            AutoCompleteComboBoxModule::autoCompleteKeyPress(combo, qint16(code), false);
        return passed == 0 && code != 27; // Escape still closes the list
    }
    if (key->key() == Qt::Key_Delete) {
        // Emptying a combo is an edit like any other: leaving the record
        // asks about it.
        const bool hadValue = combo->currentIndex() >= 0 || !combo->currentText().isEmpty();
        AutoCompleteComboBoxModule::emptyChoice(combo);
        if (hadValue)
            markTicketChanged();
    } else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && combo != CBBfnNr &&
               combo != CBSchnitt) {
        markTicketChanged();
    }
    return false;
}

qint32 frmFndGruppen::contextScope() const
{
    FieldValue scope(Navigation::aktAsgID());
    if (m_filterSuche)
        scope = rs.isOpen() && (onRow(rs) || rs.editMode() == EditMode::Add)
                    ? rs.field(QStringLiteral("FndAsgNr"))
                    : FieldValue(0);
    return Navigation::isEmptyValue(scope) ? 0 : Module1::nzLong(scope);
}

void frmFndGruppen::loadContextList(QComboBox *combo, Recordset list)
{
    // Filling is no choice: no handler runs, not even for the entry chosen
    // before, which the refill drops.
    const QSignalBlocker block(combo);
    if (list.isOpen())
        Navigation::fillComboWithRs(list, combo, 1, false, true, false);
    else
        combo->clear();
}

void frmFndGruppen::fillCBGrobDatierung()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillCBGrobDatierung()"));
    for (QComboBox *c : CBGrobDatierung)
        if (!scope.step([&] { loadContextList(c, FndTicket::datingEntries()); }) && scope.left())
            return;
}

void frmFndGruppen::fillCBBfnNr()
{
    loadContextList(CBBfnNr, FndTicket::featureEntries(contextScope()));
}

void frmFndGruppen::fillDCSchnitt()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillDCSchnitt()"));
    const qint32 asg = contextScope();
    scope.step([&] {
        loadContextList(CBSchnitt,
                        FndTicket::trenchEntries(Module1::asgZeit(), chosenId(CBBfnNr), asg));
    });
}

void frmFndGruppen::fillCBFlaeche()
{
    loadContextList(CBFlaeche, FndTicket::areaEntries(Module1::asgZeit(), chosenId(CBSchnitt),
                                                      chosenId(CBBfnNr)));
}

void frmFndGruppen::fillCBFndPhase()
{
    loadContextList(CBFndPhase, FndTicket::phaseEntries(chosenId(CBBfnNr), contextScope()));
}

void frmFndGruppen::fillCBFndKomplex()
{
    loadContextList(CBFndKomplex, FndTicket::complexEntries(chosenId(CBBfnNr), contextScope()));
}

void frmFndGruppen::CBBfnNr_Click()
{
    markTicketChanged();
    fillDCSchnitt();
    fillCBFndPhase();
    fillCBFndKomplex();
    // The lists below follow the feature with the group's stored values,
    // not with what was chosen in them before.
    const bool rowShown = rs.isOpen() && (onRow(rs) || rs.editMode() == EditMode::Add);
    auto reselect = [&](QComboBox *c, const char *column) {
        const FieldValue v = rowShown ? rs.field(QLatin1String(column)) : FieldValue();
        if (Navigation::isEmptyValue(v))
            AutoCompleteComboBoxModule::emptyChoice(c);
        else
            AutoCompleteComboBoxModule::SetListIndexByItemData(c, Module1::nzLong(v));
    };
    // Choosing the trench refills the areas before the area is chosen.
    reselect(CBSchnitt, "FndSchnitt");
    reselect(CBFlaeche, Module1::asgZeit() == 1 ? "FndFlaeche" : "FndBfnFlaeche");
    reselect(CBFndPhase, "FndPhase");
    reselect(CBFndKomplex, "FndKomplex");
}

void frmFndGruppen::CBSchnitt_Click()
{
    markTicketChanged();
    fillCBFlaeche();
}

void frmFndGruppen::readContextColumns()
{
    // Null empties the combo; any other value, 0 included, is looked up.
    auto select = [this](QComboBox *c, const char *column) {
        const FieldValue v = rs.field(QLatin1String(column));
        if (v.isNull() || v.isEmpty())
            AutoCompleteComboBoxModule::emptyChoice(c);
        else
            AutoCompleteComboBoxModule::SetListIndexByItemData(c, Module1::nzLong(v));
    };
    fillCBBfnNr();
    select(CBBfnNr, "FndBfnNr");
    fillDCSchnitt();
    fillCBFndPhase();
    fillCBFndKomplex();
    select(CBSchnitt, "FndSchnitt");
    select(CBFlaeche, Module1::asgZeit() == 1 ? "FndFlaeche" : "FndBfnFlaeche");
    select(CBFndPhase, "FndPhase");
    select(CBFndKomplex, "FndKomplex");
    // A dating of 0 is the blank entry the lists carry.
    select(CBGrobDatierung[0], "FndDatierungVon");
    select(CBGrobDatierung[1], "FndDatierungBis");
}

void frmFndGruppen::writeContextColumns()
{
    auto write = [this](const char *column, const QComboBox *c) {
        rs.setValue(QLatin1String(column), FieldValue(Navigation::getComboItemData(c)));
    };
    write("FndBfnNr", CBBfnNr);
    write("FndSchnitt", CBSchnitt);
    // Only the scheme's own area column: the other keeps what it holds.
    write(Module1::asgZeit() == 1 ? "FndFlaeche" : "FndBfnFlaeche", CBFlaeche);
    write("FndPhase", CBFndPhase);
    write("FndKomplex", CBFndKomplex);
    write("FndDatierungVon", CBGrobDatierung[0]);
    write("FndDatierungBis", CBGrobDatierung[1]);
}
