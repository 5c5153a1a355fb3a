#pragma once

#include <QString>
#include <QVariantList>
#include <QtGlobal>

// The hand-over values through which one window tells the next what to show.
// The opener writes them (directly or through one of the setGoto* calls)
// immediately before it opens or activates the target window; the target
// reads them while it loads or activates and clears the value that named the
// record or statement. There is no queue: a second hand-over before the
// target consumed the first overwrites it. Every write only stores the value.
//
// The run-wide values of the same context (current user and excavation, the
// input-control colours, the path-correction switch) are in
// Navigation_values.h. Everything here runs on the user-interface thread.
namespace Navigation {

// The decimal text of the record id that a record window positions on, the
// parent id of an assignment dialog, or the key of the list row under a
// context menu; empty when nothing is pending.
QString gotoID();
void setGotoID(const QString &id);

// The row an assignment dialog is to edit; 0 starts a new row.
qint32 gotoSubID();
void setGotoSubID(qint32 id);

// The plan or section (FlaecheID) and the feature (BfnID) whose assignment
// the plan and section assignment dialog of a feature shows; nobody clears
// them, the next setGotoFlaecheZuordnung overwrites them.
qint32 gotoFlaecheID();
void setGotoFlaecheID(qint32 id);
qint32 gotoBfnID();
void setGotoBfnID(qint32 id);

// The kind of records the plan and section window works on: FlaecheArt
// 1 plan, 2 section.
qint32 flaecheArt();
void setFlaecheArt(qint32 art);

// SELECT statements with which a filtered list is handed to the feature,
// finds and source windows; empty for the ordinary list. Whoever writes one
// builds it with bound or quoted values: the windows run it as it is.
QString bfnFilterSQL();
void setBfnFilterSQL(const QString &sql);
QString fndFilterSQL();
// Setting the statement alone hands it over without bound values.
void setFndFilterSQL(const QString &sql);
// The bound values of the finds hand-over, in the order of its markers.
QVariantList fndFilterValues();
void setFndFilter(const QString &sql, const QVariantList &values);
QString quelleFilterSQL();
// Setting the statement alone hands it over without bound values.
void setQuelleFilterSQL(const QString &sql);
// The bound values of the source hand-over, in the order of its markers.
QVariantList quelleFilterValues();
void setQuelleFilter(const QString &sql, const QVariantList &values);

// The full file name of the picture or document the picture viewer or the
// document window is to show.
QString showFileName();
void setShowFileName(const QString &fileName);

// The window or dialog opened next starts a new record.
bool gotoNew();
void setGotoNew(bool value);

// The link category (tbQuellenBezug kinds 391 to 397) that the source-link
// dialog preselects; 0 for none.
qint32 gotoKategorie();
void setGotoKategorie(qint32 kategorie);

// The trench handed to the plan and section assignment dialog of a feature.
qint32 gotoSchnittID();
void setGotoSchnittID(qint32 id);

// The trench whose plans or sections the plan and section window lists.
qint32 flaecheSchnittID();
void setFlaecheSchnittID(qint32 id);

// The source record (tbQuelle.QuelleID) the source window read last; the
// picture viewer opened from it shows that source's picture.
qint32 aktQuelleID();
void setAktQuelleID(qint32 id);

// The loan the loans window read last; the source window opened for a loan
// lists that loan's sources.
qint32 aktLeihID();
void setAktLeihID(qint32 id);

// A complete SELECT statement with which the museum window fills itself
// instead of its full list; the window empties it after use. Whoever writes
// one builds it with bound or quoted values: the window runs it as it is.
QString museumFilterSQL();
void setMuseumFilterSQL(const QString &sql);

// Opening a record of another excavation: the record, the excavation it
// belongs to, and whether the window starts a new record. A recID of 0 is
// handed over as "0", not as nothing pending.
void setGotoAsg(qint32 asgID, bool isNew, qint32 recID);

// Opening an assignment dialog on a parent record: subID 0 starts a new row,
// any other value edits that row; kategorie 0 leaves no category preselected,
// even when an earlier hand-over had set one.
void setGotoSub(qint32 parentID, qint32 subID, qint32 kategorie);

// Opening the plan and section window on a trench: art 1 plans, 2 sections.
void setGotoFlaeche(qint32 schnittID, qint32 art, bool isNew, qint32 recID);

// Opening the plan and section assignment dialog of a feature.
void setGotoFlaecheZuordnung(qint32 bfnID, qint32 schnittID, qint32 flaecheID, bool isNew);

// Test support: every hand-over value back to its start (0, False, empty).
void resetContextForTests();

} // namespace Navigation
