/*
 * Lets the user choose a font with its style, size, effects and colour beside a live sample. The
 * constructor builds the controls, sets them from the given FontChoice and then connects them to
 * showSample(). The controls themselves hold the state: choice() reads them afresh on each call,
 * for the sample as well as for the caller. Colours travel as one number with red in the lowest
 * byte, sizes as text in German notation.
 */
#include "FontDialog.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One entry of the colour list; name is UTF-8 and the parts run from 0 to 255.
struct NamedColour
{
    const char *name;
    int r, g, b;
};

// The colours a font dialog offers.
constexpr NamedColour kColours[] = {
    {"Schwarz", 0, 0, 0},         {"Dunkelrot", 128, 0, 0},   {"Grün", 0, 128, 0},
    {"Oliv", 128, 128, 0},        {"Marineblau", 0, 0, 128},  {"Lila", 128, 0, 128},
    {"Blaugrün", 0, 128, 128},    {"Grau", 128, 128, 128},    {"Silber", 192, 192, 192},
    {"Rot", 255, 0, 0},           {"Hellgrün", 0, 255, 0},    {"Gelb", 255, 255, 0},
    {"Blau", 0, 0, 255},          {"Fuchsie", 255, 0, 255},   {"Aquamarin", 0, 255, 255},
    {"Weiß", 255, 255, 255},
};

// Packs red into the low byte, then green, then blue: (128, 0, 0) gives 128, and (0, 0, 128) gives
// 128 * 65536 = 8388608.
qint64 bgrOf(const QColor &c)
{
    return c.red() + 256 * c.green() + 65536 * qint64(c.blue());
}

// The reverse of bgrOf(); bits above the lowest 24 are dropped. 33023 gives (255, 128, 0).
QColor colourOf(qint64 bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// Writes up to four significant digits with a decimal comma and no trailing zeros: 10.5 becomes
// "10,5" and 12 becomes "12".
QString sizeText(double size)
{
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(size, 'g', 4);
}

} // namespace

