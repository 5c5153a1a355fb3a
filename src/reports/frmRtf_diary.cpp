// The excavation diary written into the document window.
#include "frmRtf.h"

#include "DiaryReport.h"
#include "ReportRun.h"
#include "WordProcessor.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_records.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"

namespace {
// Says so and closes the recordset when it holds no rows.
bool emptyInput(QWidget *owner, Recordset &rs)
{
    if (rs.isOpen() && !rs.isBOF() && !rs.isEOF())
        return false;
    DialogService::msgBox(QStringLiteral("Keine Datensätze vorhanden!"),
                          MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"), owner);
    if (rs.isOpen())
        rs.close();
    return true;
}

QString excavationName()
{
    const QString name = Navigation::getAsgName(Navigation::aktAsgID());
    return name.isEmpty() ? QStringLiteral(" ") : name;
}
} // namespace

bool frmRtf::TGBAusgabeRTF(Recordset &rs)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Function TGBAusgabeRTF(Rs As ADODB.Recordset) As Boolean"));
    if (emptyInput(this, rs))
        return false;
    ReportRun run(*this);
    run.ownRecordset(rs);
    if (run.refused())
        return false;
    scope.step([&] {
        rs.moveFirst();
        DiaryReport diary(sink());
        diary.writeHeading(Module1::ncAusgrabungsbezeichnung(), excavationName());
        run.forEachRecord(rs, [&] {
            diary.writeDay(rs);
            sink().selText(QStringLiteral("\r\n\r\n"));
        });
    });
    return !scope.left() && scope.lastAnswer() == -2;
}

void frmRtf::TGBDetailAusgabeRTF(qint32 &TGBNr)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub TGBDetailAusgabeRTF(TGBNr As Long)"));
    scope.step([&] { DiaryReport(sink()).writeStaff(TGBNr); });
}

bool frmRtf::TGBAusgabeWORD(Recordset &rs)
{
    std::unique_ptr<WordProcessorDocument> wp;
    {
        ErrPtnr::Scope scope(this, QStringLiteral("Public Function TGBAusgabeWORD(Rs As "
                                                  "ADODB.Recordset) As Boolean"));
        scope.step([&] { wp = std::make_unique<OdtWordProcessor>(); });
        if (scope.left())
            return false;
    }
    return TGBAusgabeWORD(rs, *wp);
}

bool frmRtf::TGBAusgabeWORD(Recordset &rs, WordProcessorDocument &wp)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Function TGBAusgabeWORD(Rs As ADODB.Recordset) As Boolean"));
    if (emptyInput(this, rs)) {
        scope.step([&] { wp.setVisible(true); });
        return false;
    }
    {
        ReportRun run(*this);
        run.ownRecordset(rs);
        if (run.refused())
            return false;
        scope.step([&] {
            rs.moveFirst();
            wp.typeText(QStringLiteral("Grabungstagebuch der ") +
                        Module1::ncAusgrabungsbezeichnung() + QLatin1Char(' ') + excavationName());
            wp.typeText(QStringLiteral("\r\n\r\n\r\n"));
            run.forEachRecord(rs, [&] {
                DiaryReport::typeDay(rs, wp);
                wp.typeParagraph();
                wp.typeParagraph();
            });
        });
    }
    const bool done = !scope.left() && scope.lastAnswer() == -2;
    if (!scope.left())
        scope.step([&] { wp.setVisible(true); });
    return done && scope.lastAnswer() == -2;
}
