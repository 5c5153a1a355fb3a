// The exchange window itself: opening it for an export or import of data,
// burials or find spots, its controls and the state it shows between runs.
#include "frmImEx.h"

#include "frmImEx_state.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/ControlTable.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidgetItem>

namespace {

using ControlTable::Kind;

// The window's document number at the window opener.
constexpr qint16 kImExDocument = 36;

// Sizes and positions are in twips. The right button column ends at 5280 + 1680 = 6960, which
// leaves a margin of 120; controls placed at 7400 lie beyond the window's 7080.
constexpr int kImExWidth = 7080;
constexpr int kImExHeight = 5520;

// The position in this list is the category number used by chkExportKat and State::exportKat, so
// the order must not change: chkExportKat_Click, for example, relies on 4 being the trenches and 5
// the areas and profiles.
const char *const kCategoryCaptions[frmImEx::State::kCategories] = {
    "Befunde",  "Funde",   "Befundkomplexe", "Phasen",        "Schnitte",
    "Flächen / Profile",   "Quellen *",      "Tagebuch",      "Fotobuch",
    "Mitarbeiter",         "Befundkurzansprachen", "Fundkurzansprachen", "Datierung",
    "Benutzer"};

// The visible controls; the hidden ones (categories, date filter) stand
// beside the window, where nothing ever shows them.
const ControlTable::Control kImExControls[] = {
    {"LVGrabungen", "", Kind::List, 120, 120, 4920, 3480, ""},
    {"btnAlleGrabungen", "", Kind::Button, 120, 3720, 900, 345, "Alle"},
    {"chkBilder", "", Kind::Check, 1200, 3765, 1500, 255, "Quellen"},
    {"Label1", "", Kind::Label, 120, 4200, 4920, 480,
     "* für den Eport von Bildern wird     u.U. viel Platz benötigt."},
    {"progressData", "", Kind::Own, 120, 4740, 4920, 255, ""},
    {"lblVerarbeiteData", "", Kind::Label, 120, 5085, 4920, 255, ""},
    {"cmdExport", "", Kind::Button, 5280, 120, 1680, 375, "Exportieren"},
    {"btnImport", "", Kind::Button, 5280, 600, 1680, 375, "Importieren"},
    {"btnCancel", "", Kind::Button, 5280, 4965, 1680, 375, "Schließen"},
    {"btnAllTable", "", Kind::Button, 7400, 120, 900, 345, "Alle"},
    {"chkDate", "", Kind::Check, 7400, 540, 1500, 255, "  Ab Datum:"},
    {"DTPickerBis", "", Kind::Own, 9000, 510, 1500, 315, ""},
};

// Which entry point opens the window now; none when the window opens
// otherwise.
enum class ImExEntry { None, Export, Import };
// Carries the entry point and its mode to create(), because the factory called by the window
// opener takes neither.
struct ImExPending
{
    ImExEntry entry = ImExEntry::None;
    qint32 mode = 0;
};
ImExPending &imExPending()
{
    static ImExPending p;
    return p;
}

// The request must be stored before LoadNewDoc, since create() reads it while the window is being
// opened. The result comes from State, which outlives the window.
bool openImEx(ImExEntry entry, qint32 mode)
{
    imExPending() = {entry, mode};
    struct Reset
    {
        // Clears the request on every way out, an exception included, so that a window opened
        // otherwise later finds ImExEntry::None and stays in its load state.
        ~Reset() { imExPending() = {}; }
    } reset;
    Navigation::LoadNewDoc(kImExDocument);
    return frmImEx::state().restartNeeded;
}

// Does not own the window. Form_Load sets it and Form_Unload clears it.
frmImEx *g_openImEx = nullptr;

// Kinds 1 and 2 are the servers; any other kind counts as the file database.
bool imExOnServer()
{
    return Module1::dbKind() == 1 || Module1::dbKind() == 2;
}

} // namespace

