/*
 * Runs exiftool as a child process to read a picture's XMP tags into one shared table, or to write
 * tags into the picture. A read goes from toolPath through startWithPipe and readPipe to fillTags,
 * and getXMPText and xmpTags then serve the result from the shared state. Window events are
 * processed during a read, so a busy flag, held by a Running object, turns away a second call that
 * arrives meanwhile. A write leaves the table alone, so new values show up there after another
 * readXMP.
 */
#include "pictures/modEXIFTool.h"

#include "core/DialogService.h"
#include "core/SedimoError.h"
#include "core/mHelper_system.h"
#include "core/mStringFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <array>
#include <memory>

namespace modEXIFTool {

namespace {

// The tool's output is read in chunks of this size, with the window's
// events let through between them.
constexpr qint64 kChunk = 2048;
// A tool that hangs must not hold the window for ever.
constexpr int kTimeoutMs = 30000;

// The one state shared by the whole namespace. The tags mean something for callers while xmpValid
// is true; a read that finds no tool leaves old rows in place but clears that flag.
struct State
{
    QString toolOverride;
    QString exifToolPath;
    QString xmpFileName;
    std::array<std::array<QString, 2>, kTagRows> tags;
    bool xmpValid = false;
    bool busy = false;
    std::unique_ptr<QProcess> process;
};

State &state()
{
    static State s;
    return s;
}

// Marks a read or write as running for as long as it lives; events let
// through meanwhile may start another one, which is refused.
class Running
{
public:
    Running() { state().busy = true; }
    ~Running()
    {
        // Runs on each way out of a read or write, early returns and exceptions included. Dropping
        // the QProcess also ends a child that is still running.
        state().busy = false;
        state().process.reset();
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
};

bool isProgram(const QString &path)
{
    // A relative path is refused because it would be resolved against the current folder.
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

QString besideProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("exiftool"));
}

// Everything the started tool writes until it ends (or the time is up).
QByteArray readPipe(QProcess &p)
{
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Waiting data is taken before the process state is looked at, so output still buffered
        // when the tool ends is read to the last byte. The time limit counts from the start of
        // reading, not from the last chunk, and is checked when nothing is waiting; after a kill,
        // what was read so far is still returned.
        if (p.bytesAvailable() > 0) {
            out += p.read(kChunk);
        } else if (p.state() == QProcess::NotRunning) {
            break;
        } else if (clock.hasExpired(kTimeoutMs)) {
            p.kill();
            p.waitForFinished();
            break;
        } else {
            // The short wait keeps the loop from spinning and still lets window events through
            // about every 50 ms.
            p.waitForReadyRead(50);
        }
        QCoreApplication::processEvents();
    }
    return out;
}

void clearTags()
{
    for (auto &row : state().tags)
        row = {QString(), QString()};
}

// Each line of the output up to its last line break fills one row; the text
// after it is no whole line and is dropped.
void fillTags(const QString &output)
{
    // Splitting gives at least one piece, so removeLast is valid even for empty output. "a\nb\n"
    // gives a, b and an empty piece, which is the one dropped.
    QStringList lines = output.split(QLatin1Char('\n'));
    lines.removeLast();
    for (int i = 0; i < lines.size() && i < kTagRows; ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only the first colon separates, so "Title : Grab: Nord" gives the tag "Title" and the
        // value "Grab: Nord".
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        state().tags[i] = {line.left(colon < 0 ? line.size() : colon).trimmed(),
                           colon < 0 ? QString() : line.mid(colon + 1).trimmed()};
    }
}

} // namespace

QString toolPath()
{
    // A path that was set is returned unchecked; readXMP and writeXMP test it with isProgram
    // before they start it.
    if (!state().toolOverride.isEmpty())
        return state().toolOverride;
    const QString beside = besideProgram();
    if (isProgram(beside))
        return beside;
    const QString found = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    return isProgram(found) ? found : beside;
}

