// The label of a lookup entry copied into the descriptions of the records
// that use it, so its meaning survives a remapping or removal of the entry.
// Every statement is recorded in Stammzuordnung.sql like the remapping's.
#include "frmACADShow.h"
#include "frmACADShow_remap.h"

#include "core/ErrPtnr.h"
#include "core/Navigation_lookup.h"
#include "core/db/SqlQuote.h"

#include <QStringList>

namespace AcadLabels {

// The beginning of a category's label and how many ancestors it names.
struct Kind
{
    qint32 category;
    const char *word;
    int ancestors;
};

const Kind kKinds[] = {
    {1, "[Datierung: ", 1},     {2, "[Grabungsart: ", 0}, {9, "[Ansprache: ", 1},
    {34, "[Material: ", 2},     {250, "[Funktion: ", 1},  {300, "[Form: ", 1},
    {400, "[Eigenschaft: ", 2},
};

// A description column and the condition (the entry's id for %1) choosing
// the records whose description takes the label.
struct Target
{
    qint32 category;
    const char *table;
    const char *memo;
    const char *chosenBy;
};

// Functions, forms and properties reach the finds through their detail rows'
// sub entries. The condition is written once for every kind: the file
// database's join UPDATE has no SQLite or PostgreSQL form; a find takes the
// label once however many of its detail rows hold the entry.
constexpr const char *kByDetail =
    "EXISTS (SELECT 1 FROM tbFundDetails WHERE FndDetailFndID = tbEFund.FndID AND "
    "FndDetailAuswahlID = %1)";

// In the order their statements run.
const Target kTargets[] = {
    {1, "tbBefund", "BfnMemo", "BfnDatierung = %1"},
    {1, "tbEFund", "FndMemo", "FndDatierung = %1"},
    {1, "tbAusgrab", "AsgBemerkung", "AsgDatierung = %1"},
    {1, "tbFundGrp", "FndMemo", "FndDatierungVon = %1"},
    {1, "tbFundGrp", "FndMemo", "FndDatierungBis = %1"},
    {1, "tbBauphase", "BauphaseMemo", "BauPhaseDatierung = %1"},
    {2, "tbAusgrab", "AsgBemerkung", "AsgGrabungsart = %1"},
    {9, "tbBefund", "BfnMemo", "BfnKurzansprache = %1"},
    {34, "tbEFund", "FndMemo", "(FndMaterialHaupt = %1 OR FndMaterialUnter = %1)"},
    {250, "tbEFund", "FndMemo", kByDetail},
    {300, "tbEFund", "FndMemo", kByDetail},
    {400, "tbEFund", "FndMemo", kByDetail},
};

// The append and the set statement of one target. The label is worked out
// anew for each text, as the entry's texts are read when it is built; it
// stands in a quoted literal, so an apostrophe in it is stored as typed.
void copyLabel(frmACADShow *w, ErrPtnr::Scope &scope, const Target &t, qint32 category, qint32 id)
{
    using AcadRemap::Statement;
    const QString table = QLatin1String(t.table);
    const QString memo = QLatin1String(t.memo);
    const QString chosenBy = QString::fromLatin1(t.chosenBy).arg(id);
    const Statement append = [=](const QString &time, bool) {
        const QString label = w->getAuswahlLabel(category, id);
        return AcadRemap::updateStatement(
            table, memo,
            memo + QStringLiteral(" & ") + Navigation::sqlQuote(QStringLiteral("\r\n\r\n") + label),
            time,
            QLatin1Char('(') + memo + QStringLiteral(" IS NOT NULL AND ") + memo +
                QStringLiteral(" NOT LIKE '') AND ") + chosenBy);
    };
    const Statement set = [=](const QString &time, bool) {
        const QString label = w->getAuswahlLabel(category, id);
        return AcadRemap::updateStatement(table, memo, Navigation::sqlQuote(label), time,
                                          QLatin1Char('(') + memo + QStringLiteral(" IS NULL OR ") +
                                              memo + QStringLiteral(" LIKE '') AND ") + chosenBy);
    };
    AcadRemap::runAndLog(scope, {append, set});
}

} // namespace AcadLabels

void frmACADShow::appendAuswahlToMemo(qint32 category, qint32 id)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Sub appendAuswahlToMemo(iKat As Long, ID As Long)"));
    if (category == 1) {
        scope.step([&] { appendDatierungToMemo(category, id); });
        return;
    }
    for (const AcadLabels::Target &t : AcadLabels::kTargets) {
        if (t.category != category || scope.left())
            continue;
        AcadLabels::copyLabel(this, scope, t, category, id);
    }
}

void frmACADShow::appendDatierungToMemo(qint32 category, qint32 id)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Sub appendDatierungToMemo(iKat As Long, ID As Long)"));
    if (category != 1)
        return;
    for (const AcadLabels::Target &t : AcadLabels::kTargets) {
        if (t.category != 1 || scope.left())
            continue;
        AcadLabels::copyLabel(this, scope, t, category, id);
    }
}

QString frmACADShow::getAuswahlLabel(qint32 category, qint32 id)
{
    ErrPtnr::Scope scope(
        this,
        QStringLiteral("Public Function getAuswahlLabel(iKat As Long, ID As Long) As String"));
    QString label;
    scope.step([&] {
        for (const AcadLabels::Kind &k : AcadLabels::kKinds) {
            if (k.category != category)
                continue;
            QStringList texts{Navigation::getAuswahlText(id)};
            qint32 e = id;
            for (int i = 0; i < k.ancestors; ++i) {
                e = getParentID(e, QStringLiteral("tbAuswahl"));
                if (e == 0)
                    break;
                texts.prepend(Navigation::getAuswahlText(e));
            }
            label = QLatin1String(k.word) + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
            return;
        }
    });
    return label;
}
