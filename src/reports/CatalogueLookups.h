#pragma once

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "reports/ReportTexts.h"

#include <QHash>
#include <QPair>
#include <QString>

// The lookups of one run: bound statements (kept prepared by the server
// connection) and each id read once, with the answers the record lookups
// give for a missing row.
class CatalogueLookups
{
public:
    enum Kind { Asg, Auswahl, Bfn, Schnitt, Quadrant, BfnFlaeche, Komplex, Phase, Memo, EFundMemo };

    QString text(Kind kind, qint32 id)
    {
        const quint64 key = (quint64(kind) << 32) | quint32(id);
        auto it = m_cache.constFind(key);
        if (it != m_cache.constEnd())
            return *it;
        static const char *const sql[] = {
            "SELECT AsgTxt FROM tbAusgrab WHERE AsgID = ?",
            "SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = ?",
            "SELECT BfnNr FROM tbBefund WHERE BfnID = ?",
            "SELECT SchnittNr FROM tbSchnitt WHERE SchnittID = ?",
            "SELECT BfnQuadrantBezeichnung FROM tbQuadrant WHERE BfnQuadrantID = ?",
            "SELECT BfnFlaecheBezeichnung FROM tbBfnFlaeche WHERE BfnFlaecheID = ?",
            "SELECT BfnKomplexNr FROM tbBfnKomplex WHERE BfnKomplexID = ?",
            "SELECT Bezeichnung FROM tbBauphase WHERE BauPhaseID = ?",
            "SELECT FndMemo FROM tbFundGrp WHERE FndGrpID = ?",
            "SELECT FndMemo FROM tbEFund WHERE FndID = ?",
        };
        Recordset rs = Navigation::executeSQL(QString::fromLatin1(sql[kind]), {id});
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(QStringLiteral("frmRtf"));
        QString out;
        if (rs.isEOF()) {
            // A dangling id: the fixed answers of the record lookups.
            switch (kind) {
            case Asg: case Schnitt: case Komplex: case Phase: out = QStringLiteral(" "); break;
            case Auswahl: out = QStringLiteral("-"); break;
            default: break;
            }
        } else if (rs.field(0).isNull() && kind == Auswahl) {
            out = QStringLiteral("nicht benannt");
        } else {
            out = ReportTexts::valueText(rs.field(0));
        }
        rs.close();
        if (kind != Memo && kind != EFundMemo)
            m_cache.insert(key, out);
        return out;
    }
    // Number and kind of a plan or section; " " and 0 when it is missing.
    QPair<QString, qint32> area(qint32 id)
    {
        auto it = m_areas.constFind(id);
        if (it != m_areas.constEnd())
            return *it;
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT FlaecheNr, FlaecheArt FROM tbFlaeche WHERE FlaecheID = ?"), {id});
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(QStringLiteral("frmRtf"));
        QPair<QString, qint32> out{QStringLiteral(" "), 0};
        if (!rs.isEOF())
            out = {ReportTexts::valueText(rs.field(0)), Module1::nzLong(rs.field(1))};
        rs.close();
        m_areas.insert(id, out);
        return out;
    }

private:
    QHash<quint64, QString> m_cache;
    QHash<qint32, QPair<QString, qint32>> m_areas;
};


// The rows of a writer's query; a query the user gave up on at its error
// dialog is an error of the writer (nothing to read).
inline Recordset catalogueRows(const QString &sql, const QVariantList &binds)
{
    Recordset rs = Navigation::executeSQL(sql, binds);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("frmRtf"));
    return rs;
}

// Closes the recordset a catalogue owns on every way out of it.
struct ClosesRecordset
{
    Recordset &rs;
    ~ClosesRecordset()
    {
        if (rs.isOpen())
            rs.close();
    }
};

// False when the recordset has no current record; outside an embedded run
// the user is told so.
inline bool catalogueHasRecords(const Recordset &rs, bool embedded)
{
    if (rs.isOpen() && !rs.isBOF() && !rs.isEOF())
        return true;
    if (!embedded)
        DialogService::msgBox(QStringLiteral("Keine Datensätze vorhanden!"),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
    return false;
}
