/*
 * Builds the rows of the map window's layer list and finds the search entry among them. Every
 * build clears the widget, so what has to outlast it is kept in State: the kind and label checks
 * by row, and position and check of the trailing entries. searchEntryPosition relies on a position
 * that fillLayerList stored, so the list must be built first.
 */
#include "MapLayerList.h"

#include "core/Module1_state.h"

#include <QComboBox>
#include <QListWidget>

namespace MapLayerList {

namespace {

QListWidgetItem *addEntry(QListWidget *list, const QString &text, bool checked, int code = 0)
{
    // Constructing the item with the list appends it and makes the list its owner.
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // Entries without a kind code leave the role unset, so reading it as an int gives 0.
    if (code > 0)
        item->setData(Qt::UserRole, code);
    return item;
}

// Adds a trailing entry that remembers its state: checked at the first
// build, then as the user left it.
void addRemembered(QListWidget *list, const QString &text, qint32 (&entry)[2])
{
    QListWidgetItem *item = addEntry(list, text, true);
    // The item is already in the list, so the count is its position from 1. With 9 kinds and no
    // server layers, 18 rows and the search entry come first, and "Binnenkonturen" gets 20.
    const qint32 position = list->count();
    // Position 0 marks the first build. Later the position is taken anew, as the number of server
    // layers may have changed, while the check comes from entry[1].
    if (entry[0] != 0) {
        entry[0] = position;
        item->setCheckState(entry[1] != 0 ? Qt::Checked : Qt::Unchecked);
    } else {
        entry[0] = position;
        entry[1] = 1;
    }
}

} // namespace

QList<Kind> kindTable(bool findSpotVariant)
{
    const QString asg = Module1::ncAusgrabungsbezeichnung();
    // The order here is the row order, and layerChecks is indexed by row, not by code: code 11
    // stands in the fifth row.
    const QList<Kind> all = {
        {QStringLiteral("Bodendenkmal (Polygon)"), 1},
        {asg + QStringLiteral(" (Polygon)"), 2},
        {Module1::ncSchnitt() + QStringLiteral(" (Polygon)"), 3},
        {Module1::ncFlaeche() + QStringLiteral(" (Polygon)"), 4},
        {QStringLiteral("Profilschnitt (Linie)"), 11},
        {QStringLiteral("Befund (Polygon)"), 5},
        {QStringLiteral("Fundstelle (Punkt)"), 6},
        {asg + QStringLiteral(" (Punkt)"), 7},
        {QStringLiteral("Befund (Punkt)"), 8},
        {QStringLiteral("Fund (Punkt)"), 9},
        {QStringLiteral("Einzelfund (Punkt)"), 10},
    };
    if (findSpotVariant)
        return all;
    QList<Kind> table;
    for (const Kind &k : all)
        if (k.code != 1 && k.code != 6)
            table.append(k);
    return table;
}

void fillLayerList(QListWidget *list, QComboBox *cbObjektAuswahl, State &state,
                   const Variant &variant, const QString &serverLayers)
{
    state.layerListBuilding = true;
    const QList<Kind> table = kindTable(variant.findSpotVariant);
    const int n = int(table.size());
    // Filled only while empty, so a later build keeps the user's choice.
    if (cbObjektAuswahl && cbObjektAuswahl->count() == 0) {
        for (const Kind &k : table)
            cbObjektAuswahl->addItem(k.caption, k.code);
        cbObjektAuswahl->setCurrentIndex(0);
    }
    // The checks are made anew for an empty list or another kind count: going from 11 kinds to 9
    // makes the stored 22 differ from 18. Kinds start checked, labels unchecked.
    if (list->count() == 0 || state.layerChecks.size() != 2 * n) {
        state.layerChecks = QVector<bool>(2 * n, false);
        for (int i = 0; i < n; ++i)
            state.layerChecks[i] = true;
        if (variant.cityVariant)
            state.layerChecks[0] = false;
    }
    list->clear();
    for (int i = 0; i < n; ++i)
        addEntry(list, table.at(i).caption, state.layerChecks.at(i), table.at(i).code);
    // Label checks follow the kind checks: with n = 9 the label of row 0 is at index 9.
    for (int i = 0; i < n; ++i)
        addEntry(list, QStringLiteral("Text - ") + table.at(i).caption, state.layerChecks.at(n + i),
                 table.at(i).code);
    if (!serverLayers.isEmpty()) {
        const QStringList names = serverLayers.split(QLatin1Char(','));
        if (!names.first().isEmpty())
            for (const QString &name : names)
                addEntry(list, name, true);
    }
    // Like the server layers, this entry is checked again at every build; its state is not
    // remembered.
    addEntry(list, QStringLiteral("Objekte aus Suche"), true);
    addRemembered(list, QStringLiteral("Binnenkonturen"), state.innerContourEntry);
    if (variant.hasGeoPic)
        addRemembered(list, QStringLiteral("GeoPics"), state.geoPicEntry);
    list->update();
    state.layerListBuilding = false;
}

int searchEntryPosition(const QListWidget *list, const State &state)
{
    // The inner-contour entry follows it at once.
    if (state.innerContourEntry[0] > 1 && state.innerContourEntry[0] <= list->count())
        return state.innerContourEntry[0] - 1;
    return 0;
}

} // namespace MapLayerList
