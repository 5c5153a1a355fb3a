/*
 * Shows, adds, edits, saves and deletes the excavations of tbAusgrab in one record window. ID_Rs
 * is the list the navigation moves through; its move handler opens the row it reaches as rs and
 * shows it. leseDaten copies rs into the controls and makes that excavation the current one for
 * the program, and SchreibeDaten checks the controls and copies them back into rs. After a save
 * the list is brought up to date, and a new excavation also gets its audit and release rows. The
 * controls come from one table in twips, which layoutFor rearranges for the window's size.
 */
#include "frmAsgEingabe.h"

#include "DatingLists.h"

#include "AsgTree.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ExListView.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/UiServices.h"
#include "core_ui/ControlTable.h"
#include "core/mHelper_koord.h"
#include "core/mHelper_system.h"
#include "core/db/mDBHelper_wholedelete.h"
#include "core_ui/Module1_openwindows.h"
#include "sources/frmThumb.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <optional>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTreeWidget>

namespace {

using AsgKind = ControlTable::Kind;

// The design places of the window's controls, in twips, in creation order
// (a container before what it holds).
const ControlTable::Control kControls[] = {
    {"Frame1", "", AsgKind::Frame, 135, 120, 14640, 8550, ""},
    {"FrameNavigation", "", AsgKind::Frame, 135, 8715, 14655, 735, ""},
    {"FrameAsg", "Frame1", AsgKind::Frame, 120, 120, 4285, 7935, ""},
    {"FrameAsg2", "Frame1", AsgKind::Frame, 4440, 240, 4755, 5265, ""},
    {"lblFieldLabel(1)", "Frame1", AsgKind::Label, 4680, 5490, 750, 210, "Mitarbeiter"},
    {"LVMA", "Frame1", AsgKind::List, 4680, 5760, 4335, 1035, ""},
    {"txtBemerkung", "Frame1", AsgKind::Memo, 225, 7020, 8790, 870, ""},
    {"lblFieldLabel(18)", "Frame1", AsgKind::Label, 1920, 8130, 2085, 210,
     "Koordinatensystem (EPSG)"},
    {"CBEPSG", "Frame1", AsgKind::Combo, 4080, 8070, 4935, 330, ""},
    {"FrameAuswertung", "Frame1", AsgKind::Frame, 9240, 120, 3735, 345, ""},
    {"OptAuswertung(0)", "FrameAuswertung", AsgKind::Option, 0, 60, 1275, 285, "Organisation"},
    {"OptAuswertung(1)", "FrameAuswertung", AsgKind::Option, 1395, 60, 1380, 285, "Fundverteilung"},
    {"OptAuswertung(2)", "FrameAuswertung", AsgKind::Option, 2880, 60, 1515, 285, "Quellen"},
    {"cmdShowFupu", "Frame1", AsgKind::Button, 13200, 170, 975, 280, "Pundara"},
    {"LVQuellen", "Frame1", AsgKind::ExList, 9225, 495, 4950, 7425, ""},
    {"TVAsg2", "Frame1", AsgKind::Tree, 9240, 495, 4935, 6375, ""},
    {"TVAsg", "Frame1", AsgKind::Tree, 9240, 495, 4935, 6375, ""},
    {"txtSearch(0)", "Frame1", AsgKind::Text, 9240, 6885, 3885, 285, ""},
    {"btnSearch(0)", "Frame1", AsgKind::Button, 13200, 6885, 975, 315, "Suchen"},
    {"btnTvAsgAkualisieren", "Frame1", AsgKind::Button, 9240, 7470, 1440, 375, "Anzeigen"},
    {"btnDrucken", "Frame1", AsgKind::Button, 10987, 7470, 1440, 375, "Struktur drucken"},
    {"btnKoordinaten", "Frame1", AsgKind::Button, 12735, 7470, 1440, 375, "Koordinaten"},
    {"lblGrabStruktur", "Frame1", AsgKind::Label, 9270, 8100, 1395, 210, "Grabungstechnik:"},
    {"optZeit(1)", "Frame1", AsgKind::Option, 10980, 8145, 1410, 150, "Schnitte"},
    {"optZeit(0)", "Frame1", AsgKind::Option, 12570, 8145, 1605, 150, "Bef.-Quadranten"},
    {"btnGehZu", "FrameNavigation", AsgKind::Button, 6960, 225, 855, 375, "gehe zu"},
    {"CBAsgNr", "FrameNavigation", AsgKind::Combo, 7920, 247, 2655, 330, ""},
    {"btnSpeichern", "FrameNavigation", AsgKind::Button, 10920, 225, 1695, 375, "Speichern"},
    {"btnFreigabe", "FrameNavigation", AsgKind::Button, 12840, 225, 1695, 375, "Freigabe"},
    {"LVBenutzer", "", AsgKind::List, 11880, 5400, 2775, 3495, ""},
    // FrameAsg
    {"lblFieldLabel(2)", "FrameAsg", AsgKind::Label, 120, 120, 4095, 210, "Bezeichnung"},
    {"txtAsgTxt", "FrameAsg", AsgKind::Text, 120, 390, 4095, 315, ""},
    {"lblFieldLabel(3)", "FrameAsg", AsgKind::Label, 120, 855, 4095, 210, "Art der Ausgrabung"},
    {"CBMassnahme", "FrameAsg", AsgKind::Combo, 120, 1125, 4095, 330, ""},
    {"optGrabung", "FrameAsg", AsgKind::Option, 120, 1440, 975, 315, "Grabung"},
    {"optSchnell", "FrameAsg", AsgKind::Option, 1425, 1440, 1455, 315, "Schnelleinsatz"},
    {"optEinzel", "FrameAsg", AsgKind::Option, 3210, 1440, 1095, 315, "Einzelfund"},
    {"lblFieldLabel(4)", "FrameAsg", AsgKind::Label, 120, 2040, 4095, 210, "Gemarkung"},
    {"txtAsgOrt", "FrameAsg", AsgKind::Text, 120, 2295, 4095, 315, ""},
    {"lblFieldLabel(5)", "FrameAsg", AsgKind::Label, 120, 2790, 4095, 210, "Gemeinde"},
    {"txtAsgStadt", "FrameAsg", AsgKind::Text, 120, 3060, 4095, 315, ""},
    {"lblFieldLabel(6)", "FrameAsg", AsgKind::Label, 120, 3555, 4095, 210, "Kreis"},
    {"txtAsgKreis", "FrameAsg", AsgKind::Text, 120, 3825, 4095, 315, ""},
    {"lblFieldLabel(7)", "FrameAsg", AsgKind::Label, 120, 4320, 4095, 210, "Regierungsbezirk"},
    {"txtAsgRegBez", "FrameAsg", AsgKind::Text, 120, 4590, 4095, 315, ""},
    {"lblFieldLabel(8)", "FrameAsg", AsgKind::Label, 120, 5085, 4095, 210, "Straße"},
    {"txtAsgStr", "FrameAsg", AsgKind::Text, 120, 5355, 4095, 315, ""},
    {"lblFieldLabel(9)", "FrameAsg", AsgKind::Label, 120, 6090, 1920, 210, "Beginn"},
    {"lblFieldLabel(0)", "FrameAsg", AsgKind::Label, 2295, 6090, 1920, 210, "Ende"},
    {"txtAsgVon", "FrameAsg", AsgKind::Text, 120, 6360, 1920, 315, ""},
    {"txtAsgBis", "FrameAsg", AsgKind::Text, 2295, 6360, 1920, 315, ""},
    // FrameAsg2
    {"lblFieldLabel(10)", "FrameAsg2", AsgKind::Label, 240, 0, 1695, 210, "Lfd-Nr."},
    {"txtKNr", "FrameAsg2", AsgKind::Text, 240, 270, 1695, 315, ""},
    {"lblFieldLabel(16)", "FrameAsg2", AsgKind::Label, 2070, 0, 2535, 210, "Grabungs-Nummern"},
    {"DCAsgZusatz", "FrameAsg2", AsgKind::DataCombo, 2070, 270, 2535, 330, ""},
    {"lblFieldLabel(15)", "FrameAsg2", AsgKind::Label, 240, 720, 1695, 210, "Kennzeichen"},
    {"txtMKZNummer", "FrameAsg2", AsgKind::Text, 240, 990, 1695, 315, ""},
    {"lblFieldLabel(12)", "FrameAsg2", AsgKind::Label, 270, 1920, 4335, 210, "Leitung"},
    {"txtAsgAusgraeber", "FrameAsg2", AsgKind::Text, 270, 2175, 4335, 315, ""},
    {"lblFieldLabel(13)", "FrameAsg2", AsgKind::Label, 270, 2670, 4335, 210, "Objektart"},
    {"CBObjektArt", "FrameAsg2", AsgKind::Combo, 270, 2940, 4335, 330, ""},
    {"txtObjArt", "FrameAsg2", AsgKind::Text, 270, 2940, 4335, 315, ""},
    {"lblFieldLabel(14)", "FrameAsg2", AsgKind::Label, 270, 3435, 4335, 210, "Datierung"},
    {"CBDatierung", "FrameAsg2", AsgKind::Combo, 270, 3705, 4335, 330, ""},
    {"CBDatierung2", "FrameAsg2", AsgKind::Combo, 270, 4170, 4335, 330, ""},
    {"lblFieldLabel(11)", "FrameAsg2", AsgKind::Label, 240, 4560, 1920, 210, "Jahr von"},
    {"lblFieldLabel(17)", "FrameAsg2", AsgKind::Label, 2685, 4560, 1920, 210, "Jahr bis"},
    {"txtJahrVon", "FrameAsg2", AsgKind::Text, 240, 4830, 1920, 315, ""},
    {"txtJahrBis", "FrameAsg2", AsgKind::Text, 2685, 4830, 1920, 315, ""},
};

// The navigation buttons of the record protocol, placed in FrameNavigation.
const struct
{
    const char *name;
    // Twips, like the control table. Top and height are the same for the whole row and come from
    // NavTop and NavHeight.
    int left, width;
} kNavButtons[] = {{"btnAnfang", 240, 615}, {"btnZurueck", 960, 615}, {"btnVor", 2040, 615},
                   {"btnEnde", 2760, 615},  {"btnAdd", 3840, 615},     {"btnDelete", 5160, 735}};

// Measured from the top of FrameNavigation: 240 + 375 = 615 stays within the frame's height of
// 735.
constexpr int NavTop = 240;
constexpr int NavHeight = 375;

// An empty value becomes "", so the result can go straight into a box and can be compared with
// typed text.
QString fieldText(const Recordset &r, const char *name)
{
    const FieldValue v = r.field(QLatin1String(name));
    return Navigation::isEmptyValue(v) ? QString() : v.toString();
}

// A stored date as the field shows it.
QString dateText(const Recordset &r, const char *name)
{
    const FieldValue v = r.field(QLatin1String(name));
    if (Navigation::isEmptyValue(v))
        return QString();
    // The value is first converted as a date. Failing that, the first ten characters are read as
    // year-month-day, so "2019-05-07" followed by a time shows as "07.05.2019". A text that is no
    // date at all is shown as stored, so that it is not lost from view.
    const QVariant raw = v.toVariant();
    QDate d = raw.toDate();
    if (!d.isValid())
        d = QDate::fromString(raw.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : raw.toString();
}

// A typed date, after the eight-digit form was given its dots; invalid
// when it is none of the German forms.
QDate typedDate(const QString &text)
{
    // The strict form comes first; "7.5.2019" fails it and is read by the second. A text that fits
    // neither gives an invalid QDate, which SchreibeDaten turns into a message.
    const QString t = mHelper::formatDateDigits(text);
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

// 0 means that nothing is selected, but also an entry whose item data is 0; callers cannot tell
// the two apart.
qint32 selectedId(const QComboBox *cb)
{
    const int i = cb->currentIndex();
    if (i < 0)
        return 0;
    return Module1::nzLong(FieldValue::fromVariant(cb->itemData(i)));
}

void clearCombo(QComboBox *cb)
{
    // With the index already at -1 this call changes nothing, so text typed into an editable box
    // without a matching entry has to be emptied separately below.
    cb->setCurrentIndex(-1);
    if (cb->isEditable())
        cb->setEditText(QString());
}

// zeroIsValue tells whether a stored 0 is looked up as an entry or counts as empty. The object
// kinds pass true because their list has an entry with id 0; the excavation types and coordinate
// systems pass false.
void selectId(QComboBox *cb, const FieldValue &v, bool zeroIsValue)
{
    if (Navigation::isEmptyValue(v, zeroIsValue))
        clearCombo(cb);
    else
        AutoCompleteComboBoxModule::SetListIndexByItemData(cb, v.toLong());
}

} // namespace

// Only the window is built here. The record list and the choice lists are first read in Form_Load.
frmAsgEingabe::frmAsgEingabe(QWidget *parent)
    : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmAsgEingabe"));
    hasIdList = true;
    resize(Twips::size(15015, 10155));
    buildControls();
    setupGoto();
}

// The rectangles of kControls by control name, in twips: the same kind of map that layoutFor takes
// as its design.
QHash<QString, QRect> frmAsgEingabe::designRects()
{
    return ControlTable::designRects(kControls);
}

// The table has to be built first, because everything after it finds its controls by name in
// m_ctl. A name that is not in kControls gives a null pointer, and most of these are used at once,
// so an entry and its lookup must be renamed together.
void frmAsgEingabe::buildControls()
{
    ControlTable::build(this, kControls, m_ctl);
    // Typing into a text or memo box changes the record.
    for (const ControlTable::Control &c : kControls) {
        // The static casts rely on the table making a QLineEdit for Text and a QPlainTextEdit for
        // Memo. textChanged also fires when the program sets a text, which is why leseDaten and
        // btnAdd_Click clear contentChanged after filling or emptying the boxes.
        QWidget *w = m_ctl.value(QLatin1String(c.name));
        if (c.kind == AsgKind::Text)
            connect(static_cast<QLineEdit *>(w), &QLineEdit::textChanged, this,
                    [this] { markChanged(); });
        else if (c.kind == AsgKind::Memo)
            connect(static_cast<QPlainTextEdit *>(w), &QPlainTextEdit::textChanged, this,
                    [this] { markChanged(); });
    }
    auto ctl = [this](const char *name) { return m_ctl.value(QLatin1String(name)); };
    Frame1 = qobject_cast<QFrame *>(ctl("Frame1"));
    FrameNavigation = qobject_cast<QFrame *>(ctl("FrameNavigation"));
    txtAsgTxt = qobject_cast<QLineEdit *>(ctl("txtAsgTxt"));
    txtAsgAusgraeber = qobject_cast<QLineEdit *>(ctl("txtAsgAusgraeber"));
    txtAsgOrt = qobject_cast<QLineEdit *>(ctl("txtAsgOrt"));
    txtAsgRegBez = qobject_cast<QLineEdit *>(ctl("txtAsgRegBez"));
    txtAsgStadt = qobject_cast<QLineEdit *>(ctl("txtAsgStadt"));
    txtAsgStr = qobject_cast<QLineEdit *>(ctl("txtAsgStr"));
    txtAsgKreis = qobject_cast<QLineEdit *>(ctl("txtAsgKreis"));
    txtAsgVon = qobject_cast<QLineEdit *>(ctl("txtAsgVon"));
    txtAsgBis = qobject_cast<QLineEdit *>(ctl("txtAsgBis"));
    txtJahrVon = qobject_cast<QLineEdit *>(ctl("txtJahrVon"));
    txtJahrBis = qobject_cast<QLineEdit *>(ctl("txtJahrBis"));
    txtKNr = qobject_cast<QLineEdit *>(ctl("txtKNr"));
    txtMKZNummer = qobject_cast<QLineEdit *>(ctl("txtMKZNummer"));
    txtBemerkung = qobject_cast<QPlainTextEdit *>(ctl("txtBemerkung"));
    CBObjektArt = qobject_cast<QComboBox *>(ctl("CBObjektArt"));
    CBDatierung = qobject_cast<QComboBox *>(ctl("CBDatierung"));
    CBDatierung2 = qobject_cast<QComboBox *>(ctl("CBDatierung2"));
    CBMassnahme = qobject_cast<QComboBox *>(ctl("CBMassnahme"));
    CBEPSG = qobject_cast<QComboBox *>(ctl("CBEPSG"));
    CBAsgNr = qobject_cast<QComboBox *>(ctl("CBAsgNr"));
    optZeit[0] = qobject_cast<QRadioButton *>(ctl("optZeit(0)"));
    optZeit[1] = qobject_cast<QRadioButton *>(ctl("optZeit(1)"));
    btnSpeichern = qobject_cast<QPushButton *>(ctl("btnSpeichern"));
    btnFreigabe = qobject_cast<QPushButton *>(ctl("btnFreigabe"));
    btnGehZu = qobject_cast<QPushButton *>(ctl("btnGehZu"));
    btnTvAsgAkualisieren = qobject_cast<QPushButton *>(ctl("btnTvAsgAkualisieren"));
    TVAsg = qobject_cast<QTreeWidget *>(ctl("TVAsg"));
    TVAsg2 = qobject_cast<QTreeWidget *>(ctl("TVAsg2"));

    // The two scheme options are one group apart from the view switch.
    ctl("txtObjArt")->setVisible(false);
    TVAsg->setHeaderHidden(true);
    TVAsg2->setHeaderHidden(true);
    // The second tree and the source list lie over the place of TVAsg, so only one of the three
    // may show. They start hidden, and the first view option is checked to match.
    TVAsg2->setVisible(false);
    ctl("LVQuellen")->setVisible(false);
    ctl("LVBenutzer")->setVisible(false);
    qobject_cast<QRadioButton *>(ctl("OptAuswertung(0)"))->setChecked(true);
    // clicked comes only from the user, not from setChecked, so leseDaten can set these options
    // without marking the record as changed.
    for (QRadioButton *o : optZeit)
        connect(o, &QRadioButton::clicked, this, [this] { markChanged(); });
    for (const char *name : {"optGrabung", "optSchnell", "optEinzel"})
        connect(qobject_cast<QRadioButton *>(ctl(name)), &QRadioButton::clicked, this,
                [this] { markChanged(); });
    // activated is likewise sent only for a choice by the user; selecting the stored entries while
    // reading a record marks nothing.
    for (QComboBox *cb : {CBObjektArt, CBDatierung2, CBMassnahme, CBEPSG})
        connect(cb, &QComboBox::activated, this, [this] { markChanged(); });
    // The main dating is connected on its own because its sub list depends on it. Refilling that
    // list drops the sub choice, so a new main dating is stored by itself until a sub dating is
    // chosen again.
    connect(CBDatierung, &QComboBox::activated, this, [this] {
        fillCBDatierung2(selectedId(CBDatierung));
        markChanged();
    });
    // The name box takes any length: the writer's length check says when a
    // name is too long, the box must not cut it silently first.
    txtMKZNummer->setMaxLength(50);

    for (const auto &b : kNavButtons) {
        QPushButton *btn = button(QLatin1String(b.name));
        // The new parent comes before the geometry, because the place is relative to
        // FrameNavigation.
        btn->setParent(FrameNavigation);
        btn->setGeometry(Twips::rect(b.left, NavTop, b.width, NavHeight));
    }
    btnAktualisieren->setParent(FrameNavigation);
    // Both buttons occupy the same rectangle, so only one of them may be visible at a time. The
    // window starts with btnSpeichern showing but disabled.
    btnAktualisieren->setGeometry(btnSpeichern->geometry());
    btnAktualisieren->setVisible(false);
    btnSpeichern->setEnabled(false);
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    buildListControls();
    FrameAsg = qobject_cast<QFrame *>(ctl("FrameAsg"));
    FrameAsg2 = qobject_cast<QFrame *>(ctl("FrameAsg2"));
    txtObjArt = qobject_cast<QLineEdit *>(ctl("txtObjArt"));
    // This box shows a type looked up by showMonumentType and is not read by SchreibeDaten. The
    // change mark connected in the loop above is taken off again below, since filling the box is
    // no edit of the record.
    txtObjArt->setReadOnly(true);
    // The find-spot variants' monument type stands in the object kind's place.
    disconnect(txtObjArt, &QLineEdit::textChanged, this, nullptr);
    for (QWidget *w : {static_cast<QWidget *>(Frame1), static_cast<QWidget *>(FrameNavigation)})
        w->installEventFilter(this);
    ctl("lblFieldLabel(8)")->installEventFilter(this);
    // The name and address boxes show their whole text as a tip.
    for (QLineEdit *box :
         {txtAsgTxt, txtAsgOrt, txtAsgStadt, txtAsgKreis, txtAsgRegBez, txtAsgStr})
        connect(box, &QLineEdit::textChanged, box, [box](const QString &t) { box->setToolTip(t); });
    txtAsgTxt->installEventFilter(this);
    // A remark longer than the server's column is announced while typing and
    // cut when the record is written.
    connect(txtBemerkung, &QPlainTextEdit::textChanged, this, [this] {
        // A second connection beside the one that marks the change. The last argument is true here
        // and false in SchreibeDaten, which tells the check while typing from the check when
        // writing.
        mHelper::checkTextLengthU(txtBemerkung, QStringLiteral("Die Bemerkung"), 4000, true);
    });
    qobject_cast<QLabel *>(ctl("lblFieldLabel(18)"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Twips::fitCaptions(this);
    // The option rows are designed tight for a narrower font: each option
    // takes the width its caption needs, and the row keeps its order, moved
    // left where it would leave its frame.
    packOptionRow({"optGrabung", "optSchnell", "optEinzel"});
    packOptionRow({"OptAuswertung(0)", "OptAuswertung(1)", "OptAuswertung(2)"});
    // Runs after the option rows are packed, because it reads the right edge of FrameAuswertung,
    // and packing may have widened that frame.
    placeRegistryButton();
    setupTrees();
}

void frmAsgEingabe::placeRegistryButton()
{
    // The registry button stays right of the view switch, which its captions
    // may have widened, and inside Frame1: where the room up to the frame's
    // edge is short, it gives up width down to what its caption needs.
    const int designWidth = Twips::toPixels(975);
    const QWidget *views = ctl("FrameAuswertung");
    // right() is the last pixel inside the rectangle, so 1 leads to the first free pixel and 4 is
    // the gap. With the views ending at pixel 299 the button moves to 304. It is moved only when
    // the views reach it.
    if (views->geometry().right() >= cmdShowFupu->x())
        cmdShowFupu->move(views->geometry().right() + 1 + 4, cmdShowFupu->y());
    const QSize keep = cmdShowFupu->size();
    // Shrunk to one pixel so that the shortfall measures nearly the whole caption: a shortfall of
    // 49 gives a need of 50.
    cmdShowFupu->resize(1, keep.height());
    const int needs = 1 + std::max(0, Twips::captionShortfall(cmdShowFupu));
    const int room = Frame1->contentsRect().right() + 1 - cmdShowFupu->x();
    // With a design width of 65 and a need of 50, a room of 58 gives 58, a room of 40 gives 50 and
    // a room of 200 gives 65. The inner min keeps the lower bound from passing the upper one,
    // which std::clamp requires.
    cmdShowFupu->resize(std::clamp(room, std::min(needs, designWidth), designWidth),
                        keep.height());
}

// Expects at least one name, all of them in m_ctl, from left to right and with one common parent.
// It tries three ways in turn: the design places with wider options, then a tight row moved left,
// and last a wider frame.
void frmAsgEingabe::packOptionRow(std::initializer_list<const char *> names)
{
    constexpr int Gap = 4;
    QList<QWidget *> row;
    for (const char *n : names)
        row << m_ctl.value(QLatin1String(n));
    QWidget *frame = row.first()->parentWidget();
    const int start = row.first()->x();
    // Pixels by which the last option passes the frame's right edge, 0 or less when the row fits.
    // It is a lambda because it is measured again after each change of the row.
    auto overflow = [&] { return row.last()->geometry().right() + 1 - frame->width(); };
    // First at the design places, each as wide as its caption needs.
    int x = start;
    for (QWidget *w : row) {
        const int width = w->width() + std::max(0, Twips::captionShortfall(w));
        // An option stays at its design place unless the one before it now reaches further. Take
        // options at 0 and 70: if the first needs 80 pixels, x becomes 84 and the second moves
        // from 70 to 84.
        x = std::max(x, w->x());
        w->setGeometry(x, w->y(), width, w->height());
        x += width + Gap;
    }
    if (overflow() <= 0)
        return;
    // Too wide for the frame: side by side at the width each caption needs.
    x = start;
    for (QWidget *w : row) {
        // The size hint replaces the design width, so spare room is given up; the next line adds
        // what the caption still lacks.
        w->resize(w->sizeHint().width(), w->height());
        w->resize(w->width() + std::max(0, Twips::captionShortfall(w)), w->height());
        w->move(x, w->y());
        x += w->width() + Gap;
    }
    // The row moves left by no more than its own start, so the first option never gets a negative
    // place. With a start of 8, an overflow of 5 is taken up by the move; of an overflow of 20 the
    // move takes 8 and the frame grows by the other 12.
    const int shift = std::clamp(overflow(), 0, start);
    for (QWidget *w : row)
        w->move(w->x() - shift, w->y());
    // Still too wide: the frame grows, so that no caption is cut at its edge.
    if (overflow() > 0)
        frame->resize(frame->width() + overflow(), frame->height());
}

// W and H are the outer window size and M the frame margin, all in twips like the rectangles. The
// result depends on the arguments alone. The order counts: the navigation frame is tied to the
// lower edge, Frame1 fills the room above it, and the controls inside are then placed from
// Frame1's new size, each step reading rectangles set before it.
QHash<QString, QRect> frmAsgEingabe::layoutFor(int W, int H, int M,
                                               const QHash<QString, QRect> &design)
{
    // Each name looked up below has to be in design. A missing one would be inserted into r, and
    // an insertion can invalidate the references held to other entries.
    QHash<QString, QRect> r = design;
    // A small window must not turn a height below zero.
    auto h = [](int v) { return std::max(0, v); };
    QRect &nav = r[QStringLiteral("FrameNavigation")];
    const int L = nav.left();
    // With H = 10155, a left edge of 135 and a height of 735, the top becomes 10155 - (135 + 735 +
    // 500) = 8785. The left margin is kept on the right side too, with M added to it.
    nav = QRect(L, H - (L + nav.height() + 500), h(W - (2 * L + M)), nav.height());
    QRect &f1 = r[QStringLiteral("Frame1")];
    // Ends 100 above the navigation frame: with tops of 120 and 8785 the height is 8785 - 220 =
    // 8565. What Frame1 holds is placed relative to it, so the lines below use its height and
    // width, not its bottom or right edge.
    f1 = QRect(nav.left(), f1.top(), nav.width(), h(nav.top() - (f1.top() + 100)));
    QRect &epsg = r[QStringLiteral("CBEPSG")];
    // For a frame height of 8565 this is 8565 - (330 + 200) = 8035, which leaves 200 below the
    // box.
    epsg.moveTop(f1.height() - (epsg.height() + 200));
    QRect &lbl18 = r[QStringLiteral("lblFieldLabel(18)")];
    // Centres the caption on the box: 8035 + 165 - 105 = 8095. The scheme options below take the
    // same top, so the bottom row lines up.
    lbl18.moveTop(epsg.top() + epsg.height() / 2 - lbl18.height() / 2);
    QRect &memo = r[QStringLiteral("txtBemerkung")];
    // The remark takes up the change in height: its top stays at 7020 and it ends 200 above the
    // coordinate system, here with a height of 8035 - 7020 - 200 = 815.
    memo.setHeight(h(epsg.top() - memo.top() - 200));
    for (const char *n : {"lblGrabStruktur", "optZeit(0)", "optZeit(1)"})
        r[QLatin1String(n)].moveTop(lbl18.top());
    QRect &tvBtn = r[QStringLiteral("btnTvAsgAkualisieren")];
    // The button's lower edge meets that of the remark: 7020 + 815 - 375 = 7460.
    tvBtn.moveTop(memo.top() + memo.height() - tvBtn.height());
    for (const char *n : {"btnDrucken", "btnKoordinaten"})
        r[QLatin1String(n)].moveTop(tvBtn.top());
    QRect &search = r[QStringLiteral("txtSearch(0)")];
    // The search row stands above the buttons, here at 7460 - (375 + 200) = 6885. It has to be
    // placed before the tree, whose height ends at it.
    search.moveTop(tvBtn.top() - (tvBtn.height() + 200));
    QRect &searchBtn = r[QStringLiteral("btnSearch(0)")];
    searchBtn.moveTop(search.top());
    QRect &tv = r[QStringLiteral("TVAsg")];
    // The tree takes the rest of Frame1: up to 200 from its right edge and 50 above the search
    // row. With a top of 495 and the search row at 6885 its height is 6885 - 545 = 6340.
    tv.setSize(QSize(h(f1.width() - (tv.left() + 200)), h(searchBtn.top() - (tv.top() + 50))));
    // The two trees take turns in one place, so the second gets the whole rectangle of the first.
    r[QStringLiteral("TVAsg2")] = tv;
    QRect &src = r[QStringLiteral("LVQuellen")];
    src.setSize(QSize(tv.width() + 10, h(r[QStringLiteral("btnDrucken")].top() - (src.top() + 100))));
    searchBtn.moveLeft(f1.width() - (searchBtn.width() + 200));
    // The box and the button together end where the tree ends. For a tree 5205 wide and a button
    // of 975 the box gets 4180, which leaves a gap of 50 before the button.
    search.setWidth(h(tv.width() - (searchBtn.width() + 50)));
    QRect &users = r[QStringLiteral("LVBenutzer")];
    // The user list is half the window high and opens upwards: its lower edge lies 200 below the
    // top of the navigation frame. Both are children of the window itself, so their places can be
    // compared directly.
    users.setHeight(H / 2);
    users.moveTop(nav.top() + 200 - users.height());

    // Only the rectangles named here are returned, and moveControls leaves the rest of the
    // controls alone. A rectangle changed above has no effect until its name is in this list.
    static const char *const moved[] = {
        "FrameNavigation", "Frame1",       "CBEPSG",       "lblFieldLabel(18)", "txtBemerkung",
        "lblGrabStruktur", "optZeit(0)",   "optZeit(1)",   "btnTvAsgAkualisieren",
        "btnDrucken",      "btnKoordinaten", "txtSearch(0)", "btnSearch(0)",  "TVAsg",
        "TVAsg2",          "LVQuellen",    "LVBenutzer"};
    QHash<QString, QRect> result;
    for (const char *n : moved)
        result.insert(QLatin1String(n), r.value(QLatin1String(n)));
    return result;
}

void frmAsgEingabe::moveControls()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub moveControls()  "));
    scope.step([&] {
        // Inside the window area the sub-window with its title and frame gives the size; layoutFor
        // allows for these edges with its margins.
        const QWidget *outer = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget()
                                                                            : this;
        // The layout starts from the present places, not from the design, so sizes changed since
        // the window was built are taken into account.
        QHash<QString, QRect> current;
        for (auto it = m_ctl.cbegin(); it != m_ctl.cend(); ++it)
            current.insert(it.key(), Twips::fromPixels(it.value()->geometry()));
        const QHash<QString, QRect> places =
            layoutFor(Twips::fromPixels(outer->width()), Twips::fromPixels(outer->height()),
                      qRound(mHelper::frameMargin()), current);
        for (auto it = places.cbegin(); it != places.cend(); ++it)
            m_ctl.value(it.key())->setGeometry(Twips::toPixels(it.value()));
    });
    // Comes after the layout, because the room for the button is measured against Frame1's new
    // width.
    scope.step([&] { placeRegistryButton(); });
}

void frmAsgEingabe::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    const QWidget *outer = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    // These limits are in pixels, unlike the twips of layoutFor. A minimised window, or one no
    // larger than this, keeps the places of its last layout instead of being squeezed.
    if (outer->width() > 1000 && outer->height() > 650 && !outer->isMinimized())
        moveControls();
}

void frmAsgEingabe::Form_Load()
{
    // The choice lists are filled before the first record is shown, since leseDaten selects the
    // stored entries in them by id and would find nothing in an empty list.
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { initializeButtons(); });
    scope.step([&] {
        auto *structure = qobject_cast<QRadioButton *>(ctl("OptAuswertung(0)"));
        structure->setChecked(true);
    });
    scope.step([&] {
        const bool zusatz = Module1::hasAusgrabZusatz();
        ctl("lblFieldLabel(16)")->setVisible(zusatz);
        DCAsgZusatz->setVisible(zusatz);
    });
    scope.step([&] { setConfiguredCaptions(); });
    scope.step([&] { btnFreigabe->setVisible(Module1::useUserRights()); });
    scope.step([&] {
        if (Module1::existsShapes() && Module1::existsEPSG()) {
            ctl("lblFieldLabel(18)")->setVisible(true);
            CBEPSG->setVisible(true);
            FillEPSG();
        }
    });
    scope.step([&] { cmdShowFupu->setVisible(Module1::useFuPu()); });
    scope.step([&] {
        // In the find-spot variants an excavation is added from its find
        // spot, not here; the key still adds (to the current find spot).
        if (Module1::hasGemarkung())
            btnAdd->setVisible(false);
    });
    scope.step([&] {
        if (Module1::isLVX())
            SearchOpt = 4;
        // The columns of this list are read by position: 0 is the id, used by the move handler,
        // and 1 the name, which btnSpeichern_Click compares. The query has to keep that order.
        ID_Rs = Navigation::executeSQL(idListQuery());
    });
    scope.step([&] { fillCBDatierung(); });
    scope.step([&] { fillCBObjectArt(); });
    scope.step([&] { fillCBMassnahmeArt(); });
    scope.step([&] {
        // Taken before a record is shown, because leseDaten replaces the current excavation with
        // the one it reads.
        const qint32 wanted = Navigation::aktAsgID();
        // The list follows its moves even when it starts empty: the first
        // excavation added is found in it again.
        setIdList(ID_Rs);
        // A list read again leaves the shown record as it is; the move that
        // follows opens the record it reaches.
        ID_Rs.setMoveCompleteHandler([this](MoveReason reason) {
            if (reason == MoveReason::Requery || reason == MoveReason::Resync || !onRow(ID_Rs))
                return;
            // rs is opened on the one excavation the list has reached, so the list itself needs
            // only the few columns used to find and order it.
            rs = openRecord(ID_Rs.field(0));
            showRecord();
        });
        if (ID_Rs.recordCount() < 1) {
            // Without any excavation the window starts by adding one. rs is opened first, because
            // btnAdd_Click works on it.
            rs = openRecord(FieldValue());
            btnAdd_Click();
            return;
        }
        if (!gotoListRecord(FieldValue(wanted))) {
            // Reached when the excavation last worked on is not in the list, for example because
            // none was chosen yet; the first one takes its place.
            ID_Rs.moveFirst();
            Navigation::setAktAsgID(ID_Rs.field(0).toLong());
            Module1::saveLastAsg(0);
        }
    });
    scope.step([&] {
        if (onRow(rs) && !isAdding())
            fillAsgNr();
    });
    scope.step([&] {
        Navigation::resetStatus();
        if (ID_Rs.isOpen())
            Navigation::showCountRs(ID_Rs, lastEditor());
    });
}

