#include "core/db/SqlTranslator.h"

#include "core/SedimoError.h"
#include "core/db/Schema.h"
#include "core/db/SqlTextColumns.h"
#include "core/db/SqlTokenizer.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <map>

// The translator's helpers live inside its namespace, so that the tokenizer's names stay
// out of the global scope of any source compiled together with this one.
namespace SqlTranslator {
namespace {

using namespace SqlTokenizer;
using Target = SqlDialect::Target;

[[noreturn]] void fail(qint32 number, const QString &text)
{
    throw SedimoError(number, text, QStringLiteral("SqlDialect"));
}

[[noreturn]] void cannotTranslate(const QString &what)
{
    fail(3075, QStringLiteral("SQL-Anweisung nicht übersetzbar: %1").arg(what));
}

// Words that never start an operand and are never a function name.
const QSet<QString> &keywords()
{
    static const QSet<QString> k = {
        QStringLiteral("SELECT"),   QStringLiteral("FROM"),       QStringLiteral("WHERE"),
        QStringLiteral("AND"),      QStringLiteral("OR"),         QStringLiteral("NOT"),
        QStringLiteral("LIKE"),     QStringLiteral("ILIKE"),      QStringLiteral("IS"),
        QStringLiteral("IN"),       QStringLiteral("BETWEEN"),    QStringLiteral("AS"),
        QStringLiteral("ON"),       QStringLiteral("ORDER"),      QStringLiteral("GROUP"),
        QStringLiteral("BY"),       QStringLiteral("HAVING"),     QStringLiteral("SET"),
        QStringLiteral("VALUES"),   QStringLiteral("INTO"),       QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),   QStringLiteral("INSERT"),     QStringLiteral("JOIN"),
        QStringLiteral("INNER"),    QStringLiteral("OUTER"),      QStringLiteral("FULL"),
        QStringLiteral("CROSS"),    QStringLiteral("UNION"),      QStringLiteral("ALL"),
        QStringLiteral("DISTINCT"), QStringLiteral("DISTINCTROW"), QStringLiteral("CASE"),
        QStringLiteral("WHEN"),     QStringLiteral("THEN"),       QStringLiteral("ELSE"),
        QStringLiteral("END"),      QStringLiteral("ASC"),        QStringLiteral("DESC"),
        QStringLiteral("EXISTS"),   QStringLiteral("TOP"),        QStringLiteral("ESCAPE"),
        QStringLiteral("CREATE"),   QStringLiteral("TABLE"),      QStringLiteral("ALTER"),
        QStringLiteral("DROP"),     QStringLiteral("ADD"),        QStringLiteral("COLUMN"),
        QStringLiteral("INDEX"),    QStringLiteral("PRIMARY"),    QStringLiteral("KEY"),
        QStringLiteral("DEFAULT"),  QStringLiteral("CONSTRAINT"), QStringLiteral("UNIQUE"),
        QStringLiteral("REFERENCES"), QStringLiteral("FOREIGN"),  QStringLiteral("CHECK"),
        QStringLiteral("MOD"),      QStringLiteral("ANY"),        QStringLiteral("SOME"),
        QStringLiteral("LIMIT"),    QStringLiteral("OFFSET"),     QStringLiteral("WITH"),
        QStringLiteral("NULLS"),    QStringLiteral("COLLATE"),
    };
    return k;
}

bool isWord(const Token &t, const char *kw)
{
    return t.kind == Kind::Word && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
}

bool isOp(const Token &t, const char *op)
{
    return t.kind == Kind::Op && t.text == QLatin1String(op);
}

bool isKeyword(const Token &t)
{
    return t.kind == Kind::Word && keywords().contains(t.text.toUpper());
}

bool isName(const Token &t)
{
    return (t.kind == Kind::Word && !isKeyword(t)) || t.kind == Kind::Ident;
}

int nextSig(const Tokens &t, int i)
{
    const int n = int(t.size());
    while (i < n && t[size_t(i)].kind == Kind::Space)
        ++i;
    return i;
}

int prevSig(const Tokens &t, int i)
{
    --i;
    while (i >= 0 && t[size_t(i)].kind == Kind::Space)
        --i;
    return i;
}

// The first word kw at this level from index from on, or -1.
int findTop(const Tokens &t, int from, const char *kw)
{
    for (int i = from; i < int(t.size()); ++i) {
        if (isWord(t[size_t(i)], kw))
            return i;
    }
    return -1;
}

Tokens slice(const Tokens &t, int from, int to)
{
    from = std::max(from, 0);
    to = std::min(to, int(t.size()));
    if (from >= to)
        return {};
    return Tokens(t.begin() + from, t.begin() + to);
}

Tokens trimmed(Tokens t)
{
    while (!t.empty() && t.back().kind == Kind::Space)
        t.pop_back();
    size_t lead = 0;
    while (lead < t.size() && t[lead].kind == Kind::Space)
        ++lead;
    t.erase(t.begin(), t.begin() + long(lead));
    return t;
}

void append(Tokens &to, const Tokens &from)
{
    to.insert(to.end(), from.begin(), from.end());
}

bool isBlank(const Tokens &t)
{
    return nextSig(t, 0) >= int(t.size());
}

// Splits at every operator op of this level (commas of an argument list).
std::vector<Tokens> splitTop(const Tokens &t, const char *op = ",")
{
    std::vector<Tokens> parts(1);
    for (const Token &tok : t) {
        if (isOp(tok, op))
            parts.emplace_back();
        else
            parts.back().push_back(tok);
    }
    return parts;
}

Token group(Tokens children)
{
    Token g;
    g.kind = Kind::Group;
    g.children = std::move(children);
    return g;
}

// ----- operands of "&" ---------------------------------------------------------

bool isArithOp(const Token &t)
{
    if (t.kind == Kind::Op) {
        return t.text == QLatin1String("+") || t.text == QLatin1String("-")
               || t.text == QLatin1String("*") || t.text == QLatin1String("/")
               || t.text == QLatin1String("\\") || t.text == QLatin1String("^");
    }
    return isWord(t, "MOD");
}

bool isUnary(const Token &t)
{
    return isOp(t, "-") || isOp(t, "+");
}

// One primary at k (a value, a name, a call, a parenthesised group); returns
// the index after it or -1.
int parsePrimary(const Tokens &t, int k)
{
    const int n = int(t.size());
    if (k >= n)
        return -1;
    const Token &tok = t[size_t(k)];
    auto dotted = [&](int after) {
        while (after + 1 < n && isOp(t[size_t(after)], ".")
               && (t[size_t(after + 1)].kind == Kind::Word
                   || t[size_t(after + 1)].kind == Kind::Ident
                   || isOp(t[size_t(after + 1)], "*")))
            after += 2;
        return after;
    };
    switch (tok.kind) {
    case Kind::Number:
    case Kind::String:
    case Kind::Date:
    case Kind::Guid:
    case Kind::Param:
    case Kind::Group:
    case Kind::Concat:
        return k + 1;
    case Kind::Ident:
        return dotted(k + 1);
    case Kind::Word: {
        if (isKeyword(tok))
            return -1;
        const int next = nextSig(t, k + 1);
        if (next < n && t[size_t(next)].kind == Kind::Group)
            return next + 1; // a function call
        return dotted(k + 1);
    }
    default:
        return -1;
    }
}

// An operand of "&": primaries joined by arithmetic, which binds tighter.
int parseOperand(const Tokens &t, int k)
{
    const int n = int(t.size());
    while (k < n && isUnary(t[size_t(k)]))
        k = nextSig(t, k + 1);
    int end = parsePrimary(t, k);
    if (end < 0)
        return -1;
    for (;;) {
        const int op = nextSig(t, end);
        if (op >= n || !isArithOp(t[size_t(op)]))
            return end;
        int m = nextSig(t, op + 1);
        while (m < n && isUnary(t[size_t(m)]))
            m = nextSig(t, m + 1);
        const int after = parsePrimary(t, m);
        if (after < 0)
            return end;
        end = after;
    }
}

// The text of argument index of a call when it is written as a literal
// ('h:mm' or, as the file database also reads it, "h:mm"); empty otherwise.
QString literalArg(const Tokens &args, int index)
{
    const std::vector<Tokens> parts = splitTop(args);
    if (index >= int(parts.size()))
        return QString();
    const Tokens arg = trimmed(parts[size_t(index)]);
    if (arg.size() != 1)
        return QString();
    const Token &t = arg.front();
    if (t.kind == Kind::Ident && t.style == IdentStyle::DoubleQuote)
        return t.value;
    if (t.kind == Kind::String)
        return t.text.mid(1, t.text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return QString();
}

// ----- the tables a level reads ------------------------------------------------

// A table of a FROM clause (or the target of UPDATE) by the name the
// statement refers to it with: its alias or its own name. A subquery has no
// table ("").
// Where an inserted condition reads the value of the parameter before it
// again: replaced by that parameter's number once the statement is whole.
const QString kParamReference = QStringLiteral("$jetparam$");

// Whether a "?" is followed by a number anywhere (a parameter numbered by
// the statement itself), searched through the groups.
bool numbersItsParameters(const Tokens &t)
{
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == Kind::Group && numbersItsParameters(t[i].children))
            return true;
        if (t[i].kind == Kind::Param && i + 1 < t.size() && t[i + 1].kind == Kind::Number)
            return true;
    }
    return false;
}

// Each parameter reference of the rendered statement becomes "?n", n the
// number of the "?" before it (SQLite numbers a plain "?" one after the
// highest number so far, so the later ones keep theirs).
QString numberParameterReferences(const QString &sql)
{
    if (!sql.contains(kParamReference))
        return sql;
    QString out;
    out.reserve(sql.size() + 16);
    int params = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('?')) {
            ++params;
        } else if (c == kParamReference.at(0) &&
                   QStringView(sql).mid(i).startsWith(kParamReference)) {
            out += QLatin1Char('?') + QString::number(params);
            i += kParamReference.size() - 1;
            continue;
        }
        out += c;
    }
    return out;
}

struct TableRef
{
    QString name;
    QString table;
};
using TableScope = std::vector<TableRef>;

QString nameOf(const Token &t)
{
    return t.kind == Kind::Ident ? t.value : t.text;
}

// A clause keyword as written or as a rewrite inserted it (" FROM ").
QString clauseWord(const Token &t)
{
    if (t.kind == Kind::Word)
        return t.text.toUpper();
    if (t.kind == Kind::Raw)
        return t.text.trimmed().toUpper();
    return QString();
}

bool endsTableList(const Token &t)
{
    static const QSet<QString> words = {
        QStringLiteral("WHERE"),  QStringLiteral("GROUP"), QStringLiteral("ORDER"),
        QStringLiteral("HAVING"), QStringLiteral("UNION"), QStringLiteral("INTERSECT"),
        QStringLiteral("EXCEPT"), QStringLiteral("LIMIT"), QStringLiteral("OFFSET"),
        QStringLiteral("SET"),
    };
    return isOp(t, ";") || words.contains(clauseWord(t));
}

