#pragma once

#include "reports/ReportOptions.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CatalogueLookups;
class CatalogueReads;
class ReportContext;
class OutputRun;
class Recordset;
class frmRtf;

// The single-find catalogue in the block layout: one entry per single find
// with its find number heading, coordinates, the caller's columns, detail
// entries, measures, archive data, linked finds, description and
// thumbnails. Embedded (vonFndGrp) it writes on at the caret inside the find
// catalogue's entry. The recordset is closed at the end, whatever happens.
class EFundCatalogue
{
public:
    EFundCatalogue(ReportContext &context, frmRtf *window = nullptr,
                   CatalogueLookups *lookups = nullptr)
        : m_ctx(context), m_window(window), m_outer(lookups)
    {
    }

    // Always false.
    bool EFundAusgabeRTF(Recordset &rs, const EFundAusgabeOptions &options = {});
    // The row layout: one line per single find, each column a cell closed by
    // "|". The document is emptied and the progress window shown also when
    // vonFndGrp is set (which only keeps the message and the archive data
    // out). Always false.
    bool EFundAusgabeRTFRows(Recordset &rs, const EFundAusgabeOptions &options = {});

private:
    void writeEntries(Recordset &rs, const EFundAusgabeOptions &o, const QStringList &cats,
                      OutputRun *run);
    void writeColumns(Recordset &rs, const EFundAusgabeOptions &o, QString &currentAsg);
    void writeRowColumns(Recordset &rs, const EFundAusgabeOptions &o, QString &currentAsg);
    void labelled(const QString &caption, const QString &text);
    // The sections written after the find number: details (as cells in the
    // row layout), measures, archive data, linked finds.
    void writeSections(qint32 id, const EFundAusgabeOptions &o, bool rows);
    // The finds of the rows, for the detail and archive reads of the run.
    static void announce(const Recordset &rs, CatalogueReads &reads);
    // A new excavation heading where the excavation column stands.
    void heading(const QString &asg, QString &currentAsg);

    ReportContext &m_ctx;
    frmRtf *m_window;
    CatalogueLookups *m_outer;
    CatalogueLookups *m_lookups = nullptr;
};
