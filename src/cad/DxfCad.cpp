/*
 * Loads an ASCII DXF file into a CadDrawing and acts on drawings held in memory. readDxf first
 * scans the file itself, then lets the dxflib reader run through it with a DxfCadReader as the
 * receiver. That receiver gets two interleaved streams, the raw groups and the finished items, and
 * shares state between them, so the order of the calls matters. After the reading, missing layers
 * are added and the boxes computed. The other methods split multiline texts into single lines,
 * pass a file to the desktop and register the backend.
 */
#include "DxfCad.h"

#include "DxfReaderLibrary.h"
#include "DxfReaderLoader.h"
#include "core/Cp1252.h"
#include "core/Module1_files.h"
#include "core/SedimoError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

// The one way out for each failure in readDxf, so a caller gets the same error code and the path
// whether a scan, the missing library or the reader was the cause.
[[noreturn]] void dxfCadRefuse(const QString &path)
{
    throw SedimoError(CadErrors::cannotOpen,
                      QStringLiteral("Die Zeichnung ") + path
                          + QStringLiteral(" kann nicht geöffnet werden."),
                      QStringLiteral("DxfCad"));
}

// dxflib reads binary files and cut files without complaint: only a text
// that opens with a section and ends with the end-of-file group is a drawing.
bool dxfCadLooksWhole(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A zero byte gives a binary file away. Otherwise the first two lines that are not blank must
    // be "0" and "SECTION"; trimming also takes off the carriage return of Windows line ends.
    const QByteArray head = f.read(256);
    if (head.contains('\0'))
        return false;
    QList<QByteArray> first;
    for (const QByteArray &line : head.split('\n')) {
        const QByteArray t = line.trimmed();
        if (!t.isEmpty())
            first << t;
        if (first.size() == 2)
            break;
    }
    if (first.size() < 2 || first[0] != "0" || first[1] != "SECTION")
        return false;
    const qint64 size = f.size();
    // A file shorter than 256 bytes is read from its start. The jump may land in the middle of a
    // line, which does no harm, as only the last two lines that are not blank count.
    f.seek(std::max<qint64>(0, size - 256));
    const QList<QByteArray> tail = f.read(256).split('\n');
    QList<QByteArray> last;
    for (auto it = tail.crbegin(); it != tail.crend() && last.size() < 2; ++it) {
        const QByteArray t = it->trimmed();
        // The lines are walked from the end, so prepending puts them back in file order: "0", then
        // "EOF".
        if (!t.isEmpty())
            last.prepend(t);
    }
    return last.size() == 2 && last[0] == "0" && last[1] == "EOF";
}

// dxflib sizes its arrays by the counts a drawing states (a light polyline's
// vertices, a spline's knots, control and fit points, a leader's vertices)
// before it reads a single one: each counted item needs at least one group
// of its own, a code line and a value line, so a count beyond a quarter of
// the file's bytes cannot be true and would only exhaust the memory.
bool dxfCadCountsFit(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The shortest group is four bytes: one character and a line end, twice. A file of 4000 bytes
    // thus holds at most 1000 groups, and a polyline that states 1001 vertices is refused.
    const qint64 bound = f.size() / 4;
    QByteArray entity;
    while (!f.atEnd()) {
        // Lines are taken in pairs, code then value. The pairing must not slip, or values would be
        // read as codes from there on; hence blank lines are not skipped here.
        const QByteArray code = f.readLine().trimmed();
        if (f.atEnd())
            break;
        const QByteArray value = f.readLine().trimmed();
        if (code == "0") {
            entity = value.toUpper();
            continue;
        }
        // The same code means different things in different entities, so a count is recognised
        // only together with the entity named by the last group 0.
        const bool counted =
            (entity == "LWPOLYLINE" && code == "90")
            || (entity == "SPLINE" && (code == "72" || code == "73" || code == "74"))
            || (entity == "LEADER" && code == "76");
        if (!counted)
            continue;
        // The leading digits as the library reads them; more digits than
        // any file holds are too many as well.
        qsizetype digits = value.startsWith('-') || value.startsWith('+') ? 1 : 0;
        const qsizetype start = digits;
        while (digits < value.size() && value.at(digits) >= '0' && value.at(digits) <= '9')
            ++digits;
        // A negative value or one without leading digits is not held against the bound.
        if (value.startsWith('-') || digits == start)
            continue;
        // The length is tested first: 18 digits always fit into 64 bits, so the conversion cannot
        // overflow.
        if (digits - start > 18 || value.mid(start, digits - start).toLongLong() > bound)
            return false;
    }
    return true;
}

