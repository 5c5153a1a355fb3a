#pragma once

#include <QString>

// The text libzip gives an error code, for the messages of the archive
// classes.
QString zipErrorText(int code);
