/*
 * Lets the user restrict the find-spot register and turns the input into SQL with bound values.
 * The widgets are read into a FindSpotCriteria, which the build step translates without touching
 * the dialog; the free functions at the end add the text search and coordinate window and put the
 * statement together. Two conditions come out of one pass, one for the register and one for
 * queries that already read tbFndStKoord, and both share a single value list. Conditions and
 * values must therefore be appended in the same order throughout. Filtering closes the dialog with
 * the result, while the export keeps it open.
 */
#include "frmFndStFilter.h"

#include "FindSpotLists.h"

#include "core/BrowseFolderEX.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/db/mExportDB_fndst.h"
#include "core_ui/Twips.h"
#include "core_ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The columns the seven lists restrict, in the order of FindSpotLists::List.
const char *const kFilterListColumns[7] = {"tbFundstellen.Reg_BezkNr", "tbFundstellen.LdkkNr",
                                           "tbFundstellen.GemeindeNr", "tbFundstellen.GemarkNr",
                                           "tbFundstellen.TK25ID",     "tbFundstellen.DGK5ID",
                                           "tbFundstellen.SignatID"};
// The nine description lines the text is searched in.
const char *const kFilterLineColumns[9] = {"Eins",  "Zwei",   "Drei", "Vier", "Fuenf",
                                           "Sechs", "Sieben", "Acht", "Neun"};
// Index 0 belongs to the "Rechts" boxes and index 1 to the "Hoch" boxes. These columns are valid
// only where tbFndStKoord is in the query.
const char *const kFilterAxisColumns[2] = {"tbFndStKoord.FndStKoordX", "tbFndStKoord.FndStKoordY"};

} // namespace

namespace FindSpotFilterForm {

void setUpDialog(QDialog *dialog, const char *name)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(QStringLiteral("Fundstellen-Filter"));
    // A fixed tool window without minimise and maximise buttons.
    dialog->setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

// The caption sits 255 twips above its field, so top is the field's own position: a field at 360
// gets its label at 105.
static void placeLabel(QWidget *in, const char *caption, int left, int top, int width)
{
    auto *l = new QLabel(QString::fromUtf8(caption), in);
    l->setGeometry(Twips::rect(left, top - 255, width, 240));
}

QComboBox *combo(QWidget *in, const char *name, const char *caption, int left, int top, int width)
{
    placeLabel(in, caption, left, top, width);
    auto *c = new QComboBox(in);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // Typed text never becomes a list entry, so the lists hold only what their fillers put there.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(Twips::rect(left, top, width, 330));
    return c;
}

QLineEdit *box(QWidget *in, const QString &name, const char *caption, int left, int top, int width)
{
    placeLabel(in, caption, left, top, width);
    auto *b = new QLineEdit(in);
    b->setObjectName(name);
    b->setGeometry(Twips::rect(left, top, width, 315));
    return b;
}

} // namespace FindSpotFilterForm

frmFndStFilter::frmFndStFilter(QWidget *parent) : QDialog(parent)
{
    FindSpotFilterForm::setUpDialog(this, "frmFndStFilter");
    // Must come before Form_Load, which fills the lists through m_lists, and before fitCaptions,
    // which needs the captions to exist.
    buildControls();
    setFixedSize(Twips::size(7680, 4560));
    Twips::fitCaptions(this);
    Form_Load();
}

frmFndStFilter::~frmFndStFilter() = default;

