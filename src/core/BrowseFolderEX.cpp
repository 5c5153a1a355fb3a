#include "BrowseFolderEX.h"

#include "DialogService.h"

namespace BrowseFolderEX {
namespace {

bool isRoot(const QString &path)
{
    if (path == QLatin1String("/") || path == QLatin1String("\\"))
        return true;
    // A drive root of older data ("C:\") keeps its separator.
    return path.size() == 3 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':')
        && (path.at(2) == QLatin1Char('\\') || path.at(2) == QLatin1Char('/'));
}

} // namespace

QString browseForFolder(const QString &title, const QString &startFolder, QObject *owner,
                        bool statusLine, const QString & /*rootFolder*/, bool /*newDialogStyle*/,
                        bool /*includeFiles*/)
{
    FileRequest r;
    // "$" is how callers ask for a dialog whose only caption is its status line.
    r.title = (statusLine && title == QLatin1String("$")) ? QString() : title;
    r.folder = startFolder;
    r.owner = owner;
    QString path = DialogService::instance().folder(r);
    while (!path.isEmpty() && !isRoot(path)
           && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

} // namespace BrowseFolderEX
