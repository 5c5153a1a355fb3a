/*
 * Runs one shared dialog that edits a single database row in one of three modes, chosen by
 * formTyp: 1 for tbWarenart, 2 for tbRestBearbSchritte, 3 for tbFndEigenschaftenBild. Each opening
 * function puts its row into rs and sets the fields of its mode; after that Form_Load resets the
 * controls, setModeLayout arranges them and the dialog is executed. Modes 1 and 2 fill their
 * combos on activation and read the row at the end of the main combo's fill, while mode 3 has no
 * combos and reads it before the dialog shows. A change of DCGattung passes through selGattung
 * into the detail combo. Because the same object serves every opening, a field that an opening
 * does not set keeps its earlier value, so resets and their order matter.
 */
#include "frmWarenart.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core/mCreateGUID.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ImageView.h"
#include "core_ui/ListView.h"
#include "core_ui/Twips.h"
#include "pictures/mHelpPic_load.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {

// The design places (twips) that mode 3 changes and every opening restores.
const QRect kWarenartBeschreibungRect(180, 4830, 3735, 1605);
const QRect kWarenartLabel4_1Rect(225, 4545, 1620, 255);
const QRect kWarenartPicRect(6720, 1020, 4290, 5420);

// The constants hold left, top, width and height in twips and are converted at each use, so that
// setModeLayout can do its arithmetic in twips before the conversion.
QRect warenartTwips(const QRect &r)
{
    return Twips::rect(r.left(), r.top(), r.width(), r.height());
}

} // namespace

frmWarenart &frmWarenart::instance()
{
    // The QPointer becomes null when the main window, as parent, deletes the dialog; the next call
    // then builds a new one instead of returning a dangling reference.
    static QPointer<frmWarenart> one;
    if (!one)
        one = new frmWarenart(qobject_cast<QWidget *>(Module1::mainWindow()));
    return *one;
}

frmWarenart::frmWarenart(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWarenart"));
    setWindowTitle(QStringLiteral("Warenart"));
    // Closed only through its own button: no system buttons in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    buildControls();
    setFixedSize(Twips::size(11190, 7125));
    Twips::fitCaptions(this);
}