QString frmAsgEingabe::idListQuery() const
{
    // The start asks about an import exactly when this list is empty.
    return Module1::visibleAsgListSQL();
}

void frmAsgEingabe::setConfiguredCaptions()
{
    auto label = [this](int index) {
        return qobject_cast<QLabel *>(ctl(QStringLiteral("lblFieldLabel(%1)")
                                              .arg(index)
                                              .toLatin1()
                                              .constData()));
    };
    if (Module1::hasAusgrabZusatz())
        label(16)->setText(Module1::ncGrabungsnr());
    label(15)->setText(Module1::ncKennzeichen());
    label(2)->setText(Module1::ncTitel_Asg_Bez());
    label(3)->setText(QStringLiteral("Art der ") + Module1::ncAusgrabungsbezeichnung());
    label(4)->setText(Module1::ncTitel_Asg_Addr1());
    label(5)->setText(Module1::ncTitel_Asg_Addr2());
    label(6)->setText(Module1::ncTitel_Asg_Addr3());
    label(7)->setText(Module1::ncTitel_Asg_Addr4());
    label(8)->setText(Module1::ncTitel_Asg_Addr5());
    label(10)->setText(Module1::ncTitel_Asg_LfdNr());
    label(12)->setText(Module1::ncTitel_Asg_Leitung());
    // The city's register names its address parts itself.
    if (Module1::isZr()) {
        // These replace configured captions set above, so they have to come after them.
        label(5)->setText(QStringLiteral("Stadtbezirk"));
        label(6)->setText(QStringLiteral("Stadtteil"));
        label(4)->setText(QStringLiteral("Gemarkung"));
        label(7)->setText(QStringLiteral("Regierungsbezirk"));
    }
    optZeit[1]->setText(Module1::ncSchnitt());
    // Has to follow the last change of a caption, as the fit is made for the texts present at this
    // moment.
    Twips::fitCaptions(this);
}

