#include "frmFlaeche.h"

#include "LinkedLists.h"
#include "SpatialFields.h"
#include "SpatialRecords.h"
#include "SpatialWindow.h"
#include "controls/TransparentImage.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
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
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr qint32 RightFlaeche = 6;
constexpr int AreaGap = 135; // left edge of the navigation bar

// In the order the writer assigns them; the last is the level.
const char *const NumberColumns[9] = {"FlaecheKoord1X", "FlaecheKoord1Y", "FlaecheKoord2X",
                                      "FlaecheKoord2Y", "FlaecheKoord3X", "FlaecheKoord3Y",
                                      "FlaecheKoord4X", "FlaecheKoord4Y", "FlaecheNiveau"};

const QString &hintPrefix()
{
    static const QString prefix = QString::fromUtf8("  -  Nächste Profil-Nummer: ");
    return prefix;
}

bool isEmptyNotAdding(const Recordset &r)
{
    return r.isOpen() && r.isBOF() && r.isEOF() && r.editMode() != EditMode::Add;
}

using SpatialWindow::frame;
using SpatialWindow::label;
using SpatialWindow::textBox;

const SpatialLayout::Design &design()
{
    static const SpatialLayout::Design d = [] {
        SpatialLayout::Design r;
        r.Frame1 = QRect(10320, 240, 2655, 7455);
        r.Frame2 = QRect(AreaGap, 7680, 14415, 735);
        r.Frame3 = QRect(135, 240, 9735, 7455);
        r.Frame4 = QRect(13200, 240, 1575, 7455);
        r.LabelAusgrabung = QRect(360, 240, 9180, 300);
        r.nameBox = QRect(360, 1215, 3495, 315);
        r.txtBeschreibung = QRect(4800, 2055, 4695, 5205);
        r.LVBfn = QRect(210, 480, 2280, 2985);
        r.LVQuellen = QRect(210, 3795, 2280, 3285);
        return r;
    }();
    return d;
}

} // namespace