void frmWarenart::buildControls()
{
    auto label = [this](const char *name, const char *caption, int l, int t, int w, int h) {
        auto *lbl = new QLabel(QString::fromUtf8(caption), this);
        lbl->setObjectName(QString::fromLatin1(name));
        // A width of 0 asks for a label as large as its text, as for lblWGName; the height is
        // ignored then.
        if (w > 0)
            lbl->setGeometry(Twips::rect(l, t, w, h));
        else {
            lbl->move(Twips::toPixels(l), Twips::toPixels(t));
            lbl->adjustSize();
        }
        return lbl;
    };
    auto combo = [this](const QString &name, int l, int t) {
        auto *c = new DataCombo(this);
        c->setObjectName(name);
        c->setGeometry(Twips::rect(l, t, 3735, 330));
        return c;
    };
    auto button = [this](const char *name, const char *caption, int l, int t, int w, int h) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips::rect(l, t, w, h));
        // In a QDialog push buttons are auto-default, so Return in the name field would otherwise
        // press one of them and could save or close.
        b->setAutoDefault(false);
        return b;
    };

    lblWGName = label("lblWGName", "Bezeichnung", 180, 120, 0, 0);
    txtWarengruppeName = new QLineEdit(this);
    txtWarengruppeName->setObjectName(QStringLiteral("txtWarengruppeName"));
    txtWarengruppeName->setGeometry(Twips::rect(180, 330, 10890, 315));
    // 210 high (255 in the design) so that the label ends where the combo begins.
    lblGattung = label("lblGattung", "Warenhauptgruppe", 180, 810, 1455, 210);
    DCGattung = combo(QStringLiteral("DCGattung"), 180, 1020);
    Label4[0] = label("Label4(0)", "Eigenschaften", 180, 1620, 1620, 255);
    DCDetailAuswahl[0] = combo(QStringLiteral("DCDetailAuswahl(0)"), 180, 1845);
    DCDetailAuswahl[1] = combo(QStringLiteral("DCDetailAuswahl(1)"), 180, 2295);
    LVDetail = new ListView(this);
    LVDetail->setObjectName(QStringLiteral("LVDetail"));
    LVDetail->setGeometry(Twips::rect(180, 2745, 3735, 1455));
    // The detail save runs from the check of a row; the button only carries it.
    btnDetailSpeichern = button("btnDetailSpeichern", "speichern", 3060, 4275, 855, 375);
    btnDetailSpeichern->setEnabled(false);
    btnDetailSpeichern->hide();
    Label4[1] = label("Label4(1)", "Beschreibung", 225, 4545, 1620, 255);
    txtBeschreibung = new QPlainTextEdit(this);
    txtBeschreibung->setObjectName(QStringLiteral("txtBeschreibung"));
    txtBeschreibung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtBeschreibung->setGeometry(warenartTwips(kWarenartBeschreibungRect));
    LVDetailAusgabe = new ListView(this);
    LVDetailAusgabe->setObjectName(QStringLiteral("LVDetailAusgabe"));
    LVDetailAusgabe->setGeometry(Twips::rect(4140, 1020, 2430, 5420));
    leadShowPic = new ImageView(this);
    leadShowPic->setObjectName(QStringLiteral("leadShowPic"));
    leadShowPic->setGeometry(warenartTwips(kWarenartPicRect));
    btnWGSpeichern = button("btnWGSpeichern", "WG speichern", 8415, 6600, 1215, 375);
    btnClose = button("btnClose", "schließen", 9795, 6600, 1215, 375);

    // textChanged also fires when the program sets the text, so a fill marks the dialog as changed
    // unless the signals of the field are blocked, as in Form_Load.
    connect(txtWarengruppeName, &QLineEdit::textChanged, this, [this] {
        isChanged = true;
        btnWGSpeichern->setEnabled(true);
    });
    connect(txtBeschreibung, &QPlainTextEdit::textChanged, this, [this] {
        isChanged = true;
        btnWGSpeichern->setEnabled(true);
    });
    connect(DCGattung, &DataCombo::Change, this, [this] { DCGattung_Change(); });
    // A mouse press on the main group already drops the first detail choice, before another group
    // is picked and even if none is.
    connect(DCGattung, &DataCombo::mouseDown, this, [this] {
        DCDetailAuswahl[0]->setBoundText(QStringLiteral("0"));
        DCDetailAuswahl[0]->setText(QString());
    });
    // Lets eventFilter see the Delete key before the combo handles it.
    DCGattung->installEventFilter(this);
    for (int i = 0; i < 2; ++i)
        connect(DCDetailAuswahl[i], &DataCombo::Change, this,
                [this, i] { DCDetailAuswahl_Change(i); });
    // itemChanged reports changes of text as well as of check marks, in whatever column; just
    // those of column 0 are passed on.
    connect(LVDetail, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int column) {
        if (column == 0)
            LVDetail_ItemCheck();
    });
    connect(leadShowPic, &ImageView::mouseUp, this, [this](int button, int, double, double) {
        if (button == ImageView::LeftButton)
            leadShowPic_Click();
    });
    connect(btnWGSpeichern, &QPushButton::clicked, this, [this] { btnWGSpeichern_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { Form_Unload(); });
}

// Undoes what mode 3 did to the shared dialog. Modes 1 and 2 set captions only, so without this
// call they would open with the name field disabled, the combos hidden and the description still
// enlarged.
void frmWarenart::restoreDesignLayout()
{
    setWindowTitle(QStringLiteral("Warenart"));
    lblGattung->setText(QStringLiteral("Warenhauptgruppe"));
    Label4[0]->setText(QStringLiteral("Eigenschaften"));
    btnWGSpeichern->setText(QStringLiteral("WG speichern"));
    txtBeschreibung->setGeometry(warenartTwips(kWarenartBeschreibungRect));
    Label4[1]->setGeometry(warenartTwips(kWarenartLabel4_1Rect));
    leadShowPic->setGeometry(warenartTwips(kWarenartPicRect));
    txtWarengruppeName->setEnabled(true);
    for (QWidget *w : coveredInPropertyMode())
        w->show();
    lblGattung->show();
}

// Hiding in setModeLayout and showing in restoreDesignLayout both go through this list, so a
// control added here is covered and brought back alike. lblGattung is not in it; both places
// handle it separately.
QList<QWidget *> frmWarenart::coveredInPropertyMode() const
{
    return {DCGattung,          Label4[0], DCDetailAuswahl[0],
            DCDetailAuswahl[1], LVDetail,  LVDetailAusgabe};
}

bool frmWarenart::isAdding() const
{
    return rs.isOpen() && rs.editMode() == EditMode::Add;
}

