#include "frmSchnitt.h"

#include "LinkedLists.h"
#include "SpatialFields.h"
#include "SpatialRecords.h"
#include "SpatialWindow.h"
#include "controls/TransparentImage.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ExListView.h"
#include "core_ui/FocusValidation.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"
#include "core_ui/mHelper_ui.h"
#include "sources/frmThumb.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr qint32 RightSchnitt = 5;
constexpr int Gap = 135; // left edge of the navigation bar

const char *const CoordColumns[8] = {"SchnittKoord1X", "SchnittKoord2X", "SchnittKoord3X",
                                     "SchnittKoord4X", "SchnittKoord1Y", "SchnittKoord2Y",
                                     "SchnittKoord3Y", "SchnittKoord4Y"};

using SpatialWindow::frame;
using SpatialWindow::label;
using SpatialWindow::textBox;

} // namespace

frmSchnitt::frmSchnitt(QWidget *parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmSchnitt"));
    resize(Twips::size(15240, 9090));

    Frame3 = frame(this, "Frame3", QRect(135, 240, 9735, 7335));
    LabelAusgrabung = label(Frame3, QStringLiteral("LabelAusgrabung"),
                            QStringLiteral("Keine Ausgrabung"), 360, 240, 9060);
    LabelAusgrabung->setGeometry(Twips::rect(360, 240, 9060, 300));
    QFont bold = LabelAusgrabung->font();
    bold.setBold(true);
    LabelAusgrabung->setFont(bold);

    lblFieldLabel4 = label(Frame3, QStringLiteral("lblFieldLabel(4)"), QStringLiteral("Schnitt"),
                           360, 960, 3495);
    txtSchnittName = textBox(Frame3, "txtSchnittName", 360, 1215, 3495);
    label(Frame3, QStringLiteral("lblFieldLabel(3)"), QStringLiteral("angelegt am"), 4800, 960);
    txtAngelegt = textBox(Frame3, "txtAngelegt", 4800, 1215, 1575);
    label(Frame3, QStringLiteral("lblFieldLabel(8)"), QStringLiteral("Beschreibung"), 4800, 1800);
    txtBeschreibung = new QPlainTextEdit(Frame3);
    txtBeschreibung->setObjectName(QStringLiteral("txtBeschreibung"));
    txtBeschreibung->setGeometry(Twips::rect(4800, 2055, 4695, 5025));

    SpatialWindow::cornerBoxes(Frame3, txtKoord, txtKoord + 4);

    Label13 =
        label(Frame3, QStringLiteral("Label13"), QStringLiteral("Befundkomplex"), 360, 5520, 3495);
    LVBfnKomplex = new ListView(Frame3);
    LVBfnKomplex->setObjectName(QStringLiteral("LVBfnKomplex"));
    LVBfnKomplex->setGeometry(Twips::rect(360, 5760, 3495, 1305));
    LVBfnKomplex->setToolTip(
        QStringLiteral("Zum Ändern oder Löschen machen Sie einen Doppelklick auf den Eintrag"));

    Frame1 = frame(this, "Frame1", QRect(10320, 240, 2655, 7335));
    label(Frame1, QStringLiteral("lblFieldLabel(6)"), QStringLiteral("zugehörige Befunde"), 210,
          225, 2280);
    LVBfn = new ExListView(Frame1);
    LVBfn->setObjectName(QStringLiteral("LVBfn"));
    LVBfn->setGeometry(Twips::rect(210, 480, 2280, 2985));
    label(Frame1, QStringLiteral("lblQuelleLabel(21)"), QStringLiteral("Verknüpfte Quellen"), 210,
          3555, 2280);
    LVQuellen = new ExListView(Frame1);
    LVQuellen->setObjectName(QStringLiteral("LVQuellen"));
    LVQuellen->setGeometry(Twips::rect(210, 3795, 2280, 3285));

    Frame4 = frame(this, "Frame4", QRect(13200, 240, 1575, 7335));
    const struct
    {
        const char *caption;
        int left, top, width, height;
    } areaButtons[4] = {{"Fläche", 480, 480, 855, 375},
                        {"Profile", 480, 1080, 855, 375},
                        {"Fläche anlegen", 120, 2760, 975, 495},
                        {"Profile anlegen", 120, 3360, 975, 495}};
    for (int i = 0; i < 4; ++i) {
        btnflaeche[i] = new QPushButton(QString::fromUtf8(areaButtons[i].caption), Frame4);
        btnflaeche[i]->setObjectName(QStringLiteral("btnflaeche(%1)").arg(i));
        btnflaeche[i]->setAutoDefault(false);
        btnflaeche[i]->setGeometry(Twips::rect(areaButtons[i].left, areaButtons[i].top,
                                               areaButtons[i].width, areaButtons[i].height));
        connect(btnflaeche[i], &QPushButton::clicked, this, [this, i] { btnflaeche_Click(i); });
    }
    btnflaeche[2]->setVisible(false);
    btnflaeche[3]->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        TransparentImage1[i] = new TransparentImage(Frame4);
        TransparentImage1[i]->setObjectName(QStringLiteral("TransparentImage1(%1)").arg(i));
        TransparentImage1[i]->setGeometry(Twips::rect(120, i == 0 ? 550 : 1150, 255, 255));
    }

    Frame2 = frame(this, "Frame2", QRect(Gap, 7680, 14415, 735));
    const SpatialWindow::BottomBar bar = SpatialWindow::bottomBar(*this, Frame2, "CBSchGeheZu");
    btnGehZu = bar.btnGehZu;
    CBSchGeheZu = bar.combo;
    btnSpeichern = bar.btnSpeichern;
    connect(btnGehZu, &QPushButton::clicked, this, [this] { btnGehZu_Click(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });

    connect(txtSchnittName, &QLineEdit::textChanged, this, [this] {
        markChanged();
        mHelper::checkTextLength(txtSchnittName, QStringLiteral("Die Bezeichnung"), 255, true);
    });
    connect(txtBeschreibung, &QPlainTextEdit::textChanged, this, [this] {
        markChanged();
        mHelper::checkTextLengthU(txtBeschreibung, QStringLiteral("Die Bemerkung"), 4000, true);
    });
    connect(txtAngelegt, &QLineEdit::textChanged, this, [this] { markChanged(); });
    for (QLineEdit *box : txtKoord) {
        connect(box, &QLineEdit::textChanged, this, [this] { markChanged(); });
        FocusValidation::attach(box, [this, box] { return coordinateLeft(box); });
    }
    m_listEvents = new LinkedLists::Events(this, LVBfn, LVQuellen, Frame1);
    LVBfnKomplex->viewport()->installEventFilter(this);
    LVBfnKomplex->viewport()->setMouseTracking(true);

    // Enter stores a new trench only until its number has been left.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        if (old == txtSchnittName)
            btnAktualisieren->setDefault(false);
    });
    Twips::fitCaptions(this);
}

