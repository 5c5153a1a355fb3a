/*
 * Turns the text of a filter into a tree of nodes and tests rows of QVariants against it. compile
 * runs a recursive-descent parser that resolves each field name to a column index, converts the
 * literal to the column's value class and builds a typed node. A syntax error, an unknown field or
 * a literal that does not fit its column therefore surfaces as a thrown SedimoError before a row
 * is looked at. Predicate::matches then walks the finished tree, which evaluation leaves
 * unchanged. Dates are compared as plain integers in a decimal layout that the key functions here
 * share, so a change to that layout must reach all of them.
 */
#include "RecordsetFilter.h"

#include "core/SedimoError.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace RecordsetFilter {

namespace {

const QString kSource = QStringLiteral("Recordset");

SedimoError badArguments(const QString &detail)
{
    // The recordset's own message for a filter it cannot use; the detail
    // names the offending part so the log shows what was wrong.
    return SedimoError(3001,
                       QStringLiteral("Die Argumente sind vom falschen Typ, liegen außerhalb des "
                                      "zulässigen Bereichs oder sind miteinander unvereinbar. (")
                           + detail + QLatin1Char(')'),
                       kSource);
}

// Returns a reference into the variant itself when it already holds a QString, which spares a copy
// per row. Otherwise the text is put into buffer, so both the variant and the buffer must outlive
// the returned reference.
const QString &textOf(const QVariant &v, QString &buffer)
{
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(v.constData());
    buffer = v.toString();
    return buffer;
}

// Reads up to n digits at s[i]; false when fewer than min were there.
bool digits(QStringView s, qsizetype &i, int min, int max, int &out)
{
    // The index moves forward even when too few digits are found and false is returned, so a
    // caller that wants to try another reading must keep its own copy of it. With max at 4 or
    // less, as in isoKey, v cannot overflow.
    int n = 0;
    int v = 0;
    while (i < s.size() && n < max && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
        v = v * 10 + (s[i].unicode() - '0');
        ++i;
        ++n;
    }
    out = v;
    return n >= min;
}

// Reads year-month-day with an optional time after a space or a T, without building a QDateTime,
// since it runs for each date stored as text. Minutes and seconds may be absent and then count as
// 0. On false, key is left untouched.
bool isoKey(QStringView s, qint64 &key)
{
    qsizetype i = 0;
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (!digits(s, i, 4, 4, y) || i >= s.size() || s[i] != QLatin1Char('-'))
        return false;
    ++i;
    if (!digits(s, i, 1, 2, mo) || i >= s.size() || s[i] != QLatin1Char('-'))
        return false;
    ++i;
    if (!digits(s, i, 1, 2, d))
        return false;
    if (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('T'))) {
        ++i;
        if (!digits(s, i, 1, 2, h))
            return false;
        if (i < s.size() && s[i] == QLatin1Char(':')) {
            ++i;
            if (!digits(s, i, 1, 2, mi))
                return false;
            if (i < s.size() && s[i] == QLatin1Char(':')) {
                ++i;
                if (!digits(s, i, 1, 2, sec))
                    return false;
            }
        }
    }
    // The day is checked only against 31, not against the length of the month. 2024-02-31 gets a
    // key here and turns into an invalid QDateTime in dateFromKey.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59)
        return false;
    // Each part takes two decimal places below the year, so the order of the integers is the order
    // in time: 2024-03-05 14:07:09 becomes 20240305140709. The result needs 64 bits.
    key = ((((qint64(y) * 100 + mo) * 100 + d) * 100 + h) * 100 + mi) * 100 + sec;
    return true;
}

// Must produce the same layout as isoKey, because a DateNode compares keys from both sources.
// Milliseconds are dropped, so two times within the same second are equal. Callers check validity
// first.
qint64 keyOf(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return ((((qint64(d.year()) * 100 + d.month()) * 100 + d.day()) * 100 + t.hour()) * 100
            + t.minute())
               * 100
           + t.second();
}