// ------------------------------------------------------------ opening

bool frmWarenart::showNewTemplateWA(qint32 &MID, const QString &sName, qint32 Sort, bool ausListe,
                                    qint16 UFG, qint16 MA, qint16 NZ)
{
    frmWarenart &d = instance();
    // These three values hold for one opening; Form_Activate sets them back to -1 at its end.
    d.UFG = UFG;
    d.MA = MA;
    d.NZ = NZ;
    // The condition matches no row: the query supplies the columns that addNew needs, without
    // loading data.
    d.rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbWarenart WHERE 1 = 0"));
    if (d.rs.isOpen()) {
        d.rs.addNew();
        if (Module1::dbKind() != 0)
            d.rs.setValue(QStringLiteral("mGUID"), FieldValue(mCreateGUID::newGUIDString()));
    }
    d.sortPos = Sort;
    d.templateName = sName;
    d.formTyp = 1;
    // fillMainDC binds DCGattung to this id, which makes it the preselected main group.
    d.templateID = MID;
    // When true, run() saves and unloads without showing the dialog first.
    d.ausListe = ausListe;
    d.btnDetailSpeichern->setEnabled(false);
    return d.run();
}

// Edits the row whose WarenartBezeichnung equals WGID. No row is added when none matches; the
// recordset is then open but empty.
bool frmWarenart::showAendernWA(qint32 &WGID)
{
    frmWarenart &d = instance();
    d.rs = Navigation::executeSQL(
        QStringLiteral("SELECT * FROM tbWarenart WHERE WarenartBezeichnung = ?"), {WGID});
    d.formTyp = 1;
    return d.run();
}

// The first argument is not used. hauptKat selects the rows of the material combo and the text in
// the title; MatID is the material preselected there, with 0 meaning none.
bool frmWarenart::showNewTemplateRest(qint32 /*MID*/, qint32 hauptKat, qint32 MatID)
{
    frmWarenart &d = instance();
    d.rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbRestBearbSchritte WHERE 1 = 0"));
    if (d.rs.isOpen()) {
        d.rs.addNew();
        if (Module1::dbKind() != 0)
            d.rs.setValue(QStringLiteral("mGUID"), FieldValue(mCreateGUID::newGUIDString()));
    }
    d.templateName = QStringLiteral("Neue Bearbeitungsfolge");
    d.MatID = MatID;
    d.hauptKat = hauptKat;
    d.formTyp = 2;
    return d.run();
}

bool frmWarenart::showAendernRest(qint32 RestID, qint32 hauptKat, qint32 MatID)
{
    frmWarenart &d = instance();
    d.rs = Navigation::executeSQL(
        QStringLiteral("SELECT * FROM tbRestBearbSchritte WHERE RestSchrittBezeichnung = ?"),
        {RestID});
    d.MatID = MatID;
    d.hauptKat = hauptKat;
    d.formTyp = 2;
    return d.run();
}

// Does not go through run(): with no combos to fill, fillMainDC is not called, so leseDaten has to
// be called here. Form_Load must come first, since it empties the name field and the description
// that are filled afterwards.
bool frmWarenart::showEigenschaften(qint32 AID, const QString &Bez)
{
    frmWarenart &d = instance();
    d.rs = Navigation::executeSQL(
        QStringLiteral("SELECT * FROM tbFndEigenschaftenBild WHERE AuswahlID = ?"), {AID});
    // BOF and EOF together mean that the query found no row. The first opening for an AuswahlID
    // therefore inserts one, and a later opening finds it and skips this block.
    if (d.rs.isOpen() && d.rs.isBOF() && d.rs.isEOF()) {
        // The row of a property is made when it is first opened, changed or not.
        d.rs.addNew();
        if (Module1::dbKind() != 0)
            d.rs.setValue(QStringLiteral("mGUID"), FieldValue(mCreateGUID::newGUIDString()));
        d.rs.setValue(QStringLiteral("AuswahlID"), FieldValue(AID));
        d.rs.setValue(QStringLiteral("EigenschaftAsgNr"), FieldValue(Navigation::aktAsgID()));
        d.rs.update();
        // Brings the stored row back into rs before leseDaten uses it. Kind 2 runs the query
        // again, which finds the new row by its AuswahlID; the other kinds refresh the rows
        // already held.
        if (Module1::dbKind() == 2)
            d.rs.requery();
        else
            d.rs.resync(AffectRecords::All);
    }
    d.Form_Load();
    d.txtWarengruppeName->setText(Bez);
    d.formTyp = 3;
    d.leseDaten();
    d.m_activatePending = true;
    d.setModeLayout();
    DialogService::instance().exec(&d);
    return d.showResult;
}

