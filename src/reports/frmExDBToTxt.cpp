/*
 * Builds a fixed-size dialog from a table of controls and turns its check boxes into export calls.
 * The constructor finds the controls by their table names and keeps pointers to those it reads or
 * changes later. "Exportieren" asks for a folder, opens an output run and hands one set of options
 * to up to three mExportDB exports in turn. The SQL button uses none of these options and goes
 * straight to mDBHelper. Nothing is stored between two showings, so every dialog starts from the
 * defaults set in the constructor.
 */
#include "reports/frmExDBToTxt.h"

#include "core/BrowseFolderEX.h"
#include "core/DialogService.h"
#include "core/mHelper.h"
#include "core/modShellKill.h"
#include "core/db/mDBHelper_inserts.h"
#include "core/db/mExportDB_export.h"
#include "core_ui/ControlTable.h"
#include "core_ui/Twips.h"
#include "core_ui/OutputRun.h"
#include "reports/mExportDB_records.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ControlTable::Kind;

// Each row gives name, containing frame, kind, left, top, width, height and caption. Positions
// inside a frame count from that frame: chkFormat(2) at 1890 with height 240 ends at 2130, within
// the 2265 of frmEFormat. The constructor looks controls up by these names, so a renamed row must
// be renamed there too. The chkFormat numbers do not follow the order on screen.
const ControlTable::Control kExDBToTxtControls[] = {
    {"FramefrmTxt", "", Kind::Frame, 90, 45, 5865, 825, ""},
    {"lblMsg", "FramefrmTxt", Kind::Label, 135, 225, 5595, 510,
     "Sie können die Funde und Befunde zur Weiterverarbeitung in Dateien schreiben. Wählen Sie "
     "dazu die Tabellen und das Ausgabeformat aus. "},
    {"frmFndBfn_", "", Kind::Frame, 90, 900, 5865, 465, ""},
    {"chkTable(0)", "frmFndBfn_", Kind::Check, 90, 160, 840, 240, "Funde"},
    {"chkTable(1)", "frmFndBfn_", Kind::Check, 960, 160, 960, 240, "Befunde"},
    {"optAsg(0)", "frmFndBfn_", Kind::Option, 2130, 183, 1755, 210, "alle Ausgrabungen"},
    {"optAsg(1)", "frmFndBfn_", Kind::Option, 3885, 183, 1875, 210, "aktive Ausgrabung"},
    {"frmEFormat", "", Kind::Frame, 90, 1395, 5865, 2265, ""},
    {"chkFormat(0)", "frmEFormat", Kind::Check, 90, 225, 1365, 240, "Html-Ausgabe"},
    {"chkFormat(1)", "frmEFormat", Kind::Check, 90, 652, 1365, 240, "Text-Ausgabe"},
    {"lblDelimeter", "frmEFormat", Kind::Label, 1620, 660, 1035, 210, "Trennzeichen:"},
    {"txtDelimeter", "frmEFormat", Kind::Text, 2655, 635, 465, 285, ""},
    {"lblTab", "frmEFormat", Kind::Label, 3195, 660, 1500, 285, "(TAB für Tabulator)"},
    {"chkFormat(3)", "frmEFormat", Kind::Check, 90, 1080, 2985, 240, "XML-Ausgabe"},
    {"chkFormat(4)", "frmEFormat", Kind::Check, 90, 1485, 2985, 240, "Ausgabe in eine Excel-Datei"},
    {"cmdWriteSQL", "frmEFormat", Kind::WrapButton, 3285, 1665, 2445, 465,
     "alle Daten in eine SQL-Anweisung schreiben"},
    {"chkFormat(2)", "frmEFormat", Kind::Check, 90, 1890, 2985, 240,
     "Ausgabe in eine Access-Datenbank"},
    {"btnWrite", "", Kind::Button, 2925, 3825, 1455, 420, "Exportieren"},
    {"btnCancel", "", Kind::Button, 4500, 3825, 1455, 420, "Schließen"},
};

} // namespace

