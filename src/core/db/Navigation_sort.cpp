#include "Navigation_sort.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_split.h"
#include "core/db/Recordset.h"

#include <limits>

namespace Navigation {
namespace {

// A record number longer than any key keeps only this many digits in
// setSortKeys and getSortKeys.
constexpr int kKeyDigits = 9;

QStringList splitNumber(const FieldValue &value)
{
    // Null and Empty count as an empty record number.
    QStringList parts = Module1::splitWithoutDelimeter(value.toString(), 2);
    while (parts.size() < 3)
        parts.append(QString());
    return parts;
}

// The digits of a key part as the 32-bit number its column holds; a number
// beyond that range cannot be stored (overflow, as the column would refuse).
FieldValue keyNumber(const QString &digits)
{
    if (digits.isEmpty())
        return FieldValue(0);
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    if (!ok || n > std::numeric_limits<qint32>::max())
        throw SedimoError::overflow(QStringLiteral("Navigation"));
    return FieldValue(static_cast<qint32>(n));
}

} // namespace

QString ifEmpty(const QString &text, const QString &def)
{
    return text.isEmpty() ? def : text;
}

void setSortKeys(Recordset &rs, const QString &fieldName)
{
    int index = -1;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        if (rs.fieldInfo(i).name.compare(fieldName, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    const QStringList parts = splitNumber(rs.field(index));
    rs.setValue(QStringLiteral("Sort1"), keyNumber(parts.at(0).left(kKeyDigits)));
    rs.setValue(QStringLiteral("Sort2"),
                parts.at(1).isEmpty() ? QStringLiteral(" ") : parts.at(1));
    rs.setValue(QStringLiteral("Sort3"), keyNumber(parts.at(2).left(kKeyDigits)));
}

QStringList getSortKeys(const QString &number)
{
    const QStringList parts = splitNumber(FieldValue(number));
    return {parts.at(0).isEmpty() ? QStringLiteral("0") : parts.at(0).left(kKeyDigits),
            parts.at(1),
            parts.at(2).isEmpty() ? QStringLiteral("0") : parts.at(2).left(kKeyDigits)};
}

QVariantList sortKeyValues(const QString &number)
{
    const QStringList k = getSortKeys(number);
    return {k.at(0).toLongLong(), k.at(1).isNull() ? QStringLiteral("") : k.at(1),
            k.at(2).toLongLong()};
}

bool ConvertSort(Recordset &rs, const QString &fieldName)
{
    // No call-trace entry of its own, but failures go to the error dialog.
    ErrPtnr::Scope scope = ErrPtnr::Scope::withoutEntry(QStringLiteral("Navigation"),
                                                        QStringLiteral("ConvertSort"));

    long count = 0;
    scope.step([&] { count = rs.recordCount(); });
    if (scope.left())
        return false;
    if (count > 0) {
        scope.step([&] { rs.moveFirst(); });
        for (;;) {
            bool atEnd = true;
            scope.step([&] { atEnd = rs.isEOF(); });
            if (scope.left())
                return false;
            if (atEnd)
                break;
            int index = -1;
            QStringList parts;
            scope.step([&] {
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    if (rs.fieldInfo(i).name == fieldName) {
                        index = i;
                        break;
                    }
                }
                if (index >= 0)
                    parts = splitNumber(rs.field(index));
            });
            if (index >= 0 && parts.size() == 3) {
                scope.step([&] { rs.setValue(QStringLiteral("Sort1"), keyNumber(parts.at(0))); });
                scope.step([&] { rs.setValue(QStringLiteral("Sort2"), parts.at(1)); });
                scope.step([&] { rs.setValue(QStringLiteral("Sort3"), keyNumber(parts.at(2))); });
            }
            const bool saved = scope.step([&] { rs.update(); });
            if (scope.left())
                return false;
            // A row that could not be saved is given up, so moving on does
            // not try to write it again.
            if (!saved)
                scope.step([&] { rs.cancelUpdate(); });
            scope.step([&] { rs.moveNext(); });
            if (scope.left())
                return false;
        }
    }
    scope.step([&] {
        if (rs.isOpen())
            rs.close();
        rs = Recordset();
    });
    return !scope.left();
}

} // namespace Navigation