bool frmWarenart::run()
{
    Form_Load();
    // Armed once per opening and consumed by Form_Activate, so showing the dialog again during the
    // same opening does not refill it.
    m_activatePending = true;
    if (ausListe) {
        // List mode: the activation saves and unloads; the dialog is shown
        // only when a question of the unload keeps it open.
        Form_Activate();
        // A recordset still open after the activation is taken as the sign that the unload did not
        // go through. The pending flag is already cleared and ausListe is false by then, so
        // showing the dialog now does not save a second time.
        if (!isVisible() && rs.isOpen())
            DialogService::instance().exec(this);
        return showResult;
    }
    // The caption of the mode from the start, as the dialog is announced.
    setModeLayout();
    DialogService::instance().exec(this);
    return showResult;
}

void frmWarenart::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        m_closing = false;
        restoreDesignLayout();
        // Every opening starts from the design state of the controls; what
        // the program sets here raises no change.
        {
            // Without the blockers, clearing would run the change handlers: the two text fields
            // would mark the dialog as changed, and the combos would start refills with values
            // left from the previous opening.
            const QSignalBlocker b1(DCGattung), b2(DCDetailAuswahl[0]), b3(DCDetailAuswahl[1]),
                b4(txtWarengruppeName), b5(txtBeschreibung);
            DCGattung->clearRows();
            DCDetailAuswahl[0]->clearRows();
            DCDetailAuswahl[1]->clearRows();
            txtWarengruppeName->clear();
            txtBeschreibung->clear();
        }
        LVDetail->clearAll();
        LVDetailAusgabe->clearAll();
        // Set after the controls are cleared, so that the opening begins unchanged with the save
        // button off.
        isChanged = false;
        btnWGSpeichern->setEnabled(false);
        // The openings return this value, so the result is true unless something changes it while
        // the dialog runs.
        showResult = true;
    });
}

void frmWarenart::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activatePending)
        Form_Activate();
}

void frmWarenart::Form_Activate()
{
    // Cleared before anything else, so that a show event arriving during the activation does not
    // start it again.
    m_activatePending = false;
    setModeLayout();
    if (formTyp == 1 || formTyp == 2) {
        fillMainDC();
        // Has to follow fillMainDC, because in mode 1 it depends on the matched row and on
        // selGattung. The change of DCGattung may have filled the detail combo already; this call
        // covers the case where no change was raised, such as mode 2 with MatID 0.
        fillDetailDC();
    }
    setFocus();
    if (ausListe) {
        btnWGSpeichern_Click();
        // Only showNewTemplateWA assigns this flag from its argument. Left true, it would make the
        // next showAendernWA or sequence opening save and unload unseen.
        ausListe = false;
        Form_Unload();
    }
    // The other openings do not set these values and would inherit them from the last
    // showNewTemplateWA. They are reset after the list save, not before it.
    UFG = -1;
    MA = -1;
    NZ = -1;
}

// Can run twice in one opening, before the dialog is executed and again on activation. The
// rectangles are therefore computed from the design constants and not from the current geometry,
// which a second call would enlarge again.
void frmWarenart::setModeLayout()
{
    switch (formTyp) {
    case 1:
        setWindowTitle(QStringLiteral("Warenart"));
        lblGattung->setText(QStringLiteral("Warenhauptgruppe"));
        Label4[0]->setText(QStringLiteral("Eigenschaften"));
        btnWGSpeichern->setText(QStringLiteral("WG speichern"));
        break;
    case 2:
        setWindowTitle(QStringLiteral("Bearbeitungsfolge für ") +
                       Navigation::getAuswahlText(hauptKat));
        lblGattung->setText(QStringLiteral("Material"));
        Label4[0]->setText(QStringLiteral("Bearbeitungsschritte"));
        btnWGSpeichern->setText(QStringLiteral("BF speichern"));
        break;
    case 3: {
        setWindowTitle(QStringLiteral("Erweiterte Angaben für Fundeigenschaften"));
        QRect r = kWarenartBeschreibungRect;
        // Moves the top from 4830 up to 1020 and adds the difference of 3810 to the height: 1020 +
        // 5415 gives 6435, the same lower edge as 4830 + 1605 in the design.
        txtBeschreibung->setGeometry(
            warenartTwips(QRect(r.left(), 1020, r.width(), r.height() + 3810)));
        btnWGSpeichern->setText(QStringLiteral("speichern"));
        r = kWarenartLabel4_1Rect;
        // The label ends at 810 + 210 = 1020, exactly where the enlarged description begins.
        Label4[1]->setGeometry(warenartTwips(QRect(r.left(), 810, r.width(), 210)));
        txtWarengruppeName->setEnabled(false);
        r = kWarenartPicRect;
        // Moves the left edge from 6720 to 4140 and widens by the same 2580, so the right edge
        // stays at 11010.
        leadShowPic->setGeometry(warenartTwips(QRect(4140, r.top(), r.width() + 2580, r.height())));
        lblGattung->hide();
        // The description and the picture lie over these; they stay empty.
        for (QWidget *w : coveredInPropertyMode())
            w->hide();
        break;
    }
    default:
        break;
    }
    Twips::fitCaptions(this);
}

