#include "core/TextLiterals.h"
#include "core_ui/RtfText.h"

#include <gtest/gtest.h>

namespace {

TEST(RtfText, KeepsTheBodyTextAndDropsControlWordsAndTables)
{
    struct Case
    {
        const char *rtf;
        const char *text;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi Hallo}", "Hallo"},
        {"{\\rtf1 Zeile 1\\par Zeile 2\\line Zeile 3}", "Zeile 1\nZeile 2\nZeile 3"},
        {"{\\rtf1 a\\tab b}", "a\tb"},
        // Windows-1252 bytes written as \'xx, upper or lower case hex.
        {"{\\rtf1 Gr\\'e4ben \\'84Ma\\'DF\\'93 \\'80}", "Gräben „Maß“ €"},
        // \uN with its stand-in, negative numbers, and \uc changing the count.
        {"{\\rtf1 \\u8364?\\u-4064? {\\uc2\\u937 xy}z}", "€\xEF\x80\xA0 Ωz"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Titel}{\\author Autor}}\\f0\\cf1 Text}",
         "Text"},
        {"{\\rtf1 vor{\\pict\\pngblip 89504e47}nach}", "vornach"},
        {"{\\rtf1 a{\\*\\generator Writer;}b{\\*\\unbekannt x}c}", "abc"},
        {"{\\rtf1 \\{Klammer\\} und \\\\ Strich\\~fest\\-weich\\_hart}",
         "{Klammer} und \\ Strich\xC2\xA0"
         "festweich-hart"},
        // Raw line breaks of the file are no text; a backslash before one is \par.
        {"{\\rtf1 ein\r\nWort\\\r\nneu}", "einWort\nneu"},
        {"{\\rtf1 {\\b fett} {\\i kursiv}\\b0\\i0  normal}", "fett kursiv normal"},
        // A field shows its result, never its instruction.
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Verweis}}}", "Verweis"},
        {"", ""},
        {"{\\rtf1 unvollst\\'", "unvollst"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(RtfText::toPlainText(QByteArray(c.rtf)).toStdString(), std::string(c.text));
    }
}

TEST(RtfText, ReadsADocumentAsWordPadWritesIt)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031"
        "{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\b\\f0\\fs22\\lang7 Befund 12\\b0\\par\r\n"
        "Verf\\'e4rbung, \\u8222?gr\\'fcnlich\\u8220?\\par\r\n"
        "}\r\n";
    // The closing \par ends the last paragraph; it starts no further one.
    EXPECT_EQ(RtfText::toPlainText(rtf), u("Befund 12\nVerfärbung, „grünlich“"));
}

} // namespace
