/*
 * Checks the text, list and value helpers in mStringFunctions and Module1 by calling them with
 * small literal inputs and comparing the results, mostly through tables of cases. Tests that touch
 * files, answer scripted error dialogs or read the error log run on a fixture derived from
 * SedimoTest, while the pure functions need no setup. File tests compare raw bytes as well as the
 * text read back, so that an encoding error made alike in writing and reading cannot cancel itself
 * out. The literals passed to u() hold umlauts and other characters beyond ASCII, so this source
 * has to stay UTF-8.
 */
#include "core/FieldValue.h"
#include "core/Module1_values.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/mStringFunctions.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TestFixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QStringEncoder>

namespace ms = mStringFunctions;

namespace {

// Turns sorted values into plain texts, so one comparison covers a list that mixes integers and
// doubles, and a failure prints readable strings.
QStringList texts(const QList<FieldValue> &list)
{
    QStringList out;
    for (const FieldValue &v : list)
        out.append(v.toString());
    return out;
}

} // namespace

class StringFunctionsFiles : public SedimoTest
{
};

TEST(StringFunctions, ReplaceUmlautsOnlyTouchesUmlautsAndSharpS)
{
    EXPECT_EQ(ms::replaceUmlauts(u("Größe")), u("Groesse"));
    // A capital umlaut becomes a capital plus a small letter, "Ae" and not "AE", even inside a
    // word written in capitals.
    EXPECT_EQ(ms::replaceUmlauts(u("ÄÖÜäöüß")), u("AeOeUeaeoeuess"));
    EXPECT_EQ(ms::replaceUmlauts(u("Profil 3")), u("Profil 3"));
    // Accented letters other than umlauts pass unchanged, so the result is not guaranteed to be
    // ASCII.
    EXPECT_EQ(ms::replaceUmlauts(u("éè")), u("éè"));
}

TEST(StringFunctions, CountOccurrences)
{
    // The last argument selects the comparison: with 1 upper and lower case are equal, with 0 they
    // differ. That is why "AB" is found twice in "Abab" below with 1 and not at all with 0.
    EXPECT_EQ(ms::countOccurrences(u("it's o'clock"), u("'"), 1), 2);
    EXPECT_EQ(ms::countOccurrences(u("aaa"), u("aa"), 0), 1); // no overlap
    EXPECT_EQ(ms::countOccurrences(u("Abab"), u("AB"), 1), 2);
    EXPECT_EQ(ms::countOccurrences(u("Abab"), u("AB"), 0), 0);
    // An empty search text would match at every position without moving on; it counts as not
    // found.
    EXPECT_EQ(ms::countOccurrences(u("abc"), QString(), 0), 0);
    EXPECT_EQ(ms::countOccurrences(QString(), u("a"), 0), 0);
}

