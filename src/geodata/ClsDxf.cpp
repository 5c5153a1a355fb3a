/*
 * Turns drawing calls into DXF text lines and delivers them as a finished file. Opening creates a
 * temporary file and writes the section start; each entity method then writes its header through
 * head() and its group code and value pairs through PrintDevice, groupCode or plainLine into one
 * shared byte buffer. The buffer spills into the temporary file as it grows, and closing adds the
 * end marks and copies the temporary file to the output name. Polylines, solids and nets take
 * their vertices from a shared point list that is filled beforehand with XPointAdd. Layer, colour,
 * line type, radius, angles and text height are public fields read at the moment an entity is
 * written, so they must be set before the call.
 */
#include "ClsDxf.h"

#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/OutputFile.h"
#include "core/SedimoError.h"
#include "core/mHelper.h"
#include "core_ui/cFileOpenSave.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// In bytes (65536): the buffer size at which lines go to the temporary file, and also the chunk
// size of the copy in finish().
constexpr int FlushAt = 1 << 16;

QString dxfSource() { return QStringLiteral("ClsDxf"); }

void notOpen()
{
    DialogService::msgBox(
        QStringLiteral("Dxf-Dialog nicht eröffnet, setzen Sie zuerst OpenDxf auf True"),
        MsgStyle::OKOnly, mHelper::appTitle());
}

void noName()
{
    DialogService::msgBox(
        QStringLiteral("Name nicht gesetzt, Datei kann nicht gespeichert werden "),
        MsgStyle::OKOnly | MsgStyle::Critical, QStringLiteral("DXF - Fehler"));
}

SedimoError writeError()
{
    return SedimoError(52, QStringLiteral("Dateiname oder -nummer falsch"), dxfSource());
}

} // namespace

ClsDxf::ClsDxf() = default;

// A writer released while open leaves no file of the output name: the
// temporary file goes with it.
ClsDxf::~ClsDxf() = default;

// Without a calling form this returns DXFFilename, which may be empty. A cancelled dialog also
// gives an empty name, so callers have to test for it.
QString ClsDxf::askName(const QString &filter)
{
    if (!AufrufendeForm)
        return DXFFilename;
    cFileOpenSave dialog;
    dialog.setFilter(filter + QStringLiteral("|alle Dateien|*.*"));
    dialog.setDialogTitle(QStringLiteral("Datei wählen"));
    dialog.setFilename(QString());
    if (!dialog.FileShowSave(false))
        return QString();
    return dialog.Filename();
}

// A cancelled dialog leaves the name empty, so the next call asks again.
QString ClsDxf::XName()
{
    if (m_name.isEmpty())
        m_name = askName(QStringLiteral("DXF Datei (*.dxf) | *.dxf"));
    return m_name;
}

void ClsDxf::setXName(const QString &fname)
{
    // The existing file is only told about here: the close replaces it in
    // one step, so a writer that fails or is released first keeps it.
    if (!fname.isEmpty() && QFileInfo::exists(fname))
        DialogService::msgBox(QStringLiteral("Datei besteht schon und wird überschrieben!"),
                              MsgStyle::OKCancel | MsgStyle::Information,
                              QStringLiteral("DXF - Erstellen"));
    m_name = fname;
}

