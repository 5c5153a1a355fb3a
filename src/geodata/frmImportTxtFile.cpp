/*
 * A dialog that reads a delimited text file of surveyed points, lets the user assign its columns
 * and imports the rows as the object kinds the user may write. Control starts in showWindow, whose
 * constructor builds the controls from a table and switches off kinds without a right. loadTxtFile
 * then fills the preview and the column lists, and cmdImport_Click checks the coordinates and
 * calls importTxt for a kind. The passes share m_import, which holds folder, file name, record set
 * and options. A kind is a number from 0 to 12 that indexes the captions, code boxes, rights and
 * import routines alike, so these must keep the same order.
 */
#include "frmImportTxtFile.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/mDBHelper_textquery.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core_ui/ControlTable.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ControlTable::Kind;

// The position here is the index into CBCol. The four captions with an asterisk, 1, 2, 4 and 6,
// are the ones cmdImport_Click insists on.
const char *const kColumnCaptions[7] = {"Punktnummer", "Rechtswert*", "Hochwert*", "Höhe",
                                        "Bezeichnung*", "Fundummer", "Code*"};
// The position is the kind number. Its label is lblCol[kind + 7], because the first seven labels
// belong to the columns: kind 4 has lblCol[11]. The text also serves as a key, since importTxt
// finds a kind by comparing the chosen entry with the label.
const char *const kKindCaptions[13] = {
    "Maßnahme-Fläche", "Maßnahme-Punkt",    "Schnitt-Fläche",    "Planum-Fläche",
    "Befund-Fläche",   "Befund-Punkt",      "Fund-Punkt",        "Einzelfund",
    "Einzelfund-Glas", "Einzelfund-Metall", "Einzelfund-Organisch", "Einzelfund-Stein",
    "Einzelfund-Sonstiges"};
// Kinds from here on can be chosen only while chkNewObj is checked; kind 7 before it is available
// without the switch.
constexpr int kMaterialFirst = 8;

// Control rows; the places are twips. Column rows left, code rows in the
// middle, settings under the columns, buttons right, the preview below.
constexpr int ColTop = 420, ColStep = 330, CodeTop = 420, CodeStep = 320;

