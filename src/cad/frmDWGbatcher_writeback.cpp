// Feature data written back into the labels of the drawing open in the CAD
// program: short description and building phases into multileader labels,
// new feature numbers into block labels. Neither saves the drawing.

#include "frmDWGbatcher.h"

#include "cad/CadWaitCursor.h"
#include "cad/mACAD.h"
#include "core/DialogService.h"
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
#include "pictures/mHelpPic_world.h"

#include <QFile>
#include <cmath>
#include <QPlainTextEdit>

namespace {

const char *const kWritebackLog = "ACAD.log";
// DWG_ChangeBfnNr deletes this file in the data folder before its loop and then writes one line
// per renumbered label, old number, tab, new number.
const char *const kRenumberList = "TrelmoBefListe.txt";

// Both callers ask this before they read TagString, so a tag is taken from attribute definitions
// and not from the other entities a block may hold.
bool writebackIsAttDef(const CadEntityPtr &e)
{
    return e->EntityName().compare(QLatin1String("AcDbAttributeDefinition"), Qt::CaseInsensitive)
           == 0;
}

void writebackLog(const QString &line, bool append = true)
{
    Module1::writeLogLine(line, 1, QString::fromLatin1(kWritebackLog), append);
}

// A label's number as the features store it: a number becomes the nearest
// whole number (halves to the even one) with at least three digits; any
// other text stays as it is.
QString writebackFeatureNumber(const QString &label)
{
    // Text such as "inf" or "nan" can also convert to a double, hence the finite test; the limit
    // of 2e9 keeps the value inside qint32, whose largest value is 2147483647, so the cast below
    // is defined. "7" becomes "007" and "12.5" becomes "012", while "1_" does not convert and is
    // returned unchanged.
    bool ok = false;
    const double value = label.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 2e9)
        return label;
    return mHelper::padZeros(qint32(mHelpPic::roundHalfEven(value, 0)), 3);
}

} // namespace

// On failure the message has been shown and cadApp keeps its former value, so a caller must test
// the result before it uses cadApp.
bool frmDWGbatcher::connectCad()
{
    const QString progID = mACAD::cadProgID();
    CadApplicationPtr app = CadConnector::getRunning(progID);
    // A running program is preferred; a new one is started only when none answers. The new program
    // is fetched through getRunning as well, so a start that leaves nothing to reach ends in the
    // same message.
    if (!app && CadConnector::create(progID))
        app = CadConnector::getRunning(progID);
    if (!app) {
        DialogService::msgBox(QStringLiteral("Kann CAD nicht erreichen"), MsgStyle::OKOnly,
                              QStringLiteral("Abbruch"), this);
        return false;
    }
    cadApp = app;
    return true;
}

