#include "reports/mDB2HTML.h"

#include "core/Cp1252.h"
#include "core/TextLiterals.h"
#include "core/mStringFunctions.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core_ui/OutputRun.h"
#include "reports/ReportFile.h"

#include <QLocale>

#include <vector>

namespace mDB2HTML {

namespace {

const QString kNbsp = QStringLiteral("&nbsp");
const QString kRight = QStringLiteral("<TD nowrap align=\"right\">");
const QString kCenter = QStringLiteral("<TD nowrap align=\"center\">");
const QString kEnd = QStringLiteral("</TD>");

bool isZeroMoment(const FieldValue &v)
{
    return v.isDate() && v.toDateTime() == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// A text as the page shows it: escaped first, then every break as "<br>".
QString pageText(const QString &text, bool raw)
{
    return raw ? text : ReportFile::oneLine(escape(text), QStringLiteral("<br>"));
}

// The text a value has in the plain table.
QString plainValue(const FieldInfo &field, const FieldValue &value, bool raw)
{
    if (value.isNull() || value.isEmpty())
        return QStringLiteral("-");
    if (raw)
        return value.toString();
    return pageText(ReportFile::valueText(field, value), false);
}

QString headerRow(const Recordset &rs)
{
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << escape(rs.fieldInfo(i).name);
    return QStringLiteral("<TR><TH nowrap>") + names.join(QStringLiteral("</TH><TH nowrap>")) +
           QStringLiteral("</TH></TR>");
}

} // namespace

QString escape(const QString &text)
{
    return mStringFunctions::htmlEscape(text);
}

QString cellHtml(int type, const FieldValue &value, bool raw)
{
    const bool missing = value.isNull() || value.isEmpty();
    switch (type) {
    case 2: case 3: case 4: case 5: case 14: case 16: case 20: case 131:
        if (missing || !value.isNumeric())
            return kRight + (missing ? kNbsp : pageText(value.toString(), raw)) + kEnd;
        if (type == 3 || type == 2 || type == 16 || type == 20)
            return kRight + QString::number(value.toLongLong()) + kEnd;
        return kRight + GermanFormat::generalNumber(value.toDouble()) + kEnd;
    case 6: {
        if (missing || !value.isNumeric())
            return kRight + kNbsp + kEnd;
        QLocale de(QLocale::German, QLocale::Germany);
        return kRight + de.toString(value.toDouble(), 'f', 2) + kEnd;
    }
    case 7: case 133: case 134: case 135: {
        if (missing || Navigation::isEmptyValue(value) || isZeroMoment(value) ||
            value.toString() == QLatin1String("00:00:00") || !value.isDate())
            return kRight + kNbsp + kEnd;
        const QDateTime dt = value.toDateTime();
        QString shown;
        if (type == 134)
            shown = dt.time().toString(QStringLiteral("hh:mm"));
        else if (type == 135)
            shown = GermanFormat::generalDate(dt);
        else
            shown = dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return kRight + shown + kEnd;
    }
    case 11:
        return kCenter + (!missing && value.toBool() ? QStringLiteral("X") : kNbsp) + kEnd;
    default:
        if (missing || value.toString().isEmpty())
            return QStringLiteral("<TD>") + kNbsp + kEnd;
        if (value.isDate())
            return QStringLiteral("<TD>") + GermanFormat::generalDate(value.toDateTime()) + kEnd;
        return QStringLiteral("<TD>") + pageText(value.toString(), raw) + kEnd;
    }
}

QString RstToHTML(Recordset *rs, bool header, const QString &path, const QStringList &rawColumns)
{
    ErrPtnr::Scope scope(QStringLiteral("mDB2HTML"),
                         QStringLiteral("Public Function RstToHTML(rs As Recordset, bHeader As "
                                        "Boolean, strPath As String) As String"));
    if (!rs || !rs->isOpen())
        return QString();

    std::unique_ptr<ReportFile::ListFile> file;
    if (!scope.step([&] { file = std::make_unique<ReportFile::ListFile>(path); }) || !file)
        return QString();

    const int fields = rs->fieldCount();
    std::vector<int> types(static_cast<std::size_t>(fields));
    std::vector<bool> raw(static_cast<std::size_t>(fields));
    const bool server = rs->connection() && rs->connection()->kind() != 0;
    for (int i = 0; i < fields; ++i) {
        types[std::size_t(i)] = adoType(rs->fieldInfo(i), server);
        raw[std::size_t(i)] = rawColumns.contains(rs->fieldInfo(i).name, Qt::CaseInsensitive);
    }

    QString result;
    scope.step([&] {
        for (const QString &line : mStringFunctions::htmlPageHead())
            file->writeLine(line);
    });

    const long count = rs->recordCount();
    bool plain = false;
    if (count > 3000) {
        plain = DialogService::msgBox(
                    QStringLiteral("Der Export enthält ") + QString::number(count) +
                        QStringLiteral(" Datensätze.\r\nDas Schreiben einer formatierten Tabelle "
                                       "dauert sehr lange.\r\nMöchten Sie stattdessen eine "
                                       "unformatierte Tabelle schreiben?"),
                    MsgStyle::YesNo | MsgStyle::Exclamation,
                    QStringLiteral("Hohe Anzahl an Datensätzen")) == MsgResult::Yes;
    }

    if (plain) {
        scope.step([&] {
            QString rows;
            rows.reserve(int(count) * fields * 16);
            for (; !rs->isEOF(); rs->moveNext()) {
                rows += QStringLiteral("<TR><TD>");
                for (int i = 0; i < fields; ++i) {
                    if (i > 0)
                        rows += QStringLiteral("</TD><TD>");
                    rows += plainValue(rs->fieldInfo(i), rs->field(i), raw[std::size_t(i)]);
                }
                rows += QStringLiteral("</TD></TR>") + kCrLf;
            }
            rs->moveFirst();
            result = QStringLiteral("<TABLE CELLPADDING=4 CELLSPACING=0 Border=1>") +
                     headerRow(*rs) + kCrLf + rows + QStringLiteral("</TABLE>");
            file->writeLine(result);
        });
    } else {
        QString opening = QStringLiteral("<TABLE CELLPADDING=4 CELLSPACING=0 BORDER=1>") + kCrLf;
        if (header)
            opening += headerRow(*rs) + kCrLf;
        result = opening;
        scope.step([&] { file->writeLine(opening); });
        scope.step([&] {
            Navigation::showProgress();
            Navigation::remoteWriteProgressBar(qint32(count), QStringLiteral("Max"));
        });
        for (qint32 n = 1; !scope.left() && !rs->isEOF(); ++n) {
            scope.step([&] {
                Navigation::remoteWriteProgressBar(n, QStringLiteral("Value"), false,
                                                   QStringLiteral("Zeile"));
                QString row = QStringLiteral("<TR>");
                for (int i = 0; i < fields; ++i)
                    row += cellHtml(types[std::size_t(i)], rs->field(i), raw[std::size_t(i)]);
                file->writeLine(row + QStringLiteral("</TR>") + kCrLf);
            });
            rs->moveNext();
            OutputRun::serveEvents();
            if (Navigation::stopAusgabe())
                break;
        }
        try {
            Navigation::hideProgress();
        } catch (...) {
        }
        scope.step([&] { file->writeLine(kCrLf + QStringLiteral("</TABLE>")); });
    }
    scope.step([&] {
        file->writeLine(QStringLiteral("</BODY>"));
        file->writeLine(QStringLiteral("</HTML>"));
        file->commit();
    });
    if (scope.left())
        return QString();
    return result;
}

} // namespace mDB2HTML
