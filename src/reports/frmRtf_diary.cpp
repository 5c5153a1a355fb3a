// The excavation diary written into the document window.
#include "frmRtf.h"

#include "DiaryReport.h"
#include "ReportRun.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_records.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"

bool frmRtf::TGBAusgabeRTF(Recordset &rs)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Function TGBAusgabeRTF(Rs As ADODB.Recordset) As Boolean"));
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF()) {
        DialogService::msgBox(QStringLiteral("Keine Datensätze vorhanden!"),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"),
                              this);
        if (rs.isOpen())
            rs.close();
        return false;
    }
    ReportRun run(*this);
    run.ownRecordset(rs);
    if (run.refused())
        return false;
    scope.step([&] {
        rs.moveFirst();
        QString name = Navigation::getAsgName(Navigation::aktAsgID());
        if (name.isEmpty())
            name = QStringLiteral(" ");
        DiaryReport diary(sink());
        diary.writeHeading(Module1::ncAusgrabungsbezeichnung(), name);
        run.setCount(qint32(rs.recordCount()));
        for (qint32 n = 1; !rs.isEOF(); ++n) {
            diary.writeDay(rs);
            sink().selText(QStringLiteral("\r\n\r\n"));
            rs.moveNext();
            if (!run.next(n))
                break;
        }
    });
    return !scope.left() && scope.lastAnswer() == -2;
}

void frmRtf::TGBDetailAusgabeRTF(qint32 &TGBNr)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub TGBDetailAusgabeRTF(TGBNr As Long)"));
    scope.step([&] { DiaryReport(sink()).writeStaff(TGBNr); });
}
