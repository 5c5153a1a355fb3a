/*
 * Gathers from the database what the documentation of a museum object on loan prints; nothing is
 * drawn here. readPage goes from the loan to its object and from there to the find, and only when
 * all three exist does it fill the page. The choice read by MusObjChoice::parse decides which
 * sections are marked as shown and which requirement categories are looked up. readRequirements
 * returns its rows sorted, and requirementGroups depends on that order because it joins
 * neighbouring rows only. pictureSourceId is a separate lookup by the find's kind and id, both of
 * which a filled page carries.
 */
#include "MusObjDoc.h"

#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/db/Module1_measures.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_musobj.h"
#include "core/db/mDBHelper_texts.h"

#include <QStringList>

// Turns "12, 15;1;0;1;1" into categories 12 and 15 with beschreibung, massnahmen and versW set and
// zustand off. Fields after the fifth are ignored.
MusObjChoice MusObjChoice::parse(const QString &text)
{
    MusObjChoice c;
    const QStringList fields = text.split(QLatin1Char(';'));
    // Too few fields leave the status at None, which is not an error. An empty first field such as
    // ";1;1;1;1" does pass: it is a valid choice without requirement categories.
    if (text.isEmpty() || fields.size() < 5)
        return c;
    // The flags are read only after the ids were accepted, so a refused choice carries the
    // offending item and all flags off.
    if (!ObjDoc::parseCategoryIds(fields[0], c.categories, c.refusedItem)) {
        c.status = Status::Refused;
        return c;
    }
    c.beschreibung = ObjDoc::choiceFlag(fields[1]);
    c.zustand = ObjDoc::choiceFlag(fields[2]);
    c.massnahmen = ObjDoc::choiceFlag(fields[3]);
    c.versW = ObjDoc::choiceFlag(fields[4]);
    c.status = Status::Ok;
    return c;
}

namespace MusObjDoc {
namespace {

// Null and empty values both become an empty string, so the code below can test for a missing text
// with isEmpty alone.
QString text(const FieldValue &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

} // namespace

Loan readLoan(qint32 loanId)
{
    // Without a row the returned Loan has found false, which readPage reports as NoLoan.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT * FROM tbMusAusleihe WHERE MusAusleihe_ID = ?"), {QVariant(loanId)});
    if (!rs.isOpen() || rs.isEOF())
        return {};
    return {true, Module1::nzLong(rs.field(QStringLiteral("MusAusleihe_MusObjID"))),
            rs.field(QStringLiteral("MusAusleihe_VWert"))};
}

// The LEFT JOIN keeps the object when no archive row matches. The join compares the kind as well
// as the id, because a find group and a single find may carry the same number.
Object readObject(qint32 musObjId)
{
    // An object whose find has no archive row of its kind keeps an empty
    // inventory number.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbMusObj.*, tbArchiv.KartonNr FROM tbMusObj LEFT JOIN tbArchiv ON "
                       "(tbMusObj.MusObj_FndID = tbArchiv.FndID AND tbArchiv.FndArt = "
                       "tbMusObj.MusObj_FndArt) WHERE tbMusObj.MusObj_ID = ?"),
        {QVariant(musObjId)});
    if (!rs.isOpen() || rs.isEOF())
        return {};
    return {true, text(rs.field(QStringLiteral("MusObj_Bezeichnung"))),
            text(rs.field(QStringLiteral("KartonNr"))),
            Module1::nzLong(rs.field(QStringLiteral("MusObj_FndArt"))),
            Module1::nzLong(rs.field(QStringLiteral("MusObj_FndID")))};
}

// Both statements deliver the same first six columns in the same order, since these are read by
// position for either kind. The single find adds four more behind them. A column inserted in one
// statement must be matched in the other and in the indexes below. The excavation is joined with
// LEFT JOIN, so a find without one is still found, with empty excavation texts.
Find readFind(qint32 kind, qint32 fndId)
{
    Find f;
    // Any other kind has no statement here and counts as not found.
    if (kind != 1 && kind != 2)
        return f;
    // The group's dating is not printed: a group without it is found.
    Recordset rs = Navigation::executeSQL(
        kind == 1
            ? QStringLiteral("SELECT tbFundGrp.FndNr AS FundNr, AsgTxt, AsgMKZ, AsgOrt, AsgStadt, "
                             "FndMemo FROM tbFundGrp LEFT JOIN tbAusgrab ON tbFundGrp.FndAsgNr = "
                             "tbAusgrab.AsgID WHERE tbFundGrp.FndGrpID = ?")
            : QStringLiteral("SELECT tbFundGrp.FndNr & ' - ' & tbEFund.FndNr AS FundNr, AsgTxt, "
                             "AsgMKZ, AsgOrt, AsgStadt, tbEFund.FndMemo, FndDatierung, "
                             "RestBeschreibung, RestZustand, RestMassnahmen FROM (tbEFund INNER "
                             "JOIN tbFundGrp ON tbFundGrp.FndGrpID = tbEFund.FndGrpNr) LEFT JOIN "
                             "tbAusgrab ON tbFundGrp.FndAsgNr = tbAusgrab.AsgID WHERE "
                             "tbEFund.FndID = ?"),
        {QVariant(fndId)});
    if (!rs.isOpen() || rs.isEOF())
        return f;
    f.found = true;
    f.fundNr = text(rs.field(0));
    f.asgTxt = text(rs.field(1));
    f.asgMkz = text(rs.field(2));
    f.asgOrt = text(rs.field(3));
    f.asgStadt = text(rs.field(4));
    f.memo = text(rs.field(5));
    // Columns 6 to 9 exist only in the statement for single finds; a group keeps the defaults of
    // Find.
    if (kind == 2) {
        f.datierung = Module1::nzLong(rs.field(6));
        f.restBeschreibung = text(rs.field(7));
        f.restZustand = text(rs.field(8));
        f.restMassnahmen = text(rs.field(9));
    }
    return f;
}

