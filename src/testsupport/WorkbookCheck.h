#pragma once

// Workbooks read back by the programs .xlsx files are opened with:
// python3's openpyxl (Debian's python3-openpyxl) and LibreOffice Calc
// (libreoffice-calc-nogui). Header only.

#include "testsupport/OutsideChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

// Debian's python3 when it has openpyxl; "" after marking the test skipped
// (failed under CI=true) when it has not.
inline QString openpyxlPython()
{
    static bool found = false; // asked once a process while it is there
    const QString python = outsideChecker(QStringLiteral("/usr/bin/python3"));
    if (python.isEmpty() || found)
        return python;
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        OutsideCheckerDetail::missing(QStringLiteral("python3-openpyxl"));
        return {};
    }
    found = true;
    return python;
}

// What openpyxl reads of the workbook:
//   "sheets": the sheet names in order;
//   "rows":   per sheet, its number of rows;
//   "cells":  per sheet, rows of cells, each null or [type name, value]
//             (dates in ISO form), left out when countOnly;
//   "bold":   per sheet, the cells whose font is bold ("A1", ...);
//   "parts":  every part of the archive and the SHA-256 of its bytes;
//   "error":  what openpyxl or python said when it could not read the file.
// readWorkbooks reads several files in one start of python, in their order.
inline QList<QJsonObject> readWorkbooks(const QString &python, const QStringList &paths,
                                        bool countOnly = false)
{
    static const char *script = R"(
import sys, json, datetime, hashlib, zipfile, openpyxl
count_only, books = sys.argv[1] == '1', []
for path in sys.argv[2:]:
  out = {'sheets': [], 'rows': {}, 'cells': {}, 'bold': {}, 'parts': {}}
  books.append(out)
  try:
    with zipfile.ZipFile(path) as z:
        for n in z.namelist():
            out['parts'][n] = hashlib.sha256(z.read(n)).hexdigest()
    wb = openpyxl.load_workbook(path, read_only=count_only)
    out['sheets'] = wb.sheetnames
    for ws in wb.worksheets:
        n, rows, bold = 0, [], []
        for row in ws.iter_rows():
            n += 1
            if count_only:
                continue
            cells = []
            for c in row:
                v = c.value
                if v is None:
                    cells.append(None)
                    continue
                if c.font is not None and c.font.b:
                    bold.append(c.coordinate)
                shown = v.isoformat() if isinstance(v, (datetime.datetime, datetime.date)) else v
                cells.append([type(v).__name__, shown])
            rows.append(cells)
        out['rows'][ws.title] = n
        out['cells'][ws.title] = rows
        out['bold'][ws.title] = bold
  except Exception as e:
    out['error'] = repr(e)
print(json.dumps(books))
)";
    QProcess p;
    p.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script),
                                countOnly ? QStringLiteral("1") : QStringLiteral("0")} +
                        paths);
    QList<QJsonObject> books;
    const bool ended = p.waitForFinished(120000);
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput());
    const QString error = !ended ? QStringLiteral("openpyxl did not end")
                                 : QString::fromUtf8(p.readAllStandardError());
    for (qsizetype i = 0; i < paths.size(); ++i)
        books.append(ended && doc.isArray() && doc.array().size() == paths.size()
                         ? doc.array().at(i).toObject()
                         : QJsonObject{{QStringLiteral("error"), error}});
    return books;
}

inline QJsonObject readWorkbook(const QString &python, const QString &path, bool countOnly = false)
{
    return readWorkbooks(python, {path}, countOnly).constFirst();
}

// LibreOffice's soffice when Calc is installed; "" after marking the test
// skipped (failed under CI=true) when it is not.
inline QString calcOffice()
{
    const QString soffice = outsideChecker(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return {};
    const QString registry =
        QFileInfo(soffice).canonicalFilePath().section(QLatin1Char('/'), 0, -3) +
        QStringLiteral("/share/registry/calc.xcd");
    if (!QFileInfo::exists(registry)) {
        OutsideCheckerDetail::missing(QStringLiteral("libreoffice-calc-nogui"));
        return {};
    }
    return soffice;
}

// Every sheet of each workbook as Calc saves it as CSV (comma, UTF-8, the C locale's forms),
// by sheet name, in the order of paths (files of different names), all in one start of Calc;
// empty for a workbook Calc read nothing of. workDir holds Calc's private profile and the CSV
// files.
inline QList<QMap<QString, QString>>
calcSheetsAsCsvOfEach(const QString &soffice, const QStringList &paths, const QString &workDir)
{
    QDir().mkpath(workDir + QStringLiteral("/csv"));
    QProcess p;
    // One locale on every machine: dates in the US form of the C locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(soffice,
            QStringList{QStringLiteral("-env:UserInstallation=") +
                            QUrl::fromLocalFile(workDir + QStringLiteral("/profile")).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,"
                                       "false,true,false,false,false,-1"),
                        QStringLiteral("--outdir"), workDir + QStringLiteral("/csv")} +
                paths);
    p.waitForFinished(180000);
    QList<QMap<QString, QString>> books;
    for (const QString &path : paths) {
        QMap<QString, QString> sheets;
        const QString stem = QFileInfo(path).completeBaseName() + QStringLiteral("-");
        for (const QFileInfo &csv :
             QDir(workDir + QStringLiteral("/csv"))
                 .entryInfoList({stem + QStringLiteral("*.csv")}, QDir::Files)) {
            QFile f(csv.filePath());
            if (f.open(QIODevice::ReadOnly))
                sheets.insert(csv.completeBaseName().mid(stem.size()),
                              QString::fromUtf8(f.readAll()));
        }
        books.append(sheets);
    }
    return books;
}

// Every sheet of the workbook as Calc saves it as CSV, by sheet name (as above).
inline QMap<QString, QString> calcSheetsAsCsv(const QString &soffice, const QString &path,
                                              const QString &workDir)
{
    return calcSheetsAsCsvOfEach(soffice, {path}, workDir).constFirst();
}
