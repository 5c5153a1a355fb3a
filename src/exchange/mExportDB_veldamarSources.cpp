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
    bool ok = false;
    const qint32 n = field.trimmed().toInt(&ok);
    if (!ok)
        throw SedimoError::typeMismatch(u("mExportDB"));
    return n;
}

// CR LF, a lone LF and a lone CR each end a line.
QString withCrLf(QString text)
{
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
        bool blank = true;
        for (const QString &f : row)
            blank = blank && f.trimmed().isEmpty();
        if (blank)
            continue;
        const bool isFirst = first;
        first = false;
        scope.step([&] {
            if (isFirst && row.size() < 5)
                throw SedimoError(9, u("DS_List.txt: die erste Zeile hat weniger als fünf Felder."),
                                  u("mExportDB"));
            const auto field = [&row](int i) { return i < row.size() ? row.at(i) : QString(); };
            StepType t;
            t.id = wholeNumber(field(0));
            t.letter = field(2);
            t.type = QString::number(wholeNumber(field(3)));
            t.erweiterung = field(4);
            if (t.letter.size() > 3 || t.erweiterung.size() > 50)
                throw SedimoError::overflow(u("mExportDB"));
            if (!types.byId.contains(t.id))
                types.byId.insert(t.id, t);
            if (!types.fallback && t.letter == u("F"))
                types.fallback = t;
        });
    }
}

} // namespace

namespace mExportDB {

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
            rec.beschreibung = origin.isEmpty()
                                   ? description
                                   : QString(description + u(" \nHerkunft: \n") + origin);
            rec.lastChange = rs.field(u("timestampz"));
        });
        rec.typ = type->type;
        rec.erweiterung = type->erweiterung;
        rec.erweiterungAsIs = true;
        if (scope.left())
            break;
        const qint32 n = dokuSchrittNr();
        scope.step([&] {
            Recordset &list = rsDokuSchritte();
            list.addNew();
            list.setValue(u("schrittnr"), n);
            list.setValue(u("foldername"), QString(asgDateiName() + u("_") + type->letter +
                                                   u("_") + QString::number(n)));
            list.setValue(u("quellid"), rs.field(u("quelleid")));
            list.setValue(u("dokuschrittid"), stepId);
            list.update();
        });
        if (scope.left() || !writeDokuSchrittElement(scope, steps, rec, stepId))
            break;
        bool more = false;
        if (!VeldamarSectionWriter::moveNext(scope, rs, more))
            break;
        setDokuSchrittNr(n + 1);
        hasRows = more;
    }
    return scope.left() ? 0 : 1;
}

} // namespace mExportDB