// ------------------------------------------------------------ combos

void frmWarenart::fillMainDC()
{
    // The steps are separate so that the error dialog can go on with the next one after a failure.
    // A failed query leaves rows closed, which is why isOpen is tested before the combo is bound.
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainDC()"));
    Recordset rows;
    scope.step([&] {
        if (formTyp == 1)
            rows = Navigation::executeSQL(QStringLiteral(
                "SELECT * FROM tbAuswahl WHERE AuswahlTypNr = 23 AND AuswahlNr = 1050 ORDER BY "
                "Sortierung, AuswahlKategorie"));
        else
            rows = Navigation::executeSQL(
                QStringLiteral("SELECT * FROM tbAuswahl WHERE AuswahlNr = ? AND AuswahlTypNr <> "
                               "900 ORDER BY Sortierung, AuswahlKategorie"),
                {hauptKat});
    });
    scope.step([&] {
        DCGattung->clearRows();
        if (rows.isOpen())
            DCGattung->setRowSource(rows, QStringLiteral("AuswahlKategorie"),
                                    QStringLiteral("AuswahlID"));
    });
    scope.step([&] {
        // Mode 1 binds whatever id the opening supplied, even one without a row. Mode 2 binds only
        // a material other than 0 and otherwise leaves the combo empty.
        if (formTyp == 1)
            setGattungBound(QString::number(templateID));
        else if (MatID != 0)
            setGattungBound(QString::number(MatID));
    });
    // The record is read last, when the combo has its rows and the preselection has been made.
    scope.step([&] { leseDaten(); });
}

// Carries an id to DCGattung_Change that the combo itself cannot report. If 57 is set, names no
// row and the shown text changes, the handler finds no match and puts "57" from m_gattungPreset
// into selGattung. The preset is cleared straight afterwards, so text typed later without a
// matching row gives an empty selGattung.
void frmWarenart::setGattungBound(const QString &value)
{
    // The change this raises (when the shown text changes) takes the value
    // set, also one that names no row.
    m_gattungPreset = value;
    DCGattung->setBoundText(value);
    m_gattungPreset.clear();
}

void frmWarenart::fillDetailDC()
{
    // Mode 2 offers its steps whether or not a material is chosen. Mode 1 needs a matched main
    // group, so an id without a row, or the "0" left by the Delete key, goes to the branch that
    // empties the detail combo.
    if ((DCGattung->isMatched() && !Navigation::isEmptyValue(FieldValue(selGattung))) ||
        formTyp == 2) {
        DCDetailAuswahl[0]->setEnabled(true);
        const QString sql =
            formTyp == 1
                ? QStringLiteral("SELECT * FROM TbAuswahl, tbFndDef WHERE AuswahlTypNr = 400 AND "
                                 "AuswahlNr IS NULL AND AuswahlID = DefBezeichnung AND Material1 "
                                 "= 1 ORDER BY Sortierung, AuswahlKategorie")
                : QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE "
                                 "(AuswahlTypNr = 700 AND AuswahlNr IS NULL) ORDER BY Sortierung,  "
                                 "AuswahlKategorie");
        Recordset rows = Navigation::executeSQL(sql);
        if (rows.isOpen())
            DCDetailAuswahl[0]->setRowSource(rows, QStringLiteral("AuswahlKategorie"),
                                             QStringLiteral("AuswahlID"));
    } else {
        DCDetailAuswahl[0]->setBoundText(QString());
        DCDetailAuswahl[0]->setText(QString());
        // The change of an already empty combo raises nothing; its dependants
        // are emptied all the same.
        DCDetailAuswahl_Change(0);
    }
}

