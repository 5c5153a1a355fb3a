// The hover pop-up's record descriptions: one query per record, fixed lines
// and labels, the texts the users read as the record.
#include "sources/frmThumb.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mExportDB_mengen.h"
#include "core/mHelper.h"

namespace {

// Link kinds of tbQuellenBezug under which the descriptions look for a picture.
constexpr qint16 LinkBefund = 391;
// These values reach showLinkedThumb through describe and are compared with QuellenBezugKategorie
// there, so they must agree with what the database stores.
constexpr qint16 LinkFundGrp = 392;
constexpr qint16 LinkSchnitt = 394;
constexpr qint16 LinkEFund = 395;
constexpr qint16 LinkFlaeche = 396;

// A value as the description writes it: numbers in German form without
// grouping, dates as dd.MM.yyyy (with the time only when there is one),
// Null as "".
QString plain(const FieldValue &v)
{
    // A number whose text has no decimal point, such as 12, passes unchanged; 12.5 takes the way
    // through GermanFormat.
    if (v.isNumber()) {
        const QString t = v.toString();
        return t.contains(QLatin1Char('.')) ? GermanFormat::number(v.toDouble()) : t;
    }
    return v.toString();
}

// Null and an empty text both come back as "", so the descriptions test isEmpty() to decide
// whether a line is written.
QString nz(const Recordset &rs, const char *column)
{
    return plain(rs.field(QLatin1String(column)));
}

qint32 nzLong(const Recordset &rs, const char *column)
{
    return Module1::nzLong(rs.field(QLatin1String(column)));
}

// The first value of the query's first row as text; "" without a row.
QString firstValue(const QString &sql, qint32 id)
{
    // Binds exactly one value, so the query passed in must hold one placeholder.
    Recordset rs = Navigation::executeSQL(sql, {id});
    return rs.isOpen() && !rs.isEOF() ? plain(rs.field(0)) : QString();
}

// The excavation's name and code with one blank between, "" without a row.
QString excavationLabel(const QString &tablesAndWhere, qint32 id)
{
    // The argument is the table list together with its WHERE clause, which must hold the one
    // placeholder for id. When the joins find no row, the caller's first line stays empty and the
    // rest of the description is still shown.
    return firstValue(QStringLiteral("SELECT AsgTxt & ' ' & AsgMKZ FROM ") + tablesAndWhere, id);
}

// Expects a text that ends in the two-character separator ", ": "Befund: 17, " becomes "Befund:
// 17". It cuts without looking, so callers test for an empty text first.
QString chopSeparator(const QString &text)
{
    return text.left(text.size() - 2);
}

// A corner of a georeferenced picture: rounded to two decimals (halves to
// the even digit), German form.
QString corner(const FieldValue &v)
{
    // The number is written out first and the decimal text is rounded: 12.125 gives 12,12 and
    // 12.135 gives 12,14.
    return GermanFormat::roundDecimal(GermanFormat::number(v.toDouble()), 2);
}

// Opens the record's query; a closed or empty result unloads the pop-up.
bool readRecord(Recordset &rs, const QString &sql, qint32 id)
{
    // On success rs stands on the record's first row, ready for nz. On failure the pop-up of an
    // earlier hover is closed too, and the caller must return without reading rs.
    rs = Navigation::executeSQL(sql, {id});
    if (rs.isOpen() && !rs.isEOF())
        return true;
    frmThumb::unload();
    return false;
}

} // namespace

