#pragma once

#include "core/FieldValue.h"

#include <QList>
#include <QString>

class Recordset;

// The texts a feature's list columns carry (complexes, phases, stratigraphy,
// specifications, dating, description, short designation, finds, trenches,
// quadrants, drawings), made from the rows the database gives for them.
namespace mExportDB {

// The text of one column of the feature bfNr: subName is one of
// "BfnKomplex", "Bauphase", "Beschreibung", "Kurzansprache", "Funde",
// "Einzelfunde", "CAD", "Datierung", "Angabe", "Stratigraphie",
// "Beschreibung&Notiz", "Schnitt", "Quadrant" (compared exactly; any other
// is an error and gives ""). lineBreak stands for the line breaks of the
// listed values, and a CR LF there separates relation groups by lines.
QString getBfnSubQuery(qint32 bfNr, const QString &subName, const QString &lineBreak);

} // namespace mExportDB

// The statements the feature list and the feature catalogue share; each
// binds the feature id and gives an open result (an error otherwise).
namespace BfnSubRows {
// Relation text, related feature number: by relation, then the related
// feature's sort keys.
Recordset relations(qint32 bfnId);
// Kind text, x, y, z, m of every value recorded for the feature (its
// "Angaben": depth, width, ...).
Recordset specifications(qint32 bfnId);
// Quadrant designation, area designation, area kind (1 area, else profile).
Recordset quadrants(qint32 bfnId);
// The drawing names, by name.
Recordset drawings(qint32 bfnId);
} // namespace BfnSubRows

// The rules that turn the rows into the column texts, free of the database.
namespace BfnSubTexts {

using Row = QList<FieldValue>;
using Rows = QList<Row>;

// The first column of each row joined by ", ", first letter upper case and
// every line break (CR LF, CR, LF) as lineBreak; "" without rows or when the
// first row's value is Null or empty.
QString plainList(const Rows &rows, const QString &lineBreak);
// The dating entry's text (Null without entry) and the years.
QString dating(const FieldValue &from, const FieldValue &to, const FieldValue &entry);
// Rows of kind, x, y, z, m: "K1: 12,34 z; K2: keine Angabe".
QString specifications(const Rows &rows);
// Rows of relation, number: groups of equal relations, each closed by "; "
// or, for a CR LF lineBreak, by a line break.
QString relations(const Rows &rows, const QString &lineBreak);
// The description and the note with an empty line between.
QString descriptionAndNote(const FieldValue &memo, const FieldValue &note);

struct Trench
{
    FieldValue number;
    Rows areas; // kind (1 area, else profile), number
};
// "Schnitt 1 - Fläche 2, Profil 1; Schnitt 3" in the configured terms.
QString trenches(const QList<Trench> &trenches);
// Rows of quadrant, area designation, area kind: "Quadrant A: Fläche 1; ".
QString quadrants(const Rows &rows);

} // namespace BfnSubTexts
