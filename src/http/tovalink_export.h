/*
 * Marks symbols for export when TOVALINK_LIBRARY is defined, otherwise for import.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(TOVALINK_LIBRARY)
#define TOVALINK_EXPORT Q_DECL_EXPORT
#else
#define TOVALINK_EXPORT Q_DECL_IMPORT
#endif
