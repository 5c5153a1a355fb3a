/*
 * Exports marked symbols while the library is built, otherwise imports them.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(QUIVORA_LIBRARY)
#define QUIVORA_EXPORT Q_DECL_EXPORT
#else
#define QUIVORA_EXPORT Q_DECL_IMPORT
#endif
