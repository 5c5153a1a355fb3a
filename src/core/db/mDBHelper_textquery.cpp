#include "core/db/mDBHelper_textquery.h"

#include "core/DialogService.h"
#include "core/IniFile.h"
#include "core/Module1_settings.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/mStringFunctions.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kTextQuerySource = QStringLiteral("mDBHelper");

// Identifiers made from file contents or file names are quoted, so no
// header text can change what a statement does.
QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// The field separator a Format value stands for.
QChar separatorOf(const QString &format)
{
    const QString f = format.trimmed();
    if (f.compare(QLatin1String("CSVDelimited"), Qt::CaseInsensitive) == 0)
        return QLatin1Char(',');
    if (f.compare(QLatin1String("TabDelimited"), Qt::CaseInsensitive) == 0)
        return QLatin1Char('\t');
    static const QRegularExpression delimited(QStringLiteral("^Delimited\\((.)\\)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = delimited.match(f);
    if (m.hasMatch())
        return m.captured(1).at(0);
    throw SedimoError(SedimoError::invalidArgument().number(),
                      QStringLiteral("Unbekanntes Format der Textdatei: ") + format,
                      kTextQuerySource);
}

struct Field
{
    QString text;
    bool quoted = false;
};
using Row = QList<Field>;

// Splits the text into rows of fields. A field in double quotes may hold the
// separator and line breaks; "" inside it is one quote. Blank lines are no
// rows. lines gets the line of the file each row starts on (1 for the
// first; CR LF, LF and CR each end a line).
QList<Row> parseRows(const QString &text, QChar sep, QList<int> &lines)
{
    QList<Row> rows;
    lines.clear();
    Row row;
    Field field;
    bool inQuotes = false;
    bool lineHasContent = false;
    int line = 1;
    int rowLine = 1;
    const int n = int(text.size());
    auto endField = [&] {
        row.append(field);
        field = Field();
    };
    auto endLine = [&] {
        if (lineHasContent) {
            endField();
            rows.append(row);
            lines.append(rowLine);
        }
        row.clear();
        field = Field();
        lineHasContent = false;
    };
    auto lineBreak = [&](int i) {
        if (text.at(i) == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        ++line;
        return i;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!lineHasContent)
            rowLine = line;
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field.text += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field.text += c;
                if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                    const int end = lineBreak(i);
                    if (end != i)
                        field.text += text.at(end);
                    i = end;
                }
            }
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            i = lineBreak(i);
            endLine();
            continue;
        }
        lineHasContent = true;
        if (c == sep) {
            endField();
        } else if (c == QLatin1Char('"') && field.text.trimmed().isEmpty() && !field.quoted) {
            field.text.clear();
            field.quoted = true;
            inQuotes = true;
        } else {
            field.text += c;
        }
    }
    endLine();
    return rows;
}

enum class ColType { Integer, Real, Text };

// A field that is no value: empty and not quoted, or only blanks.
bool isEmptyField(const Field &f)
{
    return f.text.trimmed().isEmpty();
}

// The type that holds every value of a column (all rows are scanned).
// firstText gets the row of the value that made a column of values a text
// column, -1 when there is none.
ColType columnType(const QList<Row> &rows, int first, int col, const QString &decimal,
                   int &firstText)
{
    firstText = -1;
    const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(") + QRegularExpression::escape(decimal)
                                    + QStringLiteral("\\d*)?|") + QRegularExpression::escape(decimal)
                                    + QStringLiteral("\\d+)$"));
    // A number written with a leading zero before further digits is a label
    // ("0815"), whose zero a number would lose.
    static const QRegularExpression leadingZero(QStringLiteral("^[+-]?0\\d"));
    ColType t = ColType::Integer;
    bool any = false;
    for (int r = first; r < rows.size(); ++r) {
        if (col >= rows.at(r).size())
            continue;
        const Field &f = rows.at(r).at(col);
        if (isEmptyField(f))
            continue;
        any = true;
        const QString v = f.text.trimmed();
        if (f.quoted || !number.match(v).hasMatch() || leadingZero.match(v).hasMatch()) {
            firstText = r;
            return ColType::Text;
        }
        if (t == ColType::Integer) {
            bool ok = false;
            v.toInt(&ok);
            if (!ok)
                t = ColType::Real;
        }
    }
    return any ? t : ColType::Text;
}

QVariant valueOf(const Field &f, ColType t, const QString &decimal)
{
    if (isEmptyField(f))
        return QVariant(QMetaType(t == ColType::Integer ? QMetaType::Int
                                  : t == ColType::Real  ? QMetaType::Double
                                                        : QMetaType::QString));
    const QString v = f.text.trimmed();
    switch (t) {
    case ColType::Integer:
        return QVariant(v.toInt());
    case ColType::Real: {
        QString c = v;
        if (!decimal.isEmpty())
            c.replace(decimal, QStringLiteral("."));
        return QVariant(c.toDouble());
    }
    case ColType::Text:
        break;
    }
    return QVariant(f.text);
}