// The tables of a FROM clause from index from on; groups of joins are read
// through, a subquery counts by its alias.
int collectTables(const Tokens &t, int from, TableScope &out)
{
    const int n = int(t.size());
    bool expectTable = true;
    int i = from;
    for (; i < n; ++i) {
        const Token &tok = t[size_t(i)];
        if (tok.kind == Kind::Space)
            continue;
        if (endsTableList(tok))
            break;
        if (isOp(tok, ",") || clauseWord(tok) == QLatin1String(",") || isWord(tok, "JOIN")) {
            expectTable = true;
            continue;
        }
        if (isWord(tok, "ON")) {
            expectTable = false;
            continue;
        }
        if (!expectTable)
            continue;
        QString table;
        if (tok.kind == Kind::Group) {
            const int first = nextSig(tok.children, 0);
            if (first >= int(tok.children.size()) ||
                !isWord(tok.children[size_t(first)], "SELECT")) {
                collectTables(tok.children, 0, out);
                expectTable = false;
                continue;
            }
        } else if (isName(tok)) {
            table = nameOf(tok);
            // A table of another schema or file: "stamm.tbX".
            for (int d = nextSig(t, i + 1);
                 d + 1 < n && isOp(t[size_t(d)], ".") && isName(t[size_t(d + 1)]);
                 d = nextSig(t, i + 1)) {
                i = d + 1;
                table = nameOf(t[size_t(i)]);
            }
        } else {
            continue;
        }
        QString name = table;
        int k = nextSig(t, i + 1);
        if (k < n && clauseWord(t[size_t(k)]) == QLatin1String("AS"))
            k = nextSig(t, k + 1);
        if (k < n && isName(t[size_t(k)]) && !endsTableList(t[size_t(k)]) &&
            !isWord(t[size_t(k)], "LEFT") && !isWord(t[size_t(k)], "RIGHT")) {
            name = nameOf(t[size_t(k)]);
            i = k;
        }
        out.push_back({name, table});
        expectTable = false;
    }
    return i;
}

// The tables one level of a statement reads: its FROM clauses (a set
// operation has several) and the target of UPDATE.
TableScope tablesRead(const Tokens &t)
{
    TableScope out;
    const int n = int(t.size());
    for (int i = 0; i < n; ++i) {
        const QString w = clauseWord(t[size_t(i)]);
        if (w == QLatin1String("FROM") ||
            (w == QLatin1String("UPDATE") && t[size_t(i)].kind == Kind::Word))
            i = collectTables(t, i + 1, out) - 1;
    }
    return out;
}

// ----- the translator ----------------------------------------------------------

class Translator
{
public:
    explicit Translator(Target target) : m_t(target) {}

    QString statement(const QString &sql);

private:
    bool pg() const { return m_t == Target::PostgreSQL; }

    QString legacy(const Tokens &toks) const;
    void rewriteDelete(Tokens &toks, int first);
    void rewriteSelectInto(Tokens &toks, int first);
    void rewriteUpdate(Tokens &toks, int first);
    void unqualifySetTargets(Tokens &toks, int first);
    void rewriteDdl(Tokens &toks, int first);
    Tokens mapColumnDef(const Tokens &item) const;
    QString mapType(const Token &type, const Token *size) const;

    Tokens foldPower(const Tokens &in) const;
    bool isConcatOp(const Token &t) const;
    Tokens foldConcat(const Tokens &in) const;
    void orderAfterSetOperation(Tokens &toks) const;
    void orderByNulls(Tokens &toks) const;
    QString render(const Tokens &in);
    // What rendering one level carries from token to token.
    struct RenderState
    {
        bool inSelectList = false;
        int prev = -1;
        // PostgreSQL: where the pattern of a LIKE ends; its collation goes there.
        int patternEnd = -1;
    };
    Q_NEVER_INLINE const Tokens *foldOperators(const Tokens &in, Tokens &changed) const;
    Q_NEVER_INLINE bool enterScope(const Tokens &toks);
    Q_NEVER_INLINE const Tokens *applyLevelRules(const Tokens &in, Tokens &changed,
                                                 const Tokens *src) const;
    Q_NEVER_INLINE void closePattern(RenderState &st, QString &out, const Tokens &toks,
                                      int at) const;
    Q_NEVER_INLINE int callArguments(const Tokens &toks, int i) const;
    Q_NEVER_INLINE int emitToken(const Tokens &toks, int i, RenderState &st, QString &out);
    bool isFunctionCall(const Tokens &toks, int i) const;
    Q_NEVER_INLINE QString emitFunction(const Token &name, const Token &args);
    Q_NEVER_INLINE bool passesAsWritten(const QString &up) const;
    Q_NEVER_INLINE QString functionCall(const Token &name, const Token &argGroup, QStringList a);
    Q_NEVER_INLINE QString emitConcat(const Token &t);
    QString ident(const Token &t, bool keepCase) const;
    QString dateLiteral(const Token &t) const;
    // PostgreSQL: an operand of a pattern match or substring search in the
    // deterministic collation those need (text columns compare in one that
    // PostgreSQL refuses there).
    QString patternOperand(const QString &operand) const;

    // The text rules of the file database on SQLite: the collation JET on
    // the operands of comparisons, IN and BETWEEN and on the terms of ORDER
    // BY, GROUP BY and SELECT DISTINCT, except where a value is known not to
    // be a text (the stored schema names no collation of the program).
    void applyTextRules(Tokens &toks) const;
    // SQLite: the index candidates of the text equality "<column> = ?" whose
    // comparison operator is at index op, as tokens to insert after the "?"
    // (the equality itself opens a group before its column); empty where the
    // rule does not apply (see indexCandidatesText).
    Tokens indexCandidates(const Tokens &toks, int first, int op, int r) const;
    // What a column reference of this level or an enclosing one reads.
    SqlTextColumns::Kind columnKind(const QString &qualifier, const QString &column) const;
    SqlTextColumns::Kind primaryKind(const Tokens &t, int first, int last) const;
    SqlTextColumns::Kind leftOperandKind(const Tokens &t, int last) const;
    SqlTextColumns::Kind rightOperandKind(const Tokens &t, int first) const;
    SqlTextColumns::Kind termKind(const Tokens &t, int first, int last) const;

    Target m_t;
    bool m_ddl = false;
    // The statement numbers its parameters itself ("?1"): the candidates,
    // which name the value they read by its number, stay out of it.
    bool m_numberedParams = false;
    // The tables each level being rendered reads, innermost last.
    std::vector<TableScope> m_scopes;
};

QString Translator::statement(const QString &sql)
{
    Tokens toks = tokenize(sql);
    if (m_t == Target::Oracle || m_t == Target::Jet)
        return legacy(toks);
    m_numberedParams = numbersItsParameters(toks);

    // A final ";" stays where it is, outside every rewrite.
    Tokens tail;
    const int last = prevSig(toks, int(toks.size()));
    if (last >= 0 && isOp(toks[size_t(last)], ";")) {
        tail = slice(toks, last, int(toks.size()));
        toks.erase(toks.begin() + last, toks.end());
    }
    const int first = nextSig(toks, 0);
    if (first < int(toks.size())) {
        const Token &w = toks[size_t(first)];
        if (isWord(w, "DELETE")) {
            rewriteDelete(toks, first);
        } else if (isWord(w, "SELECT")) {
            rewriteSelectInto(toks, first);
        } else if (isWord(w, "UPDATE")) {
            rewriteUpdate(toks, first);
            unqualifySetTargets(toks, first);
        } else if (isWord(w, "CREATE") || isWord(w, "ALTER") || isWord(w, "DROP")) {
            m_ddl = true;
            rewriteDdl(toks, first);
        }
    }
    return numberParameterReferences(render(toks)) + sourceText(tail);
}

// What the program itself did for the servers and the file engine, now only
// outside literals: markers become double quotes (servers) or brackets (Jet),
// "&" becomes "||" on the servers.
QString Translator::legacy(const Tokens &toks) const
{
    QString out;
    for (const Token &t : toks) {
        if (t.kind == Kind::Ident && t.style == IdentStyle::Marker) {
            out += m_t == Target::Oracle ? QString(QLatin1Char('"') + t.value + QLatin1Char('"'))
                                         : QString(QLatin1Char('[') + t.value + QLatin1Char(']'));
        } else if (t.kind == Kind::Group) {
            out += QLatin1Char('(') + legacy(t.children) + QLatin1Char(')');
        } else if (m_t == Target::Oracle && isOp(t, "&")) {
            out += QLatin1String("||");
        } else {
            out += t.text;
        }
    }
    return out;
}

// DELETE * FROM t, DELETE t.* FROM t -> DELETE FROM t
void Translator::rewriteDelete(Tokens &toks, int first)
{
    const int from = findTop(toks, first + 1, "FROM");
    if (from < 0 || nextSig(toks, first + 1) >= from)
        return;
    toks.erase(toks.begin() + first + 1, toks.begin() + from);
    toks.insert(toks.begin() + first + 1, Token::raw(QStringLiteral(" ")));
}

// SELECT list INTO t FROM ... -> CREATE TABLE t AS SELECT list FROM ...
void Translator::rewriteSelectInto(Tokens &toks, int first)
{
    int into = -1;
    for (int i = first + 1; i < int(toks.size()); ++i) {
        if (isWord(toks[size_t(i)], "FROM") || isWord(toks[size_t(i)], "UNION"))
            break;
        if (isWord(toks[size_t(i)], "INTO")) {
            into = i;
            break;
        }
    }
    if (into < 0)
        return;
    const int target = nextSig(toks, into + 1);
    if (target >= int(toks.size()) || !isName(toks[size_t(target)]))
        cannotTranslate(QStringLiteral("SELECT ... INTO ohne Tabellennamen"));
    const int rest = nextSig(toks, target + 1);
    if (rest < int(toks.size()) && isWord(toks[size_t(rest)], "IN"))
        cannotTranslate(QStringLiteral("SELECT ... INTO ... IN (andere Datenbankdatei)"));
    // INTO [C:\x\Export.mdb].tbX names a table in another file: the file
    // would otherwise become a table name here. Such tables are written over
    // a connection to that file.
    if (rest < int(toks.size()) && isOp(toks[size_t(rest)], "."))
        cannotTranslate(QStringLiteral("SELECT ... INTO [Datei].Tabelle (andere Datenbankdatei)"));
    Tokens out = slice(toks, 0, first);
    out.push_back(Token::raw(QStringLiteral("CREATE TABLE ")));
    out.push_back(toks[size_t(target)]);
    out.push_back(Token::raw(QStringLiteral(" AS ")));
    append(out, trimmed(slice(toks, first, into)));
    if (rest < int(toks.size())) {
        out.push_back(Token::raw(QStringLiteral(" ")));
        append(out, slice(toks, rest, int(toks.size())));
    }
    toks = std::move(out);
}

