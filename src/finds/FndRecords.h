#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QDate;

// Checks of the finds window's readers and writers that need no window.
namespace FndRecords {

// True when another find group of the excavation (another single find of
// the find group) already carries the number; ownId is the row being
// written (0 for a new one).
bool fndGrpNumberTaken(qint32 asgID, const QString &number, qint32 ownId);
bool eFundNumberTaken(qint32 fndGrpID, const QString &number, qint32 ownId);

// A typed date: "" gives an invalid date with ok true (the caller takes
// today), "dd.MM.yyyy" or eight digits DDMMYYYY a valid one; anything else
// ok false.
QDate typedDate(const QString &text, bool *ok);

// The message of a number that is taken, and of an empty one.
QString numberTakenText();
QString numberMissingText();

// The number checks of the writers, in their order: a number another row
// carries (taken is asked only for a non-empty number), then an empty one;
// false after the message was shown.
bool numberAccepted(const QString &number, const std::function<bool()> &taken);
// A typed date for a column that takes today when left empty; false after
// message was shown for a text that is no date.
bool dateOrToday(const QString &text, const QString &message, QDate *date);

} // namespace FndRecords
