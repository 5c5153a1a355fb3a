/*
 * Builds the controls of the museum object window at fixed design places in twips and gives the
 * class access to its boxes by number. The constructor lays out the head column, two tab strips
 * and the navigation bar, lets the builder methods fill the tab frames and connects the editable
 * boxes to the change handler. Line and memo boxes are kept in two maps, and boxText and
 * setBoxText reach either kind. The order of construction matters, because later steps look up
 * frames by object name and boxes by index.
 */
#include "frmMuseum.h"
#include "frmMuseum_controls.h"

#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/ListView.h"
#include "core_ui/RecordBar.h"
#include "core_ui/Twips.h"
#include "museum/StandortTree.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace {

// The window's design size and the places of its frames, in twips.
constexpr int MusDesignWidth = 15240;
constexpr int MusDesignHeight = 10260;
constexpr int MusFrameLeft = 120;
constexpr int MusNavHeight = 735;
// Works out to 10260 - 120 - 735 - 500 = 8905. The background frame and the tab strips derive
// their heights from this value, so moving the bar resizes them too.
constexpr int MusNavTop = MusDesignHeight - MusFrameLeft - MusNavHeight - 500;
constexpr int MusInnerWidth = MusDesignWidth - 2 * MusFrameLeft;
constexpr int MusBackTop = 120;
constexpr int MusBackHeight = MusNavTop - MusBackTop - 100;
constexpr int MusStripLeft = 4800;
constexpr int MusStripTop = 480;
constexpr int MusStripWidth = (MusInnerWidth - MusStripLeft) / 2;
constexpr int MusStripHeight = MusBackHeight - MusStripTop;

// The frame has no parent until addTab hands it to a tab widget, which then owns it.
// buildFindControls looks frames up by this object name, so a renamed frame would no longer be
// found there.
QFrame *musTabFrame(const char *name)
{
    auto *frame = new QFrame;
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

} // namespace

namespace MusCtl {

QLabel *label(QWidget *parent, int index, const char *caption, int left, int top, int width)
{
    auto *label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QStringLiteral("lblFieldLabel(%1)").arg(index));
    label->setGeometry(Twips::rect(left, top, width, 210));
    return label;
}

// Only creates and places the box. line(), and with it boxText and setBoxText, finds it only after
// the caller has stored it in m_lines under the same index.
QLineEdit *line(QWidget *parent, int index, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtMuseum(%1)").arg(index));
    box->setGeometry(Twips::rect(left, top, width, 315));
    return box;
}

QPlainTextEdit *memo(QWidget *parent, int index, int left, int top, int width, int height)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("txtMuseum(%1)").arg(index));
    box->setGeometry(Twips::rect(left, top, width, height));
    box->setTabChangesFocus(true);
    return box;
}

} // namespace MusCtl

