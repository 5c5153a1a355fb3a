// The readable criteria text: headings per record kind from the point of
// view of the kind searched, each written once, before the first line that
// carries its marker.
#include "search/SearchDescription.h"
#include "search/tests/SearchTestSupport.h"

#include "core/TextLiterals.h"

#include <gtest/gtest.h>

namespace {

const QString NL = QStringLiteral("\r\n");
const QString RULE = QString(100, QLatin1Char('-'));

QString block(const char *heading)
{
    return NL + RULE + NL + QString::fromUtf8(heading) + NL;
}

QString describe(const QStringList &lines, int kind)
{
    QStringList crit = lines;
    crit.append(QString()); // the spare slot is never read
    return searchCriteriaDescription(crit, int(lines.size()), kind);
}

TEST(SearchDescription, NoLinesGiveTheEmptyText)
{
    for (int kind = 0; kind <= 5; ++kind)
        EXPECT_EQ(searchCriteriaDescription(QStringList{QString()}, 0, kind), QString());
}

TEST(SearchDescription, SectionsFollowTheOrderTheirKindsFirstOccur)
{
    struct Case { QStringList lines; int kind; QString text; };
    const QString bfn = u("Befund - Kurzansprache: Grube");
    const QString q = u("Quelle - Herkunft: 'Archiv'");
    const QString q2 = u("Quelle - Größe: 'A4'");
    const Case cases[] = {
        {{bfn, q}, 3,
         u("Sie suchen Einzelfunde mit folgenden Merkmalen:") + NL +
             block("gehört zu Befunden mit folgenden Merkmalen:") + u(" - ") + bfn + NL +
             block("hat Quellen mit folgenden Merkmalen:") + u(" - ") + q + NL},
        {{q, q2}, 1,
         u("Sie suchen Befunde mit folgenden Merkmalen:") + NL +
             block("hat Quellen mit folgenden Merkmalen:") + u(" - ") + q + NL + u(" - ") + q2 + NL},
        // Requirement lines carry no object marker.
        {{u("Objektanforderung - klimatisiert")}, 5,
         u("Sie suchen Objekte mit folgenden Merkmalen:") + NL + u(" - Objektanforderung - klimatisiert") + NL},
        // Two markers in one line open both sections, in marker order.
        {{u("Fund - Notiz: 'Quelle - x'")}, 4,
         u("Sie suchen Quellen mit folgenden Merkmalen:") + NL +
             block("gehört zu Funden mit folgenden Merkmalen:") +
             block("Quellenmerkmale:") + u(" - Fund - Notiz: 'Quelle - x'") + NL},
        // "Fund - " is not found in "Einzelfund - ".
        {{u("Einzelfund - Form: Topf")}, 2,
         u("Sie suchen Funde mit folgenden Merkmalen:") + NL +
             block("hat Einzelfunde mit folgenden Merkmalen:") + u(" - Einzelfund - Form: Topf") + NL},
        {{bfn, u("Funde - Liste geladen: x")}, 0, u(" - ") + bfn + NL + u(" - Funde - Liste geladen: x") + NL},
    };
    for (const Case &k : cases)
        EXPECT_EQ(describe(k.lines, k.kind), k.text) << k.kind;
}

} // namespace