QString frmSchnitt::changedTitle() const
{
    return QStringLiteral("Schnitt");
}

QString frmSchnitt::changeAuditTable() const
{
    return QStringLiteral("tbSchnitt");
}

bool frmSchnitt::coordinateLeft(QLineEdit *box)
{
    return SpatialWindow::numberBoxLeft(box);
}

void frmSchnitt::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    m_asgID = Navigation::aktAsgID();
    scope.step([&] { initializeButtons(); });
    scope.step([&] { lblFieldLabel4->setText(Module1::ncSchnitt()); });
    scope.step([&] {
        rs = Module1::openMyDatabase(QStringLiteral("tbSchnitt"), false,
                                     // Without an excavation no trench belongs to the window; the
                                     // placeholder row the schema keeps under excavation 0 is none.
                                     m_asgID != 0 ? QStringLiteral("WHERE SchnittAsgNr = ") +
                                                        QString::number(m_asgID)
                                                  : QStringLiteral("WHERE 1 = 0"),
                                     QStringLiteral("ORDER BY Sort1, Sort2, Sort3, SchnittNr"));
    });
    scope.step([&] {
        Label13->setText(Module1::ncNameKomplex());
        Label13->setVisible(Module1::isExtendedMode());
        LVBfnKomplex->setVisible(Module1::isExtendedMode());
    });
    if (!rs.isOpen())
        return;
    // The request for a new trench belongs to this opening, whether or not
    // it is used: a later plain opening must not start adding again.
    const bool wantNew = Navigation::gotoNew();
    Navigation::setGotoNew(false);
    scope.step([&] {
        if (rs.isBOF() && rs.isEOF()) {
            btnAdd_Click();
        } else {
            rs.setSort(QStringLiteral("Sort1, Sort2, Sort3, SchnittNr"));
            if (m_asgID != 0 && wantNew)
                btnAdd_Click();
        }
    });
    if (!rs.isOpen() || (rs.recordCount() == 0 && !isAdding()))
        return;
    scope.step([&] {
        Navigation::resetStatus();
        Navigation::showCountRs(rs, 0);
    });
    contentChanged = false;
    scope.step([&] { fillSchnittNr(); });
    scope.step([&] {
        btnflaeche[0]->setText(Module1::ncFlaeche());
        btnflaeche[1]->setText(Module1::ncProfil());
        btnflaeche[2]->setText(Module1::ncFlaeche() + QStringLiteral(" anlegen"));
        btnflaeche[3]->setText(Module1::ncProfil() + QStringLiteral(" anlegen"));
    });
}