void frmAsgEingabe::Form_Activate()
{
    // The window opens maximised in the window area, once.
    if (!m_placed) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            // Set only when there is a sub-window, so an activation without one does not use up
            // the single maximising.
            m_placed = true;
            sub->showMaximized();
        }
    }
    mHelper::setToolbarButton(1);
    // Another window may have chosen another excavation meanwhile.
    if (onRow(rs) && !isAdding() && Navigation::aktAsgID() != 0
        && Module1::nzLong(rs.field(QStringLiteral("AsgID"))) != Navigation::aktAsgID())
        geheZu(Navigation::aktAsgID());
    Navigation::resetStatus();
    if (ID_Rs.isOpen())
        Navigation::showCountRs(ID_Rs, lastEditor());
    // The order counts: the first call sets the fields and btnAdd from the user's general right,
    // and the second then sets the fields again for the shown record and leaves btnAdd alone.
    setEditRights();
    setRecordEditRights();
}

void frmAsgEingabe::closeEvent(QCloseEvent *event)
{
    // The base class may refuse to close. The window then stays in use, so its tree and state must
    // not be cleared.
    RecordWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    Navigation::lockWindowRedraw(TVAsg, true);
    TVAsg->clear();
    Navigation::lockWindowRedraw(TVAsg, false);
    UpdateModus = false;
    DcAsgZusatz_BoundText = QString();
}