TEST(StringFunctions, GetLineAtFindsTheCrLfLineOfAPosition)
{
    // Positions count from 1: "a" is 1, its CR 2, its LF 3, "b" 4, "c" 5, the next CR LF 6 and 7,
    // "d" 8. A CR still belongs to the line it ends, but position 3, the LF, already gives "bc".
    // Positions below 1 give an empty text, and those past the end give the last line.
    const QString text = u("a\r\nbc\r\nd");
    struct Case
    {
        int pos;
        const char *line;
    };
    const Case cases[] = {{0, ""},   {-1, ""},  {1, "a"}, {2, "a"}, {3, "bc"},
                          {4, "bc"}, {5, "bc"}, {8, "d"}, {99, "d"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(ms::getLineAt(text, c.pos), u(c.line));
    }
    EXPECT_EQ(ms::getLineAt(QString(), 1), QString());
    // A lone CR or LF does not end a line but is removed.
    EXPECT_EQ(ms::getLineAt(u("x\ry\nz"), 1), u("xyz"));
}

TEST(StringFunctions, SmallTextHelpers)
{
    EXPECT_EQ(ms::repeatString(3, u("ab")), u("ababab"));
    EXPECT_EQ(ms::repeatString(0, u("ab")), QString());
    EXPECT_EQ(ms::repeatString(-2, u("ab")), QString());
    // A quote inside the text is doubled and the whole is wrapped in quotes, so a"b grows from
    // three to six characters. An empty text still yields the two quotes.
    EXPECT_EQ(ms::quoteCSV(u("a\"b")), u("\"a\"\"b\""));
    EXPECT_EQ(ms::quoteCSV(QString()), u("\"\""));
    // Blanks and the dot stay, while parentheses go. isValidName() below draws the line elsewhere:
    // it accepts parentheses and refuses blanks, so a cleaned file name is not automatically a
    // valid name.
    EXPECT_EQ(ms::cleanFileName(u("Bef. 12/3: (Nord)?*^\"<>|\\x")), u("Bef. 123 Nordx"));
    EXPECT_EQ(ms::cleanFileName(u("a/b"), u("_")), u("a_b"));
    // An empty name passes, so this check alone does not make a name mandatory.
    EXPECT_TRUE(ms::isValidName(QString()));
    EXPECT_TRUE(ms::isValidName(u("Befund_12(a)")));
    // Every entry holds exactly one refused character between two harmless letters, so a failure
    // points at that character.
    for (const char *bad :
         {"a b", "a\\b", "a/b", "a:b", "a?b", "a*b", "a^b", "a\"b", "a<b", "a>b", "a|b", "a-b"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ms::isValidName(u(bad)));
    }
}

TEST(StringFunctions, CheckAllowedCharsUsesWindows1252Codes)
{
    // The number is the highest Windows-1252 code allowed, and an empty result means that nothing
    // was refused. "ß" has code 223, so it fails against 127 and passes against 255.
    EXPECT_EQ(ms::checkAllowedChars(u("Passwort1!"), 127), QString());
    EXPECT_EQ(ms::checkAllowedChars(u("Paßwort"), 127),
              u("Sie dürfen das Zeichen 'ß' nicht benutzen"));
    EXPECT_EQ(ms::checkAllowedChars(u("Paßwort"), 255), QString());
    // The euro sign is byte 128 in Windows-1252, not its Unicode value.
    EXPECT_EQ(ms::checkAllowedChars(u("€"), 128), QString());
    // Both "€" (128) and "ä" (228) exceed 127; the message names the first one in the text.
    EXPECT_EQ(ms::checkAllowedChars(u("a€ä"), 127), u("Sie dürfen das Zeichen '€' nicht benutzen"));
    // A character the code page cannot hold never passes as the "?" it would become.
    EXPECT_EQ(ms::checkAllowedChars(u("aΩ"), 255), u("Sie dürfen das Zeichen 'Ω' nicht benutzen"));
    // The emoji takes two UTF-16 units in a QString. The message has to quote both, since half of
    // the pair would not be a character.
    EXPECT_EQ(ms::checkAllowedChars(u("a😀"), 255), u("Sie dürfen das Zeichen '😀' nicht benutzen"));
}

TEST_F(StringFunctionsFiles, TextFilesAreWindows1252WithoutTrailingLineBreak)
{
    const QString path = dataPath(QStringLiteral("liste.txt"));
    ms::writeTextFile(u("Größe €"), path, true); // append to a missing file: no leading CR LF
    // The literal is split after \xdf because a hex escape takes in every hex digit that follows,
    // and the "e" of "Größe" is one.
    EXPECT_EQ(readBytes(path), QByteArray("Gr\xf6\xdf"
                                          "e \x80"));
    // The line break goes in front of the appended text, not behind the earlier one. A file
    // written this way therefore has no line break at its end, and the reader gets back exactly
    // the lines that were written.
    ms::writeTextFile(u("zwei"), path, true);
    EXPECT_EQ(readBytes(path), QByteArray("Gr\xf6\xdf"
                                          "e \x80\r\nzwei"));
    EXPECT_EQ(ms::readTextFile(path), u("Größe €\r\nzwei"));
    // Without appending, the earlier content is replaced as a whole.
    ms::writeTextFile(u("neu"), path, false);
    EXPECT_EQ(readBytes(path), QByteArray("neu"));

    writeBytes(path, QByteArray());
    ms::writeTextFile(u("x"), path, true); // append to an empty file: no leading CR LF
    EXPECT_EQ(readBytes(path), QByteArray("x"));
    ms::writeTextFile(QString(), path, false);
    EXPECT_EQ(ms::readTextFile(path), QString());
}

// Lists and notes come from this program (Windows-1252), from editors
// (UTF-8) and from spreadsheets saved as "Unicode text" (UTF-16 with a
// byte-order mark): each reads back as the text that was saved.
TEST_F(StringFunctionsFiles, TextFilesAreReadByTheirMarkElseAsPlausibleUtf8ElseWindows1252)
{
    // The dash, the German quotes and the euro sign lie in the range 0x80 to 0x9F of Windows-1252,
    // where Latin-1 has control characters, so mixing up those two encodings would show here.
    const QString sample = u("Fundnr. Ö-12\r\nMaß–Angabe „1“ €\r\n");
    // The NUL is joined on as a QChar because a C string ends at its first NUL byte. UTF-16 text
    // with a NUL in it must come back in full length.
    const QString withNul = u("B1\tB") + QChar(0) + u("2");
    // With its byte-order mark, as a spreadsheet saves "Unicode text".
    const auto utf16 = [](const QString &text, bool littleEndian) -> QByteArray {
        // The encoder leaves out the byte-order mark unless WriteBom is given, and without the
        // mark these bytes would test a different case.
        return QStringEncoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                              QStringConverter::Flag::WriteBom)
            .encode(text);
    };
    // The unmarked cases pull in two directions. In "Gr\xF6\xDF" the byte 0xF6 cannot begin a
    // UTF-8 sequence, so validity alone decides. The pair 0xDF 0x85 is well-formed UTF-8, so there
    // the reader must also judge whether the decoded letters are plausible. Loosening that
    // judgement breaks the "Spaß…" case, and tightening it too far breaks the "ł" cases.
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"UTF-16 LE with its mark", utf16(sample, true), sample},
        {"UTF-16 BE with its mark", utf16(sample, false), sample},
        {"UTF-16 LE with a NUL", utf16(withNul, true), withNul},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + sample.toUtf8(), sample},
        {"UTF-8 without a mark", sample.toUtf8(), sample},
        {"UTF-8 of Latin letters", "\xC5\x81\xC3\xB3\x64\xC5\xBA \xC8\x98", u("Łódź Ș")},
        // Read as Windows-1252, UTF-8's umlauts are "Ã" and punctuation, and
        // a letter beyond them next to one is UTF-8 as well ("ł" alone would
        // be Windows-1252's "Å‚").
        {"UTF-8 of umlauts", u("Ä Ö ö „Maß“").toUtf8(), u("Ä Ö ö „Maß“")},
        {"UTF-8 of \"ł\" beside an umlaut", u("Wrocław, Straße").toUtf8(), u("Wrocław, Straße")},
        {"UTF-8 of \"ł\" beside a dash", u("Wrocław – Breslau").toUtf8(), u("Wrocław – Breslau")},
        {"Windows-1252, no UTF-8", "Gr\xF6\xDF" "e \x80", u("Größe €")},
        // Windows-1252 bytes that are valid UTF-8 by chance, read so as no
        // Latin text (U+07C5, U+07D6, a C1 control).
        {"Windows-1252 of \"Spaß…\"", "Spa\xDF\x85", u("Spaß…")},
        {"Windows-1252 of \"Maß–Angabe\"", "Ma\xDF\x96" "Angabe", u("Maß–Angabe")},
        {"Windows-1252 of \"Â…\"", "\xC2\x85", u("Â…")},
        {"empty", "", QString()},
    };
    const QString path = dataPath(u("liste.txt"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.bytes);
        EXPECT_EQ(ms::readTextFile(path), c.text);
    }
}