bool frmSchnitt::mayWrite()
{
    // Without the right nothing is said here: a window left without a trench
    // tells the user when it becomes active, and closes.
    if (!Module1::isUserAllowedToWrite(RightSchnitt, m_asgID))
        return false;
    if (m_asgID == 0) {
        DialogService::msgBox(QStringLiteral("Erst eine ") + Module1::ncAusgrabungsbezeichnung() +
                              QStringLiteral(" auswählen!"));
        if (rs.isOpen() && rs.isBOF() && rs.isEOF())
            QMetaObject::invokeMethod(
                this, [this] { unloadForm(); }, Qt::QueuedConnection);
        return false;
    }
    return true;
}

void frmSchnitt::prepareNewRecord()
{
    Navigation::clearExListView(LVBfn);
    Navigation::clearExListView(LVQuellen);
    if (Module1::isExtendedMode())
        fillComplexListForNewTrench();
    clearTxtBoxes();
}

void frmSchnitt::enableForAddMode()
{
    const bool adding = isAdding();
    btnGehZu->setEnabled(!adding);
    CBSchGeheZu->setEnabled(!adding);
    // A new trench has no id yet: an area window opened on it would add
    // areas of no trench.
    for (QPushButton *b : btnflaeche)
        b->setEnabled(!adding);
}

void frmSchnitt::Form_Activate()
{
    if (rs.isOpen() && rs.isBOF() && rs.isEOF() && !isAdding() &&
        !Module1::isUserAllowedToWrite(RightSchnitt, m_asgID)) {
        DialogService::msgBox(QStringLiteral("Es ist kein Datensatz vorhanden und Sie haben nicht "
                                             "die Berechtigung einen neuen anzulegen.\r\n"
                                             "Das Fenster wird geschlossen."));
        unloadForm();
        return;
    }
    mHelper::setToolbarButton(6);
    setEditRights();
    if (rs.isOpen() && rs.editMode() != EditMode::Add) {
        checkChanged();
        Navigation::showCountRs(rs, 0);
        BfnListFuellen();
    }
    const QString pending = Navigation::gotoID();
    if (!Navigation::isEmptyValue(FieldValue(pending))) {
        Navigation::setGotoID(QString());
        geheZu(pending.toInt());
        Navigation::setMainMenuTag("mnuSchnittSuchen", QStringLiteral("0"));
    }
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
}

void frmSchnitt::initializeButtons()
{
    RecordWindow::initializeButtons();
}

void frmSchnitt::setEditRights()
{
    const bool allowed = Module1::isUserAllowedToWrite(RightSchnitt, m_asgID);
    Frame3->setEnabled(allowed);
    btnAdd->setEnabled(allowed);
    btnDelete->setEnabled(allowed && !isAdding() && onRowOrAdding(rs));
}

void frmSchnitt::clearTxtBoxes()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearTxtBoxes()"));
    const bool wasReading = isReading;
    isReading = true;
    scope.step([&] {
        txtSchnittName->clear();
        txtAngelegt->clear();
        txtBeschreibung->clear();
        for (QLineEdit *box : txtKoord)
            box->clear();
    });
    isReading = wasReading;
    btnSpeichern->setEnabled(false);
    contentChanged = false;
}