Recordset frmAsgEingabe::openRecord(const FieldValue &id)
{
    // Without an id the set is opened on -1. It is then open and can take a new row, though no
    // excavation was asked for.
    const qint32 asgId = id.isEmpty() ? -1 : Module1::nzLong(id);
    return Module1::openMyDatabase(QStringLiteral("tbAusgrab"), false,
                                   QStringLiteral("WHERE AsgID = ") + QString::number(asgId),
                                   QString());
}

qint32 frmAsgEingabe::lastEditor() const
{
    if (!onRow(rs))
        return 0;
    return Module1::nzLong(rs.field(QStringLiteral("AsgBearbeiterIn")));
}

QString frmAsgEingabe::changedTitle() const
{
    return QStringLiteral("Ausgrabung");
}

QString frmAsgEingabe::changeAuditTable() const
{
    return QStringLiteral("tbAusgrab");
}

qint16 frmAsgEingabe::auditNameField() const
{
    // The position is looked up by name in rs, so it follows the table's column order. rs has to
    // be open.
    return qint16(rs.fieldIndex(QStringLiteral("AsgTxt")));
}

// Reads rs, so callers first make sure that it stands on a row. The test for an owner other than 0
// keeps a row without an owner from matching a user id of 0. mayWriteStored makes the same test
// for the write, so a change here belongs there too.
bool frmAsgEingabe::isMuseumOwner() const
{
    const qint32 owner = Module1::nzLong(rs.field(QStringLiteral("AsgAenID")));
    return Module1::getUserRight(28) && Module1::nzLong(rs.field(QStringLiteral("FndStID"))) == -1
           && owner != 0 && owner == Navigation::aktUserID();
}

