// The Veldamar documentation steps of sources: the step types of the data
// folder's DS_List.txt and one step per source of the excavation.
#include "mExportDB_veldamar.h"

#include "VeldamarDocument.h"
#include "VeldamarForms.h"
#include "VeldamarSectionWriter.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_split.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"

#include <QHash>
#include <optional>

namespace {

// One line of DS_List.txt: category id; free text; folder letter; step
// type; extension id.
struct StepType
{
    qint32 id = 0;
    QString letter;
    QString type;
    QString erweiterung;
};

// The lines of the list, found by category (the first line of an id) and
// the first line with the letter F.
struct StepTypes
{
    QHash<qint32, StepType> byId;
    std::optional<StepType> fallback;

    // The result points into byId or fallback, so neither may change while a caller holds it;
    // exportVeldamarDS fills both before its loop starts. A null pointer means that neither the
    // category nor a line F was found.
    const StepType *find(const FieldValue &category) const
    {
        if (!category.isNull() && category.isNumeric()) {
            const auto it = byId.constFind(qint32(category.toLongLong()));
            if (it != byId.constEnd())
                return &it.value();
        }
        return fallback ? &*fallback : nullptr;
    }
};

qint32 wholeNumber(const QString &field)
{
    // Blanks around the number are allowed, but an empty field, "3.5" or a number beyond 32 bits
    // fails as a type mismatch instead of silently becoming 0.
    bool ok = false;
    const qint32 n = field.trimmed().toInt(&ok);
    if (!ok)
        throw SedimoError::typeMismatch(u("mExportDB"));
    return n;
}

// CR LF, a lone LF and a lone CR each end a line.
QString withCrLf(QString text)
{
    // Pairs have to be folded to LF first: were the lone CR replaced before them, one CR LF would
    // become two line ends. "a\r\nb\rc" becomes "a\nb\rc", then "a\nb\nc", then "a\r\nb\r\nc".
    text.replace(u("\r\n"), u("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(u("\n"), u("\r\n"));
    return text;
}

// Reads the list into types, a line a step of the scope: a line that fails
// and is continued is left out.
void readStepTypes(ErrPtnr::Scope &scope, const QString &text, StepTypes &types)
{
    Module1::TextTable table;
    scope.step([&] { table = Module1::SplitStringLines(withCrLf(text), u(";")); });
    bool first = true;
    for (const QStringList &row : table) {
        if (scope.left())
            return;
        // A line whose fields are all empty or blank is skipped before first is cleared, so blank
        // lines at the top do not count as the first line.
        bool blank = true;
        for (const QString &f : row)
            blank = blank && f.trimmed().isEmpty();
        if (blank)
            continue;
        // first is cleared outside the step, so a first line that fails and is continued does not
        // pass its stricter rule on to the next one.
        const bool isFirst = first;
        first = false;
        scope.step([&] {
            // The five-field rule holds for the first line; later lines are padded with empty
            // fields. Fields 0 and 3 still have to be numbers, so "7;x;F;3" is accepted with an
            // empty extension, while "7;x;F" fails in wholeNumber.
            if (isFirst && row.size() < 5)
                throw SedimoError(9, u("DS_List.txt: die erste Zeile hat weniger als fünf Felder."),
                                  u("mExportDB"));
            const auto field = [&row](int i) { return i < row.size() ? row.at(i) : QString(); };
            StepType t;
            t.id = wholeNumber(field(0));
            t.letter = field(2);
            t.type = QString::number(wholeNumber(field(3)));
            t.erweiterung = field(4);
            // Checked before anything is stored, so an overlong line leaves neither a category nor
            // a fallback behind.
            if (t.letter.size() > 3 || t.erweiterung.size() > 50)
                throw SedimoError::overflow(u("mExportDB"));
            // A later line with the same id does not replace the first, but it can still become
            // the fallback below, where the letter alone decides. The letter is compared
            // untrimmed, so " F" or "f" does not count.
            if (!types.byId.contains(t.id))
                types.byId.insert(t.id, t);
            if (!types.fallback && t.letter == u("F"))
                types.fallback = t;
        });
    }
}

using DataColumn = VeldamarColumn;

// The columns of a step-data row of a source: its own id, the common
// attributes, the step it belongs to, the records it names, the cut of a
// profile link by the cut index.
QList<DataColumn> stepDataColumns(bool caseRow, bool cutLookup)
{
    const auto ref = [](const char *name) {
        return DataColumn::element(u(name), u(name), VeldamarColumn::Form::GuidOrNil);
    };
    const auto zero = [](const char *name) { return DataColumn::constant(u(name), u("0")); };
    // A link row is identified by the link's own GUID in link_id. A case row has no link, its
    // query gives NULL there, and so it gets a new id.
    QList<DataColumn> all{caseRow ? DataColumn::newIdAttribute(u("dokuschrittdaten_id"))
                                  : DataColumn::ownId(u("dokuschrittdaten_id"), u("link_id"))};
    all += DataColumn::commonAttributes();
    // The step id comes from the field quelle, the source's mGUID. exportVeldamarDS gives the same
    // GUID to the step element, which is how a data row finds its step.
    DataColumn step = ref("dokuschritt_id");
    step.field = u("quelle");
    DataColumn cut = DataColumn::nil(u("anschnitt_id"));
    if (cutLookup) {
        // A Null trench or profile GUID has no key and goes to the dialog.
        cut = DataColumn::computed(u("anschnitt_id"), VeldamarColumn::Form::GuidOrNil,
                                   [](const Recordset &rs) {
                                       return FieldValue(mExportDB::rsAnschnitte().lookup(
                                           VeldamarForms::guid(rs.field(u("flaeche_id"))),
                                           VeldamarForms::guid(rs.field(u("profil_id")))));
                                   });
    }
    // The columns follow the sequence that writeDokuSchritt uses for its data rows, so rows of
    // sources and rows of memos have the same shape. Keep the two in line when a column is added
    // or moved.
    all << step << ref("flaeche_id") << ref("flaechenplanum_id")
        << DataColumn::nil(u("grobraster_id")) << zero("flaechenzeile_id")
        << zero("flaechenspalte_id") << ref("befund_id") << DataColumn::nil(u("befundplanum_id"))
        << DataColumn::nil(u("befundsektor_id")) << zero("befundzeile_id")
        << zero("befundspalte_id") << ref("profil_id") << DataColumn::nil(u("schicht_id"))
        << ref("fund_id") << DataColumn::nil(u("probe_id")) << cut << zero("erstzuweisung")
        << DataColumn::timestamp() << DataColumn::leader();
    return all;
}

// The links of one kind of the excavation's sources, each source's in the
// sources' order and then the links'; the record columns not given are Null.
QString linkQuery(const char *kind, const char *tables, const char *join,
                  const QHash<QString, QString> &records)
{
    // All five record columns are selected whatever the kind, so that one column list serves every
    // link query. With records holding just befund_id, the select gets NULL AS flaeche_id, NULL AS
    // flaechenplanum_id, tbBefund.mGUID AS befund_id, NULL AS profil_id and NULL AS fund_id.
    QString select = u("SELECT tbQuellenBezug.mGUID AS link_id, tbQuelle.mGUID AS quelle");
    for (const char *c : {"flaeche_id", "flaechenplanum_id", "befund_id", "profil_id", "fund_id"})
        select += u(", ") + records.value(u(c), u("NULL")) + u(" AS ") + u(c);
    // The tables are inner-joined, so a link whose record does not exist gives no row. kind,
    // tables and join are literals of the callers and are spliced in as they are; the excavation
    // alone is bound, as the single question mark.
    return select +
           u(", tbQuellenBezug.LastChange AS timestampz FROM tbQuelle, tbQuellenBezug, ") +
           u(tables) + u(" WHERE tbQuellenBezug.QuellenBezugKategorie = ") + u(kind) +
           u(" AND tbQuelle.QuelleID = tbQuellenBezug.QuellenID AND ") + u(join) +
           u(" AND tbQuelle.AsgNr = ? ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, "
             "tbQuelle.QuelleID, tbQuellenBezug.QuellenBezugID");
}

qint32 writeStepData(const QString &writer, VeldamarDocument &doc, const QString &sql,
                     const QVariantList &binds, const QList<DataColumn> &columns)
{
    ErrPtnr::Scope scope(u("mExportDB"), u("Function ") + writer + u("() l Long"));
    VeldamarElement section;
    Recordset rs;
    bool hasRows = false;
    scope.step([&] { section = doc.section(u("/request/dokuschrittdaten")); });
    scope.step([&] { rs = VeldamarSectionWriter::openForward(sql, binds); });
    scope.step([&] { hasRows = !rs.isEOF(); });
    for (qint32 n = 1; hasRows && !scope.left(); ++n) {
        VeldamarElement row;
        if (!scope.step([&] { row = section.appendChild(u("dokuschrittdaten")); }) &&
            scope.left())
            break;
        if (!VeldamarSectionWriter::writeColumns(scope, row, columns, rs, n))
            break;
        bool more = false;
        if (!VeldamarSectionWriter::moveNext(scope, rs, more))
            break;
        hasRows = more;
    }
    // 1 stands for a run to the end, also one without rows or with continued errors; 0 means that
    // the scope was left.
    return scope.left() ? 0 : 1;
}

qint32 linkWriter(const char *writer, qint32 asgId, VeldamarDocument &doc, const char *kind,
                  const char *tables, const char *join, const QHash<QString, QString> &records,
                  bool cutLookup = false)
{
    return mExportDB::exportVeldamarDSData(asgId, doc, VeldamarElement(),
                                           linkQuery(kind, tables, join, records), {asgId},
                                           cutLookup, u(writer));
}

} // namespace

namespace mExportDB {

// sql has to deliver the columns that linkQuery builds: link_id, quelle, flaeche_id,
// flaechenplanum_id, befund_id, profil_id, fund_id and timestampz. An empty writer name falls back
// to this function's own.
qint32 exportVeldamarDSData(qint32, VeldamarDocument &doc, VeldamarElement, const QString &sql,
                            const QVariantList &binds, bool cutLookup, const QString &writer)
{
    return writeStepData(writer.isEmpty() ? u("exportVeldamarDSData") : writer, doc, sql, binds,
                         stepDataColumns(false, cutLookup));
}

qint32 exportVeldamarDSDataBfn(qint32 asgId, VeldamarDocument &doc, VeldamarElement)
{
    return linkWriter("exportVeldamarDSDataBfn", asgId, doc, "391", "tbBefund",
                      "tbBefund.BfnID = tbQuellenBezug.BezugID",
                      {{u("befund_id"), u("tbBefund.mGUID")}});
}

// Find groups and single finds share the column fund_id; the category, 392 here and 395 in
// exportVeldamarDSDataEFnd, decides which table the BezugID is looked up in.
qint32 exportVeldamarDSDataFndGrp(qint32 asgId, VeldamarDocument &doc, VeldamarElement)
{
    return linkWriter("exportVeldamarDSDataFndGrp", asgId, doc, "392", "tbFundGrp",
                      "tbFundGrp.FndGrpID = tbQuellenBezug.BezugID",
                      {{u("fund_id"), u("tbFundGrp.mGUID")}});
}

qint32 exportVeldamarDSDataEFnd(qint32 asgId, VeldamarDocument &doc, VeldamarElement)
{
    return linkWriter("exportVeldamarDSDataEFnd", asgId, doc, "395", "tbEFund",
                      "tbEFund.FndID = tbQuellenBezug.BezugID",
                      {{u("fund_id"), u("tbEFund.mGUID")}});
}

qint32 exportVeldamarDSDataSchnitt(qint32 asgId, VeldamarDocument &doc, VeldamarElement)
{
    return linkWriter("exportVeldamarDSDataSchnitt", asgId, doc, "394", "tbSchnitt",
                      "tbSchnitt.SchnittID = tbQuellenBezug.BezugID",
                      {{u("flaeche_id"), u("tbSchnitt.mGUID")}});
}

// Category 396 covers links to tbFlaeche of both kinds. FlaecheArt = 1 keeps the plana here and
// FlaecheArt = 2 the profiles in exportVeldamarDSDataProfil, so no link is written by both. The
// join to tbSchnitt supplies the trench for flaeche_id.
qint32 exportVeldamarDSDataPlana(qint32 asgId, VeldamarDocument &doc, VeldamarElement)
{
    return linkWriter("exportVeldamarDSDataPlana", asgId, doc, "396", "tbSchnitt, tbFlaeche",
                      "tbSchnitt.SchnittID = tbFlaeche.FlaecheSchnittNr "
                      "AND tbFlaeche.FlaecheArt = 1 AND tbFlaeche.FlaecheID = tbQuellenBezug.BezugID",
                      {{u("flaeche_id"), u("tbSchnitt.mGUID")},
                       {u("flaechenplanum_id"), u("tbFlaeche.mGUID")}});
}

// The cut lookup is switched on here because anschnitt_id depends on trench and profile together,
// and this query delivers both flaeche_id and profil_id.
qint32 exportVeldamarDSDataProfil(qint32 asgId, VeldamarDocument &doc, VeldamarElement)
{
    return linkWriter("exportVeldamarDSDataProfil", asgId, doc, "396", "tbSchnitt, tbFlaeche",
                      "tbSchnitt.SchnittID = tbFlaeche.FlaecheSchnittNr "
                      "AND tbFlaeche.FlaecheArt = 2 AND tbFlaeche.FlaecheID = tbQuellenBezug.BezugID",
                      {{u("flaeche_id"), u("tbSchnitt.mGUID")},
                       {u("profil_id"), u("tbFlaeche.mGUID")}},
                      true);
}

// Gives a source without links one data row of its own, with a new id, no records and the source's
// LastChange as its timestamp.
qint32 exportVeldamarDSDataVorgang(qint32 asgId, VeldamarDocument &doc, VeldamarElement)
{
    // A source with any link, of whatever kind, is left out.
    return writeStepData(
        u("exportVeldamarDSDataVorgang"), doc,
        u("SELECT NULL AS link_id, tbQuelle.mGUID AS quelle, NULL AS flaeche_id, "
          "NULL AS flaechenplanum_id, NULL AS befund_id, NULL AS profil_id, NULL AS fund_id, "
          "tbQuelle.LastChange AS timestampz FROM tbQuelle WHERE NOT EXISTS (SELECT "
          "tbQuellenBezug.QuellenBezugID FROM tbQuellenBezug WHERE tbQuelle.QuelleID = "
          "tbQuellenBezug.QuellenID) AND tbQuelle.AsgNr = ? "
          "ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.QuelleID"),
        {asgId}, stepDataColumns(true, false));
}

// Writes one step element per source and adds a row to the step list that writeDokuSchrittFolders
// works through later. Steps are numbered on from the current dokuSchrittNr, and the source's
// mGUID becomes the step id, to which the data rows of the functions above refer.
qint32 exportVeldamarDS(qint32 asgId, VeldamarDocument &doc, VeldamarElement)
{
    ErrPtnr::Scope scope(u("mExportDB"), u("Function exportVeldamarDS() l Long"));
    Recordset rs;
    VeldamarElement steps;
    bool hasRows = false;
    scope.step([&] {
        rs = VeldamarSectionWriter::openForward(
            u("SELECT tbQuelle.mGUID AS guid, tbQuelle.QuellenKatID AS kat, "
              "tbQuelle.Beschreibung AS beschreibung, tbQuelle.Herkunft AS herkunft, "
              "tbQuelle.LastChange AS timestampz, tbQuelle.QuelleID AS quelleid "
              "FROM tbQuelle WHERE tbQuelle.AsgNr = ? "
              "ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.QuelleID"),
            {asgId});
    });
    scope.step([&] { steps = doc.section(u("/request/dokumentationsschritte")); });
    scope.step([&] { hasRows = !rs.isEOF(); });
    // Without sources the list is not read.
    if (scope.left() || !hasRows)
        return scope.left() ? 0 : 1;

    StepTypes types;
    const QString listFile = mHelper::dataFolderBs() + u("DS_List.txt");
    QString text;
    // A source with no line to use is reported once (a missing list as the
    // missing file); after "continue" it and the later ones take no type,
    // the letter F and no extension.
    bool reported = false;
    bool read = false;
    scope.step([&] {
        if (!Navigation::FileExists(listFile)) {
            // Set before the throw, which ends the lambda; the loop below then does not report the
            // missing type a second time.
            reported = true;
            throw SedimoError::fileNotFound(listFile, u("mExportDB"));
        }
        text = mStringFunctions::readTextFile(listFile);
        read = true;
    });
    if (read)
        readStepTypes(scope, text, types);
    if (scope.left())
        return 0;

    const StepType none{0, u("F"), QString(), QString()};
    while (hasRows && !scope.left()) {
        const StepType *type = types.find(rs.field(u("kat")));
        if (!type) {
            if (!reported) {
                reported = true;
                scope.step([] {
                    throw SedimoError(
                        5, u("DS_List.txt nennt weder die Quellenkategorie noch eine Zeile F."),
                        u("mExportDB"));
                });
                if (scope.left())
                    break;
            }
            type = &none;
        }
        QString stepId;
        VeldamarStepRecord rec;
        scope.step([&] {
            stepId = VeldamarForms::guid(rs.field(u("guid")));
            const QString description = VeldamarForms::text(rs.field(u("beschreibung")));
            const QString origin = VeldamarForms::text(rs.field(u("herkunft")));
            // Beschreibung "Plan" and Herkunft "Archiv" give "Plan \nHerkunft: \nArchiv"; without
            // an origin the description stands alone.
            rec.beschreibung = origin.isEmpty()
                                   ? description
                                   : QString(description + u(" \nHerkunft: \n") + origin);
            rec.lastChange = rs.field(u("timestampz"));
        });
        rec.typ = type->type;
        rec.erweiterung = type->erweiterung;
        // Makes positionText write the extension from the list as plain text; otherwise that
        // position would go through guidOrNil.
        rec.erweiterungAsIs = true;
        if (scope.left())
            break;
        // Read once for the list row and the folder name. writeDokuSchrittElement reads the same
        // counter for dokuschritt_nummer, so it must not be raised before that call has returned.
        const qint32 n = dokuSchrittNr();
        scope.step([&] {
            Recordset &list = rsDokuSchritte();
            list.addNew();
            list.setValue(u("schrittnr"), n);
            // File name "X", letter "F" and number 12 give "X_F_12".
            list.setValue(u("foldername"), QString(asgDateiName() + u("_") + type->letter +
                                                   u("_") + QString::number(n)));
            // writeDokuSchrittFolders uses this id to find the file it copies into the folder.
            list.setValue(u("quellid"), rs.field(u("quelleid")));
            list.setValue(u("dokuschrittid"), stepId);
            list.update();
        });
        if (scope.left() || !writeDokuSchrittElement(scope, steps, rec, stepId))
            break;
        bool more = false;
        if (!VeldamarSectionWriter::moveNext(scope, rs, more))
            break;
        // Raised after the last row too, so the next writer starts with an unused number.
        setDokuSchrittNr(n + 1);
        hasRows = more;
    }
    return scope.left() ? 0 : 1;
}

} // namespace mExportDB
