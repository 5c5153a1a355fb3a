/*
 * Holds the values one window leaves for the next in a single structure that lives as long as the
 * program. The plain getters and setters read and write one field each, except that the finds and
 * source filters keep a statement and its bound values in step. The setGoto calls with several
 * arguments fill a group of fields for one kind of target window and leave the other fields as
 * they were.
 */
#include "Navigation_context.h"

#include "Navigation_values.h"

namespace {

// The initial values here are also the state that resetContextForTests restores, so a new field
// needs its start value in this place.
struct Context
{
    QString gotoID;
    qint32 gotoSubID = 0;
    qint32 gotoFlaecheID = 0;
    qint32 gotoBfnID = 0;
    qint32 flaecheArt = 0;
    QString bfnFilterSQL;
    // Has no list of bound values beside it, unlike the finds and source filters, so the statement
    // must be complete in itself.
    QString fndFilterSQL;
    QVariantList fndFilterValues;
    QString quelleFilterSQL;
    QVariantList quelleFilterValues;
    QString showFileName;
    bool gotoNew = false;
    qint32 gotoKategorie = 0;
    qint32 gotoSchnittID = 0;
    qint32 flaecheSchnittID = 0;
    qint32 aktQuelleID = 0;
    qint32 aktLeihID = 0;
    QString museumFilterSQL;
};

Context &context()
{
    // Created at the first call, so it is ready even when another file's static initialisation
    // asks for it.
    static Context c;
    return c;
}

} // namespace

namespace Navigation {

QString gotoID()
{
    return context().gotoID;
}
void setGotoID(const QString &id)
{
    context().gotoID = id;
}
qint32 gotoSubID()
{
    return context().gotoSubID;
}
void setGotoSubID(qint32 id)
{
    context().gotoSubID = id;
}
qint32 gotoFlaecheID()
{
    return context().gotoFlaecheID;
}
void setGotoFlaecheID(qint32 id)
{
    context().gotoFlaecheID = id;
}
qint32 gotoBfnID()
{
    return context().gotoBfnID;
}
void setGotoBfnID(qint32 id)
{
    context().gotoBfnID = id;
}
qint32 flaecheArt()
{
    return context().flaecheArt;
}
void setFlaecheArt(qint32 art)
{
    context().flaecheArt = art;
}
QString bfnFilterSQL()
{
    return context().bfnFilterSQL;
}
void setBfnFilterSQL(const QString &sql)
{
    context().bfnFilterSQL = sql;
}
QString fndFilterSQL()
{
    return context().fndFilterSQL;
}
void setFndFilterSQL(const QString &sql)
{
    context().fndFilterSQL = sql;
    // The old values belong to the markers of the previous statement; left in place, they would be
    // handed over with a statement they do not fit.
    context().fndFilterValues.clear();
}
QVariantList fndFilterValues()
{
    return context().fndFilterValues;
}
void setFndFilter(const QString &sql, const QVariantList &values)
{
    context().fndFilterSQL = sql;
    context().fndFilterValues = values;
}
QString quelleFilterSQL()
{
    return context().quelleFilterSQL;
}
void setQuelleFilterSQL(const QString &sql)
{
    context().quelleFilterSQL = sql;
    // Same rule as for the finds filter: a statement set alone must not inherit values.
    context().quelleFilterValues.clear();
}
QVariantList quelleFilterValues()
{
    return context().quelleFilterValues;
}
void setQuelleFilter(const QString &sql, const QVariantList &values)
{
    context().quelleFilterSQL = sql;
    context().quelleFilterValues = values;
}
QString showFileName()
{
    return context().showFileName;
}
void setShowFileName(const QString &fileName)
{
    context().showFileName = fileName;
}
bool gotoNew()
{
    return context().gotoNew;
}
void setGotoNew(bool value)
{
    context().gotoNew = value;
}
qint32 gotoKategorie()
{
    return context().gotoKategorie;
}
void setGotoKategorie(qint32 kategorie)
{
    context().gotoKategorie = kategorie;
}
qint32 gotoSchnittID()
{
    return context().gotoSchnittID;
}
void setGotoSchnittID(qint32 id)
{
    context().gotoSchnittID = id;
}
qint32 flaecheSchnittID()
{
    return context().flaecheSchnittID;
}
void setFlaecheSchnittID(qint32 id)
{
    context().flaecheSchnittID = id;
}
qint32 aktQuelleID()
{
    return context().aktQuelleID;
}
void setAktQuelleID(qint32 id)
{
    context().aktQuelleID = id;
}
qint32 aktLeihID()
{
    return context().aktLeihID;
}
void setAktLeihID(qint32 id)
{
    context().aktLeihID = id;
}
QString museumFilterSQL()
{
    return context().museumFilterSQL;
}
void setMuseumFilterSQL(const QString &sql)
{
    context().museumFilterSQL = sql;
}

void setGotoAsg(qint32 asgID, bool isNew, qint32 recID)
{
    setGotoID(QString::number(recID));
    // The excavation is not a field of Context, so resetContextForTests does not undo this call.
    setAktAsgID(asgID);
    setGotoNew(isNew);
}

void setGotoSub(qint32 parentID, qint32 subID, qint32 kategorie)
{
    // A category or row left over from an earlier hand-over must not reach
    // this dialog.
    setGotoSubID(0);
    setGotoKategorie(0);
    setGotoID(QString::number(parentID));
    // Both branches set gotoNew, so no earlier value survives: parent 12 with subID 0 gives "12",
    // 0 and true, with subID 7 it gives "12", 7 and false.
    if (subID != 0) {
        setGotoSubID(subID);
        setGotoNew(false);
    } else {
        setGotoNew(true);
    }
    if (kategorie != 0)
        setGotoKategorie(kategorie);
}

void setGotoFlaeche(qint32 schnittID, qint32 art, bool isNew, qint32 recID)
{
    setGotoID(QString::number(recID));
    // Kept apart from gotoSchnittID, which setGotoFlaecheZuordnung writes, so neither hand-over
    // overwrites the other's trench.
    setFlaecheSchnittID(schnittID);
    setFlaecheArt(art);
    setGotoNew(isNew);
}

void setGotoFlaecheZuordnung(qint32 bfnID, qint32 schnittID, qint32 flaecheID, bool isNew)
{
    // Leaves gotoID alone: this hand-over names its record through the three IDs.
    setGotoBfnID(bfnID);
    setGotoSchnittID(schnittID);
    setGotoFlaecheID(flaecheID);
    setGotoNew(isNew);
}

void resetContextForTests()
{
    // Assigning a fresh Context covers every field, including ones added later.
    context() = Context();
}

} // namespace Navigation
