/*
 * Shows the city register's filter dialog and turns its controls into a filter whose values are
 * bound, not written into the statement. criteria() copies the controls into a plain struct, and
 * the static build() makes conditions and values from that struct without needing a dialog.
 * finishFindSpotFilter() then adds the coordinate window and joins the conditions. "Filtern" keeps
 * the ordered filter in m_result for getFilterString(), while "Ausgeben" puts the filter's
 * condition into listSql() and leaves m_result empty. Conditions and values must be appended in
 * the same order, because each "?" is matched by position.
 */
#include "frmFndStFilterZr.h"

#include "FindSpotLists.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "reports/frmRtf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The columns the search text is looked for in, in this order.
const char *const kZrFilterTextColumns[15] = {"Eins",
                                              "Zwei",
                                              "Drei",
                                              "Vier",
                                              "Fuenf",
                                              "Sechs",
                                              "Sieben",
                                              "Acht",
                                              "Neun",
                                              "Samtgemeinde",
                                              "FDORT",
                                              "ObjNr",
                                              "Beschreibung",
                                              "FndStKBeschreibung",
                                              "Schluesselnummer"};

} // namespace

frmFndStFilterZr::frmFndStFilterZr(QWidget *parent) : QDialog(parent)
{
    FindSpotFilterForm::setUpDialog(this, "frmFndStFilterZr");
    buildControls();
    setFixedSize(Twips::size(8040, 3630));
    Twips::fitCaptions(this);
    // Runs last because it fills the choosers and marks the default button, all of which
    // buildControls() creates.
    Form_Load();
}

frmFndStFilterZr::~frmFndStFilterZr() = default;

void frmFndStFilterZr::buildControls()
{
    auto frame = [this](const char *name, int left, int top, int width, int height) {
        auto *f = new QFrame(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setFrameShape(QFrame::StyledPanel);
        f->setGeometry(Twips::rect(left, top, width, height));
        return f;
    };
    using FindSpotFilterForm::box;
    using FindSpotFilterForm::combo;
    // The index is both the slot in chkZustand and part of the object name. Only 0, 1 and 4 are
    // made here, so slots 2 and 3 stay null and must not be dereferenced.
    auto check = [this](QWidget *in, int index, const char *caption, int left, int top, int width) {
        auto *c = new QCheckBox(QString::fromUtf8(caption), in);
        c->setObjectName(QStringLiteral("chkZustand(%1)").arg(index));
        c->setGeometry(Twips::rect(left, top, width, 255));
        chkZustand[index] = c;
    };
    QFrame *lage = frame("frameLage", 120, 60, 3840, 1440);
    CBGemarkung = combo(lage, "CBGemarkung", "Gemarkung", 120, 360, 3600);
    txtSuche = box(lage, QStringLiteral("txtSuche"), "Text", 120, 960, 3600);
    QFrame *objekt = frame("FrameObjekt", 4080, 60, 3840, 1440);
    CBObject = combo(objekt, "CBObject", "Objekt", 120, 360, 3600);
    // Box 4 switches the class criterion on; boxes 0 and 1 give the two values it compares with.
    check(objekt, 4, "Klasse einbeziehen", 120, 900, 2100);
    check(objekt, 0, "BD", 2280, 900, 600);
    check(objekt, 1, "FndSt.", 2940, 900, 840);
    QFrame *koord = frame("FrameKoord", 120, 1560, 7800, 1320);
    const char *const von[2] = {"Rechts von", "Hoch von"};
    const char *const bis[2] = {"Rechts bis", "Hoch bis"};
    for (int i = 0; i < 2; ++i) {
        // Each axis takes 3900 twips: the left edges are 120 and 1980 for "Rechts", 4020 and 5880
        // for "Hoch". Index 0 is "Rechts" and 1 is "Hoch" in both arrays, as criteria() and the
        // badBound numbers expect.
        txtKoordVon[i] =
            box(koord, QStringLiteral("txtKoordVon(%1)").arg(i), von[i], 120 + i * 3900, 480, 1740);
        txtKoordBis[i] = box(koord, QStringLiteral("txtKoordBis(%1)").arg(i), bis[i],
                             1980 + i * 3900, 480, 1740);
    }
    btnFilterToMDB = new QPushButton(QStringLiteral("Ausgeben"), this);
    btnFilterToMDB->setObjectName(QStringLiteral("btnFilterToMDB"));
    // A push button in a QDialog is auto-default unless told otherwise and would take over the
    // Enter key when focused; Enter is meant for "Filtern".
    btnFilterToMDB->setAutoDefault(false);
    btnFilterToMDB->setGeometry(Twips::rect(120, 3000, 1800, 375));
    btnFilterOn = new QPushButton(QStringLiteral("Filtern"), this);
    btnFilterOn->setObjectName(QStringLiteral("btnFilterOn"));
    btnFilterOn->setGeometry(Twips::rect(6120, 3000, 1800, 375));
    connect(btnFilterOn, &QPushButton::clicked, this, [this] { btnFilterOn_Click(); });
    connect(btnFilterToMDB, &QPushButton::clicked, this, [this] { btnFilterToMDB_Click(); });
    // The choosers complete typed keys to an entry (no free text) and show
    // their text as tooltip.
    for (QComboBox *cb : {CBGemarkung, CBObject}) {
        AutoCompleteComboBoxModule::attachTypeAhead(cb);
        connect(cb, &QComboBox::currentTextChanged, this,
                [cb](const QString &text) { cb->setToolTip(text); });
    }
}

void frmFndStFilterZr::Form_Load()
{
    m_result = FindSpotFilter();
    fillGemarkung();
    fillFSTObj();
    btnFilterOn->setDefault(true);
}

void frmFndStFilterZr::fillGemarkung()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillGemarkung()"));
    scope.step([&] {
        Navigation::fillComboWithRs(
            Navigation::executeSQL(QStringLiteral(
                "SELECT GemarkungID, Gemarkung FROM tbGemarkung ORDER BY Gemarkung;")),
            CBGemarkung, 1, false, true, false);
        // A filled combo box may stand on its first entry, which criteria() would read as a
        // choice; -1 leaves the list without one.
        CBGemarkung->setCurrentIndex(-1);
    });
}

