#include "frmMain.h"

#include "Module1_menus.h"
#include "core/DialogService.h"
#include "core/Module1_captions.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_folders.h"
#include "core/Module1_folders_menu.h"
#include "core/Module1_instance.h"
#include "core/Module1_log.h"
#include "core/Module1_state.h"
#include "core/mHelper_ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Sedimo"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(m_mdi);
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    resize(1024, 700);
}

frmMain::~frmMain()
{
    if (Module1::mainWindow() == this)
        Module1::setMainWindow(nullptr);
}

void frmMain::load()
{
    buildDesignMenus();
    Module1::loadMenuCaptions(this);
    buildMenus();
    evaluateWindowSwitch();
    Module1::writeLogLine(QStringLiteral("Programm geladen"));
}

// The menus as designed: each caption is the number of its text in the
// string table, replaced by loadMenuCaptions. Their entries come with the
// record windows.
void frmMain::buildDesignMenus()
{
    static const struct
    {
        const char *name;
        const char *caption;
    } menus[] = {
        {"mnuFile", "1000"},         {"mnuEdit", "1005"},       {"mnuSuchen", "1016"},
        {"mnuDateneingabe", "1066"}, {"mnuOptionen", "1014"},   {"mnuWerteuebernehmen", "1089"},
        {"mnuAusgabe", "1032"},      {"mnuFndStellen", "1231"}, {"mnuWindow", "1022"},
        {"mnuHelp", "1028"},         {"mnuLeer2", "1203"},      {"mnuSchreibrechte", "1258"},
    };
    for (const auto &m : menus) {
        QMenu *menu = menuBar()->addMenu(QString::fromLatin1(m.caption));
        menu->setObjectName(QString::fromLatin1(m.name));
    }
    // Only the registry view shows the way back to the program.
    QAction *toSedimo =
        findChild<QMenu *>(QStringLiteral("mnuFile"))->addAction(QStringLiteral("1270"));
    toSedimo->setObjectName(QStringLiteral("mnuToSedimo"));
    toSedimo->setVisible(false);
    connect(toSedimo, &QAction::triggered, this, [] { Module1::showProgramMenus(); });
    findChild<QMenu *>(QStringLiteral("mnuWerteuebernehmen"))->setEnabled(false);
    findChild<QMenu *>(QStringLiteral("mnuSchreibrechte"))->setEnabled(false);
}

void frmMain::MnuCheck(bool mark)
{
    QList<QMenu *> menus{findChild<QMenu *>(QStringLiteral("mnuWerteuebernehmen"))};
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        if (!menu)
            continue;
        for (QAction *a : menu->actions()) {
            if (a->menu())
                menus.append(a->menu());
            else if (a->isCheckable())
                a->setChecked(mark);
        }
    }
}

// The entries whose captions are not taken from the string table.
void frmMain::buildMenus()
{
    QMenu *file = findChild<QMenu *>(QStringLiteral("mnuFile"));
    m_recentMenu = file->addMenu(QStringLiteral("Zuletzt verwendete Datenbankordner"));
    m_recentMenu->setObjectName(QStringLiteral("mnuLastBDFolderList"));
    Module1::fillLastDBPathMenu(m_recentMenu);
    connect(m_recentMenu, &QMenu::triggered, this, [this](QAction *a) {
        if (!a->isSeparator())
            openRecentFolder(a->data().toString());
    });
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("&Beenden"));
    quit->setObjectName(QStringLiteral("mnuExit"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void frmMain::openRecentFolder(const QString &folder)
{
    if (!Module1::selectDBFolder(false, folder))
        return;
    DialogService::msgBox(QStringLiteral("Sedimo wird neu gestartet."));
    Module1::restartProgram();
}

// The record windows that the switches open are not part of this form of the
// frame yet: the switch is noted in the program log instead of being passed
// over silently.
void frmMain::evaluateWindowSwitch()
{
    static const char *const switches[] = {"/bfn", "/fnd", "/fs", "/bs", "/qs",
                                           "/ql", "/baus", "/faus", "/bild"};
    for (const char *sw : switches) {
        const QString name = QString::fromLatin1(sw);
        if (!Module1::hasWord(name))
            continue;
        if (name == QLatin1String("/fs") || name == QLatin1String("/bs") || name == QLatin1String("/qs"))
            return; // these open no window
        Module1::writeLogLine(QStringLiteral("Fenster für ") + name
                              + QStringLiteral(" ist in dieser Ausgabe nicht verfügbar"));
        return;
    }
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        mHelper::closeHelp();
        Module1::writeLogLine(QStringLiteral("Programm beendet"));
    }
    event->accept();
}

#include "moc_frmMain.cpp"
