#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "core/db/TextIndex.h"
#include "search/SearchResultList.h"

// The statements of the simple text search over the diary, the photo log and
// the archive data of find groups and single finds. The typed word reaches
// each statement only as a bound LIKE pattern, so quotes never change what
// the statement does, while % and _ keep their wildcard meaning. Nothing here
// touches the database or a window.
namespace TextSearchStatements {

enum class Kind { Diary, PhotoLog, ArchiveGroups, ArchiveSingleFinds };

// The kind a caller names ("Tagebuch", "Fotobuch", "ArchivGrp",
// "ArchivEFund", compared exactly, letter case included); none for any other
// text.
std::optional<Kind> kindOf(const QString &name);

// What the search depends on besides the word; current() reads the
// program's state.
struct Context
{
    qint32 asgID = 0;          // the current excavation
    bool hasFotobuchArt = true; // the photo log has its kind column
    bool lvx = false;           // user-interface mode 0: owner instead of special exhibitions
    QString likeOpen = QStringLiteral("'%");
    QString likeClose = QStringLiteral("%'");
    // The trigram index's candidate rows of a table's columns (bare names)
    // for the word, as TextIndex::boundCandidates gives them; unset (as by
    // default), or an empty answer, and every row is compared.
    std::function<TextIndex::Bound(const QString &table, const QStringList &columns,
                                   const QString &word)>
        candidates;
    static Context current();
};

struct Statement
{
    QString sql; // the file database's dialect
    QVariantList binds;
};

// The LIKE pattern of the word: the opening and closing wildcards of the
// database kind around it, without the literal's apostrophes.
QString pattern(const QString &word, const Context &context);

// The hits of the kind: id, name and description, in the list's order.
Statement search(Kind kind, const QString &word, const Context &context);
// The rows of the report (diary and photo log; empty sql for the archive
// kinds) under the same condition and order, with the captions as aliases.
Statement report(Kind kind, const QString &word, const Context &context);

// The result list's columns.
QList<SearchResultList::Column> listColumns(Kind kind);

} // namespace TextSearchStatements