void frmAsgEingabe::applyEditRights(bool allowed, bool withAdd)
{
    FrameAsg2->setEnabled(allowed);
    FrameAsg->setEnabled(allowed);
    // Read-only rather than disabled, so that a long remark can still be scrolled and copied by a
    // user who may not write.
    txtBemerkung->setReadOnly(!allowed);
    btnKoordinaten->setEnabled(allowed);
    for (QRadioButton *o : optZeit)
        o->setEnabled(allowed);
    if (withAdd)
        btnAdd->setEnabled(allowed);
    // While a row is being added, btnDelete keeps the state it has, whatever the rights say.
    if (!(rs.isOpen() && rs.editMode() == EditMode::Add))
        btnDelete->setEnabled(allowed);
}

// Works from the user's general right, not from the rights to this excavation. The owner's
// exception can only widen it, and it is tested only once rs is known to stand on a stored row.
void frmAsgEingabe::setEditRights()
{
    bool allowed = Module1::getUserRight(0);
    if (onRow(rs) && Module1::nzLong(rs.field(QStringLiteral("AsgID"))) != 0 && isMuseumOwner()) {
        allowed = true;
        Module1::setWriteRightsCaption(true);
    }
    applyEditRights(allowed, true);
}

void frmAsgEingabe::setRecordEditRights()
{
    bool allowed = false;
    // An id of 0 stands for no row or for one that is not stored yet. There can be no rights to
    // such an excavation, so the general right decides below.
    const qint32 id = onRow(rs) ? Module1::nzLong(rs.field(QStringLiteral("AsgID"))) : 0;
    if (id != 0) {
        allowed = Module1::isUserAllowedToWrite(0, id);
        if (isMuseumOwner()) {
            allowed = true;
            Module1::setWriteRightsCaption(true);
        }
    } else {
        allowed = Module1::getUserRight(0);
    }
    applyEditRights(allowed, false);
}

bool frmAsgEingabe::previewKey(QKeyEvent *event)
{
    // Ctrl+A selecting a box's whole text is the boxes' own key.
    addOrSaveKey(event, [this] { btnSpeichern_Click(); });
    return false;
}

bool frmAsgEingabe::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Frame1 || watched == FrameNavigation)
        && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        // The preview window closes as soon as the pointer is back over one of the two frames.
        // False lets the frame still receive the event.
        frmThumb::unload();
        return false;
    }
    // Enter in another box must not confirm a new excavation.
    if (watched == txtAsgTxt && event->type() == QEvent::FocusOut)
        btnAktualisieren->setDefault(false);
    // The type is tested before the cast to QMouseEvent. The captions are told apart by their
    // object names, and the event still goes on to the base class afterwards.
    if (event->type() == QEvent::MouseButtonRelease) {
        const QString name = watched->objectName();
        for (int index : {8, 18}) {
            if (name == QStringLiteral("lblFieldLabel(%1)").arg(index)) {
                lblFieldLabel_MouseUp(index, static_cast<QMouseEvent *>(event)->button());
                break;
            }
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

// The street caption shows the stored street of the current excavation as
// its tip; the coordinate-system caption's menu belongs to the lists.
void frmAsgEingabe::lblFieldLabel_MouseUp(int index, Qt::MouseButton)
{
    if (index != 8)
        return;
    const QString street = Navigation::getSQLResult(
        QStringLiteral("AsgStr"), QStringLiteral("tbAusgrab"),
        QStringLiteral("AsgID = ") + QString::number(Navigation::aktAsgID()));
    ctl("lblFieldLabel(8)")->setToolTip(street);
}

void frmAsgEingabe::ClickBtnAdd()
{
    btnAdd_Click();
}

// One button with two paths. A first click empties the window and starts a new row; a click while
// a row is being added runs the protocol again, shows the record in rs and enables the go-to
// controls that the first click had disabled.
void frmAsgEingabe::btnAdd_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_Click()"));
    // The protocol can close the window and with it delete this object. The pointer then turns
    // null, and it is tested before rs because rs is a member of that object.
    QPointer<QWidget> alive(this);
    if (isAdding()) {
        contentChanged = false;
        scope.step([&] { Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this); });
        // Without any excavation the protocol closed the window.
        if (!alive || !rs.isOpen())
            return;
        scope.step([&] { showRecord(); });
        scope.step([&] {
            cmdShowFupu->setEnabled(true);
            btnGehZu->setEnabled(true);
            CBAsgNr->setEnabled(true);
        });
        return;
    }
    bool go = false;
    // False means that the user stays with the present record; nothing may be cleared then.
    scope.step([&] { go = checkChanged(); });
    if (!go || scope.left())
        return;
    scope.step([&] { clearAll(); });
    scope.step([&] {
        cmdShowFupu->setEnabled(false);
        btnFreigabe->setEnabled(false);
        CBAsgNr->setEnabled(false);
    });
    scope.step([&] {
        // The protocol needs an open set to add a row to, even when no excavation has been opened
        // yet.
        if (!rs.isOpen())
            rs = openRecord(FieldValue());
        Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
    });
    scope.step([&] {
        btnGehZu->setEnabled(false);
        // Emptying the boxes fired their textChanged, so the mark is taken back here; from now on
        // it stands for what the user types.
        contentChanged = false;
    });
    // A row without an id has no rights of its own yet, so this falls back to the user's general
    // right.
    scope.step([&] { setRecordEditRights(); });
}

