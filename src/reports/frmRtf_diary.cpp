// The excavation diary written into the document window.
#include "frmRtf.h"

#include "DiaryReport.h"
#include "reports/DocumentRun.h"
#include "WordProcessor.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_records.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"

// Says so and closes the recordset when it holds no rows.
bool frmRtf::emptyInput(Recordset &rs, const ReportRunInput &input)
{
    // By default a recordset standing at either end counts as empty, even if it has rows. With
    // emptyOnlyAtBothEnds it must stand at both ends at once: after a read to the end (BOF false,
    // EOF true) the default says empty, the option says rows. A closed recordset is empty either
    // way.
    const bool rows = rs.isOpen() && (input.emptyOnlyAtBothEnds ? !(rs.isBOF() && rs.isEOF())
                                                                : !rs.isBOF() && !rs.isEOF());
    if (rows)
        return false;
    DialogService::msgBox(QStringLiteral("Keine Datensätze vorhanden!"),
                          MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"), this);
    if (rs.isOpen() && !input.callersRecordset)
        rs.close();
    return true;
}

QString frmRtf::excavationTitle()
{
    const QString name = Navigation::getAsgName(Navigation::aktAsgID());
    // An empty name is replaced by a blank, so "Grabung" with "Nord" gives "Grabung Nord", and
    // without a name "Grabung" followed by two blanks.
    return Module1::ncAusgrabungsbezeichnung() + QLatin1Char(' ') +
           (name.isEmpty() ? QStringLiteral(" ") : name);
}

// The frame shared by the diary, the photo log and the lists. writeRecord is called with rs on the
// row to write; it returns true to have blank lines added after the record. The scope comes from
// the caller so that writeRecord can run steps in the same one and have their failure decide the
// result here.
bool frmRtf::runReport(ErrPtnr::Scope &scope, Recordset &rs, const QString &title,
                       const std::function<bool()> &writeRecord, const ReportRunInput &input)
{
    if (emptyInput(rs, input))
        return false;
    const std::unique_ptr<DocumentRun> run = DocumentRun::start(scope, *this);
    if (!run) {
        // No run exists yet to take over the recordset, so it is closed here, unless it belongs to
        // the caller.
        if (!input.callersRecordset && rs.isOpen())
            rs.close();
        return false;
    }
    if (!input.callersRecordset)
        run->ownRecordset(rs);
    bool completed = false;
    scope.step([&] {
        // The caller may have left rs on any row, with emptyOnlyAtBothEnds even at the end.
        rs.moveFirst();
        writeReportTitle(sink(), title, input.firstLine);
        run->forEachRecord(rs, [&] {
            // One edit block per record: the box lays out its text once for
            // the record, not once per insertion.
            struct EditBlock
            {
                QTextCursor &c;
                explicit EditBlock(QTextCursor &cursor) : c(cursor) { c.beginEditBlock(); }
                ~EditBlock() { c.endEditBlock(); } // also when the record failed
            } block(sink().cursor());
            if (!writeRecord())
                return false;
            sink().selText(QStringLiteral("\r\n\r\n"));
            return true;
        });
        completed = true;
    });
    // Both tests are needed. An error that breaks off the step leaves completed false; a
    // writeRecord that returns false after leaving the scope can still let the step reach its end.
    return completed && !scope.left();
}

bool frmRtf::TGBAusgabeRTF(Recordset &rs)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Function TGBAusgabeRTF(Rs As ADODB.Recordset) As Boolean"));
    DiaryReport diary(sink());
    // Comes before runReport and so before its test for empty input: dayIdsOf must accept a
    // recordset without rows.
    scope.step([&] { diary.expectDays(DiaryReport::dayIdsOf(rs)); });
    if (scope.left())
        return false;
    return runReport(scope, rs, QStringLiteral("Grabungstagebuch der ") + excavationTitle(), [&] {
        diary.writeDay(rs);
        return true;
    });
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
        // The inner block ends this scope before the overload opens its own under the same name,
        // while wp outlives it.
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
    if (emptyInput(rs)) {
        // The word processor is shown even when there is nothing to write.
        scope.step([&] { wp.setVisible(true); });
        return false;
    }
    bool completed = false;
    {
        const std::unique_ptr<DocumentRun> run = DocumentRun::start(scope, *this);
        if (!run) {
            // Needs no isOpen test, as emptyInput has already turned away a closed recordset.
            rs.close();
            return false;
        }
        run->ownRecordset(rs);
        scope.step([&] {
            rs.moveFirst();
            wp.typeText(QStringLiteral("Grabungstagebuch der ") + excavationTitle());
            wp.typeText(QStringLiteral("\r\n\r\n\r\n"));
            run->forEachRecord(rs, [&] {
                DiaryReport::typeDay(rs, wp);
                wp.typeParagraph();
                wp.typeParagraph();
                return true;
            });
            completed = true;
        });
    }
    // The block above has ended, so the run is gone before the document is shown. After an
    // abandoned run it is not shown here.
    if (!scope.left())
        scope.step([&] { wp.setVisible(true); });
    return completed && !scope.left();
}


