/*
 * Checks how frmRtf writes parsed text into its document: which numbers come out bold, and where
 * the text lands. Each case writes into a new frmRtf, and boldMarked() turns the resulting formats
 * into plain text with brackets, so that one string comparison covers wording and boldness
 * together.
 */
#include "core/TextLiterals.h"
#include "core_ui/RichTextSink.h"
#include "reports/frmRtf.h"
#include "testsupport/TestFixtures.h"

#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// The text with its bold characters in brackets.
QString boldMarked(const QTextDocument &doc)
{
    QString out;
    // Blocks are joined without a separator. The brackets go round each fragment, so a number
    // shows as one pair only while its digits share one format.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            out += f.charFormat().fontWeight() >= QFont::Bold ? u("[") + f.text() + u("]")
                                                               : f.text();
        }
    return out;
}

class TextTools : public SedimoTest
{
};

TEST_F(TextTools, NumbersAreBoldUnlessAUnitFollowsOrANumberMarkPrecedesWithinTenCharacters)
{
    struct Case
    {
        const char *text;
        const char *marked;
    } cases[] = {
        {"Befund 12 liegt unter 35 cm Erde", "Befund [12] liegt unter 35 cm Erde"},
        {"Grube 12 mit 35 cm Tiefe", "Grube 12 mit 35 cm Tiefe"},
        {"Tiefe 2 m.", "Tiefe 2 m."},
        {"Tiefe 2 m, breit", "Tiefe 2 m, breit"},
        {"Tiefe 2 m breit", "Tiefe 2 m breit"},
        {"Tiefe 20 cm breit", "Tiefe 20 cm breit"},
        // The unit begins eleven characters from the digit on.
        {"7 abcdefgh cm", "[7] abcdefgh cm"},
        {"7 abcdefg cm", "7 abcdefg cm"},
        {"Befund Nr 12", "Befund Nr 12"},
        {"Befund Nr abcdefghij 12", "Befund Nr abcdefghij [12]"},
        {"Schicht 3/4", "Schicht [3]/[4]"},
        {"", ""},
    };
    for (const Case &c : cases) {
        frmRtf doc;
        doc.writeParsedTextRTF(QString::fromUtf8(c.text), u(","));
        EXPECT_EQ(boldMarked(*doc.rtfTextControl->document()), QString::fromUtf8(c.marked))
            << c.text;
    }
}

TEST_F(TextTools, ParsedTextIsInsertedAtTheInsertionPoint)
{
    frmRtf doc;
    doc.sink().selText(u("vorne hinten"));
    // "vorne " is six characters long, so the empty selection at 6 stands just before "hinten".
    // The expected text shows that nothing on either side is overwritten.
    doc.sink().select(6, 0);
    doc.writeParsedTextRTF(u("Stelle 4 "));
    EXPECT_EQ(boldMarked(*doc.rtfTextControl->document()), u("vorne Stelle [4] hinten"));
}

} // namespace
