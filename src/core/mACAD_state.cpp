/*
 * Keeps one process-wide string behind a getter and a setter.
 */
#include "mACAD_state.h"

namespace {
QString g_cadProgID;
}

namespace mACAD {

QString cadProgID() { return g_cadProgID; }
void setCadProgID(const QString &id) { g_cadProgID = id; }

} // namespace mACAD
