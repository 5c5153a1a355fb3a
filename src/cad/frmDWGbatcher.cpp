/*
 * Lets the user set up and start a batch over drawings, or browse the drawing positions already
 * stored for features. The constructor builds every widget in code and picks one of two layouts:
 * mode 1 shows the options, any other mode lays the list over them and fills it from the database.
 * A double click on a list row looks the drawing up again by its ID and shows it in the CAD
 * program chosen in the main window. Starting leads to runBatch(); while m_batchRunning is set,
 * closing only raises cancelRequested, and otherwise done() lets go of the CAD application first.
 */
#include "frmDWGbatcher.h"

#include "cad/mACAD.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"
#include "core/db/Navigation_sql.h"
#include "core/Module1_state.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Sizes are fractional (8.25 and 9.75 points), which the integer setPointSize() could not take.
QFont dwgBatcherFont(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Shared by the constructor and optBlock_Click(), which puts these captions back when the block
// option is chosen again.
const char *const kBlockLabel = "Blockname(n) getrennt durch ';'";
const char *const kBlockTagLabel = "Attributbezeichnung für Befund-Nr.";

} // namespace

// cadApp, nameList and activeDrawingExploded are initialised from m_batch, so m_batch has to be
// declared before them in the class: members are set up in declaration order, not in the order
// written here.
frmDWGbatcher::frmDWGbatcher(qint16 mode, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_batch(std::make_unique<DwgBatch>())
    , cadApp(m_batch->cadApp)
    , nameList(m_batch->nameList)
    , activeDrawingExploded(m_batch->activeDrawingExploded)
    , m_mode(mode)
{
    reportBatch();
    setObjectName(QStringLiteral("frmDWGbatcher"));
    setWindowTitle(QStringLiteral("VUROduzavUvivuvevo"));
    setFont(dwgBatcherFont(8.25, false));
    // showForm() keeps the window on the stack, so Qt must not delete it on closing.
    setAttribute(Qt::WA_DeleteOnClose, false);

    const char *const options[3] = {"Bef:Nr als Block", "Bef.Nr als Text", "Bef.Nr als MText"};
    const int optionLeft[3] = {225, 1905, 3480};
    for (int i = 0; i < 3; ++i) {
        optBlock[i] = new QRadioButton(QString::fromUtf8(options[i]), this);
        optBlock[i]->setObjectName(QStringLiteral("optBlock(%1)").arg(i));
        // Positions are in twips, 1440 to the inch: a left edge of 225 is 15 pixels at 96 dpi.
        optBlock[i]->setGeometry(Twips::rect(optionLeft[i], 120, 1575, 255));
        connect(optBlock[i], &QRadioButton::clicked, this, [this, i] { optBlock_Click(i); });
    }
    // setChecked() does not emit clicked, so optBlock_Click() does not run here, where the labels
    // it writes to do not exist yet. They are created below with the captions that suit this
    // option.
    optBlock[0]->setChecked(true);
    optBlock[2]->setVisible(false);

    auto label = [this](const char *name, const char *caption, int left, int top) {
        auto *l = new QLabel(QString::fromUtf8(caption), this);
        l->setObjectName(QLatin1String(name));
        l->move(Twips::toPixels(left), Twips::toPixels(top));
        l->adjustSize();
        return l;
    };
    auto edit = [this](const char *name, int top) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(Twips::rect(240, top, 4815, 285));
        return e;
    };
    auto check = [this](const char *name, const char *caption, int top, int width, int height) {
        auto *c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(Twips::rect(225, top, width, height));
        return c;
    };
    lbltxt = label("lbltxt", kBlockLabel, 240, 480);
    txtblknamen = edit("txtblknamen", 720);
    Label1 = label("Label1", kBlockTagLabel, 240, 1080);
    txtNumber = edit("txtNumber", 1320);
    chkAltLoeschen = check("chkAltLoeschen", "vorherige DWG-Zuordnungen löschen", 1785, 4800, 195);
    chkCreate = check("chkCreate", "nicht vorhandene Bef.Nr aus DWG erzeugen", 2070, 4815, 375);
    chkBfnAngabe = check("chkBfnAngabe", "Koordinaten als Befundangabe speichern ", 2535, 4815, 375);
    chkFndKoord = check("chkFndKoord", "Koordinaten für verknüpfte Funde erzeugen", 3000, 4815, 375);
    chkCreateShape = check("chkCreateShape", "Punktobjekte für Kartierung erzeugen", 3480, 4815, 375);

    txtAusgabe = new QPlainTextEdit(this);
    txtAusgabe->setObjectName(QStringLiteral("txtAusgabe"));
    txtAusgabe->setFrameShape(QFrame::NoFrame);
    txtAusgabe->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    txtAusgabe->setGeometry(Twips::rect(225, 3900, 4830, 615));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setValue(0);
    ProgressBar->setGeometry(Twips::rect(225, 4620, 4830, 285));

    auto button = [this](const char *name, const char *caption, const QRect &twips, bool bold) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default, so without this Enter in one of the text
        // fields could press a button and start the batch.
        b->setAutoDefault(false);
        if (bold)
            b->setFont(dwgBatcherFont(9.75, true));
        b->setGeometry(Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
        return b;
    };
    btnExport = button("btnExport", "&starten...", QRect(225, 5145, 1455, 375), true);
    btnCancel = button("btnCancel", "&Schließen", QRect(3720, 5145, 1335, 375), true);
    Command = button("Command", "", QRect(480, 5640, 1455, 255), false);
    btnAlleKeine = button("btnAlleKeine", "Alle", QRect(135, 7020, 1050, 375), false);
    btnErsterBfn = button("btnErsterBfn", "1. Befund / Schnitt markieren", QRect(1350, 7020, 2310, 375),
                          false);
    btnKoorToBeschreibung = button("btnKoorToBeschreibung", "Koordinaten in Beschreibung einfügen",
                                   QRect(7470, 7020, 3180, 375), false);
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExport_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    connect(btnAlleKeine, &QPushButton::clicked, this, [this] { btnAlleKeine_Click(); });
    connect(btnErsterBfn, &QPushButton::clicked, this, [this] { btnErsterBfn_Click(); });
    // Stated without an action: what the coordinates would go into is open.
    connect(btnKoorToBeschreibung, &QPushButton::clicked, this, [] {});
    connect(Command, &QPushButton::clicked, this, [] {});

    LVKoord = new ListView(this);
    LVKoord->setObjectName(QStringLiteral("LVKoord"));
    LVKoord->setGeometry(Twips::rect(135, 120, 10530, 2730));
    LVKoord->setVisible(false);
    LVKoord->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(LVKoord, &QTreeWidget::itemPressed, this,
            [this](QTreeWidgetItem *item, int) { LVKoord->setCurrentItem(item); });
    connect(LVKoord, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *, int) {
        // Single selection is set above, so the first selected row is the only one.
        const QList<QTreeWidgetItem *> selected = LVKoord->selectedItems();
        if (!selected.isEmpty())
            openDrawing(selected.first());
    });
    // The list's own check changes only: the buttons block its signals.
    connect(LVKoord, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        // itemChanged also reports changes in other columns and of other data, hence the test for
        // the check column.
        if (column == 0 && item->checkState(0) == Qt::Checked)
            btnKoorToBeschreibung->setEnabled(true);
    });

    // Step 1 and 2: the large layout lays the list over the options.
    const bool withList = mode != 1;
    // The list is raised because it covers the same area as the option widgets, which stay visible
    // beneath it.
    if (withList) {
        resize(Twips::size(10935, 7950));
        LVKoord->setVisible(true);
        LVKoord->raise();
    } else {
        resize(Twips::size(5295, 5985));
    }
    // These buttons sit at 7020 twips, below the 5985 of the small layout, so they belong to the
    // list layout alone.
    for (QPushButton *b : {btnAlleKeine, btnErsterBfn, btnKoorToBeschreibung})
        b->setVisible(withList);
    // Step 3: the load.
    chkCreateShape->setVisible(Module1::existsShapes());
    if (withList)
        fillDWGList(false);
}