// True opens and false closes. Closing a writer that is not open does nothing, while opening one
// that is already open shows a message and keeps the running drawing. The point list is not
// touched here, so points left from an earlier drawing are still there after reopening.
void ClsDxf::setXOpen(bool Whatstodo)
{
    if (Whatstodo) {
        if (m_open) {
            DialogService::msgBox(QStringLiteral("Dxf-Dialog ist bereits eröffnet!"),
                                  MsgStyle::OKOnly | MsgStyle::Information,
                                  QStringLiteral("DXF-Fehler"));
            return;
        }
        if (m_name.isEmpty())
            m_name = askName(QStringLiteral("*.dxf|*.dxf"));
        if (m_name.isEmpty()) {
            noName();
            return;
        }
        // Held locally until the open has succeeded, so a failure returns with m_temp and m_open
        // unchanged.
        auto temp = std::make_unique<QTemporaryFile>(mHelper::dataFolder() +
                                                     QStringLiteral("/Dxf_XXXXXX.tmp"));
        if (!temp->open()) {
            DialogService::msgBox(QStringLiteral("Fehler beim Öffnen der DXF-Datei"),
                                  MsgStyle::OKOnly, mHelper::appTitle());
            DialogService::msgBox(
                QStringLiteral("Dxf-Dialog kann nicht eröffnet werden! Schließen Sie einige Dateien "),
                MsgStyle::OKOnly | MsgStyle::Information, QStringLiteral("DXF-Fehler"));
            return;
        }
        m_temp = std::move(temp);
        // Lines left over from an earlier session that did not finish must not run into the new
        // drawing.
        m_buffer.clear();
        // Has to be set before the first PrintDevice, which throws while the writer is closed.
        m_open = true;
        PrintDevice(QStringLiteral(" 0"));
        PrintDevice(QStringLiteral("SECTION"));
        PrintDevice(QStringLiteral(" 2"));
        PrintDevice(QStringLiteral("ENTITIES"));
        return;
    }
    if (!m_open)
        return;
    // The name can have been emptied with setXName after the opening. There is then no target, so
    // the drawing is dropped together with its temporary file.
    if (m_name.isEmpty()) {
        noName();
        m_open = false;
        m_temp.reset();
        return;
    }
    finish();
}

void ClsDxf::finish()
{
    // The end marks go out while m_open is still true, because PrintDevice refuses lines
    // afterwards.
    PrintDevice(QStringLiteral(" 0"));
    PrintDevice(QStringLiteral("ENDSEC"));
    PrintDevice(QStringLiteral(" 0"));
    PrintDevice(QStringLiteral("EOF"));
    // Cleared before the steps that can fail, so an error on the way leaves the writer closed.
    // flush() still works because it looks at m_temp and not at m_open.
    m_open = false;
    flush();
    // Taken over after the flush, which needs m_temp. As a local, the temporary file is removed on
    // leaving the function, by an exception too.
    std::unique_ptr<QTemporaryFile> temp = std::move(m_temp);
    // An old drawing of the name goes to the trash only at the commit, when
    // the new one is complete.
    OutputFile out(m_name, OutputFile::Earlier::ToTrash, dxfSource());
    if (!temp->flush() || !temp->seek(0))
        out.fail();
    while (!temp->atEnd()) {
        // Inside the loop the end is not yet reached, so an empty chunk means the read failed.
        const QByteArray chunk = temp->read(FlushAt);
        if (chunk.isEmpty())
            out.fail();
        out.write(chunk);
    }
    out.write(QByteArrayLiteral("\r\n"));
    out.commit();
}

// Does nothing on an empty buffer or without a temporary file. A short write counts as a failure,
// and the buffer is emptied in that case as well, so the same lines are not written a second time.
void ClsDxf::flush()
{
    if (m_buffer.isEmpty() || !m_temp)
        return;
    const qint64 written = m_temp->write(m_buffer);
    const bool ok = written == m_buffer.size();
    m_buffer.resize(0); // keeps its capacity for the next lines
    if (!ok)
        throw SedimoError::fileAccess(m_temp->fileName(), dxfSource());
}

// Example: "Kies, fein, nass" becomes "KIES. FEIN, NASS", since just the first comma is replaced.
// CR LF is replaced ahead of the single characters so that a pair gives one blank instead of two.
QString ClsDxf::lineText(const QString &text)
{
    QString line = text;
    // A break inside a value would end its line early and shift every group
    // code after it; a typed name or label keeps its words on one line.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int comma = line.indexOf(QLatin1Char(','));
    if (comma >= 0)
        line[comma] = QLatin1Char('.');
    // Letter by letter, so "ß" stays one letter (a whole-text upper case
    // writes "SS").
    for (QChar &c : line)
        c = c.toUpper();
    return line;
}

