#include "frmMuseum.h"

#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/RecordBar.h"
#include "core_ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The window's design size and the places of its frames, in twips.
constexpr int MusDesignWidth = 15240;
constexpr int MusDesignHeight = 10260;
constexpr int MusFrameLeft = 120;
constexpr int MusNavHeight = 735;
constexpr int MusNavTop = MusDesignHeight - MusFrameLeft - MusNavHeight - 500;
constexpr int MusInnerWidth = MusDesignWidth - 2 * MusFrameLeft;
constexpr int MusBackTop = 120;
constexpr int MusBackHeight = MusNavTop - MusBackTop - 100;
constexpr int MusStripLeft = 4800;
constexpr int MusStripTop = 480;
constexpr int MusStripWidth = (MusInnerWidth - MusStripLeft) / 2;
constexpr int MusStripHeight = MusBackHeight - MusStripTop;

QLabel *musLabel(QWidget *parent, int index, const char *caption, int left, int top, int width)
{
    auto *label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QStringLiteral("lblFieldLabel(%1)").arg(index));
    label->setGeometry(Twips::rect(left, top, width, 210));
    return label;
}

QLineEdit *musLine(QWidget *parent, int index, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtMuseum(%1)").arg(index));
    box->setGeometry(Twips::rect(left, top, width, 315));
    return box;
}

QPlainTextEdit *musMemo(QWidget *parent, int index, int left, int top, int width, int height)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("txtMuseum(%1)").arg(index));
    box->setGeometry(Twips::rect(left, top, width, height));
    box->setTabChangesFocus(true);
    return box;
}

QFrame *musTabFrame(const char *name)
{
    auto *frame = new QFrame;
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

} // namespace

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
    musLabel(Frame_Background, 100, "Objektbezeichnung", 120, 240, 4455);
    txtLine[0] = musLine(Frame_Background, 100, 120, 495, 4455);
    musLabel(Frame_Background, 102, "weitere Inv.-Nr", 120, 1520, 4455);
    txtLine[1] = musLine(Frame_Background, 102, 120, 1775, 4455);
    QFont bold = txtLine[0]->font();
    bold.setBold(true);
    txtLine[0]->setFont(bold);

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
    const int right = 120 + columnWidth + 240;
    const int memoHeight = (MusStripHeight - 1200) / 2 - 355;
    musLabel(objektdaten, 305, "Protokoll (Museum)", right, 120, columnWidth);
    txtMemo[0] = musMemo(objektdaten, 301, right, 375, columnWidth, memoHeight);
    musLabel(objektdaten, 307, "Museales", right, 375 + memoHeight + 100, columnWidth);
    txtMemo[1] = musMemo(objektdaten, 306, right, 375 + memoHeight + 355, columnWidth, memoHeight);

    musLabel(bilder, 402, "aktueller Standort", 2280, 4560, 2400);
    txtStandort = musLine(bilder, 400, 2280, 4815, 2400);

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

    // Prints the loan's object documentation, which comes with the loan tab.
    cmdPrint = new QPushButton(QStringLiteral("Drucken"), FrameNavigation);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);
    cmdPrint->setGeometry(Twips::rect(12000, 180, 1215, 375));
    cmdPrint->setEnabled(false);

    Twips::fitCaptions(this);
}

frmMuseum::~frmMuseum() = default;

void frmMuseum::showEvent(QShowEvent *event)
{
    RecordWindow::showEvent(event);
    if (m_sized)
        return;
    m_sized = true;
    // The window area gives the window the room of its design.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->resize(sub->size() - size() + Twips::size(MusDesignWidth, MusDesignHeight));
}

QLineEdit *frmMuseum::line(int index) const
{
    switch (index) {
    case 100: return txtLine[0];
    case 102: return txtLine[1];
    case 400: return txtStandort;
    default: return nullptr;
    }
}

QPlainTextEdit *frmMuseum::memo(int index) const
{
    switch (index) {
    case 301: return txtMemo[0];
    case 306: return txtMemo[1];
    default: return nullptr;
    }
}

QString frmMuseum::boxText(int index) const
{
    if (QLineEdit *box = line(index))
        return box->text();
    if (QPlainTextEdit *box = memo(index)) {
        // Memo texts are stored with the line ends of their Windows peers.
        QString text = box->toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return text;
    }
    return QString();
}

void frmMuseum::setBoxText(int index, const QString &text)
{
    if (QLineEdit *box = line(index)) {
        box->setText(text);
    } else if (QPlainTextEdit *box = memo(index)) {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        box->setPlainText(shown);
    }
}

#include "moc_frmMuseum.cpp"