// Finds entries whose middle level is one of the categories or lies directly under one. The inner
// joins need both levels above an entry, so a requirement whose entry lacks a parent or
// grandparent does not appear.
QList<RequirementRow> readRequirements(qint32 loanId, const QList<qint32> &categories)
{
    // Without ids the lists would read "IN ()", which is no valid SQL, and nothing was asked for
    // anyway.
    if (categories.isEmpty())
        return {};
    QStringList marks;
    QList<QVariant> ids;
    for (qint32 id : categories) {
        marks << QStringLiteral("?");
        ids << QVariant(id);
    }
    // The same list of placeholders goes into the statement twice, so the ids have to be bound
    // twice, after the loan. For loan 7 and categories 12 and 15 the list is "?, ?" and the bound
    // values are 7, 12, 15, 12, 15.
    const QString list = marks.join(QStringLiteral(", "));
    Recordset rs = Navigation::executeSQL(
        QStringLiteral(
            "SELECT tbAuswahl_1.AuswahlKategorie, tbAuswahl.AuswahlKategorie, "
            "tbAuswahl_2.AuswahlKategorie, tbMusAnforderung.MusAnforderung_AuswahlNr FROM "
            "((tbMusAnforderung INNER JOIN tbAuswahl AS tbAuswahl_2 ON "
            "tbMusAnforderung.MusAnforderung_AuswahlID = tbAuswahl_2.AuswahlID) INNER JOIN "
            "tbAuswahl ON tbAuswahl.AuswahlID = tbAuswahl_2.AuswahlNr) INNER JOIN tbAuswahl AS "
            "tbAuswahl_1 ON tbAuswahl_1.AuswahlID = tbAuswahl.AuswahlNr WHERE "
            "tbMusAnforderung.MusAnforderung_AusleihID = ? AND (tbAuswahl.AuswahlID IN (") +
            list + QStringLiteral(") OR tbAuswahl.AuswahlNr IN (") + list +
            // The entries of a group in their list's order: the first one
            // opens the printed line, so "kühl" before "dunkel" where the
            // master data put it first.
            QStringLiteral(")) ORDER BY tbAuswahl_1.Sortierung, tbAuswahl.Sortierung, "
                           "tbAuswahl_2.Sortierung, tbAuswahl_2.AuswahlKategorie"),
        QList<QVariant>{QVariant(loanId)} + ids + ids);
    QList<RequirementRow> out;
    // The first three columns share one name in their tables, so they are read by position: top,
    // middle, entry.
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        out.append({rs.field(0), rs.field(1), rs.field(2), Module1::nzLong(rs.field(3))});
    return out;
}

// Works on neighbours only: rows with the same middle text that are not adjacent give separate
// groups. The top text is taken from the first row of a run.
QList<ObjDoc::Group> requirementGroups(const QList<RequirementRow> &rows,
                                       const std::function<QString(qint32)> &freeText)
{
    QList<ObjDoc::Group> out;
    for (qsizetype i = 0; i < rows.size();) {
        const QString middle = text(rows[i].middle);
        const QString top = text(rows[i].top);
        qsizetype end = i;
        QString joined;
        // The first pass always matches row i itself, so end moves past i and the outer loop
        // cannot stand still.
        for (; end < rows.size() && text(rows[end].middle) == middle; ++end) {
            if (rows[end].entry.isNull())
                continue;
            const QString entry = text(rows[end].entry);
            // Each entry is followed by ", ", the form finishJoined expects: "kühl, dunkel, "
            // becomes "Kühl, dunkel". The free text is looked up only for entries reading exactly
            // "s. Freifeld".
            joined += (entry == QLatin1String("s. Freifeld") ? freeText(rows[end].auswahlNr)
                                                              : entry) +
                      QStringLiteral(", ");
        }
        ObjDoc::Group g;
        g.caption = top.isEmpty() ? middle : top + QStringLiteral(" - ") + middle;
        g.values = ObjDoc::finishJoined(joined);
        out.append(g);
        i = end;
    }
    return out;
}