// ---- the compiled tree ----------------------------------------------------

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, IsNull, NotNull };

// Needs only == and < from T; the other four comparisons are derived from these two.
template <typename T>
bool compareWith(Op op, const T &a, const T &b)
{
    switch (op) {
    case Op::Eq: return a == b;
    case Op::Ne: return !(a == b);
    case Op::Lt: return a < b;
    case Op::Gt: return b < a;
    case Op::Le: return !(b < a);
    case Op::Ge: return !(a < b);
    default: return false;
    }
}

// Applies an operator to a three-way result as QCollator::compare gives it: negative, zero or
// positive.
bool opOnOrder(Op op, int c)
{
    switch (op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Gt: return c > 0;
    case Op::Le: return c <= 0;
    case Op::Ge: return c >= 0;
    default: return false;
    }
}

// A LIKE pattern cut at its wildcards; matched without regard to case.
struct Glob
{
    // Holds one entry more than the pattern has wildcards, and entries may be empty: "a*b" gives
    // "a" and "b", "*b" gives an empty text and "b", and an empty pattern gives one empty text.
    QStringList parts; // texts between wildcards
    bool anchoredStart = true;
    bool anchoredEnd = true;

    explicit Glob(const QString &pattern)
    {
        QString cur;
        bool first = true;
        for (const QChar c : pattern) {
            if (c == QLatin1Char('*') || c == QLatin1Char('%')) {
                // Only a wildcard in the very first position frees the start. For "a*b" cur
                // already holds "a" at this point, so the match stays tied to the start of the
                // text.
                if (first && cur.isEmpty())
                    anchoredStart = false;
                parts.append(cur);
                cur.clear();
                first = false;
                // Flips with every character, so after the loop it tells whether the pattern ended
                // in something other than a wildcard.
                anchoredEnd = false;
            } else {
                cur.append(c);
                anchoredEnd = true;
            }
        }
        parts.append(cur);
    }

    // Fixes the two anchored ends first and then looks for the middle parts in the text left
    // between them. Taking the leftmost hit for each part is enough, since it leaves the most room
    // for those that follow. With "a*b*c" on "axbyc", "a" moves from to 1, "c" moves end to 4, and
    // "b" is found at 2.
    bool matches(QStringView s) const
    {
        if (parts.size() == 1)
            return s.compare(parts.first(), Qt::CaseInsensitive) == 0;
        qsizetype from = 0;
        qsizetype end = s.size();
        const qsizetype last = parts.size() - 1;
        if (anchoredStart) {
            if (!s.startsWith(parts.first(), Qt::CaseInsensitive))
                return false;
            from = parts.first().size();
        }
        if (anchoredEnd) {
            const QString &tail = parts.at(last);
            // The length is measured from the end of the first part, so start and tail cannot
            // claim the same characters: "a*a" does not match "a". The check also keeps sliced
            // within its bounds.
            if (end - from < tail.size() || !s.sliced(end - tail.size()).startsWith(tail, Qt::CaseInsensitive))
                return false;
            end -= tail.size();
        }
        // Skips the first and last parts where they were already matched as anchors. An unanchored
        // end leaves an empty part there, which the loop passes over.
        for (qsizetype k = anchoredStart ? 1 : 0; k < (anchoredEnd ? last : last + 1); ++k) {
            const QString &p = parts.at(k);
            if (p.isEmpty())
                continue;
            const qsizetype at = s.first(end).indexOf(p, from, Qt::CaseInsensitive);
            if (at < 0)
                return false;
            from = at + p.size();
        }
        return from <= end;
    }
};

} // namespace

struct Predicate::Node
{
    // Nodes are owned and deleted through pointers to this base, while the derived ones hold
    // strings and vectors, so the destructor has to be virtual.
    virtual ~Node() = default;
    // The row is a bare array indexed by column with no length passed along; it must hold a value
    // for every index that fieldIndex returned during compile.
    virtual bool eval(const QVariant *row) const = 0;
};

