// The record pick lists of the criteria tabs: excavations, features,
// trenches, areas, complexes, phases, and on the sources tab find groups,
// single finds and owners. Each list is refilled from the kept values of
// the lists above it on its tab; the statements come from SearchPickLists.
#include "search/frmSucheGlobal.h"

#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_lists.h"

#include <QComboBox>
#include <QScopedValueRollback>

// Describes one list above the list being filled: whether its combo reports a match, and the
// choice kept for it in storedChoices. A name that leads to no DataCombo gives a default Parent,
// and a combo with no kept choice gives a default value as its second part.
SearchPickLists::Parent frmSucheGlobal::pickListParent(const QString &combo) const
{
    auto *dc = qobject_cast<DataCombo *>(control(combo));
    if (!dc)
        return {};
    return {dc->isMatched(), storedChoices.value(combo)};
}

// Runs the statement of a Fill and hands the rows to the combo. An empty statement and a recordset
// that did not open end the same way, in clearRows().
void frmSucheGlobal::bindPickList(const QString &combo, const SearchPickLists::Fill &fill)
{
    auto *dc = qobject_cast<DataCombo *>(control(combo));
    if (!dc)
        return;
    // Nonzero while a list is being set, and put back on every way out, the early return included.
    // Counting instead of setting a flag keeps nested calls right: 0 goes to 1 and 2, and the end
    // of the inner call leaves 1.
    QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
    Recordset rs;
    if (!fill.sql.isEmpty())
        rs = Navigation::executeSQL(fill.sql);
    // No rows to offer: no stale list either.
    if (!rs.isOpen()) {
        dc->clearRows();
        return;
    }
    dc->setRowSource(rs, fill.listField, fill.boundColumn);
}

// Looks up the entry of a filler by name, builds its statement from the parents and binds the
// result to the entry's combo. A name without an entry does nothing.
void frmSucheGlobal::runRecordFiller(const QString &filler)
{
    const SearchPickLists::RecordFiller *f = SearchPickLists::recordFiller(filler);
    if (!f)
        return;
    // A filler with no lists above it counts as an excavation list, and Settings::current() is
    // told so.
    const bool excavations = f->parents.isEmpty();
    // Shared by the two lambdas: statement writes it and bind reads it, so statement must run
    // first.
    SearchPickLists::Fill fill;
    const auto statement = [&] {
        // Parents are read when the statement is built, in the order the entry names them, so the
        // rows follow the combos as they stand now.
        QList<SearchPickLists::Parent> parents;
        for (const QString &p : f->parents)
            parents << pickListParent(p);
        fill = SearchPickLists::recordFill(filler, parents,
                                           SearchPickLists::Settings::current(excavations));
    };
    const auto bind = [&] { bindPickList(f->combo, fill); };
    // Without registers both steps run directly, with no error scope opened here.
    if (!f->registers) {
        statement();
        bind();
        return;
    }
    // The scope is titled after the filler, for example "Sub fillDCAsg()".
    ErrPtnr::Scope scope(this, QStringLiteral("Sub ") + filler + QStringLiteral("()"));
    scope.step(statement);
    scope.step(bind);
}