void frmWarenart::DCGattung_Change()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub DCGattung_Change()  "));
    // The id of a matched row wins; otherwise the preset counts, which is empty unless the program
    // is setting the combo. This comes before fillDetailDC because that method tests selGattung.
    scope.step(
        [&] { selGattung = DCGattung->isMatched() ? DCGattung->boundText() : m_gattungPreset; });
    scope.step([&] { fillDetailDC(); });
}

// 46 is the Delete key code that eventFilter passes. Emptying the text raises the change while the
// preset is "0", so selGattung becomes "0" and not an empty string. If the combo is already empty,
// no change is raised and selGattung stays as it was.
void frmWarenart::DCGattung_KeyDown(int keyCode)
{
    if (keyCode != 46)
        return;
    m_gattungPreset = QStringLiteral("0");
    DCGattung->setText(QString());
    m_gattungPreset.clear();
}

bool frmWarenart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DCGattung && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Delete) {
            DCGattung_KeyDown(46);
            // Returning true ends the handling here, so the combo does not also delete a character
            // by itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------ picture

void frmWarenart::Thumbnail(const QString &picPath)
{
    leadShowPic->setVisible(true);
    leadShowPic->setFlat(true);
    leadShowPic->setBorder(true);
    leadShowPic->setBackColor(QColor(0, 0, 0));
    leadShowPic->setAutoSize(false);
    // The path is tried as given first and then below quellenarchivPath. The two are joined
    // without a separator, so one must stand at the end of the archive path or at the start of
    // picPath.
    if (Module1::isFileOk(picPath)) {
        mHelpPic::loadPicWithFreeImage(picPath, leadShowPic);
    } else if (Module1::isFileOk(Module1::quellenarchivPath + picPath)) {
        mHelpPic::loadPicWithFreeImage(Module1::quellenarchivPath + picPath, leadShowPic);
    } else {
        // With no usable file a 2 by 2 black picture replaces the previous one, so the image of
        // another record does not stay in view; the fit set below stretches it over the control.
        leadShowPic->createPicture(2, 2, 24);
        leadShowPic->drawOnPicture([](QImage *img) { img->fill(QColor(0, 0, 0)); });
    }
    leadShowPic->setFit(true);
    leadShowPic->repaintNow();
}

// ------------------------------------------------------------ buttons

void frmWarenart::btnWGSpeichern_Click()
{
    // Mode 3 saves without the checks below: its name field is disabled and filled by the caller,
    // and there is no main group. It does not call writeDataInList either.
    if (formTyp == 3) {
        SchreibeDaten();
        return;
    }
    if (formTyp != 1 && formTyp != 2)
        return;
    const bool noName = Navigation::isEmptyValue(FieldValue(txtWarengruppeName->text()));
    // A ware type needs its main group too ("0", the group deleted with the
    // Delete key, passes: it is text); a sequence's material may be empty.
    if (noName || (formTyp == 1 && selGattung.isEmpty())) {
        DialogService::msgBox(formTyp == 1
                                  ? QStringLiteral("Es sind nicht alle Felder ausgefüllt")
                                  : QStringLiteral("Es muss eine Bezeichnung eingegeben werden."),
                              MsgStyle::Information);
        return;
    }
    SchreibeDaten();
    writeDataInList();
    // The button is hidden, so the user sees no difference; its enabled state stays off from
    // showNewTemplateWA until a save has passed the checks above.
    btnDetailSpeichern->setEnabled(true);
}

// ------------------------------------------------------------ closing

void frmWarenart::closeEvent(QCloseEvent *event)
{
    // The window's close box closes as "schließen" does.
    event->ignore();
    // The event is ignored in every case, so Qt does not hide the window by itself and Form_Unload
    // decides whether it closes. While m_closing is set, a further close request does nothing.
    if (!m_closing)
        Form_Unload();
}

void frmWarenart::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the dialog: only "schließen" does.
    if (event->key() == Qt::Key_Escape) {
        // Accepted without reaching the base class, because QDialog would answer Escape with
        // reject() and bypass Form_Unload.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "moc_frmWarenart.cpp"