// Builds the drawing from the reader's two streams. group() sees each raw group and reads
// attribute definitions and multileaders from them; item() receives the other entities as finished
// records. Entities go into the open block or, without one, into the model.
class DxfCadReader : public DxfReaderLibrary::Sink
{
public:
    CadDrawing drawing;

    void group(unsigned int code, const std::string &value) override
    {
        if (code == 0) {
            // dxflib reports an entity when the next one begins: the entity
            // a callback speaks of is the one before the last start.
            m_reported = m_started;
            m_reportedHandle = m_startedHandle;
            m_startedHandle.clear();
            m_started = QString::fromStdString(value).trimmed().toUpper();
            m_leader.reset();
            m_attdef.reset();
            if (m_started == QLatin1String("ATTDEF") && m_block) {
                // The entity is put into the block while still empty; the groups that follow fill
                // it through the shared pointer until the next group 0 lets go of it.
                m_attdef = newEntity(QStringLiteral("ATTDEF"),
                                     QStringLiteral("AcDbAttributeDefinition"));
                m_block->items.push_back(m_attdef);
            } else if (m_started == QLatin1String("MULTILEADER")) {
                // dxflib does not report multileaders: their groups are read
                // here.
                m_leader = newEntity(QStringLiteral("MULTILEADER"), QStringLiteral("AcDbMLeader"));
                // newEntity has no reported item to copy from at this point, so layer and colour
                // get starting values here, which groups 8 and 62 replace if present.
                m_leader->layer = QStringLiteral("0");
                m_leader->color = 256;
                // Counts the multileaders from 0 in the order of the file, whether they lie in a
                // block or in the model.
                m_leader->sourceIndex = m_leaders++;
                m_leaderInContext = false;
                m_leaderAttribute.clear();
                add(m_leader);
            }
            return;
        }
        const QString v = text(value);
        // Only the first group 5 of an entity counts as its handle.
        if (code == 5 && m_startedHandle.isEmpty())
            m_startedHandle = v.trimmed();
        // The handle has to come before the name within the record. The records must also be in
        // before the first multileader, since its group 344 is resolved at once.
        if (m_started == QLatin1String("BLOCK_RECORD")) {
            if (code == 2 && !m_startedHandle.isEmpty())
                m_blockRecords.insert(m_startedHandle, v);
            return;
        }
        if (m_leader) {
            readLeaderGroup(code, v);
            return;
        }
        if (!m_attdef)
            return;
        switch (code) {
        case 1: m_attdef->text = v; break;
        case 2: m_attdef->tag = v; break;
        case 5:
            m_attdef->handle = v.trimmed();
            // Remembered under its handle, because a multileader refers to the definition by
            // handle while blockValues is keyed by the entity's id.
            m_attdefByHandle.insert(m_attdef->handle, m_attdef->id);
            break;
        case 8: m_attdef->layer = v; break;
        case 10: m_attdef->insertion.x = v.toDouble(); break;
        case 20: m_attdef->insertion.y = v.toDouble(); break;
        case 30: m_attdef->insertion.z = v.toDouble(); break;
        case 62: m_attdef->color = v.toInt(); break;
        default: break;
        }
    }

    // A multileader's groups: its handle, layer and colour; outside its
    // context data the content kind (172), the block (344) and the values of
    // the block's attributes (330 the definition, 302 the value).
    void readLeaderGroup(unsigned int code, const QString &v)
    {
        if (code == 300) {
            m_leaderInContext = true;
            return;
        }
        // Groups within the context data are dropped up to the closing 301, so that codes used
        // there as well do not overwrite the fields read below.
        if (m_leaderInContext) {
            if (code == 301)
                m_leaderInContext = false;
            return;
        }
        switch (code) {
        case 5: m_leader->handle = v.trimmed(); break;
        case 8: m_leader->layer = v; break;
        case 62: m_leader->color = v.trimmed().toInt(); break;
        case 172: m_leader->content = qint16(v.trimmed().toInt()); break;
        // An unknown handle gives an empty name, and the attribute values that follow are then
        // ignored.
        case 344: m_leader->contentBlock = m_blockRecords.value(v.trimmed()); break;
        case 330:
            // A 330 that comes before the block is known does not name an attribute and is passed
            // over.
            if (!m_leader->contentBlock.isEmpty())
                m_leaderAttribute = v.trimmed();
            break;
        case 302:
            // A value belongs to the 330 just before it: 330 "2F" and then 302 "17" store "17"
            // under the id of the definition with handle 2F. The handle is cleared afterwards, so
            // a further 302 without its own 330 is not stored.
            if (!m_leaderAttribute.isEmpty() && m_attdefByHandle.contains(m_leaderAttribute))
                m_leader->blockValues.insert(m_attdefByHandle.value(m_leaderAttribute), v);
            m_leaderAttribute.clear();
            break;
        default: break;
        }
    }