namespace {

// Numbers and group codes (most of the lines) are already as they stand in
// the file: copied as they are.
bool dxfLineIsPlain(const QString &text)
{
    // Must reject every character that lineText() would change or that needs encoding. If
    // lineText() gets a new replacement, its character has to be added here, or plain lines will
    // skip it.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u == u',' || u == u'\r' || u == u'\n' || (u >= u'a' && u <= u'z'))
            return false;
    }
    return true;
}

void copyDxfPlainLine(const QString &text, char *out)
{
    // The narrowing to char holds for ASCII, so dxfLineIsPlain() has to be asked first. The target
    // needs room for text.size() bytes.
    for (QChar c : text)
        *out++ = char(c.unicode());
}

} // namespace

QByteArray ClsDxf::lineBytes(const QString &text)
{
    if (!dxfLineIsPlain(text))
        return Cp1252::encode(lineText(text));
    QByteArray bytes(text.size(), Qt::Uninitialized);
    copyDxfPlainLine(text, bytes.data());
    return bytes;
}

// Appends the bytes plus CR LF to the buffer without any conversion; the text needs no terminating
// zero.
void ClsDxf::plainLine(const char *text, qsizetype length)
{
    if (!m_open || !m_temp)
        throw writeError();
    const qsizetype at = m_buffer.size();
    m_buffer.resize(at + length + 2);
    // Taken after the resize, which may move the data.
    char *out = m_buffer.data() + at;
    std::memcpy(out, text, std::size_t(length));
    out[length] = '\r';
    out[length + 1] = '\n';
    if (m_buffer.size() >= FlushAt)
        flush();
}

void ClsDxf::PrintDevice(const QString &Text)
{
    if (!m_open || !m_temp)
        throw writeError();
    // Text that needs changing takes the slower way through lineText() and the encoder;
    // plainLine() then adds the line end and checks the buffer size. The code below does the same
    // work in place for plain text, without an intermediate array.
    if (!dxfLineIsPlain(Text)) {
        const QByteArray line = Cp1252::encode(lineText(Text));
        plainLine(line.constData(), line.size());
        return;
    }
    const qsizetype at = m_buffer.size();
    m_buffer.resize(at + Text.size() + 2);
    char *out = m_buffer.data() + at;
    copyDxfPlainLine(Text, out);
    out[Text.size()] = '\r';
    out[Text.size() + 1] = '\n';
    if (m_buffer.size() >= FlushAt)
        flush();
}

void ClsDxf::PrintDevice(DxfFixed value)
{
    char text[DxfFixed::kTextSize];
    plainLine(text, value.write(text));
}

void ClsDxf::PrintDevice(qint16 value) { groupCode(value); }

void ClsDxf::groupCode(int code)
{
    // Room for the longest int, "-2147483648" with 11 characters.
    char text[12];
    plainLine(text, std::to_chars(text, text + sizeof text, code).ptr - text);
}

// Guard of the point list methods: while closed it shows a message and returns false, whereas
// writing a line while closed throws.
bool ClsDxf::pointsUsable()
{
    if (m_open)
        return true;
    notOpen();
    return false;
}

void ClsDxf::XPointAdd(DxfFixed x, DxfFixed y, DxfFixed z, DxfFixed sb, DxfFixed eb)
{
    if (!pointsUsable())
        return;
    // The counter is not reset by XPointNew or by reopening, so an Id is not given again to a
    // later point and keys stay distinct.
    ++m_counter;
    m_points.append(PlinePoint{m_counter, x, y, z, sb, eb});
}

