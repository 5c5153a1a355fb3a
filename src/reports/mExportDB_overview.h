#pragma once

#include <QString>

#include <functional>

// The overview of one excavation (0: all) as a folder of ten lists or pages,
// one for each record kind, each written by that kind's writer with the
// file name filled in.
namespace mExportDB {

// The record kinds of the overview, in the order their files are written.
enum class OverviewKind {
    Massnahme, Schnitt, Flaeche, Profil, Befunde, Funde, Einzelfunde, Komplex, Phase, Quellen
};
constexpr int OverviewKindCount = 10;

// A kind's writer as the overview calls it: the excavation id and the ready
// file path (a silent run; it writes nothing when the kind has no records).
using OverviewWriter = std::function<void(qint32 asgId, QString &path)>;

// Sets the list and the page writer of a kind; empty writers take it out.
void registerOverviewWriter(OverviewKind kind, OverviewWriter listWriter,
                            OverviewWriter htmlWriter);

// Gives every kind its own writer again (after a test replaced some).
void restoreOverviewWriters();

// The folder dialog, then the ten files "<folder>/<stem>_<kind>.txt" (or
// ".html") and "Export beendet". While a kind has no writer it says so and
// asks for no folder.
void overviewToList(qint32 asgId);
void overviewToHtml(qint32 asgId);

// The name stem: the cleaned excavation name, "Alle_Massnahmen" for 0.
QString overviewStem(qint32 asgId);

} // namespace mExportDB
