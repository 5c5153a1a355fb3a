/*
 * Builds and runs the finds window: a header for the find group, mode tabs below it and a shared
 * button bar. ID_Rs is the list of find groups and rs the full row of the current one, reopened by
 * onIdListMoved after a move; for the single finds oRsFnd takes the place of the list. The
 * constructor creates and connects the controls, Form_Load fits them to rights and variant and
 * calls RefillForm to read the list, and leseDaten fills the fields for the mode in m_fndModus. On
 * a resize moveControls passes the places of the registered controls through FndLayout::layout.
 * The flag isFillingDC keeps changes made while it is set from counting as edits.
 */
#include "frmFndGruppen.h"

#include "FndLayout.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper_koord.h"
#include "core/mHelper_system.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordBar.h"
#include "core_ui/Twips.h"
#include "sources/frmThumb.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// The places of controls the layout table does not list (twips).
struct Place
{
    // Left and top count from the parent. {} gives four zeros, for a control whose place comes
    // from the layout table.
    int left, top, width, height;
};

} // namespace

frmFndGruppen::frmFndGruppen(QWidget *parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmFndGruppen"));
    setWindowTitle(QStringLiteral("Fund Verwaltung "));
    resize(Twips::size(15195, 11010));
    // Has to come first, as it creates the controls that the rest of the window works with.
    buildControls();
    wireDetailEditors();
    wireMeasures();
    wireRelations();
    wireSequences();
    wireWareType();
    wireContextLists();
    setupTicketMenus();
    wireSourceLists();
    wireChoosers();
    wireStandortTree();
    wireArchivEdits();
    wireArchivRows();
    Twips::fitCaptions(this);
}

frmFndGruppen::~frmFndGruppen()
{
    // The handler captures this, so it is taken off before the window is gone; a later move of the
    // list would otherwise call into a destroyed object.
    if (ID_Rs.isOpen())
        ID_Rs.setMoveCompleteHandler({});
}

void frmFndGruppen::registerControl(QWidget *w)
{
    // The object name is the key here and in the layout table, so it must be set before this call.
    // Registering a control twice, as happens with cmdWA, only replaces the same entry.
    m_ctl.insert(w->objectName(), w);
    const QRect designedPlace = FndLayout::designed().value(w->objectName());
    // The table's place wins over the one the builder has just set. contains also lets a listed
    // rectangle without any size through, for which isValid is false.
    if (designedPlace.isValid() || FndLayout::designed().contains(w->objectName()))
        w->setGeometry(Twips::toPixels(designedPlace));
}

