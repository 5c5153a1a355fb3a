#pragma once

#include "core/FieldValue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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

namespace mExportDB {

// The texts getBfnSubQuery gives, for every feature at once: a list of many
// features reads each key with one statement (the trenches with two) instead
// of one or more per feature. text(bfNr, key, lineBreak) answers what
// getBfnSubQuery(bfNr, key, lineBreak) answers. The constructor reads the
// keys named, each one of getBfnSubQuery's; a failed read or another key
// throws SedimoError for the list's own error dialog, as does text() for a
// key that was not read.
class BfnSubQueryTexts
{
public:
    explicit BfnSubQueryTexts(const QStringList &keys);
    QString text(qint32 bfNr, const QString &key, const QString &lineBreak) const;

private:
    QHash<QString, QHash<qint32, BfnSubTexts::Rows>> m_rows;
    QHash<qint32, QList<BfnSubTexts::Trench>> m_trenches;
    bool m_trenchesRead = false;
};

} // namespace mExportDB