TEST_F(StringFunctionsFiles, ATextFileWhoseWriteFailsKeepsItsEarlierContent)
{
    const QString path = dataPath(u("liste.txt"));
    writeBytes(path, "alte Liste");
    {
        // The limit lasts for this block, so the checks below run without it. The new text takes
        // 24 bytes in Windows-1252, well over 4, so the write fails part of the way through. The
        // old list can survive that only if it is not overwritten before the new content is
        // complete.
        FileSizeLimit limit(4);
        EXPECT_THROW(ms::writeTextFile(u("eine neue, längere Liste"), path), SedimoError);
    }
    EXPECT_EQ(readBytes(path), QByteArray("alte Liste"));
    // No half file beside it either.
    EXPECT_EQ(QDir(dataDir()).entryList({u("*liste*")}, QDir::Files | QDir::Hidden),
              QStringList{u("liste.txt")});
}

TEST_F(StringFunctionsFiles, TextFileFailuresGoToTheCaller)
{
    // The error number matters here, which EXPECT_THROW cannot check. FAIL() covers the case that
    // nothing is thrown.
    try {
        ms::readTextFile(dataPath(QStringLiteral("fehlt.txt")));
        FAIL() << "no error for a missing file";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 53);
    }
    // The parent folder "kein" does not exist. Writing does not create it but reports the failure.
    EXPECT_THROW(ms::writeTextFile(u("x"), dataPath(QStringLiteral("kein/ordner.txt"))),
                 SedimoError);
}