frmFlaeche::frmFlaeche(QWidget *parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmFlaeche"));
    resize(Twips::size(15240, 9825));
    const SpatialLayout::Design &d = design();

    Frame3 = frame(this, "Frame3", d.Frame3);
    LabelAusgrabung = label(Frame3, QStringLiteral("LabelAusgrabung"),
                            QStringLiteral("Keine Ausgrabung"), 360, 240, 9180);
    LabelAusgrabung->setGeometry(Twips::toPixels(d.LabelAusgrabung));
    QFont bold = LabelAusgrabung->font();
    bold.setBold(true);
    LabelAusgrabung->setFont(bold);

    label(Frame3, QStringLiteral("lblFieldLabel(4)"), QStringLiteral("Bezeichnung"), 360, 960,
          3495);
    txtFlaecheName = textBox(Frame3, "txtFlaecheName", 360, 1215, 3495);
    label(Frame3, QStringLiteral("lblFieldLabel(3)"), QStringLiteral("angelegt am"), 4800, 960);
    txtAngelegt = textBox(Frame3, "txtAngelegt", 4800, 1215, 1575);
    label(Frame3, QStringLiteral("lblFieldLabel(8)"), QStringLiteral("Beschreibung"), 4800, 1800);
    txtBeschreibung = new QPlainTextEdit(Frame3);
    txtBeschreibung->setObjectName(QStringLiteral("txtBeschreibung"));
    txtBeschreibung->setGeometry(Twips::toPixels(d.txtBeschreibung));

    QLineEdit *x[4];
    QLineEdit *y[4];
    SpatialWindow::cornerBoxes(Frame3, x, y);
    for (int c = 0; c < 4; ++c) {
        txtNumber[2 * c] = x[c];
        txtNumber[2 * c + 1] = y[c];
    }
    lblNiveau =
        label(Frame3, QStringLiteral("lblFieldLabel(6)"), QStringLiteral("Niveau"), 360, 5520);
    txtNiveau = textBox(Frame3, "txtNiveau", 495, 5760, 1455);
    txtNumber[8] = txtNiveau;

    Frame1 = frame(this, "Frame1", d.Frame1);
    label(Frame1, QStringLiteral("lblFieldLabel(7)"), QStringLiteral("zugehörige Befunde"), 210,
          225, 2280);
    LVBfn = new ExListView(Frame1);
    LVBfn->setObjectName(QStringLiteral("LVBfn"));
    LVBfn->setGeometry(Twips::toPixels(d.LVBfn));
    label(Frame1, QStringLiteral("lblQuelleLabel(21)"), QStringLiteral("Verknüpfte Quellen"), 210,
          3555, 2280);
    LVQuellen = new ExListView(Frame1);
    LVQuellen->setObjectName(QStringLiteral("LVQuellen"));
    LVQuellen->setGeometry(Twips::toPixels(d.LVQuellen));
    m_listEvents = new LinkedLists::Events(this, LVBfn, LVQuellen, Frame1);

    // The trench button on top; the two kind buttons share the place below
    // it, only one of them is shown.
    Frame4 = frame(this, "Frame4", d.Frame4);
    const struct
    {
        const char *caption;
        int top;
    } sideButtons[3] = {{"Fläche", 1080}, {"Profile", 1080}, {"Schnitt", 480}};
    for (int i = 0; i < 3; ++i) {
        btnflaeche[i] = new QPushButton(QString::fromUtf8(sideButtons[i].caption), Frame4);
        btnflaeche[i]->setObjectName(QStringLiteral("btnflaeche(%1)").arg(i));
        btnflaeche[i]->setAutoDefault(false);
        btnflaeche[i]->setGeometry(Twips::rect(480, sideButtons[i].top, 855, 375));
        connect(btnflaeche[i], &QPushButton::clicked, this, [this, i] { btnflaeche_Click(i); });
        TransparentImage1[i] = new TransparentImage(Frame4);
        TransparentImage1[i]->setObjectName(QStringLiteral("TransparentImage1(%1)").arg(i));
        TransparentImage1[i]->setGeometry(Twips::rect(120, sideButtons[i].top + 70, 255, 255));
    }

    Frame2 = frame(this, "Frame2", d.Frame2);
    const SpatialWindow::BottomBar bar = SpatialWindow::bottomBar(*this, Frame2, "CBFlPGeheZu");
    btnGehZu = bar.btnGehZu;
    CBFlPGeheZu = bar.combo;
    btnSpeichern = bar.btnSpeichern;
    connect(btnGehZu, &QPushButton::clicked, this, [this] { btnGehZu_Click(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });

    connect(txtFlaecheName, &QLineEdit::textChanged, this, [this] {
        markChanged();
        mHelper::checkTextLength(txtFlaecheName, QStringLiteral("Die Bezeichnung"), 255, true);
    });
    connect(txtBeschreibung, &QPlainTextEdit::textChanged, this, [this] {
        markChanged();
        mHelper::checkTextLengthU(txtBeschreibung, QStringLiteral("Die Beschreibung"), 4000, true);
    });
    connect(txtAngelegt, &QLineEdit::textChanged, this, [this] { markChanged(); });
    for (QLineEdit *box : txtNumber) {
        connect(box, &QLineEdit::textChanged, this, [this] { markChanged(); });
        FocusValidation::attach(box, [box] { return SpatialWindow::numberBoxLeft(box); });
    }
    // Enter stores a new record only until its number has been left.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        if (old == txtFlaecheName)
            btnAktualisieren->setDefault(false);
    });
    Twips::fitCaptions(this);
}

QString frmFlaeche::kindWord(qint32 art)
{
    return art == 1 ? Module1::ncFlaeche() : Module1::ncProfil();
}

QIcon frmFlaeche::kindIcon(qint32 art)
{
    // An area is a plane seen from above, a profile a section through the
    // layers.
    QPixmap pic(16, 16);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    if (art == 1) {
        p.setPen(QColor(0x40, 0x30, 0x10));
        p.setBrush(QColor(0xc8, 0xa0, 0x60));
        p.drawRect(2, 2, 11, 11);
    } else {
        const QColor layers[3] = {QColor(0xa0, 0x80, 0x50), QColor(0xc8, 0xa0, 0x60),
                                  QColor(0x70, 0x58, 0x38)};
        for (int i = 0; i < 3; ++i)
            p.fillRect(1, 2 + 4 * i, 14, 4, layers[i]);
    }
    p.end();
    return QIcon(pic);
}