bool frmSchnitt::leseDaten()
{
    const bool wasReading = isReading;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, true); });
    const bool row = onRowOrAdding(rs);
    auto value = [&](const char *column) {
        return row ? rs.field(QLatin1String(column)) : FieldValue();
    };
    scope.step([&] {
        const FieldValue nr = value("SchnittNr");
        if (!Navigation::isEmptyValue(nr, true))
            txtSchnittName->setText(nr.toString());
    });
    scope.step([&] {
        const FieldValue asg = value("SchnittAsgNr");
        if (!Navigation::isEmptyValue(asg))
            LabelAusgrabung->setText(Navigation::getAsgName(asg.toLong()) + QStringLiteral(" - ") +
                                     Module1::ncSchnitt() + QLatin1Char(' ') +
                                     value("SchnittNr").toString());
    });
    scope.step([&] {
        const FieldValue text = value("SchnittBemerkung");
        txtBeschreibung->setPlainText(Navigation::isEmptyValue(text) ? QString() : text.toString());
    });
    scope.step(
        [&] { txtAngelegt->setText(SpatialFields::createdDateDisplay(value("SchnittAnlage"))); });
    scope.step([&] {
        for (int i = 0; i < 8; ++i)
            txtKoord[i]->setText(SpatialFields::coordinateDisplay(value(CoordColumns[i])));
    });
    scope.step([&] { fillQuellen(); });
    scope.step([&] {
        if (Module1::isExtendedMode())
            BfKompListFuellen();
    });
    scope.step([&] {
        Navigation::lockWindowRedraw(btnSpeichern, false);
        btnSpeichern->setEnabled(false);
    });
    isReading = wasReading;
    contentChanged = false;
    setEditRights();
    return true;
}

bool frmSchnitt::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function schreibeDaten() As Boolean"));
    // A coordinate box may still hold a non-number when the writer runs
    // before the box was left (Ctrl+S, the change question): refuse before
    // anything reaches the row.
    double coords[8] = {};
    if (!SpatialWindow::readNumberBoxes(txtKoord, 8, coords))
        return false;
    mHelper::checkTextLength(txtSchnittName, QStringLiteral("Die Bezeichnung"), 255, false);
    const QString nr = txtSchnittName->text();
    const QString retry = QString::fromUtf8("\r\nDrücken Sie OK, um es zu wiederholen.");
    if (nr.isEmpty()) {
        DialogService::msgBox(QStringLiteral("Bitte eine Bezeichnung eingeben.") + retry,
                              MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        return false;
    }
    bool refused = true;
    scope.step([&] {
        const FieldValue rowAsg = rs.field(QStringLiteral("SchnittAsgNr"));
        const qint32 asg = Navigation::isEmptyValue(rowAsg) ? m_asgID : rowAsg.toLong();
        const qint32 found =
            Navigation::isDoubleName(QStringLiteral("tbSchnitt"), QStringLiteral("SchnittNr"), nr,
                                     QStringLiteral("SchnittAsgNr"), asg);
        const qint32 own = Module1::nzLong(rs.field(QStringLiteral("SchnittID")));
        if (found != 0 && found != own) {
            DialogService::msgBox(QStringLiteral("Der/die ") + Module1::ncSchnitt() +
                                      QStringLiteral(" existiert schon, geben Sie bitte "
                                                     "eine(n) andere(n) ein.") +
                                      retry,
                                  MsgStyle::Exclamation, QStringLiteral("Hinweis"));
            return;
        }
        refused = false;
    });
    if (refused || scope.left())
        return false;
    bool cancelled = false;
    scope.step([&] {
        const QString stored =
            Module1::nzValue(rs.field(QStringLiteral("SchnittNr")), FieldValue(nr)).toString();
        if (stored != nr)
            cancelled = !SpatialRecords::renameConfirmed();
    });
    if (scope.left())
        return false;
    if (cancelled) {
        leseDaten();
        return false;
    }
    bool result = false;
    scope.step([&] {
        rs.setValue(QStringLiteral("SchnittNr"), FieldValue(nr));
        Navigation::setSortKeys(rs, QStringLiteral("SchnittNr"));
        result = true;
    });
    scope.step([&] {
        if (Navigation::isEmptyValue(rs.field(QStringLiteral("SchnittAsgNr"))))
            rs.setValue(QStringLiteral("SchnittAsgNr"), FieldValue(m_asgID));
    });
    scope.step([&] {
        for (int i = 0; i < 8; ++i)
            rs.setValue(QLatin1String(CoordColumns[i]), FieldValue(coords[i]));
    });
    scope.step([&] {
        SpatialWindow::writeDescription(rs, QStringLiteral("SchnittBemerkung"), txtBeschreibung,
                                        QStringLiteral("Die Bemerkung"));
    });
    scope.step([&] {
        if (!SpatialWindow::writeCreatedDate(rs, QStringLiteral("SchnittAnlage"), txtAngelegt))
            result = false;
    });
    if (scope.left())
        return false;
    return result;
}