namespace {

// Stops at the first operand that fails, so the operands after it are not evaluated for that row.
struct AndNode : Predicate::Node
{
    std::vector<std::unique_ptr<Predicate::Node>> items;
    bool eval(const QVariant *row) const override
    {
        for (const auto &n : items)
            if (!n->eval(row))
                return false;
        return true;
    }
};

// Stops at the first operand that holds.
struct OrNode : Predicate::Node
{
    std::vector<std::unique_ptr<Predicate::Node>> items;
    bool eval(const QVariant *row) const override
    {
        for (const auto &n : items)
            if (n->eval(row))
                return true;
        return false;
    }
};

// Serves IS NULL and IS NOT NULL, and also = NULL and <> NULL. The other leaf nodes answer false
// for a null value whatever their operator, so this is the node that can select such rows.
struct NullNode : Predicate::Node
{
    int col;
    bool wantNull;
    NullNode(int c, bool w) : col(c), wantNull(w) {}
    bool eval(const QVariant *row) const override
    {
        const QVariant &v = row[col];
        const bool isNull = v.isNull() || !v.isValid();
        return isNull == wantNull;
    }
};

// A column compared with a fixed value after reading the column's value as
// T; a value that does not read as T matches nothing.
template <typename T, bool (*Read)(const QVariant &, T &)>
struct ValueNode : Predicate::Node
{
    // valueNode fills these fields after construction. The value is already converted to T, so for
    // each row only the column's side has to be read.
    int col;
    Op op;
    T value;
    bool eval(const QVariant *row) const override
    {
        T v;
        // A failed read gives false for <> as well: a null in a number column satisfies neither =
        // 5 nor <> 5.
        if (!Read(row[col], v))
            return false;
        return compareWith(op, v, value);
    }
};

using NumberNode = ValueNode<double, numberOf>;
using DateNode = ValueNode<qint64, dateKey>;

struct TextNode : Predicate::Node
{
    int col;
    Op op;
    QString value;
    bool eval(const QVariant *row) const override
    {
        const QVariant &v = row[col];
        if (v.isNull() || !v.isValid())
            return false;
        QString buf;
        const QString &s = textOf(v, buf);
        // Equality only ignores case and does not go through the collator; the German sort order
        // decides <, >, <= and >= alone.
        if (op == Op::Eq)
            return s.compare(value, Qt::CaseInsensitive) == 0;
        if (op == Op::Ne)
            return s.compare(value, Qt::CaseInsensitive) != 0;
        return opOnOrder(op, collator().compare(s, value));
    }
};

struct LikeNode : Predicate::Node
{
    int col;
    bool negate;
    Glob glob;
    LikeNode(int c, bool n, const QString &p) : col(c), negate(n), glob(p) {}
    bool eval(const QVariant *row) const override
    {
        const QVariant &v = row[col];
        // Returns before negate is applied, so a null matches neither LIKE nor NOT LIKE.
        if (v.isNull() || !v.isValid())
            return false;
        QString buf;
        return glob.matches(textOf(v, buf)) != negate;
    }
};

// ---- tokens ----------------------------------------------------------------

enum class Tok { End, Name, Text, Number, Date, Op, LParen, RParen };

struct Token
{
    Tok kind = Tok::End;
    QString text;
};

// Keeps one token of lookahead in m_tok: each parse method starts with its first token already
// loaded and leaves the token after its construct loaded. Precedence comes from the call chain
// parseOr, parseAnd, parseFactor, so A=1 OR B=2 AND C=3 becomes an OR of A=1 with the AND of the
// other two.
class Parser
{
public:
    Parser(const QString &src, const std::function<int(const QString &)> &fieldIndex,
           const std::function<QMetaType::Type(int)> &typeOf)
        : m_src(src), m_fieldIndex(fieldIndex), m_typeOf(typeOf)
    {
        // Loads the first token, which the parse methods and atEnd rely on. It can already throw,
        // for example on a quote that is never closed.
        next();
    }