frmMuseum::frmMuseum(QWidget *parent)
    : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmMuseum"));
    setWindowTitle(QStringLiteral("Museum "));
    resize(Twips::size(MusDesignWidth, MusDesignHeight));

    Frame_Background = new QFrame(this);
    Frame_Background->setObjectName(QStringLiteral("Frame_Background"));
    Frame_Background->setFrameShape(QFrame::StyledPanel);
    Frame_Background->setGeometry(Twips::rect(MusFrameLeft, MusBackTop, MusInnerWidth, MusBackHeight));

    // The head column: the object's own designation and other inventory
    // number; the find's fields below them belong to the find data.
    MusCtl::label(Frame_Background, 100, "Objektbezeichnung", 120, 240, 4455);
    m_lines[100] = MusCtl::line(Frame_Background, 100, 120, 495, 4455);
    MusCtl::label(Frame_Background, 102, "weitere Inv.-Nr", 120, 1580, 4455);
    m_lines[102] = MusCtl::line(Frame_Background, 102, 120, 1835, 4455);
    QFont bold = m_lines[100]->font();
    bold.setBold(true);
    m_lines[100]->setFont(bold);

    TabStripObjekte = new QTabWidget(Frame_Background);
    TabStripObjekte->setObjectName(QStringLiteral("TabStripObjekte"));
    TabStripObjekte->setGeometry(Twips::rect(MusStripLeft, MusStripTop, MusStripWidth, MusStripHeight));
    TabStripAusgabe = new QTabWidget(Frame_Background);
    TabStripAusgabe->setObjectName(QStringLiteral("TabStripAusgabe"));
    TabStripAusgabe->setGeometry(
        Twips::rect(MusStripLeft + MusStripWidth, MusStripTop, MusStripWidth, MusStripHeight));

    QFrame *objektdaten = musTabFrame("FrameObjektdaten");
    QFrame *ausleihe = musTabFrame("FrameAusleihe");
    QFrame *bilder = musTabFrame("FrameBilder");
    QFrame *eigenschaften = musTabFrame("FrameEigenschaften");
    TabStripObjekte->addTab(objektdaten, QStringLiteral("Objektdaten"));
    TabStripObjekte->addTab(ausleihe, QStringLiteral("Ausleihe"));
    TabStripAusgabe->addTab(bilder, QStringLiteral("Bilder/Standort"));
    TabStripAusgabe->addTab(eigenschaften, QStringLiteral("Eigenschaften"));

    // The right column of the object data: the museum protocol and notes.
    const int columnWidth = (MusStripWidth - 2 * 120 - 240) / 2;
    // Both columns are (5100 - 240 - 240) / 2 = 2310 twips wide. The right one runs from 2670 to
    // 4980, which leaves the same margin of 120 as on the left. buildFindControls repeats the
    // width formula for the left column, so the two have to change together.
    const int right = 120 + columnWidth + 240;
    const int memoHeight = (MusStripHeight - 1200) / 2 - 355;
    MusCtl::label(objektdaten, 301, "Ausstellungen", right, 120, columnWidth);
    m_memos[300] = MusCtl::memo(objektdaten, 300, right, 375, columnWidth, 600);
    MusCtl::label(objektdaten, 305, "Protokoll (Museum)", right, 1075, columnWidth);
    // The box starts 955 twips lower than the column's first box, to make room for the
    // exhibitions, and gives up the same 955 in height. It therefore still ends at 375 +
    // memoHeight, 100 above the next label.
    m_memos[301] = MusCtl::memo(objektdaten, 301, right, 375 + 955, columnWidth, memoHeight - 955);
    MusCtl::label(objektdaten, 307, "Museales", right, 375 + memoHeight + 100, columnWidth);
    m_memos[306] = MusCtl::memo(objektdaten, 306, right, 375 + memoHeight + 355, columnWidth, memoHeight);

    buildBilderControls(bilder);
    buildStandortControls(bilder);

    // Needs the tab frames in place and memo 300 stored: the method searches this window's
    // children for the frames and fetches memo 300 with at(), which throws when the index is
    // missing.
    buildFindControls();
    const std::pair<int, const char *> columns[] = {
        {100, "MusObj_Bezeichnung"}, {102, "MusObj_SonstInvNr"}, {400, "MusObj_Akt_Standort"}};
    for (const auto &[i, column] : columns)
        FormBoxes::limitToColumn(line(i), QStringLiteral("tbMusObj"), QLatin1String(column));
    // Box 400 must have been stored by the builders called above, as line() returns null for an
    // unknown index. The lambda captures the index by value because it runs long after the loop
    // variable is gone.
    for (int i : {100, 102, 400}) {
        QLineEdit *box = line(i);
        connect(box, &QLineEdit::textChanged, this, [this, i] { txtMuseum_Change(i); });
    }
    for (int i : {301, 306}) {
        QPlainTextEdit *box = memo(i);
        connect(box, &QPlainTextEdit::textChanged, this, [this, i] { txtMuseum_Change(i); });
    }

    FrameNavigation = new QFrame(this);
    FrameNavigation->setObjectName(QStringLiteral("FrameNavigation"));
    FrameNavigation->setFrameShape(QFrame::StyledPanel);
    FrameNavigation->setGeometry(Twips::rect(MusFrameLeft, MusNavTop, MusInnerWidth, MusNavHeight));
    RecordBar::place(*this, FrameNavigation, 180, {240, 900, 1560, 2220, 3120, 3780});

    btnGehZu = new QPushButton(QStringLiteral("gehe zu"), FrameNavigation);
    btnGehZu->setObjectName(QStringLiteral("btnGehZu"));
    btnGehZu->setAutoDefault(false);
    btnGehZu->setToolTip(QStringLiteral("Durch Rechtsklick können Sie die Suchoption ändern"));
    btnGehZu->setGeometry(Twips::rect(4800, 180, 975, 375));
    // The button reacts to the release of a mouse button only.
    btnGehZu->installEventFilter(this);
    CBMusObj = new QComboBox(FrameNavigation);
    CBMusObj->setObjectName(QStringLiteral("CBMusObj"));
    CBMusObj->setEditable(true);
    CBMusObj->setInsertPolicy(QComboBox::NoInsert);
    CBMusObj->setGeometry(Twips::rect(5880, 202, 4215, 330));
    CBMusObj->setEditText(QStringLiteral("CBAsgNr"));
    AutoCompleteComboBoxModule::attachTypeAhead(CBMusObj);

    btnSpeichern = new QPushButton(QStringLiteral("Speichern"), FrameNavigation);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnSpeichern->setAutoDefault(false);
    btnSpeichern->setToolTip(QString::fromUtf8("Änderungen speichern"));
    btnSpeichern->setGeometry(Twips::rect(10560, 180, 1215, 375));
    btnSpeichern->setEnabled(false);
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    btnAktualisieren->setParent(FrameNavigation);
    btnAktualisieren->setGeometry(Twips::rect(10560, 180, 1215, 375));
    btnAktualisieren->setVisible(false);

    // Prints the shown loan's object documentation.
    cmdPrint = new QPushButton(QStringLiteral("Drucken"), FrameNavigation);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);
    cmdPrint->setGeometry(Twips::rect(12000, 180, 1215, 375));
    cmdPrint->setEnabled(false);
    buildAusleiheControls(ausleihe);
    // Called from a constructor, this runs frmMuseum's own version even if a derived class
    // overrides it. It stands after the builders so that all controls made above exist.
    initializeButtons();

    Twips::fitCaptions(this);
}