void frmSchnitt::btnSpeichern_Click()
{
    if (storeEdits(changeAuditTable())) {
        showRecord();
        fillSchnittNr();
    }
}

void frmSchnitt::afterSave(bool added)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    if (!added)
        return;
    enableForAddMode();
    scope.step([&] {
        mHelper::writeProtokoll(QStringLiteral("tbSchnitt"), rs.field(0).toLong(),
                                rs.field(1).toString(), QStringLiteral("angelegt"));
    });
    scope.step([&] { BfnListFuellen(); });
    scope.step([&] {
        fillSchnittNr();
        Navigation::showCountRs(rs, 0);
    });
}

void frmSchnitt::fillSchnittNr()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillSchnittNr()"));
    scope.step([&] {
        const FieldValue rowAsg =
            onRowOrAdding(rs) ? rs.field(QStringLiteral("SchnittAsgNr")) : FieldValue();
        const qint32 asg = Navigation::isEmptyValue(rowAsg) ? m_asgID : rowAsg.toLong();
        Recordset numbers = Navigation::executeSQL(
            QStringLiteral("SELECT  SchnittID, SchnittNr FROM tbSchnitt WHERE SchnittAsgNr = ?"
                           " ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, "
                           "SchnittNr;"),
            {asg});
        SpatialWindow::fillGoTo(numbers, CBSchGeheZu);
    });
}

void frmSchnitt::btnGehZu_Click()
{
    const qint32 id = SpatialWindow::chosenID(CBSchGeheZu);
    if (!checkChanged())
        return;
    if (id == 0) {
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        return;
    }
    geheZu(id);
}

void frmSchnitt::geheZu(qint32 schnittID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(schnittID As Long)"));
    if (schnittID == 0) {
        DialogService::msgBox(QStringLiteral("Bitte erst eine(n) ") + Module1::ncSchnitt() +
                              QStringLiteral(" auswählen!"));
        return;
    }
    scope.step([&] {
        if (!SpatialWindow::findRecord(rs,
                                       QStringLiteral("SchnittID = ") + QString::number(schnittID)))
            return;
        BfnListFuellen();
        Navigation::showCountRs(rs, 0);
        Navigation::enableNaviButtons(*this);
        setEditRights();
    });
}

bool frmSchnitt::previewKey(QKeyEvent *event)
{
    return SpatialRecords::previewRecordKeys(event, *this, [this] { btnSpeichern_Click(); });
}

void frmSchnitt::showEvent(QShowEvent *event)
{
    RecordWindow::showEvent(event);
    SpatialWindow::maximiseOnce(this, m_maximized);
}

frmSchnitt::Layout frmSchnitt::layoutFor(int W, int H, int m)
{
    static const SpatialLayout::Design design = [] {
        SpatialLayout::Design d;
        d.Frame1 = QRect(10320, 240, 2655, 7335);
        d.Frame2 = QRect(Gap, 7680, 14415, 735);
        d.Frame3 = QRect(135, 240, 9735, 7335);
        d.Frame4 = QRect(13200, 240, 1575, 7335);
        d.LabelAusgrabung = QRect(360, 240, 9060, 300);
        d.nameBox = QRect(360, 1215, 3495, 315);
        d.txtBeschreibung = QRect(4800, 2055, 4695, 5025);
        d.LVBfn = QRect(210, 480, 2280, 2985);
        d.LVQuellen = QRect(210, 3795, 2280, 3285);
        return d;
    }();
    Layout l;
    static_cast<SpatialLayout::Rects &>(l) = SpatialLayout::layoutFor(W, H, m, design);
    l.LVBfnKomplex = QRect(360, 5760, 3495, l.Frame3.height() - (5760 + 360));
    return l;
}