    std::unique_ptr<Predicate::Node> parseOr()
    {
        return parseList<OrNode>(QLatin1String("OR"), &Parser::parseAnd);
    }

    // A single comparison, in any number of parentheses.
    std::unique_ptr<Predicate::Node> parseCriterion()
    {
        // Passing itself as the inner rule keeps AND and OR out even within parentheses: in (A=1
        // AND B=2) the word AND stands where the closing parenthesis is expected, and expect
        // throws.
        return comparisonOr(&Parser::parseCriterion);
    }

    bool atEnd() const { return m_tok.kind == Tok::End; }
    const Token &token() const { return m_tok; }

private:
    using Parse = std::unique_ptr<Predicate::Node> (Parser::*)();

    std::unique_ptr<Predicate::Node> parseAnd()
    {
        return parseList<AndNode>(QLatin1String("AND"), &Parser::parseFactor);
    }

    // A comparison or a whole parenthesised expression.
    std::unique_ptr<Predicate::Node> parseFactor()
    {
        return comparisonOr(&Parser::parseOr);
    }

    // operand { word operand }: one operand stands alone, more are joined
    // by a ListNode.
    template <typename ListNode>
    std::unique_ptr<Predicate::Node> parseList(QLatin1String word, Parse operand)
    {
        auto first = (this->*operand)();
        // A lone operand is returned without a wrapper, so single comparisons and extra
        // parentheses add no level to the tree. A AND B AND C yields one node with three items,
        // not a nested pair.
        if (!isWord(word))
            return first;
        auto node = std::make_unique<ListNode>();
        node->items.push_back(std::move(first));
        while (skipWord(word))
            node->items.push_back((this->*operand)());
        return node;
    }

    // "(" inner ")" at an opening parenthesis, else one comparison. The
    // parser recurses once per parenthesis: a depth far beyond any real
    // filter is refused before the stack runs out.
    std::unique_ptr<Predicate::Node> comparisonOr(Parse inner)
    {
        if (m_tok.kind == Tok::LParen) {
            // 1000 open parentheses are accepted, the next one throws. The count goes back down
            // after each closing one, so it measures nesting and not the total number; after a
            // throw it no longer matters, as the parse is over.
            if (++m_depth > kMaxDepth)
                throw badArguments(QStringLiteral("Klammern zu tief verschachtelt"));
            next();
            auto node = (this->*inner)();
            expect(Tok::RParen);
            --m_depth;
            return node;
        }
        return parseComparison();
    }

    std::unique_ptr<Predicate::Node> parseComparison()
    {
        if (m_tok.kind != Tok::Name)
            throw badArguments(QStringLiteral("Feldname erwartet: ") + m_tok.text);
        // Copied because next() overwrites m_tok, while the name is still needed for error
        // messages further down.
        const QString name = m_tok.text;
        const int col = m_fieldIndex(name);
        if (col < 0)
            throw badArguments(QStringLiteral("unbekanntes Feld ") + name);
        next();

        if (skipWord(QLatin1String("IS"))) {
            const bool negate = skipWord(QLatin1String("NOT"));
            if (!skipWord(QLatin1String("NULL")))
                throw badArguments(QStringLiteral("Null erwartet"));
            return std::make_unique<NullNode>(col, !negate);
        }
        const bool notLike = skipWord(QLatin1String("NOT"));
        // NOT after a field name is accepted only in front of LIKE. The word is tested here
        // without being consumed, so that the branch below can take it.
        if (notLike && !isWord(QLatin1String("LIKE")))
            throw badArguments(QStringLiteral("LIKE erwartet"));
        if (skipWord(QLatin1String("LIKE"))) {
            // A bare number is a valid pattern too and is matched by its digits as written.
            if (m_tok.kind != Tok::Text && m_tok.kind != Tok::Number)
                throw badArguments(QStringLiteral("Muster erwartet"));
            auto node = std::make_unique<LikeNode>(col, notLike, m_tok.text);
            next();
            return node;
        }
        if (m_tok.kind != Tok::Op)
            throw badArguments(QStringLiteral("Vergleich erwartet nach ") + name);
        const Op op = opOf(m_tok.text);
        next();

        const Token value = m_tok;
        next();
        // Unlike in SQL, = NULL and <> NULL work as null tests here. Other operators have no
        // meaning with null and throw.
        if (value.kind == Tok::Name && value.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
            if (op == Op::Eq)
                return std::make_unique<NullNode>(col, true);
            if (op == Op::Ne)
                return std::make_unique<NullNode>(col, false);
            throw badArguments(QStringLiteral("Null nur mit = oder <>"));
        }
        return valueNode(col, op, value);
    }