// Defined here and not in the header, because deleting the StandortTree held by m_standortTree
// needs the complete type, and the header only declares that class.
frmMuseum::~frmMuseum() = default;

void frmMuseum::buildFindControls()
{
    // The head column below the object's own fields: the find's excavation
    // and the find itself (twips inside the background frame).
    struct HeadBox
    {
        int label;
        // Null means that the box gets no label of its own; boxes 3, 4 and 7 stand beside or below
        // a labelled one.
        const char *caption;
        int box, left, top, width;
    };
    // A field stands 255 twips below its label, the next label 100 below the field.
    static const HeadBox head[] = {
        {101, "Inventar-Nr", 101, 120, 1165, 4455},
        {103, "Maßnahme", 0, 120, 2505, 4455},
        {104, "Kennzeichen", 1, 120, 3175, 1455},
        {105, "Beginn", 103, 1680, 3175, 1395},
        {106, "Ende", 104, 3180, 3175, 1395},
        {107, "Ort", 105, 120, 3845, 4455},
        {110, "Fundnummer", 106, 120, 4825, 2895},
        {111, "Menge", 107, 3120, 4825, 1455},
        {112, "Material", 2, 120, 5495, 1455},
        {0, nullptr, 3, 1680, 5495, 2895},
        {0, nullptr, 4, 120, 5910, 4455},
        {116, "Datierung", 6, 120, 7435, 2175},
        {0, nullptr, 7, 2400, 7435, 2175},
        {117, "von", 109, 120, 8105, 2175},
        {118, "bis", 110, 2400, 8105, 2175},
    };
    for (const HeadBox &b : head) {
        if (b.caption)
            MusCtl::label(Frame_Background, b.label, b.caption, b.left, b.top - 255, b.width);
        // A line box is 315 twips high, so one row takes 255 + 315 + 100 = 670: the box at 2505 is
        // followed by those at 3175, and these by the one at 3845.
        m_lines[b.box] = MusCtl::line(Frame_Background, b.box, b.left, b.top, b.width);
    }
    lblFund = MusCtl::label(Frame_Background, 108, "Einzelfund", 120, 4260, 1000);
    MusCtl::label(Frame_Background, 109, "Befund", 2400, 4260, 700);
    MusCtl::label(Frame_Background, 115, "Beschreibung", 120, 6325, 4455);
    m_memos[5] = MusCtl::memo(Frame_Background, 5, 120, 6580, 4455, 500);

    // The jumps to the excavation, the find, the feature and the find's
    // further data and restoration.
    QWidget *objektdaten = findChild<QWidget *>(QStringLiteral("FrameObjektdaten"));
    // The index is the slot in LinkImage as well as the number in the object name, so it must stay
    // below 8, the size of that array. The images are made after the labels and so lie above them
    // where they overlap, as link 0 does on label 103.
    const struct
    {
        int index;
        QWidget *parent;
        int left, top;
    } links[] = {{0, Frame_Background, 1200, 2235},
                 {1, Frame_Background, 1100, 4245},
                 {2, Frame_Background, 3100, 4245},
                 {4, objektdaten, 1800, 1360},
                 {5, objektdaten, 1800, 2640}};
    const QPixmap linkPicture =
        style()->standardIcon(QStyle::SP_ArrowForward).pixmap(QSize(14, 14));
    for (const auto &l : links) {
        auto *image = new QLabel(l.parent);
        image->setObjectName(QStringLiteral("LinkImage(%1)").arg(l.index));
        image->setPixmap(linkPicture);
        image->setCursor(Qt::PointingHandCursor);
        image->setGeometry(Twips::rect(l.left, l.top, 240, 240));
        // QLabel has no click signal, so the window gets the mouse events of the image through its
        // event filter.
        image->installEventFilter(this);
        LinkImage[l.index] = image;
    }

    // The object data's left column: the find's form, function, literature
    // and restoration texts.
    const int columnWidth = (MusStripWidth - 2 * 120 - 240) / 2;
    MusCtl::label(objektdaten, 300, "Form/Funktion", 120, 120, columnWidth);
    m_lines[307] = MusCtl::line(objektdaten, 307, 120, 375, columnWidth);
    m_lines[308] = MusCtl::line(objektdaten, 308, 120, 760, columnWidth);
    MusCtl::label(objektdaten, 302, "weitere Angaben", 120, 1360, 1600);
    MusCtl::label(objektdaten, 304, "Literatur", 120, 1740, columnWidth);
    m_memos[302] = MusCtl::memo(objektdaten, 302, 120, 1995, columnWidth, 500);
    MusCtl::label(objektdaten, 306, "Restaurierung", 120, 2640, 1600);
    struct MemoBox
    {
        int label;
        const char *caption;
        int box, top;
    };
    static const MemoBox memos[] = {{308, "Objektbeschreibung", 303, 3255},
                                    {309, "Zustand", 304, 4855},
                                    {310, "Weitere Maßnahmen", 305, 6455}};
    for (const MemoBox &m : memos) {
        MusCtl::label(objektdaten, m.label, m.caption, 120, m.top - 255, columnWidth);
        m_memos[m.box] = MusCtl::memo(objektdaten, m.box, 120, m.top, columnWidth, 1245);
    }

    // The find's data are shown here, never written back from this window.
    for (int box : {101, 0, 1, 103, 104, 105, 106, 107, 2, 3, 4, 6, 7, 109, 110, 307, 308})
        FormBoxes::showReadOnly(m_lines.at(box));
    // Memos 301 and 306 have to stay out of this list: they are editable, and the constructor
    // connects their changes to txtMuseum_Change.
    for (int box : {5, 300, 302, 303, 304, 305})
        FormBoxes::showReadOnly(m_memos.at(box));

    auto *eigenschaften = findChild<QWidget *>(QStringLiteral("FrameEigenschaften"));
    LVFundDetails = new ListView(eigenschaften);
    LVFundDetails->setObjectName(QStringLiteral("LVFundDetails"));
    LVFundDetails->setGeometry(Twips::rect(120, 240, MusStripWidth - 360, MusStripHeight - 900));
    LVFundDetails->setMouseTracking(true);
    // Without tracking, Qt reports mouse moves only while a button is held down, and the hover
    // text would get no events. Moves inside a scroll area arrive at its viewport, so the event
    // filter is set there and not on the list itself.
    LVFundDetails->viewport()->setMouseTracking(true);
    LVFundDetails->viewport()->installEventFilter(this);
}

