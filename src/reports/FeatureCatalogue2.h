#pragma once

#include "reports/ReportOptions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class ReportContext;
class Recordset;
class frmRtf;

// The options of the feature catalogue in its second section order, in the
// order callers pass them.
struct FeatureCatalogue2Options
{
    bool mitFunden = false;     // the find groups of each feature (block layout)
    bool KeinFettdruck = false; // accepted; the feature-number line stays bold
    QString NewTitle;           // replaces "Befundkatalog <excavation>"
    QString QKatList;           // source categories, ";"-separated; "" none, "-1" all
    bool mAngaben = false;      // the feature details after the number line
    bool Einzelfunde = false;   // the single finds of each find group
    bool rows = false;          // row layout
    QString FirstLine;          // a line above the title
    bool unloadRS = false;      // close the recordset at the end
};

// What the catalogue has written by the document window's other writers: a
// named section, the burials, the linked sources with their pictures, and
// the find catalogue of a feature's find groups. Tests replace them.
class FeatureCatalogue2Parts
{
public:
    explicit FeatureCatalogue2Parts(ReportContext &context, frmRtf *window = nullptr)
        : m_ctx(context), m_window(window)
    {
    }
    virtual ~FeatureCatalogue2Parts() = default;
    virtual void section(qint32 bfnId, const QString &key, bool keinFettdruck, bool rows,
                         bool brackets);
    virtual void burials(qint32 bfnId);
    virtual void sources(qint32 bfnId, qint32 kind, const QStringList &categories, bool rows);
    virtual void finds(Recordset &groups, const FndAusgabeOptions &options);

protected:
    ReportContext &m_ctx;
    frmRtf *m_window;
};

// The feature catalogue in its second section order. Per feature of the
// recordset (the feature id in "BefundID", the excavation in "AsgNr", the
// number in "Befundnummer"): each listed column from index 1 under its own
// name; the details after the number line; building phase, description,
// drawings (row layout), trench or quadrant, complex, stratigraphy and finds
// after column 3; short description, burials, dating and single finds after
// column 2; the linked sources; in the block layout the find groups. A new
// excavation gets its heading at its "AsgNr" column (block layout).
class FeatureCatalogue2
{
public:
    // window: the document window whose run this is (none in tests that
    // write into a bare document); parts: the sub-writers (none: the
    // window's own).
    FeatureCatalogue2(ReportContext &context, frmRtf *window = nullptr,
                      FeatureCatalogue2Parts *parts = nullptr);

    // mArgList: the section list, each word between ";"; an empty one is
    // replaced by the default list, for the caller too. True after a
    // completed or stopped run; false for an empty recordset (after the
    // message) or a run refused.
    bool bfnAusgabeRTFIlvana(Recordset &rs, QString &mArgList,
                             const FeatureCatalogue2Options &options = {});

    // The default section list: the section words, the trench term and the
    // names of all columns from index 1.
    static QString defaultSectionList(const Recordset &rs);
    // The category ids of a list: each ";"-separated item read as a whole
    // number, the rest dropped; {0} for an empty list.
    static QList<qint32> categoryIds(const QString &list);

private:
    bool writeFeature(Recordset &rs, const FeatureCatalogue2Options &o, const QStringList &cats);
    void afterColumn3(qint32 bfnId, qint32 asgId, const FeatureCatalogue2Options &o);
    void afterColumn2(qint32 bfnId);
    void section(qint32 bfnId, const char *key);
    void finds(qint32 bfnId, const QString &bfnNr, const FeatureCatalogue2Options &o);
    bool listed(const QString &word) const;
    QString asgName(qint32 asgId);

    ReportContext &m_ctx;
    frmRtf *m_window;
    FeatureCatalogue2Parts *m_parts;
    QString m_list;
    bool m_rows = false;
    qint32 m_currentAsg = 0;
    qint32 m_asgZeit = 0;
    QHash<qint32, QString> m_asgNames;
};
