/*
 * Decides from the text of a SELECT whether its rows can be written back to one table. tokenize()
 * cuts the text into tokens that carry their position and parenthesis depth, and analyse() walks
 * them: first the select list up to FROM, then the table reference, then the clauses behind it,
 * and last each item of the list. Each early return leaves updatable false, and what was found up
 * to that point stays in the result. fromPos is set as soon as FROM is found, so
 * withHiddenColumns() also extends a statement that is not updatable.
 */
#include "RecordsetStatement.h"

#include <QStringList>

namespace {

struct Tok
{
    enum Kind { Word, Quoted, Text, Number, Punct } kind;
    QString text;
    qsizetype pos;
    int depth; // parenthesis depth at the token
};

// Comments are dropped and quoted pieces are taken whole, so a comma, a parenthesis or FROM inside
// them does not count as syntax. Quoted pieces keep their quotes, which unquote() takes off names
// later.
QList<Tok> tokenize(const QString &s)
{
    QList<Tok> out;
    int depth = 0;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            // An unclosed comment swallows the rest of the text.
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        const qsizetype start = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n) {
                if (s[i] == close) {
                    // A doubled quote stays inside the token: 'a''b' is one Text token. A
                    // bracketed name has no such form and ends at its first ].
                    if (close != QLatin1Char(']') && i + 1 < n && s[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps past the closing quote; with none, i already equals n and must not go beyond
            // it.
            i = qMin(i + 1, n);
            out.append({c == QLatin1Char('\'') ? Tok::Text : Tok::Quoted, s.mid(start, i - start), start, depth});
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('$')))
                ++i;
            out.append({Tok::Word, s.mid(start, i - start), start, depth});
            continue;
        }
        if (c.isDigit()) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('.')))
                ++i;
            out.append({Tok::Number, s.mid(start, i - start), start, depth});
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        if (c == QLatin1Char(')'))
            --depth;
        ++i;
        // Both parentheses carry the depth outside them, their contents one more. In COUNT(x) the
        // four tokens have the depths 0, 0, 1, 0, so a test for depth 0 sees the call's frame but
        // not its contents.
        out.append({Tok::Punct, QString(c), start, c == QLatin1Char('(') ? depth - 1 : depth});
    }
    return out;
}

// Only unquoted words count, so a column or alias written [Order] or "From" is not taken for a
// keyword.
bool isWord(const Tok &t, QLatin1String w)
{
    return t.kind == Tok::Word && t.text.compare(w, Qt::CaseInsensitive) == 0;
}

// The doubled quotes of a name become single ones; a Text token and a plain word come back
// unchanged.
QString unquote(const QString &t)
{
    if (t.size() >= 2) {
        const QChar c = t.front();
        if (c == QLatin1Char('"') || c == QLatin1Char('`'))
            return t.mid(1, t.size() - 2).replace(QString(2, c), QString(c));
        if (c == QLatin1Char('['))
            return t.mid(1, t.size() - 2);
    }
    return t;
}

bool isName(const Tok &t)
{
    return t.kind == Tok::Word || t.kind == Tok::Quoted;
}

// Words that end a FROM clause's table reference.
bool endsFrom(const Tok &t)
{
    static const char *const words[] = {"WHERE", "ORDER", "GROUP", "HAVING", "LIMIT", "OFFSET",
                                        "UNION", "INTERSECT", "EXCEPT", "FOR", "WINDOW", "FETCH"};
    for (const char *w : words)
        if (isWord(t, QLatin1String(w)))
            return true;
    return false;
}

// Keeps a join word from being read as the table's alias: in FROM a LEFT JOIN b, LEFT stays unread
// and the test behind the alias then returns.
bool isReservedAfterTable(const Tok &t)
{
    static const char *const words[] = {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS",
                                        "NATURAL", "ON", "USING", "OUTER"};
    for (const char *w : words)
        if (isWord(t, QLatin1String(w)))
            return true;
    return false;
}

} // namespace

