#include "TestData.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The folder of the running program, read from the kernel: no application object needed,
// so a fixture built before the test main's application may ask too.
QString programFolder()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

} // namespace

QString testBuildDir()
{
    static const QString dir = QFileInfo(programFolder() + QStringLiteral("/..")).canonicalFilePath();
    return dir;
}

QString testSourceDir()
{
    static const QString dir = [] {
        QFile file(programFolder() + QStringLiteral("/sedimo-source-dir.txt"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the build's sedimo-source-dir.txt is missing beside the test program");
        return QString::fromUtf8(file.readAll()).trimmed();
    }();
    return dir;
}