void frmFndGruppen::buildControls()
{
    auto name = [](QWidget *w, const QString &n) { w->setObjectName(n); };
    auto place = [this](QWidget *w, const Place &p) {
        // The given place is set first and may then be replaced by registerControl. A control
        // built with {} must therefore be listed in the layout table, or it stays 0 by 0.
        w->setGeometry(Twips::rect(p.left, p.top, p.width, p.height));
        registerControl(w);
    };
    auto frame = [&](QWidget *parent, const QString &n, const Place &p = {0, 0, 0, 0}) {
        auto *f = new QFrame(parent);
        f->setFrameShape(QFrame::StyledPanel);
        name(f, n);
        place(f, p);
        return f;
    };
    auto label = [&](QWidget *parent, const QString &n, const QString &text, const Place &p) {
        auto *l = new QLabel(text, parent);
        name(l, n);
        place(l, p);
        return l;
    };
    auto line = [&](QWidget *parent, const QString &n, const Place &p) {
        auto *e = new QLineEdit(parent);
        name(e, n);
        place(e, p);
        return e;
    };
    auto memo = [&](QWidget *parent, const QString &n, const Place &p) {
        auto *e = new QPlainTextEdit(parent);
        name(e, n);
        place(e, p);
        return e;
    };
    auto combo = [&](QWidget *parent, const QString &n, const Place &p) {
        auto *c = new QComboBox(parent);
        c->setEditable(true);
        // Keeps typed text from becoming a list item of its own when Enter is pressed.
        c->setInsertPolicy(QComboBox::NoInsert);
        name(c, n);
        place(c, p);
        return c;
    };
    auto dataCombo = [&](QWidget *parent, const QString &n, const Place &p) {
        auto *c = new DataCombo(parent);
        name(c, n);
        place(c, p);
        return c;
    };
    auto list = [&](QWidget *parent, const QString &n, const Place &p) {
        auto *l = new ListView(parent);
        name(l, n);
        place(l, p);
        return l;
    };
    auto button = [&](QWidget *parent, const QString &n, const QString &text, const Place &p) {
        auto *b = new QPushButton(text, parent);
        b->setAutoDefault(false);
        name(b, n);
        place(b, p);
        return b;
    };
    auto idx = [](const char *n, int i) {
        // For txtAngabe and 3 this gives txtAngabe(3), the form in which the layout table lists
        // indexed controls.
        return QStringLiteral("%1(%2)").arg(QLatin1String(n)).arg(i);
    };

    // The find-group header.
    FrameFndBeschreibung = frame(this, QStringLiteral("FrameFndBeschreibung"));
    QFrame *hdr = FrameFndBeschreibung;
    LabelAusgrabung =
        label(hdr, QStringLiteral("LabelAusgrabung"), QString(), {240, 60, 6000, 240});
    Label1 =
        label(hdr, QStringLiteral("Label1"), QStringLiteral("Fundnummer"), {240, 360, 1500, 210});
    txtFndNr = line(hdr, QStringLiteral("txtFndNr"), {240, 600, 1500, 315});
    Label6 =
        label(hdr, QStringLiteral("Label6"), QStringLiteral("Funddatum"), {240, 915, 1500, 210});
    txtFndGrpDatum = line(hdr, QStringLiteral("txtFndGrpDatum"), {240, 1125, 1500, 255});
    lblFieldLabel[1] = label(hdr, QStringLiteral("lblFieldLabel(1)"), QStringLiteral("Befund-Nr."),
                             {1920, 360, 1800, 210});
    CBBfnNr = combo(hdr, QStringLiteral("CBBfnNr"), {1920, 600, 1800, 315});
    lblFieldLabel[17] = label(hdr, QStringLiteral("lblFieldLabel(17)"), QStringLiteral("Schnitt"),
                              {3900, 360, 1800, 210});
    CBSchnitt = combo(hdr, QStringLiteral("CBSchnitt"), {3900, 600, 1800, 315});
    lblFieldLabel[18] = label(hdr, QStringLiteral("lblFieldLabel(18)"),
                              QString::fromUtf8("Fläche/Profil"), {5880, 360, 1800, 210});
    CBFlaeche = combo(hdr, QStringLiteral("CBFlaeche"), {5880, 600, 1800, 315});
    lblFieldLabel[19] = label(hdr, QStringLiteral("lblFieldLabel(19)"), QStringLiteral("Phase"),
                              {1920, 915, 1800, 210});
    CBFndPhase = combo(hdr, QStringLiteral("CBFndPhase"), {1920, 1125, 1800, 255});
    lblFieldLabel[20] = label(hdr, QStringLiteral("lblFieldLabel(20)"), QStringLiteral("Komplex"),
                              {3900, 915, 1800, 210});
    CBFndKomplex = combo(hdr, QStringLiteral("CBFndKomplex"), {3900, 1125, 1800, 255});
    // The coarse dating range: each end has its own caption and a combo as
    // wide as the other context lists, so that a period's name shows whole.
    lblFieldLabel[4] = label(hdr, QStringLiteral("lblFieldLabel(4)"),
                             QStringLiteral("Datierung (grob) von"), {5880, 915, 1800, 210});
    CBGrobDatierung[0] = combo(hdr, idx("CBGrobDatierung", 0), {5880, 1125, 1800, 255});
    lblFieldLabel[0] = label(hdr, QStringLiteral("lblFieldLabel(0)"),
                             QStringLiteral("Datierung (grob) bis"), {7860, 915, 1800, 210});
    CBGrobDatierung[1] = combo(hdr, idx("CBGrobDatierung", 1), {7860, 1125, 1800, 255});
    Label8 = label(hdr, QStringLiteral("Label8"), QStringLiteral("Lagebemerkung"),
                   {7860, 360, 3300, 210});
    txtFndLage = line(hdr, QStringLiteral("txtFndLage"), {7860, 600, 3300, 315});
    lblFieldLabel[16] = label(hdr, QStringLiteral("lblFieldLabel(16)"), QStringLiteral("Notiz"),
                              {11355, 120, 2000, 210});
    // Needs no place here: the table puts it at 11355, 360, and the layout stretches it towards
    // the header's right edge.
    txtBemerkung = memo(hdr, QStringLiteral("txtBemerkung"), {});

    // The mode tabs; the key of each tab is its data.
    TabStripZettel = new QTabBar(this);
    name(TabStripZettel, QStringLiteral("TabStripZettel"));
    // The layout compares the key, not the caption, whose padding blanks would not match. As the
    // key is stored with its tab, it also stays right when Form_Load removes tabs.
    const struct
    {
        const char *key, *caption;
    } modes[] = {{"Fundaufnahme", "Fundaufnahme"},
                 {"Fundauswertung", "Fundauswertung"},
                 {"Restaurierung", "   Restaurierung   "},
                 {"Fundarchiv", "      Fundarchiv     "}};
    for (const auto &mt : modes) {
        const int i = TabStripZettel->addTab(QString::fromUtf8(mt.caption));
        TabStripZettel->setTabData(i, QString::fromUtf8(mt.key));
    }
    registerControl(TabStripZettel);
    // The captions with their blanks take more room here than designed: the
    // strip grows rather than cutting them.
    TabStripZettel->setUsesScrollButtons(false);
    if (TabStripZettel->sizeHint().width() > TabStripZettel->width())
        TabStripZettel->resize(TabStripZettel->sizeHint().width(), TabStripZettel->height());

    // The find ticket.
    FrameFundAuswertung = frame(this, QStringLiteral("FrameFundAuswertung"));
    // A child of FrameFundAuswertung: its place counts from that frame, and hiding the frame hides
    // the whole ticket.
    FrameFndAufnahme = frame(FrameFundAuswertung, QStringLiteral("FrameFndAufnahme"));
    const char *const groups[6] = {"Keramik", "Glas", "Metall", "Organisch", "Stein", "Sonstiges"};
    // The order of the names fixes the index, and with it the position: 0 to 2 form the first
    // column of the ticket, 3 to 5 the second.
    for (int i = 0; i < 6; ++i) {
        lblAngabe[i] =
            label(FrameFndAufnahme, idx("lblAngabe", i), QString::fromUtf8(groups[i]), {});
        txtAngabe[i] = memo(FrameFndAufnahme, idx("txtAngabe", i), {});
    }
    lblSonst =
        label(FrameFndAufnahme, QStringLiteral("lblSonst"), QStringLiteral("Beschreibung"), {});
    // The label reaches down over the top of its box: its caption stands at
    // its top, clear of the box.
    lblSonst->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtSonstiges = memo(FrameFndAufnahme, QStringLiteral("txtSonstiges"), {});
    label(FrameFndAufnahme, QStringLiteral("lblQuelleLabel(21)"),
          QStringLiteral("Verknüpfte Quellen"), {});
    LVQuellenGrp = list(FrameFndAufnahme, QStringLiteral("LVQuellenGrp"), {});
    lblFieldLabel[2] = label(FrameFndAufnahme, QStringLiteral("lblFieldLabel(2)"),
                             QStringLiteral("ausgewertete Einzelfunde"), {});
    TVFunde = new QTreeWidget(FrameFndAufnahme);
    name(TVFunde, QStringLiteral("TVFunde"));
    TVFunde->setHeaderHidden(true);
    registerControl(TVFunde);
    setupTVFunde();
    FrameFndAufnahmeKoord = frame(FrameFundAuswertung, QStringLiteral("FrameFndAufnahmeKoord"));
    label(FrameFndAufnahmeKoord, QStringLiteral("lblKoord(6)"),
          QString::fromUtf8("Lokales Meßnetz:"), {240, 120, 3000, 210});
    label(FrameFndAufnahmeKoord, QStringLiteral("lblKoord(7)"),
          QString::fromUtf8("Globales Meßnetz:"), {240, 780, 3000, 210});
    const char *const koord[3] = {"Rechtswert", "Hochwert", "Höhe"};
    // Six fields in two rows of three: i = 4 gives column 1 and row 1, so its label stands at 3300
    // + 2400 = 5700, 120 + 660 = 780 and its box at 5700, 1020. Only the last field has a caption
    // that differs from the one above it.
    for (int i = 0; i < 6; ++i) {
        const int col = i % 3;
        const int row = i / 3;
        label(FrameFndAufnahmeKoord, idx("lblKoord", i),
              QString::fromUtf8(i == 5 ? "NN-Höhe" : koord[col]),
              {3300 + col * 2400, 120 + row * 660, 2200, 210});
        txtKoord[i] = line(FrameFndAufnahmeKoord, idx("txtKoord", i),
                           {3300 + col * 2400, 360 + row * 660, 2200, 285});
    }
    cmdBerechnen = button(FrameFndAufnahmeKoord, QStringLiteral("cmdBerechnen"),
                          QStringLiteral("Berechnen"), {10500, 1020, 1500, 315});
    setupKoord();

    // The material tabs and the single-find frames.
    TabStrip1 = new QTabBar(this);
    name(TabStrip1, QStringLiteral("TabStrip1"));
    for (const char *m :
         {"Keramik", "Glas", "Metall", "Organisches Material", "Stein", "Sonstiges Material"})
        TabStrip1->addTab(QString::fromUtf8(m));
    TabStrip1->setDrawBase(true);
    TabStrip1->setExpanding(false);
    registerControl(TabStrip1);
    FrameF = frame(this, QStringLiteral("FrameF"));
    // The groups get no place of their own here; Frame(0) to Frame(7) and FrameNutzung are all
    // listed in the layout table, with places counted from FrameF.
    auto group = [&](const QString &n) {
        auto *g = new QGroupBox(FrameF);
        name(g, n);
        place(g, {});
        return g;
    };
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7})
        Frame[i] = group(idx("Frame", i));
    FrameNutzung = group(QStringLiteral("FrameNutzung"));
    FrameNutzung->setTitle(QStringLiteral("Form/Funktion"));
    Frame[5]->setTitle(QStringLiteral("Datierung"));
    Frame[0]->setTitle(QStringLiteral("Eigenschaften"));
    QGroupBox *f4 = Frame[4];
    label(f4, QStringLiteral("Label3"), QStringLiteral("Nummer"), {120, 60, 1800, 210});
    txtFndEinzelNr = line(f4, QStringLiteral("txtFndEinzelNr"), {120, 300, 1800, 315});
    label(f4, QStringLiteral("Label5(1)"), QStringLiteral("Menge"), {2040, 60, 900, 210});
    txtFndEinzelMenge = line(f4, QStringLiteral("txtFndEinzelMenge"), {2040, 300, 900, 315});
    Label4 = label(f4, QStringLiteral("Label4"), QStringLiteral("Datum"), {3060, 60, 1400, 210});
    txtEingang = line(f4, QStringLiteral("txtEingang"), {3060, 300, 1400, 315});
    label(f4, QStringLiteral("Label6(1)"), QStringLiteral("Verbleib"), {4580, 60, 3000, 210});
    txtFndVerbleib = line(f4, QStringLiteral("txtFndVerbleib"), {4580, 300, 3000, 315});
    CheckAnalyse = new QCheckBox(QStringLiteral("Analyse"), f4);
    name(CheckAnalyse, QStringLiteral("CheckAnalyse"));
    place(CheckAnalyse, {7740, 330, 1200, 255});

    CBMaterialHaupt = combo(Frame[1], QStringLiteral("CBMaterialHaupt"), {});
    CBMaterialUnter = combo(Frame[1], QStringLiteral("CBMaterialUnter"), {});
    cmdWA = button(Frame[1], QStringLiteral("cmdWA"), QStringLiteral("..."), {});
    registerControl(cmdWA);
    // moveControls asks for this button's visibility, and the layout shortens CBMaterialUnter only
    // while it is shown.
    cmdWA->setVisible(false);
    CBMasse = combo(Frame[3], QStringLiteral("CBMasse"), {});
    txtMasse = line(Frame[3], QStringLiteral("txtMasse"), {150, 780, 1200, 315});
    btnSpeichernMasse = button(Frame[3], QStringLiteral("btnSpeichernMasse"),
                               QStringLiteral("speichern"), {1440, 780, 1125, 315});
    // Nothing has been typed yet; the first edit in txtMasse enables the button.
    btnSpeichernMasse->setEnabled(false);
    // Without tracking, Qt sends mouse moves only while a button is held down. eventFilter needs
    // them to close frmThumb when the pointer moves over this group.
    Frame[3]->setMouseTracking(true);
    Frame[3]->installEventFilter(this);
    Label10[1] = label(Frame[5], idx("Label10", 1), QStringLiteral("von"), {});
    Label10[0] = label(Frame[5], idx("Label10", 0), QStringLiteral("bis"), {});
    txtDatVon = line(Frame[5], QStringLiteral("txtDatVon"), {});
    txtDatBis = line(Frame[5], QStringLiteral("txtDatBis"), {});
    CBDatierung = combo(Frame[5], QStringLiteral("CBDatierung"), {});
    CBDatierung2 = combo(Frame[5], QStringLiteral("CBDatierung2"), {});
    CBEigensHaupt = combo(Frame[0], QStringLiteral("CBEigensHaupt"), {});
    CBEigensUnter = combo(Frame[0], QStringLiteral("CBEigensUnter"), {});
    LVDetail = list(Frame[0], QStringLiteral("LVDetail"), {});
    CBNutzung = combo(FrameNutzung, QStringLiteral("CBNutzung"), {});
    CBNutzung_Unter = combo(FrameNutzung, QStringLiteral("CBNutzung_Unter"), {});
    LVDetailNutzung = list(FrameNutzung, QStringLiteral("LVDetailNutzung"), {});
    Label7 = label(Frame[2], QStringLiteral("Label7"), QStringLiteral("Beschreibung"),
                   {150, 210, 1500, 210});
    txtMemo = memo(Frame[2], QStringLiteral("txtMemo"), {});
    Label12 = label(Frame[2], QStringLiteral("Label12"), QStringLiteral("Literatur"), {});
    txtLiteratur = memo(Frame[2], QStringLiteral("txtLiteratur"), {});
    Label2 = label(Frame[2], QStringLiteral("Label2"), QStringLiteral("Herstellungsort"), {});
    txtHerstellung = memo(Frame[2], QStringLiteral("txtHerstellung"), {});
    Label9 = label(Frame[2], QStringLiteral("Label9"), QStringLiteral("weitere Maßnahmen"), {});
    txtWeitereMassnahmen = memo(Frame[2], QStringLiteral("txtWeitereMassnahmen"), {});
    label(Frame[6], QStringLiteral("lblQuelleLabel(0)"), QStringLiteral("Beziehungen"),
          {150, 210, 2000, 210});
    LVFundBeziehung = list(Frame[6], QStringLiteral("LVFundBeziehung"), {});
    LVQuellen = list(Frame[6], QStringLiteral("LVQuellen"), {});
    DCBearbeitung = dataCombo(Frame[7], QStringLiteral("DCBearbeitung"), {});
    LVFundDetails = list(Frame[7], QStringLiteral("LVFundDetails"), {});
    txtRestBemerk = memo(Frame[7], QStringLiteral("txtRestBemerk"), {});
    FrameRestDaten = frame(FrameF, QStringLiteral("FrameRestDaten"));
    const char *const restLabels[2] = {"Alte Restaurierungsbeschreibung",
                                       "Alte Restaurierungsbemerkung"};
    for (int i = 0; i < 2; ++i) {
        lblRestDat[i] =
            label(FrameRestDaten, idx("lblRestDat", i), QString::fromUtf8(restLabels[i]), {});
        txtFndRestBeschreibung[i] = memo(FrameRestDaten, idx("txtFndRestBeschreibung", i), {});
    }
    FrameRestDaten->setVisible(false);

    // The find archive.
    FrameArchiv = frame(this, QStringLiteral("FrameArchiv"));
    QFrame *ar = FrameArchiv;
    label(ar, QStringLiteral("lblArchivFndGrp"), QStringLiteral("Fundnummer"),
          {315, 240, 1800, 210});
    txtArchivFndGrp = line(ar, QStringLiteral("txtArchivFndGrp"), {315, 495, 4095, 330});
    txtArchivFndGrp->setReadOnly(true);
    txtArchivFndGrp->installEventFilter(this);
    LVFndArchivListe = list(ar, QStringLiteral("LVFndArchivListe"), {});
    lblRegalPlatzArchiv = label(ar, QStringLiteral("lblRegalPlatzArchiv"),
                                QStringLiteral("Regalplatz Archiv"), {5040, 255, 1800, 210});
    txtRegalPlatzArchiv = line(ar, QStringLiteral("txtRegalPlatzArchiv"), {});
    label(ar, QStringLiteral("lblKartonNr"), QStringLiteral("Inventar-Nr."),
          {5040, 1305, 1800, 210});
    txtKartonNr = line(ar, QStringLiteral("txtKartonNr"), {});
    label(ar, QStringLiteral("lblStOBemerkungen"), QStringLiteral("Bemerkungen"),
          {5040, 1995, 1800, 210});
    txtStOBemerkungen = line(ar, QStringLiteral("txtStOBemerkungen"), {});
    lblLeihnehmer = label(ar, QStringLiteral("lblLeihnehmer"), QStringLiteral("Leihnehmer"), {});
    txtLeihnehmer = line(ar, QStringLiteral("txtLeihnehmer"), {});
    lblAusstellungen =
        label(ar, QStringLiteral("lblAusstellungen"), QStringLiteral("Ausstellungen"), {});
    txtAusstellungen = line(ar, QStringLiteral("txtAusstellungen"), {});
    lblSonderAusstellungen = label(ar, QStringLiteral("lblSonderAusstellungen"),
                                   QStringLiteral("Sonderausstellungen"), {});
    txtSonderAusstellungen = line(ar, QStringLiteral("txtSonderAusstellungen"), {});
    lblVersW = label(ar, QStringLiteral("lblVersW"), QStringLiteral("Versicherungswert"), {});
    txtVersW = line(ar, QStringLiteral("txtVersW"), {});
    // Form_Load shows this pair again in the customer variant when the user has right 24.
    lblVersW->setVisible(false);
    txtVersW->setVisible(false);
    DCStandortBis2003 = dataCombo(ar, QStringLiteral("DCStandortBis2003"), {});
    DCStandortAb2004 = dataCombo(ar, QStringLiteral("DCStandortAb2004"), {});
    DCStandortRest = dataCombo(ar, QStringLiteral("DCStandortRest"), {});
    DCStandortSonst = dataCombo(ar, QStringLiteral("DCStandortSonst"), {});
    DCStandortBis2003->setVisible(false);
    const char *const standort[3] = {"Standort", "Standort Restaurierungswerkstatt",
                                     "sonstiger Standort"};
    // The captions are numbered from 1, as in the layout table, hence i - 1 for the text.
    for (int i = 1; i <= 3; ++i)
        lblstandort[i] = label(ar, idx("lblstandort", i), QString::fromUtf8(standort[i - 1]), {});
    tvStandort = new QTreeWidget(ar);
    name(tvStandort, QStringLiteral("tvStandort"));
    tvStandort->setHeaderHidden(true);
    registerControl(tvStandort);
    chkStandortChange = new QCheckBox(QString::fromUtf8("ändern"), ar);
    name(chkStandortChange, QStringLiteral("chkStandortChange"));
    registerControl(chkStandortChange);
    const char *const opt[2] = {"aktl.", "standard"};
    for (int i = 0; i < 2; ++i) {
        // Radio buttons with the same parent exclude each other, so checking the first one below
        // is enough to leave the second off.
        optAktuell[i] = new QRadioButton(QString::fromUtf8(opt[i]), ar);
        name(optAktuell[i], idx("optAktuell", i));
        registerControl(optAktuell[i]);
    }
    btnSearchArchiv = button(ar, QStringLiteral("btnSearchArchiv"), QStringLiteral("Suchen"), {});
    btnArchivSpeichern =
        button(ar, QStringLiteral("btnArchivSpeichern"), QStringLiteral("Speichern"), {});
    for (QWidget *w :
         {static_cast<QWidget *>(btnSearchArchiv), static_cast<QWidget *>(btnArchivSpeichern)})
        registerControl(w);
    // A read leaves the tab without edits: nothing to save yet.
    btnArchivSpeichern->setEnabled(false);
    // "aktl." is chosen when the window opens.
    optAktuell[0]->setChecked(true);

    // The button bar.
    Frame3 = frame(this, QStringLiteral("Frame3"));
    // In the single-find modes the bar stands in front of the lower edge of
    // the single-find frame, which it covers.
    Frame3->setAutoFillBackground(true);
    RecordBar::place(*this, Frame3, 240, {240, 900, 1560, 2220, 3000, 3660}, 615);
    btnDuplicate = button(Frame3, QStringLiteral("btnDuplicate"),
                          QStringLiteral("Fund duplizieren"), {4440, 240, 1500, 375});
    btnDruck =
        button(Frame3, QStringLiteral("btnDruck"), QStringLiteral("Druck"), {6000, 240, 840, 375});
    btnGehZu = button(Frame3, QStringLiteral("btnGehZu"), QStringLiteral("gehe zu"),
                      {6900, 240, 900, 375});
    CBFndGeheZu = combo(Frame3, QStringLiteral("CBFndGeheZu"), {7860, 270, 2655, 330});
    // In an editable combo the typing goes to the inner line edit, so the filter has to sit on
    // both for eventFilter to catch Enter and the characters.
    CBFndGeheZu->installEventFilter(this);
    if (CBFndGeheZu->lineEdit())
        CBFndGeheZu->lineEdit()->installEventFilter(this);
    btnShowInMap = button(Frame3, QStringLiteral("btnShowInMap"),
                          QStringLiteral("In Karte anzeigen"), {10620, 240, 1500, 375});
    btnShowInMap->setVisible(false);
    btnSpeichern = button(Frame3, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"),
                          {12240, 240, 1500, 375});
    btnSpeichern->setEnabled(false);
    // The button moves into the bar before it gets its place, because setGeometry counts from the
    // new parent. It has the same rectangle as btnSpeichern, so showing both at once would let one
    // cover the other.
    btnAktualisieren->setParent(Frame3);
    btnAktualisieren->setGeometry(Twips::rect(12240, 240, 1500, 375));
    btnAktualisieren->setVisible(false);

    // The signals are connected only after the controls are built. Adding the first tab to a
    // QTabBar already emits currentChanged, which would otherwise run the tab handlers on a
    // half-built window.
    connect(btnGehZu, &QPushButton::clicked, this, [this] { btnGehZu_Click(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    connect(btnDuplicate, &QPushButton::clicked, this, [this] { duplicateFund(); });
    connect(btnDruck, &QPushButton::clicked, this, [this] { btnDruck_Click(); });
    connect(TabStripZettel, &QTabBar::currentChanged, this, [this] { TabStripZettel_Click(); });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

    // Ticket edits mark the find group, single-find edits the single find.
    for (QLineEdit *e : {txtFndNr, txtFndGrpDatum, txtFndLage})
        connect(e, &QLineEdit::textChanged, this, [this] { markTicketChanged(); });
    for (QPlainTextEdit *e : {txtBemerkung, txtSonstiges})
        connect(e, &QPlainTextEdit::textChanged, this, [this] { markTicketChanged(); });
    for (QLineEdit *e : txtKoord)
        connect(e, &QLineEdit::textChanged, this, [this] { markTicketChanged(); });
    for (QLineEdit *e :
         {txtFndEinzelNr, txtFndEinzelMenge, txtEingang, txtFndVerbleib, txtDatVon, txtDatBis})
        connect(e, &QLineEdit::textChanged, this, [this] { markEFundChanged(); });
    for (QPlainTextEdit *e :
         {txtMemo, txtLiteratur, txtHerstellung, txtWeitereMassnahmen, txtRestBemerk})
        connect(e, &QPlainTextEdit::textChanged, this, [this] { markEFundChanged(); });
    connect(CheckAnalyse, &QCheckBox::toggled, this, [this] { markEFundChanged(); });
    // textEdited fires only for the user's typing, so filling the box from code does not enable
    // the button.
    connect(txtMasse, &QLineEdit::textEdited, this,
            [this] { btnSpeichernMasse->setEnabled(true); });

    // The view starts in the find ticket.
    TabStrip1->setVisible(false);
    // The first mode tab is current from the start without its handler having run, so the frames
    // of the other modes are hidden by hand here.
    FrameF->setVisible(false);
    FrameArchiv->setVisible(false);
}

void frmFndGruppen::markTicketChanged()
{
    // While the flag is set the fields are being filled by the program; marking then would turn
    // the mere showing of a record into an edit.
    if (!isFillingDC)
        markChanged();
}

void frmFndGruppen::markEFundChanged()
{
    // Hands over eFundChanged, the separate flag for the single find, which RefillForm clears
    // together with contentChanged.
    if (!isFillingDC)
        markChanged(eFundChanged);
}

qint32 frmFndGruppen::rsValue(const char *column) const
{
    // Without a current row there is no field to read; the result is then 0, and showCounts passes
    // it on as it is.
    if (!onRow(rs))
        return 0;
    return Module1::nzLong(rs.field(QLatin1String(column)));
}

Recordset &frmFndGruppen::modeList()
{
    // The two single-find modes work on oRsFnd, while the ticket and the archive share the list of
    // find groups. A reference is returned, so that a move through it moves the window's own set.
    if (m_fndModus == QLatin1String("Auswertung") || m_fndModus == QLatin1String("Restaurierung"))
        return oRsFnd;
    return ID_Rs;
}

void frmFndGruppen::initializeButtons()
{
    // One picture set for the record buttons of every window.
    RecordForm::initializeButtons();
}

// --- load, refill, activation, unload ---

void frmFndGruppen::Form_Load()
{
    // Captions, choosers, rights and the variant's controls are settled first, because RefillForm
    // near the end already shows a record. The splash opened here is normally closed by
    // RefillForm, as soon as it has tried to read the list.
    showLoadSplash();
    setHelpContextID(2301);
    mHelper::setToolbarButton(8);
    Label1->setText(Module1::ncFundnummer());
    lblFieldLabel[16]->setText(Module1::ncFundnotiz());
    lblFieldLabel[19]->setText(Module1::ncNamePhase());
    Label8->setText(Module1::ncFundlage());
    fillCBNutzung();
    fillCBDatierung();
    wireEFund();
    if (Module1::existsShapes())
        btnShowInMap->setVisible(true);
    if (!Module1::hasRest()) {
        // Signals are blocked because removing tabs could change the current one and run the tab
        // handler before any record is loaded. The tab with the higher index goes first, so 2
        // still means the restoration. The counts make a second load leave the remaining two tabs
        // alone.
        QSignalBlocker block(TabStripZettel);
        if (TabStripZettel->count() == 4)
            TabStripZettel->removeTab(3);
        if (TabStripZettel->count() == 3)
            TabStripZettel->removeTab(2);
    }
    const bool lvx = Module1::isLVX();
    tvStandort->setVisible(lvx);
    chkStandortChange->setVisible(lvx);
    optAktuell[0]->setVisible(lvx);
    optAktuell[1]->setVisible(lvx);
    // Read on each load, in either variant; the tests below concern only the customer variant.
    archivRight = Module1::getUserRight(20);
    if (lvx) {
        lblRegalPlatzArchiv->setText(QStringLiteral("Karton"));
        if (Module1::getUserRight(24)) {
            ownerLayout = true;
            lblLeihnehmer->setText(QString::fromUtf8("Eigentümer"));
            // Widgets hold pixels, so the place is turned into twips, changed in one value and
            // turned back. From 5040 a width of 3315 ends at 8355, before txtVersW at 8760.
            QRect r = Twips::fromPixels(txtLeihnehmer->geometry());
            r.setWidth(3315);
            txtLeihnehmer->setGeometry(Twips::toPixels(r));
            lblVersW->setVisible(true);
            txtVersW->setVisible(true);
            r = Twips::fromPixels(txtAusstellungen->geometry());
            r.setHeight(1770);
            txtAusstellungen->setGeometry(Twips::toPixels(r));
        } else {
            ownerLayout = false;
            lblLeihnehmer->setVisible(false);
            // Moves the exhibitions up a row: 3045 and 3285 are the designed tops of lblLeihnehmer
            // and txtLeihnehmer, and a height of 2780 takes the box down to 6065.
            QRect r = Twips::fromPixels(lblAusstellungen->geometry());
            r.moveTop(3045);
            lblAusstellungen->setGeometry(Twips::toPixels(r));
            r = Twips::fromPixels(txtAusstellungen->geometry());
            r.moveTop(3285);
            r.setHeight(2780);
            txtAusstellungen->setGeometry(Twips::toPixels(r));
            txtSonderAusstellungen->setVisible(false);
        }
        txtAusstellungen->setReadOnly(true);
        txtSonderAusstellungen->setReadOnly(true);
    }
    // Comes after the variant's visibility and captions are set and before the first record is
    // shown.
    fitStandortSwitches();
    if (lvx)
        fillStandortTV();
    RefillForm();
    // A refill stopped before it read the set leaves no notice behind.
    closeLoadSplash();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // Leaving the window for another one switches "Werte übernehmen" off.
        if (QMdiArea *area = sub->mdiArea())
            connect(area, &QMdiArea::subWindowActivated, this, [sub](QMdiSubWindow *active) {
                // Qt reports null when no subwindow is active any more; only a change to another
                // window counts as leaving this one.
                if (active && active != sub)
                    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
            });
        sub->showMaximized();
    }
}

void frmFndGruppen::showEvent(QShowEvent *event)
{
    RecordWindow::showEvent(event);
    // The window opener loads the window before it gives it its place in
    // the window area, so the load cannot maximise it: the first showing in
    // the area does (opened first, as by /fnd, it stood at its least size).
    if (m_maximisedOnce)
        return;
    // While the window has no subwindow around it the flag stays false, so a later showing inside
    // the area still gets its turn. After that the size the user has chosen is kept.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        m_maximisedOnce = true;
        sub->showMaximized();
    }
}