QString frmFlaeche::changedTitle() const
{
    return kindWord(m_art);
}

QString frmFlaeche::changeAuditTable() const
{
    return QStringLiteral("tbFlaeche");
}

void frmFlaeche::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { initializeButtons(); });
    scope.step([&] {
        m_schnittID = Navigation::flaecheSchnittID();
        // Any kind but profiles is an area, also for the rows the window
        // lists and writes.
        m_art = Navigation::flaecheArt() == 2 ? 2 : 1;
        // The excavation is the trench's, not whichever is current now.
        m_asgID = Navigation::aktAsgID();
        if (m_schnittID != 0) {
            Recordset t = Navigation::executeSQL(
                QStringLiteral("SELECT SchnittAsgNr FROM tbSchnitt WHERE SchnittID = ?"),
                {m_schnittID});
            if (!t.isEOF() && !Navigation::isEmptyValue(t.field(0)))
                m_asgID = t.field(0).toLong();
        }
    });
    scope.step([&] {
        const QString condition = QStringLiteral("WHERE FlaecheSchnittNr = ") +
                                  QString::number(m_schnittID) +
                                  QStringLiteral(" AND FlaecheArt = ") + QString::number(m_art);
        const QString order = QStringLiteral("ORDER BY Sort1, Sort2, Sort3, FlaecheNr");
        rs = Module1::openMyDatabase(QStringLiteral("tbFlaeche"), false, condition, order);
        if (!rs.isOpen())
            rs = Module1::openMyDatabase(QStringLiteral("tbFlaeche"), false, condition, order);
    });
    scope.step([&] {
        btnflaeche[2]->setText(Module1::ncSchnitt());
        btnflaeche[1]->setText(Module1::ncProfil());
        btnflaeche[0]->setText(Module1::ncFlaeche());
    });
    scope.step([&] {
        setProperty("HelpContextID", helpContextID());
        const bool areas = m_art == 1;
        // The other kind's button: profiles from an area window, areas
        // from a profile window; none without a trench.
        const bool switches = m_schnittID != 0;
        btnflaeche[1]->setVisible(switches && areas);
        TransparentImage1[1]->setVisible(switches && areas);
        btnflaeche[0]->setVisible(switches && !areas);
        TransparentImage1[0]->setVisible(switches && !areas);
        txtNiveau->setVisible(areas);
        lblNiveau->setVisible(areas);
        setWindowIcon(kindIcon(m_art));
    });
    if (!rs.isOpen())
        return;
    // The request for a new record belongs to this opening, whether or not
    // it is used: a later plain opening must not start adding again.
    const bool wantNew = Navigation::gotoNew();
    Navigation::setGotoNew(false);
    scope.step([&] {
        if (rs.isBOF() && rs.isEOF()) {
            btnAdd_Click();
        } else {
            rs.setSort(QStringLiteral("Sort1, Sort2, Sort3, FlaecheNr"));
            if (m_schnittID != 0 && wantNew)
                btnAdd_Click();
        }
    });
    if (!rs.isOpen() || (rs.recordCount() == 0 && !isAdding()))
        return;
    scope.step([&] { fillFlaecheNr(); });
    scope.step([&] {
        Navigation::resetStatus();
        Navigation::showCountRs(rs, 0);
    });
    contentChanged = false;
}

bool frmFlaeche::mayWrite()
{
    if (!Module1::isUserAllowedToWrite(RightFlaeche, m_asgID))
        return false;
    if (m_schnittID == 0) {
        // Records of no trench would be lost to every trench.
        DialogService::msgBox(QStringLiteral("Bitte erst eine(n) ") + Module1::ncSchnitt() +
                              QStringLiteral(" auswählen!"));
        if (isEmptyNotAdding(rs))
            QMetaObject::invokeMethod(
                this, [this] { unloadForm(); }, Qt::QueuedConnection);
        return false;
    }
    return true;
}