// Takes each usable multileader through the same path: number from its attribute BEF, feature with
// that number under the AsgID in force, then the attributes Art and Phase written from the
// database. A label without a number, or with a number that finds no feature, is left as it is.
void frmDWGbatcher::AddBfnPhaseAnsprache()
{
    if (!connectCad())
        return;
    ErrPtnr::Scope scope(QStringLiteral("frmDWGbatcher"),
                         QStringLiteral("Public Sub AddBfnPhaseAnsprache()"));
    CadWaitCursor wait;
    CadDocumentPtr doc;
    QString layout;
    // A null document becomes an error inside the step instead of a call through a null pointer.
    // The steps that use doc before the loop call this first.
    const auto need = [&doc] {
        if (!doc)
            throw SedimoError::objectNotSet(QStringLiteral("frmDWGbatcher"));
    };
    scope.step([&] { doc = cadApp->ActiveDocument(); });
    scope.step([&] { cadApp->setVisible(true); });
    scope.step([&] { wait.show(); });
    // The layout has to be read before the next step switches to model space, because the end of
    // the run goes back to it.
    scope.step([&] {
        need();
        layout = doc->ActiveLayout();
    });
    scope.step([&] {
        need();
        doc->setActiveLayout(doc->ModelSpaceLayout());
    });
    scope.step([&] { SelAllMLByName(); });
    scope.step([&] { writebackLog(QStringLiteral("START "), false); });
    // Filled by the last statement of the step, so it stays empty when the document or the
    // selection set is not there, and the loop then has nothing to do.
    QVector<CadEntityPtr> entities;
    scope.step([&] {
        need();
        CadSelectionSetPtr set = doc->SelectionSetsItem(QStringLiteral("All"));
        if (!set)
            throw SedimoError::objectNotSet(QStringLiteral("frmDWGbatcher"));
        entities = set->entities();
    });
    const qint32 asgID = Navigation::aktAsgID();
    for (const CadEntityPtr &entity : entities) {
        if (scope.left())
            return;
        // Starts as false for each entity, so one whose layer cannot be found is skipped. The
        // layer must be on and not frozen, and the content type must be 1 before the block lookup
        // below is tried.
        bool take = false;
        scope.step([&] {
            CadLayerPtr layer = doc->layersItem(entity->Layer());
            if (!layer)
                throw SedimoError::objectNotSet(QStringLiteral("frmDWGbatcher"));
            take = layer->LayerOn() && !layer->Freeze() && entity->contentType() == 1;
        });
        if (!take)
            continue;
        QVector<CadEntityPtr> definitions;
        QString number;
        // The values on a label are addressed by the ObjectID of the attribute definition in its
        // block, not by tag. The definitions are therefore collected here once and used for
        // reading BEF and for both writes.
        scope.step([&] {
            CadBlockPtr block = doc->Blocks(entity->ContentBlockName());
            if (!block)
                throw SedimoError::objectNotSet(QStringLiteral("frmDWGbatcher"));
            definitions = block->entities();
        });
        scope.step([&] {
            for (const CadEntityPtr &d : definitions) {
                // The tag is compared in capitals, so "Bef" is found too; writeLabelAttribute, in
                // contrast, wants the exact spelling "Art" or "Phase". The first match ends the
                // search, even when its value is empty.
                if (writebackIsAttDef(d) && d->TagString().toUpper() == QLatin1String("BEF")) {
                    number = entity->GetBlockAttributeValue(d->ObjectID()).toString().trimmed();
                    writebackLog(QStringLiteral("BefNr: ") + number);
                    break;
                }
            }
        });
        if (number.isEmpty())
            continue;
        // Brings the label to the stored form before the search, so a label "7" looks for the
        // feature "007".
        number = writebackFeatureNumber(number);
        // The label's number is compared as a value: "1_" or "12%" find only
        // themselves.
        const QString feature = Navigation::sqlEqualsText(QStringLiteral("tbBefund.BfnNr"), number) +
                                QStringLiteral(" AND tbBefund.BfnAsgNr = ") +
                                QString::number(asgID);
        QString featureID;
        scope.step([&] {
            featureID = Navigation::getSQLResult(QStringLiteral("BfnID"),
                                                 QStringLiteral("tbBefund"), feature);
        });
        // The ID serves as a test that the feature exists; the queries below reuse the condition
        // on number and AsgID instead of it.
        if (featureID.isEmpty())
            continue;
        QString description;
        scope.step([&] {
            description = Navigation::getSQLResult(
                QStringLiteral("tbAuswahl.AuswahlKategorie"),
                QStringLiteral("tbBefund INNER JOIN tbAuswahl ON tbBefund.BfnKurzansprache = "
                               "tbAuswahl.AuswahlID"),
                feature);
        });
        writeLabelAttribute(scope, entity, definitions, QStringLiteral("Art"), description);
        QStringList phases;
        // A feature can be linked to several phases. They are collected in the order of the three
        // sort fields and then by name, which is also their order on the label.
        scope.step([&] {
            Recordset rs = Navigation::executeSQL(
                QStringLiteral("SELECT tbBauphase.Bezeichnung FROM (tbBauphase INNER JOIN "
                               "tbBfnBauBezug ON tbBauphase.BauPhaseID = "
                               "tbBfnBauBezug.BauPhaseID) INNER JOIN tbBefund ON "
                               "tbBefund.BfnID = tbBfnBauBezug.BfnID WHERE ") +
                feature +
                QStringLiteral(" ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, "
                               "tbBauphase.Bezeichnung"));
            for (; !rs.isEOF(); rs.moveNext())
                phases << rs.field(0).toString();
        });
        // Two phases "A" and "B" give "A, B". Without a phase the label gets "keine", so a phase
        // text from an earlier run does not stay behind.
        writeLabelAttribute(scope, entity, definitions, QStringLiteral("Phase"),
                            phases.isEmpty() ? QStringLiteral("keine")
                                             : phases.join(QStringLiteral(", ")));
    }
    scope.step([&] { writebackLog(QStringLiteral("END")); });
    scope.step([&] { doc->setActiveLayout(layout); });
    scope.step([&] {
        wait.reset();
        txtAusgabe->setPlainText(QStringLiteral("Verarbeitung beendet."));
    });
}

