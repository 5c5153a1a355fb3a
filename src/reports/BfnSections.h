#pragma once

#include "core/FieldValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class ReportContext;
class Recordset;

// The named sections of a feature's catalogue entry (complexes, phases,
// stratigraphy, details, dating, description, recording date, short
// description, find groups, single finds, trenches, quadrants, drawings),
// each read by the writer itself and written at the caret as a captioned
// line (block layout) or as one cell closed by "|" whose name goes into the
// header line (row layout).
class BfnSections
{
public:
    explicit BfnSections(ReportContext &context) : m_ctx(context) {}

    // subName is one of "BfnKomplex", "Bauphase", "Stratigraphie", "Angabe",
    // "Datierung", "Beschreibung", "Befunddatum", "Kurzansprache", "Funde",
    // "Einzelfunde", "Schnitt", "Quadrant", "CAD" (compared exactly); any
    // other name writes nothing. KeinFettdruck: captions in regular type.
    // BfnBackets: related feature numbers of the stratigraphy in
    // parentheses.
    void schreibeBfnSubQueryRTF(qint32 bfNr, const QString &subName, bool KeinFettdruck = false,
                                bool asRows = false, bool BfnBackets = true);

    // The name of the location cell: "Einteilung" for quadrants, else
    // "Lokalisierung".
    static QString locationCaption(bool quadrants);
    // The empty location cell of the row layout for a feature whose scheme
    // has none of this kind, when the run holds both schemes.
    void emptyLocationCell(bool quadrants);

private:
    // A section of single values joined by ", " under the column's alias.
    void listSection(Recordset &rs, const QString &alias);
    void listValues(const QList<FieldValue> &values, const QString &alias);
    void dating(qint32 bfNr);
    void details(Recordset &rs);
    void stratigraphy(Recordset &rs, bool brackets);
    // Trenches with their areas and profiles, or quadrants with their
    // feature areas.
    void location(Recordset &rs, bool quadrants);
    // Bold on (unless regular captions), the text, bold off.
    void caption(const QString &text);
    // The empty cell of the row layout with its name in the header line;
    // nothing in the block layout.
    void emptyCell(const QString &name);
    // The end of a value: "|" in the row layout, a line break in the block.
    QString closing() const;

    // What the sections read of the feature's own row: read once while the
    // writer writes the same feature.
    struct FeatureRow
    {
        qint32 id = 0;
        bool read = false;
        bool found = false;
        FieldValue memo, recorded, from, to;
        FieldValue datingText;  // Null without a dating entry
        FieldValue shortEntry;  // Null without a short-description entry
        FieldValue shortText;   // with its parent's text in front
    };
    const FeatureRow &featureRow(qint32 bfNr);

    ReportContext &m_ctx;
    FeatureRow m_row;
    bool m_rows = false;
    bool m_regular = false;
};