// Column names: the header's, else F1, F2, ...; an empty or repeated header
// name becomes F<position> so every column can be addressed. A name keeps no
// control character: it could be neither shown nor stand in a statement (a
// NUL ends its text).
QStringList columnNames(const QList<Row> &rows, bool header)
{
    int count = 0;
    if (header && !rows.isEmpty()) {
        count = int(rows.first().size());
    } else {
        for (const Row &r : rows)
            count = qMax(count, int(r.size()));
    }
    count = qMax(count, 1);
    QStringList names;
    QSet<QString> seen;
    for (int i = 0; i < count; ++i) {
        QString name;
        if (header && !rows.isEmpty() && i < rows.first().size())
            name = rows.first().at(i).text;
        name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
        name = name.trimmed();
        if (name.isEmpty() || seen.contains(name.toLower()))
            name = QLatin1Char('F') + QString::number(i + 1);
        seen.insert(name.toLower());
        names.append(name);
    }
    return names;
}

// A text file loaded into a table of a scratch database. The last file read
// stays loaded, so that the passes of an import run over the same file share
// one load; it is loaded again when its bytes or its description change.
struct LoadedFile
{
    QByteArray key; // path, description and a digest of the bytes
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Connection> c;
    // By lower-case column name: the value that made it a text column.
    QHash<QString, mDBHelper::TextFileValue> nonNumbers;
};

// Its scratch connection must close while the application still stands, so
// it is let go when the application ends, not at the program's exit.
LoadedFile &loadedFile()
{
    static LoadedFile *f = [] {
        qAddPostRoutine([] { loadedFile() = LoadedFile(); });
        return new LoadedFile;
    }();
    return *f;
}

// How a text file is to be read, as its section of Schema.ini says.
struct TextDescription
{
    bool header = false;
    QString format;
    QString decimal;
};

// A file name that cannot head a section of Schema.ini ("x[1].txt", a name
// outside Windows-1252) has no section there: its description is kept for
// the run instead, by the file's absolute path.
bool headsASection(const QString &fileName)
{
    const QString s = fileName.trimmed();
    return !s.isEmpty() && IniFile::canStore(s) && !s.contains(QLatin1Char(']'));
}

QHash<QString, TextDescription> &unsectionedDescriptions()
{
    static QHash<QString, TextDescription> d;
    return d;
}

TextDescription descriptionOf(const QString &folder, const QString &fileName)
{
    const QString path = QFileInfo(QDir(folder).filePath(fileName)).absoluteFilePath();
    if (!headsASection(fileName))
        return unsectionedDescriptions().value(path);
    const IniFile schema(QDir(folder).filePath(QStringLiteral("Schema.ini")));
    TextDescription d;
    d.header = schema.read(fileName, QStringLiteral("ColNameHeader"))
                   .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    d.format = schema.read(fileName, QStringLiteral("Format"));
    d.decimal = schema.read(fileName, QStringLiteral("DecimalSymbol"));
    return d;
}

// Loads the file as Schema.ini describes it into a table of a scratch
// database named as the file (or finds it loaded). The text is read by the
// program's one text decoder.
LoadedFile &loadTextFile(const QString &folder, const QString &fileName)
{
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw SedimoError::fileNotFound(path, kTextQuerySource);
    if (!file.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(path, kTextQuerySource);
    const QByteArray bytes = file.readAll();
    file.close();

    const TextDescription description = descriptionOf(folder, fileName);
    const bool header = description.header;
    const QChar sep = separatorOf(description.format);
    QString decimal = description.decimal;
    if (decimal.isEmpty())
        decimal = QStringLiteral(","); // the system's regional symbol

    const QByteArray key = QFileInfo(path).absoluteFilePath().toUtf8() + '\0' + (header ? "1" : "0") +
                           '\0' + QString(sep).toUtf8() + '\0' + decimal.toUtf8() + '\0' +
                           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    LoadedFile &loaded = loadedFile();
    if (loaded.key != key || !loaded.c) {
        loaded = LoadedFile();
        const QString text = mStringFunctions::decodeText(bytes);
        QList<int> lines;
        const QList<Row> rows = parseRows(text, sep, lines);
        const QStringList names = columnNames(rows, header);
        const int first = header ? 1 : 0;
        QList<ColType> types;
        QHash<QString, mDBHelper::TextFileValue> nonNumbers;
        for (int i = 0; i < names.size(); ++i) {
            int firstText = -1;
            types.append(columnType(rows, first, i, decimal, firstText));
            if (firstText >= 0)
                nonNumbers.insert(names.at(i).toLower(),
                                  {lines.at(firstText), rows.at(firstText).at(i).text.trimmed()});
        }

        auto scratch = std::make_unique<QTemporaryDir>();
        if (!scratch->isValid())
            throw SedimoError::fileAccess(scratch->path(), kTextQuerySource);
        const QString dbFile = scratch->filePath(QStringLiteral("textfile.db"));
        {
            QFile f(dbFile);
            if (!f.open(QIODevice::WriteOnly))
                throw SedimoError::fileAccess(dbFile, kTextQuerySource);
        }
        ConnectionParams params;
        params.kind = 0;
        params.mainFile = dbFile;
        auto conn = std::make_unique<Connection>(params);
        Connection &c = *conn;
        c.open();

        const QString table = quoteIdent(fileName);
        QStringList defs;
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) {
            const ColType t = types.at(i);
            defs.append(quoteIdent(names.at(i))
                        + (t == ColType::Integer ? QStringLiteral(" INTEGER")
                           : t == ColType::Real  ? QStringLiteral(" REAL")
                                                 : QStringLiteral(" TEXT")));
            marks.append(QStringLiteral("?"));
        }
        c.executeRaw(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
                     + QLatin1Char(')'));
        const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES (")
                               + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        {
            Transaction tx(c);
            for (int r = first; r < rows.size(); ++r) {
                QVariantList values;
                for (int i = 0; i < names.size(); ++i)
                    values.append(i < rows.at(r).size() ? valueOf(rows.at(r).at(i), types.at(i), decimal)
                                                        : valueOf(Field(), types.at(i), decimal));
                c.executeRaw(insert, values);
            }
            tx.commit();
        }
        loaded.dir = std::move(scratch);
        loaded.c = std::move(conn);
        loaded.key = key;
        loaded.nonNumbers = std::move(nonNumbers);
    }
    return loaded;
}

// Runs the statement over the loaded file and hands back its rows detached
// from the scratch database.
Recordset readTextFile(const QString &folder, const QString &fileName, const QString &statement,
                       const QVariantList &binds)
{
    Connection &c = *loadTextFile(folder, fileName).c;

    Recordset source = c.query(statement, binds);
    Recordset out = Recordset::disconnected();
    for (int i = 0; i < source.fieldCount(); ++i) {
        const FieldInfo &fi = source.fieldInfo(i);
        out.appendField(fi.name, fi.type, fi.definedSize);
    }
    out.open();
    if (source.recordCount() > 0) {
        source.moveFirst();
        while (!source.isEOF()) {
            out.addNew();
            for (int i = 0; i < source.fieldCount(); ++i)
                out.setValue(i, source.field(i));
            out.update();
            source.moveNext();
        }
        out.moveFirst();
    }
    source.close();
    return out;
}

} // namespace

