// The finds window's load and unload around the record protocol: the
// loading notice, the store-location choosers and tree, the help topic of
// the mode, and handing the recordsets back when the window closes.
#include "frmFndGruppen.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "users/frmSplash.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVariant>

void frmFndGruppen::showLoadSplash()
{
    auto *splash = new frmSplash;
    m_loadSplash = splash;
    splash->showLoadData();
}

void frmFndGruppen::closeLoadSplash()
{
    delete m_loadSplash.data();
    m_loadSplash = nullptr;
}

qint32 frmFndGruppen::HelpContextID() const
{
    return property("HelpContextID").toInt();
}

void frmFndGruppen::setHelpContextID(qint32 id)
{
    setProperty("HelpContextID", id);
}

void frmFndGruppen::showStandorte(const Recordset &archiv)
{
    const bool row = onRow(archiv);
    const bool lvx = Module1::isLVX();
    const struct
    {
        DataCombo *combo;
        const char *column;
        QString *bound;
        bool lvxToo; // the customer variant keeps tree locations in the others
    } choosers[] = {{DCStandortAb2004, "ZEB2004", &boundStandortAb2004, false},
                    {DCStandortBis2003, "ZEB2003", &boundStandortBis2003, false},
                    {DCStandortRest, "StORestaurierung", &boundStandortRest, true},
                    {DCStandortSonst, "StOSonst", &boundStandortSonst, true}};
    for (const auto &c : choosers) {
        if (!row) {
            c.combo->setText(QString());
            continue;
        }
        if (lvx && !c.lvxToo)
            continue;
        // As a user's choice would: the chooser shows the entry and
        // remembers its value, "0" for none.
        const QString value = QString::number(Module1::nzLong(archiv.field(QLatin1String(c.column))));
        c.combo->setBoundText(value);
        *c.bound = value;
    }
}

void frmFndGruppen::fitStandortSwitches()
{
    // The layout lines the three up from the frame's right edge by their
    // widths: each takes the room its caption needs at this font.
    for (QWidget *c :
         {static_cast<QWidget *>(chkStandortChange), static_cast<QWidget *>(optAktuell[1]),
          static_cast<QWidget *>(optAktuell[0])})
        c->resize(c->width() + Twips::captionShortfall(c), c->height());
    // Outside the customer variant the switches are hidden and the label
    // "Standort" has its row to itself.
    if (!Module1::isLVX())
        lblstandort[1]->resize(lblstandort[1]->width() + Twips::captionShortfall(lblstandort[1]),
                               lblstandort[1]->height());
}

bool frmFndGruppen::unloadRecordsets()
{
    Recordset *const held[] = {&rs, &oRsFnd, &oRsArchiv};
    // A pending add is asked about first: completing it keeps the window
    // open, and then with every recordset it had.
    for (Recordset *r : held) {
        if (r->isOpen() && r->editMode() == EditMode::Add && Navigation::RsUnload(*r) != 0)
            return false;
    }
    for (Recordset *r : held) {
        if (r != &rs && !r->isOpen())
            continue;
        if (Navigation::RsUnload(*r) != 0)
            return false;
    }
    return true;
}

void frmFndGruppen::clearRememberedTexts()
{
    formHauptText.clear();
    formUnterText.clear();
    m_bearbeitungText.clear();
}