    // Chooses the node by the column's type, not by how the literal was written. A token that
    // cannot be a value raises the bad-arguments error, while a proper value that does not fit the
    // column raises a type mismatch.
    std::unique_ptr<Predicate::Node> valueNode(int col, Op op, const Token &value)
    {
        QString text = value.text;
        const bool truth = value.kind == Tok::Name
                           && (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
                               || text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0);
        if (value.kind == Tok::Name && !truth)
            throw badArguments(QStringLiteral("Wert erwartet: ") + text);
        if (value.kind != Tok::Text && value.kind != Tok::Number && value.kind != Tok::Date && !truth)
            throw badArguments(QStringLiteral("Wert erwartet"));

        switch (classOf(m_typeOf(col))) {
        case ValueClass::Number: {
            auto node = std::make_unique<NumberNode>();
            node->col = col;
            node->op = op;
            if (truth) {
                // True is -1 and False is 0, the same numbers numberOf gives for a stored bool;
                // the two must stay in step for Flag = True to match.
                node->value = text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? -1 : 0;
            } else if (value.kind == Tok::Date) {
                throw SedimoError::typeMismatch(kSource);
            } else {
                QString t = text.trimmed();
                // Lets a quoted '3,5' count as 3.5. Since every comma becomes a point, '1,234.5'
                // turns into 1.234.5 and is refused as a type mismatch.
                t.replace(QLatin1Char(','), QLatin1Char('.'));
                bool ok = false;
                node->value = QLocale::c().toDouble(t, &ok);
                if (!ok)
                    throw SedimoError::typeMismatch(kSource);
            }
            return node;
        }
        case ValueClass::Date: {
            // Quoted text and # literals are both accepted for a date column; a bare number or a
            // truth word is not.
            if (truth || value.kind == Tok::Number)
                throw SedimoError::typeMismatch(kSource);
            const QDateTime dt = parseDateText(text);
            // Catches unreadable text as well as well-formed dates that do not exist, such as
            // 2024-02-31.
            if (!dt.isValid())
                throw SedimoError::typeMismatch(kSource);
            auto node = std::make_unique<DateNode>();
            node->col = col;
            node->op = op;
            node->value = keyOf(dt);
            return node;
        }
        case ValueClass::Text:
            break;
        }
        // The literal is kept as its source text, so a comparison with 01234 retains the leading
        // zero.
        auto node = std::make_unique<TextNode>();
        node->col = col;
        node->op = op;
        if (truth)
            text = text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("-1")
                                                                                  : QStringLiteral("0");
        node->value = text;
        return node;
    }

    static Op opOf(const QString &t)
    {
        if (t == QLatin1String("="))
            return Op::Eq;
        if (t == QLatin1String("<>"))
            return Op::Ne;
        if (t == QLatin1String("<"))
            return Op::Lt;
        if (t == QLatin1String(">"))
            return Op::Gt;
        if (t == QLatin1String("<="))
            return Op::Le;
        // The tokenizer builds only six operator texts, and the five others have been handled
        // above.
        return Op::Ge;
    }

