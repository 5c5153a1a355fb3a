// The photo log and the titled list of any rows in the document window.
#include "frmRtf.h"

#include "DiaryReport.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"

#include <QColor>

// Writes the rows of a recordset as lines of column name and value, for the photo log and for a
// list under any title. Both methods supply just a title and a lambda for one row; runReport
// checks for empty input, walks the rows and calls the lambda on each. The ErrPtnr::Scope opened
// first is passed along, because runReport judges success by it.
bool frmRtf::FotoBAusgabeRTF(Recordset &rs)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Function FotoBAusgabeRTF(Rs As ADODB.Recordset) As Boolean"));
    return runReport(scope, rs, QStringLiteral("Fotobuch der ") + excavationTitle(), [&] {
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString name = rs.fieldInfo(i).name;
            if (name.toLower() == QLatin1String("tagebuchid"))
                continue;
            writeFieldLine(sink(), name, DiaryReport::valueText(rs.field(i), false), true);
        }
        return true;
    });
}

bool frmRtf::RTFAusgabeGenerell(Recordset &rs, const QString &Title, bool mitMassnahmenName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function RTFAusgabeGenerell(Rs As "
                                              "ADODB.Recordset, Title As String, "
                                              "mitMassnahmenName As Boolean) As Boolean"));
    // Decided from the caller's Title, before the excavation's name is added: a site called
    // "Komplex Nord" must not turn a list of building phases into one of complexes.
    const bool complexes = Title.toLower().contains(QLatin1String("komplex"));
    RichTextSink &s = sink();
    const QString title =
        mitMassnahmenName ? Title + QStringLiteral(" der ") + excavationTitle() : Title;
    return runReport(scope, rs, title, [&] {
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString name = rs.fieldInfo(i).name;
            // Matches the two letters anywhere and in any case, so "KomplexID" counts and so would
            // "Widerlager". Such a column is never printed; its value is used to write the linked
            // records.
            if (name.toUpper().contains(QLatin1String("ID"))) {
                // The user's answer to a value that is no id decides whether
                // the next column follows.
                scope.step([&] {
                    const qint32 id = recordIdOf(rs.field(i));
                    if (complexes)
                        schreibeKomplexBefundeRTF(id);
                    else
                        schreibeBauphaseBefundeRTF(id);
                });
                if (scope.left())
                    return false;
                continue;
            }
            QString value = DiaryReport::valueText(rs.field(i), false);
            if (value.isEmpty())
                continue;
            if (name.contains(QLatin1String("Status"))) {
                s.setSelColor(QColor(255, 0, 0));
                s.setSelBold(true);
                s.setSelFontSize(13);
                value = QStringLiteral("*** ") + value + QStringLiteral(" ***");
            } else {
                // Type settings stay in force until changed, so without this branch the columns
                // after a status would also be red, bold and larger.
                s.setSelColor(QColor(0, 0, 0));
                s.setSelBold(false);
                s.setSelFontSize(11);
            }
            // "Objektbezeichnung" is a name too.
            if (name.contains(QLatin1String("Bezeichnung"), Qt::CaseInsensitive))
                s.setSelBold(true);
            s.selText(name + QStringLiteral(": \t") + continuedValue(value));
            s.setSelBold(false);
            s.selText(QStringLiteral("\r\n"));
        }
        return true;
    });
}