void frmAsgEingabe::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    // The user with id 1 is the administrator, as the message says. The test comes before the
    // other windows are closed, so a refused click changes nothing.
    if (Navigation::aktUserID() != 1) {
        DialogService::msgBox(
            QStringLiteral("Nur der Sedimo-Administrator hat die erforderliche Berechtigung, eine "
                           "gesamte ")
                + Module1::ncAusgrabungsbezeichnung() + QString::fromUtf8(" zu löschen."),
            MsgStyle::OKOnly);
        return;
    }
    scope.step([&] { Module1::closeOpenWindows(false); });
    long position = 0;
    // The place is remembered before the deletion, because the list is read again afterwards and
    // loses it.
    scope.step([&] { position = ID_Rs.absolutePosition(); });
    scope.step([&] {
        mDBHelper::deleteMassnahme(Navigation::aktAsgID(),
                                   onRow(rs) ? rs.field(QStringLiteral("AsgTxt")).toString()
                                             : QString());
    });
    bool empty = false;
    scope.step([&] {
        // The move handler ignores a list read again, so rs still refers to the deleted excavation
        // until the position is set below.
        ID_Rs.requery();
        empty = ID_Rs.isBOF() && ID_Rs.isEOF();
    });
    if (scope.left())
        return;
    if (empty) {
        scope.step([&] {
            if (rs.isOpen())
                rs.requery();
            btnAdd_Click();
        });
        return;
    }
    scope.step([&] {
        const long count = ID_Rs.recordCount();
        // Positions count from 1. After deleting the second of five rows, position 2 is the row
        // that followed it; after deleting the fifth, the count of 4 gives the new last row. The
        // last row is also taken when no position was known.
        ID_Rs.setAbsolutePosition(position >= 1 && position <= count ? position : count);
    });
    scope.step([&] { Navigation::showCountRs(ID_Rs, lastEditor()); });
    scope.step([&] { showRecord(); });
}

void frmAsgEingabe::moveButton_Click(const QString &name)
{
    const bool first = name == QLatin1String("btnAnfang");
    // The first button has no error handling of its own; the protocol has.
    std::optional<ErrPtnr::Scope> scope;
    if (!first)
        scope.emplace(this, QStringLiteral("Sub ") + name + QStringLiteral("_Click()  "));
    // Without a scope the function is called directly, so an error leaves this method and reaches
    // the caller.
    auto step = [&](const std::function<void()> &f) {
        if (scope)
            scope->step(f);
        else
            f();
    };
    bool go = false;
    // Asked before the other windows are closed or the list moves, so that staying with a changed
    // record leaves everything as it was.
    step([&] { go = checkChanged(); });
    if (!go || (scope && scope->left()))
        return;
    if (!first)
        step([&] { Module1::closeOpenWindows(false); });
    step([&] {
        Navigation::Navigieren(name, ID_Rs, *this, nullptr, Navigation::defaultDeleteQuestion(),
                               true, true, QString(), 1, lastEditor());
    });
    if (first)
        step([&] { Module1::closeOpenWindows(false); });
    step([&] { showRecord(); });
}

void frmAsgEingabe::clearAll()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearAll()"));
    scope.step([&] {
        // Only the texts: the go-to list keeps its entries.
        for (QComboBox *cb : findChildren<QComboBox *>())
            clearCombo(cb);
        // findChildren goes through all levels, so it reaches the boxes inside the nested frames
        // and also the editors within editable combo boxes.
        for (QLineEdit *box : findChildren<QLineEdit *>())
            box->clear();
        txtBemerkung->clear();
    });
    scope.step([&] {
        // Drawing stays off until the step further down switches it on, unless the tree is being
        // expanded at the time. The button's caption "Abbrechen" is the sign for that, so changing
        // this text changes the test.
        Navigation::lockWindowRedraw(TVAsg, true);
        TVAsg->clear();
    });
    scope.step([&] {
        // The staff list can be of either class. The second kind also loses its columns, so
        // whatever fills it has to set them up again.
        QWidget *staff = ctl("LVMA");
        if (auto *list = qobject_cast<ListView *>(staff))
            Navigation::clearListView(list);
        else if (auto *exList = qobject_cast<ExListView *>(staff)) {
            Navigation::clearExListView(exList);
            exList->setColumnCount(0);
        }
    });
    scope.step([&] {
        // While the tree is being expanded the walk switches drawing on
        // again when it ends.
        if (btnTvAsgAkualisieren->text() != QLatin1String("Abbrechen"))
            Navigation::lockWindowRedraw(TVAsg, false);
    });
    scope.step([&] {
        // Unlike the other boxes this one loses its entries too, as they belong to a single
        // excavation. leseDaten has it filled again where the additional numbers are in use.
        DCAsgZusatz->clear();
        clearCombo(DCAsgZusatz);
        DcAsgZusatz_BoundText = QString();
    });
}

void frmAsgEingabe::fillCBDatierung()
{
    DatingLists::fillMain(CBDatierung);
}

void frmAsgEingabe::fillCBDatierung2(qint32 mainID)
{
    // mainID is the chosen main dating, or 0 for none. The selection is dropped after each fill,
    // so a caller that wants a sub dating has to select it afterwards, as leseDaten does.
    DatingLists::fillSub(CBDatierung2, mainID);
    clearCombo(CBDatierung2);
}

void frmAsgEingabe::fillCBObjectArt()
{
    // The filter text goes inside the brackets, right behind the first condition, so it has to
    // bring its own AND. The entry with id 0 stands outside them and is offered whatever the
    // filter leaves out.
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral(
            "SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 2 ")
            + Module1::getZeitFilterSQL()
            + QStringLiteral(" ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlKategorie;")),
        CBObjektArt, 1);
}

void frmAsgEingabe::fillCBMassnahmeArt()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral("SELECT IDNr, Typ FROM TbMassnahmetyp ORDER BY IDNr;")),
        CBMassnahme, 1);
}

void frmAsgEingabe::FillEPSG()
{
    // Number and name are joined into one text, so 25832 is listed as "25832 - " followed by its
    // name, while the item data stays the bare number.
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral(
            "SELECT EPSGID, EPSGID & ' - ' & EPSGName FROM tbEPSG ORDER BY EPSGID ;")),
        CBEPSG, 1);
}

bool frmAsgEingabe::leseDaten()
{
    // The earlier state is put back rather than false, because this can run inside another
    // reading. The scope gets the same restoring step for the case that the method is left early.
    const bool wasReading = isReading;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    scope.step([&] {
        const struct
        {
            QLineEdit *box;
            const char *column;
        } texts[] = {{txtAsgTxt, "AsgTxt"},   {txtAsgAusgraeber, "AsgAusgraeber"},
                     {txtAsgOrt, "AsgOrt"},   {txtAsgRegBez, "AsgRegBez"},
                     {txtAsgStadt, "AsgStadt"}, {txtAsgStr, "asgStr"},
                     {txtAsgKreis, "AsgKreis"}};
        for (const auto &t : texts)
            t.box->setText(fieldText(rs, t.column));
        // Both dates go through dateText and appear in the form that typedDate can read back when
        // the record is saved.
        txtAsgBis->setText(dateText(rs, "AsgBis"));
        txtAsgVon->setText(dateText(rs, "AsgVon"));
    });
    scope.step([&] {
        txtJahrVon->setText(fieldText(rs, "AsgJahrVon"));
        txtJahrBis->setText(fieldText(rs, "AsgJahrBis"));
    });
    scope.step([&] {
        const FieldValue knr = rs.field(QStringLiteral("AsgKNr"));
        // The extra true lets a number 0 count as a value, so it is shown instead of an empty box.
        txtKNr->setText(Navigation::isEmptyValue(knr, true) ? QString() : knr.toString());
        txtMKZNummer->setText(fieldText(rs, "AsgMKZ"));
        txtBemerkung->setPlainText(fieldText(rs, "AsgBemerkung"));
    });
    scope.step([&] { selectId(CBObjektArt, rs.field(QStringLiteral("AsgGrabungsart")), true); });
    scope.step([&] {
        if (Module1::hasGemarkung())
            showMonumentType();
    });
    scope.step([&] {
        // One column holds either a main or a sub dating, and the parent tells which. If 57 has
        // the parent 12, the main box selects 12, its sub list is read and 57 is selected there.
        // If 12 has no parent, it is selected in the main box and the sub box stays empty.
        const FieldValue dating = rs.field(QStringLiteral("AsgDatierung"));
        if (Navigation::isEmptyValue(dating)) {
            clearCombo(CBDatierung);
            clearCombo(CBDatierung2);
            return;
        }
        const qint32 parent = Navigation::getAuswahlParentID(dating.toLong());
        if (parent != 0) {
            AutoCompleteComboBoxModule::SetListIndexByItemData(CBDatierung, parent);
            fillCBDatierung2(selectedId(CBDatierung));
            // The main dating may be absent from the list; the sub box is then cleared, so that no
            // sub dating stands without its main one.
            if (CBDatierung->currentIndex() < 0)
                clearCombo(CBDatierung2);
            else
                AutoCompleteComboBoxModule::SetListIndexByItemData(CBDatierung2, dating.toLong());
        } else {
            AutoCompleteComboBoxModule::SetListIndexByItemData(CBDatierung, dating.toLong());
            fillCBDatierung2(0);
            clearCombo(CBDatierung2);
        }
    });
    scope.step([&] { selectId(CBMassnahme, rs.field(QStringLiteral("AsgArt")), false); });
    scope.step([&] {
        if (Module1::existsEPSG())
            selectId(CBEPSG, rs.field(QStringLiteral("EPSG")), false);
    });
    scope.step([&] {
        const FieldValue id = rs.field(QStringLiteral("AsgID"));
        if (!Navigation::isEmptyValue(id)) {
            // The current excavation has to follow the shown record: btnDelete_Click and the
            // street tip take their id from there, not from rs.
            Navigation::setAktAsgID(id.toLong());
            Module1::saveLastAsg(0);
        }
    });
    scope.step([&] { mHelper::loadKoordTransform(); });
    scope.step([&] {
        // The scheme is kept as stored; the options know only features by
        // quadrants (0) and anything else, which reads as trenches.
        const quint8 zeit = quint8(Module1::nzLong(rs.field(QStringLiteral("AsgZeit"))));
        Module1::setAsgZeit(zeit);
        optZeit[zeit == 0 ? 0 : 1]->setChecked(true);
    });
    scope.step([&] {
        // The trees still show the previous excavation. The caption goes back to "Anzeigen" with
        // them, which also ends the state that clearAll tests for.
        TVAsg2->clear();
        TVAsg->clear();
        btnTvAsgAkualisieren->setText(QStringLiteral("Anzeigen"));
    });
    scope.step([&] {
        btnSpeichern->setEnabled(false);
        contentChanged = false;
    });
    scope.step([&] { MAListFuellen(); });
    scope.step([&] {
        if (ID_Rs.isOpen())
            Navigation::showCountRs(ID_Rs, lastEditor());
    });
    scope.step([&] {
        // findSpotDefault and SchreibeDaten work with the current find spot, so it has to be the
        // one of the shown excavation.
        Navigation::setAktFndStID(Module1::nzLong(rs.field(QStringLiteral("FndStID"))));
        Module1::saveLastFndSt(Navigation::aktFndStID());
    });
    scope.step([&] {
        if (Module1::hasAusgrabZusatz())
            fillAsgZusatzNr();
    });
    scope.step([&] { fillQuellen(); });
    scope.step([&] {
        const qint32 owner = Module1::nzLong(rs.field(QStringLiteral("AsgAenID")));
        const qint32 user = Navigation::aktUserID();
        // Only user 1 and the excavation's owner may release it. A row without an owner leaves
        // this to user 1.
        btnFreigabe->setEnabled(user == 1 || (owner != 0 && owner == user));
    });
    scope.step([&] { setRecordEditRights(); });
    scope.step([&] { fillBenutzerFreigabe(false); });
    isReading = wasReading;
    // Cleared a second time, because the steps after the first clearing fill further controls.
    contentChanged = false;
    return false;
}

