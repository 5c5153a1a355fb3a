#pragma once

#include <QList>
#include <QString>

// Conversions by LibreOffice for the tests that check documents with it. A
// start of LibreOffice takes many seconds, so all conversions of a test run
// go into one call: a macro of a fresh, private profile loads each file
// with its import filter and stores it with its export filter.
namespace OfficeConversion {

struct Job
{
    QString input;
    QString output;
    QString exportFilter;        // "Text (encoded)", "HTML (StarWriter)", "writer8", ...
    QString importFilter;        // "Rich Text Format", "HTML (StarWriter)", ...
    QString filterOptions = {};  // "UTF8" for encoded text
};

// Runs the jobs in one call of soffice (the path from outsideChecker) with
// a profile of its own in workDir; false (with the reason) when soffice did
// not end within the time or wrote none of the files.
bool convertAll(const QString &soffice, const QList<Job> &jobs, const QString &workDir,
                QString *why = nullptr);

} // namespace OfficeConversion