RecordsetStatement RecordsetStatement::analyse(const QString &sql)
{
    RecordsetStatement st;
    const QList<Tok> toks = tokenize(sql);
    if (toks.isEmpty() || !isWord(toks.first(), QLatin1String("SELECT")))
        return st;

    // fromPos stays -1 here, so withHiddenColumns() leaves such a statement as it is; one more
    // column could change which rows DISTINCT keeps.
    qsizetype i = 1;
    if (i < toks.size() && (isWord(toks[i], QLatin1String("DISTINCT")) || isWord(toks[i], QLatin1String("TOP"))))
        return st;
    if (i < toks.size() && isWord(toks[i], QLatin1String("ALL")))
        ++i;

    // The select list: items separated by commas at depth 0, up to FROM.
    qsizetype fromIdx = -1;
    QList<QList<Tok>> items;
    QList<Tok> cur;
    for (; i < toks.size(); ++i) {
        const Tok &t = toks[i];
        if (t.depth == 0 && isWord(t, QLatin1String("FROM"))) {
            fromIdx = i;
            break;
        }
        if (t.depth == 0 && t.kind == Tok::Punct && t.text == QLatin1String(",")) {
            items.append(cur);
            cur.clear();
            continue;
        }
        cur.append(t);
    }
    // No FROM at depth 0, an empty list, or a comma right before FROM.
    if (fromIdx < 0 || cur.isEmpty())
        return st;
    items.append(cur);
    st.fromPos = toks[fromIdx].pos;
    const qsizetype listStart = toks[1].pos;
    st.selectList = sql.mid(listStart, st.fromPos - listStart).trimmed();

    // FROM: one table, an optional alias, then the end or a clause word.
    qsizetype k = fromIdx + 1;
    if (k >= toks.size() || !isName(toks[k]))
        return st;
    QString tableSql = toks[k].text;
    QString table = unquote(toks[k].text);
    ++k;
    if (k + 1 < toks.size() && toks[k].kind == Tok::Punct && toks[k].text == QLatin1String(".")
        && isName(toks[k + 1])) {
        // schema.table
        tableSql += QLatin1Char('.') + toks[k + 1].text;
        table = unquote(toks[k + 1].text);
        k += 2;
    }
    QString alias;
    if (k < toks.size() && isWord(toks[k], QLatin1String("AS")))
        ++k;
    if (k < toks.size() && isName(toks[k]) && !endsFrom(toks[k]) && !isReservedAfterTable(toks[k])) {
        alias = unquote(toks[k].text);
        ++k;
    }
    if (k < toks.size() && !endsFrom(toks[k]) && !(toks[k].kind == Tok::Punct && toks[k].text == QLatin1String(";")))
        return st; // a join, a list of tables, a sub-select
    // Only depth 0 is looked at: a GROUP BY in a sub-select of the WHERE clause leaves the outer
    // rows ungrouped.
    for (; k < toks.size(); ++k) {
        const Tok &t = toks[k];
        if (t.depth != 0)
            continue;
        if (isWord(t, QLatin1String("GROUP")) || isWord(t, QLatin1String("HAVING"))
            || isWord(t, QLatin1String("UNION")) || isWord(t, QLatin1String("INTERSECT"))
            || isWord(t, QLatin1String("EXCEPT")) || isWord(t, QLatin1String("WINDOW")))
            return st;
    }

    auto qualifierOk = [&](const Tok &q) {
        const QString name = unquote(q.text);
        return name.compare(table, Qt::CaseInsensitive) == 0
               || (!alias.isEmpty() && name.compare(alias, Qt::CaseInsensitive) == 0);
    };

    bool allPlain = true;
    int stars = 0;
    for (const QList<Tok> &it : items) {
        Item item;
        // The alias is cut off t so that the tests below see the bare column: "t.BfnNr Nr" goes
        // from four tokens to three, "BfnNr AS Nr" from three to one.
        QList<Tok> t = it;
        // An alias: "... AS name" or a trailing name after a plain column.
        if (t.size() >= 3 && isWord(t[t.size() - 2], QLatin1String("AS")) && isName(t.last())) {
            item.alias = unquote(t.last().text);
            t.resize(t.size() - 2);
        } else if (t.size() == 2 && isName(t[0]) && isName(t[1])) {
            item.alias = unquote(t.last().text);
            t.resize(1);
        } else if (t.size() == 4 && isName(t[0]) && t[1].text == QLatin1String(".") && isName(t[2])
                   && isName(t[3])) {
            item.alias = unquote(t.last().text);
            t.resize(3);
        }
        if (t.size() == 1 && t[0].kind == Tok::Punct && t[0].text == QLatin1String("*")) {
            item.star = true;
        } else if (t.size() == 3 && isName(t[0]) && t[1].text == QLatin1String(".")
                   && t[2].text == QLatin1String("*") && qualifierOk(t[0])) {
            item.star = true;
        } else if (t.size() == 1 && isName(t[0])) {
            item.columnSql = t[0].text;
        } else if (t.size() == 3 && isName(t[0]) && t[1].text == QLatin1String(".") && isName(t[2])
                   && qualifierOk(t[0])) {
            item.columnSql = t[2].text;
        } else {
            item.computed = true;
        }
        if (!item.computed && !item.star) {
            item.quoted = t.last().kind == Tok::Quoted;
            item.column = unquote(item.columnSql);
            // A bare word that is a literal or a function without parentheses.
            static const char *const notColumns[] = {"NULL", "TRUE", "FALSE", "CURRENT_TIMESTAMP",
                                                     "CURRENT_DATE", "CURRENT_TIME"};
            // Quoted, the same word is a column's name and stays plain.
            for (const char *w : notColumns)
                if (!item.quoted && item.column.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
                    item.computed = true;
        }
        if (item.star)
            ++stars;
        if (item.computed)
            allPlain = false;
        st.items.append(item);
    }
    st.tableSql = tableSql;
    st.table = table;
    // A second star would read the table's columns twice.
    st.updatable = allPlain && stars <= 1;
    return st;
}

QString RecordsetStatement::withHiddenColumns(const QString &sql, const QString &columns) const
{
    if (fromPos < 0)
        return sql;
    // SELECT a FROM t has fromPos 9, so with the column id the result is SELECT a , id FROM t. The
    // position fits only the very text that analyse() was given.
    return sql.left(fromPos) + QStringLiteral(", ") + columns + QLatin1Char(' ') + sql.mid(fromPos);
}