void frmSchnitt::moveControls()
{
    const Layout l = layoutFor(Twips::fromPixels(width()), Twips::fromPixels(height()),
                               qRound(mHelper::frameMargin()));
    SpatialLayout::apply(
        l, {Frame1, Frame2, Frame3, Frame4, txtBeschreibung, LVBfn, LVQuellen, LabelAusgrabung});
    LVBfnKomplex->setGeometry(Twips::toPixels(l.LVBfnKomplex));
}

void frmSchnitt::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    if (SpatialLayout::laysOut(this))
        moveControls();
}

qint32 frmSchnitt::currentID() const
{
    if (!onRowOrAdding(rs) || rs.editMode() == EditMode::Add)
        return 0;
    const FieldValue id = rs.field(QStringLiteral("SchnittID"));
    return Navigation::isEmptyValue(id) ? 0 : id.toLong();
}

void frmSchnitt::fillFeatureList()
{
    const qint32 id = currentID();
    if (id == 0)
        return;
    LinkedLists::fillFeatures(LVBfn, QStringLiteral("tbSchnittZuordnung"),
                              QStringLiteral("SchnittID"), id);
}

void frmSchnitt::BfnListFuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub BfnListFuellen()"));
    scope.step([&] { fillFeatureList(); });
    scope.step([&] { showRecord(); });
}

void frmSchnitt::fillQuellen()
{
    const qint32 id = currentID();
    if (id == 0)
        return;
    LinkedLists::fillSources(LVQuellen, id, 394, m_asgID);
}

void frmSchnitt::BfKompListFuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub BfKompListFuellen()"));
    const qint32 id = currentID();
    scope.step([&] {
        if (id == 0) {
            if (isAdding())
                fillComplexListForNewTrench();
            return;
        }
        fillComplexList(Navigation::executeSQL(
            QStringLiteral("SELECT tbBfnKomplex.BfnKomplexID, tbBfnKomplex.BfnKomplexNr FROM "
                           "tbSchnittKomplexZO, tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexID "
                           "= tbSchnittKomplexZO.KomplexID AND (tbSchnittKomplexZO.SchnittID "
                           "= ?) ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, "
                           "tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexID"),
            {id}));
    });
    scope.step([&] {
        if (LVBfnKomplex->topLevelItemCount() > 0) {
            LVBfnKomplex->clearSelection();
            LVBfnKomplex->setCurrentItem(nullptr);
        }
    });
}

bool frmSchnitt::chkFlaeche()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function chkFlaeche() As Boolean"));
    const qint32 id = currentID();
    bool found = false;
    scope.step([&] {
        if (id != 0)
            found = Navigation::existsRecord(QStringLiteral("tbFlaeche"),
                                             QStringLiteral(" WHERE FlaecheSchnittNr = ") +
                                                 QString::number(id));
    });
    return found;
}

bool frmSchnitt::checkBoundData()
{
    // The tables decide, not the lists: those show only what belongs to the
    // window's excavation and to features that still exist.
    const qint32 id = currentID();
    if (id == 0)
        return false;
    const QString n = QString::number(id);
    return Navigation::existsRecord(
               QStringLiteral("tbSchnittZuordnung"),
               QStringLiteral(" WHERE SchnittID = ") + n +
                   QStringLiteral(" AND BfnID IN (SELECT BfnID FROM tbBefund)")) ||
           Navigation::existsRecord(QStringLiteral("tbQuellenBezug"),
                                    QStringLiteral(" WHERE QuellenBezugKategorie = 394 AND "
                                                   "BezugID = ") +
                                        n) ||
           chkFlaeche() ||
           Navigation::existsRecord(QStringLiteral("tbFundGrp"),
                                    QStringLiteral(" WHERE FndSchnitt = ") + n);
}