    void variable(const std::string &key, const std::string &value) override
    {
        // The version has to arrive before the first text, as text() decodes each one on arrival.
        // "AC1015" gives 1015 and leaves the texts in Cp1252, as does a file that names no
        // version.
        if (key == "$ACADVER") {
            // AC1021 (2007) and later keep texts in UTF-8.
            const QString ver = QString::fromStdString(value).trimmed().toUpper();
            m_utf8 = ver.startsWith(QLatin1String("AC")) && ver.mid(2).toInt() >= 1021;
        }
    }

    void item(DxfReaderLibrary::Item kind, const DxfReaderLibrary::Data &data) override
    {
        using DxfReaderLibrary::Item;
        // Set for the length of this call only, so that newEntity can take over layer and colour.
        // Each case must end with break: a return would skip the reset at the end and leave a
        // pointer to data that may be gone.
        m_current = &data;
        switch (kind) {
        case Item::Layer: addLayer(data); break;
        case Item::Block:
            // From here on add() puts entities into this block, until EndBlock closes it.
            m_block = std::make_shared<CadModelBlock>(text(data.name));
            drawing.blocks.push_back(m_block);
            break;
        case Item::EndBlock: m_block.reset(); break;
        case Item::Insert: addInsert(data); break;
        case Item::Attribute: addAttribute(data); break;
        case Item::Text:
        case Item::MText: {
            const bool multi = kind == Item::MText;
            auto e = newEntity(multi ? QStringLiteral("MTEXT") : QStringLiteral("TEXT"),
                               multi ? QStringLiteral("AcDbMText") : QStringLiteral("AcDbText"));
            e->text = text(data.text);
            e->insertion = {data.x, data.y, data.z};
            add(e);
            break;
        }
        case Item::Line: {
            auto e = newEntity(QStringLiteral("LINE"), QStringLiteral("AcDbLine"));
            e->coordinates = {data.x, data.y, data.z, data.x2, data.y2, data.z2};
            add(e);
            break;
        }
        case Item::Circle: {
            auto e = newEntity(QStringLiteral("CIRCLE"), QStringLiteral("AcDbCircle"));
            e->insertion = {data.x, data.y, data.z};
            e->radius = data.radius;
            add(e);
            break;
        }
        case Item::Polyline: addPolyline(data); break;
        case Item::Vertex:
            // Vertices arrive one by one after their polyline and are appended as pairs, or as
            // triples for a 3D polyline. A vertex without an open polyline is ignored.
            if (m_polyline) {
                m_polyline->coordinates << data.x << data.y;
                if (m_triples)
                    m_polyline->coordinates << data.z;
            }
            break;
        case Item::EndEntity: m_polyline.reset(); break;
        }
        m_current = nullptr;
    }

    void addLayer(const DxfReaderLibrary::Data &data)
    {
        // A negative colour means that the layer is off, bit 1 of the flags that it is frozen:
        // colour -7 with flags 5 gives a layer that is off and frozen.
        drawing.layers.push_back(std::make_shared<CadModelLayer>(text(data.name), data.color >= 0,
                                                                 (data.flags & 1) != 0));
    }

    void addInsert(const DxfReaderLibrary::Data &data)
    {
        auto e = newEntity(QStringLiteral("INSERT"), QStringLiteral("AcDbBlockReference"));
        e->blockName = text(data.name);
        e->insertion = {data.x, data.y, data.z};
        e->scaleX = data.sx;
        e->scaleY = data.sy;
        e->rotation = data.angle;
        // Kept for the attributes, which are reported after their insert.
        m_lastInsert = e;
        add(e);
    }

