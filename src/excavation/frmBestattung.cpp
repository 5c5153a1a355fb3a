#include "frmBestattung.h"

#include "BurialRecord.h"
#include "ZoomPictureView.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/Navigation_lookup.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <future>

namespace {

const QString Caption = QStringLiteral("Bestattung");

// The teeth chart's colours and what they mean; 0-3 stand in the legend's
// left column, 4-6 in its right one.
struct Swatch
{
    int red, green, blue;
    const char *text;
};
constexpr Swatch kLegend[7] = {
    {128, 0, 128, "Milchzahn"},
    {255, 255, 255, "intravitaler Zahnverlust"},
    {64, 64, 64, "nicht beurteilbar"},
    {255, 0, 0, "vorhandener Zahn"},
    {255, 255, 0, "postmortaler Zahnverlust"},
    {0, 0, 255, "Karies"},
    {0, 192, 0, "Zahnstein"},
};

// The window that serves every feature while it is open.
QPointer<frmBestattung> &sheet()
{
    static QPointer<frmBestattung> window;
    return window;
}

QString textOf(const FieldValue &v)
{
    return Module1::nzValue(v, FieldValue(QString())).toString();
}

QString zoomText(float factor)
{
    return GermanFormat::number(double(factor));
}

QPlainTextEdit *memo(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QLineEdit *line(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(content);
    return box;
}

} // namespace

frmBestattung::frmBestattung(QWidget *parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmBestattung"));
    setWindowTitle(Caption);
    setFont(QFont(QStringLiteral("Arial"), 8));
    buildLayout();
}

frmBestattung::~frmBestattung() = default;

void frmBestattung::buildLayout()
{
    txtSchaedelFT = memo(this, "txtSchaedelFT");
    txtZahnKieferbefund = memo(this, "txtZahnKieferbefund");
    txtErhaltung = memo(this, "txtErhaltung");
    txtBemerkungen = memo(this, "txtBemerkungen");
    txtKHoehe = line(this, "txtKHoehe");
    txtKHoeheRange = line(this, "txtKHoeheRange");
    txtGeschlecht = line(this, "txtGeschlecht");
    txtAlterFN = line(this, "txtAlterFN");
    txtAlter = line(this, "txtAlter");

    // Height and sex: "Höhe in cm:" over the middle height, "+/-" before
    // half the range, the sex to their right.
    auto *heightBox = new QWidget(this);
    auto *heightGrid = new QGridLayout(heightBox);
    heightGrid->setContentsMargins(0, 0, 0, 0);
    auto *lblHoehe = new QLabel(QStringLiteral("Höhe in cm:"), heightBox);
    lblHoehe->setObjectName(QStringLiteral("lblHoehe"));
    auto *lblPlusMinus = new QLabel(QStringLiteral("+/-"), heightBox);
    lblPlusMinus->setObjectName(QStringLiteral("lblPlusMinus"));
    heightGrid->addWidget(lblHoehe, 0, 0);
    heightGrid->addWidget(txtKHoehe, 1, 0);
    heightGrid->addWidget(lblPlusMinus, 1, 1);
    heightGrid->addWidget(txtKHoeheRange, 1, 2);
    heightGrid->addWidget(txtGeschlecht, 1, 3);
    heightGrid->setColumnStretch(0, 2);
    heightGrid->setColumnStretch(2, 2);
    heightGrid->setColumnStretch(3, 3);

    auto *ageBox = new QWidget(this);
    auto *ageRow = new QHBoxLayout(ageBox);
    ageRow->setContentsMargins(0, 0, 0, 0);
    ageRow->addWidget(txtAlterFN, 1);
    ageRow->addWidget(txtAlter, 2);

    auto *left = new QVBoxLayout;
    left->addWidget(frame(this, "fraSchaedel", QStringLiteral("Schädel"), txtSchaedelFT), 2);
    left->addWidget(
        frame(this, "fraSkelett", QStringLiteral("postcraniales Skelett"), txtZahnKieferbefund), 2);
    left->addWidget(
        frame(this, "fraKoerperhoehe", QStringLiteral("Körperhöhe/Geschlecht"), heightBox), 0);
    left->addWidget(frame(this, "fraAlter", QStringLiteral("Alter"), ageBox), 0);
    left->addWidget(frame(this, "fraErhaltung", QStringLiteral("Erhaltung"), txtErhaltung), 1);
    left->addWidget(frame(this, "fraBemerkungen", QStringLiteral("Bemerkungen"), txtBemerkungen),
                    1);

    for (int i = 0; i < 2; ++i) {
        LEADTool1[i] = new ZoomPictureView(this);
        LEADTool1[i]->setObjectName(QStringLiteral("LEADTool1(%1)").arg(i));
        connect(LEADTool1[i], &ZoomPictureView::clicked, this, [this, i] { LEADTool1_Click(i); });
    }

    // The teeth chart's legend: a swatch without text beside each meaning.
    auto *legend = new QGridLayout;
    legend->setHorizontalSpacing(6);
    for (int i = 0; i < 7; ++i) {
        lblZahn[i] = new QLabel(this);
        lblZahn[i]->setObjectName(QStringLiteral("lblZahn(%1)").arg(i));
        lblZahn[i]->setFixedSize(Twips::size(375, 240));
        lblZahn[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        lblZahn[i]->setAutoFillBackground(true);
        QPalette colours = lblZahn[i]->palette();
        colours.setColor(QPalette::Window,
                         QColor(kLegend[i].red, kLegend[i].green, kLegend[i].blue));
        lblZahn[i]->setPalette(colours);
        lblZahntxt[i] = new QLabel(QString::fromUtf8(kLegend[i].text), this);
        lblZahntxt[i]->setObjectName(QStringLiteral("lblZahntxt(%1)").arg(i));
        const int row = i < 4 ? i : i - 4;
        const int column = i < 4 ? 0 : 2;
        legend->addWidget(lblZahn[i], row, column);
        legend->addWidget(lblZahntxt[i], row, column + 1);
    }
    legend->setColumnStretch(1, 1);
    legend->setColumnStretch(3, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(LEADTool1[1], 1);
    right->addLayout(legend);

    auto *body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addWidget(LEADTool1[0], 3);
    body->addLayout(right, 2);

    // The record buttons and the two zoom buttons; a sheet has nothing to
    // add, store or delete.
    const char *const tips[4] = {"Zum ersten Datensatz", "Einen Datensatz zurück",
                                 "Einen Datensatz vor", "Zum letzten Datensatz"};
    auto *fraNavigation = new QGroupBox(this);
    fraNavigation->setObjectName(QStringLiteral("fraNavigation"));
    auto *buttons = new QHBoxLayout(fraNavigation);
    buttons->setContentsMargins(6, 4, 6, 4);
    QPushButton *const moves[4] = {btnAnfang, btnZurueck, btnVor, btnEnde};
    for (int i = 0; i < 4; ++i) {
        moves[i]->setToolTip(QString::fromUtf8(tips[i]));
        buttons->addWidget(moves[i]);
    }
    for (QPushButton *b : {btnAdd, btnDelete, btnAktualisieren})
        b->setVisible(false);
    const QString zoomCaptions[2] = {QStringLiteral("Zoom In"), QStringLiteral("Zoom Out")};
    for (int i = 0; i < 2; ++i) {
        btnZoom[i] = new QPushButton(zoomCaptions[i], fraNavigation);
        btnZoom[i]->setObjectName(QStringLiteral("btnZoom(%1)").arg(i));
        btnZoom[i]->setAutoDefault(false);
        buttons->addWidget(btnZoom[i]);
        connect(btnZoom[i], &QPushButton::clicked, this, [this, i] {
            ErrPtnr::Scope scope =
                ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("btnZoom_Click"));
            scope.step([&] { i == 0 ? zoomIn() : zoomOut(); });
        });
    }
    buttons->addStretch(1);

    // Left column as designed (4,200 twips); the pictures share the rest.
    const int leftWidth = Twips::toPixels(4200);
    for (QWidget *w : {txtSchaedelFT, txtZahnKieferbefund, txtErhaltung, txtBemerkungen})
        w->setMinimumWidth(leftWidth - 20);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(body, 1);
    outer->addWidget(fraNavigation, 0);
    resize(Twips::size(14880, 9840));
}

void frmBestattung::ShowBestattung(qint32 BestBfnID, qint32 BestAsgNr)
{
    QPointer<frmBestattung> &w = sheet();
    if (!w)
        w = new frmBestattung;
    w->m_bfnID = BestBfnID;
    w->m_asgNr = BestAsgNr;
    w->load();
    Navigation::showChildWindow(w);
}

QString frmBestattung::calcMonate(qint16 iMonateVon, qint16 iMonateBis)
{
    return Burial::calcMonate(iMonateVon, iMonateBis);
}

void frmBestattung::Form_Activate()
{
    // The sheet fills the main window's window area.
    if (!m_placed) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            m_placed = true;
            sub->showMaximized();
        }
    }
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Activate()"));
    m_selected = 0;
    scope.step([&] {
        rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbBestattungen WHERE BfnID = ?"),
                                    QVariantList{m_bfnID});
    });
    scope.step([&] { Navigation::showCountRs(rs, 0); });
    scope.step([&] { leseDaten(); });
    setFocus(Qt::OtherFocusReason);
}