void frmFlaeche::prepareNewRecord()
{
    Navigation::clearExListView(LVBfn);
    Navigation::clearExListView(LVQuellen);
    clearTxtBoxes();
}

void frmFlaeche::Form_Activate()
{
    if (isEmptyNotAdding(rs) && !isAdding() &&
        !Module1::isUserAllowedToWrite(RightFlaeche, m_asgID)) {
        DialogService::msgBox(QStringLiteral("Es ist kein Datensatz vorhanden und Sie haben nicht "
                                             "die Berechtigung einen neuen anzulegen.\r\n"
                                             "Das Fenster wird geschlossen."));
        unloadForm();
        return;
    }
    mHelper::setToolbarButton(6);
    setEditRights();
    checkChanged();
    const QString pending = Navigation::gotoID();
    if (Navigation::isEmptyValue(FieldValue(pending))) {
        if (rs.isOpen() && rs.editMode() != EditMode::Add) {
            Navigation::showCountRs(rs, 0);
            BfnListFuellen();
        }
    } else {
        Navigation::setGotoID(QString());
        geheZu(pending.toInt());
        Navigation::setMainMenuTag("mnuPopUpGehezuFlaeche", QStringLiteral("0"));
    }
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
}

void frmFlaeche::initializeButtons()
{
    RecordWindow::initializeButtons();
}

void frmFlaeche::setEditRights()
{
    const bool allowed = Module1::isUserAllowedToWrite(RightFlaeche, m_asgID);
    Frame3->setEnabled(allowed);
    btnAdd->setEnabled(allowed);
    if (!isAdding())
        btnDelete->setEnabled(allowed && onRowOrAdding(rs));
}

void frmFlaeche::clearTxtBoxes()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearTxtBoxes()"));
    const bool wasReading = isReading;
    isReading = true;
    scope.step([&] {
        txtFlaecheName->clear();
        txtAngelegt->clear();
        txtBeschreibung->clear();
        for (QLineEdit *box : txtNumber)
            box->clear();
    });
    isReading = wasReading;
    btnSpeichern->setEnabled(false);
    contentChanged = false;
}

void frmFlaeche::showNextProfileHint()
{
    const QString n = Navigation::getSQLResult(
        QStringLiteral("Max(tbFlaeche.Sort1)"), QStringLiteral("tbSchnitt, tbFlaeche"),
        QStringLiteral("SchnittAsgNr = ") + QString::number(m_asgID) +
            QStringLiteral(" AND SchnittID = FlaecheSchnittNr AND FlaecheArt = 2"));
    QString status = Navigation::statusText(1);
    // A hint from an earlier showing of the record is replaced, not doubled.
    const int earlier = status.indexOf(hintPrefix());
    if (earlier >= 0)
        status.truncate(earlier);
    Navigation::setStatusText(1, status + hintPrefix() +
                                     QString::number(n.trimmed().toLongLong() + 1));
}

bool frmFlaeche::leseDaten()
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
        const FieldValue nr = value("FlaecheNr");
        if (!Navigation::isEmptyValue(nr, true))
            txtFlaecheName->setText(nr.toString());
    });
    scope.step([&] {
        const FieldValue schnitt = value("FlaecheSchnittNr");
        if (Navigation::isEmptyValue(schnitt))
            return;
        const qint32 art = value("FlaecheArt").toLong();
        LabelAusgrabung->setText(Navigation::getAsgName(m_asgID) + QStringLiteral(" - ") +
                                 kindWord(art) + QLatin1Char(' ') + value("FlaecheNr").toString() +
                                 QStringLiteral(" in ") + Module1::ncSchnitt() + QLatin1Char(' ') +
                                 Navigation::getSchnittName(schnitt.toLong()));
        const QIcon icon = kindIcon(art);
        setWindowIcon(icon);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->setWindowIcon(icon);
    });
    scope.step([&] {
        const FieldValue text = value("FlaecheBemerkung");
        txtBeschreibung->setPlainText(Navigation::isEmptyValue(text) ? QString() : text.toString());
    });
    scope.step(
        [&] { txtAngelegt->setText(SpatialFields::createdDateDisplay(value("FlaecheAnlage"))); });
    scope.step([&] {
        for (int i = 0; i < 9; ++i)
            txtNumber[i]->setText(SpatialFields::coordinateDisplay(value(NumberColumns[i])));
    });
    scope.step([&] { fillQuellen(); });
    scope.step([&] {
        Navigation::lockWindowRedraw(btnSpeichern, false);
        btnSpeichern->setEnabled(false);
    });
    isReading = wasReading;
    contentChanged = false;
    setEditRights();
    if (m_art == 2)
        scope.step([&] { showNextProfileHint(); });
    return true;
}

