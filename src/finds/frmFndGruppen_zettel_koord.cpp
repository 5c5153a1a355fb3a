// The coordinate boxes of the find ticket: a typed coordinate must be a
// number before the box can be left, and "Berechnen" turns the local
// triple into the global one with the excavation's transformation.
#include "frmFndGruppen.h"

#include "core/DialogService.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Leaving a coordinate box with text that is no number says so once and
// takes the focus back.
class KoordCheck : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut || m_saying)
            return false;
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box)
            return false;
        bool ok = false;
        FndTicket::coordinateNumber(box->text(), &ok);
        if (ok)
            return false;
        m_saying = true;
        DialogService::msgBox(QStringLiteral("Bitte eine gültige Koordinate eingeben!"),
                              MsgStyle::OKOnly);
        m_saying = false;
        QPointer<QLineEdit> back(box);
        QTimer::singleShot(0, box, [back] {
            if (back)
                back->setFocus();
        });
        return false;
    }

private:
    bool m_saying = false;
};

} // namespace

void frmFndGruppen::setupKoord()
{
    auto *check = new KoordCheck(this);
    for (QLineEdit *box : txtKoord)
        box->installEventFilter(check);
    connect(cmdBerechnen, &QPushButton::clicked, this, [this] { cmdBerechnen_Click(); });
}

void frmFndGruppen::cmdBerechnen_Click()
{
    if (!Module1::isUserAllowedToWrite(2, Navigation::aktAsgID()) && !ownFndGrp) {
        DialogService::msgBox(
            QStringLiteral("Sie verfügen nicht über ausreichende Berechtigungen"));
        return;
    }
    const FndTicket::GlobalComputation c =
        FndTicket::computeGlobal(txtKoord[0]->text(), txtKoord[1]->text(), txtKoord[2]->text());
    if (!c.ok) {
        DialogService::msgBox(QStringLiteral("Die Berechnung kann nicht durchgeführt werden"));
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (c.local[i].isEmpty())
            continue;
        txtKoord[i]->setText(c.local[i]);
        if (!c.global[i].isEmpty())
            txtKoord[3 + i]->setText(c.global[i]);
    }
}
