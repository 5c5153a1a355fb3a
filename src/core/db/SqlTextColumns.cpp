#include "core/db/SqlTextColumns.h"

#include "core/db/Schema.h"

#include <QHash>
#include <QString>

namespace SqlTextColumns {

namespace {

Kind kindOfType(Schema::ColType type)
{
    return type == Schema::ColType::Text || type == Schema::ColType::Memo ? Kind::Text
                                                                          : Kind::NotText;
}

// Every column name of the definition (lower case) with the kind most of
// its tables give it; Unknown where as many say text as not. (mGUID is a
// text in one log table that copies other rows' identities.)
const QHash<QString, Kind> &kindsByName()
{
    static const QHash<QString, Kind> byName = [] {
        QHash<QString, int> votes; // + text, - not text
        for (const Schema::Table &t : Schema::tables()) {
            for (const Schema::Column &c : t.columns)
                votes[c.name.toLower()] += kindOfType(c.type) == Kind::Text ? 1 : -1;
        }
        QHash<QString, Kind> out;
        for (auto it = votes.cbegin(); it != votes.cend(); ++it)
            out.insert(it.key(), it.value() > 0   ? Kind::Text
                                 : it.value() < 0 ? Kind::NotText
                                                  : Kind::Unknown);
        return out;
    }();
    return byName;
}

} // namespace

Kind kindOf(const QString &table, const QString &column)
{
    if (!table.isEmpty()) {
        if (const Schema::Table *t = Schema::table(table)) {
            if (const Schema::Column *c = t->column(column))
                return kindOfType(c->type);
        }
    }
    return kindsByName().value(column.toLower(), Kind::Unknown);
}

} // namespace SqlTextColumns
