// Feature data written back into the labels of the drawing open in the CAD
// program: short description and building phases into multileader labels,
// new feature numbers into block labels. Neither saves the drawing.

#include "DwgBatch.h"

#include "core/ErrPtnr.h"
#include "core/Module1_log.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlQuote.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core_ui/WaitCursor.h"
#include "pictures/mHelpPic_world.h"

#include <QFile>
#include <cmath>

namespace {

const char *const kWritebackLog = "ACAD.log";
const char *const kRenumberList = "TrelmoBefListe.txt";

// The class name is compared without regard to case, while writeLabelAttribute compares the tags
// exactly.
bool writebackIsAttDef(const CadEntityPtr &e)
{
    return e->EntityName().compare(QLatin1String("AcDbAttributeDefinition"), Qt::CaseInsensitive)
           == 0;
}

// Only the START line of AddBfnPhaseAnsprache passes append as false; the lines for the labels and
// the END line leave it on.
void writebackLog(const QString &line, bool append = true)
{
    Module1::writeLogLine(line, 1, QString::fromLatin1(kWritebackLog), append);
}

// A label's number as the features store it: a number becomes the nearest
// whole number (halves to the even one) with at least three digits; any
// other text stays as it is.
QString writebackFeatureNumber(const QString &label)
{
    bool ok = false;
    const double value = label.trimmed().toDouble(&ok);
    // The bound of 2e9 keeps the cast to qint32 below in range, whose largest value is 2147483647.
    // A number beyond it, and texts such as "nan" or "inf", come back exactly as they came in, not
    // even trimmed.
    if (!ok || !std::isfinite(value) || std::abs(value) > 2e9)
        return label;
    // "7" gives "007"; "12.5" is rounded to the even 12 and gives "012", while "13.5" gives "014".
    return DwgBatch::zeroLedNumber(qint32(mHelpPic::roundHalfEven(value, 0)), 3);
}

// The layer a label lies on; an error when the drawing has none of its name.
CadLayerPtr writebackLayerOf(const CadDocument &doc, const CadEntity &label)
{
    CadLayerPtr layer = doc.layersItem(label.Layer());
    if (!layer)
        throw SedimoError::objectNotSet(DwgBatch::errorSource());
    return layer;
}

} // namespace

// Puts one zero in front for each power of ten, from the one with width digits down to 1, that is
// greater than value. For 45 and width 3 the powers are 100, 10 and 1; only 100 is greater, so the
// result is "045". A number longer than width is not cut: 1234 stays "1234".
QString DwgBatch::zeroLedNumber(qint32 value, qint32 width)
{
    QString zeros;
    // 64 bits, because a width of 11 would already need 10000000000, more than a qint32 holds.
    qint64 power = 1;
    for (qint32 k = 1; k < width; ++k)
        power *= 10;
    // The integer division of 1 by 10 gives 0 and so ends the loop.
    for (; power >= 1 && width > 0; power /= 10)
        if (value < power)
            zeros += QLatin1Char('0');
    return zeros + QString::number(value);
}

// The frame that both write-back operations share: it fetches the document, switches to model
// space, lets select fill the selection set, hands each entity of it to eachLabel and then runs
// afterLabels. The stages are separate steps of scope, so an error belongs to one stage and not to
// the whole run.
void DwgBatch::runLabelOperation(const QString &declaration,
                                      const std::function<void()> &select,
                                      const std::function<void()> &beforeLabels,
                                      const LabelStep &eachLabel,
                                      const std::function<void()> &afterLabels)
{
    ErrPtnr::Scope scope(DwgBatch::errorSource(), declaration);
    // The hourglass goes also when the operation is left from the error
    // dialog; the layout is then left as it is.
    WaitCursor wait(WaitCursor::Later);
    CadDocumentPtr doc;
    QString layout;
    // Fetching the document is a step of its own and may have left doc null. A step that calls
    // need() first then raises an error instead of using a null pointer.
    const auto need = [&doc] {
        if (!doc)
            throw SedimoError::objectNotSet(DwgBatch::errorSource());
    };
    scope.step([&] { doc = cadApp->ActiveDocument(); });
    scope.step([&] { cadApp->setVisible(true); });
    scope.step([&] { wait.show(); });
    // The layout has to be read before the switch to model space; the other way round, the restore
    // at the end would only bring back model space.
    scope.step([&] {
        need();
        layout = doc->ActiveLayout();
    });
    scope.step([&] {
        need();
        doc->setActiveLayout(doc->ModelSpaceLayout());
    });
    scope.step(select);
    scope.step(beforeLabels);
    QVector<CadEntityPtr> labels;
    // select must leave its result in the selection set named "All"; if there is none of that
    // name, the step fails. The entities are held in a list of their own, so the loop does not go
    // back to the set.
    scope.step([&] {
        need();
        CadSelectionSetPtr set = doc->SelectionSetsItem(QStringLiteral("All"));
        if (!set)
            throw SedimoError::objectNotSet(DwgBatch::errorSource());
        labels = set->entities();
    });
    // labels is filled only after need() has passed, so doc is set whenever the body runs. Once
    // the operation is left, afterLabels is skipped too, and the log of AddBfnPhaseAnsprache then
    // has no END line.
    for (const CadEntityPtr &label : labels) {
        if (scope.left())
            return;
        eachLabel(scope, *doc, label);
    }
    scope.step(afterLabels);
    scope.step([&] { doc->setActiveLayout(layout); });
    scope.step([&] {
        wait.release();
        setStatus(QStringLiteral("Verarbeitung beendet."));
    });
}