// UPDATE a, b SET ... WHERE w        -> UPDATE a SET ... FROM b WHERE w
// UPDATE a INNER JOIN b ON c SET ... -> UPDATE a SET ... FROM b WHERE (c) [AND (w)]
void Translator::rewriteUpdate(Tokens &toks, int first)
{
    const int set = findTop(toks, first + 1, "SET");
    if (set < 0)
        return;
    const Tokens refs = trimmed(slice(toks, first + 1, set));
    std::vector<Tokens> parts = splitTop(refs);
    Tokens target;
    std::vector<Tokens> others;
    Tokens joinCondition;
    if (parts.size() > 1) {
        target = trimmed(parts.front());
        for (size_t i = 1; i < parts.size(); ++i)
            others.push_back(trimmed(parts[i]));
    } else {
        const int join = findTop(refs, 0, "JOIN");
        if (join < 0)
            return;
        const int inner = prevSig(refs, join);
        if (inner < 0 || !isWord(refs[size_t(inner)], "INNER"))
            cannotTranslate(QStringLiteral("UPDATE mit äußerem JOIN"));
        const int on = findTop(refs, join + 1, "ON");
        if (on < 0)
            cannotTranslate(QStringLiteral("UPDATE ... JOIN ohne ON"));
        target = trimmed(slice(refs, 0, inner));
        others.push_back(trimmed(slice(refs, join + 1, on)));
        joinCondition = trimmed(slice(refs, on + 1, int(refs.size())));
    }
    // "t alias" needs AS in SQLite's UPDATE.
    {
        const int a = nextSig(target, 0);
        const int b = nextSig(target, a + 1);
        if (b < int(target.size()) && isName(target[size_t(b)])
            && nextSig(target, b + 1) >= int(target.size())) {
            Tokens t{target[size_t(a)], Token::raw(QStringLiteral(" AS ")), target[size_t(b)]};
            target = std::move(t);
        }
    }
    const int where = findTop(toks, set + 1, "WHERE");
    const Tokens assignments =
        trimmed(slice(toks, set + 1, where < 0 ? int(toks.size()) : where));
    const Tokens whereBody =
        where < 0 ? Tokens() : trimmed(slice(toks, where + 1, int(toks.size())));

    Tokens out = slice(toks, 0, first + 1);
    out.push_back(Token::raw(QStringLiteral(" ")));
    append(out, target);
    // A word, so that the SET targets are found afterwards.
    Token setWord;
    setWord.kind = Kind::Word;
    setWord.text = QStringLiteral("SET");
    out.push_back(Token::raw(QStringLiteral(" ")));
    out.push_back(setWord);
    out.push_back(Token::raw(QStringLiteral(" ")));
    append(out, assignments);
    out.push_back(Token::raw(QStringLiteral(" FROM ")));
    for (size_t i = 0; i < others.size(); ++i) {
        if (i)
            out.push_back(Token::raw(QStringLiteral(", ")));
        append(out, others[i]);
    }
    if (!joinCondition.empty()) {
        out.push_back(Token::raw(QStringLiteral(" WHERE ")));
        if (whereBody.empty()) {
            append(out, joinCondition);
        } else {
            out.push_back(group(joinCondition));
            out.push_back(Token::raw(QStringLiteral(" AND ")));
            out.push_back(group(whereBody));
        }
    } else if (!whereBody.empty()) {
        out.push_back(Token::raw(QStringLiteral(" WHERE ")));
        append(out, whereBody);
    }
    toks = std::move(out);
}

// Neither SQLite nor PostgreSQL accepts "SET t.col = ...": the targets lose
// their table, in row-value lists too.
Tokens unqualify(const Tokens &target)
{
    Tokens out;
    const int n = int(target.size());
    for (int i = 0; i < n; ++i) {
        const Token &t = target[size_t(i)];
        if (t.kind == Kind::Group) {
            out.push_back(group(unqualify(t.children)));
        } else if ((t.kind == Kind::Word || t.kind == Kind::Ident) && i + 2 < n
                   && isOp(target[size_t(i + 1)], ".")
                   && (target[size_t(i + 2)].kind == Kind::Word
                       || target[size_t(i + 2)].kind == Kind::Ident)) {
            ++i; // skip the table and the dot
        } else {
            out.push_back(t);
        }
    }
    return out;
}

void Translator::unqualifySetTargets(Tokens &toks, int first)
{
    const int set = findTop(toks, first + 1, "SET");
    if (set < 0)
        return;
    int end = int(toks.size());
    for (int i = set + 1; i < int(toks.size()); ++i) {
        if (isWord(toks[size_t(i)], "WHERE") || isWord(toks[size_t(i)], "FROM")
            || (toks[size_t(i)].kind == Kind::Raw
                && toks[size_t(i)].text.trimmed() == QLatin1String("FROM"))) {
            end = i;
            break;
        }
    }
    Tokens out = slice(toks, 0, set + 1);
    Tokens target;
    bool inTarget = true;
    for (int i = set + 1; i < end; ++i) {
        const Token &t = toks[size_t(i)];
        if (inTarget) {
            if (isOp(t, "=")) {
                append(out, unqualify(target));
                target.clear();
                out.push_back(t);
                inTarget = false;
            } else {
                target.push_back(t);
            }
        } else {
            out.push_back(t);
            if (isOp(t, ","))
                inTarget = true;
        }
    }
    append(out, target);
    append(out, slice(toks, end, int(toks.size())));
    toks = std::move(out);
}

// CREATE TABLE t (col TYPE ..., ...), ALTER TABLE t ADD [COLUMN] col TYPE,
// ALTER TABLE t ADD (col TYPE, ...), ALTER TABLE t ALTER [COLUMN] col TYPE.
void Translator::rewriteDdl(Tokens &toks, int first)
{
    const int n = int(toks.size());
    const int what = nextSig(toks, first + 1);
    if (what >= n || !isWord(toks[size_t(what)], "TABLE"))
        return;
    const int name = nextSig(toks, what + 1);
    const int action = nextSig(toks, name + 1);
    if (action >= n)
        return;
    if (isWord(toks[size_t(first)], "CREATE")) {
        Token &cols = toks[size_t(action)];
        if (cols.kind != Kind::Group)
            return;
        std::vector<Tokens> items = splitTop(cols.children);
        Tokens mapped;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i)
                mapped.push_back(Token::raw(QStringLiteral(",")));
            append(mapped, mapColumnDef(items[i]));
        }
        cols.children = std::move(mapped);
        return;
    }
    if (!isWord(toks[size_t(first)], "ALTER"))
        return;
    int k = nextSig(toks, action + 1);
    if (k < n && isWord(toks[size_t(k)], "COLUMN"))
        k = nextSig(toks, k + 1);
    if (k >= n)
        return;
    if (isWord(toks[size_t(action)], "ADD")) {
        Tokens out = slice(toks, 0, k);
        if (toks[size_t(k)].kind == Kind::Group) {
            // The servers' form ADD (col TYPE, ...): one ADD per column.
            std::vector<Tokens> items = splitTop(toks[size_t(k)].children);
            if (items.size() > 1 && !pg())
                cannotTranslate(QStringLiteral("ALTER TABLE ... ADD mit mehreren Spalten"));
            for (size_t i = 0; i < items.size(); ++i) {
                if (i)
                    out.push_back(Token::raw(QStringLiteral(", ADD ")));
                append(out, trimmed(mapColumnDef(items[i])));
            }
            append(out, slice(toks, k + 1, n));
        } else {
            append(out, mapColumnDef(slice(toks, k, n)));
        }
        toks = std::move(out);
    } else if (isWord(toks[size_t(action)], "ALTER")) {
        if (!pg()) {
            // SQLite keeps any value in any column: widening a text to a memo
            // or a short to a long changes nothing there.
            toks = {Token::raw(QStringLiteral("SELECT 0 WHERE 0"))};
            return;
        }
        const int type = nextSig(toks, k + 1);
        if (type >= n || toks[size_t(type)].kind != Kind::Word)
            cannotTranslate(QStringLiteral("ALTER COLUMN ohne Datentyp"));
        const int sizeAt = nextSig(toks, type + 1);
        const bool hasSize = sizeAt < n && toks[size_t(sizeAt)].kind == Kind::Group;
        Tokens out = slice(toks, 0, k + 1);
        out.push_back(Token::raw(QStringLiteral(" TYPE ")
                                 + mapType(toks[size_t(type)],
                                           hasSize ? &toks[size_t(sizeAt)] : nullptr)));
        append(out, slice(toks, hasSize ? sizeAt + 1 : type + 1, n));
        toks = std::move(out);
    }
}

Tokens Translator::mapColumnDef(const Tokens &item) const
{
    const int n = int(item.size());
    const int col = nextSig(item, 0);
    if (col >= n || isKeyword(item[size_t(col)]))
        return item; // a table constraint
    const int type = nextSig(item, col + 1);
    if (type >= n || item[size_t(type)].kind != Kind::Word)
        return item;
    const int sizeAt = nextSig(item, type + 1);
    const bool hasSize = sizeAt < n && item[size_t(sizeAt)].kind == Kind::Group;
    Tokens out = slice(item, 0, type);
    out.push_back(
        Token::raw(mapType(item[size_t(type)], hasSize ? &item[size_t(sizeAt)] : nullptr)));
    Tokens rest = slice(item, hasSize ? sizeAt + 1 : type + 1, n);
    const QString up = item[size_t(type)].text.toUpper();
    if (!pg() && (up == QLatin1String("COUNTER") || up == QLatin1String("AUTOINCREMENT"))) {
        // The mapped type carries the key already: drop "[CONSTRAINT x] PRIMARY KEY".
        const int primary = findTop(rest, 0, "PRIMARY");
        const int key = primary < 0 ? -1 : nextSig(rest, primary + 1);
        if (key >= 0 && key < int(rest.size()) && isWord(rest[size_t(key)], "KEY")) {
            int from = primary;
            const int before = prevSig(rest, primary);
            const int constraint = prevSig(rest, before);
            if (constraint >= 0 && isWord(rest[size_t(constraint)], "CONSTRAINT"))
                from = constraint;
            while (from > 0 && rest[size_t(from - 1)].kind == Kind::Space)
                --from;
            rest.erase(rest.begin() + from, rest.begin() + key + 1);
        }
    }
    append(out, rest);
    return out;
}

