// The classification cascade of the single-find tab: the material boxes act
// as one choice, and each choice of material, form, property, usage kind,
// restoration step and measure narrows the lists below it.
#include "search/frmSucheGlobal.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_measures.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "search/SearchPickLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {

// Keeps only entries that have entries of their own: entry 40 stays if some row carries 40 as its
// AuswahlNr. It also holds the ORDER BY, so it has to be the last piece of a statement.
const char *const kHasChildren =
    " AND EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID = "
    "A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID) ORDER BY Sortierung, AuswahlKategorie";

// Names the shown column and the id column, so a statement passed in must select both
// AuswahlKategorie and AuswahlID.
SearchPickLists::Fill lookupFill(const QString &sql)
{
    return {sql, QStringLiteral("AuswahlKategorie"), QStringLiteral("AuswahlID")};
}

// A piece of a WHERE condition. The statements below insert it with no AND before it, so a filter
// that is not blank has to bring its own.
QString periodFilter()
{
    return SearchPickLists::Settings::current(false).periodFilter;
}

// The restoration entries of one kind directly under a working step.
QString restorationSQL(qint64 parent, int kind)
{
    return QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE") +
           QStringLiteral(" (AuswahlNr = ") + QString::number(parent) +
           QStringLiteral(" AND (AuswahlTypNr = ") + QString::number(kind) +
           QStringLiteral(")) ORDER BY Sortierung, AuswahlKategorie");
}

} // namespace