// unique_ptr can only delete a complete type; DwgBatch is complete here, as make_unique in the
// constructor requires it too.
frmDWGbatcher::~frmDWGbatcher() = default;

// Blocks until the window is closed. Without a main window the cast gives null and the dialog has
// no parent.
void frmDWGbatcher::showForm(qint16 mode)
{
    frmDWGbatcher window(mode, qobject_cast<QWidget *>(Module1::mainWindow()));
    DialogService::instance().exec(&window);
}

// Fills the list with one row per drawing entry of a feature in the current aktAsgID(). The
// coordinates shown are the middle of the stored box: XMin 100 and XMax 140 give 120. Column 0
// carries tbCADID under a blank caption, and openDrawing() reads it back from there, so the column
// order of the query must stay in step with the captions and widths.
void frmDWGbatcher::fillDWGList(bool add)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillDWGList(add As Boolean)"));
    scope.step([&] {
        mHelper::ValueTable headers;
        headers.resize(0, 6, 0, 1);
        const char *const captions[6] = {" ", "Befund", "DWG-Name", "X-Koord", "Y-Koord", "Pfad"};
        const int widths[6] = {300, 800, 2500, 800, 800, 0};
        for (int i = 0; i < 6; ++i) {
            headers.at(i, 0) = FieldValue(QString::fromLatin1(captions[i]));
            headers.at(i, 1) = FieldValue(widths[i]);
        }
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT tbCADID, BfnNr, tbCADName, (tbCADXMin + tbCADXMax) / 2 AS "
                           "#[X-Koord]#, (tbCADYMin + tbCADYMax) / 2 AS #[Y-Koord]#, tbCADPfad "
                           "FROM tbCad, tbBefund WHERE tbCADBfnID = BfnID AND BfnAsgNr = ? "
                           "ORDER BY Sort1, Sort2, Sort3, BfnNr, tbCADName"),
            QVariantList{Navigation::aktAsgID()});
        // Filling the rows and setting their check states would otherwise emit itemChanged for
        // each of them. The signals come back when the step ends.
        const QSignalBlocker quiet(LVKoord);
        Navigation::fillListWithRsOH(rs, LVKoord, headers, 0, QString(), add, true, false, 0, true,
                                     true);
        for (int i = 0; i < LVKoord->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = LVKoord->topLevelItem(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A tree item shows no check box until it has a check state, so the flag alone would
            // not be enough.
            item->setCheckState(0, Qt::Unchecked);
        }
    });
}