Recordset frmFndGruppen::openRecord(const FieldValue &id)
{
    // An empty id opens the table with the flag true and no condition; any other id opens the one
    // row that carries it.
    if (id.isEmpty())
        return Module1::openMyDatabase(QStringLiteral("TbFundGrp"), true, QString(), QString());
    // The id passes through nzLong, so only a number gets into the condition's text.
    return Module1::openMyDatabase(
        QStringLiteral("TbFundGrp"), false,
        QStringLiteral("WHERE FndGrpID = ") + QString::number(Module1::nzLong(id)), QString());
}

namespace {

// A hand-over runs only as one SELECT: anything after a statement end, or a
// statement that is no SELECT, is refused.
bool isOneSelect(const QString &sql)
{
    QString s = sql.trimmed();
    // Closing semicolons are dropped: SELECT 1;; becomes SELECT 1. With a blank between them the
    // loop stops after the last one, and the scan below refuses the text because of the other.
    while (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    if (!s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        return false;
    // A semicolon inside quotes belongs to the text: SELECT 'a;b' passes, SELECT 1; SELECT 2 does
    // not. A doubled quote, as in 'it''s', closes and opens again at once, which leaves the state
    // right.
    bool inQuote = false;
    QChar quote;
    for (const QChar ch : s) {
        if (inQuote) {
            // Only the mark that opened the text closes it, so an apostrophe between double quotes
            // changes nothing.
            if (ch == quote)
                inQuote = false;
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            inQuote = true;
            quote = ch;
        } else if (ch == QLatin1Char(';')) {
            return false;
        }
    }
    // A quote still open at the end means that the text is incomplete, so it is refused too.
    return !inQuote;
}

} // namespace

void frmFndGruppen::RefillForm()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub RefillForm()"));
    // Unsaved edits can stop the refill here, before anything in the window has been changed.
    if (!checkChanged())
        return;
    btnDuplicate->setEnabled(false);
    // With asgZeit 0 the field is called Quadrant, otherwise it takes the configured name. This is
    // set on each refill, as the excavation may have changed since the last one.
    lblFieldLabel[17]->setText(Module1::asgZeit() != 0 ? Module1::ncSchnitt()
                                                       : QStringLiteral("Quadrant"));
    lblFieldLabel[18]->setText(Module1::ncFlaeche() + QStringLiteral(" / ") + Module1::ncProfil());
    lockFields(false);
    Navigation::coloredControls(this, false, QStringLiteral("CBFndGeheZu"), QString(), true,
                                QStringLiteral("CheckBox"));
    // The selection and its values are copied before the shared filter is emptied further down.
    const QString handOver = Navigation::fndFilterSQL();
    const QVariantList handOverValues = Navigation::fndFilterValues();
    const qint32 asg = Navigation::aktAsgID();
    // Set only at the end of the step below. It stays false if the step is left by an exception or
    // the set does not open, and the window is then locked.
    bool listRead = false;
    scope.step([&] {
        // Without a hand-over the list holds all find groups of the current excavation. FndGrpID
        // stands first because this window reads the id from column 0.
        if (handOver.isEmpty()) {
            ID_Rs = Navigation::executeSQL(
                QStringLiteral("SELECT FndGrpID, FndNr, LastChange FROM TbFundGrp WHERE FndAsgNr "
                               "= ? ORDER BY Sort1, Sort2, Sort3, FndNr"),
                QVariantList{asg});
        } else {
            // Kept before the check, so the members hold the selection even when it is refused;
            // closeEvent empties them.
            m_filterStr = handOver;
            m_filterValues = handOverValues;
            // Thrown before anything is sent to the database; listRead then stays false and the
            // list counts as failed.
            if (!isOneSelect(handOver))
                throw SedimoError(5,
                                  QString::fromUtf8("Die übergebene Fundauswahl ist keine "
                                                    "einzelne Abfrage."),
                                  QStringLiteral("frmFndGruppen"));
            // A handed-over query has to deliver FndGrpID as its first column as well, since
            // openRecord and onIdListMoved take field 0 for the id.
            ID_Rs = Navigation::executeSQL(handOver, handOverValues);
        }
        listRead = ID_Rs.isOpen();
    });
    if (handOver.isEmpty()) {
        m_filterSuche = false;
    } else {
        // The hand-over is good for one refill: the next one shows the whole excavation again
        // unless a new selection was set. While a selection is shown, no find group can be added.
        Navigation::setFndFilterSQL(QString());
        m_filterSuche = true;
        btnAdd->setEnabled(false);
    }
    closeLoadSplash();
    if (!listRead) {
        // Without its list the window shows nothing and lets nothing change.
        m_listFailed = true;
        // Both sets are replaced by closed ones and the mode goes back to the ticket, so that
        // modeList and rsValue find no row of an earlier list.
        ID_Rs = Recordset();
        rs = Recordset();
        m_fndModus = QStringLiteral("Zettel");
        FrameFndBeschreibung->setEnabled(false);
        // Moving, adding, deleting and saving are all switched off, since each of them needs the
        // list or its current row.
        for (QPushButton *b : {btnAdd, btnDelete, btnDuplicate, btnSpeichern, btnAnfang, btnZurueck,
                               btnVor, btnEnde, btnGehZu})
            b->setEnabled(false);
        return;
    }
    scope.step([&] {
        // At the end and at the beginning together mean that the list has no row. rs is then
        // opened on the excavation's table, so that it exists for adding; otherwise it gets the
        // first row of the list.
        if (ID_Rs.isEOF() && ID_Rs.isBOF())
            rs = Module1::openMyDatabase(QStringLiteral("TbFundGrp"), false,
                                         QStringLiteral("WHERE FndAsgNr = ") + QString::number(asg),
                                         QStringLiteral("ORDER BY Sort1, Sort2, Sort3, FndNr"));
        else
            rs = openRecord(ID_Rs.field(0));
        // Only now, after rs was opened by hand for the first row; from here on moves of the list
        // reopen it.
        watchIdList();
    });
    m_fndModus = QStringLiteral("Zettel");
    scope.step([&] {
        // An excavation without find groups goes straight to a new record. A selection without
        // hits does not, as nothing may be added to it.
        if (rs.isOpen() && rs.isEOF() && rs.isBOF() && !m_filterSuche)
            btnAdd_Click();
        else if (rs.isOpen() && !m_filterSuche)
            rs.setSort(QStringLiteral("Sort1, Sort2, Sort3, FndNr"));
    });
    // Comes after the list is open and the first record is chosen or begun.
    scope.step([&] { fillFndSearch(false); });
    Navigation::resetStatus();
    // Both flags are cleared after btnAdd_Click and the fills above, so that nothing they may have
    // marked counts as an edit by the user.
    contentChanged = false;
    eFundChanged = false;
    // The choosers and pick lists of archive and ticket, in this order.
    scope.step([&] { fillStandortCombos(); });
    scope.step([&] { fillCBGrobDatierung(); });
    scope.step([&] { fillCBBfnNr(); });
    scope.step([&] { fillDCSchnitt(); });
    scope.step([&] { fillCBFndPhase(); });
    scope.step([&] { fillCBFndKomplex(); });
    // Comes last, when the pick lists are filled and the record's values can be shown in them. A
    // record being added has no stored values to read, so it is left out.
    scope.step([&] {
        if (onRow(rs) && rs.editMode() != EditMode::Add)
            leseDaten();
    });
}

void frmFndGruppen::watchIdList()
{
    // The handler belongs to one set, and RefillForm assigns a new ID_Rs each time, so it has to
    // be set again after each read.
    if (ID_Rs.isOpen())
        ID_Rs.setMoveCompleteHandler([this](MoveReason reason) { onIdListMoved(reason); });
}

void frmFndGruppen::onIdListMoved(MoveReason reason)
{
    // A requery is no move by the user, and before the first or after the last row there is no id
    // to open.
    if (reason == MoveReason::Requery || !onRow(ID_Rs))
        return;
    // The list carries only a few columns, so the whole row is fetched by its id. The fields are
    // not filled here; that is left to leseDaten.
    rs = Module1::openMyDatabase(QStringLiteral("tbFundGrp"), false,
                                 QStringLiteral(" WHERE FndGrpID = ") +
                                     QString::number(Module1::nzLong(ID_Rs.field(0))),
                                 QString());
    // Notes that rs now stands on another find group.
    fndGrpChanged = true;
}

void frmFndGruppen::showCounts()
{
    // Each mode shows the count of its own set together with the id of the person from its own
    // column, or 0 when there is no current row. The archive falls to the last branch and counts
    // the find groups.
    if (m_fndModus == QLatin1String("Auswertung")) {
        Navigation::showCountRs(
            oRsFnd, onRow(oRsFnd) ? Module1::nzLong(oRsFnd.field(QStringLiteral("FndAenID"))) : 0);
    } else if (m_fndModus == QLatin1String("Restaurierung")) {
        Navigation::showCountRs(
            oRsFnd,
            onRow(oRsFnd) ? Module1::nzLong(oRsFnd.field(QStringLiteral("RestBearbeiterIn"))) : 0);
    } else if (ID_Rs.isOpen()) {
        Navigation::showCountRs(ID_Rs, rsValue("FndBearbeiter"));
    }
}

void frmFndGruppen::Form_Activate()
{
    // RefillForm works from its own copy of the selection, so a leftover one is dropped on
    // activation and does not reach a later refill.
    Navigation::setFndFilterSQL(QString());
    // A record just being added also has no stored row, but it is not empty in this sense and must
    // not close the window.
    const bool empty = !rs.isOpen() || (rs.isEOF() && rs.isBOF() && rs.editMode() != EditMode::Add);
    if (empty && !Module1::isUserAllowedToWrite(2, Navigation::aktAsgID())) {
        DialogService::msgBox(
            QStringLiteral("Es ist kein Datensatz vorhanden und Sie haben nicht die Berechtigung "
                           "einen neuen anzulegen.\r\nDas Fenster wird geschlossen."),
            MsgStyle::OKOnly);
        // Nothing after this may touch the window's records, hence the return right behind it.
        unloadForm();
        return;
    }
    mHelper::setToolbarButton(8);
    // Rights are set on each activation, since another window may have changed the current
    // excavation in the meantime.
    setEditRights();
    Navigation::setGotoID(QString());
    Navigation::setMainMenuTag("mnuGehezuQuelleFnd", QStringLiteral("0"));
    showCounts();
    menueSetzen();
    if (Module1::cmdRest())
        selectModeTabAt(3);
}

void frmFndGruppen::closeEvent(QCloseEvent *event)
{
    // Both tests come before the clean-up, because either can keep the window open: first unsaved
    // edits, then sets that cannot be unloaded. ignore() leaves the window open with its list
    // still loaded.
    if (!checkChanged()) {
        event->ignore();
        return;
    }
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
    if (!unloadRecordsets()) {
        event->ignore();
        return;
    }
    UpdateModus = false;
    clearRememberedTexts();
    if (ID_Rs.isOpen()) {
        // The handler goes first, so that closing the list cannot reopen rs through onIdListMoved.
        ID_Rs.setMoveCompleteHandler({});
        ID_Rs.close();
    }
    ID_Rs = Recordset();
    fndAsgID = 0;
    // The clean-up brings the members back to their starting values, so nothing of this list is
    // carried over should the window object be loaded again.
    matTabIndex[0] = -1;
    m_filterStr.clear();
    m_filterValues.clear();
    Module1::loadLastAsg();
    QWidget::closeEvent(event);
}

bool frmFndGruppen::previewKey(QKeyEvent *event)
{
    // true means that the key was used up here, false lets it go on to the control that has the
    // focus.
    if (event->type() != QEvent::KeyPress)
        return false;
    if (event->modifiers() & Qt::ControlModifier) {
        // With btnAdd disabled, none of the shortcuts below is taken and the key goes on.
        if (!btnAdd->isEnabled())
            return false;
        if (event->key() == Qt::Key_N) {
            btnAdd_Click();
            return true;
        }
        if (event->key() == Qt::Key_S) {
            // One key for both ways of saving: a new record goes through btnAktualisieren, an
            // existing one through btnSpeichern.
            if (isAdding())
                btnAktualisieren_Click();
            else
                btnSpeichern_Click();
            return true;
        }
        if (event->key() == Qt::Key_A) {
            // Only single-line and multi-line text boxes are handled here; with the focus
            // elsewhere the key is not used up and the control can act on it itself.
            if (auto *e = qobject_cast<QLineEdit *>(focusWidget())) {
                e->selectAll();
                return true;
            }
            if (auto *e = qobject_cast<QPlainTextEdit *>(focusWidget())) {
                e->selectAll();
                return true;
            }
        }
    }
    return false;
}

bool frmFndGruppen::eventFilter(QObject *watched, QEvent *event)
{
    // The parts of the window are asked in turn, and the first that uses up the event ends the
    // chain; the code below then does not see it.
    if (detailListEvent(watched, event) || relationsEvent(watched, event) ||
        sequencesEvent(watched, event) || choosersEvent(watched, event) ||
        contextListEvent(watched, event) || sourceListsEvent(watched, event) ||
        archivEvent(watched, event))
        return true;
    // Closes the picture but does not use up the move, which still reaches the base class.
    if (watched == Frame[3] && event->type() == QEvent::MouseMove && frmThumb::shown())
        frmThumb::unload();
    // The combo is tested for null because Frame[3] and txtArchivFndGrp get this filter while
    // buildControls has not yet created it.
    if ((watched == CBFndGeheZu || (CBFndGeheZu && watched == CBFndGeheZu->lineEdit())) &&
        event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // 13 is the code of the Enter key: it completes the typed text first, and only if that
            // leaves an entry chosen does the window go to it. The key is used up in either case.
            AutoCompleteComboBoxModule::autoCompleteKeyPress(CBFndGeheZu, 13, false);
            if (CBFndGeheZu->currentIndex() >= 0)
                btnGehZu_Click();
            return true;
        }
        const int ascii = AutoCompleteComboBoxModule::keyAsciiOf(key);
        // A code above 0 is a character for the completion. Other keys, such as the arrows, fall
        // through to the base class.
        if (ascii > 0) {
            AutoCompleteComboBoxModule::autoCompleteKeyPress(CBFndGeheZu, qint16(ascii), false);
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

void frmFndGruppen::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    // The layout counts from the outer size, so the subwindow with its frame is measured where
    // there is one, otherwise the window itself.
    const QWidget *outer = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    // The limits are in pixels. At or below them, or when minimised, the controls stay where they
    // are, which avoids laying them out in a space where the sums fall to 0 or below.
    if (outer->width() > 1000 && outer->height() > 650 && !outer->isMinimized())
        moveControls();
}

void frmFndGruppen::moveControls()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub moveControls()"));
    scope.step([&] {
        const QWidget *outer =
            qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
        // All registered controls are passed in, not just those of the current mode, as the layout
        // reads its margins and many fixed edges from them. Anything moved by other code is picked
        // up with its present place.
        QHash<QString, QRect> current;
        for (auto it = m_ctl.cbegin(); it != m_ctl.cend(); ++it)
            current.insert(it.key(), Twips::fromPixels(it.value()->geometry()));
        // isVisibleTo asks whether the button would be seen if this window were shown, so the
        // answer is also right before the window itself appears.
        const FndLayout::Places places = FndLayout::layout(
            Twips::fromPixels(outer->width()), Twips::fromPixels(outer->height()), modeTabKey(),
            cmdWA->isVisibleTo(this), Module1::isLVX(), [] { return Module1::getUserRight(24); },
            current);
        // The result holds only controls the layout wrote. A name without a registered widget
        // gives null and is passed over.
        for (auto it = places.rects.cbegin(); it != places.rects.cend(); ++it)
            if (QWidget *w = m_ctl.value(it.key()))
                w->setGeometry(Twips::toPixels(it.value()));
        for (auto it = places.visible.cbegin(); it != places.visible.cend(); ++it)
            if (QWidget *w = m_ctl.value(it.key()))
                w->setVisible(it.value());
        // Captions the mode changed may need more room at their new place.
        for (auto it = places.rects.cbegin(); it != places.rects.cend(); ++it)
            if (auto *l = qobject_cast<QLabel *>(m_ctl.value(it.key())))
                Twips::fitCaption(l);
        // -1 leaves the strip's style as it is. A width of 2416 twips is about 161 pixels at 15
        // twips to the pixel.
        if (places.tabWidth >= 0)
            TabStrip1->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }")
                                         .arg(Twips::toPixels(places.tabWidth)));
    });
}