void frmSucheGlobal::wireClassification()
{
    for (int i = 0; i < 6; ++i) {
        auto *box = qobject_cast<QCheckBox *>(
            control(SearchFormState::indexed(QStringLiteral("chkMaterial"), i)));
        // clicked comes from the user and not from setChecked(), which lets chkMaterial_Click()
        // uncheck the other boxes without being called again for them.
        connect(box, &QCheckBox::clicked, this, [this, i] { chkMaterial_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        auto *dc = qobject_cast<DataCombo *>(
            control(SearchFormState::indexed(QStringLiteral("DCGattung"), i)));
        connect(dc, &DataCombo::mouseDown, this, [this, i] { DCGattung_Click(i); });
    }
    auto *usage = c<QComboBox>("cbNutzung");
    usage->setEditable(false);
    // This signal also comes when code moves the index, hence the test of the counter that
    // fillCbNutzung() raises.
    connect(usage, &QComboBox::currentIndexChanged, this, [this] {
        if (m_pickListSetting == 0)
            cbNutzung_Change();
    });
    // activated comes even when the user picks the row that is already current, so the usage list
    // can be filled again that way.
    connect(usage, &QComboBox::activated, this, [this] { cbNutzung_Click(); });
}

// Removes what is chosen in a combo, both on screen and in storedChoices, without its change
// counting as the user's. withoutRows also takes the rows away; callers that mean to bind new rows
// pass false.
void frmSucheGlobal::emptyPickList(const QString &combo, bool withoutRows)
{
    auto *dc = qobject_cast<DataCombo *>(control(combo));
    {
        QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
        if (withoutRows)
            dc->clearRows();
        dc->setBoundText(QString());
        dc->setText(QString());
    }
    // Nothing kept: as before the first choice.
    storedChoices.remove(combo);
}

void frmSucheGlobal::fillCbNutzung()
{
    auto *usage = c<QComboBox>("cbNutzung");
    QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
    usage->clear();
    usage->addItems({QString(), QStringLiteral("Form"), QStringLiteral("Funktion")});
    // Adding rows to an empty combo makes the first one current. -1 brings back "nothing chosen",
    // which cbNutzung_Change() treats differently from the blank row 0.
    usage->setCurrentIndex(-1);
}

// Makes the six boxes act as one choice that may also be empty: checking one unchecks the rest,
// and unchecking the checked one leaves no material.
void frmSucheGlobal::chkMaterial_Click(int index)
{
    const auto box = [this](int i) {
        return qobject_cast<QCheckBox *>(
            control(SearchFormState::indexed(QStringLiteral("chkMaterial"), i)));
    };
    // Unchecking from code runs no click: box index ends alone.
    for (int i = 0; i < 6; ++i) {
        if (i != index)
            box(i)->setChecked(false);
    }
    c<QTabWidget>("SSTabMat")->setCurrentIndex(0);
    if (box(index)->isChecked()) {
        // Box 2 gives 120. DCDetailAuswahl_Change() reverses this to find the material column:
        // (120 - 100) / 10 + 1 = 3, so Material3.
        MaterialKlasse = 100 + 10 * index;
        resetMaterialDetails(index);
    } else {
        // -1 stands for no material here, as the box indexes start at 0.
        resetMaterialDetails(-1);
        MaterialKlasse = 0;
    }
    updateCriteria();
}

void frmSucheGlobal::DCGattung_Change(int index)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCGattung_Change(Index As Integer)"));
    scope.step([&] {
        // This return leaves the step only: a change of the sub-genus has no list below it but
        // still reaches updateCriteria() at the end.
        if (index != 0)
            return;
        emptyPickList(QStringLiteral("DCGattung(1)"), false);
        const qint64 main =
            SearchPickLists::chosenId(pickListParent(QStringLiteral("DCGattung(0)")));
        // Stays empty without a main genus, and binding it then leaves no sub-genus to offer from
        // the former one.
        SearchPickLists::Fill fill;
        if (main != 0)
            fill = lookupFill(QStringLiteral("SELECT * FROM TbAuswahl WHERE (AuswahlNr =  ") +
                              QString::number(main) + QStringLiteral(" and AuswahlTypNr <> 900 ") +
                              periodFilter() +
                              QStringLiteral(" ) ORDER BY Sortierung, AuswahlKategorie"));
        bindPickList(QStringLiteral("DCGattung(1)"), fill);
    });
    if (scope.left())
        return;
    updateCriteria();
}

// Pressing the mouse on the main genus already drops the sub-genus, before a new main one is
// picked. The stored choice becomes "0" here, whereas emptyPickList() would remove it.
void frmSucheGlobal::DCGattung_Click(int index)
{
    if (index != 0)
        return;
    auto *sub = c<DataCombo>("DCGattung(1)");
    // Has to be read before the text is cleared; it spares a rebuild of the criteria when there
    // was no sub-genus.
    const bool hadChoice = !sub->text().isEmpty();
    {
        QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
        sub->setBoundText(QStringLiteral("0"));
        sub->setText(QString());
    }
    storedChoices.insert(QStringLiteral("DCGattung(1)"), QStringLiteral("0"));
    // The sub-material no longer counts.
    if (hadChoice)
        updateCriteria();
}

void frmSucheGlobal::DCForm_Change(int index)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCForm_Change(Index As Integer)"));
    // Kept outside the step because the message further down quotes its number and description.
    SedimoError failure;
    scope.step([&] {
        try {
            formCascade(index);
        } catch (const SedimoError &e) {
            failure = e;
            // Thrown on so that the scope still handles the error; the catch only takes a copy.
            throw;
        }
    });
    const qint16 answer = scope.lastAnswer();
    // The answers 0 to 3 and -2 bring no further message, while -1 or 4, for example, would.
    if (answer != -2 && (answer < 0 || answer > 3))
        DialogService::msgBox(QStringLiteral("Error ") + QString::number(failure.number()) +
                                  QStringLiteral(" (") + failure.description() +
                                  QStringLiteral(") in procedure DCForm_Change of Formular frmSucheGlobal"),
                              MsgStyle::OKOnly, programTitle(), this);
    if (scope.left())
        return;
    updateCriteria();
}