TEST(StringFunctions, SplitToArrayKeepsEmptyParts)
{
    struct Case
    {
        const char *text, *delimiter;
        QStringList parts;
    };
    // A text with n delimiters gives n + 1 parts, so ";" alone gives two empty ones. The exception
    // is the empty text, which gives no part at all instead of one empty part. An empty delimiter
    // leaves the text whole, and the delimiter is matched by case: "X" does not split at "x".
    const Case cases[] = {
        {"", ";", {}},
        {"x", "", {u("x")}},
        {"a;b;", ";", {u("a"), u("b"), QString()}},
        {"a;;b", ";", {u("a"), QString(), u("b")}},
        {"aXbxc", "X", {u("a"), u("bxc")}},
        {"a, b, c", ", ", {u("a"), u("b"), u("c")}},
        {";", ";", {QString(), QString()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ms::splitToArray(u(c.text), u(c.delimiter)), c.parts);
    }
}

TEST_F(StringFunctionsFiles, UnsplitArrayJoinsEscapesAndCutsTheLastDelimiter)
{
    EXPECT_EQ(ms::unsplitArray(QStringList{u("a"), u("b")}, u(", ")), u("a, b"));
    // The third text is replaced by the fourth inside each element before joining. Here the comma
    // in "x,y" becomes a semicolon, so the one comma left in the result is a real delimiter.
    EXPECT_EQ(ms::unsplitArray(QStringList{u("x,y"), u("z")}, u(","), u(","), u(";")), u("x;y,z"));
    // Escaping needs both texts.
    EXPECT_EQ(ms::unsplitArray(QStringList{u("x,y")}, u("|"), u(","), QString()), u("x,y"));
    EXPECT_EQ(ms::unsplitArray(QStringList{}, u(", ")), QString());
    // An empty single element joins to the empty text, so nothing is cut.
    EXPECT_EQ(ms::unsplitArray(QStringList{QString()}, u(";")), QString());
    // Each element is followed by a delimiter and the last one is cut at the end: two empty
    // elements give ";;" and then ";".
    EXPECT_EQ(ms::unsplitArray(QStringList{QString(), QString()}, u(";")), u(";"));
    // Numbers in their shortest form.
    EXPECT_EQ(ms::unsplitArray(QList<FieldValue>{12, 2.5, u("a")}, u(";")), u("12;2.5;a"));
    // Joining also leaves a trace in the log, whose first entry ends with the module and the
    // function name.
    EXPECT_TRUE(ErrPtnr::entries().first().endsWith(
        u("[mStringFunctions] Function unsplitArray() s String")));
}

TEST_F(StringFunctionsFiles, UnsplitArrayReportsAnElementWithoutTextForm)
{
    const QList<FieldValue> list{u("a"), FieldValue(QList<FieldValue>{1}), u("c")};
    // The answer must be queued before the call, because the error dialog opens while the list is
    // being joined.
    script({u("error: 1")}); // continue: the nested list is skipped
    EXPECT_EQ(ms::unsplitArray(list, u(";")), u("a;c"));
    script({u("error: 2")}); // leave with what was joined so far
    // Leaving early skips the final cut: after "a" the text is "a;", and the delimiter stays. In
    // the run above, the skipped element added neither text nor delimiter, which gave "a;c".
    EXPECT_EQ(ms::unsplitArray(list, u(";")), u("a;"));
    // One dialog per call. ASSERT stops the test here if there was none, since last() needs a list
    // that is not empty.
    ASSERT_EQ(dialogs().transcript().size(), 2);
    EXPECT_EQ(dialogs().transcript().last().value(u("module")).toString(), u("mStringFunctions"));
    EXPECT_EQ(dialogs().transcript().last().value(u("procedure")).toString(), u("unsplitArray"));
}

TEST(StringFunctions, IndexInArrayAndIndexInList)
{
    QObject a, b;
    const QList<FieldValue> list{u("x"), 2, 3.0, FieldValue::object(&a), FieldValue::null()};
    // Not found is one below the lower bound: 0 - 1 = -1 with the default used here, and 1 - 1 = 0
    // in the calls with bound 1.
    EXPECT_EQ(ms::indexInArray(u("x"), list), 0);
    EXPECT_EQ(ms::indexInArray(3, list), 2); // numbers by value whatever their width
    EXPECT_EQ(ms::indexInArray(2.0, list), 1);
    EXPECT_EQ(ms::indexInArray(u("2"), list), -1); // a text never equals a number
    EXPECT_EQ(ms::indexInArray(u("X"), list), -1);
    EXPECT_EQ(ms::indexInArray(FieldValue::null(), list), -1); // Null equals nothing
    EXPECT_EQ(ms::indexInArray(FieldValue::object(&a), list), 3);
    // Objects match by identity. The object b is of the same type as a but is not in the list.
    EXPECT_EQ(ms::indexInArray(FieldValue::object(&b), list), -1);
    // A list with lower bound 1: found at 1 + position, not found is 0.
    EXPECT_EQ(ms::indexInArray(3, list, 1), 3);
    EXPECT_EQ(ms::indexInArray(u("fehlt"), list, 1), 0);

    EXPECT_EQ(ms::indexInList(u("x"), {}), -1);
    EXPECT_EQ(ms::indexInList(u("b"), {u("a"), u("b")}), 1);
    // An element that is itself a list is searched as well, and its own position counts: the "b"
    // inside element 0 wins over the plain "b" at 1.
    EXPECT_EQ(ms::indexInList(u("b"), {FieldValue(QList<FieldValue>{u("b")}), u("b")}), 0);
    EXPECT_EQ(ms::indexInList(u("c"), {u("a"), u("b")}), -1);
}

TEST(StringFunctions, RemoveFromLongArray)
{
    struct Case
    {
        const char *name;
        QList<qint32> list;
        qint32 index, upper, fill;
        QList<qint32> expected;
    };
    // The list keeps its length. The elements after the index move one place left as far as the
    // upper index, and the fill value takes the freed place. In the second case 2 and 3 move left,
    // -1 lands at index 2, and the 4 behind the upper index stays.
    const Case cases[] = {
        {"no upper index: to the end", {1, 2, 3, 4}, 1, ms::NoUpperIndex, 0, {1, 3, 4, 0}},
        {"upper index given", {1, 2, 3, 4}, 0, 2, -1, {2, 3, -1, 4}},
        {"index equals upper", {1, 2, 3}, 1, 1, 9, {1, 9, 3}},
        {"upper below index means the end", {1, 2, 3}, 1, 0, 7, {1, 3, 7}},
        {"last element", {1, 2, 3}, 2, ms::NoUpperIndex, 0, {1, 2, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The function changes its argument in place, so each case works on a copy.
        QList<qint32> l = c.list;
        ms::removeFromLongArray(l, c.index, c.upper, c.fill);
        EXPECT_EQ(l, c.expected);
    }
    QList<qint32> l{1, 2};
    EXPECT_THROW(ms::removeFromLongArray(l, 0, 5, 0), SedimoError);
    EXPECT_THROW(ms::removeFromLongArray(l, 3), SedimoError);
    EXPECT_THROW(ms::removeFromLongArray(l, -1, 1), SedimoError);
    // The three refused calls left the list alone, so the bounds have to be checked before the
    // first element moves.
    EXPECT_EQ(l, (QList<qint32>{1, 2}));
    QList<qint32> empty;
    EXPECT_THROW(ms::removeFromLongArray(empty, 0), SedimoError);
}

TEST(ValueHelpers, CollapseRepeats)
{
    const QString nul(QChar(0));
    // Repeats between words shrink to one, but those at either end disappear altogether instead of
    // leaving a single blank.
    EXPECT_EQ(Module1::collapseRepeats(u("  a   b  "), u(" "), nul), u("a b"));
    EXPECT_EQ(Module1::collapseRepeats(u("a b"), u(" "), nul), u("a b"));
    EXPECT_EQ(Module1::collapseRepeats(u("     "), u(" "), nul), QString());
    // A marker already in the text counts as a separator.
    EXPECT_EQ(Module1::collapseRepeats(u("a ") + nul + u(" b"), u(" "), nul), u("a b"));
    // Tabs are not blanks and stay.
    EXPECT_EQ(Module1::collapseRepeats(u("\ta  b\t"), u(" "), nul), u("\ta b\t"));
    EXPECT_EQ(Module1::collapseRepeats(u("a;;;b"), u(";"), nul), u("a;b"));
    // Without a marker it still ends.
    EXPECT_EQ(Module1::collapseRepeats(u(" a  b "), u(" "), QString()), u("a b"));
}

TEST(ValueHelpers, DecToBinArrayHoldsBit16First)
{
    // Index i holds bit 16 - i. 5 is 4 + 1, so bits 2 and 0 are set, which are indexes 14 and 16.
    const QStringList five = Module1::decToBinArray(5);
    ASSERT_EQ(five.size(), 17);
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(five.at(i), (i == 16 || i == 14) ? u("1") : u("0"));
    }
    EXPECT_EQ(Module1::decToBinArray(65536).first(), u("1"));
    EXPECT_EQ(Module1::decToBinArray(131071).join(QString()), QString(17, QLatin1Char('1')));
    EXPECT_EQ(Module1::decToBinArray(0).join(QString()), QString(17, QLatin1Char('0')));
    // A negative number gives zeros throughout, not its two's complement.
    EXPECT_EQ(Module1::decToBinArray(-3).join(QString()), QString(17, QLatin1Char('0')));
    try {
        // 131071 is 2^17 - 1 and fills all 17 digits; 131072 would need an 18th and raises error
        // 9.
        Module1::decToBinArray(131072);
        FAIL() << "no error beyond 17 bits";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST(ValueHelpers, QuickSortOrdersFieldValues)
{
    // Texts sort by character code, so the capital "C" comes before the small letters.
    QList<FieldValue> l{u("b"), u("a"), u("C")};
    Module1::quickSort(l);
    EXPECT_EQ(texts(l), (QStringList{u("C"), u("a"), u("b")}));

    // Integers and doubles are compared by value. Compared as text, "10" would come before "2".
    // Both tens stay in the list.
    QList<FieldValue> n{10, 2.5, -1, 3, 2, 10, 0};
    Module1::quickSort(n);
    EXPECT_EQ(texts(n), (QStringList{u("-1"), u("0"), u("2"), u("2.5"), u("3"), u("10"), u("10")}));

    // With the date written as year, month, day, text order is also date order, so the first name
    // is the oldest backup.
    QList<FieldValue> files{u("Kelvasa_20240102.bak"), u("Kelvasa_20231231.bak"),
                            u("Kelvasa_20240101.bak")};
    Module1::quickSort(files);
    EXPECT_EQ(texts(files).first(), u("Kelvasa_20231231.bak"));
    EXPECT_EQ(texts(files).last(), u("Kelvasa_20240102.bak"));

    // Only the given range moves.
    QList<FieldValue> part{5, 4, 3, 2, 1};
    // Both bounds are inclusive: indexes 1 to 3 hold 4, 3, 2 and become 2, 3, 4. For the same
    // reason an upper bound of 5 is refused below, as the last index is 4.
    Module1::quickSort(part, 1, 3);
    EXPECT_EQ(texts(part), (QStringList{u("5"), u("2"), u("3"), u("4"), u("1")}));
    QList<FieldValue> none;
    Module1::quickSort(none);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_THROW(Module1::quickSort(part, 0, 5), SedimoError);

    // A larger shuffled list comes out in order.
    QList<FieldValue> many;
    // 73 and 200 have no common factor, so the products modulo 200 hit every number from 0 to 199
    // exactly once. After sorting, position i must therefore hold i.
    for (int i = 0; i < 200; ++i)
        many.append((i * 73) % 200);
    Module1::quickSort(many);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(many.at(i).toLong(), i);
}

TEST(ValueHelpers, GetKoordExtent)
{
    // The input is a flat run of x, y pairs, here (3, 4) and (1, 9). The result is the lowest x
    // and y followed by the highest x and y.
    EXPECT_EQ(Module1::getKoordExtent({3, 4, 1, 9}), (QList<double>{1, 4, 3, 9}));
    EXPECT_EQ(Module1::getKoordExtent({-3, -4, -1, -9}), (QList<double>{-3, -9, 0, 0}));
    EXPECT_EQ(Module1::getKoordExtent({5, 6}), (QList<double>{5, 6, 5, 6}));
    EXPECT_THROW(Module1::getKoordExtent({}), SedimoError);
    // An odd count leaves an x without its y, so it is refused.
    EXPECT_THROW(Module1::getKoordExtent({1, 2, 3}), SedimoError);
}

TEST(ValueHelpers, IsTimeOnly)
{
    EXPECT_TRUE(Module1::isTimeOnly(u("08:15")));
    // 30 December 1899 is day zero of the OLE date format, so a time of day stored without a date
    // carries this date.
    EXPECT_TRUE(Module1::isTimeOnly(FieldValue(QDateTime(QDate(1899, 12, 30), QTime(12, 30)))));
    EXPECT_FALSE(Module1::isTimeOnly(FieldValue(QDateTime(QDate(2024, 5, 3), QTime(12, 30)))));
    EXPECT_FALSE(Module1::isTimeOnly(u("03.05.2024 08:15")));
    EXPECT_FALSE(Module1::isTimeOnly(u("Nordprofil")));
    EXPECT_FALSE(Module1::isTimeOnly(0.5)); // a number is not converted
    EXPECT_FALSE(Module1::isTimeOnly(FieldValue::null()));
}

TEST(ValueHelpers, NzLongAndNzValueOnTexts)
{
    EXPECT_EQ(Module1::nzLong(FieldValue::null()), 0);
    EXPECT_EQ(Module1::nzLong(u("12")), 12);
    // Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(Module1::nzLong(u("2,5")), 2);
    EXPECT_EQ(Module1::nzLong(u("3.5")), 4);
    EXPECT_THROW(Module1::nzLong(u("zwölf")), SedimoError);
    // A German decimal comma is never read as a thousands separator.
    EXPECT_EQ(Module1::nzLong(u("1,234")), 1);
    EXPECT_DOUBLE_EQ(FieldValue(u("1,234")).toDouble(), 1.234);
    // With both signs present the point groups thousands and the comma is the decimal sign. A lone
    // point, as in "3.5" above, is a decimal point.
    EXPECT_DOUBLE_EQ(FieldValue(u("1.234,5")).toDouble(), 1234.5);
}
