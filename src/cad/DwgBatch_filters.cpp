// The selection sets of the open drawing: each procedure replaces the set of
// its name by one filled with the entities that pass its filter (block
// labels by name, multileaders, lines, polylines, a layer's entities, single-
// and multiline texts). A failing step goes to the error dialog.

#include "DwgBatch.h"

#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/mStringFunctions.h"

void DwgBatch::Select_All_Filter(const QString &setName, const QVector<CadFilterPair> &pairs)
{
    ErrPtnr::Scope scope(DwgBatch::errorSource(),
                         QStringLiteral("Sub Select_All_Filter()  "));
    CadDocumentPtr doc;
    scope.step([&] {
        if (!cadApp)
            throw SedimoError::objectNotSet(DwgBatch::errorSource());
        doc = cadApp->ActiveDocument();
    });
    scope.step([&] {
        if (!doc)
            throw SedimoError::objectNotSet(DwgBatch::errorSource());
        // Only the set of exactly that name is replaced.
        for (qint32 i = doc->SelectionSetsCount() - 1; i >= 0; --i) {
            CadSelectionSetPtr set = doc->SelectionSetsItem(i);
            if (set->name() == setName) {
                set->Delete();
                break;
            }
        }
    });
    QVector<qint16> codes;
    QVariantList values;
    scope.step([&] {
        codes.clear();
        values.clear();
        for (const CadFilterPair &p : pairs) {
            codes << p.code;
            values << p.value;
        }
    });
    scope.step([&] {
        if (!doc)
            throw SedimoError::objectNotSet(DwgBatch::errorSource());
        CadSelectionSetPtr set = doc->SelectionSetsAdd(setName);
        set->Select(5, QVariant(), QVariant(), codes, values);
    });
}

void DwgBatch::SelAllInsertByName(const QString &blockNames)
{
    if (blockNames.isEmpty())
        return;
    QVector<CadFilterPair> pairs{{-4, QStringLiteral("<AND")},
                                 {0, QStringLiteral("Insert")},
                                 {-4, QStringLiteral("<OR")}};
    for (const QString &name : mStringFunctions::splitToArray(blockNames, QStringLiteral(";")))
        pairs.push_back({2, name});
    pairs.push_back({-4, QStringLiteral("OR>")});
    pairs.push_back({-4, QStringLiteral("AND>")});
    Select_All_Filter(QStringLiteral("All"), pairs);
}

void DwgBatch::SelAllMLByName()
{
    Select_All_Filter(QStringLiteral("All"), {{0, QStringLiteral("Multileader")}});
}

void DwgBatch::SelAllLine()
{
    Select_All_Filter(QStringLiteral("Lines"), {{0, QStringLiteral("LINE")}});
}

void DwgBatch::SelAllPolyLine()
{
    Select_All_Filter(QStringLiteral("Polylines"), {{0, QStringLiteral("*POLYLINE")}});
}

void DwgBatch::SelAllOnLayer(const QString &layerName)
{
    Select_All_Filter(QStringLiteral("LayerSSL"), {{8, layerName}});
}

void DwgBatch::SelAllText()
{
    Select_All_Filter(QStringLiteral("Text"), {{0, QStringLiteral("TEXT")}});
}

void DwgBatch::SelAllMText()
{
    Select_All_Filter(QStringLiteral("MText"), {{0, QStringLiteral("MTEXT")}});
}
