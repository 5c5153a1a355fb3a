#pragma once

#include <QString>
#include <QtGlobal>

class ReportContext;
class Recordset;

// The smaller writers the catalogues call inside an entry: the archive
// data, the source list, the detail entries and the row layout's cell.
class CatalogueParts
{
public:
    explicit CatalogueParts(ReportContext &context) : m_ctx(context) {}

    // One cell of the row layout: size 11, the caption and ": ", the value
    // (first character upper case, line breaks as ". ") when it is not
    // empty, then "|".
    void schreibeZelleRTF(const QString &caption, const QString &value);

    // The archive row of a find group (kind 1) or single find (kind 2): one
    // line per filled column, captions bold when boldCaptions. Nothing in
    // the extended variant, or when there is no row.
    void schreibeArchivRTF(qint32 id, qint32 kind, bool boldCaptions);

    // The sources linked to a record, by category: the list form (category,
    // ":", tab, entries, line break; an empty line at the end) or the row
    // form (category, ": ", entries, "; "), the latter adding "Quellen" to
    // the header line. categoryCondition is an SQL fragment of checked ids
    // (" " for all).
    void schreibeQuellenListeRTF(qint32 id, qint32 kind, const QString &categoryCondition,
                                 bool rows);

    // The detail entries of a single find per main category: function (250)
    // when funktion, form (300) when form, all others when eigenschaften;
    // block lines at 11 points, captions bold unless regularCaptions.
    bool FundDetailAusgabeRTF(qint32 fndId, bool regularCaptions, bool funktion,
                              bool eigenschaften, bool form);
    // The same entries as row-layout cells.
    bool FundDetailAusgabeRTFRow(qint32 fndId, bool regularCaptions, bool funktion,
                                 bool eigenschaften, bool form);

private:
    struct DetailGroup
    {
        QString caption; // "Funktion", "Form" or the main category's text
        QString entries; // joined by ", "
    };
    QList<DetailGroup> details(qint32 fndId, bool funktion, bool eigenschaften, bool form);
    void writeDetails(qint32 fndId, bool regularCaptions, bool funktion, bool eigenschaften,
                      bool form, bool rows);

    ReportContext &m_ctx;
};
