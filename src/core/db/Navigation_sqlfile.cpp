/*
 * Loads text files of SQL into the program's database in two ways that share readLines. runSQLFile
 * hands each line to UpdateSQL on its own, so a failed line neither stops nor undoes the others.
 * runInsertFile treats its file as data: it parses every line into a RowInsert, and only when all
 * of them pass does it build statements of its own and run them in one transaction. There the
 * file's text is not executed: the table name comes from the accepted list, column names must be
 * plain, and values are bound.
 */
#include "core/TextLiterals.h"
#include "core/db/Navigation_sqlfile.h"

#include "core/Cp1252.h"
#include "core/Module1_connection.h"
#include "core/Module1_log.h"
#include "core/NumberText.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/SqlTokenizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QVariant>

namespace mHelper {

QString installedDataFolder()
{
    // cleanPath works on the text alone: "/opt/app/bin/../share/sedimo" becomes
    // "/opt/app/share/sedimo", whether or not the folder exists.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sedimo"));
}

} // namespace mHelper

namespace Navigation {

namespace {

using SqlTokenizer::Kind;
using SqlTokenizer::Token;
using SqlTokenizer::Tokens;

// The statement lines of a text file: CR LF line ends, Windows-1252,
// empty lines left out. False when the file does not exist.
bool readLines(const QString &path, QStringList &lines)
{
    QFile f(path);
    if (!f.exists())
        return false;
    // A file that exists but cannot be opened is an error, unlike a missing one.
    if (!f.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(path, QStringLiteral("Navigation"));
    // Only the full line end splits: a lone LF stays inside its line. A line of blanks is not
    // empty and is kept.
    for (const QString &line : Cp1252::decode(f.readAll()).split(kCrLf)) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return true;
}

// The tokens without the blanks between them.
Tokens withoutSpace(const Tokens &tokens)
{
    // Works on one level only. The children of a group keep their blanks, which is why splitList
    // calls this again.
    Tokens out;
    for (const Token &t : tokens) {
        if (t.kind != Kind::Space)
            out.push_back(t);
    }
    return out;
}

// Keywords match in any case, but a quoted name is of another kind and never counts as a keyword.
bool isWord(const Token &t, const char *word)
{
    return t.kind == Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isOp(const Token &t, const char *op)
{
    return t.kind == Kind::Op && t.text == QLatin1String(op);
}

// Names that pass can stand unquoted in the statement runInsertFile builds. Blanks, umlauts and a
// leading digit are refused.
bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// A column or table name: unquoted or in one of the quote forms.
QString nameOf(const Token &t)
{
    if (t.kind == Kind::Word)
        return t.text;
    if (t.kind == Kind::Ident)
        return t.value;
    // The empty name fails the later table and column checks, so other kinds of token need no
    // error of their own.
    return QString();
}

// The items of a parenthesised list, split at the commas.
bool splitList(const Token &group, std::vector<Tokens> &items)
{
    // A nested parenthesis is a single token here, so its commas do not split. "(a, b)" gives two
    // items; "()", "(a,)" and "(a,,b)" give false.
    const Tokens inner = withoutSpace(group.children);
    Tokens current;
    for (const Token &t : inner) {
        if (isOp(t, ",")) {
            if (current.empty())
                return false;
            items.push_back(current);
            current.clear();
        } else {
            current.push_back(t);
        }
    }
    if (current.empty())
        return false;
    items.push_back(current);
    return true;
}

// A literal value: a text, a number with an optional sign, or NULL.
bool literalValue(const Tokens &item, QVariant &value)
{
    if (item.size() == 1 && item[0].kind == Kind::String) {
        // The outer quotes go first, then doubled ones are halved: 'it''s' is read as it's.
        QString s = item[0].text.mid(1, item[0].text.size() - 2);
        s.replace(QStringLiteral("''"), QStringLiteral("'"));
        value = s;
        return true;
    }
    if (item.size() == 1 && isWord(item[0], "NULL")) {
        value = QVariant();
        return true;
    }
    QString number;
    if (item.size() == 1 && item[0].kind == Kind::Number) {
        number = item[0].text;
    } else if (item.size() == 2 && (isOp(item[0], "-") || isOp(item[0], "+"))
               && item[1].kind == Kind::Number) {
        // The sign is a token of its own and blanks are already gone, so "- 5" is read as "-5". An
        // expression such as 1-5 has three tokens and is refused.
        number = item[0].text + item[1].text;
    } else {
        return false;
    }
    bool ok = false;
    // Whole numbers are tried first because a double holds them exactly only up to 2^53. "1.5" and
    // numbers beyond 64 bits go on to the double.
    const qlonglong whole = number.toLongLong(&ok);
    if (ok) {
        value = whole;
        return true;
    }
    double d = 0;
    ok = NumberText::parse(number, d);
    if (ok)
        value = d;
    return ok;
}

// After a successful parseInsert, columns and values have the same length and belong together by
// position.
struct RowInsert
{
    QString table;      // the accepted spelling
    QStringList columns;
    QVariantList values;
};

// Reads one line as "INSERT INTO t (c, ...) VALUES (v, ...)" with an optional
// closing ";". False, with the reason, for anything else.
bool parseInsert(const QString &line, const QStringList &acceptedTables, RowInsert &row,
                 QString &why)
{
    Tokens tokens;
    try {
        tokens = withoutSpace(SqlTokenizer::tokenize(line));
    } catch (const SedimoError &) {
        why = QStringLiteral("kein gültiger SQL-Text");
        return false;
    }
    if (!tokens.empty() && isOp(tokens.back(), ";"))
        tokens.pop_back();
    // Six tokens are the whole statement, each parenthesis counting as one. A second statement or
    // a second row of values makes more and is refused.
    if (tokens.size() != 6 || !isWord(tokens[0], "INSERT") || !isWord(tokens[1], "INTO")
        || tokens[3].kind != Kind::Group || !isWord(tokens[4], "VALUES")
        || tokens[5].kind != Kind::Group) {
        why = QStringLiteral("keine einzelne Einfügeanweisung");
        return false;
    }
    const QString table = nameOf(tokens[2]);
    row.table.clear();
    for (const QString &accepted : acceptedTables) {
        // The spelling is taken from the accepted list, not from the file, so rows share one
        // statement however the file writes the table.
        if (accepted.compare(table, Qt::CaseInsensitive) == 0)
            row.table = accepted;
    }
    if (row.table.isEmpty()) {
        why = QStringLiteral("Einfügen in eine andere Tabelle als ") + acceptedTables.join(QStringLiteral(", "));
        return false;
    }
    std::vector<Tokens> columns;
    std::vector<Tokens> values;
    if (!splitList(tokens[3], columns) || !splitList(tokens[5], values)
        || columns.size() != values.size()) {
        why = QStringLiteral("Spalten und Werte passen nicht zueinander");
        return false;
    }
    row.columns.clear();
    row.values.clear();
    for (const Tokens &c : columns) {
        // An item of several tokens yields the empty name and is refused.
        const QString name = c.size() == 1 ? nameOf(c[0]) : QString();
        if (!isPlainName(name)) {
            why = QStringLiteral("ungültiger Spaltenname");
            return false;
        }
        row.columns.append(name);
    }
    for (const Tokens &v : values) {
        QVariant value;
        if (!literalValue(v, value)) {
            why = QStringLiteral("ein Wert ist kein Text, keine Zahl und nicht NULL");
            return false;
        }
        row.values.append(value);
    }
    return true;
}

} // namespace

// UpdateSQL's result codes are not looked at: a duplicate row, for example, is passed over without
// a dialog and the next line runs.
void runSQLFile(const QString &path)
{
    QStringList lines;
    if (!readLines(path, lines))
        return;
    for (const QString &line : lines)
        UpdateSQL(line);
}

InsertFileResult runInsertFile(const QString &fileName, const QStringList &acceptedTables)
{
    const QString path = mHelper::installedDataFolder() + QLatin1Char('/') + fileName;
    QStringList lines;
    if (!readLines(path, lines))
        return InsertFileResult::Missing;

    // Every line is checked before the first one runs: a file that holds
    // anything but plain inserts is not applied at all.
    QList<RowInsert> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        RowInsert row;
        QString why;
        if (!parseInsert(lines.at(i), acceptedTables, row, why)) {
            // The number counts non-empty lines, since readLines has dropped the empty ones.
            Module1::writeLogLine(QStringLiteral("Die Datei ") + path +
                                  QStringLiteral(" wurde nicht eingelesen: Zeile ") +
                                  QString::number(i + 1) + QStringLiteral(": ") + why + QLatin1Char('.'));
            return InsertFileResult::Refused;
        }
        rows.append(row);
    }

    Connection *conn = Module1::dbConnection().get();
    if (!conn)
        throw SedimoError(3704, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
                          QStringLiteral("Navigation"));
    // One statement text per table and column list, so the translation and
    // the server's statement cache are reused for the rows that share it.
    QHash<QString, QString> statements;
    // If an insert throws, commit is not reached and the rows already inserted are rolled back.
    Transaction tx(*conn);
    for (const RowInsert &row : rows) {
        // The column order is part of the key because values are bound by position: t(a,b) and
        // t(b,a) need separate statements.
        const QString key = row.table + QLatin1Char('(') + row.columns.join(QLatin1Char(',')) + QLatin1Char(')');
        auto it = statements.find(key);
        if (it == statements.end()) {
            QStringList marks;
            for (int i = 0; i < row.columns.size(); ++i)
                marks.append(QStringLiteral("?"));
            // Columns a and b of table t give "INSERT INTO t (a, b) VALUES (?, ?)".
            it = statements.insert(key, QStringLiteral("INSERT INTO ") + row.table + QStringLiteral(" (") +
                                            row.columns.join(QStringLiteral(", ")) +
                                            QStringLiteral(") VALUES (") +
                                            marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        conn->execute(it.value(), row.values);
    }
    tx.commit();
    return InsertFileResult::Applied;
}

} // namespace Navigation
