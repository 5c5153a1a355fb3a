#pragma once

#include <QString>
#include <QtGlobal>

// Sources made for files that other windows write or choose: a record sheet
// copied for a feature, a long description moved into a text file, a
// georeferenced picture. Each becomes a new tbQuelle row of the current
// excavation: Laufwerk and Pfad from the file's folder (Windows drive and
// share forms read too), Name and altName the file name, BezName the name
// without its last four characters, the sort keys of BezName, LastChange
// now. None tests that the file exists.
namespace mDBHelper {

// The record sheet fileName as a source of category quellenKatID with the
// description given, owned by the signed-in user and linked to the feature
// bfnID (link kind 391); then tells the user "<description> wurde als
// Quelle hinzugefügt.". True when the procedure ran to its end (the link
// and the message only follow a written row); False when the user left it
// at an error.
bool addPDFToQuellen(const QString &fileName, qint32 bfnID, const QString &description,
                     qint32 quellenKatID);

// The description text file fileName as a source linked to the feature
// bfnID, as addPDFToQuellen but without owner, last editor and message, and
// a source of excavation asgNr (0: the current one), so that the feature's
// own source list shows it.
bool addBfnToQuellen(const QString &fileName, qint32 bfnID, const QString &description,
                     qint32 quellenKatID, qint32 asgNr = 0);

// The georeferenced picture fileName as a source of category quellenKatID,
// owned by the signed-in user, marked for printing, with the size text
// groesse and the description "Georeferenziertes Bild", CR LF, "EPSG: " and
// the code. No link. Returns the new QuelleID; 0 when no row was written or
// the user left the procedure at an error.
qint32 addGeoPicToQuellen(const QString &fileName, qint32 quellenKatID, qint32 epsg,
                          const QString &groesse);

} // namespace mDBHelper