// The excavation is joined through the WHERE clause, so a record without a matching tbAusgrab row
// counts as not found and closes the pop-up.
void frmThumb::showSchnittBeschreibung(qint32 SchnittID, bool withPic, const QString &addStr)
{
    Recordset rs;
    if (!readRecord(rs,
                    QStringLiteral("SELECT AsgTxt, SchnittNr, SchnittAnlage, SchnittBemerkung "
                                   "FROM tbSchnitt, tbAusgrab WHERE SchnittAsgNr = AsgID AND "
                                   "SchnittID = ?"),
                    SchnittID))
        return;
    QString t = nz(rs, "AsgTxt") + kCrLf + Module1::ncSchnitt() + QStringLiteral(": ") +
                nz(rs, "SchnittNr") + kCrLf + kCrLf;
    if (!nz(rs, "SchnittAnlage").isEmpty())
        t += QStringLiteral("Angelegt am: ") + nz(rs, "SchnittAnlage") + kCrLf + kCrLf;
    // addStr follows the remark with no separator, so a caller that wants it on a line of its own
    // has to bring the line end along.
    t += nz(rs, "SchnittBemerkung") + addStr;
    describe(t, false, SchnittID, LinkSchnitt, withPic);
}

void frmThumb::showFlaecheBeschreibung(qint32 FlaecheID, bool withPic, const QString &addStr)
{
    Recordset rs;
    if (!readRecord(rs,
                    QStringLiteral("SELECT AsgTxt, SchnittNr, FlaecheNr, FlaecheArt, "
                                   "FlaecheAnlage, FlaecheBemerkung, FlaecheNiveau FROM tbSchnitt, "
                                   "tbAusgrab, tbFlaeche WHERE SchnittAsgNr = AsgID AND SchnittID "
                                   "= FlaecheSchnittNr AND FlaecheID = ?"),
                    FlaecheID))
        return;
    // Only the value 1 selects the ncFlaeche term; every other value gives the ncProfil term.
    const QString term = nzLong(rs, "FlaecheArt") == 1 ? Module1::ncFlaeche() : Module1::ncProfil();
    QString t = nz(rs, "AsgTxt") + kCrLf + Module1::ncSchnitt() + QStringLiteral(": ") +
                nz(rs, "SchnittNr") + QStringLiteral(" - ") + term + QStringLiteral(": ") +
                nz(rs, "FlaecheNr") + kCrLf + kCrLf;
    if (!nz(rs, "FlaecheAnlage").isEmpty())
        t += QStringLiteral("Angelegt am: ") + nz(rs, "FlaecheAnlage") + kCrLf + kCrLf;
    if (!nz(rs, "FlaecheBemerkung").isEmpty())
        t += nz(rs, "FlaecheBemerkung") + kCrLf + kCrLf;
    // The last part has no line end after it, so addStr continues directly behind the level.
    // Without a level, addStr starts on a fresh line after the blank one.
    if (!nz(rs, "FlaecheNiveau").isEmpty())
        t += QStringLiteral("Niveau: ") + nz(rs, "FlaecheNiveau");
    describe(t + addStr, false, FlaecheID, LinkFlaeche, withPic);
}

// The short interpretation is joined as an inner join, so a record whose BfnKurzansprache matches
// no tbAuswahl entry yields no row and closes the pop-up, in the large window as well, although
// Kat1 is not written there.
void frmThumb::showBefundBeschreibung(qint32 BID, bool BIG, bool withPic, const QString &addStr)
{
    Recordset rs;
    if (!readRecord(rs,
                    QStringLiteral("SELECT AsgTxt, BfnNr, BfnMemo, BfnDatierung, BfnJahrVon, "
                                   "BfnJahrBis, tbAuswahl.AuswahlKategorie AS Kat1 FROM tbBefund, "
                                   "tbAuswahl, tbAusgrab WHERE AsgID = BfnAsgNr AND AuswahlID = "
                                   "BfnKurzansprache AND BfnID = ?"),
                    BID))
        return;
    QString t =
        nz(rs, "AsgTxt") + kCrLf + QStringLiteral("Befund: ") + nz(rs, "BfnNr") + kCrLf + kCrLf;
    if (!BIG) {
        if (!nz(rs, "Kat1").isEmpty())
            t += nz(rs, "Kat1") + kCrLf;
        // The dating text is built from the dating entry and the two years together; an empty
        // result leaves the whole line out, label included.
        const QString d = mHelper::getDatierungText(
            nzLong(rs, "BfnDatierung"), nzLong(rs, "BfnJahrVon"), nzLong(rs, "BfnJahrBis"));
        if (!d.isEmpty())
            t += QStringLiteral("Datierung: ") + d + kCrLf;
    }
    t += nz(rs, "BfnMemo") + addStr;
    describe(t, BIG, BID, LinkBefund, withPic);
}