// Compares texts, so "1" finds Id 1 but "01" does not. Ids stay with their points while positions
// move up: after removing position 1 of three new points, key "2" is found at position 1.
int ClsDxf::positionOf(const QString &key) const
{
    for (int i = 0; i < m_points.size(); ++i)
        if (QString::number(m_points.at(i).Id) == key)
            return i;
    throw SedimoError::invalidArgument(dxfSource());
}

std::optional<PlinePoint> ClsDxf::XPointItem(int position)
{
    if (!pointsUsable())
        return std::nullopt;
    if (position < 1 || position > m_points.size())
        throw SedimoError::invalidArgument(dxfSource());
    return m_points.at(position - 1);
}

std::optional<PlinePoint> ClsDxf::XPointItem(const QString &key)
{
    if (!pointsUsable())
        return std::nullopt;
    return m_points.at(positionOf(key));
}

qint32 ClsDxf::XPointCount()
{
    if (!pointsUsable())
        return 0;
    return qint32(m_points.size());
}

void ClsDxf::XPointRemove(int position)
{
    if (!pointsUsable())
        return;
    if (position < 1 || position > m_points.size())
        throw SedimoError::invalidArgument(dxfSource());
    m_points.removeAt(position - 1);
}

void ClsDxf::XPointRemove(const QString &key)
{
    if (!pointsUsable())
        return;
    m_points.removeAt(positionOf(key));
}

void ClsDxf::XPointNew() { m_points.clear(); }

// Starts an entity or a vertex: type, layer (group 8) and, if set, colour (group 62). It must come
// first, as the group 0 line ends the previous entity.
void ClsDxf::head(const QString &entity)
{
    PrintDevice(QStringLiteral(" 0"));
    PrintDevice(entity);
    if (Layer.isEmpty())
        Layer = QStringLiteral("0");
    PrintDevice(QStringLiteral("8"));
    // The encoded layer line is rebuilt only when there is none yet or the layer has changed.
    if (m_layerLine.isNull() || Layer != m_layerText) {
        m_layerLine = lineBytes(Layer);
        m_layerText = Layer;
    }
    plainLine(m_layerLine.constData(), m_layerLine.size());
    if (Color.userType() == QMetaType::Short) {
        PrintDevice(QStringLiteral("62"));
        PrintDevice(Color.value<qint16>());
    }
}

// Y and Z codes follow from the X code in steps of ten: group 10 writes 10, 20, 30 and group 11
// writes 11, 21, 31.
void ClsDxf::coordinates(int group, DxfFixed x, DxfFixed y, DxfFixed z)
{
    groupCode(group);
    PrintDevice(x);
    groupCode(group + 10);
    PrintDevice(y);
    groupCode(group + 20);
    PrintDevice(z);
}

void ClsDxf::lineType()
{
    if (LineType.isEmpty())
        return;
    PrintDevice(QStringLiteral("6"));
    PrintDevice(LineType);
}

void ClsDxf::XLine(DxfFixed x, DxfFixed y, DxfFixed z, DxfFixed x1, DxfFixed Y1, DxfFixed z1)
{
    head(QStringLiteral("LINE"));
    lineType();
    coordinates(10, x, y, z);
    coordinates(11, x1, Y1, z1);
}

void ClsDxf::XPoint(DxfFixed x, DxfFixed y, DxfFixed z)
{
    head(QStringLiteral("POINT"));
    coordinates(10, x, y, z);
}

void ClsDxf::XCircle(DxfFixed x, DxfFixed y, DxfFixed z)
{
    head(QStringLiteral("CIRCLE"));
    lineType();
    coordinates(10, x, y, z);
    PrintDevice(QStringLiteral(" 40"));
    PrintDevice(Radius);
}

// Unlike the line, point, circle and text methods, which throw while closed, this one shows the
// message and returns.
void ClsDxf::XArc(DxfFixed x, DxfFixed y, DxfFixed z)
{
    if (!pointsUsable())
        return;
    head(QStringLiteral("ARC"));
    lineType();
    coordinates(10, x, y, z);
    PrintDevice(QStringLiteral(" 40"));
    PrintDevice(Radius);
    PrintDevice(QStringLiteral("50"));
    PrintDevice(S_Angle);
    PrintDevice(QStringLiteral("51"));
    PrintDevice(E_Angle);
}