// Refills the sub-forms for the chosen main form. The former sub-form is dropped first, even when
// the main form turns out to name no entry.
void frmSucheGlobal::formCascade(int index)
{
    if (index != 0)
        return;
    emptyPickList(QStringLiteral("DCForm(1)"), false);
    // Takes the first checked box; chkMaterial_Click() leaves at most one checked. -1 means no
    // material.
    int material = -1;
    for (int k = 0; k < 6 && material < 0; ++k) {
        if (qobject_cast<QCheckBox *>(
                control(SearchFormState::indexed(QStringLiteral("chkMaterial"), k)))
                ->isChecked())
            material = k;
    }
    const qint64 main = SearchPickLists::chosenId(pickListParent(QStringLiteral("DCForm(0)")));
    // A typed main form that names none leaves the sub-forms as they are.
    if (main == 0)
        return;
    const QString id = QString::number(main);
    QString sql;
    // Without a material each sub-form of the main form is offered. With one, the join with
    // tbFndDef keeps those marked 1 in its column; columns count from 1 and boxes from 0, so box 0
    // reads Material1.
    if (material < 0)
        sql = QStringLiteral("SELECT * FROM TbAuswahl WHERE (AuswahlNr =  ") + id +
              QStringLiteral(" ") + periodFilter() +
              QStringLiteral(" ) ORDER BY Sortierung, AuswahlKategorie");
    else
        sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE") +
                  QStringLiteral("((AuswahlNr = ") + id +
                  QStringLiteral(" AND AuswahlID = DefBezeichnung ") + periodFilter() +
                  QStringLiteral(" ) AND Material") + QString::number(material + 1) +
                  QStringLiteral(" = 1) ORDER BY Sortierung");
    bindPickList(QStringLiteral("DCForm(1)"), lookupFill(sql));
}

void frmSucheGlobal::DCDetailAuswahl_Change(int index)
{
    auto *details = c<ListView>("LVDetail");
    {
        // Marks the clearing as done by code; the block ends the mark before the list is filled
        // again.
        QScopedValueRollback<int> setting(m_tickSetting, m_tickSetting + 1);
        details->clear();
    }
    const auto kept = [this](int i) {
        return storedChoices.value(SearchFormState::indexed(QStringLiteral("DCDetailAuswahl"), i));
    };
    const auto matched0 = [this] { return c<DataCombo>("DCDetailAuswahl(0)")->isMatched(); };
    ListView *filled = details;
    if (index == 0) {
        const qint64 property =
            SearchPickLists::chosenId(pickListParent(QStringLiteral("DCDetailAuswahl(0)")));
        // Leaves early with LVDetail already empty, so there are no rows for leseDetails() to work
        // on.
        if (property == 0) {
            // No property: no sub-properties to offer.
            bindPickList(QStringLiteral("DCDetailAuswahl(1)"), SearchPickLists::Fill{});
            emptyPickList(QStringLiteral("DCDetailAuswahl(1)"), true);
            updateCriteria();
            return;
        }
        emptyPickList(QStringLiteral("DCDetailAuswahl(1)"), false);
        QString sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE") +
                      QStringLiteral(" ((AuswahlNr = ") + QString::number(property);
        // Both branches close the two brackets opened above, but at different places: without a
        // material the period filter stands in the outer one, with a material in the inner one,
        // followed by the material column. A change to either has to keep the count even.
        if (MaterialKlasse <= 0)
            sql += QStringLiteral(" AND AuswahlID = DefBezeichnung) ") + periodFilter() +
                   QStringLiteral(" ) ");
        else
            sql += QStringLiteral(" AND AuswahlID = DefBezeichnung ") + periodFilter() +
                   QStringLiteral(" )") + QStringLiteral(" AND Material") +
                   QString::number((MaterialKlasse - 100) / 10 + 1) + QStringLiteral(" = 1)");
        bindPickList(QStringLiteral("DCDetailAuswahl(1)"), lookupFill(sql + QString::fromUtf8(kHasChildren)));
        setzeDetails(0, details);
    } else if (index == 1) {
        // The sub-property's details come first, and the main property's stand in when no
        // sub-property is stored. Either way the text of the main combo must match one of its
        // rows, or the list stays empty.
        if (!Navigation::isEmptyValue(FieldValue(kept(1))) && matched0())
            setzeDetails(1, details);
        else if (!Navigation::isEmptyValue(FieldValue(kept(0))) && matched0())
            setzeDetails(0, details);
    } else {
        // The usage combo fills a different list, so the pointer moves along and the closing
        // leseDetails() gets the list that was really filled.
        filled = c<ListView>("LVFunktion");
        setzeDetails(2, filled);
    }
    leseDetails(collections[QStringLiteral("colDetails")], filled);
    updateCriteria();
}