// The LEFT JOINs keep the record when it has no area, section or feature; the missing numbers come
// back as "" and drop out of the context line. The excavation is read by a query of its own, so
// its absence does not hide the record either.
void frmThumb::showFundBeschreibung(qint32 FID, bool withPic, const QString &addStr)
{
    Recordset rs;
    if (!readRecord(rs,
                    QStringLiteral("SELECT FndNr, FndMemo, tbSchnitt.SchnittNr, "
                                   "tbFlaeche.FlaecheNr, tbBefund.BfnNr FROM ((tbFundGrp LEFT JOIN "
                                   "tbFlaeche ON tbFundGrp.FndFlaeche = tbFlaeche.FlaecheID) LEFT "
                                   "JOIN tbSchnitt ON tbFundGrp.FndSchnitt = tbSchnitt.SchnittID) "
                                   "LEFT JOIN tbBefund ON tbFundGrp.FndBfnNr = tbBefund.BfnID "
                                   "WHERE FndGrpID = ?"),
                    FID))
        return;
    QString t = excavationLabel(QStringLiteral("tbFundGrp, tbAusgrab WHERE FndAsgNr = AsgID AND "
                                               "FndGrpID = ?"),
                                FID) +
                kCrLf + QStringLiteral("Fundnummer: ") + nz(rs, "FndNr");
    // Each part brings its own ", ", so any combination joins correctly and one cut at the end
    // suffices. With only a feature the text is "Befund: 17, " and the line reads "Befund: 17".
    QString context;
    if (!nz(rs, "SchnittNr").isEmpty())
        context += Module1::ncSchnitt() + QStringLiteral(": ") + nz(rs, "SchnittNr") +
                   QStringLiteral(", ");
    // The label names both terms because the query does not read FlaecheArt, which would tell them
    // apart.
    if (!nz(rs, "FlaecheNr").isEmpty())
        context += Module1::ncFlaeche() + QLatin1Char('/') + Module1::ncProfil() +
                   QStringLiteral(": ") + nz(rs, "FlaecheNr") + QStringLiteral(", ");
    if (!nz(rs, "BfnNr").isEmpty())
        context += QStringLiteral("Befund: ") + nz(rs, "BfnNr") + QStringLiteral(", ");
    // The text so far has no line end, so each following block starts with one. The context line
    // also ends with one, which leaves a blank line before the next block; without a context that
    // block follows directly under the find number.
    if (!context.isEmpty())
        t += kCrLf + chopSeparator(context) + kCrLf;
    const QString quantities = mExportDB::getFundMengen(FID);
    if (!quantities.isEmpty())
        t += kCrLf + quantities;
    const QString memo = nz(rs, "FndMemo");
    // The heading is written in any case; "-" fills the place of an empty memo.
    t += kCrLf + QStringLiteral("Beschreibung:") + kCrLf +
         (memo.isEmpty() ? QStringLiteral("-") : memo);
    describe(t + addStr, false, FID, LinkFundGrp, withPic);
}