void frmSchnitt::moveButton_Click(const QString &name)
{
    RecordWindow::moveButton_Click(name);
    fillFeatureList();
}

void frmSchnitt::btnAdd_Click()
{
    const bool cancelling = isAdding();
    RecordWindow::btnAdd_Click();
    if (cancelling && rs.isOpen())
        fillFeatureList();
    enableForAddMode();
    if (isAdding())
        LabelAusgrabung->setText(Module1::ncSchnitt() + QStringLiteral(" der ") +
                                 Module1::ncAusgrabungsbezeichnung() + QLatin1Char(' ') +
                                 Navigation::getAsgName(m_asgID));
}

void frmSchnitt::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    bool bound = true;
    scope.step([&] { bound = checkBoundData(); });
    if (scope.left())
        return;
    if (bound) {
        DialogService::msgBox(QStringLiteral("Es stehen noch andere Daten mit dem/der ") +
                              Module1::ncSchnitt() +
                              QString::fromUtf8(" in Beziehung. Löschen Sie erst die Bezüge!"));
        return;
    }
    const qint32 id = currentID();
    if (id == 0)
        return;
    const QString guid = rs.field(QStringLiteral("mGUID")).toString();
    const QString label = rs.field(1).toString();
    const long position = rs.absolutePosition();
    const int answer =
        DialogService::msgBox(QString::fromUtf8("Möchten Sie diesen/diese ") +
                                  Module1::ncSchnitt() + QString::fromUtf8(" löschen?"),
                              MsgStyle::YesNo | MsgStyle::Question,
                              QString::fromUtf8("Bitte Löschoperation bestätigen!"));
    if (answer != MsgResult::Yes) {
        BfnListFuellen();
        fillSchnittNr();
        return;
    }
    // The trench, the rows that only hang on it, the deletion log and its
    // outlines go together or not at all.
    if (!SpatialRecords::deleteRecord(
            scope, QStringLiteral("tbSchnitt"), QStringLiteral("SchnittID"), id, guid, label,
            {QStringLiteral("DELETE FROM tbSchnittKomplexZO WHERE SchnittID = ?"),
             QStringLiteral("DELETE FROM tbSchnittZuordnung WHERE SchnittID = ?")},
            {3}))
        return;
    if (!SpatialRecords::showAfterDeletion(scope, *this, position))
        return;
    scope.step([&] {
        BfnListFuellen();
        fillSchnittNr();
    });
}

void frmSchnitt::fillComplexList(const Recordset &rows)
{
    mHelper::ValueTable headers;
    headers.resize(0, 2, 0, 1);
    headers.at(0, 0) = FieldValue(QStringLiteral("ID"));
    headers.at(0, 1) = FieldValue(1);
    headers.at(1, 0) = FieldValue(QStringLiteral("Bezeichnung"));
    headers.at(1, 1) = FieldValue(0);
    Navigation::fillListWithRsOH(rows, LVBfnKomplex, headers, 0, QStringLiteral("Neu..."), false,
                                 true, false, 0, true, true);
}

void frmSchnitt::fillComplexListForNewTrench()
{
    fillComplexList(Navigation::executeSQL(
        QStringLiteral("SELECT BfnKomplexID, BfnKomplexNr FROM tbBfnKomplex WHERE 1 = 0")));
    for (int i = 0; i < LVBfnKomplex->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = LVBfnKomplex->topLevelItem(i);
        item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    LVBfnKomplex->clearSelection();
    LVBfnKomplex->setCurrentItem(nullptr);
}

void frmSchnitt::btnflaeche_Click(int index)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnflaeche_Click(Index As Integer)"));
    scope.param(QStringLiteral("Index"), index);
    if (index < 0 || index > 3)
        return;
    bool go = false;
    scope.step([&] { go = checkChanged(); });
    const qint32 id = currentID();
    // A trench without id (being added) has no areas to open or add to.
    if (!go || id == 0)
        return;
    const qint32 art = index % 2 == 0 ? 1 : 2;
    const bool isNew = index >= 2;
    scope.step([&] {
        Navigation::setGotoFlaeche(id, art, isNew, 0);
        SpatialWindow::openWithPendingId(28, true);
    });
}