void setToolPath(const QString &path)
{
    // A relative path does not keep the earlier setting but clears it, just as "" does.
    state().toolOverride = QDir::isAbsolutePath(path) ? path : QString();
}

QString exifToolPath()
{
    return state().exifToolPath;
}

QString xmpFileName()
{
    return state().xmpFileName;
}

bool xmpValid()
{
    return state().xmpValid;
}

QString xmpTags(int row, int column)
{
    // Callers count from 1 and the array from 0: row 1, column 2 reads tags[0][1].
    if (row < 1 || row > kTagRows || column < 1 || column > 2)
        return QString();
    return state().tags[row - 1][column - 1];
}

bool startWithPipe(const QString &program, const QStringList &arguments)
{
    State &s = state();
    // An earlier process is dropped first, and the new one is stored once it has started, so after
    // a failure the shared pointer is null.
    s.process.reset();
    if (program.isEmpty())
        return false;
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->setInputChannelMode(QProcess::ManagedInputChannel);
    p->start(program, arguments, QIODevice::ReadOnly);
    if (!p->waitForStarted(kTimeoutMs))
        return false;
    s.process = std::move(p);
    return true;
}

void readXMP(const QString &fileName)
{
    State &s = state();
    // This test must come before Running is created: its destructor would otherwise clear the flag
    // and drop the process of the read still in progress.
    if (s.busy) {
        s.xmpValid = false;
        return;
    }
    const Running running;
    s.exifToolPath = toolPath();
    if (!isProgram(s.exifToolPath)) {
        s.xmpFileName.clear();
        s.xmpValid = false;
        DialogService::msgBox(s.exifToolPath + QStringLiteral(" not found!"));
        return;
    }
    if (!QFileInfo(fileName).isFile()) {
        s.xmpFileName.clear();
        s.xmpValid = false;
        return;
    }
    // Old rows are emptied because fillTags sets just as many rows as there are lines, and a
    // shorter result would leave tags of the previous picture behind it.
    clearTags();
    s.xmpFileName = fileName;
    s.xmpValid = false;
    QByteArray out;
    // The absolute path also keeps a file name that begins with a hyphen from being taken as an
    // option.
    if (startWithPipe(s.exifToolPath, {QStringLiteral("-s"), QStringLiteral("-XMP:ALL"),
                                       QFileInfo(fileName).absoluteFilePath()}))
        out = readPipe(*s.process);
    const QString text = QString::fromUtf8(out);
    if (text.trimmed().isEmpty()) {
        s.xmpFileName.clear();
        return;
    }
    fillTags(text);
    s.xmpValid = true;
}

QString getXMPText()
{
    if (!state().xmpValid)
        return QString();
    QString text;
    for (const auto &row : state().tags)
        if (!row[0].isEmpty())
            text += row[0] + QLatin1Char('\t') + row[1] + QStringLiteral("\r\n");
    return text;
}

bool writeXMP(const QList<TagValue> &pairs, const QString &fileName)
{
    if (state().busy)
        return false;
    const Running running;
    QStringList arguments;
    // Each pair stays one argument even with blanks in the value, since no shell splits it: Title
    // and "Grab 5" give "-Title=Grab 5".
    for (const TagValue &p : pairs)
        arguments << QLatin1Char('-') + p.first + QLatin1Char('=') +
                         mStringFunctions::replaceUmlauts(p.second);
    if (!QFileInfo(fileName).isFile())
        return false;
    const QString tool = toolPath();
    if (!isProgram(tool))
        return false;
    arguments << QStringLiteral("-overwrite_original") << QFileInfo(fileName).absoluteFilePath();
    // A tool that cannot be started counts as a failed write, the same as a nonzero exit code, so
    // the caller has one result to check.
    try {
        return mHelper::shellAndWait(tool, arguments, 1, true) == 0;
    } catch (const SedimoError &) {
        return false; // the tool could not be started
    }
}

} // namespace modEXIFTool