// tbAuswahl is joined four times under different aliases, one for each category. They are inner
// joins, so a single missing entry is enough to yield no row and close the pop-up. The material
// entry is computed: FndMaterial 30 looks up AuswahlID 30 / 10 + 1040 = 1043.
void frmThumb::showEinzelFundBeschreibung(qint32 FID, bool, bool withPic, const QString &addStr)
{
    Recordset rs;
    if (!readRecord(
            rs,
            QStringLiteral(
                "SELECT FndNr, FndMemo, Auswahl_1.AuswahlKategorie AS Kat1, "
                "Auswahl_2.AuswahlKategorie AS Kat2, Auswahl_3.AuswahlKategorie AS Kat3, "
                "Auswahl_4.AuswahlKategorie AS Kat4, FndDatierung, FndJahrVon, FndJahrBis FROM "
                "tbEFund, tbAuswahl Auswahl_1, tbAuswahl Auswahl_2, tbAuswahl Auswahl_3, "
                "tbAuswahl Auswahl_4 WHERE FndID = ? AND Auswahl_1.AuswahlID = "
                "((tbEFund.FndMaterial / 10) + 1040) AND Auswahl_2.AuswahlID = FndMaterialHaupt "
                "AND Auswahl_3.AuswahlID = FndMaterialUnter AND Auswahl_4.AuswahlID = FndForm"),
            FID))
        return;
    // The find's number has two halves: the group's number from this query and the find's own
    // FndNr from the record. Group 12 and find 3 give "Einzelfund: 12 - 3". Without a group row
    // the first half is empty.
    const QString group = firstValue(QStringLiteral("SELECT tbFundgrp.FndNr FROM tbEFund, "
                                                    "tbFundgrp WHERE FndGrpNr = FndGrpID AND "
                                                    "FndID = ?"),
                                     FID);
    QString t = excavationLabel(QStringLiteral("tbEFund, tbFundgrp, tbAusgrab WHERE FndAsgNr = "
                                               "AsgID AND FndGrpNr = FndGrpID AND FndID = ?"),
                                FID) +
                kCrLf + QStringLiteral("Einzelfund: ") + group + QStringLiteral(" - ") +
                nz(rs, "FndNr") + kCrLf;
    QString kinds;
    // The order of the aliases is the order on the line. Empty categories are skipped, so no
    // doubled separator appears.
    for (const char *kat : {"Kat1", "Kat2", "Kat3", "Kat4"})
        if (!nz(rs, kat).isEmpty())
            kinds += nz(rs, kat) + QStringLiteral(", ");
    if (!kinds.isEmpty())
        t += chopSeparator(kinds) + kCrLf;
    const QString d = mHelper::getDatierungText(nzLong(rs, "FndDatierung"),
                                                nzLong(rs, "FndJahrVon"), nzLong(rs, "FndJahrBis"));
    if (!d.isEmpty())
        t += QStringLiteral("Datierung: ") + d + kCrLf;
    t += nz(rs, "FndMemo") + addStr;
    describe(t, false, FID, LinkEFund, withPic);
}

// The kind comes through a LEFT JOIN, so an excavation without a matching tbMassnahmeTyp entry is
// still shown, just without the prefix.
void frmThumb::showMassnahmeBeschreibung(qint32 asgID, const QString &addStr)
{
    Recordset rs;
    if (!readRecord(rs,
                    QStringLiteral("SELECT AsgTxt, AsgAusgraeber, AsgBemerkung, AsgVon, AsgBis, "
                                   "Typ FROM (tbAusgrab LEFT JOIN tbMassnahmeTyp ON "
                                   "tbAusgrab.AsgArt = tbMassnahmeTyp.IDNr) WHERE AsgID = ?"),
                    asgID))
        return;
    QString t = nz(rs, "AsgTxt") + kCrLf + kCrLf;
    // The kind of measure stands in front of the name on the first line.
    if (!nz(rs, "Typ").isEmpty())
        t = nz(rs, "Typ") + QStringLiteral(": ") + t;
    if (!nz(rs, "AsgAusgraeber").isEmpty())
        t += QStringLiteral("Leitung: ") + nz(rs, "AsgAusgraeber") + kCrLf + kCrLf;
    // The start date alone decides whether the period line appears.
    if (!nz(rs, "AsgVon").isEmpty())
        t += QStringLiteral("Zeitraum: ") + nz(rs, "AsgVon") + QStringLiteral(" - ") +
             nz(rs, "AsgBis") + kCrLf + kCrLf;
    t += nz(rs, "AsgBemerkung") + addStr;
    // With withPic false, describe never runs the picture query, so the link kind 0 has no effect.
    describe(t, false, asgID, 0, false);
}

