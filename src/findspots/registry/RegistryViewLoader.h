#pragma once

#include "IRegistryView.h"

#include <QStringList>

class QUrl;
class QWidget;

// The registry view over the web engine is a shared library of its own
// (libsedimo_registry_view.so), opened at the first view the registry
// window asks for, so that the program starts without the web engine. The
// library's one entry point makes a view; what the library takes from the
// program, the program exports (registry/program_exports.dynlist).
namespace RegistryViewLoader {

// The library's entry point: a view for the registry at home, its cookies
// and cache in the data folder's "Registry" folder, or nowhere (off the
// record).
using Maker = IRegistryView *(*)(const QUrl &home, QWidget *parent, bool offTheRecord);
// The entry point's exported name.
inline constexpr const char *kMakerName = "sedimoMakeRegistryView";

// Where the library is looked for: the program's own folder, then its
// ../lib (where the build puts it).
QStringList libraryCandidates();

// Opens the first of the candidates that exists, every symbol resolved at
// once, and returns its entry point; nullptr with the reason in error when
// none exists, it does not load or lacks the entry point.
Maker load(const QStringList &candidates, QString *error);

// A factory that opens the library at the first view it makes; where it
// cannot, it gives no view, and the program log says why once.
IRegistryView::Factory factory(bool offTheRecord, const QStringList &candidates);

// Installs factory(offTheRecord, libraryCandidates()) as the registry views'.
void install(bool offTheRecord);

} // namespace RegistryViewLoader