bool frmFlaeche::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function schreibeDaten() As Boolean"));
    // A number box may still hold a non-number when the writer runs before
    // the box was left (Ctrl+S, the change question): refuse before
    // anything reaches the row.
    double numbers[9] = {};
    if (!SpatialWindow::readNumberBoxes(txtNumber, 9, numbers))
        return false;
    mHelper::checkTextLength(txtFlaecheName, QStringLiteral("Die Bezeichnung"), 255, false);
    const QString nr = txtFlaecheName->text();
    const QString retry = QString::fromUtf8("\r\nDrücken Sie OK, um es zu wiederholen.");
    if (nr.isEmpty()) {
        DialogService::msgBox(QStringLiteral("Sie müssen eine Bezeichnung eingeben.") + retry,
                              MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        return false;
    }
    bool refused = true;
    scope.step([&] {
        const FieldValue rowSchnitt = rs.field(QStringLiteral("FlaecheSchnittNr"));
        const qint32 schnitt =
            Navigation::isEmptyValue(rowSchnitt) ? m_schnittID : rowSchnitt.toLong();
        const qint32 found = Navigation::isDoubleName(
            QStringLiteral("tbFlaeche"), QStringLiteral("FlaecheNr"), nr,
            QStringLiteral("FlaecheSchnittNr"), schnitt, QStringLiteral("FlaecheArt"), m_art);
        const qint32 own = Module1::nzLong(rs.field(QStringLiteral("FlaecheID")));
        if (found != 0 && found != own) {
            DialogService::msgBox(kindWord(m_art) + QLatin1Char(' ') + nr +
                                      QStringLiteral(" existiert schon, geben Sie bitte eine "
                                                     "andere Bezeichnung ein.") +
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
            Module1::nzValue(rs.field(QStringLiteral("FlaecheNr")), FieldValue(nr)).toString();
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
        rs.setValue(QStringLiteral("FlaecheNr"), FieldValue(nr));
        Navigation::setSortKeys(rs, QStringLiteral("FlaecheNr"));
        result = true;
    });
    scope.step([&] { rs.setValue(QStringLiteral("FlaecheSchnittNr"), FieldValue(m_schnittID)); });
    scope.step([&] {
        for (int i = 0; i < 9; ++i)
            rs.setValue(QLatin1String(NumberColumns[i]), FieldValue(numbers[i]));
    });
    scope.step([&] {
        SpatialWindow::writeDescription(rs, QStringLiteral("FlaecheBemerkung"), txtBeschreibung,
                                        QStringLiteral("Die Beschreibung"));
    });
    scope.step([&] {
        if (!SpatialWindow::writeCreatedDate(rs, QStringLiteral("FlaecheAnlage"), txtAngelegt))
            result = false;
    });
    scope.step([&] { rs.setValue(QStringLiteral("FlaecheArt"), FieldValue(m_art)); });
    if (scope.left())
        return false;
    return result;
}

void frmFlaeche::btnSpeichern_Click()
{
    if (storeEdits(changeAuditTable())) {
        fillFlaecheNr();
        showRecord();
        Navigation::showCountRs(rs, 0);
    }
}

void frmFlaeche::afterSave(bool added)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    if (!added)
        return;
    scope.step([&] {
        mHelper::writeProtokoll(QStringLiteral("tbFlaeche"), rs.field(0).toLong(),
                                rs.field(1).toString(), QStringLiteral("angelegt"));
    });
    scope.step([&] { BfnListFuellen(); });
    scope.step([&] { fillFlaecheNr(); });
    enableSwitching(true);
}

void frmFlaeche::fillFlaecheNr()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillFlaecheNr()"));
    scope.step([&] {
        SpatialWindow::fillGoTo(
            Navigation::executeSQL(
                QStringLiteral("SELECT  FlaecheID, FlaecheNr FROM tbFlaeche WHERE "
                               "FlaecheSchnittNr = ? AND FlaecheArt = ? ORDER BY "
                               "tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3, FlaecheNr;"),
                {m_schnittID, m_art}),
            CBFlPGeheZu);
    });
}