void frmBestattung::moveButton_Click(const QString &name)
{
    QPointer<QWidget> alive(this);
    Navigation::Navigieren(name, rs, *this, nullptr, Navigation::defaultDeleteQuestion(), true,
                           true, QString(), 1, 0);
    // Moving on a sheet without rows closes it.
    if (alive)
        leseDaten();
}

bool frmBestattung::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub leseDaten()"));
    scope.step([&] {
        LEADTool1[0]->setDisplayMode(ZoomPictureView::FitMode);
        LEADTool1[1]->setDisplayMode(ZoomPictureView::FitMode);
    });
    // Without a burial row nothing of an earlier feature may stay on show.
    if (!onRow(rs) || rs.recordCount() < 1) {
        clearSheet();
        return false;
    }
    scope.step([&] {
        setWindowTitle(QStringLiteral("Bestattung aus Befund: ") + Navigation::getBfnNr(m_bfnID));
    });
    scope.step([&] {
        txtSchaedelFT->setPlainText(textOf(rs.field(QStringLiteral("SchaedelFT"))));
        txtZahnKieferbefund->setPlainText(textOf(rs.field(QStringLiteral("ZahnKieferbefund"))));
        txtErhaltung->setPlainText(textOf(rs.field(QStringLiteral("Erhaltung"))));
        txtBemerkungen->setPlainText(textOf(rs.field(QStringLiteral("Bemerkungen"))));
    });
    scope.step([&] {
        const Burial::Heights h = Burial::heights(textOf(rs.field(QStringLiteral("KHoeheVon"))),
                                                  textOf(rs.field(QStringLiteral("KHoeheBis"))));
        txtKHoehe->setText(h.middle);
        txtKHoeheRange->setText(h.halfRange);
    });
    scope.step([&] {
        txtAlterFN->setText(
            Navigation::getAuswahlText(Module1::nzLong(rs.field(QStringLiteral("AlterFN"))), 0));
        txtGeschlecht->setText(Navigation::getAuswahlText(
            Module1::nzLong(rs.field(QStringLiteral("GeschlechtBestimmung"))), 0));
    });
    scope.step([&] {
        const auto months = [this](const char *column) {
            return qint16(Module1::nzLong(rs.field(QLatin1String(column))));
        };
        txtAlter->setText(calcMonate(months("AlterInMonatenVon"), months("AlterInMonatenBis")));
    });
    scope.step([&] { showPictures(textOf(rs.field(0))); });
    scope.step([&] {
        Navigation::setStatusText(1, QStringLiteral("Zoomfaktor: ") +
                                         zoomText(LEADTool1[0]->zoomFactor()) +
                                         QStringLiteral(" %"));
    });
    return !scope.left();
}

