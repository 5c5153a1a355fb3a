/*
 * Runs exiftool as a child process to read and write picture metadata. A read first empties a list
 * kept for the whole process and then fills it from the tool's text output; getXMPText formats
 * that list later, so its text belongs to whichever read came last. Reading and writing look up
 * the tool's path anew at the time of the call, so setToolPath takes effect from the next one.
 * While the tool runs, the calling thread waits for it.
 */
#include "modEXIFTool.h"

#include "core/DialogService.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace modEXIFTool {

namespace {

constexpr int kMaxTags = 500;
// A tool that hangs must not hold the window for ever.
constexpr int kTimeoutMs = 30000;

QString &toolOverride()
{
    static QString path;
    return path;
}

QList<TagValue> &lastTags()
{
    static QList<TagValue> tags;
    return tags;
}

bool toolExists(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Runs the tool; its standard output, or a null array when it did not end
// normally in time.
QByteArray runTool(const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(toolPath(), arguments);
    if (!p.waitForStarted(kTimeoutMs))
        return QByteArray();
    if (!p.waitForFinished(kTimeoutMs)) {
        // The wait after the kill lets the process end before p is destroyed, since a QProcess
        // must not be destroyed while its program runs.
        p.kill();
        p.waitForFinished();
        return QByteArray();
    }
    const QByteArray out = p.readAllStandardOutput();
    // A tool that ended without printing gives an empty but non-null array, which keeps null for
    // the failure returns above.
    return out.isNull() ? QByteArray("") : out;
}

} // namespace

QString toolPath()
{
    if (!toolOverride().isEmpty())
        return toolOverride();
    const QString found = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    // The bare name is looked up by toolExists in the working directory, so readXMP's message then
    // normally names just "exiftool".
    return found.isEmpty() ? QStringLiteral("exiftool") : found;
}

void setToolPath(const QString &path)
{
    toolOverride() = path;
}

QString plainLetters(const QString &value)
{
    static const struct
    {
        const char *from;
        const char *to;
    } letters[] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"},
                   {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"}};
    QString out = value;
    // Each pair is replaced throughout the text, so "Süß" becomes "Suess".
    for (const auto &l : letters)
        out.replace(QString::fromUtf8(l.from), QLatin1String(l.to));
    return out;
}

void readXMP(const QString &fileName)
{
    lastTags().clear();
    const QString tool = toolPath();
    if (!toolExists(tool)) {
        DialogService::msgBox(tool + QStringLiteral(" not found!"));
        return;
    }
    if (!QFileInfo(fileName).isFile())
        return;
    const QByteArray out = runTool({QStringLiteral("-s"), QStringLiteral("-XMP:ALL"),
                                    QFileInfo(fileName).absoluteFilePath()});
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        if (lastTags().size() >= kMaxTags)
            break;
        // Only the first colon splits the line, so a value keeps its own: "CreateDate :
        // 2020:01:02" gives "CreateDate" and "2020:01:02".
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        lastTags().append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
}

QString getXMPText()
{
    QString text;
    for (const TagValue &t : std::as_const(lastTags()))
        if (!t.first.isEmpty())
            text += t.first + QLatin1Char('\t') + t.second + QStringLiteral("\r\n");
    return text;
}

bool writeXMP(const QList<TagValue> &pairs, const QString &fileName)
{
    if (!QFileInfo(fileName).isFile() || !toolExists(toolPath()))
        return false;
    QStringList arguments;
    for (const TagValue &p : pairs)
        arguments << QLatin1Char('-') + p.first + QLatin1Char('=') + plainLetters(p.second);
    // The file comes last, as a name of its own: a value cannot turn into
    // an option or another file.
    arguments << QStringLiteral("-overwrite_original") << QStringLiteral("--")
              << QFileInfo(fileName).absoluteFilePath();
    runTool(arguments);
    return true;
}

} // namespace modEXIFTool
