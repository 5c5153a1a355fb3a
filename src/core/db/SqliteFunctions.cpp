#include "core/db/SqliteFunctions.h"

#include "core/SedimoError.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

QString textOf(sqlite3_value *v)
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(t, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QByteArray &utf8)
{
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// A value as "&" turns it into text: whole numbers without a fraction.
void appendJetText(QByteArray &out, sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out += QByteArray::number(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        out += QString::number(sqlite3_value_double(v), 'g', QLocale::FloatingPointShortest)
                   .toLatin1();
        break;
    default:
        out.append(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

// jetconcat(a, b, ...): Jet's "&". Null counts as an empty text; the result is
// Null only when every operand is Null.
void jetConcat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QByteArray out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        any = true;
        appendJetText(out, argv[i]);
    }
    if (any)
        resultText(ctx, out);
    else
        sqlite3_result_null(ctx);
}

// LIKE with "%" and "_" (and an optional escape character), comparing
// case-folded code points, so that "Ä" matches "ä".
bool likeMatch(const QList<uint> &p, const QList<uint> &t, uint esc, bool hasEsc)
{
    const qsizetype pn = p.size();
    const qsizetype tn = t.size();
    qsizetype pi = 0, ti = 0, starP = -1, starT = 0;
    while (ti < tn) {
        if (pi < pn && hasEsc && p[pi] == esc) {
            if (pi + 1 < pn && p[pi + 1] == t[ti]) {
                pi += 2;
                ++ti;
                continue;
            }
        } else if (pi < pn && p[pi] == '%') {
            starP = pi++;
            starT = ti;
            continue;
        } else if (pi < pn && (p[pi] == '_' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (starP < 0)
            return false;
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < pn && p[pi] == '%')
        ++pi;
    return pi == pn;
}

// like(pattern, text[, escape]) as SQLite calls it for "text LIKE pattern".
void unicodeLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    uint esc = 0;
    if (argc == 3) {
        const QList<uint> e = textOf(argv[2]).toCaseFolded().toUcs4();
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e.front();
    }
    const QList<uint> pattern = textOf(argv[0]).toCaseFolded().toUcs4();
    const QList<uint> text = textOf(argv[1]).toCaseFolded().toUcs4();
    sqlite3_result_int(ctx, likeMatch(pattern, text, esc, argc == 3) ? 1 : 0);
}

// now(): local time as the dates are stored.
void nowLocal(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(
        ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
}

// nz(a[, b]): b (or an empty text) when a is Null.
void nz(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// addmonths(date, n): the date n whole months later, on the last day of the
// month where the day does not exist there (31 January + 1 = 29 February).
// The date comes as datetime() writes it.
void addMonths(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double n = sqlite3_value_double(argv[1]);
    if (n != std::trunc(n) || std::abs(n) > 120000) {
        sqlite3_result_error(ctx, "addmonths: whole number of months expected", -1);
        return;
    }
    const QDateTime dt =
        QDateTime::fromString(textOf(argv[0]), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        sqlite3_result_error(ctx, "addmonths: date expected", -1);
        return;
    }
    const QDateTime out(dt.date().addMonths(int(n)), dt.time());
    resultText(ctx, out.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
}

// jetround(x[, places]): half to even on the decimal digits of x, as the
// file database rounds (Round(2.5) = 2, Round(2.25, 1) = 2.2). A double is
// read with 15 significant digits, the digits it holds for sure, so 2.675
// rounds as the decimal it was written as. Whole numbers stay whole numbers.
void jetRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const sqlite3_int64 places = argc > 1 ? sqlite3_value_int64(argv[1]) : 0;
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && places >= 0) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const double x = sqlite3_value_double(argv[0]);
    if (!std::isfinite(x) || places > 400 || places < -400) {
        sqlite3_result_double(ctx, x);
        return;
    }
    // d.dddddddddddddde±XX: digit k has the place 10^(exponent - k).
    const QByteArray text = QByteArray::number(std::fabs(x), 'e', 14);
    const qsizetype e = text.indexOf('e');
    const int exponent = text.mid(e + 1).toInt();
    QByteArray digits = text.left(e);
    digits.remove(1, 1);                          // the point
    const qsizetype keep = exponent + places + 1; // digits before the rounding place
    if (keep >= digits.size()) {
        sqlite3_result_double(ctx, x);
        return;
    }
    qint64 kept = 0;
    for (qsizetype k = 0; k < keep; ++k)
        kept = kept * 10 + (digits.at(k) - '0');
    if (keep >= 0) {
        const char first = digits.at(keep);
        const bool restZero = digits.mid(keep + 1).count('0') == digits.size() - keep - 1;
        if (first > '5' || (first == '5' && (!restZero || kept % 2 != 0)))
            ++kept;
    }
    const double rounded =
        QByteArray(QByteArray::number(kept) + 'e' + QByteArray::number(-places)).toDouble();
    sqlite3_result_double(ctx, x < 0 && rounded != 0 ? -rounded : rounded);
}

// pow() and sqrt() where the library is built without its math functions.
void powFallback(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(
            ctx, std::pow(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1])));
}

void sqrtFallback(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const double x = sqlite3_value_double(argv[0]);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || x < 0)
        sqlite3_result_null(ctx); // as the library's own sqrt()
    else
        sqlite3_result_double(ctx, std::sqrt(x));
}

// The collation JET: German order without regard to case.
struct JetCollation
{
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    JetCollation() { collator.setCaseSensitivity(Qt::CaseInsensitive); }
};

// Whether a text holds only ASCII digits and letters.
bool digitsAndLetters(const unsigned char *s, int n)
{
    for (int i = 0; i < n; ++i) {
        const unsigned char ch = s[i];
        if (!((ch >= '0' && ch <= '9') || ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z')))
            return false;
    }
    return true;
}

int jetCompare(void *arg, int n1, const void *s1, int n2, const void *s2)
{
    // Equal bytes are equal texts. Among ASCII digits and letters the German
    // order without regard to case puts the digits first, then the letters
    // from a to z, position by position, a shorter text before a longer one
    // it begins: the order of their bytes in lower case. A key of such
    // characters is read without a collator.
    const auto *a = static_cast<const unsigned char *>(s1);
    const auto *b = static_cast<const unsigned char *>(s2);
    if (n1 == n2 && (n1 == 0 || std::memcmp(a, b, size_t(n1)) == 0))
        return 0;
    if (digitsAndLetters(a, n1) && digitsAndLetters(b, n2)) {
        for (int i = 0; i < n1 && i < n2; ++i) {
            const int ca = a[i] >= 'A' && a[i] <= 'Z' ? a[i] | 0x20 : a[i];
            const int cb = b[i] >= 'A' && b[i] <= 'Z' ? b[i] | 0x20 : b[i];
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return n1 < n2 ? -1 : (n1 > n2 ? 1 : 0);
    }
    auto *c = static_cast<JetCollation *>(arg);
    const int r = c->collator.compare(QString::fromUtf8(static_cast<const char *>(s1), n1),
                                      QString::fromUtf8(static_cast<const char *>(s2), n2));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The ranges of a binary index that hold every stored text JET takes for
// equal to the value, as a JSON array of [from, to] pairs (to Null: no end),
// for the index candidates of a text equality; Null for a Null value.
//
// Under JET (German, letter case ignored) each printable ASCII character is
// one collation element of its own, equal only to itself and its other
// letter case. A stored text equal to a value has therefore, before its
// first character outside printable ASCII (a control character, or any
// character beyond ASCII: one JET may ignore or take for a digit or letter),
// a case variant of the value's beginning of the same length. The ranges are
// those beginnings followed by such a character, and the case variants of
// the whole value. Up to the first character of the value that is no
// printable ASCII, or beyond kMaxCandidateLetters letters (2^n variants), the ranges
// take every text with the case variants of the part before it.
constexpr int kMaxCandidateLetters = 6;

void jsonText(QByteArray &out, const QByteArray &text)
{
    out += '"';
    for (char ch : text) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    out += '"';
}

// The first text after every text beginning with the prefix (its last
// printable character raised by one); empty for an empty prefix (no end).
QByteArray afterPrefix(QByteArray prefix)
{
    if (!prefix.isEmpty())
        prefix.back() = char(prefix.back() + 1);
    return prefix;
}

void jetRanges(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *v = sqlite3_value_text(argv[0]);
    const int len = sqlite3_value_bytes(argv[0]);
    QByteArray out("[");
    const auto range = [&out](const QByteArray &from, const QByteArray &to) {
        if (out.size() > 1)
            out += ',';
        out += '[';
        jsonText(out, from);
        out += ',';
        if (to.isEmpty())
            out += "null";
        else
            jsonText(out, to);
        out += ']';
    };
    QList<QByteArray> variants{QByteArray()};
    int letters = 0;
    for (int k = 0;; ++k) {
        const bool whole = k == len;
        const unsigned char ch = whole ? 0 : v[k];
        const bool letter = !whole && ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z');
        if (!whole && (ch < 0x20 || ch > 0x7E || (letter && letters == kMaxCandidateLetters))) {
            // Every text that begins with a variant of the part before.
            for (const QByteArray &p : std::as_const(variants))
                range(p, afterPrefix(p));
            break;
        }
        // The variant itself or followed by a control character, and the
        // variant followed by a character beyond ASCII.
        for (const QByteArray &p : std::as_const(variants)) {
            range(p, p + ' ');
            range(p + '\x7F', afterPrefix(p));
        }
        if (whole)
            break;
        if (letter) {
            ++letters;
            QList<QByteArray> next;
            next.reserve(variants.size() * 2);
            for (const QByteArray &p : std::as_const(variants))
                next << p + char(ch & ~0x20) << p + char(ch | 0x20);
            variants = std::move(next);
        } else {
            for (QByteArray &p : variants)
                p += char(ch);
        }
    }
    out += ']';
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void destroyCollation(void *arg)
{
    delete static_cast<JetCollation *>(arg);
}

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK)
        throw SedimoError(rc,
                          QStringLiteral("SQLite-Funktion %1 nicht registriert: %2")
                              .arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(db))),
                          QStringLiteral("SqliteFunctions"));
}

} // namespace

namespace {

sqlite3 *sqliteHandle(QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    sqlite3 *h = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        h = *static_cast<sqlite3 *const *>(handle.constData());
    if (!h)
        throw SedimoError(-8, QStringLiteral("Keine offene SQLite-Verbindung"),
                          QStringLiteral("SqliteFunctions"));
    return h;
}

} // namespace

void backupSqliteDatabase(QSqlDatabase &db, const QString &copyFile)
{
    sqlite3 *src = sqliteHandle(db);
    sqlite3 *raw = nullptr;
    const QByteArray name = copyFile.toUtf8();
    const int opened = sqlite3_open_v2(name.constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> dest(raw, sqlite3_close);
    if (opened != SQLITE_OK)
        throw SedimoError(75,
                          copyFile + QStringLiteral(": ") +
                              QString::fromUtf8(raw ? sqlite3_errmsg(raw) : "out of memory"),
                          QStringLiteral("SqliteFunctions"));
    sqlite3_backup *b = sqlite3_backup_init(dest.get(), "main", src, "main");
    if (!b)
        throw SedimoError(
            75, copyFile + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(dest.get())),
            QStringLiteral("SqliteFunctions"));
    // One step: the whole file under one read transaction of the source.
    const int stepped = sqlite3_backup_step(b, -1);
    const int finished = sqlite3_backup_finish(b);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        throw SedimoError(
            75,
            copyFile + QStringLiteral(": ") +
                QString::fromUtf8(sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished)),
            QStringLiteral("SqliteFunctions"));
}

