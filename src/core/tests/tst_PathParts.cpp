/*
 * Checks how path texts are cut into root, folder, file name and extension, for POSIX,
 * drive-letter and UNC forms alike. Two table tests feed literal paths to PathParts::split and
 * mStringFunctions::getPathPart. A fixture test first creates a real directory, because
 * getPathPart answers differently for a path that exists as a folder. The last test covers
 * addBackslash and getFolder, whose answer for a file in a drive root differs from that of
 * getPathPart.
 */
#include "core/PathParts.h"
#include "core/mStringFunctions.h"
#include "testsupport/TestFixtures.h"

#include <QDir>

namespace {

struct PathCase
{
    const char *path;
    const char *folder; // getPathPart with the folder wanted
    const char *file;   // getPathPart with the file wanted
};

} // namespace

class PathPartsFiles : public SedimoTest
{
};

TEST(PathParts, SplitsPosixWindowsAndUncPaths)
{
    struct Case
    {
        const char *path, *root, *folder, *fileName, *extension;
    };
    // A folder loses its closing separator unless it is the root itself: "C:\Daten\bild.jpg" gives
    // "C:\Daten", but "C:\bild.jpg" gives "C:\". A UNC root is server plus share with a closing
    // "\", which the folder drops.
    const Case cases[] = {
        {"/home/a/bild.jpg", "/", "/home/a", "bild.jpg", "jpg"},
        {"/bild.jpg", "/", "/", "bild.jpg", "jpg"},
        {"C:\\Daten\\bild.jpg", "C:\\", "C:\\Daten", "bild.jpg", "jpg"},
        {"C:\\bild.jpg", "C:\\", "C:\\", "bild.jpg", "jpg"},
        {"C:/Daten/plan.dxf", "C:/", "C:/Daten", "plan.dxf", "dxf"},
        {"C:bild.jpg", "C:", "C:", "bild.jpg", "jpg"},
        {"\\\\server\\share\\x.jpg", "\\\\server\\share\\", "\\\\server\\share", "x.jpg", "jpg"},
        {"\\\\server", "\\\\server", "", "server", ""},
        {"Daten\\Unter/archiv.tar.gz", "", "Daten\\Unter", "archiv.tar.gz", "gz"},
        {"bild", "", "", "bild", ""},
        {"/home/a/", "/", "/home/a", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const PathParts p = PathParts::split(QString::fromUtf8(c.path));
        EXPECT_EQ(p.root, QString::fromUtf8(c.root));
        EXPECT_EQ(p.folder, QString::fromUtf8(c.folder));
        EXPECT_EQ(p.fileName, QString::fromUtf8(c.fileName));
        EXPECT_EQ(p.extension, QString::fromUtf8(c.extension));
    }
}

TEST(PathParts, GetPathPartKeepsTheRulesForBothPathForms)
{
    // Without a separator the whole text is both parts; with a closing separator both parts are
    // the folder.
    const PathCase cases[] = {
        {"C:\\Daten\\bild.jpg", "C:\\Daten", "bild.jpg"},
        {"C:\\bild.jpg", "C:\\", "bild.jpg"},
        {"C:", "C:\\", "C:\\"},                    // a bare drive means its root
        {"C:\\Daten\\", "C:\\Daten", "C:\\Daten"}, // file part of a folder path: without its "\"
        {"\\\\server\\share\\x.jpg", "\\\\server\\share", "x.jpg"},
        {"/nicht/da/bild.jpg", "/nicht/da", "bild.jpg"},
        {"/bild.jpg", "/", "bild.jpg"},
        {"/nicht/da/", "/nicht/da", "/nicht/da"},
        {"a\\b.jpg", "a", "b.jpg"},
        {"keinordner_bild.jpg", "keinordner_bild.jpg", "keinordner_bild.jpg"},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(mStringFunctions::getPathPart(QString::fromUtf8(c.path), true),
                  QString::fromUtf8(c.folder));
        EXPECT_EQ(mStringFunctions::getPathPart(QString::fromUtf8(c.path), false),
                  QString::fromUtf8(c.file));
    }
}

TEST_F(PathPartsFiles, GetPathPartReturnsAnExistingFolderUnchanged)
{
    // The directory must exist before the call: by text alone the last name would count as a file
    // and the answer would be the parent, as with "/nicht/da/bild.jpg" above.
    QDir(dataDir()).mkdir(QStringLiteral("Quellen"));
    const QString folder = dataPath(QStringLiteral("Quellen"));
    EXPECT_EQ(mStringFunctions::getPathPart(folder, true), folder);
    // The file part is still cut from it.
    EXPECT_EQ(mStringFunctions::getPathPart(folder, false), QStringLiteral("Quellen"));
}

TEST(PathParts, AddBackslashAndGetFolder)
{
    using mStringFunctions::addBackslash;
    using mStringFunctions::getFolder;
    EXPECT_EQ(addBackslash(QString()), QStringLiteral("/"));
    EXPECT_EQ(addBackslash(QStringLiteral("/home/a")), QStringLiteral("/home/a/"));
    EXPECT_EQ(addBackslash(QStringLiteral("/home/a/")), QStringLiteral("/home/a/"));
    // A closing "\" counts as a separator too, so no "/" is added behind it.
    EXPECT_EQ(addBackslash(QStringLiteral("C:\\Daten\\")), QStringLiteral("C:\\Daten\\"));

    EXPECT_EQ(getFolder(QStringLiteral("C:\\Daten\\bild.jpg")), QStringLiteral("C:\\Daten"));
    // The cut drops the separator even at a drive root, where getPathPart keeps "C:\".
    EXPECT_EQ(getFolder(QStringLiteral("C:\\bild.jpg")), QStringLiteral("C:"));
    EXPECT_EQ(getFolder(QStringLiteral("/home/a/bild.jpg")), QStringLiteral("/home/a"));
    EXPECT_EQ(getFolder(QStringLiteral("/home/a/")), QStringLiteral("/home/a"));
    EXPECT_EQ(getFolder(QStringLiteral("bild.jpg")), QStringLiteral("bild.jpg"));
}