namespace mDBHelper {

QString textFileStatement(const QString &fields, const QString &fileName, const QString &condition,
                          qint16 orderColumn)
{
    QString sql = QStringLiteral("Select ") + QStringLiteral(" ") + fields + QStringLiteral(" FROM ") + fileName;
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    if (orderColumn > 0)
        sql += QStringLiteral(" ORDER BY ") + QString::number(orderColumn);
    return sql;
}

Recordset queryTextFile(const QString &folder, const QString &fileName, qint16 orderColumn,
                        const QString &condition, const QString &format, const QString &decimalSymbol,
                        bool header, QString &modifier, const QString &fields,
                        const QVariantList &binds)
{
    modifier.clear();
    // The reader needs its folder before anything is written there.
    if (!QFileInfo(folder).isDir())
        throw SedimoError::fileNotFound(folder, kTextQuerySource);
    // The file's name is a quoted name in the statement: "Punkte(1).txt",
    // "O'Brien.txt" or "2024.txt" are no statement text.
    const QString statement =
        textFileStatement(fields, quoteIdent(fileName), condition, orderColumn);

    if (!headsASection(fileName)) {
        unsectionedDescriptions().insert(
            QFileInfo(QDir(folder).filePath(fileName)).absoluteFilePath(),
            {header, format, decimalSymbol});
        return readTextFile(folder, fileName, statement, binds);
    }
    const QString ini = QDir(folder).filePath(QStringLiteral("Schema.ini"));
    bool ok = true;
    ok = Module1::Write_INI(fileName, QStringLiteral("ColNameHeader"),
                            header ? QStringLiteral("True") : QStringLiteral("False"), ini) && ok;
    ok = Module1::Write_INI(fileName, QStringLiteral("Format"), format, ini) && ok;
    ok = Module1::Write_INI(fileName, QStringLiteral("DecimalSymbol"), decimalSymbol, ini) && ok;
    ok = Module1::Write_INI(fileName, QStringLiteral("MaxScanRows"), QStringLiteral("0"), ini) && ok;
    if (!ok) {
        DialogService::msgBox(QStringLiteral("Bitte kopieren Sie die Datei an einen Ort, in dem Sie Schreibzugriff haben.")
                                  + QStringLiteral("\r\n") + QStringLiteral("Versuchen Sie es dann erneut."),
                              MsgStyle::OKOnly, QStringLiteral("Kein Schreibzugriff in dem Ordner"));
        return Recordset();
    }
    return readTextFile(folder, fileName, statement, binds);
}

QString textFileColumn(const QString &name)
{
    return quoteIdent(name);
}

TextFileValue firstNonNumber(const QString &folder, const QString &fileName,
                             const QString &column)
{
    return loadTextFile(folder, fileName).nonNumbers.value(column.toLower());
}

QString buildOrClause(const QString &column, const QString &values)
{
    if (values.isEmpty())
        return QString();
    return column + QStringLiteral(" = ")
           + values.split(QLatin1Char(',')).join(QStringLiteral(" OR ") + column + QStringLiteral(" = "));
}

} // namespace mDBHelper
