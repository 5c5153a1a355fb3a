// Writing a DXF drawing back: the file is copied group by group, and only
// the values the drawing changed in memory are written anew (a renamed
// layer's table entry and every group 8 naming it, a changed attribute's
// text, a multileader's changed block attribute values), with a table entry
// for each added layer. What the reader does not know is never lost.

#include "DxfCad.h"

#include "core/Cp1252.h"
#include "core/OutputFile.h"
#include "core/SedimoError.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace {

// One group of the file: its code line and value line as they stand.
struct DxfSaveGroup
{
    QByteArray codeLine, valueLine;
    int code = -1;
};

class DxfSaveText
{
public:
    explicit DxfSaveText(bool utf8) : m_utf8(utf8) {}
    QString decode(const QByteArray &raw) const
    {
        return m_utf8 ? QString::fromUtf8(raw) : Cp1252::decode(raw);
    }
    // A value is one line of the file: a line break in it (CR LF, LF or CR)
    // or any other control character would end the value early and make
    // the rest of it groups of its own, so each becomes a blank.
    QByteArray encode(const QString &text) const
    {
        QString line;
        line.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                continue;
            line += c.unicode() < 0x20 || c.unicode() == 0x7f ? QLatin1Char(' ') : c;
        }
        return m_utf8 ? line.toUtf8() : Cp1252::encode(line);
    }

private:
    bool m_utf8;
};

QByteArray dxfSaveStripCr(const QByteArray &line)
{
    return line.endsWith('\r') ? line.left(line.size() - 1) : line;
}

// What the drawing changed, keyed as the file names it.
struct DxfSaveChanges
{
    QHash<QString, QString> renamed; // old name (upper case) -> new name
    QStringList added;
    QHash<QString, QString> attributes; // ATTRIB handle or "#ordinal" -> text
    // MULTILEADER handle or "#ordinal" -> (definition handle -> value)
    QHash<QString, QHash<QString, QString>> leaders;
};

QString dxfSaveKey(const CadModelEntity &e)
{
    return e.handle.isEmpty() ? QStringLiteral("#") + QString::number(e.sourceIndex) : e.handle;
}

DxfSaveChanges dxfSaveCollect(const CadModelDocument &doc)
{
    DxfSaveChanges c;
    const CadDrawing &d = doc.drawing();
    for (const auto &l : d.layers) {
        if (l->added())
            c.added << l->name();
        else if (l->renamed())
            c.renamed.insert(l->fileName().toUpper(), l->name());
    }
    QHash<qint64, QString> definitionHandles;
    for (const auto &b : d.blocks)
        for (const auto &e : b->items)
            if (e->type == QLatin1String("ATTDEF"))
                definitionHandles.insert(e->id, e->handle);
    const auto collect = [&](const CadModelEntityPtr &e) {
        for (const auto &a : e->attributes)
            if (a->dirty)
                c.attributes.insert(dxfSaveKey(*a), a->text);
        if (e->dirty && e->type == QLatin1String("MULTILEADER")) {
            QHash<QString, QString> values;
            for (auto it = e->blockValues.cbegin(); it != e->blockValues.cend(); ++it)
                if (!definitionHandles.value(it.key()).isEmpty())
                    values.insert(definitionHandles.value(it.key()), it.value());
            c.leaders.insert(dxfSaveKey(*e), values);
        }
    };
    for (const auto &e : d.model)
        collect(e);
    for (const auto &b : d.blocks)
        for (const auto &e : b->items)
            collect(e);
    return c;
}

QByteArray dxfSaveCode(int code)
{
    return QByteArray::number(code).rightJustified(3, ' ');
}

} // namespace