void frmMuseum::showEvent(QShowEvent *event)
{
    RecordWindow::showEvent(event);
    if (m_sized)
        return;
    // Set on the first show whether or not a resize follows, so that later shows keep the size the
    // user has given the window. In the resize, subwindow size minus own size is the border: with
    // a border of 8 by 30 pixels, the subwindow becomes the design size plus 8 by 30.
    m_sized = true;
    // The window area gives the window the room of its design; a maximised
    // window lays its controls out over the whole area.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && !sub->isMaximized())
        sub->resize(sub->size() - size() + Twips::size(MusDesignWidth, MusDesignHeight));
}

// Searches with find because operator[] would insert a null box for an unknown index. boxText and
// setBoxText rely on the null result to go on to the memos.
QLineEdit *frmMuseum::line(int index) const
{
    const auto it = m_lines.find(index);
    return it == m_lines.end() ? nullptr : it->second;
}

QPlainTextEdit *frmMuseum::memo(int index) const
{
    const auto it = m_memos.find(index);
    return it == m_memos.end() ? nullptr : it->second;
}

QString frmMuseum::boxText(int index) const
{
    if (QLineEdit *box = line(index))
        return box->text();
    if (QPlainTextEdit *box = memo(index)) {
        // Memo texts are stored with the line ends of their Windows peers.
        QString text = box->toPlainText();
        // toPlainText separates lines with a single \n, so no \r gets doubled: the three
        // characters a\nb become the four characters a\r\nb.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return text;
    }
    return QString();
}

// The reverse of boxText: an unedited memo text with \r\n line ends comes back from there as it
// went in here. An index in neither map is ignored.
void frmMuseum::setBoxText(int index, const QString &text)
{
    if (QLineEdit *box = line(index)) {
        // A text that differs from the old one emits textChanged just as typing does, so filling a
        // connected box from code also runs txtMuseum_Change.
        box->setText(text);
    } else if (QPlainTextEdit *box = memo(index)) {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        box->setPlainText(shown);
    }
}

#include "moc_frmMuseum.cpp"
