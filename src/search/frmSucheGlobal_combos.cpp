// The criteria combos and their cascades: a change keeps the combo's bound
// value, refills the lists below it and updates the criteria with the live
// count, once per change. The Delete key clears a choice. Also the
// find-group material boxes, the last-change boxes and date pickers and the
// owner combo of the sources tab.
#include "search/frmSucheGlobal.h"

#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/DataCombo.h"
#include "core_ui/EventForwarder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

using Filler = void (frmSucheGlobal::*)();

// The lists a combo's change refills, in their order.
struct Cascade
{
    const char *combo;
    Filler fillers[5];
};

const Cascade kCascades[] = {
    {"DCAsgBFN",
     {&frmSucheGlobal::fillDCKomplexBFN, &frmSucheGlobal::fillDCBauPhaseBFN,
      &frmSucheGlobal::fillDCBefStratBFN, &frmSucheGlobal::fillDCSchnittBFN}},
    {"DCSchnittBFN", {&frmSucheGlobal::fillDCFlaecheBFN}},
    {"DCAsgFnd",
     {&frmSucheGlobal::fillDCBfnNrFnd, &frmSucheGlobal::fillDCKomplexFnd,
      &frmSucheGlobal::fillDCSchnittFnd, &frmSucheGlobal::fillDCBauphaseFnd}},
    {"DCBfnNrFnd", {&frmSucheGlobal::fillDCKomplexFnd, &frmSucheGlobal::fillDCSchnittFnd}},
    {"DCSchnittFnd", {&frmSucheGlobal::fillDCFlaecheFnd}},
    {"DCAsg",
     {&frmSucheGlobal::fillDCBfnNr, &frmSucheGlobal::fillDCKomplex, &frmSucheGlobal::fillDCSchnitt,
      &frmSucheGlobal::fillDCBauPhase}},
    {"DCBfnNr", {&frmSucheGlobal::fillDCKomplex, &frmSucheGlobal::fillDCSchnitt}},
    {"DCSchnitt", {&frmSucheGlobal::fillDCFlaeche}},
    {"DCAsgQ",
     {&frmSucheGlobal::fillDCBfnNrQ, &frmSucheGlobal::fillDCKomplexQ,
      &frmSucheGlobal::fillDCSchnittQ, &frmSucheGlobal::fillDCPhaseQ, &frmSucheGlobal::fillFndNrQ}},
    {"DCSchnittQ",
     {&frmSucheGlobal::fillDCBfnNrQ, &frmSucheGlobal::fillFndNrQ, &frmSucheGlobal::fillDCFlaecheQ}},
    {"DCBfnNrQ", {&frmSucheGlobal::fillFndNrQ}},
    {"DCFundGrpQ", {&frmSucheGlobal::fillDCEFund}},
};

const Cascade *cascadeOf(const QString &combo)
{
    for (const Cascade &c : kCascades) {
        if (combo == QLatin1String(c.combo))
            return &c;
    }
    return nullptr;
}

// The area combos clear on the key's release, the others on its press.
bool clearsOnRelease(const QString &combo)
{
    return combo == QLatin1String("DCFlaeche") || combo == QLatin1String("DCFlaecheBFN") ||
           combo == QLatin1String("DCFlaecheFnd") || combo == QLatin1String("DCFlaecheQ");
}

// "DCMasse(2)" gives "DCMasse" and 2; a name without index gives -1.
QString arrayName(const QString &combo, int *index)
{
    *index = -1;
    const int open = combo.indexOf(QLatin1Char('('));
    if (open < 0 || !combo.endsWith(QLatin1Char(')')))
        return combo;
    *index = combo.mid(open + 1, combo.size() - open - 2).toInt();
    return combo.left(open);
}

const char *const kLastChangeBoxes[] = {"chkLastChange", "chkLastChangeBFN", "chkLastChangeFnd",
                                        "chkLastChangeQ", "chkLastChangeMus"};