    void addAttribute(const DxfReaderLibrary::Data &data)
    {
        auto e = newEntity(QStringLiteral("ATTRIB"), QStringLiteral("AcDbAttribute"));
        e->text = text(data.text);
        e->tag = text(data.tag);
        e->insertion = {data.x, data.y, data.z};
        e->handle = m_reportedHandle;
        // Counted even if there is no insert to take it, so the index stays the attribute's place
        // in the file.
        e->sourceIndex = m_attributeCount++;
        // An attribute hangs on its insert alone and is not listed in the model or block as an
        // entity of its own.
        if (m_lastInsert)
            m_lastInsert->attributes.push_back(e);
    }

    void addPolyline(const DxfReaderLibrary::Data &data)
    {
        // Both kinds of polyline arrive as the same item, so the type comes from the group stream.
        // Bit 8 is looked at only for the old kind: flags 9 there mean a closed 3D polyline.
        const bool light = m_reported == QLatin1String("LWPOLYLINE");
        const bool threeD = !light && (data.flags & 8) != 0;
        auto e = newEntity(light ? QStringLiteral("LWPOLYLINE") : QStringLiteral("POLYLINE"),
                           light    ? QStringLiteral("AcDbPolyline")
                           : threeD ? QStringLiteral("AcDb3dPolyline")
                                    : QStringLiteral("AcDb2dPolyline"));
        e->isClosed = (data.flags & 1) != 0;
        m_triples = threeD;
        m_polyline = e;
        add(e);
    }

private:
    QString text(const std::string &s) const
    {
        const QByteArray bytes = QByteArray::fromStdString(s);
        return m_utf8 ? QString::fromUtf8(bytes) : Cp1252::decode(bytes);
    }

    CadModelEntityPtr newEntity(const QString &type, const QString &name)
    {
        auto e = std::make_shared<CadModelEntity>();
        e->type = type;
        e->entityName = name;
        // One counter for the model, the blocks and the attributes, starting at 1, so no two
        // entities made by one reader share an id.
        e->id = ++m_nextId;
        // The layer and colour of the item the reader reports; a definition
        // or multileader read from the groups has its own.
        if (type != QLatin1String("ATTDEF") && m_current) {
            e->layer = text(m_current->layer);
            e->color = m_current->color;
        }
        return e;
    }

    void add(const CadModelEntityPtr &e)
    {
        if (m_block)
            m_block->items.push_back(e);
        else
            drawing.model.push_back(e);
    }

    bool m_utf8 = false;
    QString m_started, m_reported;
    QString m_startedHandle, m_reportedHandle;
    CadModelBlockPtr m_block;
    CadModelEntityPtr m_lastInsert, m_polyline, m_attdef, m_leader;
    // Block records by handle (a multileader names its block by one), and
    // attribute definitions' ids by handle.
    QHash<QString, QString> m_blockRecords;
    QHash<QString, qint64> m_attdefByHandle;
    bool m_leaderInContext = false;
    QString m_leaderAttribute;
    qint64 m_leaders = 0, m_attributeCount = 0;
    // The item being reported, while it is.
    const DxfReaderLibrary::Data *m_current = nullptr;
    bool m_triples = false;
    qint64 m_nextId = 0;
};

} // namespace

DxfCad::DxfCad(const QString &progID) : CadModelApplication(progID) {}

