/*
 * Cuts a statement into a tree of tokens in one pass from left to right, and turns such a tree
 * back into text. The scanner keeps a stack of token lists: "(" opens a new list, ")" wraps the
 * innermost one into a Group of the list below it, and the one list left at the end is the result.
 * Tokens other than groups keep their exact source slice in text, while quoted names, dates and
 * GUIDs also carry a bare value for the translation to work with. Malformed input throws and gives
 * no partial result.
 */
#include "core/db/SqlTokenizer.h"

#include "core/SedimoError.h"

namespace SqlTokenizer {

namespace {

// Does not return, so code after a failed check can rely on the condition, for example that an
// index from indexOf is not -1.
[[noreturn]] void syntaxError(const QString &what)
{
    // 3075 is the engine's number for a syntax error in a query expression.
    // The statement itself is not quoted: it may carry values that must not
    // reach the error dialog or a log.
    throw SedimoError(3075, QStringLiteral("Syntaxfehler in der SQL-Anweisung: %1").arg(what),
                      QStringLiteral("SqlDialect"));
}

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Letters of any script count, umlauts included. A decimal digit passes too, but never starts a
// word, because tokenize tests for numbers first.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

// Braces are dropped only as a pair around exactly 36 characters; with a single brace the length
// is 37 and the size check refuses it.
bool isGuidForm(const QString &text)
{
    QStringView v(text);
    if (v.size() == 38 && v.front() == QLatin1Char('{') && v.back() == QLatin1Char('}'))
        v = v.sliced(1, 36);
    if (v.size() != 36)
        return false;
    for (qsizetype k = 0; k < v.size(); ++k) {
        // The hyphens of 8-4-4-4-12 counted from 0: 8, then 8+1+4 = 13, 18 and 23, which leaves 24
        // to 35 for the last twelve digits.
        const bool hyphen = k == 8 || k == 13 || k == 18 || k == 23;
        if (hyphen ? v[k] != QLatin1Char('-') : !isHex(v[k]))
            return false;
    }
    return true;
}

Tokens tokenize(const QString &sql)
{
    std::vector<Tokens> stack(1);
    const int n = int(sql.size());
    int i = 0;
    // The reference points into the innermost list and holds only until that list grows again, so
    // the branches fill in value and style at once.
    auto push = [&](Kind kind, int from, int to) -> Token & {
        Token t;
        t.kind = kind;
        t.text = sql.mid(from, to - from);
        stack.back().push_back(std::move(t));
        return stack.back().back();
    };
    // Every branch either moves i forward or throws, so the loop ends. The order of the tests
    // matters where two forms share a first character.
    while (i < n) {
        const QChar c = sql.at(i);
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            push(Kind::Space, start, i);
        } else if (c == QLatin1Char('\'')) {
            ++i;
            for (;;) {
                if (i >= n)
                    syntaxError(QStringLiteral("Text ohne schließendes Hochkomma"));
                if (sql.at(i) == QLatin1Char('\'')) {
                    // A doubled apostrophe is part of the text: 'a''b' is one token, and its text
                    // keeps both apostrophes.
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Kind::String, start, i);
        } else if (c == QLatin1Char('"')) {
            ++i;
            QString name;
            for (;;) {
                if (i >= n)
                    syntaxError(QStringLiteral("Name ohne schließendes Anführungszeichen"));
                if (sql.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('"')) {
                        // The value holds the name with the quote single ("a""b" gives a"b), while
                        // text keeps the source spelling.
                        name += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += sql.at(i++);
            }
            Token &t = push(Kind::Ident, start, i);
            t.value = name;
            t.style = IdentStyle::DoubleQuote;
        } else if (c == QLatin1Char('[')) {
            // Brackets have no escape: the first "]" ends the name.
            const int close = int(sql.indexOf(QLatin1Char(']'), i + 1));
            if (close < 0)
                syntaxError(QStringLiteral("Name ohne schließende Klammer"));
            i = close + 1;
            Token &t = push(Kind::Ident, start, i);
            t.value = sql.mid(start + 1, close - start - 1);
            t.style = IdentStyle::Bracket;
        } else if (c == QLatin1Char('#')) {
            // Has to be tested before the date, which also starts with "#". A marker ends only at
            // "]#", so a lone "]" may stand inside its name.
            if (i + 1 < n && sql.at(i + 1) == QLatin1Char('[')) {
                const int close = int(sql.indexOf(QLatin1String("]#"), i + 2));
                if (close < 0)
                    syntaxError(QStringLiteral("Namensmarke \"#[\" ohne \"]#\""));
                i = close + 2;
                Token &t = push(Kind::Ident, start, i);
                t.value = sql.mid(start + 2, close - start - 2);
                t.style = IdentStyle::Marker;
            } else {
                const int close = int(sql.indexOf(QLatin1Char('#'), i + 1));
                if (close < 0)
                    syntaxError(QStringLiteral("Datum ohne schließendes \"#\""));
                i = close + 1;
                Token &t = push(Kind::Date, start, i);
                // Only the delimiters are checked here; whether the content is a date shows when
                // the translator parses it.
                t.value = sql.mid(start + 1, close - start - 1).trimmed();
            }
        } else if (c == QLatin1Char('{')) {
            // {guid {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}}, the inner braces
            // optional. Nothing but that form passes: the value becomes a
            // quoted text, so any other character could end the text.
            int j = i + 1;
            while (j < n && sql.at(j).isSpace())
                ++j;
            if (sql.mid(j, 4).compare(QLatin1String("guid"), Qt::CaseInsensitive) != 0)
                syntaxError(QStringLiteral("\"{\" außerhalb eines {guid {...}}"));
            j += 4;
            while (j < n && sql.at(j).isSpace())
                ++j;
            const bool braced = j < n && sql.at(j) == QLatin1Char('{');
            // With inner braces this finds the inner "}", and the outer one must follow, blanks
            // allowed between; without them it is already the outer one.
            const int valueEnd = int(sql.indexOf(QLatin1Char('}'), j));
            if (valueEnd < 0)
                syntaxError(QStringLiteral("unvollständiges {guid {...}}"));
            const QString value =
                braced ? sql.mid(j + 1, valueEnd - j - 1) : sql.mid(j, valueEnd - j).trimmed();
            int k = valueEnd + 1;
            if (braced) {
                while (k < n && sql.at(k).isSpace())
                    ++k;
                if (k >= n || sql.at(k) != QLatin1Char('}'))
                    syntaxError(QStringLiteral("unvollständiges {guid {...}}"));
                ++k;
            }
            // The value ends before the first "}", so the braced form cannot match here, and the
            // braces added below are the only pair.
            if (!isGuidForm(value))
                syntaxError(QStringLiteral("ungültiger GUID-Wert in {guid {...}}"));
            i = k;
            Token &t = push(Kind::Guid, start, i);
            t.value = QLatin1Char('{') + value.toUpper() + QLatin1Char('}');
        } else if (c.isDigit()
                   || (c == QLatin1Char('.') && i + 1 < n && sql.at(i + 1).isDigit())) {
            // A sign is not part of the number: -5 gives an Op and a Number.
            while (i < n && sql.at(i).isDigit())
                ++i;
            if (i < n && sql.at(i) == QLatin1Char('.')) {
                ++i;
                while (i < n && sql.at(i).isDigit())
                    ++i;
            }
            if (i + 1 < n && (sql.at(i) == QLatin1Char('e') || sql.at(i) == QLatin1Char('E'))) {
                int j = i + 1;
                if (j < n && (sql.at(j) == QLatin1Char('+') || sql.at(j) == QLatin1Char('-')))
                    ++j;
                // An "e" belongs to the number only when digits follow, after an optional sign:
                // 1e+3 is one token, but 2e becomes the number 2 and the word e.
                if (j < n && sql.at(j).isDigit()) {
                    i = j;
                    while (i < n && sql.at(i).isDigit())
                        ++i;
                }
            }
            push(Kind::Number, start, i);
        } else if (isWordChar(c) || c.isHighSurrogate()) {
            // Surrogates are taken without a look at their class, which keeps the two halves of a
            // character together. A dot ends the word, so t.c gives three tokens, the form in
            // which the translator looks for qualified names.
            while (i < n && (isWordChar(sql.at(i)) || sql.at(i).isSurrogate()))
                ++i;
            push(Kind::Word, start, i);
        } else if (c == QLatin1Char('?')) {
            ++i;
            push(Kind::Param, start, i);
        } else if (c == QLatin1Char('(')) {
            ++i;
            // Every later step walks the groups recursively: a depth far
            // beyond any real statement ends here, not in a full stack.
            if (int(stack.size()) > kMaxDepth)
                syntaxError(QStringLiteral("Klammern zu tief verschachtelt"));
            // The stack holds one list more than there are open parentheses: 1000 levels pass, the
            // 1001st is refused.
            stack.emplace_back();
        } else if (c == QLatin1Char(')')) {
            ++i;
            if (stack.size() < 2)
                syntaxError(QStringLiteral("\")\" ohne \"(\""));
            Token g;
            g.kind = Kind::Group;
            // The children must be moved out before pop_back destroys their list; after it, back()
            // is the enclosing list. The group's own text stays empty, so its content is reached
            // only through children.
            g.children = std::move(stack.back());
            stack.pop_back();
            stack.back().push_back(std::move(g));
        } else {
            // Tried before the single character, so that "<=" does not fall apart into "<" and
            // "=". Any character no other branch takes, such as a comma, dot or semicolon, becomes
            // an Op of length one.
            static const char *const twoCharOps[] = {"<>", "<=", ">=", "!=", "||"};
            int len = 1;
            for (const char *op : twoCharOps) {
                if (sql.mid(i, 2) == QLatin1String(op)) {
                    len = 2;
                    break;
                }
            }
            i += len;
            push(Kind::Op, start, i);
        }
    }
    if (stack.size() != 1)
        syntaxError(QStringLiteral("\"(\" ohne \")\""));
    // front() returns a reference, so without the move the whole tree would be copied.
    return std::move(stack.front());
}

// For the tokens of tokenize this gives back the statement character for character, blanks
// included.
QString sourceText(const Tokens &tokens)
{
    QString out;
    for (const Token &t : tokens) {
        switch (t.kind) {
        case Kind::Group:
            out += QLatin1Char('(') + sourceText(t.children) + QLatin1Char(')');
            break;
        case Kind::Concat:
            // A chain does not store its operators or the blanks around them, so it comes out with
            // " & " even where the source joined with "||".
            for (size_t i = 0; i < t.parts.size(); ++i) {
                if (i)
                    out += QLatin1String(" & ");
                out += sourceText(t.parts[i]);
            }
            break;
        default:
            out += t.text;
        }
    }
    return out;
}

} // namespace SqlTokenizer
