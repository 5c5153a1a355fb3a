#pragma once

#include <QString>

// Identifiers for the mGUID columns of the record tables.
namespace mCreateGUID {

// A new identifier: "{" + 8-4-4-4-12 upper-case hexadecimal digits + "}",
// 38 characters.
QString newGUIDString();

} // namespace mCreateGUID
