#include "findspots/FuPuHiddenData.h"

#include <gtest/gtest.h>

namespace fupu_hidden_data_tests {

QString hd(const char *s)
{
    return QString::fromUtf8(s);
}

// A registry page's second element: the marker, 13 characters, the value
// and its line end.
QString pageWith(const char *marker, const char *value, const char *end = "\n")
{
    return hd("<title>Fundpunkt</title>\n<meta name=\"") + hd(marker) + hd("\" content=\"xx") +
           hd(value) + hd(end) + hd("<link rel=\"stylesheet\">");
}

struct HiddenDataCase
{
    const char *what;
    QString html;
    bool found;
    const char *code;
    qint32 id;
    const char *source;
    bool isNew;
};

TEST(FuPuHiddenData, ReadsCodeIdAndSourceOrNothing)
{
    const HiddenDataCase cases[] = {
        {"marker in capitals", pageWith("HIDDENDATA", "1234,5;ID=17;Quelle=m;\n"), true,
         "MKZ 1234,5", 17, "m", false},
        {"marker in small letters", pageWith("hiddendata", "88;ID=3;Quelle=b;"), true, "DKZ 88", 3,
         "b", false},
        {"source o", pageWith("HiddenData", "7;ID=9;Quelle=o;"), true, "AKZ 7", 9, "o", false},
        {"source M keeps the code", pageWith("HIDDENDATA", "7;ID=9;Quelle=M;"), true, "7", 9, "M",
         false},
        {"another source keeps the code", pageWith("HIDDENDATA", "7;ID=9;Quelle=x;"), true, "7", 9,
         "x", false},
        {"labels of any three and seven characters", pageWith("HIDDENDATA", "A 1;nr:42;Herkunf" "m;"),
         true, "MKZ A 1", 42, "m", false},
        {"the value ends at the line feed", pageWith("HIDDENDATA", "5;ID=1;Quelle=m;", "\nNEU\n"),
         true, "MKZ 5", 1, "m", false},
        {"NEU after the code", pageWith("HIDDENDATA", "5;ID=1;Quelle=m;NEU"), true, "MKZ 5", 1, "m",
         true},
        {"NEU inside the code", pageWith("HIDDENDATA", "NEUSTADT 5;ID=1;Quelle=m;"), true,
         "MKZ NEUSTADT 5", 1, "m", false},
        {"neu in small letters", pageWith("HIDDENDATA", "5;ID=1;Quelle=m;neu"), true, "MKZ 5", 1,
         "m", false},
        {"no marker", pageWith("HIDDEN-DATA", "5;ID=1;Quelle=m;"), false, "", 0, "", false},
        {"no line feed after the value", pageWith("HIDDENDATA", "5;ID=1;Quelle=m;", ""), false, "",
         0, "", false},
        {"a missing ; after the source", pageWith("HIDDENDATA", "5;ID=1;Quelle=m"), false, "", 0,
         "", false},
        {"a missing ; after the id", pageWith("HIDDENDATA", "5;ID=1"), false, "", 0, "", false},
        {"no ; at all", pageWith("HIDDENDATA", "5"), false, "", 0, "", false},
        {"an id that is no number", pageWith("HIDDENDATA", "5;ID=1a;Quelle=m;"), false, "", 0, "",
         false},
        {"an id of 0", pageWith("HIDDENDATA", "5;ID=0;Quelle=m;"), false, "", 0, "", false},
        {"an id beyond a Long", pageWith("HIDDENDATA", "5;ID=4294967296;Quelle=m;"), false, "", 0,
         "", false},
        {"an empty code", pageWith("HIDDENDATA", ";ID=1;Quelle=m;"), false, "", 0, "", false},
        {"a control character in the code", pageWith("HIDDENDATA", "5\t6;ID=1;Quelle=m;"), false,
         "", 0, "", false},
        {"a code of 46 characters with its kind", pageWith("HIDDENDATA",
                                                           "1234567890123456789012345678901234567890123456;ID=1;Quelle=m;"),
         true, "MKZ 1234567890123456789012345678901234567890123456", 1, "m", false},
        {"a code too long for asgMKZ with its kind", pageWith("HIDDENDATA",
                                                              "12345678901234567890123456789012345678901234567;ID=1;Quelle=m;"),
         false, "", 0, "", false},
    };
    for (const HiddenDataCase &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<FuPuHiddenData> d = FuPuHiddenData::parse(c.html);
        ASSERT_EQ(d.has_value(), c.found);
        if (!d)
            continue;
        EXPECT_EQ(d->code, hd(c.code));
        EXPECT_EQ(d->id, c.id);
        EXPECT_EQ(d->source, hd(c.source));
        EXPECT_EQ(d->isNew, c.isNew);
    }
}

TEST(FuPuHiddenData, ValueStartsThirteenCharactersAfterTheMarker)
{
    // Twelve characters between marker and value: the first character of
    // the code is taken as filler.
    const QString html = hd("HIDDENDATA123456789012AB;ID=1;Quelle=m;\n");
    const std::optional<FuPuHiddenData> d = FuPuHiddenData::parse(html);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->code, hd("MKZ B"));
}

} // namespace fupu_hidden_data_tests