QString Translator::mapType(const Token &type, const Token *size) const
{
    const QString up = type.text.toUpper();
    auto is = [&](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (up == QLatin1String(name))
                return true;
        }
        return false;
    };
    const QString sizeText =
        size ? QString(QLatin1Char('(') + sourceText(size->children).trimmed() + QLatin1Char(')'))
             : QString();
    // The Jet type names become the column types of the schema definition,
    // whose one mapping says what each is on the target.
    const Schema::SqlTarget target = pg() ? Schema::SqlTarget::PostgreSQL : Schema::SqlTarget::SQLite;
    auto mapped = [&](Schema::ColType t, int length = 0) { return Schema::sqlType(t, length, target); };
    if (is({"TEXT", "VARCHAR", "CHAR", "CHARACTER", "STRING", "ALPHANUMERIC", "NVARCHAR",
            "NCHAR"})) {
        if (!size)
            return mapped(Schema::ColType::Memo);
        bool ok = false;
        const int length = sourceText(size->children).trimmed().toInt(&ok);
        if (!ok || length <= 0)
            cannotTranslate(QStringLiteral("Textlänge %1").arg(sizeText));
        return mapped(Schema::ColType::Text, length);
    }
    if (is({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"}))
        return mapped(Schema::ColType::Memo);
    if (is({"LONG", "INTEGER", "INT", "INTEGER4"}))
        return mapped(Schema::ColType::Long);
    if (is({"SHORT", "SMALLINT", "INTEGER2"}))
        return mapped(Schema::ColType::Int16);
    if (is({"BYTE", "TINYINT", "INTEGER1"}))
        return mapped(Schema::ColType::Byte);
    if (is({"BIT", "YESNO", "LOGICAL", "LOGICAL1", "BOOLEAN"}))
        return mapped(Schema::ColType::Bit);
    if (is({"COUNTER", "AUTOINCREMENT", "IDENTITY"}))
        return mapped(Schema::ColType::Counter);
    if (is({"DOUBLE", "FLOAT", "FLOAT8", "NUMBER", "IEEEDOUBLE"}))
        return mapped(Schema::ColType::Double);
    if (is({"SINGLE", "REAL", "FLOAT4", "IEEESINGLE"}))
        return mapped(Schema::ColType::Single);
    if (is({"CURRENCY", "MONEY"}))
        return mapped(Schema::ColType::Currency);
    // Decimal has no column type of its own in the definition: a number
    // with its precision on the server, a floating-point number in the file.
    if (is({"DECIMAL", "NUMERIC", "DEC"}))
        return pg() ? QString(QStringLiteral("NUMERIC") + sizeText) : QStringLiteral("REAL");
    if (is({"DATETIME", "DATE", "TIME", "TIMESTAMP"}))
        return mapped(Schema::ColType::Date);
    if (is({"GUID", "UNIQUEIDENTIFIER"}))
        return mapped(Schema::ColType::Guid);
    if (is({"LONGBINARY", "BINARY", "VARBINARY", "IMAGE", "OLEOBJECT", "GENERAL"}))
        return mapped(Schema::ColType::Binary);
    cannotTranslate(QStringLiteral("unbekannter Datentyp '%1'").arg(type.text));
}

// The first index of the primary whose last token is at last (a value, a
// dotted name, a call, a parenthesised group), or -1.
int primaryStart(const Tokens &t, int last)
{
    if (last < 0)
        return -1;
    const Token &tok = t[size_t(last)];
    switch (tok.kind) {
    case Kind::Number:
    case Kind::String:
    case Kind::Date:
    case Kind::Guid:
    case Kind::Param:
        return last;
    case Kind::Group: {
        const int p = prevSig(t, last);
        if (p >= 0 && t[size_t(p)].kind == Kind::Word && !isKeyword(t[size_t(p)]))
            return p; // a function call
        return last;
    }
    case Kind::Word:
        if (isKeyword(tok))
            return -1;
        [[fallthrough]];
    case Kind::Ident: {
        int s = last;
        while (s >= 2 && isOp(t[size_t(s - 1)], ".")
               && (t[size_t(s - 2)].kind == Kind::Word || t[size_t(s - 2)].kind == Kind::Ident))
            s -= 2;
        return s;
    }
    default:
        return -1;
    }
}

// a ^ b -> POWER(a, b), which the function mapping writes for the target.
// "^" binds tighter than the sign and * /, and groups from the left
// (2 ^ 3 ^ 2 is 64), as the file database reads it.
Tokens Translator::foldPower(const Tokens &in) const
{
    Tokens t = in;
    for (;;) {
        int op = -1;
        for (int i = 0; i < int(t.size()); ++i) {
            if (isOp(t[size_t(i)], "^")) {
                op = i;
                break;
            }
        }
        if (op < 0)
            return t;
        const int leftEnd = prevSig(t, op);
        const int leftStart = primaryStart(t, leftEnd);
        int rightStart = nextSig(t, op + 1);
        int m = rightStart;
        while (m < int(t.size()) && isUnary(t[size_t(m)]))
            m = nextSig(t, m + 1);
        const int rightEnd = parsePrimary(t, m);
        if (leftStart < 0 || rightEnd < 0)
            cannotTranslate(QStringLiteral("Operator \"^\" ohne Operanden"));
        Tokens args = slice(t, leftStart, leftEnd + 1);
        Token comma;
        comma.kind = Kind::Op;
        comma.text = QStringLiteral(",");
        args.push_back(comma);
        args.push_back(Token::raw(QStringLiteral(" ")));
        append(args, slice(t, rightStart, rightEnd));
        Token fn;
        fn.kind = Kind::Word;
        fn.text = QStringLiteral("POWER");
        Tokens call{fn, group(std::move(args))};
        t.erase(t.begin() + leftStart, t.begin() + rightEnd);
        t.insert(t.begin() + leftStart, call.begin(), call.end());
    }
}

// "&" joins texts on every target. On PostgreSQL "||" does too: a statement
// written only in the servers' form keeps Oracle's meaning there, where
// "||" takes Null for an empty text.
bool Translator::isConcatOp(const Token &t) const
{
    return isOp(t, "&") || (pg() && isOp(t, "||"));
}

// Finds the chains a & b & ... of this level; arithmetic binds tighter than
// "&", comparisons, NOT, AND, OR, commas and keywords end an operand.
Tokens Translator::foldConcat(const Tokens &in) const
{
    bool any = false;
    for (const Token &t : in) {
        if (isConcatOp(t)) {
            any = true;
            break;
        }
    }
    if (!any)
        return in;
    Tokens out;
    const int n = int(in.size());
    int i = 0;
    while (i < n) {
        if (in[size_t(i)].kind == Kind::Space) {
            out.push_back(in[size_t(i)]);
            ++i;
            continue;
        }
        const int end = parseOperand(in, i);
        if (end < 0) {
            out.push_back(in[size_t(i)]);
            ++i;
            continue;
        }
        int amp = nextSig(in, end);
        if (amp >= n || !isConcatOp(in[size_t(amp)])) {
            out.insert(out.end(), in.begin() + i, in.begin() + end);
            i = end;
            continue;
        }
        Token chain;
        chain.kind = Kind::Concat;
        chain.parts.push_back(slice(in, i, end));
        int last = end;
        while (amp < n && isConcatOp(in[size_t(amp)])) {
            const int start = nextSig(in, amp + 1);
            const int stop = parseOperand(in, start);
            if (stop < 0)
                cannotTranslate(QStringLiteral("\"&\" ohne rechten Operanden"));
            chain.parts.push_back(slice(in, start, stop));
            last = stop;
            amp = nextSig(in, stop);
        }
        out.push_back(std::move(chain));
        i = last;
    }
    return out;
}

// Tokens as a comparable text: no blanks, names bare, upper case.
QString keyOf(const Tokens &t)
{
    QString k;
    for (const Token &tok : t) {
        if (tok.kind == Kind::Space)
            continue;
        if (tok.kind == Kind::Ident)
            k += tok.value;
        else if (tok.kind == Kind::Group)
            k += QLatin1Char('(') + keyOf(tok.children) + QLatin1Char(')');
        else
            k += tok.text;
    }
    return k.toUpper();
}

// The table behind a name of a FROM clause: the name itself or the table an
// alias stands for ("tbShapes S", "tbShapes AS S").
QString tableOf(const Tokens &fromClause, const QString &name)
{
    const int n = int(fromClause.size());
    for (int i = 0; i < n; ++i) {
        const Token &t = fromClause[size_t(i)];
        if (!isName(t) ||
            (t.kind == Kind::Ident ? t.value : t.text).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        int p = prevSig(fromClause, i);
        if (p >= 0 && isWord(fromClause[size_t(p)], "AS"))
            p = prevSig(fromClause, p);
        if (p >= 0 && isName(fromClause[size_t(p)])) {
            const Token &table = fromClause[size_t(p)];
            return table.kind == Kind::Ident ? table.value : table.text;
        }
    }
    return name;
}

// The output columns of the first branch of a set operation, as keys of
// their expressions ("T.C"); "t.*" expands through the schema. Stops at the
// first item whose columns are unknown (complete is then false).
QStringList firstBranchColumns(const Tokens &toks, int setOp)
{
    Tokens branch = slice(toks, 0, setOp);
    const int f = nextSig(branch, 0);
    if (f < int(branch.size()) && branch[size_t(f)].kind == Kind::Group)
        branch = branch[size_t(f)].children;
    const int select = findTop(branch, 0, "SELECT");
    if (select < 0)
        return {};
    int from = findTop(branch, select + 1, "FROM");
    if (from < 0)
        from = int(branch.size());
    int k = nextSig(branch, select + 1);
    while (k < from
           && (isWord(branch[size_t(k)], "DISTINCT") || isWord(branch[size_t(k)], "ALL")
               || isWord(branch[size_t(k)], "DISTINCTROW"))) {
        k = nextSig(branch, k + 1);
    }
    if (k < from && isWord(branch[size_t(k)], "TOP"))
        k = nextSig(branch, nextSig(branch, k + 1) + 1);
    const Tokens fromClause = slice(branch, from, int(branch.size()));
    QStringList keys;
    for (const Tokens &raw : splitTop(slice(branch, k, from))) {
        const Tokens item = trimmed(raw);
        const int last = prevSig(item, int(item.size()));
        if (last >= 0 && isOp(item[size_t(last)], "*")) {
            const int dot = prevSig(item, last);
            const int q = prevSig(item, dot);
            if (dot < 0 || !isOp(item[size_t(dot)], ".") || q < 0 || !isName(item[size_t(q)]))
                return keys; // "*": the columns of every table
            const Token &qual = item[size_t(q)];
            const QString qName = qual.kind == Kind::Ident ? qual.value : qual.text;
            const Schema::Table *table = Schema::table(tableOf(fromClause, qName));
            if (!table)
                return keys;
            for (const Schema::Column &c : table->columns)
                keys << (qName + QLatin1Char('.') + c.name).toUpper();
            continue;
        }
        const int as = findTop(item, 0, "AS");
        keys << keyOf(as < 0 ? item : slice(item, 0, as));
    }
    return keys;
}

// After UNION, INTERSECT or EXCEPT PostgreSQL sorts by output columns only
// and rejects "ORDER BY t.c". A qualified item becomes the position of its
// column in the first branch (its name may be there twice, from "a.*, b.*"),
// or, where the position is unknown, the bare column name.
void Translator::orderAfterSetOperation(Tokens &toks) const
{
    const int n = int(toks.size());
    int setOp = -1;
    int by = -1;
    for (int i = 0; i < n; ++i) {
        const Token &t = toks[size_t(i)];
        if (setOp < 0 && (isWord(t, "UNION") || isWord(t, "INTERSECT") || isWord(t, "EXCEPT")))
            setOp = i;
        if (setOp >= 0 && isWord(t, "ORDER")) {
            const int b = nextSig(toks, i + 1);
            if (b < n && isWord(toks[size_t(b)], "BY"))
                by = b;
        }
    }
    if (by < 0)
        return;
    const QStringList columns = firstBranchColumns(toks, setOp);
    struct Replace
    {
        int from;
        int to;
        Token with;
    };
    std::vector<Replace> replaces;
    int itemStart = by + 1;
    for (int j = by + 1; j <= n; ++j) {
        const bool end = j == n || isOp(toks[size_t(j)], ";") || isWord(toks[size_t(j)], "LIMIT")
                         || isWord(toks[size_t(j)], "OFFSET");
        if (!end && !isOp(toks[size_t(j)], ","))
            continue;
        // The item is "q . c" with an optional direction.
        const int q = nextSig(toks, itemStart);
        const int dot = nextSig(toks, q + 1);
        const int c = nextSig(toks, dot + 1);
        int after = c < j ? nextSig(toks, c + 1) : j;
        if (after < j &&
            (isWord(toks[size_t(after)], "ASC") || isWord(toks[size_t(after)], "DESC")))
            after = nextSig(toks, after + 1);
        if (c < j && after >= j && isName(toks[size_t(q)]) && isOp(toks[size_t(dot)], ".")
            && isName(toks[size_t(c)])) {
            const qsizetype pos = columns.indexOf(keyOf(slice(toks, q, c + 1)));
            replaces.push_back({q, c + 1,
                                pos >= 0 ? Token::raw(QString::number(pos + 1)) : toks[size_t(c)]});
        }
        itemStart = j + 1;
        if (end)
            break;
    }
    for (auto it = replaces.rbegin(); it != replaces.rend(); ++it) {
        toks.erase(toks.begin() + it->from, toks.begin() + it->to);
        toks.insert(toks.begin() + it->from, it->with);
    }
}

// Jet sorts Null first ascending and last descending; PostgreSQL the other
// way round.
void Translator::orderByNulls(Tokens &toks) const
{
    const int n = int(toks.size());
    std::vector<std::pair<int, QString>> inserts;
    for (int i = 0; i < n; ++i) {
        if (!isWord(toks[size_t(i)], "ORDER"))
            continue;
        const int by = nextSig(toks, i + 1);
        if (by >= n || !isWord(toks[size_t(by)], "BY"))
            continue;
        int itemStart = by + 1;
        auto finish = [&](int from, int to) {
            const int lastSig = prevSig(toks, to);
            if (lastSig < from)
                return;
            for (int k = from; k < to; ++k) {
                if (isWord(toks[size_t(k)], "NULLS"))
                    return;
            }
            const bool desc = isWord(toks[size_t(lastSig)], "DESC");
            inserts.emplace_back(lastSig + 1, desc ? QStringLiteral(" NULLS LAST")
                                                   : QStringLiteral(" NULLS FIRST"));
        };
        int j = itemStart;
        for (; j < n; ++j) {
            const Token &t = toks[size_t(j)];
            if (isOp(t, ",")) {
                finish(itemStart, j);
                itemStart = j + 1;
            } else if (isOp(t, ";") || isWord(t, "LIMIT") || isWord(t, "OFFSET")
                       || isWord(t, "UNION") || isWord(t, "FOR")) {
                break;
            }
        }
        finish(itemStart, j);
        i = j;
    }
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
        toks.insert(toks.begin() + it->first, Token::raw(it->second));
}

// ----- the text rules of the file database (SQLite) --------------------------

using TextKind = SqlTextColumns::Kind;

bool isComparison(const Token &t)
{
    if (t.kind != Kind::Op)
        return false;
    for (const char *op : {"=", "<>", "<", ">", "<=", ">=", "!="}) {
        if (t.text == QLatin1String(op))
            return true;
    }
    return false;
}

// A token that can close an operand, so that a collation may follow it.
bool endsOperand(const Token &t)
{
    switch (t.kind) {
    case Kind::Number:
    case Kind::String:
    case Kind::Date:
    case Kind::Guid:
    case Kind::Param:
    case Kind::Group:
    case Kind::Ident:
    case Kind::Concat:
        return true;
    case Kind::Word:
        return !isKeyword(t);
    default:
        return false;
    }
}

// What a function of the file database's dialect gives.
TextKind functionKind(const QString &name)
{
    static const QSet<QString> numbers = {
        QStringLiteral("COUNT"), QStringLiteral("SUM"),    QStringLiteral("AVG"),
        QStringLiteral("LEN"),   QStringLiteral("LENGTH"), QStringLiteral("INSTR"),
        QStringLiteral("YEAR"),  QStringLiteral("MONTH"),  QStringLiteral("DAY"),
        QStringLiteral("HOUR"),  QStringLiteral("MINUTE"), QStringLiteral("SECOND"),
        QStringLiteral("ROUND"), QStringLiteral("INT"),    QStringLiteral("FIX"),
        QStringLiteral("CLNG"),  QStringLiteral("CINT"),   QStringLiteral("CDBL"),
        QStringLiteral("VAL"),   QStringLiteral("ABS"),    QStringLiteral("SQRT"),
        QStringLiteral("POWER"), QStringLiteral("ISNULL"), QStringLiteral("NOW"),
        QStringLiteral("DATE"),  QStringLiteral("TIME"),   QStringLiteral("DATEADD"),
    };
    static const QSet<QString> texts = {
        QStringLiteral("UCASE"), QStringLiteral("LCASE"),  QStringLiteral("UPPER"),
        QStringLiteral("LOWER"), QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),
        QStringLiteral("MID"),   QStringLiteral("SUBSTR"), QStringLiteral("TRIM"),
        QStringLiteral("LTRIM"), QStringLiteral("RTRIM"),  QStringLiteral("CSTR"),
        QStringLiteral("CHR"),   QStringLiteral("FORMAT"), QStringLiteral("REPLACE"),
    };
    const QString up = name.toUpper();
    if (numbers.contains(up))
        return TextKind::NotText;
    return texts.contains(up) ? TextKind::Text : TextKind::Unknown;
}

SqlTextColumns::Kind Translator::columnKind(const QString &qualifier, const QString &column) const
{
    if (!qualifier.isEmpty()) {
        for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
            for (const TableRef &ref : *scope) {
                if (ref.name.compare(qualifier, Qt::CaseInsensitive) == 0)
                    return SqlTextColumns::kindOf(ref.table, column);
            }
        }
        return SqlTextColumns::kindOf(qualifier, column);
    }
    // The innermost table of the definition that has the column.
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
        for (const TableRef &ref : *scope) {
            const Schema::Table *table = Schema::table(ref.table);
            if (table && table->column(column))
                return SqlTextColumns::kindOf(ref.table, column);
        }
    }
    return SqlTextColumns::kindOf(QString(), column);
}

