#pragma once

#include <QString>
#include <vector>

// Splits a statement of the file database's dialect into tokens, so that the
// translation never touches what stands inside a quoted text. Parentheses
// become nested groups; blanks are kept so the output keeps its layout.
namespace SqlTokenizer {

enum class Kind {
    Space,  // blanks and line breaks
    Word,   // a name or keyword, unquoted
    Ident,  // a quoted name: #[..]#, [..] or ".."
    String, // a text literal '...' (apostrophes doubled inside)
    Number,
    Date,   // #...# date literal
    Guid,   // {guid {...}}
    Param,  // ?
    Op,     // operator or punctuation
    Group,  // ( ... ): the tokens in between are the children
    Raw,    // text the translation inserts, emitted as it stands
    Concat  // a chain a & b & ...: the operands are the parts
};

enum class IdentStyle { Marker, Bracket, DoubleQuote };

struct Token
{
    Kind kind = Kind::Space;
    QString text;  // the source text (Raw: the output text)
    QString value; // Ident: the bare name; Date: between the "#"; Guid: "{...}" upper case
    IdentStyle style = IdentStyle::Marker;
    std::vector<Token> children;            // Group
    std::vector<std::vector<Token>> parts;  // Concat

    static Token raw(const QString &text)
    {
        Token t;
        t.kind = Kind::Raw;
        t.text = text;
        return t;
    }
};
using Tokens = std::vector<Token>;

// Parentheses nested deeper than this are refused.
constexpr int kMaxDepth = 1000;

// Throws SedimoError 3075 on an unterminated literal, name or marker, on
// unbalanced or too deeply nested parentheses and on a {guid {...}} that
// holds no GUID. The message never quotes the statement.
Tokens tokenize(const QString &sql);

// True for a GUID in its text form: 32 hexadecimal digits in groups of
// 8-4-4-4-12 joined by hyphens, in braces or without, any letter case.
bool isGuidForm(const QString &text);

// The source form of tokens (Group with its parentheses).
QString sourceText(const Tokens &tokens);

} // namespace SqlTokenizer
