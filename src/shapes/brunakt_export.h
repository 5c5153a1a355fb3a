#pragma once

#include <QtGlobal>

// The shape library is a shared library of its own; only the classes the
// program calls are exported.
#if defined(BRUNAKT_LIBRARY)
#define BRUNAKT_EXPORT Q_DECL_EXPORT
#else
#define BRUNAKT_EXPORT Q_DECL_IMPORT
#endif
