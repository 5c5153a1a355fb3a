#include "NumberListFile.h"

#include <QRegularExpression>

namespace NumberListFile {

QStringList entries(const QString &text)
{
    static const QRegularExpression separator(QStringLiteral("\r\n|\n|\r|\t"));
    return text.split(separator, Qt::SkipEmptyParts);
}

} // namespace NumberListFile
