/*
 * Runs one of five batch tasks from a modal dialog whose single button starts the work. start()
 * settles the excavation, builds the dialog, has the trench tree filled for tasks 2 and 3, and
 * blocks until the dialog closes. Command1_Click then branches on the task number fixed at
 * construction. For task 1, convertAll walks a constant table of record tables, opens each one and
 * hands the set to convert, which has the sort keys rewritten and releases the set. Closing the
 * dialog sets a cancel flag that a running export can read.
 */
#include "frmConvetrSort.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_repairs.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/Twips.h"

#include "core_ui/DataCombo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QTreeWidget>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <iterator>

namespace {

// One record table for task 1: the column its sort keys are derived from and the status line shown
// meanwhile. The status holds UTF-8 text with umlauts, so it must be read with fromUtf8; the two
// names are plain ASCII and go through QLatin1String.
struct SortTable
{
    const char *table;
    const char *numberColumn;
    const char *status;
};

// In this order, one progress step each.
const SortTable kSortTables[] = {
    {"tbBefund", "BfnNr", "Befunde werden verarbeitet..."},
    {"tbBfnKomplex", "BfnKomplexNr", "Befundkomplexe werden verarbeitet..."},
    {"tbBauphase", "Bezeichnung", "Bauphasen werden verarbeitet..."},
    {"tbFundGrp", "FndNr", "Fundgruppen werden verarbeitet..."},
    {"tbEFund", "FndNr", "Einzelfunde werden verarbeitet..."},
    {"tbQuelle", "BezName", "Quellen werden verarbeitet..."},
    {"tbSchnitt", "SchnittNr", "Schnitte werden verarbeitet..."},
    {"tbFlaeche", "FlaecheNr", "Flächen werden verarbeitet..."},
    {"tbFotobuch", "FotobuchName", "Fotobuch wird verarbeitet..."},
};

// The tasks for which start() fills the trench tree before the dialog is shown.
bool isStratigraphyTask(int task) { return task == 2 || task == 3; }

} // namespace

