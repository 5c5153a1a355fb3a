/*
 * Writes the thumbnails of a record's pictures into the document, two side by side with their
 * names below. A filter list is checked by thumbnailFilter and read by categories, whose ids
 * restrict the query in drawThumbsToRTF. For each row thumbPath gives the file, which is fetched
 * from the database when it is missing and server copies are kept, and insertPicture passes its
 * bytes to the sink. Tab stops set before the loop align pictures and names.
 */
#include "reports/ThumbWriter.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_binary.h"
#include "core_ui/RichTextSink.h"
#include "pictures/mHelpPic_thumbs.h"
#include "reports/CatalogueParts.h"
#include "reports/ReportContext.h"

#include <QFile>
#include <QTextBlock>

namespace {

constexpr int kColumnTw = 3200; // from one picture's tab stop to the next
constexpr double kNamePoints = 8;
constexpr qint16 kThumbCopy = 2; // the thumbnail kept in the database

// The thumbnail file of a stored source name; "" when the name is no bare
// file name (a stored "../x.jpg" must not reach outside the archive).
QString thumbPath(const QString &storedName)
{
    if (storedName.contains(QLatin1Char('/')) || storedName.contains(QLatin1Char('\\'))
        || storedName.contains(QStringLiteral("..")))
        return QString();
    const QString name = mHelpPic::thumbName(storedName);
    // An empty archive path would leave the bare name, which is looked up in the current
    // directory. The two are joined without a separator, so the archive path has to end with one.
    if (name.isEmpty() || Module1::quellenarchivPath.isEmpty())
        return QString();
    return Module1::quellenarchivPath + name;
}

} // namespace

// An empty result means no pictures, {-1} all of them, anything else the ids to show. 0 and -1
// have this meaning only as the first id: "0;5" gives {}, but "5;0" gives {5, 0}. Blank elements
// are skipped, so "-1;" is read as -1.
QList<qint32> ThumbWriter::categories(const QStringList &filter)
{
    QList<qint32> out;
    for (const QString &element : filter) {
        const QString e = element.trimmed();
        if (e.isEmpty())
            continue;
        bool ok = false;
        const qint32 id = e.toInt(&ok);
        if (!ok)
            throw SedimoError::typeMismatch(QStringLiteral("frmRtf"));
        if (out.isEmpty() && id == 0)
            return {};
        if (out.isEmpty() && id == -1)
            return {-1};
        out << id;
    }
    return out;
}

QStringList ThumbWriter::thumbnailFilter(const QString &list)
{
    const QStringList filter = list.split(QLatin1Char(';'));
    // A list that selects nothing, such as "0;3", becomes an empty filter. A list with a
    // non-number throws here, before anything is drawn.
    return list.isEmpty() || categories(filter).isEmpty() ? QStringList() : filter;
}

bool ThumbWriter::insertPicture(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return m_ctx.sink().insertImage(f.readAll());
}

// uid is a QuelleID when nurQuelle is set, otherwise the BezugID that is looked up together with
// bezugId. An empty category list ends both cases before any query; the ids themselves restrict
// only the second.
void ThumbWriter::drawThumbsToRTF(qint32 uid, qint32 bezugId, const QStringList &sFilterA,
                                  bool nurQuelle, bool rows)
{
    const QList<qint32> cats = categories(sFilterA);
    if (cats.isEmpty())
        return;
    // For all categories the condition stays a single blank, which keeps the parts of the
    // statement apart. Ids 3 and 5 give " AND tbQuelle.QuellenkatID IN (3, 5) ".
    QString condition = QStringLiteral(" ");
    if (cats.first() != -1) {
        QStringList ids;
        for (qint32 id : cats)
            ids << QString::number(id);
        condition = QStringLiteral(" AND tbQuelle.QuellenkatID IN (") + ids.join(QStringLiteral(", "))
                    + QStringLiteral(") ");
    }

    Recordset rs;
    if (nurQuelle) {
        rs = Navigation::executeSQL(
            QStringLiteral("SELECT tbQuelle.QuelleID, tbQuelle.Name FROM tbQuelle WHERE "
                           "tbQuelle.QuelleID = ?"),
            {uid});
    } else {
        rs = Navigation::executeSQL(
            QStringLiteral("SELECT tbQuelle.QuelleID, tbQuelle.Name FROM tbQuelle INNER JOIN "
                           "tbQuellenBezug ON tbQuellenBezug.QuellenID = tbQuelle.QuelleID "
                           "WHERE tbQuellenBezug.BezugID = ? AND tbQuelle.PrintIt <> 0 AND "
                           "tbQuellenBezug.QuellenBezugKategorie = ?")
                + condition
                + QStringLiteral("ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, "
                                 "tbQuelle.BezName"),
            {uid, bezugId});
        // Stands before the early return below, so the source list is written in the row layout
        // too, where no thumbnails follow.
        CatalogueParts(m_ctx).schreibeQuellenListeRTF(uid, bezugId, condition, rows);
    }
    if (!rs.isOpen() || rs.isEOF() || rows) {
        rs.close();
        return;
    }

    RichTextSink &s = m_ctx.sink();
    const double size = s.selFontSize();
    const QList<int> tabsBefore = s.tabs();
    // The pictures start at the first tab stop in force, or at the paragraph's left indent when
    // there is none. A start of 1000 gives stops at 1000, 4200 and 7400.
    const int first = tabsBefore.isEmpty()
                          ? RichTextFormat::indents(s.cursor().blockFormat()).left
                          : tabsBefore.first();
    s.setTabs({first, first + kColumnTw, first + 2 * kColumnTw});

    QStringList row;
    bool labelWritten = false;
    auto writeNames = [&] {
        s.setSelFontSize(kNamePoints);
        // The names use the same tab stops as the pictures above them. Clearing the row afterwards
        // starts the next pair.
        s.selText(QStringLiteral("\r\n\t") + row.join(QLatin1Char('\t'))
                  + QStringLiteral("\t\r\n\r\n"));
        row.clear();
    };
    for (; !rs.isEOF(); rs.moveNext()) {
        const QString name = rs.field(1).isNull() ? QString() : rs.field(1).toString();
        const QString path = thumbPath(name);
        if (path.isEmpty())
            continue;
        // The database copy is fetched only when the file is missing; the second test then skips a
        // picture that still has no file.
        if (mDBHelper::keepsServerCopies() && !QFile::exists(path))
            mDBHelper::saveBLOB(path, Module1::nzLong(rs.field(0)), kThumbCopy);
        if (!QFile::exists(path))
            continue;
        // Waits for the first thumbnail that has a file, so no heading appears without one. It is
        // written before the font is reduced and keeps the size of the surrounding text.
        if (!labelWritten) {
            s.selText(nurQuelle ? QStringLiteral("Bild:\r\n") : QStringLiteral("Bild(er):\r\n"));
            labelWritten = true;
        }
        s.setSelFontSize(kNamePoints);
        s.selText(QStringLiteral("\t"));
        if (!insertPicture(path))
            throw SedimoError(481, QStringLiteral("Ungültiges Bild"), QStringLiteral("frmRtf"));
        // Added only after the picture is in, so names and pictures stay in step.
        row << name;
        if (row.size() == 2)
            writeNames();
    }
    // With an odd number of pictures the last one still needs its name: three pictures give one
    // row of two names and one of a single name.
    if (!row.isEmpty())
        writeNames();
    // The sink belongs to the context and is used beyond this call; later text would otherwise go
    // on in the small size of the names.
    s.setSelFontSize(size);
    if (!tabsBefore.isEmpty())
        s.setTabs(tabsBefore);
    rs.close();
}
