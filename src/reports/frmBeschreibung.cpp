#include "frmBeschreibung.h"

#include "core/DialogService.h"
#include "core_ui/Twips.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

frmBeschreibung::frmBeschreibung(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmBeschreibung"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RTFBeschreibung = new QTextEdit(this);
    RTFBeschreibung->setObjectName(QStringLiteral("RTFBeschreibung"));
    layout->addWidget(RTFBeschreibung);
    picScroller = new QScrollArea(this);
    picScroller->setObjectName(QStringLiteral("picScroller"));
    picScroller->setWidgetResizable(false);
    picScroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picGraphiz = new QLabel;
    picGraphiz->setObjectName(QStringLiteral("picGraphiz"));
    picGraphiz->setScaledContents(false);
    picScroller->setWidget(picGraphiz);
    // The picture's scroll bars are the scroll area's own.
    hbar = picScroller->horizontalScrollBar();
    hbar->setObjectName(QStringLiteral("hbar"));
    vbar = picScroller->verticalScrollBar();
    vbar->setObjectName(QStringLiteral("vbar"));
    layout->addWidget(picScroller);
    picScroller->setVisible(false);
    picGraphiz->setVisible(false);
}

QPointer<frmBeschreibung> &frmBeschreibung::current()
{
    static QPointer<frmBeschreibung> window;
    return window;
}

frmBeschreibung *frmBeschreibung::instance()
{
    QPointer<frmBeschreibung> &w = current();
    if (!w)
        w = new frmBeschreibung;
    return w;
}

void frmBeschreibung::unload()
{
    delete current().data();
}

void frmBeschreibung::showGraphiz()
{
    setWindowTitle(QStringLiteral("Stratigrafischer Zusammenhang"));
    RTFBeschreibung->setVisible(false);
    picGraphiz->setVisible(true);
    picScroller->setVisible(true);
    picGraphiz->adjustSize();
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        resize(picGraphiz->width() + Twips::toPixels(300),
               picGraphiz->height() + Twips::toPixels(510));
    show();
    raise();
}

bool frmBeschreibung::showPPreview()
{
    setWindowTitle(QStringLiteral("Fundzettelvorschau"));
    RTFBeschreibung->setVisible(false);
    picGraphiz->setVisible(true);
    picScroller->setVisible(true);
    picGraphiz->adjustSize();
    const bool sized = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    // The viewer runs modal inside a dialog of its name for as long as the
    // preview is shown, and is the viewer window of the run again afterwards.
    QDialog modal;
    modal.setObjectName(objectName());
    modal.setWindowTitle(windowTitle());
    auto *layout = new QVBoxLayout(&modal);
    layout->setContentsMargins(0, 0, 0, 0);
    setParent(&modal, Qt::Widget);
    layout->addWidget(this);
    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("Schließen"), &modal);
    close->setObjectName(QStringLiteral("cmdClose"));
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(close, &QPushButton::clicked, &modal, &QDialog::accept);
    if (sized)
        modal.resize(picGraphiz->width() + Twips::toPixels(500),
                     std::max(Twips::toPixels(3000),
                              picGraphiz->height() - Twips::toPixels(5000)));
    show();
    DialogService::instance().exec(&modal);
    layout->removeWidget(this);
    setParent(nullptr, Qt::Window);
    hide();
    return true;
}

#include "moc_frmBeschreibung.cpp"