// Builds the rows on the first call and hands out a copy of the same table afterwards. The copies
// still point to the static names, which therefore have to live as long as the program.
std::vector<ControlTable::Control> controlRows()
{
    // The rows carry bare character pointers, so a generated name has to be kept somewhere; a
    // temporary byte array would leave its row with a dangling pointer.
    static std::vector<QByteArray> names; // the rows point into these
    static std::vector<ControlTable::Control> rows;
    if (!rows.empty())
        return rows;
    auto name = [](const QString &n) {
        names.push_back(n.toUtf8());
        return names.back().constData();
    };
    // 60 names are added below, three for each of the 7 columns and 13 kinds, so the vector does
    // not have to grow while pointers into its elements are handed out.
    names.reserve(128);
    rows.push_back({"lblTitle(0)", "", Kind::Label, 240, 120, 3000, 255, "Spaltenzuweisung"});
    rows.push_back({"lblTitle(1)", "", Kind::Label, 4560, 120, 3000, 255, "Codierung"});
    for (int i = 0; i < 7; ++i) {
        const int top = ColTop + i * ColStep;
        rows.push_back({name(ControlTable::arrayName("lblCol", i)), "", Kind::Label, 240, top + 30,
                        1300, 255, kColumnCaptions[i]});
        rows.push_back({name(ControlTable::arrayName("lblStrich", i)), "", Kind::Label, 1560,
                        top + 30, 400, 255, "<->"});
        rows.push_back({name(ControlTable::arrayName("CBCol", i)), "", Kind::Own, 1980, top, 2220,
                        315, ""});
    }
    for (int k = 0; k < 13; ++k) {
        // The last kind lands at 420 + 12 * 320 = 4260, and its box ends at 4545, well above the
        // list at 5640.
        const int top = CodeTop + k * CodeStep;
        // Kinds continue the lblCol and lblStrich arrays after the columns, hence k + 7, while
        // txtCode counts from 0.
        rows.push_back({name(ControlTable::arrayName("lblCol", k + 7)), "", Kind::Label, 4560,
                        top + 15, 1900, 255, kKindCaptions[k]});
        rows.push_back({name(ControlTable::arrayName("lblStrich", k + 7)), "", Kind::Label, 6480,
                        top + 15, 200, 255, "="});
        rows.push_back({name(ControlTable::arrayName("txtCode", k)), "", Kind::Text, 6720, top,
                        1200, 285, ""});
    }
    // An entry without a label is a check box that carries its own caption and takes the full
    // width of the row.
    const struct
    {
        const char *label, *control, *caption;
        Kind kind;
    } settings[] = {
        {"lblDelimeter", "cbDelimeter", "Feldtrennzeichen  =", Kind::Combo},
        {"lblDecSymb", "cbDecSymb", "Dezimaltrennzeichen                =", Kind::Own},
        {nullptr, "chkHeader", "Überschriften", Kind::Check},
        {"lblDelimFnd", "cbDelimFnd", "Trennzeichen Fund/Einzelfund  =", Kind::Combo},
        {"lblDelimBez", "cbDelimBez", "Bez./PunktNr Delimeter         =", Kind::Combo},
        {"lblDelPlanum", "cbDelPlanum", "Schnitt/Planum Delimeter     =", Kind::Own},
        {nullptr, "chkNewObj", "Neue Objekte erzeugen", Kind::Check},
    };
    // The settings begin at 420 + 7 * 330 + 120 = 2850. Seven rows of 360 put the last one at
    // 5010, so one more row would still fit above the list at 5640, but two would not.
    int top = ColTop + 7 * ColStep + 120;
    for (const auto &s : settings) {
        if (s.label) {
            rows.push_back({s.label, "", Kind::Label, 240, top + 30, 2400, 255, s.caption});
            rows.push_back({s.control, "", s.kind, 2700, top, 1500, 315, ""});
        } else {
            rows.push_back({s.control, "", s.kind, 240, top, 3960, 285, s.caption});
        }
        top += 360;
    }
    const struct
    {
        const char *name, *caption;
        int top;
    } buttons[] = {{"cmdLoad", "Datei öffnen", 420},
                   {"cmdLoadTemplate", "Vorlage laden", 900},
                   {"cmdSaveTemplate", "Als Vorlage speichern", 1380},
                   {"cmdImport", "Importieren", 1860},
                   {"cmdExit", "Beenden", 4260}};
    for (const auto &b : buttons)
        rows.push_back({b.name, "", Kind::Button, 8160, b.top, 2400, 375, b.caption});
    rows.push_back({"LVTxt", "", Kind::List, 120, 5640, 10440, 3360, ""});
    return rows;
}
constexpr int FormW = 10680, FormH = 9120;

// The write right of each kind; kind 6 needs right 11 as well.
constexpr qint32 kRights[13] = {21, 0, 5, 6, 1, 1, 2, 11, 11, 11, 11, 11, 11};

} // namespace

// A QPointer turns null by itself when the dialog is destroyed, so a closed window is never handed
// out after its deletion.
QPointer<frmImportTxtFile> frmImportTxtFile::s_instance;

