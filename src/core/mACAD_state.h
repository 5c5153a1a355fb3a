#pragma once

#include <QString>

// The run value of the CAD link that the settings set: the automation class
// of the CAD program to drive ("AutoCAD.Application" or
// "NanoCAD.Application"). Empty until the CAD program has been chosen.
namespace mACAD {

QString cadProgID();
void setCadProgID(const QString &id);

// A point of a drawing: x, y and z in drawing units.
struct Corner
{
    double x = 0;
    double y = 0;
    double z = 0;
};

} // namespace mACAD