// The museum-object tab's pickers start no count.
const char *const kCountingPickers[] = {"DTPickerVon",    "DTPickerBis",    "DTPickerVonBFN",
                                        "DTPickerBisBFN", "DTPickerVonFnd", "DTPickerBisFnd",
                                        "DTPickerVonQ",   "DTPickerBisQ"};

} // namespace

void frmSucheGlobal::wirePickLists()
{
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        auto *dc = qobject_cast<DataCombo *>(it.value());
        if (!dc)
            continue;
        const QString name = it.key();
        // A choice may be typed; a typed text matching no entry stays as
        // typed and adds nothing to the list.
        dc->setEditable(true);
        dc->setInsertPolicy(QComboBox::NoInsert);
        dc->setCompleter(nullptr);
        connect(dc, &DataCombo::Change, this, [this, name] { pickListChanged(name); });
        const auto keys = [this, name](QObject *, QEvent *event) {
            return pickListKey(name, event);
        };
        dc->installEventFilter(new EventForwarder(dc, keys));
        dc->lineEdit()->installEventFilter(new EventForwarder(dc->lineEdit(), keys));
    }
    for (int i = 0; i < 6; ++i) {
        auto *box = qobject_cast<QCheckBox *>(
            control(SearchFormState::indexed(QStringLiteral("chkMaterialFnd"), i)));
        control(SearchFormState::indexed(QStringLiteral("txtMatFnd"), i))
            ->setEnabled(box->isChecked());
        connect(box, &QCheckBox::toggled, this, [this, i] { chkMaterialFnd_Click(i); });
    }
    for (const char *name : kLastChangeBoxes) {
        if (auto *box = c<QCheckBox>(name))
            connect(box, &QCheckBox::toggled, this, [this] { updateCriteria(); });
    }
    for (const char *name : kCountingPickers) {
        if (auto *picker = c<QDateEdit>(name))
            connect(picker, &QDateEdit::dateChanged, this, [this] { updateCriteria(); });
    }
    auto *owner = c<QComboBox>("CBUserQ");
    AutoCompleteComboBoxModule::attachTypeAhead(owner);
    connect(owner, &QComboBox::editTextChanged, this, [this] { CBUserQ_Change(); });
    connect(owner, &QComboBox::activated, this, [this] { CBUserQ_Click(); });
}

void frmSucheGlobal::pickListChanged(const QString &combo)
{
    if (m_pickListSetting > 0)
        return;
    auto *dc = qobject_cast<DataCombo *>(control(combo));
    storedChoices.insert(combo, dc->boundText());
    pickListSteps(combo, false);
}

void frmSucheGlobal::pickListSteps(const QString &combo, bool fromDelete)
{
    int index = -1;
    const QString array = arrayName(combo, &index);
    // The single-find tab's classification handles its criteria itself.
    if (array == QLatin1String("DCGattung"))
        return DCGattung_Change(index);
    if (array == QLatin1String("DCForm"))
        return DCForm_Change(index);
    if (array == QLatin1String("DCDetailAuswahl"))
        return DCDetailAuswahl_Change(index);
    if (array == QLatin1String("DCMasse"))
        return DCMasse_Change(index);
    if (combo == QLatin1String("DCEigensHaupt"))
        return DCEigensHaupt_Change();
    if (combo == QLatin1String("DCEigensUnter"))
        return DCEigensUnter_Change();

    if (const Cascade *cascade = cascadeOf(combo)) {
        // A typed feature excavation that names none leaves its lists; the
        // Delete key refills them for no excavation.
        const bool refill = combo != QLatin1String("DCAsgBFN") || fromDelete ||
                            (pickListParent(combo).matched &&
                             !Navigation::isEmptyValue(FieldValue(storedChoices.value(combo))));
        if (refill) {
            for (Filler f : cascade->fillers) {
                if (f)
                    (this->*f)();
            }
        }
    } else if (combo == QLatin1String("DCKurzAnspracheBFN")) {
        DCKurzAnspracheBFN_Steps();
    } else if (combo == QLatin1String("DCStratBFN")) {
        DCStratBFN_Steps();
    } else if (combo == QLatin1String("DCDatierungBFN(0)")) {
        datingCascade(combo, QStringLiteral("DCDatierungBFN(1)"), false);
    } else if (combo == QLatin1String("DCDatierung(0)")) {
        datingCascade(combo, QStringLiteral("DCDatierung(1)"), true);
    }
    updateCriteria();
}