void frmFndStFilter::buildControls()
{
    auto combo = [this](const char *name, const char *caption, int left, int top, int width) {
        return FindSpotFilterForm::combo(this, name, caption, left, top, width);
    };
    auto box = [this](const QString &name, const char *caption, int left, int top, int width) {
        return FindSpotFilterForm::box(this, name, caption, left, top, width);
    };
    // These seven boxes are handed to FindSpotLists below in the same order as the filter columns.
    // Criteria are matched to columns by index alone, so moving one means moving it in both
    // places.
    CBRegBez = combo("CBRegBez", "Regierungsbezirk", 120, 360, 3600);
    CBKreis = combo("CBKreis", "Kreis", 3840, 360, 3600);
    CBGemeinde = combo("CBGemeinde", "Gemeinde", 120, 960, 3600);
    CBGemarkung = combo("CBGemarkung", "Gemarkung", 3840, 960, 3600);
    CBTK25 = combo("CBTK25", "TK25", 120, 1560, 1680);
    CBDGK5 = combo("CBDGK5", "DGK5", 1920, 1560, 1680);
    CBObject = combo("CBObject", "Objekt", 3720, 1560, 3720);

    const char *const marks[5] = {"X", "( )", "?", "(X)", "Zustand einbeziehen"};
    // The first four are the state marks, in a row from 2640 in steps of 720 twips. The fifth, at
    // the left, is the switch that decides whether the marks count at all.
    for (int i = 0; i < 5; ++i) {
        auto *chk = new QCheckBox(QString::fromUtf8(marks[i]), this);
        chk->setObjectName(QStringLiteral("chkZustand(%1)").arg(i));
        chk->setGeometry(i == 4 ? Twips::rect(120, 2040, 2400, 285)
                                : Twips::rect(2640 + i * 720, 2040, 660, 285));
        chkZustand[i] = chk;
    }
    txtSuche = box(QStringLiteral("txtSuche"), "Text", 120, 2760, 7320);
    const char *const von[2] = {"Rechts von", "Hoch von"};
    const char *const bis[2] = {"Rechts bis", "Hoch bis"};
    // Each pass places one axis as a pair: "Rechts" at 120 and 1980, "Hoch" 3720 further right at
    // 3840 and 5700.
    for (int i = 0; i < 2; ++i) {
        txtKoordVon[i] =
            box(QStringLiteral("txtKoordVon(%1)").arg(i), von[i], 120 + i * 3720, 3360, 1740);
        txtKoordBis[i] =
            box(QStringLiteral("txtKoordBis(%1)").arg(i), bis[i], 1980 + i * 3720, 3360, 1740);
    }
    btnFilterOn = new QPushButton(QStringLiteral("Filtern"), this);
    btnFilterOn->setObjectName(QStringLiteral("btnFilterOn"));
    // Without this, Qt could make the button the dialog's default, and Enter in a text box would
    // press it.
    btnFilterOn->setAutoDefault(false);
    btnFilterOn->setGeometry(Twips::rect(120, 3960, 1800, 375));
    btnFilterToMDB = new QPushButton(QStringLiteral("in MDB ausgeben"), this);
    btnFilterToMDB->setObjectName(QStringLiteral("btnFilterToMDB"));
    btnFilterToMDB->setAutoDefault(false);
    btnFilterToMDB->setGeometry(Twips::rect(5640, 3960, 1800, 375));
    connect(btnFilterOn, &QPushButton::clicked, this, [this] { btnFilterOn_Click(); });
    connect(btnFilterToMDB, &QPushButton::clicked, this, [this] { btnFilterToMDB_Click(); });

    // The dialog's lists: the window's fillers and cascade, with no labels
    // and no change mark.
    m_lists =
        new FindSpotLists({CBRegBez, CBKreis, CBGemeinde, CBGemarkung, CBTK25, CBDGK5, CBObject},
                          QStringLiteral("frmFndStFilter"), this);
}

void frmFndStFilter::Form_Load()
{
    // Starts from a fresh filter, which is what the caller gets when the dialog is closed before
    // any filter was built.
    m_result = FindSpotFilter();
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { m_lists->fillDGK5(); });
    scope.step([&] { m_lists->fillTK25(); });
    scope.step([&] { m_lists->fillRegBez(); });
    scope.step([&] { m_lists->fillKreis(); });
    scope.step([&] { m_lists->fillGemeinde(); });
    scope.step([&] { m_lists->fillGemarkung(); });
    scope.step([&] { m_lists->fillFSTObj(); });
}

FindSpotFilter frmFndStFilter::getFilterString(QWidget *owner)
{
    // The dialog lives on the stack, so the filter is returned by value before the dialog and its
    // widgets are destroyed.
    frmFndStFilter dialog(owner);
    DialogService::instance().exec(&dialog);
    return dialog.result();
}

FindSpotCriteria frmFndStFilter::criteria() const
{
    FindSpotCriteria c;
    for (int i = 0; i < FindSpotLists::ListCount; ++i) {
        const auto which = FindSpotLists::List(i);
        // A typed text without a chosen entry is no criterion.
        if (m_lists->hasChoice(which))
            c.listIds[i] = m_lists->chosenId(which);
    }
    // The marks are copied even when the switch is off; build then ignores them.
    c.stateOn = chkZustand[4]->isChecked();
    for (int i = 0; i < 4; ++i)
        c.state[i] = chkZustand[i]->isChecked();
    c.text = txtSuche->text();
    for (int i = 0; i < 2; ++i) {
        c.von[i] = txtKoordVon[i]->text();
        c.bis[i] = txtKoordBis[i]->text();
    }
    return c;
}