frmImEx::frmImEx()
{
    setObjectName(QStringLiteral("frmImEx"));
    setWindowTitle(QStringLiteral(" Import / Export"));
    // A fixed dialog: no maximise box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls must exist before Form_Load, which sets the date in DTPickerBis.
    buildControls();
    Form_Load();
    // Closing the window ("Schließen" or the close box) unloads it.
    connect(this, &QDialog::finished, this, [this] { Form_Unload(); });
}

// Covers a window destroyed without having sent finished(); after a normal close m_unloaded turns
// this second call into a no-op.
frmImEx::~frmImEx()
{
    Form_Unload();
}

frmImEx *frmImEx::openWindow()
{
    return g_openImEx;
}

frmImEx *frmImEx::create()
{
    auto *w = new frmImEx;
    // With no entry point pending, neither branch runs and the controls keep the state Form_Load
    // gave them.
    const ImExPending p = imExPending();
    if (p.entry == ImExEntry::Export)
        w->enterExport(p.mode);
    else if (p.entry == ImExEntry::Import)
        w->enterImport(p.mode);
    return w;
}

bool frmImEx::showExport(bool &ServerSync)
{
    // Set before the window opens, because enterExport reads it to decide whether the progress bar
    // is visible. The argument is only read, not written back.
    state().serverSync = ServerSync;
    return openImEx(ImExEntry::Export, 0);
}

bool frmImEx::showExportBestattung(bool &ServerSync)
{
    state().serverSync = ServerSync;
    // Mode 1 is the burial exchange, 2 the find spots and 0 the general data; the imports use the
    // same numbers.
    return openImEx(ImExEntry::Export, 1);
}

bool frmImEx::showExportFndSt(bool &ServerSync)
{
    state().serverSync = ServerSync;
    return openImEx(ImExEntry::Export, 2);
}

bool frmImEx::showImport()
{
    return openImEx(ImExEntry::Import, 0);
}

bool frmImEx::showImportBestattung()
{
    return openImEx(ImExEntry::Import, 1);
}

bool frmImEx::showImportFndSt()
{
    return openImEx(ImExEntry::Import, 2);
}