void frmAsgEingabe::showMonumentType()
{
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
    // The find spot's SignatID leads to the type in tbSignaturen. No match, as for an excavation
    // without a find spot, gives "unbekannt".
    QString type = Navigation::getSQLResult(
        QStringLiteral("tbSignaturen.Denkmaltyp"), QStringLiteral("tbSignaturen, tbFundStellen"),
        QStringLiteral(" FndStID = ") + QString::number(id)
            + QStringLiteral(" AND tbSignaturen.SigID = tbFundStellen.SignatID"));
    if (type.isEmpty())
        type = QStringLiteral("unbekannt");
    txtObjArt->setText(type);
    // The box is only hidden. SchreibeDaten still reads its selection, so leseDaten has to go on
    // selecting the stored kind in it.
    CBObjektArt->setVisible(false);
    txtObjArt->setVisible(true);
}

// The value an empty box takes from the current find spot. It is "" where the program works
// without find spots, for a column that is not in the table, and for one that this variant does
// not fill: AsgStadt is "" in the city variant and the name of the Gemeinde in the others.
QString frmAsgEingabe::findSpotDefault(const char *column) const
{
    if (!Module1::hasGemarkung())
        return QString();
    const QString where = QStringLiteral(" FndStID = ") + QString::number(Navigation::aktFndStID());
    const bool city = Module1::isZr();
    struct Source
    {
        const char *column;
        bool inCity, inOthers;
        // join is appended to the condition on the find spot, so it starts with AND, or is empty
        // when a single table is enough.
        const char *field, *tables, *join;
    };
    static const Source sources[] = {
        {"AsgTxt", true, true, "tbFundStellen.FndStNr", "tbFundStellen", ""},
        {"AsgOrt", true, true, "tbGemarkung.Gemarkung", "tbGemarkung, tbFundStellen",
         " AND tbGemarkung.GemarkungID = tbFundStellen.GemarkNr"},
        {"AsgRegBez", false, true, "tbRegBez.RegBez", "tbRegBez, tbFundStellen",
         " AND tbRegBez.RegBezID = tbFundStellen.Reg_BezkNr"},
        {"AsgStadt", false, true, "tbGemeinde.Gemeinde", "tbGemeinde, tbFundStellen",
         " AND tbGemeinde.GemeindeID = tbFundStellen.GemeindeNr"},
        {"asgStr", true, false, "tbFundStellen.FdOrt", "tbFundStellen", ""},
        {"AsgKreis", false, true, "tbLandkreis.Landkreis", "tbLandkreis, tbFundStellen",
         " AND tbLandkreis.LandkreisID = tbFundStellen.LdkkNr"},
        {"AsgMKZ", true, false, "tbFundStellen.ObjNr", "tbFundStellen", ""},
    };
    for (const Source &s : sources) {
        // The comparison is case-sensitive, so a column has to be spelled here as SchreibeDaten
        // passes it, "asgStr" included.
        if (qstrcmp(s.column, column) != 0)
            continue;
        if (!(city ? s.inCity : s.inOthers))
            return QString();
        return Navigation::getSQLResult(QLatin1String(s.field), QLatin1String(s.tables),
                                        where + QLatin1String(s.join));
    }
    return QString();
}

bool frmAsgEingabe::mayWriteStored() const
{
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("AsgID")));
    // A row without an id is new and has no stored state to protect, so it may be written, as may
    // any row when user rights are not in use.
    if (!Module1::useUserRights() || id == 0)
        return true;
    if (Module1::isAsgFreigegeben(id))
        return true;
    const qint32 owner = Module1::nzLong(rs.field(QStringLiteral("AsgAenID")));
    return Module1::getUserRight(28) && Module1::nzLong(rs.field(QStringLiteral("FndStID"))) == -1
           && owner != 0 && owner == Navigation::aktUserID();
}

