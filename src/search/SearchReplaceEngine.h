#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class Connection;
class Recordset;
class Transaction;

// One text column of one record in which the search text occurs.
struct clsSearchTable
{
    QString fieldName;  // the column as the catalogue names it
    qint32 itemID = 0;  // the record's id (the kind's first column)
    QString itemName;   // the kind's second column, "" for Null
    QString itemText;   // the whole text as the search read it
    QString TableName;  // the table without its "tb" prefix ("Befund")
    QString tbIDName;   // the id column
    qint32 itemID_2 = -1; // the second key, -1 when the kind has none
    QString tbIDName_2;   // its column, "" when none
};

// The record kinds that search and replace reaches across the whole
// database, and the search and the writing of one hit without any widget.
namespace SearchReplace {

struct SearchKind
{
    int box;          // 1..8; 0 for "Fundmengen", searched together with box 2
    QString caption;  // the check box's caption, which names the kind
    int right;        // the user right that enables the box (0: that of box 2)
    QString table;
    QStringList columns;  // read in this order: the id first, then the name
    int secondKey;        // index of the second key column, 0 for none
    // The columns searched: the text columns of the table among those read,
    // never an id, never a number.
    QStringList textColumns;
};

// The eight boxes in box order, then "Fundmengen".
const QList<SearchKind> &kinds();
// The kind of a caption ("Befunde", ..., "Fundmengen"); nullptr when unknown.
const SearchKind *kindOf(const QString &caption);
// The kinds the search visits for the checked boxes (index 1..8 of checked),
// in the window's control order 8 to 1, then "Fundmengen" with box 2.
QList<const SearchKind *> visitOrder(const bool checked[9]);

// Whether the text holds the search text (every text holds the empty one);
// case-sensitive or not.
bool matches(const QString &text, const QString &search, bool caseSensitive);
// The text with every occurrence of the search text replaced; an empty
// search text leaves it as it is.
QString replaced(const QString &text, const QString &search, const QString &replacement,
                 bool caseSensitive);

// The title parts.
QString searchTitle(qint32 count, qint32 position);
QString replaceTitle(qint32 count, qint32 replaced);
QString baseTitle();
// The action text of the audit row, "Suchen Ersetzen <search> -> <replacement>",
// fitted to the log's column with both terms visible.
QString auditAction(const QString &search, const QString &replacement);

// The outcome of writing one hit.
enum class HitWrite {
    Written, // the column holds the new text, with LastChange and its audit row
    Skipped  // the record is gone or its text no longer holds the search text
};

class SearchReplaceEngine
{
public:
    // The hit list (position 1 is hits[0]), the current position and the
    // replacements since the last search or since "alle ersetzen" began.
    QList<clsSearchTable> hits;
    qint32 position = 0;
    qint32 replaceCount = 0;

    // The rows of a kind (the caption, or "Fundmengen"), all of them without
    // order; a closed recordset when the query failed and the user left the
    // error dialog.
    Recordset getRecordSet(const QString &kindName) const;
    // Appends the hits of the kind's rows and closes the recordset.
    void getTxtFields(const SearchKind &kind, Recordset &rs, const QString &search,
                      bool caseSensitive);
    // Rebuilds the hit list for the checked boxes (index 1..8).
    void getTablesToSearch(const bool checked[9], const QString &search, bool caseSensitive);
    // Empties the hit list and the counter.
    void resetCollection();

    const clsSearchTable *current() const;

    // Writes the replacement of the hit in one transaction: the current text
    // is read again; unchanged since the search or still holding the search
    // text, it gets the replacement (a record number also its sort keys),
    // LastChange and an audit row; otherwise nothing is written. A text
    // longer than its column takes is refused. Throws on a refusal (nothing
    // written then).
    static HitWrite writeHit(const clsSearchTable &hit, const QString &search,
                             const QString &replacement, bool caseSensitive);

    // Set by the first confirmed replacement, for the rest of the program
    // run.
    static bool replacementFlag();
    static void setReplacementFlag();
    // Test support.
    static void resetReplacementFlagForTests();
};

// "alle ersetzen" writes its hits in batches: each hit with its audit row in
// a savepoint of its own inside one transaction per batch, so a thousand
// hits cost a few commits instead of a thousand. A hit that fails is rolled
// back alone; commit() stores the hits written so far.
class ReplaceBatch
{
public:
    // Hits per commit.
    static constexpr int Size = 100;

    ReplaceBatch();
    ~ReplaceBatch(); // rolls back what was not committed
    ReplaceBatch(const ReplaceBatch &) = delete;
    ReplaceBatch &operator=(const ReplaceBatch &) = delete;

    // writeHit inside the batch (the batch's transaction begins with its
    // first hit).
    HitWrite write(const clsSearchTable &hit, const QString &search, const QString &replacement,
                   bool caseSensitive);
    // Hits written since the last commit.
    qint32 pending() const { return m_pending; }
    bool full() const { return m_pending >= Size; }
    // Commits the hits written; throws when the database refuses, and then
    // none of them is stored.
    void commit();

private:
    std::shared_ptr<Connection> m_conn;
    std::unique_ptr<Transaction> m_tx;
    qint32 m_pending = 0;
};

} // namespace SearchReplace
