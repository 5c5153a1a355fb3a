/*
 * Offers two buttons that change the text and background colours used for locked fields. Each
 * click opens the colour dialog on the current colour, saves the choice through Module1 and then
 * loads the field colours again. The form keeps no colour itself, and a result of 0 skips both the
 * saving and the loading.
 */
#include "frmColorPick.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Asks for a colour starting from the current one; 0 when the choice came
// back as black or was cancelled, which changes nothing.
qint32 chooseColor(QWidget *owner, qint32 current)
{
    // Held in 64 bits until the sign has been tested; a negative result becomes 0, so the callers
    // have only one value to check.
    const qint64 chosen =
        DialogService::instance().color(QStringLiteral("Farben ändern"), current, owner);
    return chosen < 0 ? 0 : qint32(chosen);
}

} // namespace

frmColorPick::frmColorPick(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmColorPick"));
    setWindowTitle(QStringLiteral("Farben ändern"));

    Label1 = new QLabel(QStringLiteral("Vordergrundfarbe bei gesperrt ändern:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    btnForeChange = new QPushButton(QStringLiteral("ändern"), this);
    btnForeChange->setObjectName(QStringLiteral("btnForeChange"));
    // Keeps Enter from opening the colour dialog.
    btnForeChange->setAutoDefault(false);
    Label2 = new QLabel(QStringLiteral("Hintergrundfarbe bei gesperrt ändern:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    btnBackChange = new QPushButton(QStringLiteral("ändern"), this);
    btnBackChange->setObjectName(QStringLiteral("btnBackChange"));
    btnBackChange->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(btnForeChange, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(btnBackChange, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnForeChange, &QPushButton::clicked, this, [this] { btnForeChange_Click(); });
    connect(btnBackChange, &QPushButton::clicked, this, [this] { btnBackChange_Click(); });
}

frmColorPick::~frmColorPick() = default;

void frmColorPick::btnForeChange_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnForeChange_Click()"));
    scope.step([&] {
        // Read at each click, so a second change starts from the colour then in force.
        const qint32 color = chooseColor(this, Navigation::lockedForeColor());
        if (color == 0)
            return;
        // The chosen colour goes in first place, with 0 in the other three. The save must come
        // before the load, which would otherwise run without the new choice.
        Module1::saveFieldColors(color, 0, 0, 0);
        Module1::loadFieldColors();
    });
}

void frmColorPick::btnBackChange_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnBackChange_Click()"));
    scope.step([&] {
        const qint32 color = chooseColor(this, Navigation::lockedBackColor());
        // This return leaves only the lambda, not the click handler.
        if (color == 0)
            return;
        // Same sequence as for the text colour, but the background colour is the second argument.
        Module1::saveFieldColors(0, color, 0, 0);
        Module1::loadFieldColors();
    });
}

#include "moc_frmColorPick.cpp"