bool frmAsgEingabe::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function schreibeDaten() As Boolean"));
    // Two ways to refuse: stop ends the method at once, while ok = false lets the later steps run,
    // so that further wrong entries are reported in the same attempt. Only the name step sets ok
    // to true; after it ok can only fall.
    bool ok = false;
    bool stop = false;
    scope.step([&] {
        stop = !mayWriteStored();
    });
    if (stop || scope.left())
        return false;
    scope.step([&] {
        // Stands before the step that reads the name, so that step takes the text as this check
        // leaves it.
        mHelper::checkTextLength(txtAsgTxt, QStringLiteral("Die Bezeichnung"), 255, false);
    });
    scope.step([&] {
        const QString typed = txtAsgTxt->text();
        if (Navigation::isEmptyValue(FieldValue(typed))) {
            if (Module1::hasGemarkung()) {
                // The find spot's number names it, without the duplicate test.
                rs.setValue(QStringLiteral("AsgTxt"), FieldValue(findSpotDefault("AsgTxt")));
                ok = true;
                return;
            }
            DialogService::msgBox(QStringLiteral("Bitte erst eine Bezeichung eingeben.\r\n"
                                                 "Drücken Sie OK, um es zu wiederholen."),
                                  MsgStyle::OKOnly | MsgStyle::Exclamation,
                                  QStringLiteral("Hinweis"));
            ok = false;
            return;
        }
        // The search gives the id of an excavation with this name, or 0. Finding the row itself is
        // no conflict, so an unchanged name passes; a new row has the id 0, so any match refuses
        // it.
        const qint32 own = Module1::nzLong(rs.field(QStringLiteral("AsgID")));
        const qint32 other =
            Navigation::isDoubleName(QStringLiteral("tbAusgrab"), QStringLiteral("AsgTxt"), typed);
        if (other != 0 && other != own) {
            DialogService::msgBox(
                QString::fromUtf8("Die Bezeichnung existiert schon, geben Sie bitte eine andere "
                                  "ein.\r\nDrücken Sie OK, um es zu wiederholen."),
                MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
            stop = true;
            return;
        }
        const QString stored = fieldText(rs, "AsgTxt");
        // A new row has no stored name and is not asked about. The question guards against typing
        // a new excavation over an existing one.
        if (!stored.isEmpty() && stored != typed) {
            const QString term = Module1::ncTitel_Asg_Bez();
            const int answer = DialogService::msgBox(
                QStringLiteral("Sie haben die ") + term
                    + QString::fromUtf8(
                        " geändert.\r\nWenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn "
                        "Sie einen neuen \r\nDatensatz anlegen wollen, klicken Sie auf "
                        "'Abbrechen' und klicken Sie auf \r\ndie Schaltfläche 'neuen "
                        "Datensatz anlegen'"),
                MsgStyle::OKCancel | MsgStyle::Information,
                QString::fromUtf8("Änderung ") + term);
            if (answer != MsgResult::OK) {
                stop = true;
                // No value of this call has reached rs yet, so reading it again replaces all typed
                // entries, not just the name.
                leseDaten();
                return;
            }
        }
        rs.setValue(QStringLiteral("AsgTxt"), FieldValue(typed));
        ok = true;
    });
    if (stop || scope.left())
        return false;
    scope.step([&] {
        const struct
        {
            const char *column;
            QLineEdit *box;
        } texts[] = {{"AsgAusgraeber", txtAsgAusgraeber}, {"AsgOrt", txtAsgOrt},
                     {"AsgRegBez", txtAsgRegBez},         {"AsgStadt", txtAsgStadt},
                     {"asgStr", txtAsgStr},               {"AsgKreis", txtAsgKreis},
                     {"AsgKNr", txtKNr},                  {"AsgMKZ", txtMKZNummer}};
        // An empty box takes the find spot's value where it has one.
        for (const auto &t : texts) {
            const QString text = t.box->text();
            rs.setValue(QLatin1String(t.column),
                        FieldValue(Navigation::isEmptyValue(FieldValue(text))
                                       ? findSpotDefault(t.column)
                                       : text));
        }
    });
    scope.step([&] {
        const qint32 user = Navigation::aktUserID();
        rs.setValue(QStringLiteral("AsgBearbeiterIn"), FieldValue(user));
        // The last editor is written with each save, the owner only while there is none. Ownership
        // decides over the release and over writing, so a later editor must not take it over.
        if (Module1::nzLong(rs.field(QStringLiteral("AsgAenID"))) == 0)
            rs.setValue(QStringLiteral("AsgAenID"), FieldValue(user));
    });
    scope.step([&] {
        const struct
        {
            QLineEdit *box;
            const char *column;
            const char *message;
        } dates[] = {{txtAsgBis, "AsgBis", "Bitte bei der Ende-Angabe ein gültiges Datum eingeben!"},
                     {txtAsgVon, "AsgVon",
                      "Bitte bei der Beginn-Angabe ein gültiges Datum eingeben!"}};
        for (const auto &d : dates) {
            if (d.box->text().isEmpty())
                continue;
            const QDate date = typedDate(d.box->text());
            // The loop goes on after an invalid date, so both dates can be reported in one
            // attempt. The column keeps its value and ok refuses the write.
            if (!date.isValid()) {
                DialogService::msgBox(QString::fromUtf8(d.message));
                ok = false;
                continue;
            }
            // A date is stored as midnight of its day: "07.05.2019" becomes 2019-05-07 00:00.
            rs.setValue(QLatin1String(d.column), FieldValue(QDateTime(date, QTime(0, 0))));
        }
    });
    scope.step([&] {
        qint32 dating = 0;
        // The more exact choice wins: 12 with the sub dating 57 stores 57, and 12 alone stores 12.
        // Without a main dating 0 is stored, whatever the sub box shows.
        if (selectedId(CBDatierung) != 0)
            dating = selectedId(CBDatierung2) != 0 ? selectedId(CBDatierung2)
                                                   : selectedId(CBDatierung);
        rs.setValue(QStringLiteral("AsgDatierung"), FieldValue(dating));
        // The year boxes are handed over here, so this has to run before the next step reads them
        // into the row.
        if (dating != 0)
            Module1::setzeDatierungJahre(dating, txtJahrVon, txtJahrBis);
    });
    scope.step([&] {
        const struct
        {
            QLineEdit *box;
            const char *column;
            const char *message;
        } years[] = {
            {txtJahrBis, "AsgJahrBis",
             "Bitte bei der Datierung Jahr bis - Angabe ein gültiges Jahr eingeben!"},
            {txtJahrVon, "AsgJahrVon",
             "Bitte bei der Datierung Jahr von - Angabe ein gültiges Jahr eingeben!"}};
        for (const auto &y : years) {
            const QString text = y.box->text();
            // An empty box clears the stored year. Blanks around a number are dropped, so " 1200 "
            // is stored as 1200, while a text such as "12a" brings the message, leaves the column
            // alone and refuses the write.
            if (Navigation::isEmptyValue(FieldValue(text)))
                rs.setValue(QLatin1String(y.column), FieldValue());
            else if (mHelper::isWholeNumber(FieldValue(text)))
                rs.setValue(QLatin1String(y.column), FieldValue(text.trimmed().toLongLong()));
            else {
                DialogService::msgBox(QString::fromUtf8(y.message));
                ok = false;
            }
        }
    });
    scope.step([&] {
        // 0 is stored where nothing is selected.
        rs.setValue(QStringLiteral("AsgGrabungsart"), FieldValue(selectedId(CBObjektArt)));
        rs.setValue(QStringLiteral("AsgArt"), FieldValue(selectedId(CBMassnahme)));
    });
    scope.step([&] {
        // The pictures take the coordinate system only once the row is
        // stored (storeChangedRow), never from a refused write.
        if (Module1::existsEPSG())
            rs.setValue(QStringLiteral("EPSG"), FieldValue(selectedId(CBEPSG)));
    });
    scope.step([&] {
        // Has to come before the text is read in the next line, so that a remark cut to 4000 is
        // stored in its cut form.
        mHelper::checkTextLengthU(txtBemerkung, QStringLiteral("Die Bemerkung"), 4000, false);
        rs.setValue(QStringLiteral("AsgBemerkung"), FieldValue(txtBemerkung->toPlainText()));
    });
    scope.step([&] {
        // 0 stands for features by quadrants and 1 for trenches, the same numbers as the indexes
        // of optZeit.
        rs.setValue(QStringLiteral("AsgZeit"), FieldValue(optZeit[0]->isChecked() ? 0 : 1));
    });
    scope.step([&] {
        // Without a current find spot the column keeps its value, so the -1 that the owner's right
        // depends on is not overwritten.
        if (Module1::hasGemarkung() && Navigation::aktFndStID() != 0)
            rs.setValue(QStringLiteral("FndStID"), FieldValue(Navigation::aktFndStID()));
    });
    if (scope.left())
        return false;
    return ok;
}

// The pictures are reached through their sources: AsgNr picks the sources of the excavation and
// quelleid the pictures of each. The two values are bound in the order of the question marks,
// first the coordinate system, then the id, and both come from rs, not from the controls.
void frmAsgEingabe::storeWithRecord()
{
    // The pictures take the excavation's coordinate system with the row.
    if (Module1::existsEPSG() && Module1::hasGeoPic())
        Module1::dbConnection()->execute(
            QStringLiteral("UPDATE tbGeoPic SET epsg = ? WHERE EXISTS(SELECT "
                           "tbQuelle.QuelleID FROM tbQuelle WHERE tbQuelle.AsgNr = ? AND "
                           "tbQuelle.QuelleID = tbGeoPic.quelleid)"),
            QVariantList{Module1::nzLong(rs.field(QStringLiteral("EPSG"))),
                         Module1::nzLong(rs.field(QStringLiteral("AsgID")))});
}

void frmAsgEingabe::btnSpeichern_Click()
{
    // A refused or failed write ends here: the list stays untouched, and the typed entries stay
    // marked as changed.
    if (!storeEdits(changeAuditTable()))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSpeichern_Click()"));
    bool shown = false;
    scope.step([&] {
        const FieldValue id = rs.field(QStringLiteral("AsgID"));
        // The list is ordered by name (in the LVX variant by more): with the
        // name unchanged the row keeps its place, and reading it alone again
        // brings its time stamp, without reading a long list again.
        bool samePlace = !Module1::isLVX() && onRow(ID_Rs) && ID_Rs.field(0) == id
                         && ID_Rs.field(1).toString()
                                == rs.field(QStringLiteral("AsgTxt")).toString();
        if (samePlace) {
            try {
                // The move handler ignores this reason, so rs is not opened again and shown stays
                // false; the record is then shown at the end.
                ID_Rs.resync(AffectRecords::Current);
                Navigation::showCountRs(ID_Rs, lastEditor());
            } catch (const SedimoError &) {
                samePlace = false; // gone meanwhile: the list is read whole
            }
        }
        if (!samePlace) {
            // Also the way for a changed name, which may move the row to another place in the
            // list, and for a list standing on another row.
            ID_Rs.requery();
            // Finding the row in the list read again shows the record.
            shown = gotoListRecord(id);
        }
    });
    btnSpeichern->setEnabled(false);
    contentChanged = false;
    // Reached when the row kept its place or when its id was not found in the list read again;
    // otherwise the move handler has already shown it.
    if (!shown)
        scope.step([&] { showRecord(); });
}

void frmAsgEingabe::writeWithSave(bool added)
{
    if (!added)
        return;
    // The new excavation, its audit row and its user's right to it.
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("AsgID")));
    mHelper::writeProtokoll(QStringLiteral("tbAusgrab"), id,
                            rs.field(QStringLiteral("AsgTxt")).toString(),
                            QStringLiteral("angelegt"));
    // A release row the table's key refuses (one left over from an earlier
    // excavation of that id, or an older database's key of user and number)
    // is left out without a message, as it always was; any other refusal
    // fails the save, rather than an excavation stored without its release.
    try {
        Module1::dbConnection()->execute(
            QStringLiteral(
                "INSERT INTO tbUserRights(UserID, UserRight, RightValue) VALUES(?, ?, -10)"),
            QVariantList{Navigation::aktUserID(), id});
    } catch (const SedimoError &e) {
        // Only the duplicate is swallowed. The plain throw passes the same error on with its
        // details, so the save can fail with the real cause.
        if (e.dbFailure() != DbFailure::Duplicate)
            throw;
    }
}

void frmAsgEingabe::afterSave(bool added)
{
    // Nothing to do for an edited excavation: the other windows already belong to it, and
    // btnSpeichern_Click brings the list and the display up to date.
    if (!added)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    // The other record windows showed the excavation shown before.
    scope.step([&] { Module1::closeOpenWindows(false); });
    // Showing the record reads rs, so this stops when the set does not stand on a row.
    if (!onRow(rs))
        return;
    scope.step([&] { showRecord(); });
}

#include "moc_frmAsgEingabe.cpp"
