// Text tools of the document window.
#include "frmRtf.h"

#include "core/ErrPtnr.h"
#include "core_ui/RichTextSink.h"

namespace {
// A digit followed by a measure stays regular: the unit begins within the
// ten characters from the digit on.
bool unitFollows(const QString &str, int i)
{
    const QStringView rest = QStringView(str).mid(i);
    for (const char *unit : {" cm", " m.", " m,", " m ", " cm "}) {
        const qsizetype at = rest.indexOf(QLatin1String(unit));
        if (at >= 0 && at < 10)
            return true;
    }
    return false;
}

// A numbered thing ("Befund Nr 12") is not stressed: " Nr" begins within
// the ten characters before the digit.
bool numberMarkPrecedes(const QString &str, int i)
{
    for (int j = qMax(0, i - 10); j < i; ++j)
        if (QStringView(str).mid(j, 3) == QLatin1String(" Nr"))
            return true;
    return false;
}
} // namespace

void frmRtf::writeParsedTextRTF(const QString &str, const QString &seperators)
{
    Q_UNUSED(seperators)
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub writeParsedTextRTF(str As String, "
                                              "seperators As String)"));
    scope.step([&] {
        RichTextSink &s = sink();
        // Runs of one weight go in as one insertion.
        QString run;
        bool runBold = false;
        for (int i = 0; i < str.size(); ++i) {
            const QChar c = str.at(i);
            const bool bold = c >= QLatin1Char('0') && c <= QLatin1Char('9') &&
                              !unitFollows(str, i) && !numberMarkPrecedes(str, i);
            if (bold != runBold && !run.isEmpty()) {
                s.setSelBold(runBold);
                s.selText(run);
                run.clear();
            }
            runBold = bold;
            run += c;
        }
        if (!run.isEmpty()) {
            s.setSelBold(runBold);
            s.selText(run);
        }
    });
}