void ClsDxf::XText(const QString &txt, DxfFixed x, DxfFixed y, DxfFixed z)
{
    // PrintDevice writes upper case, so the file gets TEXT, and the label itself is changed the
    // same way.
    head(QStringLiteral("Text"));
    PrintDevice(QStringLiteral(" 1"));
    PrintDevice(txt);
    coordinates(10, x, y, z);
    PrintDevice(QStringLiteral(" 40"));
    PrintDevice(TextHeight);
    PrintDevice(QStringLiteral("50"));
    PrintDevice(TextAngle);
}

// Writes the whole point list as a POLYLINE with one VERTEX per point, closed by SEQEND. An empty
// list, or a closed writer, for which XPointCount() returns 0, writes nothing.
void ClsDxf::XPline(qint32 PFlag, const std::optional<QVariant> &HoldPoints)
{
    if (XPointCount() == 0)
        return;
    head(QStringLiteral("POLYLINE"));
    // Group 66 with 1 announces that vertices follow; the zero point below is the placeholder that
    // the format expects in the header.
    PrintDevice(QStringLiteral("66"));
    PrintDevice(QStringLiteral("1"));
    lineType();
    coordinates(10, DxfFixed(), DxfFixed(), DxfFixed());
    if (PFlag != 0) {
        PrintDevice(QStringLiteral("70"));
        PrintDevice(QString::number(PFlag));
    }
    for (const PlinePoint &p : std::as_const(m_points)) {
        head(QStringLiteral("VERTEX"));
        coordinates(10, p.x, p.y, p.z);
        PrintDevice(QStringLiteral("40"));
        PrintDevice(p.sb);
        PrintDevice(QStringLiteral("41"));
        PrintDevice(p.eb);
    }
    if (!HoldPoints)
        XPointNew();
    head(QStringLiteral("SEQEND"));
}

// Fewer than three points write nothing and stay in the list.
void ClsDxf::XSolid(const std::optional<QVariant> &HoldPoints)
{
    const qint32 n = XPointCount();
    if (n < 3)
        return;
    head(QStringLiteral("Solid"));
    for (int i = 0; i < m_points.size(); ++i) {
        const PlinePoint &p = m_points.at(i);
        // The index selects the corner's group: points 0, 1, 2 go to 10, 11, 12.
        coordinates(10 + i, p.x, p.y, p.z);
    }
    // A solid has four corners, so a triangle repeats its third point as the fourth, under 13, 23,
    // 33.
    if (n == 3) {
        const PlinePoint &p = m_points.at(2);
        coordinates(13, p.x, p.y, p.z);
    }
    if (!HoldPoints)
        XPointNew();
}

