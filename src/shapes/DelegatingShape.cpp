/*
 * Supplies the drawing fallbacks, which ignore the run or decline the band, and hands m_base its
 * event receiver.
 */
#include "DelegatingShape.h"

IShape::~IShape() = default;

bool IShape::DrawInRun(QPainter *inDC, bool LineOnly, ShapeDrawRun &)
{
    return Draw(inDC, LineOnly);
}

bool IShape::DrawInBand(QPainter *, bool, ShapeDrawRun &)
{
    return false;
}

DelegatingShape::DelegatingShape() : m_base(this) {}

DelegatingShape::~DelegatingShape() = default;