// One primary from first to last (a value, a dotted name, a call, a group).
SqlTextColumns::Kind Translator::primaryKind(const Tokens &t, int first, int last) const
{
    const Token &a = t[size_t(first)];
    if (first == last) {
        switch (a.kind) {
        case Kind::Number:
        case Kind::Date:
        case Kind::Guid:
            return TextKind::NotText;
        case Kind::String:
        case Kind::Concat:
            return TextKind::Text;
        case Kind::Ident:
            return columnKind(QString(), a.value);
        case Kind::Word: {
            const QString up = a.text.toUpper();
            if (up == QLatin1String("TRUE") || up == QLatin1String("FALSE") ||
                up == QLatin1String("NULL"))
                return TextKind::NotText;
            return columnKind(QString(), a.text);
        }
        case Kind::Group: {
            // "(x)": what x is; a subquery or an expression is not known.
            const Tokens inner = trimmed(a.children);
            const int end = int(inner.size()) - 1;
            if (end >= 0 && primaryStart(inner, end) == 0)
                return primaryKind(inner, 0, end);
            return TextKind::Unknown;
        }
        default:
            return TextKind::Unknown;
        }
    }
    const Token &b = t[size_t(last)];
    if (a.kind == Kind::Word && b.kind == Kind::Group && nextSig(t, first + 1) == last)
        return functionKind(a.text);
    if (last - first >= 2 && isName(b) && isOp(t[size_t(last - 1)], "."))
        return columnKind(nameOf(t[size_t(last - 2)]), nameOf(b));
    return TextKind::Unknown;
}

// The operand of a comparison that ends at last; anything but one primary
// is not known.
SqlTextColumns::Kind Translator::leftOperandKind(const Tokens &t, int last) const
{
    const int first = primaryStart(t, last);
    if (first < 0)
        return t[size_t(last)].kind == Kind::Concat ? TextKind::Text : TextKind::Unknown;
    const int before = prevSig(t, first);
    if (before >= 0 && (isArithOp(t[size_t(before)]) || isOp(t[size_t(before)], "-")))
        return TextKind::Unknown;
    return primaryKind(t, first, last);
}

// The operand of a comparison that starts at first.
SqlTextColumns::Kind Translator::rightOperandKind(const Tokens &t, int first) const
{
    const int n = int(t.size());
    int k = first;
    while (k < n && isUnary(t[size_t(k)]))
        k = nextSig(t, k + 1);
    if (k >= n)
        return TextKind::Unknown;
    if (t[size_t(k)].kind == Kind::Concat)
        return TextKind::Text;
    const int end = parsePrimary(t, k);
    if (end < 0)
        return TextKind::Unknown;
    const int after = nextSig(t, end);
    if (after < n && isArithOp(t[size_t(after)]))
        return TextKind::Unknown;
    const int last = prevSig(t, end);
    if (k != first) // a signed value
        return k == last && t[size_t(k)].kind == Kind::Number ? TextKind::NotText
                                                              : TextKind::Unknown;
    return primaryKind(t, k, last);
}

// A term of ORDER BY, GROUP BY or a select list. A number there is the
// position of an output column, which may be a text.
SqlTextColumns::Kind Translator::termKind(const Tokens &t, int first, int last) const
{
    if (first == last && t[size_t(first)].kind == Kind::Number)
        return TextKind::Unknown;
    if (primaryStart(t, last) != first)
        return TextKind::Unknown;
    return primaryKind(t, first, last);
}