void DwgBatch::AddBfnPhaseAnsprache()
{
    // Read once before the run, so that all labels are matched against the same number.
    const qint32 asgID = Navigation::aktAsgID();
    runLabelOperation(
        QStringLiteral("Public Sub AddBfnPhaseAnsprache()"), [this] { SelAllMLByName(); },
        [] { writebackLog(QStringLiteral("START "), false); },
        [this, asgID](ErrPtnr::Scope &scope, CadDocument &doc, const CadEntityPtr &label) {
            fillLabelFromFeature(scope, doc, label, asgID);
        },
        [] { writebackLog(QStringLiteral("END")); });
}

// Works in two halves: it finds the feature by the label's "BEF" attribute, then writes the
// feature's values into "Art" and "Phase". Each early return leaves the label as it was.
void DwgBatch::fillLabelFromFeature(ErrPtnr::Scope &scope, CadDocument &doc,
                                         const CadEntityPtr &label, qint32 asgID)
{
    bool take = false;
    // take is set last in the step, so a missing layer leaves it false and the label is passed
    // over.
    scope.step([&] {
        const CadLayerPtr layer = writebackLayerOf(doc, *label);
        take = layer->LayerOn() && !layer->Freeze() && label->contentType() == 1;
    });
    if (!take)
        return;
    QVector<CadEntityPtr> definitions;
    QString number;
    scope.step([&] {
        CadBlockPtr block = doc.Blocks(label->ContentBlockName());
        if (!block)
            throw SedimoError::objectNotSet(DwgBatch::errorSource());
        // A label keeps its attribute values under the ObjectID of the block's definitions, so a
        // tag is looked up here first and its value fetched from the label. Both writes below use
        // this same list.
        definitions = block->entities();
    });
    scope.step([&] {
        for (const CadEntityPtr &d : definitions) {
            if (writebackIsAttDef(d) && d->TagString().toUpper() == QLatin1String("BEF")) {
                number = label->GetBlockAttributeValue(d->ObjectID()).toString().trimmed();
                writebackLog(QStringLiteral("BefNr: ") + number);
                break;
            }
        }
    });
    if (number.isEmpty())
        return;
    // Brought to the stored form before the search, so that a label reading "7" finds the feature
    // "007".
    number = writebackFeatureNumber(number);
    // The label's number is compared as a value: "1_" or "12%" find only
    // themselves.
    const QString feature =
        Navigation::sqlEqualsText(QStringLiteral("tbBefund.BfnNr"), number) +
        QStringLiteral(" AND tbBefund.BfnAsgNr = ") + QString::number(asgID);
    QString featureID;
    // The ID serves only as proof that the feature exists. Without this test a label with an
    // unknown number would get "keine" as its phase, as if the feature had been found without any.
    scope.step([&] {
        featureID = Navigation::getSQLResult(QStringLiteral("BfnID"), QStringLiteral("tbBefund"),
                                             feature);
    });
    if (featureID.isEmpty())
        return;
    QString description;
    scope.step([&] {
        description = Navigation::getSQLResult(
            QStringLiteral("tbAuswahl.AuswahlKategorie"),
            QStringLiteral("tbBefund INNER JOIN tbAuswahl ON tbBefund.BfnKurzansprache = "
                           "tbAuswahl.AuswahlID"),
            feature);
    });
    writeLabelAttribute(scope, label, definitions, QStringLiteral("Art"), description);
    QStringList phases;
    // The fixed order matters beyond looks: writeLabelAttribute compares whole texts, so the same
    // phases in another order would be marked as a change.
    scope.step([&] {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT tbBauphase.Bezeichnung FROM (tbBauphase INNER JOIN "
                           "tbBfnBauBezug ON tbBauphase.BauPhaseID = tbBfnBauBezug.BauPhaseID) "
                           "INNER JOIN tbBefund ON tbBefund.BfnID = tbBfnBauBezug.BfnID WHERE ") +
            feature +
            QStringLiteral(" ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, "
                           "tbBauphase.Bezeichnung"));
        for (; !rs.isEOF(); rs.moveNext())
            phases << rs.field(0).toString();
    });
    writeLabelAttribute(scope, label, definitions, QStringLiteral("Phase"),
                        phases.isEmpty() ? QStringLiteral("keine")
                                         : phases.join(QStringLiteral(", ")));
}