bool frmSchnitt::complexListEvent(QEvent *event)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVBfnKomplex_Mouse()"));
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The item under the mouse is selected, whichever button; empty
        // space selects nothing, so that a double-click there does nothing.
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        scope.step([&] {
            QTreeWidgetItem *item = LVBfnKomplex->itemAt(pos);
            if (item && !(item->flags() & Qt::ItemIsEnabled))
                item = nullptr;
            LVBfnKomplex->clearSelection();
            LVBfnKomplex->setCurrentItem(item);
            if (item)
                item->setSelected(true);
        });
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        scope.step([&] {
            Navigation::LVAutoTool(LVBfnKomplex, float(Twips::fromPixels(pos.x())),
                                   float(Twips::fromPixels(pos.y())),
                                   QString::fromUtf8("Um den Eintrag zu löschen machen Sie einen "
                                                     "Doppelklick auf den Eintrag"),
                                   false);
        });
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            scope.step([&] { complexContextMenu(); });
        return true;
    case QEvent::MouseButtonDblClick:
        scope.step([&] {
            if (Module1::isUserAllowedToWrite(RightSchnitt, m_asgID) &&
                !LVBfnKomplex->selectedItems().isEmpty())
                LVBfnKomplex_ItemDblClick();
        });
        return true;
    default:
        return false;
    }
}

void frmSchnitt::complexContextMenu()
{
    if (LVBfnKomplex->topLevelItemCount() == 0)
        return;
    const QList<QTreeWidgetItem *> selected = LVBfnKomplex->selectedItems();
    if (selected.isEmpty() || selected.first()->text(0).contains(QLatin1String("Neu")))
        return;
    QObject *main = Module1::mainWindow();
    auto *menu = main ? main->findChild<QMenu *>(QStringLiteral("mnuPopUpQuelleBfnK")) : nullptr;
    auto *entry =
        main ? main->findChild<QAction *>(QStringLiteral("mnuGehezuQuelleBfnK")) : nullptr;
    if (!menu || !entry)
        return;
    Navigation::setGotoID(selected.first()->text(0));
    // The mark of an earlier choice must not keep this id pending.
    entry->setProperty("Tag", QStringLiteral("0"));
    menu->setDefaultAction(entry);
    UiServices::popupMenu(menu);
    // The complex window marks the entry "0" once it took the id; an entry
    // not chosen leaves nothing pending.
    const QString tag = entry->property("Tag").toString();
    if (tag.isEmpty() || tag == QLatin1String("0"))
        Navigation::setGotoID(QString());
}

void frmSchnitt::LVBfnKomplex_ItemDblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVBfnKomplex_ItemDblClick()"));
    const qint32 id = currentID();
    const QList<QTreeWidgetItem *> selected = LVBfnKomplex->selectedItems();
    if (id == 0 || selected.isEmpty())
        return;
    const QString text = selected.first()->text(0);
    bool any = false;
    scope.step([&] {
        const qint32 asg = Module1::nzLong(rs.field(QStringLiteral("SchnittAsgNr")));
        any = Navigation::existsRecord(QStringLiteral("tbBfnKomplex"),
                                       QStringLiteral(" WHERE BfnKomplexAsg = ") +
                                           QString::number(asg),
                                       QStringLiteral("BfnKomplexID"));
    });
    if (scope.left())
        return;
    if (!any) {
        DialogService::msgBox(QStringLiteral("Sie haben keine(n) ") + Module1::ncNameKomplex() +
                              QStringLiteral(" eingegeben!\rGeben sie erst mindestens einen ein."));
        return;
    }
    scope.step([&] {
        Navigation::setGotoSub(id, text.contains(QLatin1String("Neu")) ? 0 : text.toInt(), 0);
    });
    scope.step([&] { Navigation::LoadNewDoc(38, false); });
    scope.step([&] { BfKompListFuellen(); });
}

bool frmSchnitt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LVBfnKomplex->viewport())
        return complexListEvent(event);
    return RecordWindow::eventFilter(watched, event);
}

#include "moc_frmSchnitt.cpp"
