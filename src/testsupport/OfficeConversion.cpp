/*
 * Converts documents by starting soffice once on a profile prepared beforehand, which holds a
 * Basic macro, and handing that macro a text file of jobs. The macro reads the list, loads and
 * stores each document in turn and finally terminates the program, which ends the wait on this
 * side. Errors of single jobs stay inside the macro, so the only sign of success is an output file
 * that exists.
 */
#include "testsupport/OfficeConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace OfficeConversion {

namespace {

// The index of libraries in the profile. The same text serves for the scripts and for the dialogs,
// as both have just the library Standard.
const char *const kLibraries =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE library:libraries PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" "
    "\"libraries.dtd\">\n"
    "<library:libraries xmlns:library=\"http://openoffice.org/2000/library\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
    " <library:library library:name=\"Standard\" library:link=\"false\"/>\n"
    "</library:libraries>\n";

// The element name must agree with the file name Module1.xba and with the macro address on the
// command line; renaming the module means changing all of them, and the name inside the module
// text.
const char *const kScriptLibrary =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE library:library PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" "
    "\"library.dtd\">\n"
    "<library:library xmlns:library=\"http://openoffice.org/2000/library\" "
    "library:name=\"Standard\" library:readonly=\"false\" library:passwordprotected=\"false\">\n"
    " <library:element library:name=\"Module1\"/>\n"
    "</library:library>\n";

// The dialog half of the library Standard, which has no elements because the macro shows no
// dialogs.
const char *const kDialogLibrary =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE library:library PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" "
    "\"library.dtd\">\n"
    "<library:library xmlns:library=\"http://openoffice.org/2000/library\" "
    "library:name=\"Standard\" library:readonly=\"false\" library:passwordprotected=\"false\"/>\n";

// Each job line: input|output|export filter|import filter|filter options.
// A job that fails leaves its output unwritten; the others go on.
const char *const kModule =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE script:module PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" "
    "\"module.dtd\">\n"
    "<script:module xmlns:script=\"http://openoffice.org/2000/script\" script:name=\"Module1\" "
    "script:language=\"StarBasic\">\n"
    "Sub ConvertOne(s As String)\n"
    "  On Error Goto Failed\n"
    "  Dim p\n"
    "  p = Split(s, \"|\")\n"
    "  Dim args(1) As New com.sun.star.beans.PropertyValue\n"
    "  args(0).Name = \"Hidden\"\n"
    "  args(0).Value = True\n"
    "  args(1).Name = \"FilterName\"\n"
    "  args(1).Value = p(3)\n"
    "  Dim doc As Object\n"
    "  doc = StarDesktop.loadComponentFromURL(p(0), \"_blank\", 0, args())\n"
    "  Dim st(1) As New com.sun.star.beans.PropertyValue\n"
    "  st(0).Name = \"FilterName\"\n"
    "  st(0).Value = p(2)\n"
    "  st(1).Name = \"FilterOptions\"\n"
    "  st(1).Value = p(4)\n"
    "  doc.storeToURL(p(1), st())\n"
    "  doc.close(True)\n"
    "  Exit Sub\n"
    "Failed:\n"
    "End Sub\n"
    "\n"
    "Sub ConvertAll(jobs As String)\n"
    "  Dim n As Integer\n"
    "  Dim s As String\n"
    "  Dim lines(500) As String\n"
    "  Dim count As Integer\n"
    "  n = FreeFile\n"
    "  Open jobs For Input As #n\n"
    "  Do While Not EOF(n)\n"
    "    Line Input #n, s\n"
    "    If s &lt;&gt; \"\" Then\n"
    "      lines(count) = s\n"
    "      count = count + 1\n"
    "    End If\n"
    "  Loop\n"
    "  Close #n\n"
    "  Dim i As Integer\n"
    "  For i = 0 To count - 1\n"
    "    ConvertOne(lines(i))\n"
    "  Next i\n"
    "  StarDesktop.terminate()\n"
    "End Sub\n"
    "</script:module>\n";

// Marks the profile as set up, so that LibreOffice keeps the macro library
// instead of laying a new profile over it.
const char *const kRegistry =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Setup/Office\"><prop oor:name=\"ooSetupInstCompleted\" "
    "oor:op=\"fuse\"><value>true</value></prop></item>\n"
    "</oor:items>\n";

// Creates missing folders on the way and replaces an existing file. False when the file cannot be
// opened or takes fewer bytes than given.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

bool convertAll(const QString &soffice, const QList<Job> &jobs, const QString &workDir,
                QString *why)
{
    // The profile and the job list have fixed names below workDir, so calls running at the same
    // time need different folders. Paths should be absolute, since they are turned into file URLs.
    const QString profile = workDir + QStringLiteral("/office-profile");
    const QString basic = profile + QStringLiteral("/user/basic");
    // The chain stops at the first file that cannot be written, and soffice is then not started.
    bool ok = writeFile(basic + QStringLiteral("/script.xlc"), kLibraries) &&
              writeFile(basic + QStringLiteral("/dialog.xlc"), kLibraries) &&
              writeFile(basic + QStringLiteral("/Standard/script.xlb"), kScriptLibrary) &&
              writeFile(basic + QStringLiteral("/Standard/dialog.xlb"), kDialogLibrary) &&
              writeFile(basic + QStringLiteral("/Standard/Module1.xba"), kModule) &&
              writeFile(profile + QStringLiteral("/user/registrymodifications.xcu"), kRegistry);
    QByteArray lines;
    for (const Job &j : jobs) {
        // An output left from an earlier run would otherwise pass for a success in the check at
        // the end.
        QFile::remove(j.output);
        lines += QUrl::fromLocalFile(j.input).toEncoded() + '|' +
                 QUrl::fromLocalFile(j.output).toEncoded() + '|' + j.exportFilter.toUtf8() + '|' +
                 j.importFilter.toUtf8() + '|' + j.filterOptions.toUtf8() + '\n';
    }
    const QString jobFile = workDir + QStringLiteral("/office-jobs.txt");
    ok = ok && writeFile(jobFile, lines);
    if (!ok) {
        if (why)
            *why = QStringLiteral("the profile or the job list could not be written");
        return false;
    }
    QProcess p;
    // Error output is merged in so that the reason given at the end contains it too.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The profile is passed as a URL, but the job list as a plain path, because the macro opens it
    // with Basic's Open statement.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                          QString::fromUtf8(QUrl::fromLocalFile(profile).toEncoded()),
                      QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("macro:///Standard.Module1.ConvertAll(\"%1\")").arg(jobFile)});
    // One start of LibreOffice takes up to 16 s on a small machine; the
    // conversions a few seconds more.
    if (!p.waitForFinished(180000)) {
        // After the kill, the second wait lets the process end before its QProcess object is
        // destroyed.
        p.kill();
        p.waitForFinished();
        if (why)
            *why = QStringLiteral("soffice did not end within 180 s");
        return false;
    }
    // One existing output is enough for true, so callers have to check the files they need
    // themselves. The exit code is not consulted, and an empty job list ends in false.
    for (const Job &j : jobs)
        if (QFile::exists(j.output))
            return true;
    if (why)
        *why = QStringLiteral("soffice wrote none of the files: ") +
               QString::fromUtf8(p.readAll());
    return false;
}

} // namespace OfficeConversion
