// Editing operations that the pointer rows and the object choice already
// call, in their least form: what each does now is written beside it. Each
// moves to the file of its concern when it is built.
#include "frmKartierungLayer.h"

#include <QPushButton>
#include <QTreeWidget>

void frmKartierungLayer::AddShapesInRectToSelection(qint32 left, qint32 top, qint32 right,
                                                    qint32 bottom, qint32 mode)
{
    Q_UNUSED(left);
    Q_UNUSED(top);
    Q_UNUSED(right);
    Q_UNUSED(bottom);
    Q_UNUSED(mode);
}

// Empties the tree and drops the marked outline; the geometries of the
// record are not listed yet.
void frmKartierungLayer::fillKoordTV(qint32 id, qint32 kind)
{
    Q_UNUSED(id);
    Q_UNUSED(kind);
    TVKoordinaten->clear();
    edit.parentShapeID = 0;
    if (cmdShapeAnlegen->text() == QLatin1String("BK anlegen"))
        cmdShapeAnlegen->setText(QStringLiteral("Anlegen"));
}