void frmFlaeche::btnGehZu_Click()
{
    const qint32 id = SpatialWindow::chosenID(CBFlPGeheZu);
    if (!checkChanged())
        return;
    if (id == 0) {
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        return;
    }
    geheZu(id);
    BfnListFuellen();
    Navigation::showCountRs(rs, 0);
}

void frmFlaeche::geheZu(qint32 flaecheID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(FlaecheID As long)"));
    scope.param(QStringLiteral("FlaecheID"), FieldValue(flaecheID));
    if (flaecheID == 0) {
        DialogService::msgBox(QStringLiteral("Erst ") + kindWord(m_art) +
                              QStringLiteral(" auswählen!"));
        return;
    }
    scope.step([&] {
        if (!SpatialWindow::findRecord(rs,
                                       QStringLiteral("FlaecheID = ") + QString::number(flaecheID)))
            return;
        BfnListFuellen();
        Navigation::showCountRs(rs, 0);
        Navigation::enableNaviButtons(*this);
        setEditRights();
    });
}

void frmFlaeche::btnflaeche_Click(int index)
{
    auto scope = ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("btnflaeche_Click"));
    scope.step([&] {
        if (!checkChanged())
            return;
        if (index == 0 || index == 1) {
            Navigation::setGotoFlaeche(m_schnittID, index == 0 ? 1 : 2, false, 0);
            SpatialWindow::openWithPendingId(28, true);
            return;
        }
        Navigation::setGotoAsg(m_asgID, false, m_schnittID);
        SpatialWindow::openWithPendingId(27, true);
    });
}

bool frmFlaeche::previewKey(QKeyEvent *event)
{
    return SpatialRecords::previewRecordKeys(event, *this, [this] { btnSpeichern_Click(); });
}

void frmFlaeche::showEvent(QShowEvent *event)
{
    RecordWindow::showEvent(event);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowIcon(windowIcon());
    SpatialWindow::maximiseOnce(this, m_maximized);
}

SpatialLayout::Rects frmFlaeche::layoutFor(int W, int H, int m)
{
    return SpatialLayout::layoutFor(W, H, m, design());
}

void frmFlaeche::moveControls()
{
    SpatialLayout::apply(
        layoutFor(Twips::fromPixels(width()), Twips::fromPixels(height()),
                  qRound(mHelper::frameMargin())),
        {Frame1, Frame2, Frame3, Frame4, txtBeschreibung, LVBfn, LVQuellen, LabelAusgrabung});
}

void frmFlaeche::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    if (SpatialLayout::laysOut(this))
        moveControls();
}

qint32 frmFlaeche::currentID() const
{
    if (!onRowOrAdding(rs) || rs.editMode() == EditMode::Add)
        return 0;
    const FieldValue id = rs.field(QStringLiteral("FlaecheID"));
    return Navigation::isEmptyValue(id) ? 0 : id.toLong();
}

void frmFlaeche::fillFeatureList()
{
    const qint32 id = currentID();
    if (id != 0)
        LinkedLists::fillFeatures(LVBfn, QStringLiteral("tbFlaechenZuordnung"),
                                  QStringLiteral("FlaecheID"), id);
}