// Writes to the first definition with this tag and stops there; the return leaves the step's
// function. If the block has no such tag, nothing is written or logged.
void DwgBatch::writeLabelAttribute(ErrPtnr::Scope &scope, const CadEntityPtr &label,
                                        const QVector<CadEntityPtr> &definitions,
                                        const QString &tag, const QString &text)
{
    scope.step([&] {
        for (const CadEntityPtr &d : definitions) {
            if (!writebackIsAttDef(d) || d->TagString() != tag)
                continue;
            // A missing value counts as an empty text.
            const QVariant value = label->GetBlockAttributeValue(d->ObjectID());
            const QString old = value.isNull() ? QString() : value.toString();
            writebackLog(tag + QStringLiteral(": ") + old);
            // A text that replaces a different one is marked; the mark of an
            // earlier run does not count as a difference.
            QString unmarked = old;
            unmarked.remove(QStringLiteral(" !"));
            // Old "Grube" and new "Pfosten" give "Pfosten !". If the next run brings "Pfosten"
            // again, the old text without its mark is equal and "Pfosten" is written, so the mark
            // goes. An empty old text is filled without a mark.
            const QString written =
                !unmarked.isEmpty() && unmarked != text ? text + QStringLiteral(" !") : text;
            writebackLog(tag + QStringLiteral("-> ") + written);
            label->SetBlockAttributeValue(d->ObjectID(), written);
            return;
        }
    });
}

void DwgBatch::DWG_ChangeBfnNr()
{
    // The callbacks hold this path by reference, which works because runLabelOperation calls them
    // before it returns.
    const QString list =
        mHelper::dataFolder() + QLatin1Char('/') + QString::fromLatin1(kRenumberList);
    runLabelOperation(
        QStringLiteral("Public Sub DWG_ChangeBfnNr()"),
        [this] { SelAllInsertByName(QStringLiteral("VQN-BEF")); },
        // The list holds only this run's changes.
        [&list] {
            if (Navigation::FileExists(list))
                QFile::remove(list);
        },
        [&list](ErrPtnr::Scope &scope, CadDocument &doc, const CadEntityPtr &label) {
            bool take = false;
            // Unlike in fillLabelFromFeature, the layer's name counts too: labels on a layer with
            // "schatt" in its name, in upper or lower case, are left alone.
            scope.step([&] {
                const CadLayerPtr layer = writebackLayerOf(doc, *label);
                take = !layer->name().toLower().contains(QStringLiteral("schatt")) &&
                       layer->LayerOn() && !layer->Freeze() &&
                       label->EntityName().compare(QLatin1String("AcDbBlockReference"),
                                                   Qt::CaseInsensitive) == 0 &&
                       label->hasAttributes();
            });
            if (!take)
                return;
            CadEntityPtr numberAttribute;
            scope.step([&] {
                for (const CadEntityPtr &a : label->GetAttributes())
                    if (a->TagString() == QLatin1String("NR")) {
                        numberAttribute = a;
                        break;
                    }
            });
            if (!numberAttribute)
                return;
            QString oldNumber, newNumber;
            // The number is looked up as it stands on the label, only trimmed; it is not brought
            // to three digits as in fillLabelFromFeature. A number without an entry in Trelmo
            // stays.
            scope.step([&] { oldNumber = numberAttribute->TextString().trimmed(); });
            if (oldNumber.isEmpty())
                return;
            scope.step([&] {
                newNumber = Navigation::getSQLResult(
                    QStringLiteral("Neu"), QStringLiteral("Trelmo"),
                    Navigation::sqlEqualsText(QStringLiteral("ALT"), oldNumber));
            });
            if (newNumber.isEmpty())
                return;
            // One line for each change, old and new number with a tab between. It is written
            // before the label is changed, as a separate step.
            scope.step([&] {
                mStringFunctions::writeTextFile(oldNumber + QLatin1Char('\t') + newNumber, list,
                                                true);
            });
            // The label now carries the new number, and another run would look that one up in ALT.
            scope.step([&] { numberAttribute->setTextString(newNumber); });
        },
        [] {});
}
