#pragma once

#include <QString>

// The parts of a path as the path helpers need them. We write "/" on this
// system, but stored data and settings from Windows peers hold "\" paths,
// drive letters ("C:\Daten", "C:") and UNC shares ("\\server\share\x.jpg"),
// so reading accepts all of them and every result keeps the path's own
// separators.
struct PathParts
{
    // "", "/", "\", "C:", "C:\" (or "C:/"), or a UNC share "\\server\share"
    // with its separator when the path has one.
    QString root;
    // The folder holding the file name: the text before the last separator,
    // except that a root keeps its separator ("C:\", "/", "\"); for a path
    // without any separator the drive root of a drive-relative path ("C:")
    // or "". A UNC share gives "\\server\share" (no separator), a bare
    // "\\server" gives "".
    QString folder;
    // The text after the last separator (after "C:" in "C:bild.jpg").
    QString fileName;
    // The text after the last "." of the file name; "" when it has none.
    QString extension;
    // Index of the last "/" or "\", -1 when the path holds none.
    qsizetype lastSeparator = -1;

    static PathParts split(const QString &path);

    static bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }
    static bool endsWithSeparator(const QString &path)
    {
        return !path.isEmpty() && isSeparator(path.back());
    }
    // "C:" alone: a drive without folder.
    static bool isBareDrive(const QString &path);
};
