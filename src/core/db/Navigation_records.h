#pragma once

#include <QString>
#include <QStringList>

// Small lookups that turn a record's number into its id or an id into the
// number, name or other single value a window, report or export shows. Each
// runs one query on the program's connection and answers a fixed value of
// its own when the record does not exist.
namespace Navigation {

// --- Number searches -------------------------------------------------------
// kind 1: the id of a feature (find, source) whose number (name) matches the
// pattern bNummer in any excavation ("0" for none); wildcards in bNummer
// search as wildcards. kind 2 (QNrSuchen also 3): the number (file name,
// designation) of the record whose id is bNummer, "0" when there is none.
QString bfnNrSuchen(const QString &bNummer, qint16 kind = 1);
QString fndNrSuchen(const QString &bNummer, qint16 kind = 1);
QString QNrSuchen(const QString &bNummer, qint32 kind = 1);
// The number of a find spot, "0" when there is none.
QString FndStNrSuchen(qint32 FndStID);
// The id of the stratigraphic relation BezStr from feature bfnID to bezID
// (directed), "0" when there is none.
QString stratIDSuchen(qint32 bfnID, const QString &BezStr, qint32 bezID);
// The id of the feature numbered sNummer in excavation AsgNr: the number is
// compared exactly, without regard to case; 0 when there is none.
qint32 getBfnID(const QString &sNummer, qint32 AsgNr);
// The diary day of the current excavation on the date Datum (dd.MM.yyyy);
// 0 when there is none.
qint32 getTagebuchID(const QString &Datum);

// --- Lookups by id ---------------------------------------------------------
// Excavation code, town and name; " " when the excavation does not exist.
QString getAsgKnr(qint32 IdNr);
QString getAsgCity(qint32 IdNr);
QString getAsgName(qint32 IdNr);
// True when the feature has burial data.
bool istBestattung(qint32 bfnID);
// The excavation of a feature; 1 when the feature does not exist.
qint32 getBfnAsg(qint32 bNummer);
// The documentation scheme of an excavation (0 feature quadrants, 1
// trenches); 1 when the excavation does not exist or leaves it empty (Null).
qint32 getAsgZeit(qint32 bNummer);
// Feature number, quadrant and feature-area names; "" when missing.
QString getBfnNr(qint32 bNummer);
QString getQuadrantName(qint32 qNummer);
QString getBfnFlaecheName(qint32 flNummer);
// Remarks of a plan/section and of a trench; " " when missing. These two
// hand their failures to the caller.
QString getFlaecheBemerkung(qint32 IdNr);
QString getSchnittBemerkung(qint32 IdNr);
// The name of a user; when the user does not exist, the name of user 1, who
// then also becomes the last user in the settings. reopen opens the
// program's connection anew first.
QString getMyUserName(qint32 IdNr, bool reopen);
// The name of a user (0: the logged-in user); "0" when missing.
QString getUserName(qint32 IdNr);
// The stored password text of a user as stored; " " when missing.
QString getUserPWD(qint32 IdNr);
// The excavation of a source; 1 when the source does not exist.
qint32 getQuellAsg(qint32 bNummer);
// The description of a source; "" when missing.
QString getQuellBeschreibung(qint32 bNummer);
// The source-archive path of the picture of a find property; " " when the
// property has no picture row.
QString getFEPath(qint32 IdNr);
// Building-phase name, complex number, trench number; " " when missing
// (phase and complex also for the id 0).
QString getPhaseName(qint32 IdNr);
QString getKomplexName(qint32 IdNr);
QString getSchnittName(qint32 IdNr);
// Number, kind (1 plan, 2 section) and trench id of a plan/section as three
// texts; " ", "0", "0" when it does not exist; an empty list when the user
// left the error dialog.
QStringList getFlaecheNr(qint32 IdNr);

} // namespace Navigation
