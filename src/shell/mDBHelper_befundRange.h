#pragma once

#include <QString>
#include <QtGlobal>

// Batch creation of numbered features for an excavation that is being
// prepared before the field work.
namespace mDBHelper {

// More numbers than this are created only after the user confirmed the run;
// such a run shows the progress window with its stop button.
constexpr qint64 BefundRangeConfirmAbove = 500;

// Inserts one feature per number prefix + i + suffix, i from start to end,
// into excavation asgId. A number the excavation already holds (compared as
// a whole, without regard to letter case) is skipped. Returns one CR LF
// ended line per number not created: "Schon vorhanden - <stored number>",
// "Fehler beim Einfügen - <number>", or, when the user stopped a long run,
// "Abgebrochen ab - <first number not created>". Empty when every number was
// created or the range was refused (start not below end, a large run not
// confirmed); the refusal is told in a message. Writes only tbBefund: the
// excavation's numbers are read once, the new rows go in by multi-row
// statements without a transaction around the run, so rows written before a
// failure or a stop stay.
QString createBefundRange(qint32 asgId, qint32 start, qint32 end, const QString &prefix,
                          const QString &suffix);

} // namespace mDBHelper
