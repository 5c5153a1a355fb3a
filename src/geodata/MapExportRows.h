#pragma once

#include "core/FieldValue.h"

#include <QtGlobal>

// The values the map's file exports read from their rows: an empty value
// cannot be converted, and is an error of the export's step (94).
namespace MapExportRows {

// The value as a 32-bit whole number; throws SedimoError 94 for Null or
// Empty, 13 for a non-number.
qint32 wholeNumber(const FieldValue &value);
// The value as a number; throws SedimoError 94 for Null, Empty or a
// non-number.
double number(const FieldValue &value);

} // namespace MapExportRows
