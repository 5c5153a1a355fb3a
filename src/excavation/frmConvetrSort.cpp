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

#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <iterator>

namespace {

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

// The stratigraphy tasks and their captions; this version has neither.
bool isStratigraphyTask(int task) { return task == 2 || task == 3; }
QString stratigraphyCaption(int task)
{
    return task == 2 ? QStringLiteral("Stratigraphie exportieren")
                     : QStringLiteral("Stratigraphie abgleichen");
}
void refuseStratigraphyTask(int task, QObject *owner)
{
    DialogService::msgBox(
        QStringLiteral("Diese Funktion ist in dieser Programmversion nicht verfügbar. "
                       "Es wurde nichts verändert."),
        MsgStyle::Exclamation, stratigraphyCaption(task), owner);
}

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
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Command1 = new QPushButton(QStringLiteral("Start"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::rect(3465, 6360, 1455, 375));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

frmConvetrSort::~frmConvetrSort() = default;

void frmConvetrSort::start(int task, const QString &asgID)
{
    if (isStratigraphyTask(task)) {
        refuseStratigraphyTask(task, nullptr);
        return;
    }
    const FieldValue given(asgID);
    const qint32 asgId = Navigation::isEmptyValue(given) ? Navigation::aktAsgID() : given.toLong();
    frmConvetrSort dialog(task, asgId);
    DialogService::instance().exec(&dialog);
}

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
    case 3:
        refuseStratigraphyTask(m_task, this);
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
        ProgressBar1->setRange(0, int(std::size(kSortTables)));
        ProgressBar1->setValue(0);
    });
    for (const SortTable &t : kSortTables) {
        if (scope.left())
            return;
        scope.step([&] { ProgressBar1->setValue(ProgressBar1->value() + 1); });
        scope.step([&] { setStatus(QString::fromUtf8(t.status)); });
        Recordset rs;
        scope.step([&] {
            rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM ") + QLatin1String(t.table));
        });
        scope.step([&] { convert(rs, QLatin1String(t.numberColumn)); });
    }
    if (!scope.left())
        scope.step([&] { setStatus(QStringLiteral("Verarbeitung beendet")); });
}

void frmConvetrSort::convert(Recordset &rs, const QString &numberColumn)
{
    // A table the SQL layer could not open was reported there.
    if (!rs.isOpen())
        return;
    if (rs.recordCount() > 0) {
        // The keys are written from the column as the set spells it.
        const int index = rs.fieldIndex(numberColumn);
        const QString name = index >= 0 ? rs.fieldInfo(index).name : numberColumn;
        Navigation::ConvertSort(rs, name);
    }
    if (rs.isOpen())
        rs.close();
    rs = Recordset();
}

#include "moc_frmConvetrSort.cpp"