// The order matters: testRights needs both the finished controls and the excavation number, and
// checkWriteRights reads the enabled state that testRights leaves behind. The last call may close
// the window while it is still being constructed, which showWindow detects through mayWrite.
frmImportTxtFile::frmImportTxtFile(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportTxtFile"));
    setWindowTitle(QStringLiteral("Koordinatenliste importieren"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    buildControls();
    Twips::fitCaptions(this);
    setFixedSize(Twips::size(FormW, FormH));

    // Window start: lists on their first entries, the import excavation
    // fixed, the kinds without a right disabled.
    m_import.importAsgID = Navigation::aktAsgID();
    testRights();
    checkWriteRights();
}

// Repeats the release done in closeEvent, because a dialog destroyed together with its parent gets
// no close event.
frmImportTxtFile::~frmImportTxtFile()
{
    m_import.txtFileName.clear();
    m_import.pointRecordset = Recordset();
}

frmImportTxtFile *frmImportTxtFile::instance()
{
    return s_instance.data();
}

// Keeps one window at a time: an open one is brought to the front and the new owner is ignored.
// Returns null when the user may not write, so callers have to test the result.
frmImportTxtFile *frmImportTxtFile::showWindow(QWidget *owner)
{
    if (s_instance) {
        s_instance->show();
        s_instance->raise();
        s_instance->activateWindow();
        return s_instance.data();
    }
    auto *w = new frmImportTxtFile(owner);
    // The constructor has already told the user why. s_instance is not set yet, so a later call
    // starts afresh and checks the rights again.
    if (!w->mayWrite()) {
        delete w;
        return nullptr;
    }
    s_instance = w;
    w->show();
    return w;
}

// Creates the widgets, looks them up by name for the members, fills the fixed lists and only then
// connects the settings, so that filling the lists starts no reload.
void frmImportTxtFile::buildControls()
{
    const std::vector<ControlTable::Control> rows = controlRows();
    ControlTable::build(this, rows.data(), rows.size(), m_controls,
                        [](const ControlTable::Control &, QWidget *parent) -> QWidget * {
                            // These boxes are plain drop-down lists without text entry; the
                            // members looked up below expect a QComboBox for such rows.
                            auto *c = new QComboBox(parent);
                            c->setEditable(false);
                            return c;
                        });
    // A name without a control yields null, and most members are used without a test. A control
    // renamed in controlRows has to be renamed here too.
    auto get = [this](const QString &n) { return m_controls.value(n); };
    for (int i = 0; i < 20; ++i) {
        lblCol[i] = qobject_cast<QLabel *>(get(ControlTable::arrayName("lblCol", i)));
        lblStrich[i] = qobject_cast<QLabel *>(get(ControlTable::arrayName("lblStrich", i)));
    }
    for (int i = 0; i < 7; ++i) {
        CBCol[i] = qobject_cast<QComboBox *>(get(ControlTable::arrayName("CBCol", i)));
        CBCol[i]->installEventFilter(this);
        // updateImportEnabled uses cmdImport, which is assigned further down. That works because
        // the column lists are still empty and emit nothing until a file is loaded.
        connect(CBCol[i], &QComboBox::currentTextChanged, this, [this] { updateImportEnabled(); });
    }
    for (int k = 0; k < 13; ++k)
        txtCode[k] = qobject_cast<QLineEdit *>(get(ControlTable::arrayName("txtCode", k)));
    // The hidden row of the find number.
    for (QWidget *w : {static_cast<QWidget *>(lblCol[5]), static_cast<QWidget *>(lblStrich[5]),
                       static_cast<QWidget *>(CBCol[5])})
        w->setVisible(false);
    QFont bold = font();
    bold.setBold(true);
    for (const char *n : {"lblTitle(0)", "lblTitle(1)"})
        get(QLatin1String(n))->setFont(bold);

    cbDelimeter = qobject_cast<QComboBox *>(get(QStringLiteral("cbDelimeter")));
    cbDecSymb = qobject_cast<QComboBox *>(get(QStringLiteral("cbDecSymb")));
    chkHeader = qobject_cast<QCheckBox *>(get(QStringLiteral("chkHeader")));
    cbDelimFnd = qobject_cast<QComboBox *>(get(QStringLiteral("cbDelimFnd")));
    cbDelimBez = qobject_cast<QComboBox *>(get(QStringLiteral("cbDelimBez")));
    cbDelPlanum = qobject_cast<QComboBox *>(get(QStringLiteral("cbDelPlanum")));
    chkNewObj = qobject_cast<QCheckBox *>(get(QStringLiteral("chkNewObj")));
    cmdLoad = qobject_cast<QPushButton *>(get(QStringLiteral("cmdLoad")));
    cmdImport = qobject_cast<QPushButton *>(get(QStringLiteral("cmdImport")));
    cmdLoadTemplate = qobject_cast<QPushButton *>(get(QStringLiteral("cmdLoadTemplate")));
    cmdSaveTemplate = qobject_cast<QPushButton *>(get(QStringLiteral("cmdSaveTemplate")));
    cmdExit = qobject_cast<QPushButton *>(get(QStringLiteral("cmdExit")));
    LVTxt = qobject_cast<ListView *>(get(QStringLiteral("LVTxt")));

    const QString empty;
    cbDelimeter->addItems({QStringLiteral("CSVDelimited"), QStringLiteral("TabDelimited"),
                           QStringLiteral("Leerzeichen"), QStringLiteral(";")});
    cbDecSymb->addItems({QStringLiteral("."), QStringLiteral(",")});
    const QStringList separators{empty,
                                 QStringLiteral("-"),
                                 QStringLiteral("/"),
                                 QStringLiteral(";"),
                                 QStringLiteral("_"),
                                 QStringLiteral(".")};
    cbDelimFnd->addItems(separators);
    cbDelimBez->addItems({empty, QStringLiteral("Bez-PktNr"), QStringLiteral("Bez.PktNr"),
                          QStringLiteral("Bez_PktNr"), QStringLiteral("PktNr-Bez"),
                          QStringLiteral("PktNr.Bez"), QStringLiteral("PktNr_Bez")});
    cbDelPlanum->addItems(separators);
    for (QComboBox *c : {cbDelimeter, cbDecSymb, cbDelimFnd, cbDelimBez, cbDelPlanum})
        c->setCurrentIndex(0);
    // The switch for new objects starts unchecked, so these kinds start disabled;
    // newObjectsSwitched enables them later.
    for (int k = kMaterialFirst; k < 13; ++k) {
        lblCol[k + 7]->setEnabled(false);
        txtCode[k]->setEnabled(false);
    }
    cmdImport->setEnabled(false);
    cmdLoadTemplate->setEnabled(false);

    // Changes made by code count as the user's: a template's delimiter,
    // header flag or new-objects switch reloads the file.
    connect(cbDelimeter, &QComboBox::currentTextChanged, this, [this] {
        // Before a file has been picked there is nothing to read again. The decimal sign has no
        // such connection here: its current value is read with the next query.
        if (!m_import.txtFileName.isEmpty())
            loadTxtFile(true);
    });
    connect(chkHeader, &QCheckBox::toggled, this, [this] {
        if (!m_import.txtFileName.isEmpty())
            loadTxtFile(true);
    });
    connect(chkNewObj, &QCheckBox::toggled, this, [this] { newObjectsSwitched(); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { loadTxtFile(false); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    connect(cmdLoadTemplate, &QPushButton::clicked, this, [this] { loadTemplate(); });
    connect(cmdSaveTemplate, &QPushButton::clicked, this, [this] { saveTemplate(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });
    setTabOrder();
}

// Returning true ends the handling of the event. This covers Tab and Escape as well, so neither
// moves the focus nor closes the dialog while a column list has the focus; picking with the mouse
// still works.
bool frmImportTxtFile::eventFilter(QObject *watched, QEvent *event)
{
    // The column lists are picked from only: every key is dropped.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
        event->type() == QEvent::ShortcutOverride) {
        for (QComboBox *c : CBCol)
            if (watched == c)
                return true;
    }
    return QDialog::eventFilter(watched, event);
}

// With WA_DeleteOnClose the object itself goes later, from the event loop; the record set is let
// go at once.
void frmImportTxtFile::closeEvent(QCloseEvent *event)
{
    m_import.txtFileName.clear();
    m_import.pointRecordset = Recordset();
    QDialog::closeEvent(event);
}

// Fills m_permitted and disables the kinds that are not allowed. m_permitted is kept apart from
// the enabled state because kinds 8 to 12 are also switched by chkNewObj, and a later switch must
// not give back a kind without its right.
void frmImportTxtFile::testRights()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub testRights()"));
    scope.step([&] {
        // Remembers answers, since kinds 6 to 12 all ask for right 11: seven different rights are
        // looked up instead of one call per use.
        QHash<qint32, bool> held;
        auto holds = [&](qint32 right) {
            if (!held.contains(right))
                held.insert(right, Module1::isUserAllowedToWrite(right, m_import.importAsgID));
            return held.value(right);
        };
        for (int k = 0; k < 13; ++k) {
            m_permitted[k] = holds(kRights[k]) && (k != 6 || holds(11));
            if (!m_permitted[k]) {
                lblCol[k + 7]->setEnabled(false);
                txtCode[k]->setEnabled(false);
            }
        }
    });
}

// Reads the enabled state of kinds 0 to 6, so it has to run after testRights. One enabled box
// among them is enough to keep the window.
void frmImportTxtFile::checkWriteRights()
{
    for (int k = 0; k <= 6; ++k)
        if (txtCode[k]->isEnabled())
            return;
    DialogService::msgBox(QStringLiteral("Sie haben keinerlei Berechtigung, um Daten zu schreiben.") +
                          QStringLiteral("\r\n") + QStringLiteral("Das Fenster wird geschlossen."));
    // Set before the window closes, because showWindow reads it afterwards; the object is still
    // alive then, as closing only schedules its deletion.
    m_mayWrite = false;
    close();
}

// Switches the material kinds, renames kind 7 and reloads. The labels have to be changed first,
// because loadTxtFile takes the entries of the code list from their text and enabled state.
void frmImportTxtFile::newObjectsSwitched()
{
    const bool on = chkNewObj->isChecked();
    for (int k = kMaterialFirst; k < 13; ++k) {
        const bool enable = on && m_permitted[k];
        lblCol[k + 7]->setEnabled(enable);
        txtCode[k]->setEnabled(enable);
    }
    lblCol[14]->setText(on ? QStringLiteral("Einzelfund-Keramik") : QStringLiteral("Einzelfund"));
    // Without the reload the code list would keep the old caption of kind 7, and importTxt would
    // not find it. The reload also empties the column assignments, so the user has to choose them
    // again.
    loadTxtFile(true);
}

// Covers columns 1, 2 and 4. The code column is left to cmdImport_Click, which explains what is
// missing instead of leaving the button disabled.
void frmImportTxtFile::updateImportEnabled()
{
    cmdImport->setEnabled(!CBCol[1]->currentText().isEmpty() &&
                          !CBCol[2]->currentText().isEmpty() &&
                          !CBCol[4]->currentText().isEmpty());
}

// Turns the text shown in a list back into the column name of the file, for example "F_12" into
// "12". A text that is not in the map is returned unchanged.
QString frmImportTxtFile::readerName(const QString &shown) const
{
    return m_readerNames.value(shown, shown);
}

QString frmImportTxtFile::caption(int kind) const
{
    return lblCol[kind + 7]->text();
}

// The enabled label stands for both conditions at once: the right is held, and for kinds 8 to 12
// the switch for new objects is on.
bool frmImportTxtFile::available(int kind) const
{
    return lblCol[kind + 7]->isEnabled();
}

// With reload false the user picks a file; with true the known file is read again with the current
// settings. In both cases the preview, the column lists and the name map are emptied first, so an
// early return leaves the window without columns and the import button disabled.
void frmImportTxtFile::loadTxtFile(bool reload)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub loadTxtFile()  "));
    scope.step([&] {
        // The two named formats are passed on as they are, other choices are wrapped: ";" becomes
        // "Delimited(;)" and the entry for a blank becomes "Delimited( )".
        const QString d = cbDelimeter->currentText();
        if (d == QLatin1String("CSVDelimited") || d == QLatin1String("TabDelimited"))
            m_txtFormat = d;
        else if (d == QLatin1String("Leerzeichen"))
            m_txtFormat = QStringLiteral("Delimited( )");
        else
            m_txtFormat = QStringLiteral("Delimited(") + d + QLatin1Char(')');
    });
    scope.step([&] {
        LVTxt->clear();
        LVTxt->setColumnCount(0);
        m_readerNames.clear();
        for (QComboBox *c : CBCol)
            c->clear();
        cmdLoadTemplate->setEnabled(false);
    });
    if (!reload && !scope.left()) {
        scope.step([&] {
            FileRequest r;
            r.title = QStringLiteral("Wählen Sie die Datei aus");
            r.filter = QStringLiteral("Text (*.txt *.csv);;Alle Dateien (*.*)");
            r.owner = this;
            const QString path = DialogService::instance().file(r);
            m_import.txtFolder = mStringFunctions::getPathPart(path, true);
            m_import.txtFileName = mStringFunctions::getPathPart(path, false);
            // Later code joins folder and name with its own slash, and the log name begins with
            // one. "/data/in//" is cut to "/data/in", while a lone "/" is kept as the root.
            while (m_import.txtFolder.endsWith(QLatin1Char('/')) && m_import.txtFolder.size() > 1)
                m_import.txtFolder.chop(1);
        });
    }
    if (scope.left() || m_import.txtFileName.isEmpty())
        return;
    if (!mStringFunctions::isValidName(m_import.txtFileName)) {
        DialogService::msgBox(
            QStringLiteral("Der Dateiname enthält nicht gültige Zeichen.") + QStringLiteral("\r\n") +
            QStringLiteral("Ersetzen Sie bitte die Zeichen [\\-/:?*^\"<>|] und das Leerzeichen") +
            QStringLiteral("\r\n") +
            QStringLiteral("durch einen Unterstrich oder löschen Sie diese."));
        // Forgetting the name keeps a later change of delimiter or header flag from trying the
        // rejected file again.
        m_import.txtFileName.clear();
        return;
    }
    if (!Navigation::FileExists(m_import.txtFolder + QLatin1Char('/') + m_import.txtFileName))
        return;
    scope.step([&] {
        QString modifier;
        m_import.pointRecordset = mDBHelper::queryTextFile(
            m_import.txtFolder, m_import.txtFileName, 0, QString(), m_txtFormat,
            cbDecSymb->currentText(), chkHeader->isChecked(), modifier, QStringLiteral("*"));
    });
    Recordset &rs = m_import.pointRecordset;
    if (scope.left() || !rs.isOpen())
        return;
    scope.step([&] {
        // A file without rows leaves the lists empty but still enables the template button below.
        if (rs.recordCount() > 0) {
            mHelper::ValueTable headers;
            headers.resize(0, rs.fieldCount(), 0, 1);
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QString name = rs.fieldInfo(i).name;
                bool number = false;
                // A heading that reads as a number is shown with a prefix, for example "12" as
                // "F_12". m_readerNames keeps the way back, because queries need the real name.
                name.toDouble(&number);
                const QString shown = number ? QStringLiteral("F_") + name : name;
                m_readerNames.insert(shown, name);
                headers.at(i, 0) = FieldValue(shown);
                headers.at(i, 1) = FieldValue(1500);
                for (QComboBox *c : CBCol)
                    c->addItem(shown);
            }
            // The blank entry lets the user take back an assignment, such as that of the optional
            // height.
            for (QComboBox *c : CBCol)
                c->addItem(QString());
            rs.moveFirst();
            Navigation::fillListWithRsOH(rs, LVTxt, headers, 0, QString(), false, false, true, 0,
                                         true, false);
            LVTxt->setCurrentItem(nullptr);
            LVTxt->clearSelection();
            // The code list offers kinds after the file's columns: a column holds codes to compare
            // with the code boxes, a kind applies to the whole file. Kind 0 is not offered, so it
            // is reached through its code box. With new objects the list runs to 12, otherwise to
            // 7.
            const int last = chkNewObj->isChecked() ? 12 : 7;
            for (int k = 1; k <= last; ++k)
                if (available(k))
                    CBCol[6]->addItem(caption(k));
            // A combo box selects its first entry by itself when filled. Resetting it makes the
            // user assign each column on purpose and keeps the import button disabled until then.
            for (QComboBox *c : CBCol)
                c->setCurrentIndex(-1);
        }
        cmdLoadTemplate->setEnabled(true);
        cmdImport->setEnabled(false);
    });
}

// Brings the options in m_import up to date before the passes start, so that all passes of one
// click work with the same values.
void frmImportTxtFile::syncImportState()
{
    m_import.newObjects = chkNewObj->isChecked();
    m_import.delimFnd = cbDelimFnd->currentText();
    m_import.delimBez = cbDelimBez->currentText();
    m_import.delPlanum = cbDelPlanum->currentText();
}

// Checks the assignments and the coordinates, then runs one pass for each permitted kind with a
// code, or a single pass over the whole list when no code was entered. The closing steps and the
// question about the log follow only when at least one pass succeeded.
void frmImportTxtFile::cmdImport_Click()
{
    // The button already requires columns 1, 2 and 4, so the code column is what is usually
    // missing here. The first gap ends the import with one message.
    for (int i : {6, 2, 1, 4}) {
        if (CBCol[i]->currentText().isEmpty()) {
            DialogService::msgBox(QStringLiteral("Bitte weisen Sie den Feldern mit '*' hinter der "
                                                 "Bezeichnung eine Spalte aus der Importdatei zu!"));
            return;
        }
    }
    // Made once per click, so the passes for different kinds share one log name. The leading slash
    // joins it to the folder, which has none at its end.
    m_import.logFileName = QStringLiteral("/Import_") +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HH_mm_ss")) +
                           QStringLiteral(".log");
    auto quoted = [this](int i) {
        return mDBHelper::textFileColumn(readerName(CBCol[i]->currentText()));
    };
    // The order is fixed: field 0 is the designation, fields 1 to 3 are the two coordinates and
    // the height. importTxt checks fields by these positions. A height that is not assigned
    // becomes the constant 0, so field 3 exists and is a number.
    const QString columns = quoted(4) + QLatin1Char(',') + quoted(1) + QLatin1Char(',') + quoted(2) +
                            QLatin1Char(',') +
                            (CBCol[3]->currentText().isEmpty() ? QStringLiteral("0") : quoted(3));
    syncImportState();
    // Done before the first pass, so a bad value in a late row cannot stop the work after some
    // kinds have already been imported.
    if (!coordinatesAreNumbers(columns))
        return;
    bool anyCode = false;
    bool ran = false;
    for (int k = 0; k < 13; ++k) {
        if (txtCode[k]->text().isEmpty())
            continue;
        // Set even when the kind is not permitted: a code that may not be used must not turn the
        // run into an import of the whole list.
        anyCode = true;
        // importTxt stands left of the || so that it is called even after an earlier pass has
        // succeeded.
        if (m_permitted[k])
            ran = importTxt(columns, qint16(k)) || ran;
    }
    if (!anyCode)
        ran = importTxt(columns, -1);
    // A run that imported nothing said why; it has not been finished.
    if (!ran)
        return;
    // New finds get their archive rows now, not as a repair at the next
    // start.
    if (m_import.newObjects && Module1::hasArchiv())
        Module1::addMissingArchivRows();
    Module1::dbConnection()->takeStatistics(
        {QStringLiteral("tbSchnitt"), QStringLiteral("tbFlaeche"), QStringLiteral("tbBefund"),
         QStringLiteral("tbBefAngabe"), QStringLiteral("tbFundGrp"), QStringLiteral("tbEFund"),
         QStringLiteral("tbShapes"), QStringLiteral("tbShapeKoordinaten")});
    const int answer = DialogService::msgBox(
        QStringLiteral("Der Import wurde fertiggestellt.") + QStringLiteral("\r\n") +
            QStringLiteral("Möchten Sie sich die Log-Datei anzeigen lassen?"),
        MsgStyle::YesNo | MsgStyle::Exclamation,
        QStringLiteral("Text-Datei erstellt"));
    if (answer == MsgResult::Yes)
        Module1::openFileWithShell(Module1::mainWindow(),
                                   m_import.txtFolder + m_import.logFileName,
                                   m_import.txtFolder + QLatin1Char('/'));
}

bool frmImportTxtFile::coordinatesAreNumbers(const QString &columns)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function coordinatesAreNumbers() As Boolean"));
    // The whole list, as every pass reads it: a value that is no number
    // makes its column one of texts for all of them.
    mDBHelper::TextFileValue first;
    QString column;
    bool described = true;
    const bool read = scope.step([&] {
        QString modifier;
        // A local record set, so the one in m_import stays untouched by this check.
        Recordset rs = mDBHelper::queryTextFile(m_import.txtFolder, m_import.txtFileName, 0,
                                                QString(), m_txtFormat, cbDecSymb->currentText(),
                                                chkHeader->isChecked(), modifier, columns);
        described = rs.isOpen(); // else the user was told that the folder is not writable
        if (!described)
            return;
        for (int i = 1; i <= 3; ++i) {
            if (CBCol[i]->currentText().isEmpty())
                continue;
            const mDBHelper::TextFileValue v = mDBHelper::firstNonNumber(
                m_import.txtFolder, m_import.txtFileName, readerName(CBCol[i]->currentText()));
            if (v.line > 0 && (first.line == 0 || v.line < first.line)) {
                first = v;
                column = CBCol[i]->currentText();
            }
        }
    });
    if (scope.left() || !described)
        return false;
    if (!read || first.line == 0)
        return true; // a list that could not be read is met by each pass again
    DialogService::msgBox(QStringLiteral("In Zeile ") + QString::number(first.line) +
                          QStringLiteral(" ist „") + first.text +
                          QStringLiteral("“ keine gültige Zahl für ") + column +
                          QStringLiteral(". Es wurde nichts importiert."));
    return false;
}

// Imports the rows of one kind. A kind from 0 on selects the rows that carry its code; -1 takes
// every row and finds the kind from the entry chosen in the code list. True means that the import
// routine ran through.
bool frmImportTxtFile::importTxt(const QString &columns, qint16 kind)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub importTxt()  "));
    // A reference, so the query below replaces the preview's record set in m_import, and the
    // import routines called at the end find the selected rows there.
    Recordset &rs = m_import.pointRecordset;
    scope.step([&] {
        QString condition;
        QVariantList binds;
        if (kind >= 0) {
            // Codes compare without regard to letter case; a number column
            // still compares as numbers, and a code that is no number of it
            // selects nothing.
            const QString column =
                mDBHelper::textFileColumn(readerName(CBCol[6]->currentText()));
            condition = QStringLiteral("(") + column + QStringLiteral(" = ? OR LOWER(") + column +
                        QStringLiteral(") = LOWER(?))");
            // The condition has two placeholders, so the code is bound twice. With the code "bf",
            // a row holding "BF" fails the first comparison and is found by the second.
            binds << txtCode[kind]->text() << txtCode[kind]->text();
        }
        QString modifier;
        rs = mDBHelper::queryTextFile(m_import.txtFolder, m_import.txtFileName, 0, condition,
                                      m_txtFormat, cbDecSymb->currentText(),
                                      chkHeader->isChecked(), modifier, columns, binds);
    });
    // A code that matches no row ends its own pass here; the caller goes on with the other codes.
    if (scope.left() || !rs.isOpen() || rs.recordCount() <= 0)
        return false;
    // Field 0, the designation, may have any type. The check looks at the type of the whole
    // column, not at single values.
    for (int i = 1; i <= 3; ++i) {
        const QMetaType::Type t = QMetaType::Type(rs.fieldInfo(i).type);
        if (t != QMetaType::Int && t != QMetaType::LongLong && t != QMetaType::Double) {
            DialogService::msgBox(QStringLiteral("Fehler beim Import.") + QStringLiteral("\r\n") +
                                  QStringLiteral("Überprüfen Sie die Koordinaten."));
            return false;
        }
    }
    qint16 k = kind;
    if (k < 0) {
        const QString chosen = CBCol[6]->currentText();
        // Compares the chosen text with the captions and stops at the first permitted match, so
        // "Befund-Punkt" gives kind 5. If a file column was chosen but no code entered, nothing
        // matches and the user is told that there is nothing to import.
        for (int c = 0; c < 13 && k < 0; ++c)
            if (m_permitted[c] && caption(c) == chosen)
                k = qint16(c);
        if (k < 0) {
            DialogService::msgBox(QStringLiteral("Nichts zu importieren!"));
            return false;
        }
    }
    return scope.step([&] {
        rs.moveFirst();
        switch (k) {
        case 0: m_import.importAsgPoly(); break;
        case 1: m_import.importAsgPoint(); break;
        case 2: m_import.importSchnittPoly(); break;
        case 3: m_import.importPlanumPoly(); break;
        case 4: m_import.importBfnPoly(); break;
        case 5: m_import.importBfnPoint(); break;
        case 6: m_import.importFndPoint(); break;
        // Kinds 7 to 12 share one routine and pass their number along; the kinds above have a
        // routine each and need none.
        default: m_import.importEFndPoint(k); break;
        }
    });
}

#include "moc_frmImportTxtFile.cpp"
