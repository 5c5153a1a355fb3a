#pragma once

#include "reports/ReportOptions.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class BfnSections;
class BurialSection;
class CatalogueLookups;
class ReportContext;
class Recordset;
class OutputRun;
class frmRtf;

// The feature catalogue: per feature of the recordset its number, the
// listed columns and sections, the burials, the pictures of its sources and
// (block layout) the find catalogue of its find groups. The block layout
// has a title and a heading per excavation; the row layout writes one line
// of cells per feature and the header line of their names at the top.
class BfnCatalogue
{
public:
    // window: the document window whose run this is; none in tests that
    // write into a bare document (no progress window then).
    BfnCatalogue(ReportContext &context, frmRtf *window = nullptr)
        : m_ctx(context), m_window(window)
    {
    }

    // The recordset: the feature id first, then the columns to write (the
    // number at index 2, the location at index 3 in every caller); "asgnr",
    // "asgtxt", "sort1" to "sort3" are never written. Closed at the end when
    // unloadRS. Always true.
    bool bfnAusgabeRTF(Recordset &rs, const BfnAusgabeOptions &options = {});

    // The section list of an empty mArgList: the section keywords and every
    // column name from index 1.
    static QString fullSectionList(const Recordset &rs);

private:
    void writeFeature(Recordset &rs, const BfnAusgabeOptions &o, const QStringList &cats);
    // The sections that follow the number (first) or the location (second).
    void firstGroup(qint32 bfnId);
    void secondGroup(qint32 bfnId, qint32 asgId, const BfnAusgabeOptions &o);
    void section(qint32 bfnId, const char *name, bool brackets = true);
    // The find groups of the feature as an embedded find catalogue.
    void finds(qint32 bfnId, const QString &bfnNr, const BfnAusgabeOptions &o);
    bool listed(const QString &entry) const;
    QString asgName(qint32 asgId);
    // True when the features belong to excavations of both schemes; the
    // recordset is back on its first row.
    bool holdsBothSchemes(Recordset &rs);
    // The documentation scheme of the excavation (getAsgZeit), read once.
    qint32 asgZeit(qint32 asgId);

    ReportContext &m_ctx;
    frmRtf *m_window;
    QString m_list;
    bool m_rows = false;
    qint32 m_headingAsg = 0;
    qint32 m_asgZeit = 0; // the excavation kind last computed for a trench section
    // During a run: its lookups and its burial writer.
    CatalogueLookups *m_lookups = nullptr;
    BurialSection *m_burials = nullptr;
    BfnSections *m_sections = nullptr;
    QHash<qint32, qint32> m_schemes;
    // A row-layout run over excavations of both schemes: every row has both
    // location cells, trenches first.
    bool m_bothSchemes = false;
};