// Writes a polyface mesh: first all points as vertices, then a strip of triangles in which each
// face shares two points with the one before. The arrays are appended to the point list, so points
// already there count as the first vertices.
void ClsDxf::XNet(const QVector<DxfFixed> &x, const QVector<DxfFixed> &y,
                  const QVector<DxfFixed> &z)
{
    for (int i = 1; i < x.size(); ++i) {
        if (i >= y.size() || i >= z.size())
            throw SedimoError::outOfRange(dxfSource());
        XPointAdd(x.at(i), y.at(i), z.at(i));
    }
    const qint32 n = XPointCount();
    if (n == 0)
        return;
    head(QStringLiteral("POLYLINE"));
    PrintDevice(QStringLiteral("66"));
    PrintDevice(QStringLiteral("1"));
    // Flag 64 marks the polyface mesh; 71 and 72 carry the number of vertices and of faces. Four
    // points give 4 and 2.
    PrintDevice(QStringLiteral("70"));
    PrintDevice(QStringLiteral("64"));
    PrintDevice(QStringLiteral("71"));
    PrintDevice(QString::number(n));
    PrintDevice(QStringLiteral("72"));
    PrintDevice(QString::number(n - 2));
    coordinates(10, DxfFixed(), DxfFixed(), DxfFixed());
    for (const PlinePoint &p : std::as_const(m_points)) {
        head(QStringLiteral("VERTEX"));
        coordinates(10, p.x, p.y, p.z);
        PrintDevice(QStringLiteral("70"));
        PrintDevice(QStringLiteral("192"));
    }
    for (qint32 i = 1; i <= n - 2; ++i) {
        head(QStringLiteral("VERTEX"));
        coordinates(10, DxfFixed(), DxfFixed(), DxfFixed());
        PrintDevice(QStringLiteral("70"));
        PrintDevice(QStringLiteral("128"));
        // Vertex numbers count from 1 in the order written above. With four points the faces are
        // 1, 2, 3, 3 and 2, 3, 4, 4; the repeated last corner makes a triangle of the
        // four-cornered face.
        const qint32 corners[] = {i, i + 1, i + 2, i + 2};
        for (int c = 0; c < 4; ++c) {
            PrintDevice(QString::number(71 + c));
            PrintDevice(QString::number(corners[c]));
        }
    }
    XPointNew();
    head(QStringLiteral("SEQEND"));
}

// Draws the arrow as one polyline of two segments: a shaft of length sl with constant width sbr,
// then a head of length Pl that narrows from pb to zero. The angle w is in degrees, and each
// offset is rounded to DxfFixed. For w = 90 and sl = 10, a becomes 0 and b becomes 10.
void ClsDxf::XArrow(DxfFixed x, DxfFixed y, DxfFixed z, DxfFixed sl, DxfFixed sbr, DxfFixed Pl,
                    DxfFixed pb, DxfFixed w)
{
    // pi as the drawing has always taken it, not to full precision
    const DxfFixed r = DxfFixed::fromDouble(w.toDouble() / 180 * 3.141592654);
    const double c = std::cos(r.toDouble());
    const double s = std::sin(r.toDouble());
    const DxfFixed whole = sl + Pl;
    const DxfFixed a = DxfFixed::fromDouble(sl.toDouble() * c);
    const DxfFixed b = DxfFixed::fromDouble(sl.toDouble() * s);
    const DxfFixed d = DxfFixed::fromDouble(whole.toDouble() * c);
    const DxfFixed f = DxfFixed::fromDouble(whole.toDouble() * s);
    XPointAdd(x, y, z, sbr, sbr);
    XPointAdd(x + a, y + b, z, pb, DxfFixed());
    XPointAdd(x + d, y + f, z);
    XPline(0);
    XPointNew();
}

// With High = 3 at (0, 0) the polyline runs from (-3, 0) to (3, 0), back to (0, 0) and up to (0,
// 3). The last segment widens from 0 to High, which gives a filled triangle standing on its tip.
// The text then gets height 2 and starts at (3.15, 1).
void ClsDxf::XCote(const QString &t, DxfFixed x, DxfFixed y, DxfFixed z, DxfFixed High)
{
    XPointAdd(x - High, y, z);
    XPointAdd(x + High, y, z);
    XPointAdd(x, y, z, DxfFixed(), High);
    XPointAdd(x, y + High, z);
    XPline(0);
    XPointNew();
    const DxfFixed saved = TextHeight;
    // XText() reads its height from the field, so the caller's value is replaced for this call and
    // put back on both ways out. Multiplying before dividing keeps the rounding small: High = 1
    // gives 0.6667, not twice 0.3333.
    TextHeight = DxfFixed(2) * High / DxfFixed(3);
    try {
        XText(t, x + High + High / DxfFixed(20), y + High / DxfFixed(3), z);
    } catch (...) {
        TextHeight = saved;
        throw;
    }
    TextHeight = saved;
}