CadDrawing DxfCad::readDxf(const QString &path)
{
    // Both scans come before the library is given the file, because it would believe the counts
    // stated there. The second scan runs only if the first has passed.
    if (!dxfCadLooksWhole(path) || !dxfCadCountsFit(path))
        dxfCadRefuse(path);
    // Without the reader's library no drawing opens; the log says why.
    const DxfReaderLibrary::Reader read = DxfReaderLoader::reader();
    DxfCadReader reader;
    if (!read || !read(QFile::encodeName(path).constData(), &reader))
        dxfCadRefuse(path);
    // A layer that entities name but the table lacks is on and not frozen.
    auto known = [&reader](const QString &name) {
        for (const auto &l : std::as_const(reader.drawing.layers))
            if (l->name().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Only entities of the model are looked at, not those in blocks. Code that asks for an
    // entity's layer, as writebackLayerOf does, treats a missing one as an error.
    for (const CadModelEntityPtr &e : std::as_const(reader.drawing.model))
        if (!e->layer.isEmpty() && !known(e->layer))
            reader.drawing.layers.push_back(std::make_shared<CadModelLayer>(e->layer, true, false));
    reader.drawing.computeBoxes();
    // The drawing is a member of the local reader and not a local itself, so without std::move it
    // would be copied.
    return std::move(reader.drawing);
}

CadDrawing DxfCad::loadDrawing(const QString &path) { return readDxf(path); }

// Cuts the content at "\P" and strips each piece: "{\fArial;Grube}\P\{12\}" gives "Grube" and
// "{12}". An empty content gives one empty line, not an empty list.
QStringList DxfCad::mtextLines(const QString &content)
{
    // Codes with a value end at ";" (\f, \H, \C, ...), the others are one
    // letter (\L, \o, ...); "\\", "\{" and "\}" stand for their character.
    static const QRegularExpression codes(
        QStringLiteral("\\\\([ACcFfHhpQTW][^;]*;|[LlOoKkNn]|~|S[^;]*;)"));
    QStringList lines;
    for (QString part : content.split(QStringLiteral("\\P"))) {
        // The escaped characters are parked on control characters while codes and braces are
        // removed, and come back last. The double backslash goes first, so that in "\\{" the brace
        // is still seen as a plain one.
        part.replace(QStringLiteral("\\\\"), QStringLiteral("\x01"));
        part.replace(QStringLiteral("\\{"), QStringLiteral("\x02"));
        part.replace(QStringLiteral("\\}"), QStringLiteral("\x03"));
        // A stacked text such as "\S1/2;" goes as a whole, including its digits.
        part.remove(codes);
        part.remove(QLatin1Char('{'));
        part.remove(QLatin1Char('}'));
        part.replace(QLatin1Char('\x01'), QLatin1Char('\\'));
        part.replace(QLatin1Char('\x02'), QLatin1Char('{'));
        part.replace(QLatin1Char('\x03'), QLatin1Char('}'));
        lines << part;
    }
    return lines;
}

void DxfCad::runCommand(CadModelDocument &doc, const QString &command)
{
    if (command != QLatin1String("_EXPLODE\r_P\r"))
        CadModelApplication::runCommand(doc, command);
    // Works on the selection made before; without one nothing changes.
    const auto previous = doc.previousSelection();
    if (!previous)
        return;
    QVector<CadModelEntityPtr> &model = doc.drawing().model;
    for (const CadModelEntityPtr &m : previous->items()) {
        if (m->type != QLatin1String("MTEXT"))
            continue;
        // Found by pointer among the model's entities. One that lies elsewhere or has already been
        // split is not found and is skipped, so a second pass over the same selection adds
        // nothing.
        const qsizetype at = model.indexOf(m);
        if (at < 0)
            continue;
        QVector<CadModelEntityPtr> parts;
        for (const QString &line : mtextLines(m->text)) {
            // A copy, so each line keeps the properties of the multiline text, such as layer and
            // colour. Only type, name and text are replaced; the copied box was that of the whole
            // text and is marked as not valid.
            auto t = std::make_shared<CadModelEntity>(*m);
            t->type = QStringLiteral("TEXT");
            t->entityName = QStringLiteral("AcDbText");
            t->text = line;
            t->hasBox = false;
            parts << t;
        }
        // The lines take the place of the text they came from: with two lines in M, the model A,
        // M, B becomes A, first line, second line, B.
        model.remove(at);
        for (qsizetype i = 0; i < parts.size(); ++i)
            model.insert(at + i, parts[i]);
        doc.changed = true;
    }
    // Once at the end, when all the new lines are in the model without a box.
    doc.drawing().computeBoxes();
}

// A document whose path has neither ending is silently not shown.
void DxfCad::showDocument(CadModelDocument &doc)
{
    const QString path = doc.FullName();
    if (path.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive))
        Module1::openDocumentQuietly(path);
}

void DxfCad::registerBackend()
{
    // The function answers for two ProgIDs, in any case of letters, and returns a null pointer for
    // others. Each matching call makes an application of its own.
    CadConnector::registerBackend([](const QString &progID) -> CadApplicationPtr {
        if (progID.compare(QLatin1String("AutoCAD.Application"), Qt::CaseInsensitive) == 0
            || progID.compare(QLatin1String("NanoCAD.Application"), Qt::CaseInsensitive) == 0) {
            // Started, the program shows an empty drawing, which the batch
            // runs open their drawings in.
            auto app = std::make_shared<DxfCad>(progID);
            app->openBlank(QStringLiteral("Drawing1.dwg"));
            return app;
        }
        return {};
    });
}