void frmSucheGlobal::cbNutzung_Change()
{
    const int usage = c<QComboBox>("cbNutzung")->currentIndex();
    // Only -1 empties the combo. The blank row 0 goes on to the fill as usage kind 0.
    if (usage < 0) {
        emptyPickList(QStringLiteral("DCDetailAuswahl(2)"), true);
        return;
    }
    // The usage kind is no criterion: the ticked rows of LVFunktion are.
    fillDCDetailNutzung(qint16(usage));
}

void frmSucheGlobal::cbNutzung_Click()
{
    cbNutzung_Change();
}

void frmSucheGlobal::DCEigensHaupt_Change()
{
    emptyPickList(QStringLiteral("DCEigensUnter"), true);
    auto *rest = c<ListView>("LV_Rest");
    const qint64 step = SearchPickLists::chosenId(pickListParent(QStringLiteral("DCEigensHaupt")));
    if (step != 0) {
        // The two kinds under one working step go to different places: 710 to the sub-step combo,
        // 720 to the tick list.
        bindPickList(QStringLiteral("DCEigensUnter"), lookupFill(restorationSQL(step, 710)));
        fillCheckList(rest, restorationSQL(step, 720));
        leseDetails(collections[QStringLiteral("colRestBearb")], rest);
    } else {
        QScopedValueRollback<int> setting(m_tickSetting, m_tickSetting + 1);
        rest->clearAll();
    }
    updateCriteria();
}

void frmSucheGlobal::DCEigensUnter_Change()
{
    auto *rest = c<ListView>("LV_Rest");
    const qint64 sub = SearchPickLists::chosenId(pickListParent(QStringLiteral("DCEigensUnter")));
    if (sub != 0) {
        // Replaces the rows that the working step had put into LV_Rest. Both levels share the list
        // and the collection colRestBearb, so only one level's rows show at a time.
        fillCheckList(rest, restorationSQL(sub, 720));
        leseDetails(collections[QStringLiteral("colRestBearb")], rest);
    } else {
        // The working step's own details are not shown again.
        QScopedValueRollback<int> setting(m_tickSetting, m_tickSetting + 1);
        rest->clearAll();
    }
    updateCriteria();
}

void frmSucheGlobal::DCMasse_Change(int index)
{
    auto *unit = qobject_cast<QLabel *>(
        control(SearchFormState::indexed(QStringLiteral("lblEinheit"), index)));
    const QString combo = SearchFormState::indexed(QStringLiteral("DCMasse"), index);
    const qint64 measure = SearchPickLists::chosenId(pickListParent(combo));
    if (measure != 0) {
        const QString u = Module1::getMasseEinheit(qint32(measure));
        // A dash tells a measure without a unit from a blank label, which means that no measure is
        // chosen.
        unit->setText(u.isEmpty() ? QStringLiteral("-") : u);
        // A new measure empties its from and to boxes, so limits typed for the former one do not
        // carry over to another unit. Without a measure they stay as typed.
        for (const char *box : {"txtMassVon", "txtMassBis"})
            qobject_cast<QLineEdit *>(control(SearchFormState::indexed(QLatin1String(box), index)))
                ->clear();
    } else {
        unit->clear();
    }
    updateCriteria();
}