// --- the record reader and the single-find fields ---

bool frmFndGruppen::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"));
    bool result = false;
    scope.step([&] {
        // The record decides which excavation is current. If its FndAsgNr is empty the current one
        // stays, and the coordinate transform is loaded in either case.
        if (onRow(rs)) {
            const FieldValue asg = rs.field(QStringLiteral("FndAsgNr"));
            if (!Navigation::isEmptyValue(asg))
                Navigation::setAktAsgID(Module1::nzLong(asg));
            mHelper::loadKoordTransform();
        }
    });
    scope.step([&] {
        // The old value is kept instead of simply setting false at the end, so that a read started
        // inside another read does not end the outer one's state.
        const bool wasReading = isReading;
        isReading = true;
        try {
            if (m_fndModus == QLatin1String("Zettel")) {
                result = leseDatenZettel();
                // The ticket does not use the set of single finds, so it is closed when the mode
                // comes back here; modeList then returns ID_Rs.
                if (oRsFnd.isOpen())
                    oRsFnd.close();
                oRsFnd = Recordset();
            } else if (m_fndModus == QLatin1String("Auswertung")) {
                // The lists are emptied before the read and the relations filled after it, so no
                // line of the previous single find is left over. The restoration does the same and
                // adds its list of treatments.
                clearDetailLists();
                result = leseDatenAuswertung();
                fillFndBeziehung();
            } else if (m_fndModus == QLatin1String("Restaurierung")) {
                clearDetailLists();
                result = leseDatenRestaurierung();
                fillFndBeziehung();
                fillDCBearbeitung();
            } else if (m_fndModus == QLatin1String("Archiv")) {
                // The archive's list is filled first, then the header is read as for the ticket,
                // and the archive data come last.
                fillArchivListe();
                result = leseDatenZettel();
                // The box reads the archive data when it gets the focus; where
                // it has it already (a move made without a click elsewhere)
                // or cannot take it, they are read here.
                const bool hadFocus = txtArchivFndGrp->hasFocus();
                // Setting the focus may start the read by itself, so hadFocus was taken before. In
                // a window that is not visible the focus is not asked for, and the test below
                // decides about the direct read.
                if (isVisible() && !hadFocus)
                    txtArchivFndGrp->setFocus();
                if (hadFocus || !txtArchivFndGrp->hasFocus())
                    txtArchivFndGrp_GotFocus();
            }
        } catch (...) {
            // The flag has to be put back on an exception too, or the window would go on as if it
            // were still reading; the exception itself is passed on to the step.
            isReading = wasReading;
            throw;
        }
        isReading = wasReading;
    });
    // Duplicating is allowed exactly when deleting is, so this comes after the reads that may have
    // changed that button.
    btnDuplicate->setEnabled(btnDelete->isEnabled());
    // Stays false when a step was left early or the mode is none of the four.
    return result;
}

void frmFndGruppen::enableEFundFields(bool enabled, bool withFrames)
{
    // The fields of Frame(4) are switched one by one, since the group itself is not touched. For
    // the other groups the frame is enough, as Qt disables the children along with their parent.
    // The casts give the list a single element type.
    for (QWidget *w :
         {static_cast<QWidget *>(txtFndEinzelNr), static_cast<QWidget *>(txtFndEinzelMenge),
          static_cast<QWidget *>(txtEingang), static_cast<QWidget *>(txtFndVerbleib),
          static_cast<QWidget *>(CheckAnalyse), static_cast<QWidget *>(Frame[1]),
          static_cast<QWidget *>(Frame[2]), static_cast<QWidget *>(Frame[5])})
        w->setEnabled(enabled);
    // Frame(0), Frame(3) and FrameNutzung follow only on request, so a caller can change the plain
    // fields and leave these three as they are.
    if (withFrames)
        for (QWidget *w : {static_cast<QWidget *>(Frame[0]), static_cast<QWidget *>(Frame[3]),
                           static_cast<QWidget *>(FrameNutzung)})
            w->setEnabled(enabled);
}

#include "moc_frmFndGruppen.cpp"
