#include "MapXmlExport.h"

#include "MapExportRows.h"
#include "WmsRequest.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_records.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "reports/ReportFile.h"

#include <QDomDocument>
#include <QSaveFile>

namespace MapXmlExport {

namespace {

const QString kXmlSource = QStringLiteral("frmKartierungLayer");

using MapExportRows::wholeNumber;

double xmlCoordinate(const FieldValue &v)
{
    return MapExportRows::number(v);
}

QDomElement textElement(QDomDocument &doc, const QString &name, const QString &text)
{
    QDomElement e = doc.createElement(name);
    e.appendChild(doc.createTextNode(text));
    return e;
}

struct Walk
{
    QDomDocument doc;
    QDomElement project;
    QDomElement label;     // the last "Label" written
    bool hasLabel = false;
    qint32 labelFeature = 0;
};

// The next outline: the rows from the current one with its ShapeID. The
// rows stand after it afterwards.
void writeOutline(Recordset &rows, Walk &w)
{
    const qint32 shapeID = wholeNumber(rows.field(QStringLiteral("ShapeID")));
    const qint32 kind = wholeNumber(rows.field(QStringLiteral("ShapeArt")));
    const qint32 feature = wholeNumber(rows.field(QStringLiteral("ShapeBezID")));
    QList<double> x, y, z;
    while (!rows.isEOF() && wholeNumber(rows.field(QStringLiteral("ShapeID"))) == shapeID) {
        x << xmlCoordinate(rows.field(QStringLiteral("ShapeKoordX")));
        y << xmlCoordinate(rows.field(QStringLiteral("ShapeKoordY")));
        z << xmlCoordinate(rows.field(QStringLiteral("ShapeKoordZ")));
        rows.moveNext();
    }
    if (kind != 5)
        return;
    if (!w.hasLabel || feature != w.labelFeature) {
        QDomElement label = w.doc.createElement(QStringLiteral("Label"));
        label.setAttribute(QStringLiteral("lid"), QString::number(feature));
        label.appendChild(textElement(w.doc, QStringLiteral("ID"), QString::number(feature)));
        label.appendChild(textElement(w.doc, QStringLiteral("Name"),
                                      xmlText(Navigation::getBfnNr(feature))));
        w.project.appendChild(label);
        w.label = label;
        w.hasLabel = true;
        w.labelFeature = feature;
    }
    QDomElement roi = w.doc.createElement(QStringLiteral("ROI"));
    roi.setAttribute(QStringLiteral("number"), QString::number(shapeID));
    QDomElement scan = w.doc.createElement(QStringLiteral("Scan"));
    scan.setAttribute(QStringLiteral("sid"), QStringLiteral("0"));
    roi.appendChild(scan);
    for (int i = 0; i < x.size(); ++i) {
        QDomElement p = w.doc.createElement(QStringLiteral("Point3D"));
        p.setAttribute(QStringLiteral("number"), QString::number(i + 1));
        p.appendChild(textElement(w.doc, QStringLiteral("X"), WmsRequest::number(x.at(i))));
        p.appendChild(textElement(w.doc, QStringLiteral("Y"), WmsRequest::number(y.at(i))));
        p.appendChild(textElement(w.doc, QStringLiteral("Z"), WmsRequest::number(z.at(i))));
        roi.appendChild(p);
    }
    w.label.appendChild(roi);
}

// The saved text: the layout's lines end in CR LF, the declaration's too,
// and nothing follows the root's end tag.
QByteArray fileBytes(QDomDocument &doc)
{
    mHelper::indentXml(doc);
    QByteArray bytes = mHelper::xmlBytes(doc);
    const int declarationEnd = int(bytes.indexOf("?>\n"));
    if (bytes.startsWith("<?xml") && declarationEnd >= 0)
        bytes.replace(declarationEnd, 3, "?>\r\n");
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    return bytes;
}

} // namespace

QString wholeMapStatement()
{
    return QStringLiteral("SELECT DISTINCT tbShapes.*, tbShapeKoordinaten.* FROM ") +
           QStringLiteral("tbShapes, tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = "
                          "tbShapes.ShapeID AND ShapeArt = 5 ") +
           QStringLiteral(" ORDER BY tbShapes.ShapeBezID, tbShapes.ShapeID, ShapeKoordNumber");
}

QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            continue;
        out += c;
    }
    return out;
}

bool writeScanProject(Recordset &rows, const QString &fileName, ErrPtnr::Scope &scope,
                      QObject *owner)
{
    Walk w;
    w.doc.appendChild(w.doc.createProcessingInstruction(QStringLiteral("xml"),
                                                        QStringLiteral("version='1.0' "
                                                                       "encoding='UTF-8'")));
    w.project = w.doc.createElement(QStringLiteral("Project"));
    w.project.setAttribute(QStringLiteral("name"), QStringLiteral("testProject"));
    w.doc.appendChild(w.project);
    w.project.appendChild(
        textElement(w.doc, QStringLiteral("ProjectDir"), QStringLiteral("c:/somepath/projects/")));
    w.project.appendChild(
        textElement(w.doc, QStringLiteral("ScanDir"), QStringLiteral("c:/somepath/scans/")));

    if (!rows.isOpen() || rows.isEOF()) {
        DialogService::msgBox(QStringLiteral("Keine Daten vorhanden!"), MsgStyle::OKOnly,
                              mHelper::appTitle(), owner);
        return false;
    }
    while (!rows.isEOF()) {
        const long before = rows.absolutePosition();
        scope.step([&] { writeOutline(rows, w); });
        if (scope.left())
            return false;
        // Going on after an error of an outline goes on with the next row.
        if (!rows.isEOF() && rows.absolutePosition() == before)
            rows.moveNext();
    }
    bool saved = false;
    scope.step([&] {
        QSaveFile file(fileName);
        const QByteArray bytes = fileBytes(w.doc);
        // An old file of the name goes to the trash only when the new one is
        // complete.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !ReportFile::replaceExisting(fileName) || !file.commit())
            throw SedimoError::fileAccess(fileName, kXmlSource);
        saved = true;
    });
    return saved;
}

} // namespace MapXmlExport