QByteArray DxfCad::rewriteDxf(const QByteArray &original, const CadModelDocument &doc)
{
    const DxfSaveChanges changes = dxfSaveCollect(doc);
    // The lines as groups; a line break of the file's own kind is kept.
    const bool crlf = original.contains("\r\n");
    QList<QByteArray> lines = original.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QVector<DxfSaveGroup> groups;
    groups.reserve(lines.size() / 2 + 1);
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        DxfSaveGroup g{lines[i], lines[i + 1], -1};
        bool ok = false;
        g.code = dxfSaveStripCr(g.codeLine).trimmed().toInt(&ok);
        if (!ok)
            throw SedimoError::invalidArgument(QStringLiteral("DxfCad"));
        groups << g;
    }
    const QByteArray odd = lines.size() % 2 ? lines.last() : QByteArray();

    // The header first: the version (how texts are encoded), the next free
    // handle, and whether the file has handles at all.
    bool utf8 = false;
    qsizetype seedAt = -1;
    for (qsizetype i = 0; i + 1 < groups.size(); ++i) {
        if (groups[i].code != 9)
            continue;
        const QByteArray name = dxfSaveStripCr(groups[i].valueLine).trimmed();
        if (name == "$ACADVER") {
            const QByteArray ver = dxfSaveStripCr(groups[i + 1].valueLine).trimmed().toUpper();
            utf8 = ver.startsWith("AC") && ver.mid(2).toInt() >= 1021;
        } else if (name == "$HANDSEED") {
            seedAt = i + 1;
        }
    }
    const DxfSaveText text(utf8);
    bool seedOk = false;
    qulonglong seed =
        seedAt >= 0 ? dxfSaveStripCr(groups[seedAt].valueLine).trimmed().toULongLong(&seedOk, 16)
                    : 0;
    const bool handles = seedOk;

    QByteArray out;
    out.reserve(original.size() + 256 * (changes.added.size() + 1));
    const QByteArray eol = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const auto put = [&](const QByteArray &line) {
        out += line;
        out += '\n';
    };
    const auto putGroup = [&](int code, const QByteArray &value) {
        out += dxfSaveCode(code) + eol + value + eol;
    };
    const auto newValue = [&](const DxfSaveGroup &g, const QString &value) {
        put(g.codeLine);
        put(text.encode(value) + (g.valueLine.endsWith('\r') ? QByteArrayLiteral("\r") : ""));
    };

    QByteArray section, table, entity, previousZero;
    QString handle;
    qint64 attributeOrdinal = -1, leaderOrdinal = -1;
    QString layerTableHandle;
    bool inContext = false, sawBlockContent = false;
    QString pendingDefinition;
    QSet<QString> leaderWritten;
    qint64 attributeIndex = 0;
    const QHash<QString, QString> *leaderValues = nullptr;
    // A multileader's changed values that it held no group for go in before
    // its closing groups.
    const auto flushLeader = [&] {
        if (!leaderValues)
            return;
        for (auto it = leaderValues->cbegin(); it != leaderValues->cend(); ++it) {
            if (leaderWritten.contains(it.key()))
                continue;
            putGroup(330, it.key().toLatin1());
            putGroup(177, QByteArray::number(attributeIndex++));
            putGroup(44, "1.0");
            putGroup(302, text.encode(it.value()));
            leaderWritten.insert(it.key());
        }
    };
    qulonglong nextHandle = seed;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const DxfSaveGroup &g = groups[i];
        const QByteArray raw = dxfSaveStripCr(g.valueLine);
        if (g.code == 0) {
            flushLeader();
            leaderValues = nullptr;
            const QByteArray kind = raw.trimmed().toUpper();
            if (kind == "ENDTAB" && table == "LAYER") {
                for (const QString &name : changes.added) {
                    putGroup(0, "LAYER");
                    if (handles) {
                        putGroup(5, QByteArray::number(nextHandle++, 16).toUpper());
                        if (!layerTableHandle.isEmpty())
                            putGroup(330, layerTableHandle.toLatin1());
                        putGroup(100, "AcDbSymbolTableRecord");
                        putGroup(100, "AcDbLayerTableRecord");
                    }
                    putGroup(2, text.encode(name));
                    putGroup(70, "0");
                    putGroup(62, "7");
                    putGroup(6, "CONTINUOUS");
                }
            }
            if (kind == "ENDTAB")
                table.clear();
            if (kind == "ENDSEC")
                section.clear();
            previousZero = kind;
            entity = kind;
            handle.clear();
            inContext = false;
            sawBlockContent = false;
            pendingDefinition.clear();
            if (kind == "ATTRIB")
                ++attributeOrdinal;
            if (kind == "MULTILEADER") {
                ++leaderOrdinal;
                leaderWritten.clear();
                attributeIndex = 0;
            }
            put(g.codeLine);
            put(g.valueLine);
            continue;
        }
        if (g.code == 2 && previousZero == "SECTION") {
            section = raw.trimmed().toUpper();
            previousZero.clear();
        } else if (g.code == 2 && previousZero == "TABLE") {
            table = raw.trimmed().toUpper();
            previousZero.clear();
        }
        if (g.code == 5 && handle.isEmpty()) {
            handle = QString::fromLatin1(raw.trimmed());
            if (entity == "TABLE" && table == "LAYER")
                layerTableHandle = handle;
            if (entity == "MULTILEADER") {
                const auto it = changes.leaders.constFind(handle);
                leaderValues = it == changes.leaders.cend() ? nullptr : &*it;
            }
        }
        if (entity == "MULTILEADER" && !leaderValues && handle.isEmpty()) {
            const auto it =
                changes.leaders.constFind(QStringLiteral("#") + QString::number(leaderOrdinal));
            leaderValues = it == changes.leaders.cend() ? nullptr : &*it;
        }
        // The new next free handle, once the added layers have theirs.
        if (i == seedAt && handles && !changes.added.isEmpty()) {
            newValue(g, QString::number(seed + qulonglong(changes.added.size()), 16).toUpper());
            continue;
        }
        // Only the groups that can hold a changed value are decoded.
        const bool named = g.code == 1 || g.code == 2 || g.code == 8 || g.code == 177 ||
                           g.code == 302 || g.code == 330;
        const QString value = named ? text.decode(raw) : QString();
        if (g.code == 2 && section == "TABLES" && table == "LAYER" && entity == "LAYER") {
            const auto it = changes.renamed.constFind(value.toUpper());
            if (it != changes.renamed.cend()) {
                newValue(g, *it);
                continue;
            }
        }
        if (g.code == 8) {
            const auto it = changes.renamed.constFind(value.toUpper());
            if (it != changes.renamed.cend()) {
                newValue(g, *it);
                continue;
            }
        }
        if (entity == "ATTRIB" && g.code == 1) {
            const QString key = handle.isEmpty()
                                    ? QStringLiteral("#") + QString::number(attributeOrdinal)
                                    : handle;
            const auto it = changes.attributes.constFind(key);
            if (it != changes.attributes.cend()) {
                newValue(g, *it);
                continue;
            }
        }
        if (entity == "MULTILEADER") {
            if (g.code == 300)
                inContext = true;
            else if (g.code == 301 && inContext)
                inContext = false;
            else if (!inContext) {
                if (g.code == 344)
                    sawBlockContent = true;
                else if (g.code == 330 && sawBlockContent)
                    pendingDefinition = value.trimmed();
                else if (g.code == 177)
                    attributeIndex = qMax<qint64>(attributeIndex, value.trimmed().toLongLong() + 1);
                else if (g.code == 302 && !pendingDefinition.isEmpty()) {
                    const QString definition = pendingDefinition;
                    pendingDefinition.clear();
                    if (leaderValues && leaderValues->contains(definition)) {
                        leaderWritten.insert(definition);
                        newValue(g, leaderValues->value(definition));
                        continue;
                    }
                } else if (g.code == 294 && sawBlockContent) {
                    flushLeader();
                }
            }
        }
        put(g.codeLine);
        put(g.valueLine);
    }
    if (!odd.isEmpty())
        out += odd;
    else if (out.endsWith('\n') && !original.endsWith('\n'))
        out.chop(1);
    return out;
}

void DxfCad::saveDrawing(CadModelDocument &doc, const QString &path, qint16 type)
{
    // Only the drawing's own file is written: a DWG (or any other type) has
    // no writer here.
    if (!path.isEmpty() && (path != doc.FullName() || type != 0))
        CadModelApplication::saveDrawing(doc, path, type);
    const QString file = doc.FullName();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(file, QStringLiteral("DxfCad"));
    const QByteArray original = in.readAll();
    in.close();
    OutputFile::writeWhole(file, rewriteDxf(original, doc), OutputFile::Earlier::Replace,
                           QStringLiteral("DxfCad"));
}