    bool isWord(QLatin1String w) const
    {
        // A name in square brackets is not treated as a keyword, which lets a field be called [Is]
        // or [Like]. Keywords are compared without regard to case.
        return m_tok.kind == Tok::Name && !m_bracketed && m_tok.text.compare(w, Qt::CaseInsensitive) == 0;
    }

    // Moves past the word when it is the current token.
    bool skipWord(QLatin1String w)
    {
        if (!isWord(w))
            return false;
        next();
        return true;
    }

    void expect(Tok kind)
    {
        if (m_tok.kind != kind)
            throw badArguments(QStringLiteral("unerwartet: ") + m_tok.text);
        next();
    }

    // Replaces m_tok with the next token and moves m_pos past it. At the end of the text the token
    // stays at End, however often this is called.
    void next()
    {
        const QString &s = m_src;
        m_bracketed = false;
        while (m_pos < s.size() && s[m_pos].isSpace())
            ++m_pos;
        m_tok = Token();
        if (m_pos >= s.size())
            return;
        const QChar c = s[m_pos];
        if (c == QLatin1Char('(')) {
            m_tok = {Tok::LParen, QStringLiteral("(")};
            ++m_pos;
        } else if (c == QLatin1Char(')')) {
            m_tok = {Tok::RParen, QStringLiteral(")")};
            ++m_pos;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text; the quote doubled inside stands for itself.
            QString t;
            ++m_pos;
            for (;;) {
                if (m_pos >= s.size())
                    throw badArguments(QStringLiteral("Text ohne Ende"));
                // Only the kind of quote that opened the text closes it; 'O''Brien' reads as
                // O'Brien, and a double quote inside single quotes is an ordinary character.
                if (s[m_pos] == c) {
                    if (m_pos + 1 < s.size() && s[m_pos + 1] == c) {
                        t.append(c);
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                t.append(s[m_pos++]);
            }
            m_tok = {Tok::Text, t};
        } else if (c == QLatin1Char('#')) {
            const qsizetype end = s.indexOf(QLatin1Char('#'), m_pos + 1);
            if (end < 0)
                throw badArguments(QStringLiteral("Datum ohne Ende"));
            // The text between the signs is taken as it stands; it is read as a date only in
            // valueNode, once the column's type is known.
            m_tok = {Tok::Date, s.mid(m_pos + 1, end - m_pos - 1)};
            m_pos = end + 1;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = s.indexOf(QLatin1Char(']'), m_pos + 1);
            if (end < 0)
                throw badArguments(QStringLiteral("Name ohne Ende"));
            m_tok = {Tok::Name, s.mid(m_pos + 1, end - m_pos - 1)};
            m_bracketed = true;
            m_pos = end + 1;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            QString op(c);
            ++m_pos;
            // Joins <=, >= and <> into one token. An = is always complete by itself, so =< becomes
            // two tokens and the parser then refuses the second.
            if (m_pos < s.size() && c != QLatin1Char('=')
                && (s[m_pos] == QLatin1Char('=') || (c == QLatin1Char('<') && s[m_pos] == QLatin1Char('>')))) {
                op.append(s[m_pos]);
                ++m_pos;
            }
            m_tok = {Tok::Op, op};
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.'))
                                   && m_pos + 1 < s.size()
                                   && (s[m_pos + 1].isDigit() || s[m_pos + 1] == QLatin1Char('.')))) {
            const qsizetype start = m_pos;
            ++m_pos;
            // Collects generously and leaves the verdict to the conversion in valueNode: 1.2.3 is
            // one token that fails for a number column. A sign inside is taken only straight after
            // E, so 1E-3 is one token but 5-3 is two.
            while (m_pos < s.size()
                   && (s[m_pos].isDigit() || s[m_pos] == QLatin1Char('.') || s[m_pos] == QLatin1Char('E')
                       || s[m_pos] == QLatin1Char('e')
                       || ((s[m_pos] == QLatin1Char('-') || s[m_pos] == QLatin1Char('+'))
                           && (s[m_pos - 1] == QLatin1Char('E') || s[m_pos - 1] == QLatin1Char('e')))))
                ++m_pos;
            m_tok = {Tok::Number, s.mid(start, m_pos - start)};
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = m_pos;
            // The point belongs to the name, so a qualified Table.Field reaches fieldIndex as one
            // string. Names with spaces need brackets.
            while (m_pos < s.size()
                   && (s[m_pos].isLetterOrNumber() || s[m_pos] == QLatin1Char('_') || s[m_pos] == QLatin1Char('.')))
                ++m_pos;
            m_tok = {Tok::Name, s.mid(start, m_pos - start)};
        } else {
            throw badArguments(QStringLiteral("unerwartetes Zeichen ") + QString(c));
        }
    }

    // The text and both callbacks are held by reference, so the parser must not outlive the
    // arguments it was built from.
    const QString &m_src;
    const std::function<int(const QString &)> &m_fieldIndex;
    const std::function<QMetaType::Type(int)> &m_typeOf;
    static constexpr int kMaxDepth = 1000;

    qsizetype m_pos = 0;
    Token m_tok;
    bool m_bracketed = false;
    int m_depth = 0;
};

} // namespace

// Decides for the column as a whole which node a comparison gets. Single values may still arrive
// as strings: numberOf and dateKey read those too.
ValueClass classOf(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return ValueClass::Number;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return ValueClass::Date;
    default:
        return ValueClass::Text;
    }
}

