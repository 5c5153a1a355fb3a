// The detail rows of a ware type or sequence: the ticks of the candidate list
// and the overview of the stored details.
#include "frmWarenart.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_waretypes.h"
#include "core/db/Navigation_sql.h"
#include "core/db/clsSmartSQL.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"

#include <QPushButton>
#include <QSignalBlocker>

void frmWarenart::setzeDetails(const QString &ReadWrite)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub setzeDetails(Optional ReadWrite As "
                                              "String = \"read\")"));
    scope.param(QStringLiteral("ReadWrite"), FieldValue(ReadWrite));
    // Without a first-level choice there is no parent, so nothing is ticked, written or deleted,
    // and the button keeps its state.
    if (selDetail[0].isEmpty())
        return;
    // The deeper choice wins: "40" and "41" give parent 41, "40" and an empty second choice give
    // 40. A stored detail is addressed by record key, parent and entry, so reading and writing
    // must use the same rule.
    const qint32 parent = (selDetail[1].isEmpty() ? selDetail[0] : selDetail[1]).toInt();
    const FieldValue key = recordKey();
    const bool wareType = formTyp == 1;
    if (ReadWrite == QLatin1String("read")) {
        scope.step([&] {
            // This return ends only the step. The button is still enabled by the step after it,
            // also for a record without a key or without stored details.
            if (Navigation::isEmptyValue(key))
                return;
            Recordset rows = wareType ? Module1::getFndWADetailsRs(key.toLong(), parent)
                                      : Module1::getFndBFDetailsRs(key.toLong(), parent);
            if (!onRow(rows))
                return;
            // Ids are compared as text with the list's column 0, so that column must hold the
            // plain id. A formatted number there would match nothing.
            QSet<QString> stored;
            for (; !rows.isEOF(); rows.moveNext())
                stored.insert(rows.field(QStringLiteral("FndDetailAuswahlID")).toString());
            // Ticks set here are the stored state, not a user's check: they
            // raise no detail save.
            const QSignalBlocker quiet(LVDetail);
            for (int i = 0; i < LVDetail->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = LVDetail->topLevelItem(i);
                if (stored.contains(item->text(0)))
                    item->setCheckState(0, Qt::Checked);
            }
        });
        scope.step([&] { btnDetailSpeichern->setEnabled(true); });
    } else if (ReadWrite == QLatin1String("write")) {
        scope.step([&] {
            // The key is not tested here. btnDetailSpeichern_Click, which calls this, turns away a
            // new row and saves the record first.
            const qint32 id = key.toLong();
            // Each row is sent to the service whether or not its tick has changed. With parent 41
            // and the rows 51 ticked, 52 blank and 53 ticked, 51 and 53 are set and 52 is deleted.
            // Details below other parents are not touched, as only the listed entries and this one
            // parent are passed.
            for (int i = 0; i < LVDetail->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *item = LVDetail->topLevelItem(i);
                const qint32 entry = item->text(0).toInt();
                if (item->checkState(0) == Qt::Checked) {
                    if (wareType)
                        Module1::setzeFndWADetails(id, parent, entry);
                    else
                        Module1::setzeFndBFDetails(id, parent, entry);
                } else if (wareType) {
                    Module1::deleteFndWADetail(id, parent, entry);
                } else {
                    Module1::deleteFndBFDetail(id, parent, entry);
                }
            }
        });
        scope.step([&] { btnDetailSpeichern->setEnabled(false); });
    }
}

void frmWarenart::writeDataInList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub writeDataInList()"));
    const FieldValue key = recordKey();
    // The list is emptied so that it does not go on showing the details of the record displayed
    // before.
    if (Navigation::isEmptyValue(key)) {
        LVDetailAusgabe->clearAll();
        return;
    }
    const bool wareType = formTyp == 1;
    // Parent 0 asks for the details of all parents. The rows are read by position here: column 0
    // is the parent's text, column 1 the entry's id.
    Recordset pairs;
    scope.step([&] {
        pairs = wareType ? Module1::getFndWADetailsRs(key.toLong(), 0)
                         : Module1::getFndBFDetailsRs(key.toLong(), 0);
    });
    if (scope.left() || !onRow(pairs)) {
        LVDetailAusgabe->clearAll();
        return;
    }
    // Runs of equal parent text, in the order the service gives them.
    QList<std::pair<QString, QStringList>> groups;
    // Only neighbouring rows are joined. (Form, 51), (Form, 52), (Rand, 60) give the two groups
    // Form with 51 and 52, and Rand with 60. A parent text that came back after another one would
    // open a second group, so the grouping depends on the order of the rows.
    for (; !pairs.isEOF(); pairs.moveNext()) {
        const QString parentText = pairs.field(0).toString();
        const QString id = QString::number(Module1::nzLong(pairs.field(1)));
        if (groups.isEmpty() || groups.last().first != parentText)
            groups.append({parentText, {}});
        groups.last().second.append(id);
    }
    const QString table =
        wareType ? QStringLiteral("tbWarenDetails") : QStringLiteral("tbRestBearbSchritteDetails");
    const QString keyColumn =
        wareType ? QStringLiteral("WarenartID") : QStringLiteral("RestSchrittID");
    mHelper::ValueTable headers;
    // Two columns, caption in row 0 and width in row 1; the second has no caption and width 0.
    headers.resize(0, 1, 0, 1);
    headers.at(0, 0) = FieldValue(QStringLiteral("Eigenschaften"));
    headers.at(0, 1) = FieldValue(1000);
    headers.at(1, 0) = FieldValue(QString());
    headers.at(1, 1) = FieldValue(0);
    // Handed to the fill as !first: false for the first group, true for the following ones, which
    // go into the same list under their own parent text. It is cleared only after a fill has come
    // through, so a failed first group leaves the next one to start the list.
    bool first = true;
    for (const auto &group : groups) {
        // Named references, not a structured binding: a lambda may not capture one in C++17.
        const QString &parentText = group.first;
        const QStringList &ids = group.second;
        scope.step([&] {
            // One statement per group. For ware type 7 and the ids 51 and 52 the condition joins
            // tbAuswahl to tbWarenDetails by FndDetailAuswahlID and keeps WarenartID = 7 and
            // AuswahlID IN (51, 52). The ids are never an empty list, because a group is created
            // together with its first id.
            clsSmartSQL sql;
            sql.Reset();
            sql.AddTable(QStringLiteral("tbAuswahl"));
            sql.AddTable(table);
            sql.AddField(QStringLiteral("AuswahlKategorie"), QStringLiteral("tbAuswahl"));
            sql.ClearWhereClause();
            // The ids are whole numbers the service read from the database.
            sql.AddComplexWhereClause(QStringLiteral("tbAuswahl.AuswahlID = ") + table +
                                          QStringLiteral(".FndDetailAuswahlID AND ") + table +
                                          QLatin1Char('.') + keyColumn + QStringLiteral(" = ") +
                                          QString::number(key.toLong()) +
                                          QStringLiteral(" AND tbAuswahl.AuswahlID IN (") +
                                          ids.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                      0);
            sql.AddOrderClause(QStringLiteral("LastChange"), false, table);
            Navigation::fillListWithRsOH(Navigation::executeSQL(sql.SQL()), LVDetailAusgabe,
                                         headers, 0, parentText, !first, true, false, 0, true,
                                         true);
            first = false;
        });
        // Once the scope is left, the remaining groups are skipped; those already filled stay in
        // the list.
        if (scope.left())
            return;
    }
}
