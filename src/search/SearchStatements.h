#pragma once

#include "core/db/clsSmartSQL.h"

#include <QList>
#include <QString>

// The statements of one search run, built from a copy of the collected
// criteria (SearchSQL) for one kind: 1 features, 2 find groups, 3 single
// finds, 4 sources, 5 museum objects. The window runs them; nothing here
// touches the database, so every statement is built and checked without a
// window.

// What a run depends on besides the criteria. current() reads the logged-in
// user's museum right, the schema flags, the registry switch, the
// coordinate choices are the window's own and default to local.
struct SearchRunContext
{
    bool museumRight = false; // right 28
    bool existsMusObj = false;
    bool existsShapes = false;
    bool useFuPu = false;
    bool localCoordsFnd = true; // OptKoordFnd(0)
    bool localCoords = true;    // OptKoord(0)
    QString ncBefundnotiz = QStringLiteral("Notiz");
    QString ncAusgrabung = QStringLiteral("Ausgrabung");
    QString ncSchnitt = QStringLiteral("Schnitt");
    QString ncKomplex = QStringLiteral("Komplex");

    static SearchRunContext current();
};

// One column of a result list: caption (also the column's key) and width
// in twips; a width of 1 hides the column. A header table ends with one
// empty row.
struct SearchHeaderRow
{
    QString caption;
    int width = 0;
    bool operator==(const SearchHeaderRow &o) const
    {
        return caption == o.caption && width == o.width;
    }
};
using SearchHeaderTable = QList<SearchHeaderRow>;

// A lookup's text as a column of a result: the column of the row of table
// (under alias) whose key equals the record's reference. A record whose
// lookup or detail row is missing (master data of another installation, a
// Null reference) keeps its row with the text empty, as an outer join
// gives it; the condition never leaves a record out.
QString lookupValue(const QString &column, const QString &table, const QString &alias,
                    const QString &key, const QString &reference);

// A configured term as the alias of an output column: a quoted name, so
// that a term holding "]" or a quote stays one name.
QString searchTermAlias(const QString &column, const QString &term);

// True when the statement names the table as a whole name outside its text
// literals and quoted names: "tbQuellenBezug" does not name "tbQuelle", a
// typed 'tbBefund' names nothing, and letter case counts ("tbEfund" is not
// "tbEFund"). A statement that does not split into tokens names nothing.
bool namesTable(const QString &statement, const QString &table);

// Hides the records of the museum-entry excavations (FndStID -1) from a
// user without the museum right wherever the museum-object table exists.
// Kinds 1-4; museum objects themselves are never filtered.
void applyMuseumEntryRule(clsSmartSQL &builder, int kind, const SearchRunContext &context);

// The joins that tie the criteria of the other kinds to the kind sought,
// each added when the statement built so far names that kind's table.
// A join of tbBefund also leaves out the placeholder feature, so that what
// is listed is what was counted.
void addLinkJoins(clsSmartSQL &builder, int kind);

struct SearchStatements
{
    int kind = 0;
    bool countOnly = true;
    // Count-only: the distinct key statement and its count.
    QString keySQL;
    QString countSQL;
    // Listing: the list's statement and its header table.
    QString listSQL;
    SearchHeaderTable header;
    // Listing: the output recordset's statement (features, sources).
    QString outputSQL;
    // Listing: the statement handed to the record window.
    QString ResultSQL;
    // Listing: shapes or coordinates of the result (kinds 1-3).
    QString MapSQL;
    // Listing of single finds: the total quantity ("Summe").
    QString totalSQL;
    // Single finds, both modes: the run's statement without DISTINCT.
    QString EFundIDSQL;
    // Listing of kinds 1-3 with the registry link on: FndStID, FuPuID.
    QString fupuSQL;
    // Count-only of kinds 1 and 2: the id column of "Ergebnis speichern".
    QString saveIdSQL;
};

SearchStatements buildSearchStatements(const clsSmartSQL &searchSQL, int kind, bool countOnly,
                                       const SearchRunContext &context);

// The count statement over a distinct key statement: the number without
// fetching the ids.
QString countStatement(const QString &keyStatement);