// Reads a stored value, not a literal: strings must be in the year-first form of isoKey, and the
// looser forms known to parseDateText are not tried here. False means the value matches no date
// comparison.
bool dateKey(const QVariant &v, qint64 &key)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return isoKey(*static_cast<const QString *>(v.constData()), key);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return false;
        key = keyOf(dt);
        return true;
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return false;
        // A pure date counts as midnight, so it equals a date and time value of 00:00:00 on the
        // same day.
        key = keyOf(QDateTime(d, QTime(0, 0)));
        return true;
    }
    default:
        return false;
    }
}

// Writes the 19 characters from right to left, peeling two digits at a time off the key:
// 20240305140709 gives 09, 07, 14, 05 and 03 with their separators, then the year 2024 in the
// first four places. isoKey can read the result back.
QString keyText(qint64 key)
{
    // Written by hand: this runs once per date written, QDateTime::toString
    // is many times slower.
    char buf[20];
    const int widths[] = {2, 2, 2, 2, 2};
    const char seps[] = {':', ':', ' ', '-', '-'};
    int p = 18;
    for (int k = 0; k < 5; ++k) {
        int v = int(key % 100);
        key /= 100;
        for (int w = 0; w < widths[k]; ++w) {
            buf[p--] = char('0' + v % 10);
            v /= 10;
        }
        buf[p--] = seps[k];
    }
    int y = int(key);
    for (; p >= 0; --p) {
        buf[p] = char('0' + y % 10);
        y /= 10;
    }
    buf[19] = 0;
    return QString::fromLatin1(buf, 19);
}

// Takes a key apart in the reverse order of its construction. Nothing is checked here; parts that
// form no real date or time give an invalid QDateTime, which the caller has to test for.
QDateTime dateFromKey(qint64 key)
{
    const int sec = int(key % 100);
    key /= 100;
    const int mi = int(key % 100);
    key /= 100;
    const int h = int(key % 100);
    key /= 100;
    const int d = int(key % 100);
    key /= 100;
    const int mo = int(key % 100);
    const int y = int(key / 100);
    return QDateTime(QDate(y, mo, d), QTime(h, mi, sec));
}

bool numberOf(const QVariant &v, double &d)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        // Without this test a null would convert to 0 and match a comparison with 0.
        if (v.isNull())
            return false;
        d = v.toDouble();
        return true;
    case QMetaType::Bool:
        if (v.isNull())
            return false;
        d = v.toBool() ? -1 : 0;
        return true;
    case QMetaType::QString: {
        if (v.isNull())
            return false;
        bool ok = false;
        d = QLocale::c().toDouble(QStringView(*static_cast<const QString *>(v.constData())).trimmed(), &ok);
        return ok;
    }
    default:
        return false;
    }
}