void frmFlaeche::BfnListFuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub BfnListFuellen()"));
    scope.step([&] { fillFeatureList(); });
    scope.step([&] { showRecord(); });
}

void frmFlaeche::fillQuellen()
{
    const qint32 id = currentID();
    if (id != 0)
        LinkedLists::fillSources(LVQuellen, id, 396, m_asgID);
}

bool frmFlaeche::checkBoundData()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function checkBoundData() As Boolean"));
    // The tables decide, not the lists: those show only what belongs to the
    // window's excavation and to features that still exist.
    const qint32 id = currentID();
    if (id == 0)
        return false;
    bool bound = true;
    scope.step([&] {
        const QString n = QString::number(id);
        bound = Navigation::existsRecord(
                    QStringLiteral("tbFlaechenZuordnung"),
                    QStringLiteral(" WHERE FlaecheID = ") + n +
                        QStringLiteral(" AND BfnID IN (SELECT BfnID FROM tbBefund)")) ||
                Navigation::existsRecord(QStringLiteral("tbQuellenBezug"),
                                         QStringLiteral(" WHERE QuellenBezugKategorie = 396 AND "
                                                        "BezugID = ") +
                                             n) ||
                Navigation::existsRecord(QStringLiteral("tbFundGrp"),
                                         QStringLiteral(" WHERE FndFlaeche = ") + n);
    });
    return bound;
}

void frmFlaeche::moveButton_Click(const QString &name)
{
    RecordWindow::moveButton_Click(name);
    fillFeatureList();
}

void frmFlaeche::enableSwitching(bool on)
{
    for (QWidget *c : {static_cast<QWidget *>(btnGehZu), static_cast<QWidget *>(CBFlPGeheZu),
                       static_cast<QWidget *>(btnflaeche[0]), static_cast<QWidget *>(btnflaeche[1]),
                       static_cast<QWidget *>(btnflaeche[2])})
        c->setEnabled(on);
}

void frmFlaeche::btnAdd_Click()
{
    const bool cancelling = isAdding();
    RecordWindow::btnAdd_Click();
    if (cancelling) {
        if (rs.isOpen())
            fillFeatureList();
        enableSwitching(true);
        return;
    }
    if (!isAdding())
        return;
    enableSwitching(false);
    LabelAusgrabung->setText(kindWord(m_art) + QStringLiteral(" von ") + Module1::ncSchnitt() +
                             QLatin1Char(' ') + Navigation::getSchnittName(m_schnittID));
}

void frmFlaeche::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    const qint32 id = currentID();
    if (id == 0)
        return;
    if (checkBoundData()) {
        DialogService::msgBox(QStringLiteral("Es stehen noch andere Daten mit ") +
                              kindWord(rs.field(QStringLiteral("FlaecheArt")).toLong()) +
                              QString::fromUtf8(" in Beziehung. Löschen Sie erst die Bezüge!"));
        return;
    }
    const QString guid = rs.field(QStringLiteral("mGUID")).toString();
    const QString label = rs.field(1).toString();
    const long position = rs.absolutePosition();
    const int answer =
        DialogService::msgBox(QString::fromUtf8("Möchten Sie diesen Eintrag löschen?"),
                              MsgStyle::YesNo | MsgStyle::Question,
                              QString::fromUtf8("Bitte Löschoperation bestätigen!"));
    if (answer != MsgResult::Yes) {
        BfnListFuellen();
        fillFlaecheNr();
        return;
    }
    // Assignment rows of features that no longer exist go with the record.
    const bool deleted = SpatialRecords::deleteRecord(
        scope, QStringLiteral("tbFlaeche"), QStringLiteral("FlaecheID"), id, guid, label,
        {QStringLiteral("DELETE FROM tbFlaechenZuordnung WHERE FlaecheID = ?")}, {4, 11});
    if (!deleted)
        return;
    if (!SpatialRecords::showAfterDeletion(scope, *this, position))
        return;
    scope.step([&] {
        BfnListFuellen();
        fillFlaecheNr();
    });
}

#include "moc_frmFlaeche.cpp"
