#include "mHelper_protokoll.h"

#include "Connection.h"
#include "Navigation_sql.h"
#include "Schema.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <numeric>
#include <vector>

namespace mHelper {

namespace {

// The columns of the log refuse Null: a missing text is an empty one.
QString textOrEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The length of a text column of the log, as the schema defines it.
int columnLength(const char *column)
{
    const Schema::Table *t = Schema::table(QStringLiteral("tbProtokoll"));
    const Schema::Column *c = t ? t->column(QLatin1String(column)) : nullptr;
    return c ? c->length : 0;
}

// At most length characters of the text; a longer one ends in "…" in place
// of what is cut, never between the two halves of a surrogate pair.
QString cutTo(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    if (length <= 0)
        return QString();
    qsizetype keep = length - 1;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

// The log's text columns, each fitted to its length.
QString fitted(const QString &text, const char *column)
{
    return cutTo(textOrEmpty(text), columnLength(column));
}

} // namespace

QString protokollAction(const QString &pattern, const QStringList &terms)
{
    static const int room = columnLength("Vorgang");
    const int n = int(std::min<qsizetype>(terms.size(), 9));
    // What the fixed words take: the pattern without its markers.
    const int words = int(pattern.size()) - 2 * n;
    int left = std::max(0, room - words);
    // The shortest terms take what they need first; each of the others gets
    // an even share of what is left.
    std::vector<int> order(std::size_t(n), 0);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return terms.at(a).size() < terms.at(b).size(); });
    std::vector<int> share(std::size_t(n), 0);
    for (int k = 0; k < n; ++k) {
        const int i = order[std::size_t(k)];
        share[std::size_t(i)] = int(std::min<qsizetype>(terms.at(i).size(), left / (n - k)));
        left -= share[std::size_t(i)];
    }
    QString out;
    for (qsizetype p = 0; p < pattern.size(); ++p) {
        const QChar c = pattern.at(p);
        const int i = p + 1 < pattern.size() ? pattern.at(p + 1).digitValue() - 1 : -1;
        if (c == QLatin1Char('%') && i >= 0 && i < n) {
            out += cutTo(terms.at(i), share[std::size_t(i)]);
            ++p;
        } else {
            out += c;
        }
    }
    return out;
}

void writeProtokoll(const QString &protTable, qint32 id, const QString &bezeichnung,
                    const QString &vorgang)
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError(3704,
                          QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht "
                                         "zulässig."),
                          QStringLiteral("mHelper"));
    const qint32 userID = Navigation::aktUserID();
    const QString userName = Navigation::getSQLResult(
        QStringLiteral("UserName"), QStringLiteral("tbUser"),
        QStringLiteral("UserID = ") + QString::number(userID));
    c->execute(QStringLiteral("INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, "
                              "UserName, Vorgang) VALUES (?, ?, ?, ?, ?, ?)"),
               QVariantList{fitted(protTable, "ProtTable"), id, fitted(bezeichnung, "Bezeichnung"),
                            userID, fitted(userName, "UserName"), fitted(vorgang, "Vorgang")});
}

} // namespace mHelper