// Reads date literals, trying the year-first form and then d.m.y or m/d/y with an optional time.
// Text that fits none of them gives an invalid QDateTime instead of an exception.
QDateTime parseDateText(const QString &text)
{
    const QString t = text.trimmed();
    qint64 key;
    if (isoKey(t, key))
        return dateFromKey(key);
    // The \2 demands the same separator twice, so 3/5.2024 does not match. The pattern is built
    // once and kept for later calls.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{1,2})([/.])(\\d{1,2})\\2(\\d{2,4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return QDateTime();
    int a = m.captured(1).toInt();
    int b = m.captured(3).toInt();
    int y = m.captured(4).toInt();
    // Two-digit years are split at 30: 29 becomes 2029 and 30 becomes 1930.
    if (m.captured(4).size() <= 2)
        y += y < 30 ? 2000 : 1900;
    // The file database writes date literals month first; German texts day first.
    const bool us = m.captured(2) == QLatin1String("/");
    // 3/5/2024 is thus the 5th of March and 3.5.2024 the 3rd of May.
    const int month = us ? a : b;
    const int day = us ? b : a;
    // Groups that did not take part in the match are empty and convert to 0, so a date without a
    // time means midnight.
    int h = m.captured(5).toInt();
    const int mi = m.captured(6).toInt();
    const int sec = m.captured(7).toInt();
    const QString ampm = m.captured(8).toUpper();
    // 12 PM stays 12 and 12 AM becomes 0; the other PM hours gain 12.
    if (ampm == QLatin1String("PM") && h < 12)
        h += 12;
    else if (ampm == QLatin1String("AM") && h == 12)
        h = 0;
    const QDate d(y, month, day);
    const QTime tm(h, mi, sec);
    if (!d.isValid() || !tm.isValid())
        return QDateTime();
    return QDateTime(d, tm);
}

const QCollator &collator()
{
    // Each thread builds its own collator on its first call and keeps it, so rows compared in
    // parallel do not share one. The returned reference is valid only as long as that thread
    // lives.
    thread_local const QCollator c = [] {
        QCollator col(QLocale(QLocale::German, QLocale::Germany));
        col.setCaseSensitivity(Qt::CaseInsensitive);
        // Digits are ordered as characters, so the text "10" comes before "9".
        col.setNumericMode(false);
        return col;
    }();
    return c;
}

Predicate::Predicate() = default;

Predicate::Predicate(std::shared_ptr<const Node> root) : m_root(std::move(root)) {}

bool Predicate::matches(const QVariant *row) const
{
    // A predicate without a tree stands for no filter and accepts every row.
    return !m_root || m_root->eval(row);
}

Predicate compile(const QString &text, const std::function<int(const QString &)> &fieldIndex,
                  const std::function<QMetaType::Type(int)> &typeOf, bool singleCriterion)
{
    // Blank text means no filter, but where a single criterion is asked for it is an error.
    if (text.trimmed().isEmpty()) {
        if (singleCriterion)
            throw badArguments(QStringLiteral("leeres Kriterium"));
        return Predicate();
    }
    Parser p(text, fieldIndex, typeOf);
    std::unique_ptr<Predicate::Node> root = singleCriterion ? p.parseCriterion() : p.parseOr();
    // The parse methods stop at the first token they cannot use. Without this check the B = 2 in
    // "A = 1 B = 2" would be dropped silently and the filter would let through too many rows.
    if (!p.atEnd())
        throw badArguments(QStringLiteral("unerwartet: ") + p.token().text);
    return Predicate(std::shared_ptr<const Predicate::Node>(std::move(root)));
}

} // namespace RecordsetFilter