void frmImEx::buildControls()
{
    setFixedSize(Twips::size(kImExWidth, kImExHeight));
    ControlTable::Controls c;
    // Builds the rows of Kind::Own: the progress bar is recognised by its name and any other such
    // row becomes a date field, so a further own control needs a branch here.
    ControlTable::build(this, kImExControls, c, [](const ControlTable::Control &row, QWidget *parent) {
        QWidget *w = nullptr;
        if (qstrcmp(row.name, "progressData") == 0) {
            auto *bar = new QProgressBar(parent);
            bar->setTextVisible(false);
            bar->setValue(0);
            w = bar;
        } else {
            auto *picker = new QDateEdit(parent);
            picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            picker->setCalendarPopup(true);
            w = picker;
        }
        return w;
    });
    // The names must match those in kImExControls and the types the widgets built for them; a
    // mismatch leaves the member nullptr, and several members are used without a check right
    // below.
    LVGrabungen = qobject_cast<ListView *>(c.value(QStringLiteral("LVGrabungen")));
    btnAlleGrabungen = qobject_cast<QPushButton *>(c.value(QStringLiteral("btnAlleGrabungen")));
    chkBilder = qobject_cast<QCheckBox *>(c.value(QStringLiteral("chkBilder")));
    progressData = qobject_cast<QProgressBar *>(c.value(QStringLiteral("progressData")));
    lblVerarbeiteData = qobject_cast<QLabel *>(c.value(QStringLiteral("lblVerarbeiteData")));
    Label1 = qobject_cast<QLabel *>(c.value(QStringLiteral("Label1")));
    cmdExport = qobject_cast<QPushButton *>(c.value(QStringLiteral("cmdExport")));
    btnImport = qobject_cast<QPushButton *>(c.value(QStringLiteral("btnImport")));
    btnCancel = qobject_cast<QPushButton *>(c.value(QStringLiteral("btnCancel")));
    btnAllTable = qobject_cast<QPushButton *>(c.value(QStringLiteral("btnAllTable")));
    chkDate = qobject_cast<QCheckBox *>(c.value(QStringLiteral("chkDate")));
    DTPickerBis = qobject_cast<QDateEdit *>(c.value(QStringLiteral("DTPickerBis")));
    Label1->setWordWrap(true);
    LVGrabungen->setView(ListView::Report);
    LVGrabungen->setRootIsDecorated(false);

    for (int i = 0; i < State::kCategories; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(kCategoryCaptions[i]), this);
        box->setObjectName(QStringLiteral("chkExportKat(%1)").arg(i));
        box->setGeometry(Twips::rect(7400, 900 + i * 300, 2400, 255));
        // Ticked before the signal is connected, so the initial state neither writes to State nor
        // runs chkExportKat_Click.
        box->setChecked(State::categoryTickedAtLoad(i));
        chkExportKat[std::size_t(i)] = box;
        // The switch is stored before the click rule runs. When that rule unticks another box, the
        // other box's own signal stores its switch in the same way.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            state().exportKat[std::size_t(i)] = on;
            chkExportKat_Click(i);
        });
    }
    // Nothing ever shows the category and date controls; the export still
    // reads their states.
    for (QWidget *w : std::initializer_list<QWidget *>{btnAllTable, chkDate, DTPickerBis})
        w->hide();
    for (QCheckBox *box : chkExportKat)
        box->hide();
    Twips::fitCaptions(this);

    // itemChanged also reports ticks set by code, which is why btnAlleGrabungen_Click blocks the
    // list's signals during its walk.
    connect(LVGrabungen, &QTreeWidget::itemChanged, this, &frmImEx::LVGrabungen_ItemCheck);
    connect(btnAlleGrabungen, &QPushButton::clicked, this, [this] { btnAlleGrabungen_Click(); });
    connect(btnAllTable, &QPushButton::clicked, this, [this] { btnAllTable_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImport_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(chkBilder, &QCheckBox::toggled, this, [](bool on) { state().chkBilder = on; });
    connect(chkDate, &QCheckBox::toggled, this, [](bool on) { state().chkDate = on; });
    // The date is stored first; DTPickerBis_Change may then toggle chkDate, whose own connection
    // stores that switch.
    connect(DTPickerBis, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        state().dateBis = d;
        DTPickerBis_Change();
    });
}

void frmImEx::Form_Load()
{
    State &s = state();
    s.shown = true;
    g_openImEx = this;
    s.resetExportSwitches();
    {
        // Setting today's date is no choice of the user's: it must not
        // switch the date filter on, which nothing on screen would show.
        const QSignalBlocker quiet(DTPickerBis);
        DTPickerBis->setDate(s.dateBis);
    }
}

// Reached from finished() and from the destructor; only the first call has an effect, so the
// switches are not reset a second time when the object is deleted later.
void frmImEx::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Another window may have registered itself since; its pointer must stay.
    if (g_openImEx == this)
        g_openImEx = nullptr;
    State &s = state();
    s.shown = false;
    s.resetExportSwitches();
}

// Needs serverSync set already by the entry point. Of the modes, only 0 offers the sources box,
// and 2 locks the list.
void frmImEx::enterExport(qint32 mode)
{
    State &s = state();
    setzeGrabungen();
    s.restartNeeded = false;
    btnImport->setEnabled(false);
    progressData->setVisible(s.serverSync);
    s.exchangeMode = mode;
    chkBilder->setVisible(mode == 0);
    if (mode == 2)
        LVGrabungen->setEnabled(false);
}

// An import takes its content from the exchange file, so the list is not filled here, and
// everything that chooses or starts an export is locked.
void frmImEx::enterImport(qint32 mode)
{
    state().exchangeMode = mode;
    chkBilder->setVisible(mode == 0);
    cmdExport->setEnabled(false);
    LVGrabungen->setEnabled(false);
    btnAlleGrabungen->setEnabled(false);
    chkDate->hide();
    DTPickerBis->hide();
}

