#pragma once

// The two modes every "|" list and page writer of one excavation shares,
// checked the same way for each: the save dialog and its extension rule,
// cancelling, no records (interactive and silent), a silent name written
// as it stands, and a stop after some rows.
#include "ListReportDbTest.h"
#include "core/ErrPtnr.h"
#include "core/mHelper.h"
#include "testsupport/StopAfterSteps.h"

#include <QJsonObject>

#include <algorithm>
#include <functional>

class ListModesTest : public ListReportDbTest
{
protected:
    using Writer = std::function<void(qint32 asgId, QString &path)>;

    struct Modes
    {
        Writer writer;
        bool page;
        qint32 withRecords;    // an excavation with at least three rows
        qint32 withoutRecords; // an excavation without rows
        QString note;          // the closing note before the question
    };

    // The writer, given the file's name, writes it without a dialog, and the
    // file equals the golden one of that name.
    void expectSilentlyWrittenAsGolden(const std::function<void(QString &path)> &write,
                                       const QString &name)
    {
        QString path = out(name);
        const int from = mark();
        write(path);
        EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
        expectGolden(path, name);
    }

    // The last error went to the dialog under the writer's own name, and the
    // writer's registration stands in the call trace.
    static void expectReportedAs(const QString &proc)
    {
        EXPECT_EQ(ErrPtnr::lastReport().modul, u("mExportDB"));
        EXPECT_EQ(ErrPtnr::lastReport().proc, proc);
        const QStringList entries = ErrPtnr::entries();
        const QString entry = u("[mExportDB] Function %1() b Boolean").arg(proc);
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const QString &e) {
            return e.endsWith(entry);
        })) << entries.join(u("\n")).toStdString();
    }

    // A cell of a data row (1 the first) as the list holds it and as the
    // page shows it.
    struct Cell
    {
        int row;
        const char *column, *list, *page;
    };
    // Each cell in the rows of the list (as csvRows reads them, header
    // included) and on the page (when xmllint is there); header names the
    // columns, "|"-separated.
    void expectCells(const QList<QStringList> &rows, const QString &page, const char *header,
                     std::initializer_list<Cell> cells)
    {
        const QStringList columns = u(header).split(QLatin1Char('|'));
        const bool xmllint = !pageXPath(page, u("count(//tr)")).isEmpty();
        for (const Cell &c : cells) {
            SCOPED_TRACE(std::to_string(c.row) + " " + c.column);
            const int col = int(columns.indexOf(u(c.column)));
            ASSERT_GE(col, 0);
            ASSERT_LT(c.row, rows.size());
            EXPECT_EQ(rows[c.row].value(col), u(c.list));
            if (xmllint) {
                EXPECT_EQ(pageCell(page, c.row + 1, col + 1), u(c.page));
            }
        }
    }

    // The text of a page's cell as xmllint reads it (row 1 is the header);
    // the writer's mark of an empty cell, "&nbsp", reads as "".
    static QString pageCell(const QString &path, int row, int column)
    {
        const QString text = pageXPath(path, u("string(//tr[%1]/td[%2])").arg(row).arg(column));
        return text == QLatin1String("&nbsp") ? QString() : text;
    }

    // The data rows of a written list or page, as their readers count them;
    // -1 when the reader is missing.
    int writtenRows(const QString &path, bool page)
    {
        if (page) {
            const QString rows = pageXPath(path, u("count(//tr)"));
            return rows.isEmpty() ? -1 : rows.toInt() - 1;
        }
        const QList<QStringList> rows = csvRows(path, "cp1252");
        return rows.isEmpty() ? -1 : int(rows.size()) - 2; // header, final empty line
    }

    void expectModes(const Modes &m)
    {
        const QString question = u("\r\nMöchten Sie sich die Datei anzeigen lassen?");
        // Interactive without records: the message, and no dialog after it.
        {
            script({u("msgbox: OK")});
            const int from = mark();
            QString path;
            m.writer(m.withoutRecords, path);
            EXPECT_EQ(kindsSince(from), QStringList{u("msgbox")});
            EXPECT_EQ(textsSince(from), QStringList{u("Keine Daten vorhanden!")});
            EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(),
                      mHelper::appTitle());
            EXPECT_TRUE(path.isEmpty());
        }
        // Silent without records: nothing, an older file stays as it was.
        {
            writeBytes(out(u("alt")), "alt");
            QString path = out(u("alt"));
            const int from = mark();
            m.writer(m.withoutRecords, path);
            EXPECT_TRUE(kindsSince(from).isEmpty());
            EXPECT_EQ(readBytes(out(u("alt"))), QByteArray("alt"));
            EXPECT_TRUE(trashed().isEmpty());
            QFile::remove(out(u("alt")));
        }
        // Cancelling the dialog writes nothing.
        {
            script({u("file: ")});
            const int from = mark();
            QString path;
            m.writer(m.withRecords, path);
            EXPECT_EQ(kindsSince(from), QStringList{u("file")});
            EXPECT_TRUE(path.isEmpty());
            EXPECT_TRUE(outFiles().isEmpty());
        }
        // The chosen name gets the extension unless it ends in it already.
        const struct
        {
            const char *typed, *written;
        } listNames[] = {{"liste", "liste.txt"},
                         {"fundliste.csv", "fundliste.csv.txt"},
                         {"fundliste.TXT", "fundliste.TXT"}},
          pageNames[] = {{"seite", "seite.html"},
                         {"seite.htm", "seite.htm.html"},
                         {"SEITE.HTML", "SEITE.HTML"}};
        for (const auto &n : m.page ? pageNames : listNames) {
            SCOPED_TRACE(n.typed);
            script({u("file: ") + out(u(n.typed)), u("msgbox: Nein")});
            const int from = mark();
            QString path;
            m.writer(m.withRecords, path);
            EXPECT_EQ(path, out(u(n.written)));
            EXPECT_TRUE(QFile::exists(path));
            ASSERT_EQ(kindsSince(from), (QStringList{u("file"), u("msgbox")}));
            EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(),
                      u("Text-Datei erstellt"));
            EXPECT_EQ(textsSince(from).last(), m.note + question);
        }
        // A silent name is used exactly, without a question.
        {
            QString path = out(u("ausgabe.dat"));
            const int from = mark();
            m.writer(m.withRecords, path);
            EXPECT_TRUE(kindsSince(from).isEmpty());
            EXPECT_EQ(path, out(u("ausgabe.dat")));
            EXPECT_TRUE(readBytes(path).contains(m.page ? "<TABLE" : "Massnahme|"));
        }
        // A stop while the second row shows: two rows, and still the question.
        {
            StopAfterSteps progress;
            Navigation::installProgressWindow(progress.service());
            progress.stopAtValue = 2;
            script({u("file: ") + out(u("gestoppt")), u("msgbox: Nein")});
            const int from = mark();
            QString path;
            m.writer(m.withRecords, path);
            frmAusgabeStop::install();
            EXPECT_EQ(kindsSince(from), (QStringList{u("file"), u("msgbox")}));
            const int rows = writtenRows(path, m.page);
            if (rows >= 0) {
                EXPECT_EQ(rows, 2);
            }
        }
    }
};