void frmFndStFilterZr::fillFSTObj()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillFSTObj()"));
    scope.step([&] {
        Navigation::fillComboWithRs(Navigation::executeSQL(FindSpotLists::fstObjSql()), CBObject, 1,
                                    false, true, false);
        CBObject->setCurrentIndex(-1);
    });
}

FindSpotFilter frmFndStFilterZr::getFilterString(QWidget *owner)
{
    frmFndStFilterZr dialog(owner);
    DialogService::instance().exec(&dialog);
    // The outcome of exec is not needed: m_result is filled only by btnFilterOn_Click(), so a
    // closed dialog yields the empty filter set in Form_Load(). The filter is returned by value,
    // as the dialog ends with this function.
    return dialog.resultSQL();
}

FndStZrCriteria frmFndStFilterZr::criteria() const
{
    FndStZrCriteria c;
    // A text that is no entry is no criterion; a text set to an entry's
    // whole text chooses it, as a choice from the list does.
    auto chosen = [](const QComboBox *cb) {
        if (cb->currentText().isEmpty())
            return -1;
        int index = cb->currentIndex();
        // The current index is tried first, so of two entries with the same text the chosen one is
        // kept. Only when the text differs is the list searched, ignoring case; a text matching no
        // entry gives -1.
        if (index < 0 || cb->itemText(index) != cb->currentText())
            index = cb->findText(cb->currentText(), Qt::MatchFixedString);
        return index < 0 ? -1 : cb->itemData(index).toInt();
    };
    c.gemarkung = chosen(CBGemarkung);
    c.object = chosen(CBObject);
    c.classOn = chkZustand[4]->isChecked();
    c.bd = chkZustand[0]->isChecked();
    c.fndSt = chkZustand[1]->isChecked();
    c.text = txtSuche->text();
    for (int i = 0; i < 2; ++i) {
        c.von[i] = txtKoordVon[i]->text();
        c.bis[i] = txtKoordBis[i]->text();
    }
    return c;
}

