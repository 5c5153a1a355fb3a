#pragma once

#include "reports/ReportOptions.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CatalogueLookups;
class ReportContext;
class Recordset;
class OutputRun;
class frmRtf;

// The find catalogue: one entry per find group of the recordset, with its
// find number and coordinates, the caller's columns, quantities,
// description, archive data and thumbnails. On its own it empties the
// document, writes a title and runs with the progress window (when it has a
// window); embedded (vonBefund) it writes on at the caret under a "Funde
// aus" heading. The recordset is closed at the end, whatever happens.
class FndCatalogue
{
public:
    // window: the document window whose run this is; none in tests that
    // write into a bare document (no progress window then).
    FndCatalogue(ReportContext &context, frmRtf *window = nullptr)
        : m_ctx(context), m_window(window)
    {
    }

    // Always false, as callers have always been told.
    bool fndAusgabeRTF(Recordset &rs, const FndAusgabeOptions &options = {});

private:
    void writeEntries(Recordset &rs, const FndAusgabeOptions &o, const QStringList &cats,
                      OutputRun *run);
    void writeColumns(Recordset &rs, const FndAusgabeOptions &o, qint32 &currentAsg);
    // The single finds of a find group, embedded.
    void writeSingleFinds(qint32 fndGrpId, const FndAusgabeOptions &o);
    // Size 11, caption, ": " and a tab in regular type, the value as a block
    // value and a line break; nothing when the text is empty.
    void labelled(const QString &caption, const QString &text);

    ReportContext &m_ctx;
    frmRtf *m_window;
    CatalogueLookups *m_lookups = nullptr; // during a run
};
