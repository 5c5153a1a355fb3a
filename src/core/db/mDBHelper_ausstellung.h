#pragma once

#include <QString>
#include <QtGlobal>

namespace mDBHelper {

// The exhibitions an object (a single find's FndID) went to, oldest loan
// first: per loan that carries it to a named exhibition a block of six lines
// (name; "Ansprechpartner:"; first and last name; "Beginn: "/"    Ende: ";
// "Aufbau: "/"    Abbau: "; an empty line), each value "-" when it is Null
// or empty, dates as dd.MM.yyyy with the time only when one is stored.
// "" when the object is on no loan of a named exhibition.
QString getAusstellungHistorie(qint32 objId);

} // namespace mDBHelper