bool endsSortList(const Token &t)
{
    static const QSet<QString> words = {
        QStringLiteral("LIMIT"), QStringLiteral("OFFSET"),    QStringLiteral("HAVING"),
        QStringLiteral("UNION"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
        QStringLiteral("ORDER"), QStringLiteral("FOR"),
    };
    return isOp(t, ";") || (t.kind == Kind::Word && words.contains(t.text.toUpper()));
}

void Translator::applyTextRules(Tokens &toks) const
{
    const int n = int(toks.size());
    std::map<int, Tokens> inserts; // after token index: the tokens
    const QString collate = QStringLiteral(" COLLATE JET");
    const auto insertAfter = [&inserts](int at, const QString &text) {
        inserts[at].push_back(Token::raw(text));
    };

    // The assignments of UPDATE ... SET are no comparisons.
    int setFrom = n;
    int setTo = n;
    for (int i = 0; i < n; ++i) {
        const QString w = clauseWord(toks[size_t(i)]);
        if (setFrom == n && w == QLatin1String("SET") && toks[size_t(i)].kind == Kind::Word) {
            setFrom = i;
        } else if (setFrom < n && (w == QLatin1String("WHERE") || w == QLatin1String("FROM"))) {
            setTo = i;
            break;
        }
    }

    for (int i = 0; i < n; ++i) {
        const Token &t = toks[size_t(i)];
        if (isComparison(t)) {
            if (i > setFrom && i < setTo)
                continue;
            const int l = prevSig(toks, i);
            const int r = nextSig(toks, i + 1);
            if (l < 0 || r >= n || !endsOperand(toks[size_t(l)]))
                continue;
            if (leftOperandKind(toks, l) != TextKind::NotText &&
                rightOperandKind(toks, r) != TextKind::NotText) {
                insertAfter(l, collate);
                const int first = primaryStart(toks, l);
                Tokens candidates = first >= 0 ? indexCandidates(toks, first, i, r) : Tokens();
                if (!candidates.empty()) {
                    insertAfter(first - 1, QStringLiteral("("));
                    Tokens &after = inserts[r];
                    after.insert(after.end(), candidates.begin(), candidates.end());
                }
            }
        } else if (isWord(t, "IN") || isWord(t, "BETWEEN")) {
            int l = prevSig(toks, i);
            if (l >= 0 && isWord(toks[size_t(l)], "NOT"))
                l = prevSig(toks, l);
            if (l >= 0 && endsOperand(toks[size_t(l)]) &&
                leftOperandKind(toks, l) != TextKind::NotText)
                insertAfter(l, collate);
        } else if ((isWord(t, "ORDER") || isWord(t, "GROUP")) && nextSig(toks, i + 1) < n &&
                   isWord(toks[size_t(nextSig(toks, i + 1))], "BY")) {
            int start = nextSig(toks, i + 1) + 1;
            int j = start;
            for (;; ++j) {
                const bool end = j >= n || endsSortList(toks[size_t(j)]);
                if (!end && !isOp(toks[size_t(j)], ","))
                    continue;
                int last = prevSig(toks, j);
                if (last >= start &&
                    (isWord(toks[size_t(last)], "ASC") || isWord(toks[size_t(last)], "DESC")))
                    last = prevSig(toks, last);
                const int first = nextSig(toks, start);
                if (first <= last && endsOperand(toks[size_t(last)]) &&
                    termKind(toks, first, last) != TextKind::NotText)
                    insertAfter(last, collate);
                start = j + 1;
                if (end)
                    break;
            }
            i = j - 1;
        } else if (isWord(t, "DISTINCT") && prevSig(toks, i) >= 0 &&
                   isWord(toks[size_t(prevSig(toks, i))], "SELECT")) {
            // Rows that differ in letter case only are one row. An item
            // keeps its name through an alias.
            int start = i + 1;
            for (int j = start;; ++j) {
                const bool end =
                    j >= n || isWord(toks[size_t(j)], "FROM") || isWord(toks[size_t(j)], "INTO");
                if (!end && !isOp(toks[size_t(j)], ","))
                    continue;
                const int first = nextSig(toks, start);
                const int last = prevSig(toks, j);
                const int as = findTop(toks, first, "AS");
                if (first <= last && as >= 0 && as < last) {
                    const int expr = prevSig(toks, as);
                    if (expr >= first && endsOperand(toks[size_t(expr)]) &&
                        termKind(toks, first, expr) != TextKind::NotText)
                        insertAfter(expr, collate);
                } else if (first <= last && isName(toks[size_t(last)]) &&
                           primaryStart(toks, last) == first &&
                           termKind(toks, first, last) != TextKind::NotText) {
                    const Token &name = toks[size_t(last)];
                    insertAfter(last, collate + QStringLiteral(" AS ") +
                                          (name.kind == Kind::Ident ? ident(name, true)
                                                                    : name.text));
                }
                start = j + 1;
                if (end)
                    break;
            }
        }
    }
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
        toks.insert(toks.begin() + it->first + 1, it->second.begin(), it->second.end());
}

// A text equality compares under JET, which no stored index serves: alone it
// reads every row. Where its column leads an index of its table and its other
// side is one bound value, the rows are first narrowed through that index, in
// the file's own (binary) order, to those that can be equal under JET at all:
// a registered function turns the value into ranges of the index that hold
// every stored text JET takes for equal to it (jet_ranges), and JET still
// decides each row, so the statement finds exactly the rows it found
// without. The group "(<column> COLLATE JET = ? AND <column> IN (...))"
// keeps the equality's place under NOT and OR; the Null among the
// candidates makes the group Null wherever the equality alone is Null (a
// Null column or value), and false where it is false. A value the ranges
// cannot narrow (one beginning with a character beyond ASCII) costs one
// pass over the index, as the comparison alone costs one over the table.
Tokens Translator::indexCandidates(const Tokens &toks, int first, int op, int r) const
{
    if (pg() || m_ddl || m_numberedParams || m_scopes.empty() || !isOp(toks[size_t(op)], "="))
        return {};
    const int n = int(toks.size());
    // One bound value on the right, the end of the condition after it.
    if (toks[size_t(r)].kind != Kind::Param)
        return {};
    const int after = nextSig(toks, r + 1);
    if (after < n) {
        const QString w = clauseWord(toks[size_t(after)]);
        if (toks[size_t(after)].kind != Kind::Word ||
            !(w == QLatin1String("AND") || w == QLatin1String("OR") || w == QLatin1String("ORDER") ||
              w == QLatin1String("GROUP") || w == QLatin1String("LIMIT")))
            return {};
    }
    // A condition of its own before it: the start, WHERE, ON, AND, OR, NOT.
    const int before = prevSig(toks, first);
    if (before >= 0) {
        const QString w = clauseWord(toks[size_t(before)]);
        if (!(w == QLatin1String("WHERE") || w == QLatin1String("ON") ||
              w == QLatin1String("AND") || w == QLatin1String("OR") || w == QLatin1String("NOT")))
            return {};
    }
    // A column of one table of this level: "column" or "qualifier.column".
    const int l = prevSig(toks, op);
    QString qualifier;
    if (l == first) {
        if (!isName(toks[size_t(first)]))
            return {};
    } else {
        const int dot = nextSig(toks, first + 1);
        if (nextSig(toks, dot + 1) != l || !isOp(toks[size_t(dot)], ".") ||
            !isName(toks[size_t(first)]) || !isName(toks[size_t(l)]))
            return {};
        qualifier = nameOf(toks[size_t(first)]);
    }
    const QString column = nameOf(toks[size_t(l)]);
    const TableRef *owner = nullptr;
    for (const TableRef &ref : m_scopes.back()) {
        const Schema::Table *table = Schema::table(ref.table);
        const bool named = qualifier.isEmpty()
                               ? table && table->column(column)
                               : ref.name.compare(qualifier, Qt::CaseInsensitive) == 0;
        if (!named)
            continue;
        if (owner)
            return {}; // two tables answer for the name
        owner = &ref;
    }
    const Schema::Table *table = owner ? Schema::table(owner->table) : nullptr;
    const Schema::Column *def = table ? table->column(column) : nullptr;
    if (!def || SqlTextColumns::kindOf(table->name, column) != TextKind::Text)
        return {};
    bool leads = !table->primaryKey.isEmpty() &&
                 table->primaryKey.first().compare(def->name, Qt::CaseInsensitive) == 0;
    for (const Schema::Index &index : table->indexes)
        leads = leads || (!index.columns.isEmpty() &&
                          index.columns.first().compare(def->name, Qt::CaseInsensitive) == 0);
    if (!leads)
        return {};
    Tokens out;
    out.push_back(Token::raw(QStringLiteral(" AND ")));
    out.insert(out.end(), toks.begin() + first, toks.begin() + l + 1);
    const QString c = QStringLiteral("jetc.") + def->name;
    out.push_back(Token::raw(
        QStringLiteral(" IN (SELECT ") + c + QStringLiteral(" FROM ") + table->name +
        QStringLiteral(" AS jetc, json_each(jet_ranges(") + kParamReference +
        QStringLiteral(")) AS jetr WHERE ") + c +
        QStringLiteral(" >= json_extract(jetr.value, '$[0]') AND ") + c +
        QStringLiteral(" < coalesce(json_extract(jetr.value, '$[1]'), CAST(x'FF' AS TEXT)) AND ") +
        c + QStringLiteral(" COLLATE JET = ") + kParamReference +
        QStringLiteral(" UNION ALL SELECT NULL))")));
    return out;
}

bool Translator::isFunctionCall(const Tokens &toks, int i) const
{
    const Token &t = toks[size_t(i)];
    if (t.kind != Kind::Word || isKeyword(t))
        return false;
    const int prev = prevSig(toks, i);
    if (prev >= 0
        && (isWord(toks[size_t(prev)], "INTO") || isWord(toks[size_t(prev)], "TABLE")
            || isWord(toks[size_t(prev)], "REFERENCES") || isWord(toks[size_t(prev)], "INDEX")
            || isWord(toks[size_t(prev)], "KEY")))
        return false; // a table with its column list
    if (m_ddl && prev >= 0 && isWord(toks[size_t(prev)], "ON"))
        return false; // CREATE INDEX i ON t (col)
    return true;
}

QString Translator::ident(const Token &t, bool keepCase) const
{
    if (pg()) {
        QString name = keepCase ? t.value : t.value.toLower();
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + name + QLatin1Char('"');
    }
    if (t.value.contains(QLatin1Char(']'))) {
        QString name = t.value;
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + name + QLatin1Char('"');
    }
    return QLatin1Char('[') + t.value + QLatin1Char(']');
}

QString Translator::dateLiteral(const Token &t) const
{
    const QDateTime dt = SqlTranslator::parseJetDate(t.value);
    if (!dt.isValid())
        cannotTranslate(QStringLiteral("ungültiges Datum #%1#").arg(t.value));
    const QString text = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return pg() ? QString(QStringLiteral("TIMESTAMP '") + text + QLatin1Char('\''))
                : QString(QLatin1Char('\'') + text + QLatin1Char('\''));
}

// One level of a statement: its own tokens are prepared and written by the helpers
// below, and only the descent into its groups stays on this frame, since statements
// nest as deep as the tokenizer allows and each level costs a frame of its own.
QString Translator::render(const Tokens &in)
{
    Tokens changed;
    const Tokens *src = foldOperators(in, changed);
    // Column references of this level and the levels inside it resolve
    // against the tables it reads.
    struct ScopeGuard
    {
        std::vector<TableScope> &scopes;
        bool pushed;
        ~ScopeGuard()
        {
            if (pushed)
                scopes.pop_back();
        }
    };
    const ScopeGuard guard{m_scopes, enterScope(*src)};
    const Tokens &toks = *applyLevelRules(in, changed, src);
    QString out;
    out.reserve(256);
    RenderState st;
    const int n = int(toks.size());
    for (int i = 0; i < n; ++i) {
        if (st.patternEnd >= 0 && i >= st.patternEnd)
            closePattern(st, out, toks, i);
        const Token &t = toks[size_t(i)];
        if (t.kind == Kind::Group) {
            out += QLatin1Char('(');
            out += render(t.children);
            out += QLatin1Char(')');
            st.prev = i;
            continue;
        }
        if (t.kind == Kind::Concat) {
            out += emitConcat(t);
            st.prev = i;
            continue;
        }
        const int args = callArguments(toks, i);
        if (args >= 0) {
            const QString call = emitFunction(t, toks[size_t(args)]);
            if (!call.isNull()) {
                out += call;
                st.prev = args;
                i = args;
                continue;
            }
        }
        i = emitToken(toks, i, st, out);
    }
    if (st.patternEnd >= 0)
        closePattern(st, out, toks, n);
    return out;
}

// "^" and "&" of one level become their function forms; changed holds the
// level when it differs from in.
const Tokens *Translator::foldOperators(const Tokens &in, Tokens &changed) const
{
    const Tokens *src = &in;
    if (std::any_of(in.begin(), in.end(), [](const Token &t) { return isOp(t, "^"); })) {
        changed = foldPower(in);
        src = &changed;
    }
    if (std::any_of(in.begin(), in.end(), [this](const Token &t) { return isConcatOp(t); })) {
        changed = foldConcat(*src);
        src = &changed;
    }
    return src;
}

bool Translator::enterScope(const Tokens &toks)
{
    TableScope scope = tablesRead(toks);
    if (scope.empty())
        return false;
    m_scopes.push_back(std::move(scope));
    return true;
}

// The text rules and the order of one level, once its tables are known.
const Tokens *Translator::applyLevelRules(const Tokens &in, Tokens &changed, const Tokens *src) const
{
    if (!pg() && !m_ddl && std::any_of(src->begin(), src->end(), [](const Token &t) {
            return isComparison(t) || isWord(t, "IN") || isWord(t, "BETWEEN") || isWord(t, "BY") ||
                   isWord(t, "DISTINCT");
        })) {
        if (src != &changed)
            changed = in;
        applyTextRules(changed);
        src = &changed;
    }
    if (pg() && std::any_of(in.begin(), in.end(), [](const Token &t) { return isWord(t, "ORDER"); })) {
        if (src != &changed)
            changed = in;
        orderAfterSetOperation(changed);
        orderByNulls(changed);
        src = &changed;
    }
    return src;
}

// PostgreSQL: the collation of a LIKE pattern, where the pattern ends.
// A pattern without an ESCAPE clause of its own gets none: a backslash in
// it is an ordinary character, as in the file database, not PostgreSQL's
// default escape.
void Translator::closePattern(RenderState &st, QString &out, const Tokens &toks, int at) const
{
    out += QStringLiteral(" COLLATE ") + Schema::serverPatternCollation();
    const int next = nextSig(toks, at);
    if (next >= int(toks.size()) || !isWord(toks[size_t(next)], "ESCAPE"))
        out += QStringLiteral(" ESCAPE ''");
    st.patternEnd = -1;
}

// The index of the argument group when the token at i names a function
// called with it, else -1.
int Translator::callArguments(const Tokens &toks, int i) const
{
    if (toks[size_t(i)].kind != Kind::Word)
        return -1;
    const int next = nextSig(toks, i + 1);
    if (next < int(toks.size()) && toks[size_t(next)].kind == Kind::Group &&
        isFunctionCall(toks, i))
        return next;
    return -1;
}

// Writes the token at i, which holds no level of its own (no group, call or
// concatenation), and returns its index.
int Translator::emitToken(const Tokens &toks, int i, RenderState &st, QString &out)
{
    const Token &t = toks[size_t(i)];
    const bool afterAs = st.prev >= 0 && isWord(toks[size_t(st.prev)], "AS");
    switch (t.kind) {
    case Kind::Space:
        out += t.text;
        return i;
    case Kind::Word: {
        const QString up = t.text.toUpper();
        if (pg() && st.inSelectList && afterAs && !keywords().contains(up)) {
            // A column alias keeps its letter case (captions read it).
            out += QLatin1Char('"') + t.text + QLatin1Char('"');
        } else if (up == QLatin1String("TRUE")) {
            out += QLatin1String("-1");
        } else if (up == QLatin1String("FALSE")) {
            out += QLatin1String("0");
        } else if ((up == QLatin1String("LIKE") || up == QLatin1String("ILIKE")) && pg()) {
            // Letter case is ignored by ILIKE; the pattern's collation
            // decides the operation's, so the text column's collation,
            // which PostgreSQL refuses for LIKE, is not used. COLLATE
            // binds to the pattern's first primary and carries over the
            // rest of it.
            out += QLatin1String("ILIKE");
            const int end = parsePrimary(toks, nextSig(toks, i + 1));
            if (end > i)
                st.patternEnd = end;
        } else if (up == QLatin1String("MOD")) {
            out += QLatin1String("%");
        } else {
            if (up == QLatin1String("SELECT"))
                st.inSelectList = true;
            else if (up == QLatin1String("FROM") || up == QLatin1String("INTO"))
                st.inSelectList = false;
            out += t.text;
        }
        break;
    }
    case Kind::Ident:
        out += ident(t, st.inSelectList && afterAs);
        break;
    case Kind::Date:
        out += dateLiteral(t);
        break;
    case Kind::Guid:
        out += sqlQuote(t.value);
        break;
    case Kind::Op:
        if (t.text == QLatin1String("/")) {
            // Jet divides as floating point; both targets would divide
            // two integers as integers.
            out += pg() ? QLatin1String("*1::float8/") : QLatin1String("*1.0/");
        } else if (t.text == QLatin1String("&")) {
            cannotTranslate(QStringLiteral("\"&\" ohne linken Operanden"));
        } else if (t.text == QLatin1String("\\") || t.text == QLatin1String("^")) {
            cannotTranslate(QStringLiteral("Operator \"%1\"").arg(t.text));
        } else {
            out += t.text;
        }
        break;
    default: // String, Number, Param, Raw
        out += t.text;
    }
    st.prev = i;
    return i;
}

QString Translator::patternOperand(const QString &operand) const
{
    return QLatin1Char('(') + operand + QStringLiteral(") COLLATE ")
           + Schema::serverPatternCollation();
}

// "&": Null counts as an empty text; only when every operand is Null the
// result is Null (Jet: Null & Null is Null).
QString Translator::emitConcat(const Token &t)
{
    QStringList parts;
    bool literalPart = false;
    for (const Tokens &p : t.parts) {
        // The kind of the part's one token between blanks (Space: more than one).
        const int first = nextSig(p, 0);
        const Kind only = first < int(p.size()) && nextSig(p, first + 1) >= int(p.size())
                              ? p[size_t(first)].kind
                              : Kind::Space;
        // PostgreSQL cannot tell the type of a bare bound value among the
        // arguments of concat(), which takes any type.
        if (pg() && only == Kind::Param)
            parts << QStringLiteral("CAST(") + render(p).trimmed() + QStringLiteral(" AS TEXT)");
        else
            parts << render(p).trimmed();
        if (only == Kind::String || only == Kind::Number)
            literalPart = true;
    }
    const QString list = parts.join(QLatin1String(", "));
    if (!pg())
        return QStringLiteral("jetconcat(") + list + QLatin1Char(')');
    if (literalPart) // never Null as a whole
        return QStringLiteral("concat(") + list + QLatin1Char(')');
    QStringList nullTests;
    for (const QString &p : parts)
        nullTests << QLatin1Char('(') + p + QLatin1String(") IS NULL");
    return QStringLiteral("(CASE WHEN ") + nullTests.join(QLatin1String(" AND "))
           + QStringLiteral(" THEN NULL ELSE concat(") + list + QStringLiteral(") END)");
}

// Calls nest as deep as brackets do: only the descent into the arguments stays on
// this frame, the function's own form is written by functionCall.
QString Translator::emitFunction(const Token &name, const Token &argGroup)
{
    if (passesAsWritten(name.text.toUpper()))
        return name.text + QLatin1Char('(') + render(argGroup.children) + QLatin1Char(')');
    QStringList a;
    if (!isBlank(argGroup.children)) {
        for (const Tokens &arg : splitTop(argGroup.children))
            a << render(arg).trimmed();
    }
    return functionCall(name, argGroup, std::move(a));
}

// Standard SQL and aggregates pass as written, except the substring searches
// on PostgreSQL.
bool Translator::passesAsWritten(const QString &up) const
{
    static const QSet<QString> common = {
        QStringLiteral("COUNT"),  QStringLiteral("SUM"),     QStringLiteral("AVG"),
        QStringLiteral("MIN"),    QStringLiteral("MAX"),     QStringLiteral("COALESCE"),
        QStringLiteral("NULLIF"), QStringLiteral("ABS"),     QStringLiteral("UPPER"),
        QStringLiteral("LOWER"),  QStringLiteral("LENGTH"),  QStringLiteral("SUBSTR"),
        QStringLiteral("REPLACE"), QStringLiteral("TRIM"),   QStringLiteral("LTRIM"),
        QStringLiteral("RTRIM"),  QStringLiteral("CAST"),    QStringLiteral("SQRT"),
    };
    static const QSet<QString> pgOnly = {
        QStringLiteral("TO_DATE"),   QStringLiteral("TO_CHAR"), QStringLiteral("TO_NUMBER"),
        QStringLiteral("SUBSTRING"), QStringLiteral("STRPOS"),  QStringLiteral("CONCAT"),
        // A sub-query's keys as one value ("k = ANY (ARRAY(SELECT ...))"),
        // which an index condition can compare with.
        QStringLiteral("ARRAY"),
    };
    if (pg() && (up == QLatin1String("REPLACE") || up == QLatin1String("STRPOS")))
        return false;
    return common.contains(up) || (pg() && pgOnly.contains(up));
}

// The function's form on the target, from its arguments as rendered.
QString Translator::functionCall(const Token &name, const Token &argGroup, QStringList a)
{
    const QString up = name.text.toUpper();
    const int argc = int(a.size());
    auto arity = [&](int lo, int hi) {
        if (argc < lo || argc > hi)
            cannotTranslate(
                QStringLiteral("falsche Anzahl von Argumenten für '%1'").arg(name.text));
    };
    auto asText = [&](const QString &x) {
        return pg() ? QString(QStringLiteral("CAST(") + x + QStringLiteral(" AS TEXT)")) : x;
    };
    const bool sqlite = !pg();

    if (pg() && (up == QLatin1String("REPLACE") || up == QLatin1String("STRPOS"))) {
        // Substring searches: the searched text in the pattern collation.
        arity(up == QLatin1String("REPLACE") ? 3 : 2, up == QLatin1String("REPLACE") ? 3 : 2);
        a[0] = patternOperand(a[0]);
        return name.text + QLatin1Char('(') + a.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    if (pg() && up == QLatin1String("NVL")) {
        // Oracle's form of a statement sent to the servers only.
        arity(2, 2);
        return QStringLiteral("COALESCE(%1, %2)").arg(a[0], a[1]);
    }

    // Functions of one argument that become one expression per database.
    struct OneArg
    {
        const char *name;
        const char *sqlite;
        const char *pg;
    };
    static const OneArg oneArg[] = {
        {"ISNULL", "(%1 IS NULL)", "(%1 IS NULL)"},
        {"UCASE", "upper(%1)", "upper(%1)"},
        {"LCASE", "lower(%1)", "lower(%1)"},
        {"CSTR", "CAST(%1 AS TEXT)", "CAST(%1 AS TEXT)"},
        // Half to even, as Round: PostgreSQL rounds so when it casts a
        // double precision (a numeric it rounds half away from zero).
        {"CLNG", "CAST(jetround(%1) AS INTEGER)", "CAST(CAST(%1 AS DOUBLE PRECISION) AS INTEGER)"},
        {"CINT", "CAST(jetround(%1) AS INTEGER)", "CAST(CAST(%1 AS DOUBLE PRECISION) AS INTEGER)"},
        {"CDBL", "CAST(%1 AS REAL)", "CAST(%1 AS DOUBLE PRECISION)"},
        {"INT", "floor(%1)", "floor(%1)"},
        {"FIX", "CAST(%1 AS INTEGER)", "trunc(%1)"},
    };
    for (const OneArg &f : oneArg) {
        if (up == QLatin1String(f.name)) {
            arity(1, 1);
            return QString::fromLatin1(sqlite ? f.sqlite : f.pg).arg(a[0]);
        }
    }
    if (up == QLatin1String("NZ")) {
        arity(1, 2);
        if (argc == 2)
            return QStringLiteral("COALESCE(%1, %2)").arg(a[0], a[1]);
        return sqlite ? QStringLiteral("nz(%1)").arg(a[0])
                      : QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(a[0]);
    }
    if (up == QLatin1String("IIF")) {
        arity(3, 3);
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(a[0], a[1], a[2]);
    }
    if (up == QLatin1String("LEN")) {
        arity(1, 1);
        return QStringLiteral("length(") + asText(a[0]) + QLatin1Char(')');
    }
    if (up == QLatin1String("LEFT")) {
        arity(2, 2);
        return sqlite ? QStringLiteral("substr(%1, 1, %2)").arg(a[0], a[1])
                      : QStringLiteral("left(%1, %2)").arg(asText(a[0]), a[1]);
    }
    if (up == QLatin1String("RIGHT")) {
        arity(2, 2);
        return sqlite ? QStringLiteral("substr(%1, max(length(%1) - (%2) + 1, 1))").arg(a[0], a[1])
                      : QStringLiteral("right(%1, %2)").arg(asText(a[0]), a[1]);
    }
    if (up == QLatin1String("MID")) {
        arity(2, 3);
        return QStringLiteral("substr(") + asText(a[0]) + QStringLiteral(", ") + a[1]
               + (argc == 3 ? QString(QStringLiteral(", ") + a[2]) : QString()) + QLatin1Char(')');
    }
    if (up == QLatin1String("INSTR")) {
        arity(2, 3);
        const QString find = sqlite ? QStringLiteral("instr") : QStringLiteral("strpos");
        auto searched = [&](const QString &text) {
            return sqlite ? text : patternOperand(text);
        };
        if (argc == 2)
            return find + QLatin1Char('(') + searched(asText(a[0])) + QStringLiteral(", ") + a[1]
                   + QLatin1Char(')');
        // InStr(start, text, search)
        const QString inner = find + QLatin1Char('(')
                              + searched(QStringLiteral("substr(") + asText(a[1])
                                         + QStringLiteral(", ") + a[0] + QLatin1Char(')'))
                              + QStringLiteral(", ") + a[2] + QLatin1Char(')');
        return QStringLiteral("(CASE WHEN %1 > 0 THEN %1 + (%2) - 1 ELSE 0 END)")
            .arg(inner, a[0]);
    }
    if (up == QLatin1String("VAL")) {
        arity(1, 1);
        // The leading number of a text, 0 when there is none.
        return sqlite ? QStringLiteral("CAST(%1 AS REAL)").arg(a[0])
                      : QStringLiteral("COALESCE(CAST(substring(%1 from "
                                       "'^\\s*[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?') "
                                       "AS DOUBLE PRECISION), 0)")
                            .arg(patternOperand(asText(a[0])));
    }
    static const char *const parts[][3] = {{"YEAR", "%Y", "YEAR"},     {"MONTH", "%m", "MONTH"},
                                           {"DAY", "%d", "DAY"},       {"HOUR", "%H", "HOUR"},
                                           {"MINUTE", "%M", "MINUTE"}, {"SECOND", "%S", "SECOND"}};
    for (const auto &p : parts) {
        if (up == QLatin1String(p[0])) {
            arity(1, 1);
            return sqlite ? QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)")
                                .arg(QLatin1String(p[1]), a[0])
                          : QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS INTEGER)")
                                .arg(QLatin1String(p[2]), a[0]);
        }
    }
    if (up == QLatin1String("ROUND")) {
        arity(1, 2);
        // Half to even on the value's decimal digits (15 significant ones, as
        // a double reads): Round(2.5) is 2, Round(2.25, 1) is 2.2. SQLite's
        // round() and PostgreSQL's round(numeric) round half away from zero;
        // PostgreSQL's round(double precision) rounds half to even, and a
        // decimal scaled to its places holds a half exactly.
        if (sqlite)
            return QStringLiteral("jetround(") + a.join(QLatin1String(", ")) + QLatin1Char(')');
        if (argc == 1)
            return QStringLiteral("round(CAST(CAST(%1 AS NUMERIC) AS DOUBLE PRECISION))").arg(a[0]);
        return QStringLiteral("(round(CAST(CAST(%1 AS NUMERIC) * power(CAST(10 AS NUMERIC), %2) AS "
                              "DOUBLE PRECISION)) / power(CAST(10 AS DOUBLE PRECISION), %2))")
            .arg(a[0], a[1]);
    }
    if (up == QLatin1String("POWER")) {
        arity(2, 2);
        // The file database's "^" gives a Double; PostgreSQL would compute
        // with numeric where both operands are written as decimals.
        return sqlite ? QStringLiteral("pow(%1, %2)").arg(a[0], a[1])
                      : QStringLiteral("power(CAST(%1 AS DOUBLE PRECISION), %2)").arg(a[0], a[1]);
    }
    if (up == QLatin1String("CHR")) {
        arity(1, 1);
        return (sqlite ? QStringLiteral("char(") : QStringLiteral("chr(")) + a[0] +
               QLatin1Char(')');
    }
    if (up == QLatin1String("FORMAT")) {
        arity(2, 2);
        // Only the formats the statements use; any other one would reach the
        // database with another meaning.
        const QString form = literalArg(argGroup.children, 1);
        if (form.compare(QLatin1String("h:mm"), Qt::CaseInsensitive) == 0) {
            // The hour without a leading zero, the minutes with one.
            return sqlite ? QStringLiteral(
                                "(CAST(strftime('%H', %1) AS INTEGER) || strftime(':%M', %1))")
                                .arg(a[0])
                          : QStringLiteral("to_char(%1, 'FMHH24:MI')").arg(a[0]);
        }
        cannotTranslate(QStringLiteral("Format mit der Formatangabe \"%1\"").arg(form));
    }
    if (up == QLatin1String("DATEADD")) {
        arity(3, 3);
        const QString interval = literalArg(argGroup.children, 0).toLower();
        const QString n = a[1];
        const QString date = a[2];
        struct Unit
        {
            const char *interval;
            const char *sqliteUnit; // nullptr: whole months
            int factor;
            const char *pgInterval;
        };
        static const Unit units[] = {
            {"d", "days", 1, "1 day"},       {"ww", "days", 7, "7 days"},
            {"m", nullptr, 1, "1 month"},    {"yyyy", nullptr, 12, "1 year"},
            {"h", "hours", 1, "1 hour"},     {"n", "minutes", 1, "1 minute"},
            {"s", "seconds", 1, "1 second"},
        };
        for (const Unit &u : units) {
            if (interval != QLatin1String(u.interval))
                continue;
            if (pg())
                return QStringLiteral("(CAST(%1 AS TIMESTAMP) + (%2) * INTERVAL '%3')")
                    .arg(date, n, QLatin1String(u.pgInterval));
            const QString count = u.factor == 1
                                      ? QString(QLatin1Char('(') + n + QLatin1Char(')'))
                                      : QStringLiteral("((%1) * %2)").arg(n).arg(u.factor);
            if (!u.sqliteUnit) {
                // SQLite's month modifier runs over into the next month
                // (31 January + 1 month = 2 March); the registered function
                // stops at the month's last day, as the file database does.
                return QStringLiteral("addmonths(datetime(%1), %2)").arg(date, count);
            }
            return QStringLiteral("datetime(%1, %2 || ' %3')")
                .arg(date, count, QLatin1String(u.sqliteUnit));
        }
        cannotTranslate(QStringLiteral("DateAdd mit dem Intervall \"%1\"").arg(interval));
    }
    if (up == QLatin1String("NOW")) {
        arity(0, 0);
        if (pg())
            return QStringLiteral("LOCALTIMESTAMP(0)");
        // A column default must not depend on a function of our connection.
        return m_ddl ? QStringLiteral("(datetime('now', 'localtime'))") : QStringLiteral("now()");
    }
    if (up == QLatin1String("DATE")) {
        arity(0, 0);
        return pg() ? QStringLiteral("CAST(CURRENT_DATE AS TIMESTAMP(0))")
                    : QStringLiteral("(strftime('%Y-%m-%d 00:00:00', 'now', 'localtime'))");
    }
    if (up == QLatin1String("TIME")) {
        arity(0, 0);
        return pg() ? QStringLiteral("(TIMESTAMP '1899-12-30 00:00:00' + LOCALTIME(0))")
                    : QStringLiteral("(strftime('1899-12-30 %H:%M:%S', 'now', 'localtime'))");
    }
    if (m_ddl)
        return QString(); // a name with its column list, not a call
    fail(3085, QStringLiteral("Undefinierte Funktion '%1' im Ausdruck.").arg(name.text));
}

} // namespace