FindSpotFilter frmFndStFilter::build(const FindSpotCriteria &criteria, bool withOrder,
                                     int *badBound)
{
    // -1 means that all bounds could be read; the coordinate step overwrites it with the index of
    // the box that could not.
    if (badBound)
        *badBound = -1;
    QStringList conditions;
    FindSpotFilter f;
    for (int i = 0; i < 7; ++i) {
        // A negative id stands for no choice in that list, so 0 would still be compared as an id.
        if (criteria.listIds[i] < 0)
            continue;
        conditions << QLatin1String(kFilterListColumns[i]) + QStringLiteral(" = ?");
        f.values << criteria.listIds[i];
    }
    // With the switch on, unticked marks restrict too: with only "X" ticked, ObjZu1 must be 1 and
    // ObjZu2 to ObjZu4 must be 0.
    if (criteria.stateOn) {
        for (int i = 0; i < 4; ++i) {
            conditions << QStringLiteral("tbFundstellen.ObjZu%1 = ?").arg(i + 1);
            f.values << (criteria.state[i] ? 1 : 0);
        }
    }
    // The text is matched as typed inside the nine lines.
    addFilterTextSearch(criteria.text, kFilterLineColumns, 9, conditions, f.values);
    // The coordinate values come last in the value list, because their conditions also stand last
    // in both joined texts.
    return finishFindSpotFilter(f, conditions, criteria.von, criteria.bis, withOrder, badBound);
}

// Takes 0 to 3 only: 0 and 1 are the lower bounds, 2 and 3 the upper ones, so 3 gives
// txtKoordBis[1], "Hoch bis". Callers must rule out -1 first.
QLineEdit *frmFndStFilter::boundBox(int badBound) const
{
    return badBound < 2 ? txtKoordVon[badBound] : txtKoordBis[badBound - 2];
}

bool frmFndStFilter::buildFilterString(bool withOrder)
{
    int bad = -1;
    // Built into a local first, so a bound that cannot be read leaves the previous m_result as it
    // was.
    FindSpotFilter f = build(criteria(), withOrder, &bad);
    if (bad >= 0) {
        DialogService::msgBox(QStringLiteral("Bitte eine gültige Nummer eingeben!"),
                              MsgStyle::OKOnly, QString(), this);
        boundBox(bad)->setFocus();
        boundBox(bad)->selectAll();
        return false;
    }
    m_result = f;
    return true;
}

void frmFndStFilter::btnFilterOn_Click()
{
    // Accepts only after a successful build; otherwise the dialog stays open with the focus on the
    // box to correct.
    if (buildFilterString(true))
        accept();
}

void frmFndStFilter::btnFilterToMDB_Click()
{
    exportFilterToMDB();
}

void frmFndStFilter::exportFilterToMDB()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub exportFilterToMDB()"));
    QString folder;
    scope.step([&] {
        folder =
            BrowseFolderEX::browseForFolder(QStringLiteral("Ausgabeordner wählen"),
                                            QDir::homePath(), this, true, QString(), true, false);
    });
    // An empty folder ends the export before any bound is checked or m_result is changed.
    if (folder.isEmpty())
        return;
    // No order is requested, as the export takes only mapCondition and the values, never the
    // finished statement.
    if (!buildFilterString(false))
        return;
    {
        // The inner block ends the wait cursor's lifetime before the button caption changes.
        WaitCursor wait;
        scope.step([&] {
            mExportDB::setExportDBOpen(false);
            mExportDB::getFndStExport(folder, m_result.mapCondition, m_result.values);
        });
    }
    scope.step([&] { btnFilterToMDB->setText(QStringLiteral("Fertig")); });
}

// The return value tells whether the text was readable, hasValue whether it restricts. An empty
// box and a typed 0 both return true without a bound, and value is left untouched for an empty
// box. Text that is no number returns false.
bool readFilterBound(const QString &typed, bool *hasValue, double *value)
{
    const QString t = typed.trimmed();
    *hasValue = false;
    if (t.isEmpty())
        return true;
    bool ok = false;
    const double v = GermanFormat::toDouble(t, &ok);
    if (!ok)
        return false;
    *hasValue = v != 0;
    *value = v;
    return true;
}