frmExDBToTxt::frmExDBToTxt(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExDBToTxt"));
    setWindowTitle(QStringLiteral("Funde & Befunde in Dateien schreiben"));
    // A fixed tool window: no minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(Twips::size(6060, 4350));
    ControlTable::Controls c;
    ControlTable::build(this, kExDBToTxtControls, c);
    ControlTable::get<QLabel>(c, QStringLiteral("lblMsg"))->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        m_table[i] = ControlTable::get<QCheckBox>(c, ControlTable::arrayName("chkTable", i));
        m_table[i]->setChecked(true);
        m_asg[i] = ControlTable::get<QRadioButton>(c, ControlTable::arrayName("optAsg", i));
    }
    // Only this button is read later: checked means all excavations, unchecked the active one.
    m_asg[0]->setChecked(true);
    // The indexes stand for 0 pages, 1 text, 2 Access, 3 XML and 4 Excel; btnWrite_Click relies on
    // this numbering.
    for (int i = 0; i < 5; ++i) {
        m_format[i] = ControlTable::get<QCheckBox>(c, ControlTable::arrayName("chkFormat", i));
        m_format[i]->setChecked(true);
    }
    m_delimiter = ControlTable::get<QLineEdit>(c, QStringLiteral("txtDelimeter"));
    m_delimiter->setText(QStringLiteral("TAB"));
    m_cancel = ControlTable::get<QPushButton>(c, QStringLiteral("btnCancel"));
    Twips::fitCaptions(this);
    connect(ControlTable::get<QPushButton>(c, QStringLiteral("btnWrite")), &QPushButton::clicked, this,
            [this] { btnWrite_Click(); });
    connect(ControlTable::get<QPushButton>(c, QStringLiteral("cmdWriteSQL")), &QPushButton::clicked, this,
            [this] { cmdWriteSQL_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmExDBToTxt::showDialog(QWidget *parent)
{
    frmExDBToTxt dialog(parent);
    DialogService::instance().exec(&dialog);
}

QString frmExDBToTxt::delimiterOf(const QString &text)
{
    QString d = text;
    // The replacement is case-sensitive and works anywhere in the text: "TAB;TAB" becomes tab,
    // semicolon, tab, while "tab" stays three letters.
    d.replace(QStringLiteral("TAB"), QStringLiteral("\t"));
    return d.isEmpty() ? QStringLiteral("\t") : d;
}

void frmExDBToTxt::btnWrite_Click()
{
    // Asked before the folder dialog, so that nobody picks a folder for an export that cannot
    // start.
    if (OutputRun::refuseIfActive(this))
        return;
    const QString start = QDir(mHelper::dataFolder()).filePath(QStringLiteral("Tmp/Export"));
    // The proposed folder is created first so that the folder dialog has an existing place to open
    // at.
    QDir().mkpath(start);
    const QString folder = BrowseFolderEX::browseForFolder(
        QStringLiteral("Ausgabeordner wählen"), start + QLatin1Char('/'), this, true, QString(), true,
        false);
    if (!folder.isEmpty()) {
        ErrPtnr::Scope scope =
            ErrPtnr::Scope::withoutEntry(QStringLiteral("frmExDBToTxt"), QStringLiteral("btnWrite_Click"));
        // The run lives until the end of this block and therefore outlasts exportRun, whose
        // callbacks hold a reference to it. Without a run no export is called.
        if (const std::unique_ptr<OutputRun> run =
                OutputRun::start(scope, OutputRun::TopLevel, this)) {
            // Not mentioned again below, but it has to be a named local: a temporary would be gone
            // before the first export. It links the exports' progress to the run, with the counts
            // narrowed to 32 bits.
            mExportDB::ExportRun exportRun([&run](qint64 n) { return run->next(qint32(n)); },
                                           [&run](qint64 count) { run->setCount(qint32(count)); });
            // Must come before the first export; later it would delete sheets that this run has
            // just written.
            if (m_format[4]->isChecked())
                modShellKill::shellDeleteFiles(QDir(folder).filePath(QStringLiteral("Export.xlsx")));
            // The options are read again before each export.
            using Export = bool (*)(const QString &, bool, bool, bool, bool, const QString &, bool,
                                    bool);
            const auto runOne = [&](Export e) {
                // Five of the arguments are plain bools, so a swapped pair would still compile.
                // The order is all excavations, pages, text, Access, then the delimiter, then XML
                // and Excel.
                e(folder, m_asg[0]->isChecked(), m_format[0]->isChecked(),
                  m_format[1]->isChecked(), m_format[2]->isChecked(),
                  delimiterOf(m_delimiter->text()), m_format[3]->isChecked(),
                  m_format[4]->isChecked());
            };
            if (m_table[0]->isChecked())
                runOne(&mExportDB::getFndExport);
            if (m_table[1]->isChecked())
                runOne(&mExportDB::getBfnExport);
            // The excavations have no check box of their own: they are exported even when both
            // tables are unticked.
            runOne(&mExportDB::getAsgExport);
        }
    }
    m_cancel->setText(QStringLiteral("Fertig"));
    DialogService::msgBox(QStringLiteral("Speichern beendet"));
}

void frmExDBToTxt::cmdWriteSQL_Click()
{
    mDBHelper::copyAllTables();
    DialogService::msgBox(QStringLiteral("Speichern beendet"));
}
