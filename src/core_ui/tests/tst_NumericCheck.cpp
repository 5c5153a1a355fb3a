// The numeric check of typed numbers, of a text box and of a text taken
// from one: the same German rule and the same message either way.
#include "core_ui/Navigation_forms.h"

#include "core/TextLiterals.h"
#include "testsupport/TestFixtures.h"

#include <QLineEdit>

namespace {

class NumericCheck : public SedimoTest
{
};

TEST_F(NumericCheck, TextAndBoxGiveTheSameAnswerAndTellTheUserOnlyOfNonNumbers)
{
    const struct
    {
        const char *text;
        qint16 answer;
    } cases[] = {
        {"3,5", 1}, {"-12,50", 1}, {"1.234,5", 1}, {"1.5", 1}, {"", 3}, {"0", 3}, {"0,0", 3},
        {"abc", 2}, {"1.234", 2}, {"1e5", 2},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        QLineEdit box;
        box.setText(u(k.text));
        for (int form = 0; form < 2; ++form) {
            if (k.answer == 2)
                script({u("msgbox: OK")});
            const int m = mark();
            const qint16 answer = form == 0 ? Navigation::checkNumericTextBox(u(k.text))
                                            : Navigation::checkNumericTextBox(&box);
            EXPECT_EQ(answer, k.answer);
            EXPECT_EQ(textsSince(m),
                      k.answer == 2 ? QStringList{u("Bitte im numerischen Format eingeben!")}
                                    : QStringList());
        }
        EXPECT_EQ(box.text(), u(k.text));
    }
}

} // namespace
