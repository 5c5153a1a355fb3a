#pragma once

#include <QString>

// The run value of the CAD link that the settings set: the automation class
// of the CAD program to drive ("AutoCAD.Application" or
// "NanoCAD.Application"). Empty until the CAD program has been chosen.
namespace mACAD {

QString cadProgID();
void setCadProgID(const QString &id);

} // namespace mACAD
