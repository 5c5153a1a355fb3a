/*
 * Joins the criteria lines into one text, putting a heading before the first line of a record kind
 * and a sentence before the whole. The three constant tables share one order, in which index 0 to
 * 4 stands for search kind 1 to 5.
 */
#include "search/SearchDescription.h"

namespace {

// The match is case-sensitive, and it has to be: "Einzelfund - " contains "fund - " but not "Fund
// - ", so a single find does not trigger the heading for finds.
const char *const kSearchMarkers[5] = {"Befund - ", "Fund - ", "Einzelfund - ", "Quelle - ", "Objekt - "};

// Rows: the kind searched; columns: the kind of the line's marker.
const char *const kSearchHeadings[5][5] = {
    {"Befundmerkmale:", "hat Funde mit folgenden Merkmalen:",
     "hat Einzelfunde mit folgenden Merkmalen:", "hat Quellen mit folgenden Merkmalen:",
     "hat Objekte mit folgenden Merkmalen:"},
    {"gehört zu Befunden mit folgenden Merkmalen:", "Fundemerkmale:",
     "hat Einzelfunde mit folgenden Merkmalen:", "hat Quellen mit folgenden Merkmalen:",
     "hat Objekte mit folgenden Merkmalen:"},
    {"gehört zu Befunden mit folgenden Merkmalen:", "gehört zu Funden mit folgenden Merkmalen:",
     "Einzelfundemerkmale:", "hat Quellen mit folgenden Merkmalen:",
     "hat Objekte mit folgenden Merkmalen:"},
    {"gehört zu Befunden mit folgenden Merkmalen:", "gehört zu Funden mit folgenden Merkmalen:",
     "gehört zu Einzelfunden mit folgenden Merkmalen:", "Quellenmerkmale:",
     "gehört zu Objekten mit folgenden Merkmalen:"},
    {"gehört zu Befunden mit folgenden Merkmalen:", "gehört zu Funden mit folgenden Merkmalen:",
     "gehört zu Einzelfunden mit folgenden Merkmalen:", "hat Quellen mit folgenden Merkmalen:",
     "Objektmerkmale:"},
};

const char *const kSearchSentences[5] = {
    "Sie suchen Befunde mit folgenden Merkmalen:", "Sie suchen Funde mit folgenden Merkmalen:",
    "Sie suchen Einzelfunde mit folgenden Merkmalen:", "Sie suchen Quellen mit folgenden Merkmalen:",
    "Sie suchen Objekte mit folgenden Merkmalen:"};

} // namespace

QString searchCriteriaDescription(const QStringList &critText, int critCount, int searchKind)
{
    const QString crlf = QStringLiteral("\r\n");
    const bool known = searchKind >= 1 && searchKind <= 5;
    bool written[5] = {false, false, false, false, false};
    QString body;
    // A count beyond the list is cut to its size; a negative one gives no lines.
    const int n = qMin(critCount, int(critText.size()));
    for (int i = 0; i < n; ++i) {
        const QString &line = critText.at(i);
        // Testing known here keeps searchKind - 1 from indexing outside the heading table.
        for (int m = 0; known && m < 5; ++m) {
            if (written[m] || !line.contains(QString::fromUtf8(kSearchMarkers[m])))
                continue;
            // Lines keep their order and are not regrouped: a source line after a find line,
            // following earlier source lines, gets no second heading.
            written[m] = true;
            body += crlf + QString(100, QLatin1Char('-')) + crlf +
                    QString::fromUtf8(kSearchHeadings[searchKind - 1][m]) + crlf;
        }
        body += QStringLiteral(" - ") + line + crlf;
    }
    if (body.isEmpty() || !known)
        return body;
    return QString::fromUtf8(kSearchSentences[searchKind - 1]) + crlf + body;
}