void frmDWGbatcher::openDrawing(QTreeWidgetItem *row)
{
    if (!row)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVKoord_DblClick()"));
    scope.step([&] {
        // Only the ID is taken from the row; path, name and box are read afresh, so the list's
        // rounded or formatted texts do not matter.
        const qint32 cadID = row->text(0).trimmed().toInt();
        Recordset r = Navigation::executeSQL(
            QStringLiteral("SELECT tbCADPfad, tbCADName, tbCADXMin, tbCADYMin, tbCADXMax, "
                           "tbCADYMax FROM tbCad WHERE tbCADID = ?"),
            QVariantList{cadID});
        // The entry may have been deleted since the list was filled.
        if (r.isEOF())
            return;
        // Empty box columns give 0, as the feature window reads them.
        auto num = [&r](int i) { return r.field(i).toDouble(); };
        const mACAD::Corner lower{num(2), num(3), 0};
        const mACAD::Corner upper{num(4), num(5), 0};
        const QString folder = r.field(0).toString();
        const QString file = r.field(1).toString();
        r.close();
        QObject *main = Module1::mainWindow();
        auto *nano = main ? main->findChild<QAction *>(QStringLiteral("mnuIcad")) : nullptr;
        // Without a main window, or without the mnuIcad action, showBefInAcad() is the fallback.
        if (nano && nano->isChecked())
            mACAD::showBefInNanoCad(folder, file, lower, upper);
        else
            mACAD::showBefInAcad(folder, file, lower, upper);
    });
}

