#pragma once

#include "core/FieldValue.h"
#include "reports/BatchedLookup.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

class Recordset;
class ReportContext;

// What the detail and archive writers read of the records a catalogue is
// about to write, a batch of records per statement (bound ids). A catalogue
// announces its records in their order for as long as a Scope lives; the
// writers then take their values from here, and a record that was not
// announced is read alone.
class CatalogueReads
{
public:
    // A detail row of a single find in its stored order: the main entry's
    // text, the entry and the main entry's category number.
    struct DetailRow
    {
        QString main;
        qint32 id = 0;
        FieldValue kind;
    };
    // An entry of the find, in the order of its text.
    struct Entry
    {
        qint32 id = 0;
        FieldValue sort;
        QString text;
    };
    struct FindDetails
    {
        QList<DetailRow> rows;
        QList<Entry> byText;
    };
    // The columns of a find's archive row; empty when it has none.
    using ArchiveRow = QList<FieldValue>;
    // A measure of a find: its name, value and unit.
    struct Measure
    {
        FieldValue name;
        FieldValue value;
        FieldValue unit;
    };
    // A find's measures in the order of their names' sort numbers.
    using Measures = QList<Measure>;

    CatalogueReads();

    void expectDetails(const QList<qint32> &fndIds) { m_details.expect(fndIds); }
    // kind: 1 find groups, 2 single finds.
    void expectArchive(qint32 kind, const QList<qint32> &ids);
    void expectMeasures(const QList<qint32> &fndIds) { m_measures.expect(fndIds); }

    FindDetails details(qint32 fndId) { return m_details.value(fndId); }
    ArchiveRow archive(qint32 id, qint32 kind);
    Measures measures(qint32 fndId) { return m_measures.value(fndId); }

    // The ids in the column (its name in upper case) of the rows from the
    // first on, in their order; none without the column.
    static QList<qint32> idsOf(const Recordset &rs, const QString &upperColumn);

    static QHash<qint32, FindDetails> readDetails(const QList<qint32> &fndIds);
    static QHash<qint32, ArchiveRow> readArchive(qint32 kind, const QList<qint32> &ids);
    // A read that fails gives no measures, as a find without any.
    static QHash<qint32, Measures> readMeasures(const QList<qint32> &fndIds);

    // The reads the context's writers use while it lives; the one before
    // comes back at its end.
    class Scope
    {
    public:
        Scope(ReportContext &context, CatalogueReads &reads);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        ReportContext &m_ctx;
        CatalogueReads *m_previous;
    };

private:
    BatchedLookup<FindDetails> m_details;
    BatchedLookup<ArchiveRow> m_groupArchive;
    BatchedLookup<ArchiveRow> m_findArchive;
    BatchedLookup<Measures> m_measures;
};

// The smaller writers the catalogues call inside an entry: the archive
// data, the source list, the detail entries and the row layout's cell. They
// append at the insertion point and leave bold off.
class CatalogueParts
{
public:
    explicit CatalogueParts(ReportContext &context) : m_ctx(context) {}

    // One cell of the row layout: size 11, the caption and ": ", the value
    // (first character upper case, line breaks as ". "), then "|". The
    // caller's value comes back with its first character upper case.
    void schreibeZelleRTF(const QString &caption, QString &value);
    void schreibeZelleRTF(const QString &caption, const QString &value);

    // The archive row of a find group (kind 1) or single find (kind 2): one
    // line per filled column, "caption: " and a tab, captions bold when
    // boldCaptions, at the caller's size. A location id that names no entry
    // leaves out that line only. Nothing in the extended variant, or when
    // there is no row; of several rows the one read first counts. The lines
    // are composed before any is written, so a repeated call after an error
    // writes each line once.
    void schreibeArchivRTF(qint32 id, qint32 kind, bool boldCaptions);

    // The paths of the sources linked to a record, by category: per category
    // "category:" and a tab, the paths joined by ", ", a line break, and an
    // empty line after the last (block form); or "category: ", the paths and
    // "; " (compact form, which also adds "Quellen" to the header line).
    // categoryCondition is an SQL fragment the thumbnail writer built from
    // category ids it parsed as integers (" " for all).
    void schreibeQuellenListeRTF(qint32 id, qint32 kind, const QString &categoryCondition,
                                 bool rows);

    // The detail entries of a single find, grouped by their main category's
    // text, in descending order of the category number (so form 300 before
    // function 250); property groups are captioned with that text, form and
    // function groups "Form" and "Funktion" once per call. Block lines or
    // row-layout cells at 11 points; captions bold unless regularCaptions.
    // Nothing, and no format changed, without entries of the kinds asked
    // for. True when written to its end.
    bool FundDetailAusgabeRTF(qint32 fndId, bool regularCaptions, bool funktion,
                              bool eigenschaften, bool form);
    bool FundDetailAusgabeRTFRow(qint32 fndId, bool regularCaptions, bool funktion,
                                 bool eigenschaften, bool form);

    // The detail filter of the three options, in the recordset filter
    // grammar; "" for none.
    static QString detailFilter(bool funktion, bool eigenschaften, bool form);

private:
    struct DetailGroup
    {
        qint32 kind = 0;  // the category number of its first row
        QString caption;  // the main category's text
        QList<qint32> ids; // its entries
        QString entries;  // their texts, joined by ", "
    };
    QList<DetailGroup> details(qint32 fndId, bool funktion, bool eigenschaften, bool form);
    void writeDetails(qint32 fndId, bool regularCaptions, bool funktion, bool eigenschaften,
                      bool form, bool rows);

    ReportContext &m_ctx;
};
