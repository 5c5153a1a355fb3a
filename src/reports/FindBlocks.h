#pragma once

#include <QString>
#include <QtGlobal>

class ReportContext;

// The small labelled blocks the catalogues write inside an entry, at the
// caret and in the caller's paragraph layout. A block with nothing to show
// writes nothing, not even its label.
class FindBlocks
{
public:
    explicit FindBlocks(ReportContext &context) : m_ctx(context) {}

    // "Befunde: ", tab, the numbers of the features of a complex or a
    // building phase in parentheses, by their sort keys. Nothing when the
    // group has no feature or its first feature has no number.
    void schreibeKomplexBefundeRTF(qint32 komplexId);
    void schreibeBauphaseBefundeRTF(qint32 bauphaseId);

    // One line of the lookup texts of a single find's material, main and
    // sub-material: all three entries must exist; empty texts are left out.
    void schreibeAnspracheEFRTF(qint32 fndId, bool keinFettdruck = false); // "Material: ", ", "
    void schreibeFndGrpEFRTF(qint32 fndId, bool keinFettdruck = false);   // "Ansprache: ", ", "
    void schreibeFndGrpKoord(qint32 fndId, bool keinFettdruck = false);   // "Ansprache: ", " "

    // "Maße: " and the measures of a single find with their units.
    void schreibeMasseRTF(qint32 fndId, bool keinFettdruck = false);
    // "Materialien: " and the quantities per find-ticket category of a find
    // group, one category per line.
    void schreibeMengenRTF(qint32 fndGrpId, bool keinFettdruck = false);
    // "Zugehörige Funde: " and the single finds linked from this one.
    void schreibeVerkFndTF(qint32 fndId, bool keinFettdruck = false);

private:
    void featureList(const QString &table, const QString &groupColumn, qint32 id);
    void materialLine(qint32 fndId, bool keinFettdruck, const QString &caption,
                      const QString &separator);
    // Size 11 (unless size11 is off), the label (bold unless keinFettdruck)
    // and a tab, bold off, the text.
    void labelled(const QString &label, bool keinFettdruck, const QString &text,
                  bool size11 = true);

    ReportContext &m_ctx;
};
