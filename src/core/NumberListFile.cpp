/*
 * Cuts a text into entries at line ends and tabs; whether an entry really is a number is left to
 * the caller.
 */
#include "NumberListFile.h"

#include <QRegularExpression>
#include <algorithm>

namespace NumberListFile {

QStringList entries(const QString &text)
{
    static const QRegularExpression separator(QStringLiteral("\r\n|\n|\r|\t"));
    QStringList list = text.split(separator, Qt::SkipEmptyParts);
    list.removeIf([](const QString &entry) {
        return std::any_of(entry.cbegin(), entry.cend(),
                           [](QChar c) { return c.category() == QChar::Other_Control; });
    });
    return list;
}

} // namespace NumberListFile