QString frmBestattung::picturePath(const QString &name, const QString &suffix)
{
    // The name comes with imported rows: only a bare name inside the
    // archive is looked for.
    const QString path = Burial::picturePath(Module1::quellenarchivPath, name, suffix);
    return !path.isEmpty() && Module1::isFileOk(path) ? path : QString();
}

void frmBestattung::showPictures(const QString &name)
{
    const QString skeleton = picturePath(name, QStringLiteral("_S.png"));
    const QString chart = picturePath(name, QStringLiteral("_G.png"));
    // Large scans take most of the showing in decoding: the two are read at
    // once.
    std::future<QImage> chartRead;
    if (!chart.isEmpty())
        chartRead = std::async(std::launch::async, &ZoomPictureView::readPicture, chart);
    const QImage skeletonPicture =
        skeleton.isEmpty() ? QImage() : ZoomPictureView::readPicture(skeleton);
    const QImage chartPicture = chartRead.valid() ? chartRead.get() : QImage();
    // A row is shown at full size again; a row without its file shows no
    // picture.
    LEADTool1[0]->setZoomFactor(100.0f);
    LEADTool1[1]->setZoomFactor(100.0f);
    LEADTool1[0]->setPicture(skeletonPicture);
    LEADTool1[1]->setPicture(chartPicture);
}

void frmBestattung::clearSheet()
{
    setWindowTitle(Caption);
    for (QPlainTextEdit *box : {txtSchaedelFT, txtZahnKieferbefund, txtErhaltung, txtBemerkungen})
        box->clear();
    for (QLineEdit *box : {txtKHoehe, txtKHoeheRange, txtGeschlecht, txtAlterFN, txtAlter})
        box->clear();
    for (ZoomPictureView *view : LEADTool1) {
        view->clearPicture();
        view->setZoomFactor(100.0f);
    }
}

void frmBestattung::zoomIn()
{
    ZoomPictureView *view = LEADTool1[m_selected];
    view->setDisplayMode(ZoomPictureView::ZoomMode);
    view->setZoomFactor(Burial::zoomIn(view->zoomFactor()));
    Navigation::setStatusText(1, QStringLiteral("Zoomfaktor: ") + zoomText(view->zoomFactor()) +
                                     QStringLiteral(" %"));
    view->repaintPicture();
}

void frmBestattung::zoomOut()
{
    ZoomPictureView *view = LEADTool1[m_selected];
    view->setDisplayMode(ZoomPictureView::ZoomMode);
    bool changed = false;
    const float factor = Burial::zoomOut(view->zoomFactor(), &changed);
    if (changed) {
        view->setZoomFactor(factor);
        Navigation::setStatusText(1, QStringLiteral("Position  X: 0  Y: 0  Zoomfaktor: ") +
                                         zoomText(factor) + QStringLiteral(" %"));
    }
    view->repaintPicture();
}

void frmBestattung::LEADTool1_Click(int index)
{
    LEADTool1[index]->setAppearance(1);
    LEADTool1[1 - index]->setAppearance(0);
    m_selected = index;
}

#include "moc_frmBestattung.cpp"