// This and the fillers below pass only their own name as the key. It has to agree with the entry
// in SearchPickLists, since a key without an entry leaves the list unfilled without any message.
void frmSucheGlobal::fillDCAsg()
{
    runRecordFiller(QStringLiteral("fillDCAsg"));
}
void frmSucheGlobal::fillDCAsgBFN()
{
    runRecordFiller(QStringLiteral("fillDCAsgBFN"));
}
void frmSucheGlobal::fillDCAsgFnd()
{
    runRecordFiller(QStringLiteral("fillDCAsgFnd"));
}
void frmSucheGlobal::fillDCAsgQ()
{
    runRecordFiller(QStringLiteral("fillDCAsgQ"));
}
void frmSucheGlobal::fillDCBfnNr()
{
    runRecordFiller(QStringLiteral("fillDCBfnNr"));
}
void frmSucheGlobal::fillDCBefStratBFN()
{
    runRecordFiller(QStringLiteral("fillDCBefStratBFN"));
}
void frmSucheGlobal::fillDCBfnNrFnd()
{
    runRecordFiller(QStringLiteral("fillDCBfnNrFnd"));
}
void frmSucheGlobal::fillDCBfnNrQ()
{
    runRecordFiller(QStringLiteral("fillDCBfnNrQ"));
}
void frmSucheGlobal::fillDCSchnitt()
{
    runRecordFiller(QStringLiteral("fillDCSchnitt"));
}
void frmSucheGlobal::fillDCSchnittBFN()
{
    runRecordFiller(QStringLiteral("fillDCSchnittBFN"));
}
void frmSucheGlobal::fillDCSchnittFnd()
{
    runRecordFiller(QStringLiteral("fillDCSchnittFnd"));
}
void frmSucheGlobal::fillDCSchnittQ()
{
    runRecordFiller(QStringLiteral("fillDCSchnittQ"));
}
void frmSucheGlobal::fillDCFlaeche()
{
    runRecordFiller(QStringLiteral("fillDCFlaeche"));
}
void frmSucheGlobal::fillDCFlaecheBFN()
{
    runRecordFiller(QStringLiteral("fillDCFlaecheBFN"));
}
void frmSucheGlobal::fillDCFlaecheFnd()
{
    runRecordFiller(QStringLiteral("fillDCFlaecheFnd"));
}
void frmSucheGlobal::fillDCFlaecheQ()
{
    runRecordFiller(QStringLiteral("fillDCFlaecheQ"));
}
// The initTab methods run the complex and phase fillers only when
// searchListsOfComplexesAndPhases() holds.
void frmSucheGlobal::fillDCKomplex()
{
    runRecordFiller(QStringLiteral("fillDCKomplex"));
}
void frmSucheGlobal::fillDCKomplexBFN()
{
    runRecordFiller(QStringLiteral("fillDCKomplexBFN"));
}
void frmSucheGlobal::fillDCKomplexFnd()
{
    runRecordFiller(QStringLiteral("fillDCKomplexFnd"));
}
void frmSucheGlobal::fillDCKomplexQ()
{
    runRecordFiller(QStringLiteral("fillDCKomplexQ"));
}
void frmSucheGlobal::fillDCBauPhase()
{
    runRecordFiller(QStringLiteral("fillDCBauPhase"));
}
void frmSucheGlobal::fillDCBauPhaseBFN()
{
    runRecordFiller(QStringLiteral("fillDCBauPhaseBFN"));
}
// Method and key share the small p here, unlike fillDCBauPhase and fillDCBauPhaseBFN, so a
// case-sensitive search for one spelling misses the other.
void frmSucheGlobal::fillDCBauphaseFnd()
{
    runRecordFiller(QStringLiteral("fillDCBauphaseFnd"));
}
void frmSucheGlobal::fillDCPhaseQ()
{
    runRecordFiller(QStringLiteral("fillDCPhaseQ"));
}
void frmSucheGlobal::fillFndNrQ()
{
    runRecordFiller(QStringLiteral("fillFndNrQ"));
}
void frmSucheGlobal::fillDCEFund()
{
    runRecordFiller(QStringLiteral("fillDCEFund"));
}

// CBUserQ is a plain QComboBox and has no parents, so it is filled here directly and not through
// runRecordFiller().
void frmSucheGlobal::fillCBUserQ()
{
    auto *cb = c<QComboBox>("CBUserQ");
    Recordset rs = Navigation::executeSQL(SearchPickLists::ownerListSQL());
    if (!rs.isOpen()) {
        cb->clear();
        return;
    }
    Navigation::fillComboWithRs(rs, cb, 1, false, true, false);
    // The box starts without a choice, whatever row the filling left current.
    cb->setCurrentIndex(-1);
    // Read after the reset, so that the remembered text is that of the box without a choice.
    m_userQText = cb->currentText();
}