frmConvetrSort::frmConvetrSort(int task, qint32 asgId, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_task(task), m_asgId(asgId)
{
    setObjectName(QStringLiteral("frmConvetrSort"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(Twips::size(DesignWidth, DesignHeight));
    setWindowTitle(QStringLiteral("Sortierreihenfolge konvertieren"));

    lblAusgabe = new QLabel(this);
    lblAusgabe->setObjectName(QStringLiteral("lblAusgabe"));
    lblAusgabe->move(Twips::toPixels(360), Twips::toPixels(240));
    lblAusgabe->setAttribute(Qt::WA_TranslucentBackground);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(Twips::rect(345, 5805, 4575, 255));
    ProgressBar1->setTextVisible(false);
    // A provisional range; convertAll replaces it with the number of its tables.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Command1 = new QPushButton(QStringLiteral("Start"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::rect(3465, 6360, 1455, 375));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    TVAsg = new QTreeWidget(this);
    TVAsg->setObjectName(QStringLiteral("TVAsg"));
    TVAsg->setGeometry(Twips::rect(360, 720, 4575, 2775));
    TVAsg->setHeaderHidden(true);
    connect(TVAsg, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { fillChildTVNodeFlaeche(node); });
    // itemChanged also fires when code sets a check state. m_programCheck must be true during such
    // changes, or each of them would be handled as a click by the user.
    connect(TVAsg, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int) {
        if (!m_programCheck)
            TVAsg_NodeCheck(node);
    });

    auto box = [this](const char *name, const QString &caption, int x, int y) {
        auto *b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        b->move(Twips::toPixels(x), Twips::toPixels(y));
        b->adjustSize();
        return b;
    };
    chkNurSchnitte = box("chkNurSchnitte", QString::fromUtf8("gilt für beide Befunde"), 360, 3600);
    chkPlana = box("chkPlana", QString::fromUtf8("Flächen/Profile berücksichtigen"), 2400, 3600);
    chkOnly = box("chkOnly", QString::fromUtf8("Ausschließlich diese Kategorie"), 360, 5400);

    auto label = [this](const char *name, const QString &caption, int x, int y) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        l->move(Twips::toPixels(x), Twips::toPixels(y));
        l->adjustSize();
        return l;
    };
    Label3 = label("Label3", QStringLiteral("Kurzansprache Hauptkategorie"), 360, 4080);
    Label10 = label("Label10", QStringLiteral("Kurzansprache Unterkategorie"), 360, 4680);

    DataComboBfnKurz = new DataCombo(this);
    DataComboBfnKurz->setObjectName(QStringLiteral("DataComboBfnKurz"));
    DataComboBfnKurz->setGeometry(Twips::rect(360, 4320, 4575, 315));
    DataComboBfnKurzUnter = new DataCombo(this);
    DataComboBfnKurzUnter->setObjectName(QStringLiteral("DataComboBfnKurzUnter"));
    DataComboBfnKurzUnter->setGeometry(Twips::rect(360, 4920, 4575, 315));
    // The main category is stored before the subcategory list is refilled, so the refill can
    // already read the new value.
    connect(DataComboBfnKurz, &DataCombo::Change, this, [this] {
        m_mainCategory = DataComboBfnKurz->boundText();
        fillDCBfnUnterKat();
    });
    connect(DataComboBfnKurzUnter, &DataCombo::Change, this,
            [this] { m_subCategory = DataComboBfnKurzUnter->boundText(); });
    for (DataCombo *combo : {DataComboBfnKurz, DataComboBfnKurzUnter})
        combo->installEventFilter(this);

    const char *selectCaptions[2] = {"Alle", "Keine"};
    for (int i = 0; i < 2; ++i) {
        btnAuswahl[i] = new QPushButton(QLatin1String(selectCaptions[i]), this);
        btnAuswahl[i]->setObjectName(QStringLiteral("btnAuswahl(%1)").arg(i));
        btnAuswahl[i]->setGeometry(Twips::rect(i == 0 ? 360 : 1080, 6360, 615, 375));
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(btnAuswahl[i], &QPushButton::clicked, this, [this, i] { btnAuswahl_Click(i); });
    }

    if (m_task == 2)
        setWindowTitle(QStringLiteral("Stratigraphie exportieren"));
    else if (m_task == 3)
        setWindowTitle(QStringLiteral("Stratigraphie abgleichen"));
    // Stands at the end because the combo boxes must exist and their Change handlers be connected
    // before the list is filled.
    if (m_task == 2)
        fillDCBfnHauptKat();
}

frmConvetrSort::~frmConvetrSort() = default;

// The dialog lives on the stack, so its state ends with this call and each start begins with a
// fresh cancel flag.
void frmConvetrSort::start(int task, const QString &asgID)
{
    const FieldValue given(asgID);
    const qint32 asgId = Navigation::isEmptyValue(given) ? Navigation::aktAsgID() : given.toLong();
    frmConvetrSort dialog(task, asgId);
    if (isStratigraphyTask(task))
        dialog.setzeSchnitteEX();
    DialogService::instance().exec(&dialog);
}

// Works as start or close button depending on its caption: with any text other than "Start" a
// click closes the dialog. An unknown task number does nothing.
void frmConvetrSort::Command1_Click()
{
    if (Command1->text() != QLatin1String("Start")) {
        close();
        return;
    }
    switch (m_task) {
    case 1:
        convertAll();
        break;
    case 2:
        runExport();
        break;
    case 3:
        insertOppositeStrat();
        break;
    case 4:
        Module1::convertTagebuchMA();
        break;
    case 5:
        Module1::convertFndDetails();
        break;
    default:
        break;
    }
}

void frmConvetrSort::closeEvent(QCloseEvent *event)
{
    // A running export ends after the current relation.
    m_cancel = true;
    QDialog::closeEvent(event);
}

// Repaints at once, because a task running in the click handler keeps the event loop from painting
// the label until it returns.
void frmConvetrSort::setStatus(const QString &text)
{
    lblAusgabe->setText(text);
    lblAusgabe->adjustSize();
    lblAusgabe->repaint();
}

void frmConvetrSort::convertAll()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub convertAll()"));
    scope.step([&] {
        // With nine tables the range is 0 to 9. The bar advances before a table is processed, so
        // it reads 1 during the first and 9 during the last.
        ProgressBar1->setRange(0, int(std::size(kSortTables)));
        ProgressBar1->setValue(0);
    });
    for (const SortTable &t : kSortTables) {
        // Once the scope has been left, the remaining tables are skipped and the closing message
        // below is not shown.
        if (scope.left())
            return;
        scope.step([&] { ProgressBar1->setValue(ProgressBar1->value() + 1); });
        scope.step([&] { setStatus(QString::fromUtf8(t.status)); });
        // A new set for each table: if the query step fails, the set stays unopened and convert
        // returns at once instead of working on the previous table's rows.
        Recordset rs;
        scope.step([&] {
            rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM ") + QLatin1String(t.table));
        });
        scope.step([&] { convert(rs, QLatin1String(t.numberColumn)); });
    }
    if (!scope.left())
        scope.step([&] { setStatus(QStringLiteral("Verarbeitung beendet")); });
}

// Takes the caller's set by reference and uses it up: an open set comes back closed and replaced
// by an empty one.
void frmConvetrSort::convert(Recordset &rs, const QString &numberColumn)
{
    // A table the SQL layer could not open was reported there.
    if (!rs.isOpen())
        return;
    if (rs.recordCount() > 0) {
        // The keys are written from the column as the set spells it.
        const int index = rs.fieldIndex(numberColumn);
        // If the set does not find the column, the index is negative and the name passed in is
        // used unchanged.
        const QString name = index >= 0 ? rs.fieldInfo(index).name : numberColumn;
        Navigation::ConvertSort(rs, name);
    }
    // Asked again after ConvertSort, so that only a set still open is closed.
    if (rs.isOpen())
        rs.close();
    rs = Recordset();
}

#include "moc_frmConvetrSort.cpp"