QList<qint32> frmImEx::tickedIds() const
{
    QList<qint32> ids;
    for (int i = 0; i < LVGrabungen->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = LVGrabungen->topLevelItem(i);
        // Column 0 carries the tick and column 1 the id as text; text that is no number would give
        // 0.
        if (item->checkState(0) == Qt::Checked)
            ids.append(item->text(1).trimmed().toInt());
    }
    return ids;
}

// The changed row alone does not decide: unticking one row must leave the export enabled while
// another is still ticked, so the list is searched up to the first ticked row.
void frmImEx::LVGrabungen_ItemCheck(QTreeWidgetItem *, int column)
{
    if (column != 0)
        return;
    bool any = false;
    for (int i = 0; i < LVGrabungen->topLevelItemCount() && !any; ++i)
        any = LVGrabungen->topLevelItem(i)->checkState(0) == Qt::Checked;
    cmdExport->setEnabled(any);
}

void frmImEx::btnAlleGrabungen_Click()
{
    // The caption is the button's only memory: "Alle" means that this click ticks every row and
    // the next one, under "Keine", unticks them.
    const bool all = btnAlleGrabungen->text() == QLatin1String("Alle");
    btnAlleGrabungen->setText(all ? QStringLiteral("Keine") : QStringLiteral("Alle"));
    cmdExport->setEnabled(all);
    const int rows = LVGrabungen->topLevelItemCount();
    {
        // One count after the walk gives what a count per row would.
        const QSignalBlocker quiet(LVGrabungen);
        for (int i = 0; i < rows; ++i)
            LVGrabungen->topLevelItem(i)->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
    }
    // The blocked signals did not reach the handler, so it is called once by hand. It ignores the
    // item and needs only column 0.
    if (rows > 0)
        LVGrabungen_ItemCheck(LVGrabungen->topLevelItem(0), 0);
}

void frmImEx::btnAllTable_Click()
{
    const bool all = btnAllTable->text() == QLatin1String("Alle");
    btnAllTable->setText(all ? QStringLiteral("Keine") : QStringLiteral("Alle"));
    // With 14 categories the loop runs from 0 to 10, so the last three boxes keep their state.
    // Each box that changes stores its switch through its toggled signal.
    for (int i = 0; i <= State::kCategories - 4; ++i)
        chkExportKat[std::size_t(i)]->setChecked(all);
}

void frmImEx::chkExportKat_Click(int index)
{
    // Areas and profiles belong to their trenches.
    if (index == 4 && !chkExportKat[4]->isChecked())
        chkExportKat[5]->setChecked(false);
}

// Today or an earlier date switches the filter on, a later date switches it off.
void frmImEx::DTPickerBis_Change()
{
    chkDate->setChecked(DTPickerBis->date() <= QDate::currentDate());
}

void frmImEx::cmdExport_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdExport_Click()"));
    // A synchronisation takes its own path and ends here: this method logs its start, with the
    // direction taken from the database in use, but no end row.
    if (state().serverSync) {
        scope.step([] {
            mHelper::writeProtokoll(imExOnServer() ? QStringLiteral("DatenExport von Server auf lokal")
                                               : QStringLiteral("DatenExport von lokal auf Server"),
                                    1, QStringLiteral("-"), QStringLiteral("gestartet"));
        });
        scope.step([this] { ExportAllDataServer(); });
        return;
    }
    scope.step([] {
        mHelper::writeProtokoll(QStringLiteral("DatenExport"), 1, QStringLiteral("-"),
                                QStringLiteral("gestartet"));
    });
    // The end row stands for an exchange file written: not after a cancelled
    // choice, an export with nothing to write or a failed packing.
    bool written = false;
    // written becomes true only when ExportAllData returns true, so a step left early also leads
    // to the return below.
    scope.step([&] { written = ExportAllData(); });
    if (!written)
        return;
    scope.step([] {
        mHelper::writeProtokoll(QStringLiteral("DatenExport"), 1, QStringLiteral("-"),
                                QStringLiteral("beendet"));
    });
}

#include "moc_frmImEx.cpp"