QString translate(const QString &jetSql, SqlDialect::Target target)
{
    Translator t(target);
    return t.statement(jetSql);
}

QDateTime parseJetDate(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    static const QRegularExpression us(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})"
                       "(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(AM|PM)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression timeOnly(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(AM|PM)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString s = text.trimmed();
    QDate date;
    QString h, m, sec, ampm;
    QRegularExpressionMatch match;
    if ((match = iso.match(s)).hasMatch()) {
        date = QDate(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
        h = match.captured(4);
        m = match.captured(5);
        sec = match.captured(6);
    } else if ((match = us.match(s)).hasMatch()) {
        date = QDate(match.captured(3).toInt(), match.captured(1).toInt(),
                     match.captured(2).toInt());
        h = match.captured(4);
        m = match.captured(5);
        sec = match.captured(6);
        ampm = match.captured(7).toUpper();
    } else if ((match = timeOnly.match(s)).hasMatch()) {
        date = QDate(1899, 12, 30);
        h = match.captured(1);
        m = match.captured(2);
        sec = match.captured(3);
        ampm = match.captured(4).toUpper();
    } else {
        return QDateTime();
    }
    int hour = h.isEmpty() ? 0 : h.toInt();
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return QDateTime();
        hour = hour % 12 + (ampm == QLatin1String("PM") ? 12 : 0);
    }
    const QTime time(hour, m.isEmpty() ? 0 : m.toInt(), sec.isEmpty() ? 0 : sec.toInt());
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

} // namespace SqlTranslator