// Writes to the first attribute definition whose tag matches exactly and logs the text before and
// after. If no definition matches, nothing is written or logged.
void frmDWGbatcher::writeLabelAttribute(ErrPtnr::Scope &scope, const CadEntityPtr &label,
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
            // With "Grube" on the label and "Pfosten" in the database, "Pfosten !" is written. The
            // next run strips the mark, finds "Pfosten" equal and writes it without the mark. An
            // empty old text never leads to a mark.
            unmarked.remove(QStringLiteral(" !"));
            const QString written =
                !unmarked.isEmpty() && unmarked != text ? text + QStringLiteral(" !") : text;
            writebackLog(tag + QStringLiteral("-> ") + written);
            label->SetBlockAttributeValue(d->ObjectID(), written);
            // Leaves the step's lambda, so a second definition with the same tag is not touched.
            return;
        }
    });
}

// Looks each label's NR up once in the column ALT of Trelmo and replaces it by Neu. With the pairs
// 5 to 6 and 6 to 7, a label 5 becomes 6 in one run, not 7.
void frmDWGbatcher::DWG_ChangeBfnNr()
{
    if (!connectCad())
        return;
    ErrPtnr::Scope scope(QStringLiteral("frmDWGbatcher"),
                         QStringLiteral("Public Sub DWG_ChangeBfnNr()"));
    CadWaitCursor wait;
    CadDocumentPtr doc;
    QString layout;
    const auto need = [&doc] {
        if (!doc)
            throw SedimoError::objectNotSet(QStringLiteral("frmDWGbatcher"));
    };
    scope.step([&] { doc = cadApp->ActiveDocument(); });
    scope.step([&] { cadApp->setVisible(true); });
    scope.step([&] { wait.show(); });
    scope.step([&] {
        need();
        layout = doc->ActiveLayout();
    });
    scope.step([&] {
        need();
        doc->setActiveLayout(doc->ModelSpaceLayout());
    });
    scope.step([&] { SelAllInsertByName(QStringLiteral("VQN-BEF")); });
    const QString list = mHelper::dataFolder() + QLatin1Char('/') + QString::fromLatin1(kRenumberList);
    // The list of an earlier run has to go first, since the loop adds its lines one by one to the
    // same file.
    scope.step([&] {
        if (Navigation::FileExists(list))
            QFile::remove(list);
    });
    QVector<CadEntityPtr> entities;
    scope.step([&] {
        need();
        CadSelectionSetPtr set = doc->SelectionSetsItem(QStringLiteral("All"));
        if (!set)
            throw SedimoError::objectNotSet(QStringLiteral("frmDWGbatcher"));
        entities = set->entities();
    });
    for (const CadEntityPtr &entity : entities) {
        if (scope.left())
            return;
        bool take = false;
        // Layers with "schatt" anywhere in their name, in any case, are left out, for example
        // "Schatten". The test for a block reference with attributes comes before GetAttributes is
        // called below.
        scope.step([&] {
            CadLayerPtr layer = doc->layersItem(entity->Layer());
            if (!layer)
                throw SedimoError::objectNotSet(QStringLiteral("frmDWGbatcher"));
            take = !layer->name().toLower().contains(QStringLiteral("schatt")) &&
                   layer->LayerOn() && !layer->Freeze() &&
                   entity->EntityName().compare(QLatin1String("AcDbBlockReference"),
                                                Qt::CaseInsensitive) == 0 &&
                   entity->hasAttributes();
        });
        if (!take)
            continue;
        CadEntityPtr numberAttribute;
        scope.step([&] {
            for (const CadEntityPtr &a : entity->GetAttributes())
                if (a->TagString() == QLatin1String("NR")) {
                    numberAttribute = a;
                    break;
                }
        });
        if (!numberAttribute)
            continue;
        QString oldNumber;
        scope.step([&] { oldNumber = numberAttribute->TextString().trimmed(); });
        if (oldNumber.isEmpty())
            continue;
        QString newNumber;
        // The number is trimmed but not padded here, unlike in AddBfnPhaseAnsprache: "7" is looked
        // up as "7", so ALT must hold the spelling used on the label.
        scope.step([&] {
            newNumber = Navigation::getSQLResult(QStringLiteral("Neu"), QStringLiteral("Trelmo"),
                                                 Navigation::sqlEqualsText(QStringLiteral("ALT"), oldNumber));
        });
        // Without a replacement the label keeps its number and gets no line in the list.
        if (newNumber.isEmpty())
            continue;
        scope.step([&] {
            mStringFunctions::writeTextFile(oldNumber + QLatin1Char('\t') + newNumber, list, true);
        });
        scope.step([&] { numberAttribute->setTextString(newNumber); });
    }
    scope.step([&] { doc->setActiveLayout(layout); });
    scope.step([&] {
        wait.reset();
        txtAusgabe->setPlainText(QStringLiteral("Verarbeitung beendet."));
    });
}