static bool addFilterCoordinateWindow(const QString von[2], const QString bis[2],
                                      QStringList &conditions, QStringList &mapConditions,
                                      QVariantList &values, int *badBound)
{
    QStringList axes;
    // The boxes are checked axis by axis, lower before upper, so with several unreadable bounds
    // the first in that order is reported: 0, 2, 1, 3.
    for (int axis = 0; axis < 2; ++axis) {
        bool hasVon = false, hasBis = false;
        double low = 0, high = 0;
        if (!readFilterBound(von[axis], &hasVon, &low)) {
            if (badBound)
                *badBound = axis;
            return false;
        }
        if (!readFilterBound(bis[axis], &hasBis, &high)) {
            if (badBound)
                *badBound = 2 + axis;
            return false;
        }
        if (!hasVon && !hasBis)
            continue;
        axes << QLatin1String(kFilterAxisColumns[axis]) + QStringLiteral(" BETWEEN ? AND ?");
        // A missing bound takes the value of the other, so one bound alone asks for that exact
        // coordinate: from 3500 with no upper bound becomes BETWEEN 3500 AND 3500.
        values << (hasVon ? low : high) << (hasBis ? high : low);
    }
    // Both axes go into one EXISTS, so the same coordinate row has to meet them together.
    if (!axes.isEmpty()) {
        // One coordinate of the find spot must lie in the window on both
        // axes; the register lists the find spot once all the same.
        conditions << QStringLiteral("EXISTS (SELECT tbFndStKoord.FndStID FROM tbFndStKoord "
                                     "WHERE tbFndStKoord.FndStID = tbFundstellen.FndStID AND ") +
                          axes.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        // The map condition gets the bare comparisons instead. They hold the same placeholders in
        // the same order as the EXISTS, which lets one value list serve both texts.
        for (const QString &a : axes)
            mapConditions << a;
    }
    return true;
}

static void assembleFindSpotFilter(FindSpotFilter &f, const QStringList &conditions,
                                   const QStringList &mapConditions, bool withOrder)
{
    auto joined = [](const QStringList &parts) {
        QStringList bracketed;
        // The brackets keep the OR chain of the text search together; without them AND would bind
        // tighter and the other conditions would apply to a single line column only.
        for (const QString &p : parts)
            bracketed << QLatin1Char('(') + p + QLatin1Char(')');
        return bracketed.join(QStringLiteral(" AND "));
    };
    f.condition = joined(conditions);
    f.mapCondition = joined(mapConditions);
    f.sql = QStringLiteral("SELECT tbFundstellen.* FROM tbFundstellen");
    // With no condition at all, the WHERE is dropped and the statement selects the whole register.
    if (!f.condition.isEmpty())
        f.sql += QStringLiteral(" WHERE ") + f.condition;
    if (withOrder)
        f.sql += QStringLiteral(" ORDER BY tbFundstellen.FndStNr");
}

void addFilterTextSearch(const QString &text, const char *const *columns, int count,
                         QStringList &conditions, QVariantList &values)
{
    // The text is not trimmed, so a lone space is searched for as well.
    if (text.isEmpty())
        return;
    // The text is data, bound; typed % and _ keep their wildcard meaning.
    QStringList parts;
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    for (int i = 0; i < count; ++i) {
        parts << QStringLiteral("tbFundstellen.") + QLatin1String(columns[i]) +
                     QStringLiteral(" LIKE ?");
        // The pattern is bound once per column, since each LIKE has its own placeholder: nine
        // columns add nine equal values.
        values << pattern;
    }
    conditions << parts.join(QStringLiteral(" OR "));
}

FindSpotFilter finishFindSpotFilter(FindSpotFilter f, const QStringList &conditions,
                                    const QString von[2], const QString bis[2], bool withOrder,
                                    int *badBound)
{
    // The two lists start out equal and differ only in the coordinate part. Values must already
    // hold one entry per placeholder in these conditions, in order.
    QStringList all = conditions;
    QStringList mapConditions = conditions;
    // An unreadable bound discards everything collected so far. The caller learns of it through
    // badBound, so one that passes null cannot tell which box was at fault.
    if (!addFilterCoordinateWindow(von, bis, all, mapConditions, f.values, badBound))
        return FindSpotFilter();
    assembleFindSpotFilter(f, all, mapConditions, withOrder);
    return f;
}

bool openFilteredRecords(const FindSpotFilter &filter, Recordset &rs, bool &empty)
{
    // Opened into a local set first: when the query does not open, both rs and empty keep their
    // former values.
    Recordset filtered = Navigation::executeSQL(filter.sql, filter.values);
    if (!filtered.isOpen())
        return false;
    rs = filtered;
    // A query that opens without rows still counts as success; empty tells the caller about it.
    empty = rs.isBOF() && rs.isEOF();
    return true;
}

#include "moc_frmFndStFilter.cpp"