// Cuts the text down to the span from its first to its last digit and keeps whatever stands
// between. "Nr. 12/3a" has its first digit at 4 and its last at 7, so mid(4, 4) gives "12/3". A
// text without digits, the empty one included, comes back unchanged.
QString frmDWGbatcher::getNumericCore(const QString &text)
{
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // isDigit() also accepts the digits of other scripts; the second test leaves only 0 to 9.
        if (text[i].isDigit() && text[i].unicode() < 128) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return text;
    return text.mid(first, last - first + 1);
}

void frmDWGbatcher::btnExport_Click()
{
    DialogService::msgBox(QStringLiteral("Bitte schließen Sie Autocad, falls Sie es geöffnet haben"),
                          MsgStyle::OKOnly, QString(), this);
    // The message offers only OK and its result is not used, so the batch starts however the
    // message is closed.
    runBatch();
}

void frmDWGbatcher::btnCancel_Click()
{
    // The caption serves as the state: with "Cancel" on it the button asks for a stop, with any
    // other text it closes the window. Changing or translating that word breaks the test.
    if (btnCancel->text() == QLatin1String("Cancel")) {
        cancelRequested = true;
        return;
    }
    close();
}

// Options 1 and 2 both search by layer name and share their captions; only option 0 needs an
// attribute name.
void frmDWGbatcher::optBlock_Click(int index)
{
    if (index == 0) {
        lbltxt->setText(QString::fromUtf8(kBlockLabel));
        Label1->setText(QString::fromUtf8(kBlockTagLabel));
    } else {
        lbltxt->setText(QStringLiteral("Layername(n) getrennt durch ';'"));
        Label1->setText(QStringLiteral("nicht genutzt"));
    }
    // No layout manages these labels, so they would keep the width of the old caption and cut off
    // a longer one.
    lbltxt->adjustSize();
    Label1->adjustSize();
}

void frmDWGbatcher::btnAlleKeine_Click()
{
    // The caption names what the next click does: "Alle" ticks every row and then turns into
    // "Keine", which unticks them again.
    const bool all = btnAlleKeine->text() == QLatin1String("Alle");
    {
        const QSignalBlocker quiet(LVKoord);
        for (int i = 0; i < LVKoord->topLevelItemCount(); ++i)
            LVKoord->topLevelItem(i)->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
    }
    // With the list's signals blocked its itemChanged handler does not run, so the button is
    // switched here.
    btnKoorToBeschreibung->setEnabled(all);
    btnAlleKeine->setText(all ? QStringLiteral("Keine") : QStringLiteral("Alle"));
}

// Ticks the first row of each run with the same feature and drawing, and unticks the rest. Rows
// (12, A), (12, A), (12, B), (13, B) end up ticked, unticked, ticked, ticked. Only the row
// directly before is compared, so this relies on the query's order by feature and drawing name.
void frmDWGbatcher::btnErsterBfn_Click()
{
    btnKoorToBeschreibung->setEnabled(true);
    const QSignalBlocker quiet(LVKoord);
    QString feature, drawing;
    for (int i = 0; i < LVKoord->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = LVKoord->topLevelItem(i);
        const bool first = item->text(1) != feature || item->text(2) != drawing;
        item->setCheckState(0, first ? Qt::Checked : Qt::Unchecked);
        feature = item->text(1);
        drawing = item->text(2);
    }
}

// Shows the CAD application before letting go of it, so that it does not stay behind invisible if
// it goes on running. A failure to show it is ignored, because the reset has to happen either way.
// Does no harm when there is none.
void frmDWGbatcher::releaseCad()
{
    if (cadApp) {
        try {
            cadApp->setVisible(true);
        } catch (const std::exception &) {
        }
    }
    cadApp.reset();
}

// Escape, the title bar and close() all arrive here through QDialog::reject(), which makes it the
// one place to hold the window open. During a batch it only asks for a stop and returns, since the
// dialog must outlive the running work.
void frmDWGbatcher::done(int result)
{
    if (m_batchRunning) {
        cancelRequested = true;
        return;
    }
    // Comes before QDialog::done(), which ends exec() and with it the life of the window in
    // showForm().
    releaseCad();
    QDialog::done(result);
}

#include "moc_frmDWGbatcher.cpp"
