/*
 * Takes a path apart into root, folder, file name and extension from its characters alone, without
 * asking the file system. The last separator divides folder from name, and the extension is then
 * cut from the name.
 */
#include "PathParts.h"

namespace {

bool startsWithDrive(const QString &path)
{
    // Only ASCII letters name a drive, so "Ä:" is not one.
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() &&
           path.at(0).unicode() < 128;
}

bool startsWithUnc(const QString &path)
{
    return path.size() >= 2 && PathParts::isSeparator(path.at(0)) &&
           PathParts::isSeparator(path.at(1));
}

// The root of a path: drive, UNC share or a leading separator.
QString rootOf(const QString &path)
{
    if (startsWithDrive(path)) {
        if (path.size() >= 3 && PathParts::isSeparator(path.at(2)))
            return path.left(3);
        return path.left(2);
    }
    if (startsWithUnc(path)) {
        // "\\server\share\" : the server and share names belong to the root.
        qsizetype i = 2;
        // For "\\srv\data\a.txt" the loop passes "srv" and "data" and stops at index 10; with the
        // separator after the share the root is "\\srv\data\".
        int names = 0;
        while (i < path.size() && names < 2) {
            while (i < path.size() && !PathParts::isSeparator(path.at(i)))
                ++i;
            ++names;
            if (i < path.size() && names < 2)
                ++i;
        }
        if (i < path.size())
            ++i; // the separator after the share
        return path.left(i);
    }
    if (!path.isEmpty() && PathParts::isSeparator(path.at(0)))
        return path.left(1);
    return QString();
}

qsizetype lastSeparatorOf(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (PathParts::isSeparator(path.at(i)))
            return i;
    return -1;
}

} // namespace

bool PathParts::isBareDrive(const QString &path)
{
    return path.size() == 2 && startsWithDrive(path);
}

PathParts PathParts::split(const QString &path)
{
    PathParts p;
    p.root = rootOf(path);
    p.lastSeparator = lastSeparatorOf(path);
    if (p.lastSeparator < 0) {
        // "bild.jpg" or the drive-relative "C:bild.jpg"
        const bool drive = startsWithDrive(path);
        p.folder = drive ? path.left(2) : QString();
        p.fileName = drive ? path.mid(2) : path;
    } else {
        // A path ending in a separator gets an empty file name: "C:\bilder\" has the folder
        // "C:\bilder".
        p.fileName = path.mid(p.lastSeparator + 1);
        const QString before = path.left(p.lastSeparator);
        // Must be tested first: for "\\server" the text before the last separator is "\", which
        // would otherwise become the folder.
        if (startsWithUnc(path) && p.lastSeparator <= 1)
            p.folder = QString(); // "\\server": no folder above the server
        else if (before.isEmpty() || isBareDrive(before))
            p.folder = path.left(p.lastSeparator + 1); // "/", "\", "C:\"
        else
            p.folder = before;
    }
    // Searching the name alone keeps dots in folder names out: "a.b\c" has no extension,
    // "x.tar.gz" has "gz" and ".profile" has "profile".
    const qsizetype dot = p.fileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        p.extension = p.fileName.mid(dot + 1);
    return p;
}