void registerSqliteFunctions(QSqlDatabase &db)
{
    sqlite3 *h = sqliteHandle(db);
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    check(sqlite3_create_function_v2(h, "jetconcat", -1, pure, nullptr, jetConcat, nullptr, nullptr,
                                     nullptr),
          h, "jetconcat");
    check(sqlite3_create_function_v2(h, "like", 2, pure, nullptr, unicodeLike, nullptr, nullptr,
                                     nullptr),
          h, "like");
    check(sqlite3_create_function_v2(h, "like", 3, pure, nullptr, unicodeLike, nullptr, nullptr,
                                     nullptr),
          h, "like");
    check(sqlite3_create_function_v2(h, "now", 0, SQLITE_UTF8, nullptr, nowLocal, nullptr, nullptr,
                                     nullptr),
          h, "now");
    check(sqlite3_create_function_v2(h, "nz", 1, pure, nullptr, nz, nullptr, nullptr, nullptr), h,
          "nz");
    check(sqlite3_create_function_v2(h, "nz", 2, pure, nullptr, nz, nullptr, nullptr, nullptr), h,
          "nz");
    check(sqlite3_create_function_v2(h, "addmonths", 2, pure, nullptr, addMonths, nullptr, nullptr,
                                     nullptr),
          h, "addmonths");
    check(sqlite3_create_function_v2(h, "jet_ranges", 1, pure, nullptr, jetRanges, nullptr,
                                     nullptr, nullptr),
          h, "jet_ranges");
    check(sqlite3_create_function_v2(h, "jetround", 1, pure, nullptr, jetRound, nullptr, nullptr,
                                     nullptr),
          h, "jetround");
    check(sqlite3_create_function_v2(h, "jetround", 2, pure, nullptr, jetRound, nullptr, nullptr,
                                     nullptr),
          h, "jetround");
    if (!sqlite3_compileoption_used("ENABLE_MATH_FUNCTIONS")) {
        check(sqlite3_create_function_v2(h, "pow", 2, pure, nullptr, powFallback, nullptr, nullptr,
                                         nullptr),
              h, "pow");
        check(sqlite3_create_function_v2(h, "sqrt", 1, pure, nullptr, sqrtFallback, nullptr,
                                         nullptr, nullptr),
              h, "sqrt");
    }
    auto *collation = new JetCollation;
    const int rc =
        sqlite3_create_collation_v2(h, "JET", SQLITE_UTF8, collation, jetCompare, destroyCollation);
    if (rc != SQLITE_OK)
        delete collation; // not taken over on failure
    check(rc, h, "JET");
}
