// Editing operations that the pointer rows and the object choice already
// call, in their least form: what each does now is written beside it. Each
// moves to the file of its concern when it is built.
#include "frmKartierungLayer.h"

#include <QPushButton>
#include <QTreeWidget>

void frmKartierungLayer::placeVertex(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void frmKartierungLayer::bindShapeToObject(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void frmKartierungLayer::showShapeContextMenu(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

// Nothing under the pointer arms panning; a geometry under it is not yet
// made current or described.
void frmKartierungLayer::leftClickOnMap(double x, double y)
{
    if (editShapeID != 0)
        getFndStInfoFromMap(x, y, false);
    if (!edit.aktShape)
        startPanning(x, y);
}

void frmKartierungLayer::openShapeRecord() {}

// Enter while an inner contour is drawn: the contour stays open.
void frmKartierungLayer::finishInnerContourAndStartNext() {}

void frmKartierungLayer::previewKoordMove(qint32 x, qint32 y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void frmKartierungLayer::previewShapeMove(qint32 x, qint32 y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

// Snapping leaves the position as it is.
void frmKartierungLayer::snapToNearestKoord(double &x, double &y, qint32 tolerance)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(tolerance);
}

void frmKartierungLayer::getFndStInfoFromMap(double x, double y, bool big)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(big);
}

// Writes nothing, so the caller neither redraws nor reports a move.
bool frmKartierungLayer::moveShapeByKoord(qint32 shapeID, qint32 koordNumber, double x,
                                          double y)
{
    Q_UNUSED(shapeID);
    Q_UNUSED(koordNumber);
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}