bool frmSucheGlobal::pickListKey(const QString &combo, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Delete)
        return false;
    // The key's press and release are the combo's own: the text is not
    // edited by it.
    if ((type == QEvent::KeyRelease) == clearsOnRelease(combo))
        pickListDelete(combo);
    return true;
}

void frmSucheGlobal::pickListDelete(const QString &combo)
{
    auto *dc = qobject_cast<DataCombo *>(control(combo));
    {
        QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
        AutoCompleteComboBoxModule::emptyChoice(dc);
    }
    // "0" stands for nothing chosen.
    storedChoices.insert(combo, QStringLiteral("0"));
    int index = -1;
    if (arrayName(combo, &index) == QLatin1String("DCMasse")) {
        for (const char *box : {"txtMassVon", "txtMassBis"}) {
            if (auto *t = qobject_cast<QLineEdit *>(
                    control(SearchFormState::indexed(QLatin1String(box), index))))
                t->clear();
        }
    }
    pickListSteps(combo, true);
}

void frmSucheGlobal::DCKurzAnspracheBFN_Steps()
{
    const QString kept = storedChoices.value(QStringLiteral("DCKurzAnspracheBFN"));
    if (pickListParent(QStringLiteral("DCKurzAnspracheBFN")).matched &&
        !Navigation::isEmptyValue(FieldValue(kept))) {
        fillDCBfnUnterKatBFN();
        return;
    }
    // Without a main entry the sub entries have no list.
    bindPickList(QStringLiteral("DCKurzAnspracheUnterBFN"), SearchPickLists::Fill{});
}

void frmSucheGlobal::DCStratBFN_Steps()
{
    auto *partner = c<DataCombo>("DCBefStratBFN");
    const QString kept = storedChoices.value(QStringLiteral("DCStratBFN"));
    if (pickListParent(QStringLiteral("DCStratBFN")).matched &&
        !Navigation::isEmptyValue(FieldValue(kept))) {
        partner->setEnabled(true);
        return;
    }
    {
        QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
        AutoCompleteComboBoxModule::emptyChoice(partner);
    }
    partner->setEnabled(false);
}

void frmSucheGlobal::datingCascade(const QString &main, const QString &sub, bool withPeriodFilter)
{
    const QString kept = storedChoices.value(main);
    SearchPickLists::Fill fill;
    if (!Navigation::isEmptyValue(FieldValue(kept)) && pickListParent(main).matched)
        fill = SearchPickLists::subDatings(SearchPickLists::wholeNumber(kept), withPeriodFilter,
                                           SearchPickLists::Settings::current(false));
    // A main dating without sub entries gives an empty list; none chosen,
    // no list at all.
    bindPickList(sub, fill);
}

void frmSucheGlobal::chkMaterialFnd_Click(int index)
{
    const bool on = qobject_cast<QCheckBox *>(
                        control(SearchFormState::indexed(QStringLiteral("chkMaterialFnd"), index)))
                        ->isChecked();
    auto *quantity = qobject_cast<QLineEdit *>(
        control(SearchFormState::indexed(QStringLiteral("txtMatFnd"), index)));
    quantity->setEnabled(on);
    if (!on)
        quantity->clear();
    updateCriteria();
}

void frmSucheGlobal::CBUserQ_Change()
{
    // A pick from the list changes the text and is a click as well: the
    // criteria follow the owner once.
    const QString now = c<QComboBox>("CBUserQ")->currentText();
    if (m_pickListSetting > 0 || now == m_userQText)
        return;
    m_userQText = now;
    updateCriteria();
}

void frmSucheGlobal::CBUserQ_Click()
{
    CBUserQ_Change();
}