// Example: district 3, object type 7 and text "Beil" give three conditions and 17 values: 3, 7 and
// then "%Beil%" fifteen times, once per text column.
FindSpotFilter frmFndStFilterZr::build(const FndStZrCriteria &criteria, bool withOrder,
                                       int *badBound)
{
    if (badBound)
        *badBound = -1;
    QStringList conditions;
    FindSpotFilter f;
    // Only a negative id means no choice; 0 is used as an id like the others.
    if (criteria.gemarkung >= 0) {
        conditions << QStringLiteral("tbFundstellen.GemarkNr = ?");
        f.values << criteria.gemarkung;
    }
    if (criteria.object >= 0) {
        // Through EXISTS a find spot with several matching object rows stays
        // one (updatable) row of the register.
        conditions << QStringLiteral("EXISTS (SELECT tbFndStObj.FndStID FROM tbFndStObj WHERE "
                                     "tbFndStObj.FndStID = tbFundstellen.FndStID AND "
                                     "tbFndStObj.ObjID = ?)");
        f.values << criteria.object;
    }
    if (criteria.classOn) {
        // Both flags are tested once the class is switched on, so an unticked box is a criterion
        // too: "BD" ticked and "FndSt." not asks for ObjZu1 = 1 and ObjZu2 = 0. With the class
        // off, both boxes are ignored.
        conditions << QStringLiteral("tbFundstellen.ObjZu1 = ?")
                   << QStringLiteral("tbFundstellen.ObjZu2 = ?");
        f.values << (criteria.bd ? 1 : 0) << (criteria.fndSt ? 1 : 0);
    }
    // The count must equal the length of kZrFilterTextColumns.
    addFilterTextSearch(criteria.text, kZrFilterTextColumns, 15, conditions, f.values);
    // The coordinate window comes last, so its values follow those already collected in f.
    return finishFindSpotFilter(f, conditions, criteria.von, criteria.bis, withOrder, badBound);
}

QString frmFndStFilterZr::listSql(const FindSpotFilter &filter, bool withOrder)
{
    // The join drops find spots whose SignatID has no row in tbSignaturen, and DISTINCT merges
    // rows equal in all six columns.
    QString sql = QStringLiteral(
        "SELECT DISTINCT tbFundstellen.Erfassung AS Status, tbFundstellen.FndStNr AS "
        "Bezeichnung, tbSignaturen.Denkmaltyp AS Typ, tbFundstellen.ObjNr AS #[Objektnummer]#, "
        "tbFundstellen.FDORT AS #[Straße]#, tbFundstellen.Beschreibung AS Beschreibung FROM "
        "tbFundstellen, tbSignaturen WHERE (tbFundstellen.SignatID = tbSignaturen.SigID)");
    // This statement adds no "?" of its own, so the filter's values fit it unchanged.
    if (!filter.condition.isEmpty())
        sql += QStringLiteral(" AND ") + filter.condition;
    if (withOrder)
        sql += QStringLiteral(" ORDER BY tbFundstellen.FndStNr");
    return sql;
}

// out is overwritten even on refusal, then with an empty filter; both callers therefore pass a
// local one and keep m_result untouched.
bool frmFndStFilterZr::buildFilterSQL(bool withOrder, FindSpotFilter &out)
{
    int bad = -1;
    out = build(criteria(), withOrder, &bad);
    if (bad < 0)
        return true;
    DialogService::msgBox(QStringLiteral("Bitte eine gültige Nummer eingeben!"), MsgStyle::OKOnly,
                          QString(), this);
    // 0 and 1 are the lower boxes, 2 and 3 the upper ones: 3 leads to txtKoordBis[1], "Hoch bis".
    QLineEdit *box = bad < 2 ? txtKoordVon[bad] : txtKoordBis[bad - 2];
    box->setFocus();
    box->selectAll();
    return false;
}

void frmFndStFilterZr::btnFilterOn_Click()
{
    FindSpotFilter f;
    if (!buildFilterSQL(true, f))
        return;
    m_result = f;
    accept();
}

void frmFndStFilterZr::btnFilterToMDB_Click()
{
    showFilterList(true);
}

void frmFndStFilterZr::showFilterList(bool withOrder)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub showFilterList(withOrder As Boolean)"));
    FindSpotFilter f;
    // Built without order, since only condition and values are used and listSql() adds its own
    // order. A refused number returns before the dialog is hidden, so it can be corrected.
    if (!buildFilterSQL(false, f))
        return;
    hide();
    scope.step([&] {
        QPointer<QWidget> doc = Navigation::LoadNewDoc(16, false);
        auto *rtf = qobject_cast<frmRtf *>(doc.data());
        // This leaves only the step; the dialog is still rejected below.
        if (!rtf)
            return;
        Recordset rs = Navigation::executeSQL(listSql(f, withOrder), f.values);
        rtf->RTFAusgabeGenerell(rs, QStringLiteral("Denkmäler und Fundstellen"), false);
    });
    // The list is the whole result here, so the caller of getFilterString() gets an empty filter.
    m_result = FindSpotFilter();
    reject();
}

#include "moc_frmFndStFilterZr.cpp"