// Fills p in place. It stays untouched unless the result is Ok, and fields that do not apply, such
// as material for a find group, are not reset, so the caller should pass a fresh Page.
ReadResult readPage(qint32 loanId, const MusObjChoice &choice, const QDate &today, Page &p)
{
    const Loan loan = readLoan(loanId);
    if (!loan.found)
        return ReadResult::NoLoan;
    const Object object = readObject(loan.musObjId);
    // The kind is checked before the find is read, because the code after it knows only groups (1)
    // and single finds (2).
    if (!object.found || (object.fndArt != 1 && object.fndArt != 2))
        return ReadResult::NoObject;
    const Find f = readFind(object.fndArt, object.fndId);
    if (!f.found)
        return ReadResult::NoObject;
    p.firm = Module1::ncFirmenname();
    p.today = today;
    p.fndArt = object.fndArt;
    p.fndId = object.fndId;
    p.bezeichnung = object.bezeichnung;
    p.invNr = object.kartonNr;
    p.fund = f.fundNr;
    p.fundstelleShort = f.asgTxt + QStringLiteral(" - ") + f.asgMkz;
    p.fundstelle = p.fundstelleShort + QStringLiteral(", ") + f.asgOrt + QStringLiteral(", ") +
                   f.asgStadt;
    p.singleFind = object.fndArt == 2;
    // Material, measures and dating are looked up by the single find's id; a group's id must not
    // reach these calls.
    if (p.singleFind) {
        p.material = mDBHelper::getEFundMaterialText(object.fndId, QStringLiteral("-"));
        p.masse = Module1::getFndMasseText(object.fndId);
        p.datierung = mDBHelper::getAuswahlTextWithParent(f.datierung, QStringLiteral("-"));
    }
    p.versWWanted = choice.versW;
    // Only a Null or empty value prints as "-"; the number itself is not compared with zero.
    p.versW = text(loan.vWert).isEmpty()
                  ? QStringLiteral("-")
                  : GermanFormat::generalNumber(loan.vWert.toDouble()) + QStringLiteral(" €");
    p.memo = f.memo;
    // The description has no flag of its own in the page, so an unwanted one is simply left empty.
    // Condition and measures carry a flag, which keeps a wanted but empty section apart from an
    // unwanted one.
    if (p.singleFind && choice.beschreibung)
        p.restBeschreibung = f.restBeschreibung;
    p.zustandShown = p.singleFind && choice.zustand;
    p.zustand = f.restZustand;
    p.massnahmenShown = p.singleFind && choice.massnahmen;
    p.massnahmen = f.restMassnahmen;
    // Lets the page tell "no categories chosen" from "chosen, but the loan has no such
    // requirements", since the list is empty in both cases.
    p.requirementsWanted = !choice.categories.isEmpty();
    p.requirements = requirementGroups(readRequirements(loanId, choice.categories),
                                       [loanId](qint32 auswahlNr) {
                                           // The free text belongs to the loan as well as to the
                                           // entry, hence the captured loanId.
                                           return mDBHelper::getMusAnforderungTxt(auswahlNr, loanId,
                                                                                  false);
                                       });
    p.name = Navigation::getUserName(0);
    return ReadResult::Ok;
}

// Sorts by the change date of the link, not of the source, so relinking an old picture can bring
// it to the front.
qint32 pictureSourceId(qint32 fndArt, qint32 fndId)
{
    // For database kind 1 both sides are upper-cased, so "A.JPG" matches "%.jpg" there; the other
    // branch leaves letter case to the database's own LIKE. The text holds fixed patterns only,
    // while the ids are bound.
    const QString names =
        Module1::dbKind() == 1
            ? QStringLiteral("(UPPER(tbQuelle.Name) LIKE UPPER('%.jpg') OR UPPER(tbQuelle.Name) "
                             "LIKE UPPER('%.tif') OR UPPER(tbQuelle.Name) LIKE UPPER('%.bmp') OR "
                             "UPPER(tbQuelle.Name) LIKE UPPER('%.png'))")
            : QStringLiteral("(tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR "
                             "tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png')");
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT QuelleID FROM tbQuelle, tbQuellenBezug WHERE ") + names +
            QStringLiteral(" AND QuellenID = QuelleID AND BezugID = ? AND QuellenBezugKategorie "
                           "= ? ORDER BY tbQuellenBezug.LastChange DESC"),
        {QVariant(fndId), QVariant(fndArt == 1 ? 392 : 395)});
    return rs.isOpen() && !rs.isEOF() ? Module1::nzLong(rs.field(0)) : 0;
}

} // namespace MusObjDoc