void frmThumb::showGeoPicBeschreibung(qint32 ObjID)
{
    Recordset rs;
    if (!readRecord(rs, QStringLiteral("SELECT * FROM tbGeoPic WHERE pic_id = ?"), ObjID))
        return;
    // The corners are passed as raw field values because corner rounds them as numbers; the other
    // columns go through nz and are written as they are.
    const QString t = QStringLiteral("Georeferenziertes Bild") + kCrLf + kCrLf +
                      QStringLiteral("Name: ") + nz(rs, "FullName") + kCrLf + kCrLf +
                      QStringLiteral("Min: ") + corner(rs.field(QStringLiteral("MinX"))) +
                      QStringLiteral(" / ") + corner(rs.field(QStringLiteral("MinY"))) + kCrLf +
                      QStringLiteral("Max: ") + corner(rs.field(QStringLiteral("MaxX"))) +
                      QStringLiteral(" / ") + corner(rs.field(QStringLiteral("MaxY"))) + kCrLf +
                      QStringLiteral("Breite: ") + nz(rs, "Width") +
                      QStringLiteral(" Pixel - Höhe: ") + nz(rs, "Height") +
                      QStringLiteral(" Pixel") + kCrLf + QStringLiteral("Angelegt am: ") +
                      nz(rs, "LastChange");
    describe(t, false, ObjID, 0, false);
}

void frmThumb::showFundSTBeschreibung(qint32 FndStID)
{
    // The second description column exists only in the city variant.
    const bool city = Module1::isZr();
    Recordset rs;
    // The column list and the later reading of FndStKBeschreibung hang on the same flag; the
    // column may be read only when the query asked for it.
    if (!readRecord(rs,
                    city ? QStringLiteral("SELECT FndStNr, FDORT, Beschreibung, "
                                          "FndStKBeschreibung FROM tbFundstellen WHERE FndStID = ?")
                         : QStringLiteral("SELECT FndStNr, FDORT, Beschreibung FROM tbFundstellen "
                                          "WHERE FndStID = ?"),
                    FndStID))
        return;
    QString t = nz(rs, "FndStNr") + kCrLf + nz(rs, "FDORT") + kCrLf + kCrLf + nz(rs, "Beschreibung");
    if (city)
        t += kCrLf + nz(rs, "FndStKBeschreibung");
    // The arguments are height, then width: 2000 high and 4000 wide.
    showText(t, 2000, 4000);
    // window() cannot be null here, since showText has just created or reused the pop-up. The
    // picture has to come second: it widens the sized text window and places it anew, and without
    // a picture the text pop-up stays as it is.
    window()->printSmallPicFndSt(FndStID);
}

// Only chooses the description; the find's own method reads the record, builds the text and closes
// the pop-up when the find does not exist. Both are called with withPic true and nothing appended.
void frmThumb::showObjektBeschreibung(qint32 ObjID)
{
    Recordset rs;
    if (!readRecord(rs,
                    QStringLiteral("SELECT MusObj_FndArt, MusObj_FndID FROM tbMusObj WHERE "
                                   "MusObj_ID = ?"),
                    ObjID))
        return;
    // Read by position, so the order of the columns in the SELECT must stay kind first, find
    // second.
    const FieldValue kind = rs.field(0);
    const FieldValue findId = rs.field(1);
    if (findId.isNull() || findId.toString().isEmpty()) { // nothing to describe
        // readRecord succeeded, so it closed nothing; the pop-up of an earlier hover has to be
        // closed here.
        unload();
        return;
    }
    // Compared as text, so the number 1 and the text "1" count alike. Any other kind, Null
    // included, is treated as a single find.
    if (plain(kind) == QLatin1String("1"))
        showFundBeschreibung(Module1::nzLong(findId), true, QString());
    else
        showEinzelFundBeschreibung(Module1::nzLong(findId), false, true, QString());
}