FontDialog::FontDialog(const FontChoice &initial, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Schriftart"));
    setModal(true);

    cboFontName = new QFontComboBox(this);
    cboFontName->setObjectName(QStringLiteral("cboFontName"));
    cboFontName->setFontFilters(QFontComboBox::ScalableFonts);
    cboFontName->setEditable(false);
    cboFontStyle = new QComboBox(this);
    cboFontStyle->setObjectName(QStringLiteral("cboFontStyle"));
    // The order encodes the style: italic adds 1 and bold adds 2, so index 3 is both. The
    // constructor and choice() rely on it.
    cboFontStyle->addItems({QStringLiteral("Standard"), QStringLiteral("Kursiv"),
                            QStringLiteral("Fett"), QStringLiteral("Fett Kursiv")});
    cboFontSize = new QComboBox(this);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    // Editable, so that a size outside the list, such as 10,5, can be shown and typed.
    cboFontSize->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cboFontSize->addItem(QString::number(size));
    chkStrikeThru = new QCheckBox(QStringLiteral("Durchgestrichen"), this);
    chkStrikeThru->setObjectName(QStringLiteral("chkStrikeThru"));
    chkUnderline = new QCheckBox(QStringLiteral("Unterstrichen"), this);
    chkUnderline->setObjectName(QStringLiteral("chkUnderline"));
    cboColor = new QComboBox(this);
    cboColor->setObjectName(QStringLiteral("cboColor"));
    for (const NamedColour &c : kColours) {
        QPixmap swatch(16, 12);
        swatch.fill(QColor(c.r, c.g, c.b));
        // The colour is kept as item data, which choice() reads; the name is for display.
        cboColor->addItem(QIcon(swatch), QString::fromUtf8(c.name), QColor(c.r, c.g, c.b));
    }
    lblSample = new QLabel(QStringLiteral("AaBbÄäÖöÜü"), this);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setAlignment(Qt::AlignCenter);
    lblSample->setMinimumSize(220, 60);
    lblSample->setFrameShape(QFrame::StyledPanel);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Schriftart:"), cboFontName);
    form->addRow(QStringLiteral("Schriftschnitt:"), cboFontStyle);
    form->addRow(QStringLiteral("Schriftgrad:"), cboFontSize);
    auto *effects = new QGroupBox(QStringLiteral("Effekte"), this);
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(chkStrikeThru);
    effectsLayout->addWidget(chkUnderline);
    auto *colourRow = new QFormLayout;
    colourRow->addRow(QStringLiteral("Farbe:"), cboColor);
    effectsLayout->addLayout(colourRow);
    auto *sample = new QGroupBox(QStringLiteral("Beispiel"), this);
    auto *sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(lblSample);
    auto *lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(sample, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(lower);
    layout->addWidget(buttons);

    // The dialog opens with what it is given.
    cboFontName->setCurrentFont(QFont(initial.name));
    cboFontStyle->setCurrentIndex((initial.italic ? 1 : 0) + (initial.bold ? 2 : 0));
    cboFontSize->setCurrentText(sizeText(initial.size));
    chkStrikeThru->setChecked(initial.strikeThru);
    chkUnderline->setChecked(initial.underline);
    // The search compares the item data, so a listed colour is found by value: 255 selects "Rot",
    // while 33023 is not listed and is added as "#ff8000".
    const int colour = cboColor->findData(colourOf(initial.color));
    if (colour >= 0) {
        cboColor->setCurrentIndex(colour);
    } else {
        // A colour of its own (set elsewhere) is offered as it is.
        cboColor->addItem(colourOf(initial.color).name(), colourOf(initial.color));
        cboColor->setCurrentIndex(cboColor->count() - 1);
    }

    // Connected after the initial values are set, so the sample is drawn once by the call below
    // and not after each setting.
    connect(cboFontName, &QFontComboBox::currentFontChanged, this, [this] { showSample(); });
    for (QComboBox *box : {cboFontStyle, cboFontSize, cboColor})
        connect(box, &QComboBox::currentTextChanged, this, [this] { showSample(); });
    for (QCheckBox *box : {chkStrikeThru, chkUnderline})
        connect(box, &QCheckBox::toggled, this, [this] { showSample(); });
    showSample();
}

FontChoice FontDialog::choice() const
{
    FontChoice c;
    c.name = cboFontName->currentFont().family();
    QLocale german(QLocale::German, QLocale::Germany);
    bool ok = false;
    c.size = german.toDouble(cboFontSize->currentText().trimmed(), &ok);
    if (!ok || c.size <= 0)
        c.size = cboFontSize->currentText().trimmed().toDouble(&ok);
    // Empty, unreadable, zero or negative input ends as 10, so the caller gets a positive size.
    if (!ok || c.size <= 0)
        c.size = 10;
    // Undoes the index sum of the constructor: for 3, 3 % 2 is 1 (italic) and 3 >= 2 holds (bold).
    c.italic = cboFontStyle->currentIndex() % 2 == 1;
    c.bold = cboFontStyle->currentIndex() >= 2;
    c.strikeThru = chkStrikeThru->isChecked();
    c.underline = chkUnderline->isChecked();
    c.color = bgrOf(cboColor->currentData().value<QColor>());
    return c;
}

// Runs on each change, also while a size is being typed; as long as that box is empty, the sample
// uses size 10.
void FontDialog::showSample()
{
    const FontChoice c = choice();
    QFont f(c.name);
    // The cap applies to the sample alone: 72 is previewed at 36 points, while choice() still
    // returns 72.
    f.setPointSizeF(qMin(c.size, 36.0));
    f.setBold(c.bold);
    f.setItalic(c.italic);
    f.setStrikeOut(c.strikeThru);
    f.setUnderline(c.underline);
    lblSample->setFont(f);
    QPalette p = lblSample->palette();
    p.setColor(QPalette::WindowText, colourOf(c.color));
    lblSample->setPalette(p);
}

#include "moc_FontDialog.cpp"
