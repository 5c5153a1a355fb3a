/*
 * Turns ordered vertex rows into an XML tree and saves it as one file. writeScanProject sets up
 * the root, then lets writeOutline consume one outline per round while a Walk carries the tree and
 * the current Label from one outline to the next. Grouping relies on neighbouring rows, so the
 * rows have to arrive sorted as wholeMapStatement sorts them. The file is written only after the
 * last outline, so leaving the scope earlier leaves the disk untouched.
 */
#include "MapXmlExport.h"

#include "core/NumberText.h"
#include "geodata/MapExportRows.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/OutputFile.h"
#include "core/XmlText.h"
#include "core/db/Navigation_records.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"

#include <QDomDocument>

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

// State kept between outlines. labelFeature counts only while hasLabel is true, since its initial
// 0 could equal a feature number read from a row.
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
    // The keys are read first, because the loop below moves the rows past this outline.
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
    // Tested after the loop, so that the rows of another kind are already consumed and the caller
    // goes on with the next outline.
    if (kind != 5)
        return;
    // Only the last Label is compared: outlines of features 7, 7, 9, 7 give the Labels 7, 9 and 7.
    if (!w.hasLabel || feature != w.labelFeature) {
        QDomElement label = w.doc.createElement(QStringLiteral("Label"));
        label.setAttribute(QStringLiteral("lid"), QString::number(feature));
        label.appendChild(textElement(w.doc, QStringLiteral("ID"), QString::number(feature)));
        label.appendChild(textElement(w.doc, QStringLiteral("Name"),
                                      XmlText::filtered(Navigation::getBfnNr(feature))));
        w.project.appendChild(label);
        // A QDomElement copy refers to the same node, so outlines appended to w.label later land
        // in the document.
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
        // The number is the position in this outline, counted from 1, not the stored
        // ShapeKoordNumber.
        p.setAttribute(QStringLiteral("number"), QString::number(i + 1));
        p.appendChild(textElement(w.doc, QStringLiteral("X"), NumberText::fifteenDigits(x.at(i))));
        p.appendChild(textElement(w.doc, QStringLiteral("Y"), NumberText::fifteenDigits(y.at(i))));
        p.appendChild(textElement(w.doc, QStringLiteral("Z"), NumberText::fifteenDigits(z.at(i))));
        roi.appendChild(p);
    }
    // The outline is attached last; an error while its points are built leaves no partial ROI in
    // the tree.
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
    // Sorting by feature first yields one Label per feature; sorting by ShapeID next keeps the
    // vertices of an outline together.
    return QStringLiteral("SELECT DISTINCT tbShapes.*, tbShapeKoordinaten.* FROM ") +
           QStringLiteral("tbShapes, tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = "
                          "tbShapes.ShapeID AND ShapeArt = 5 ") +
           QStringLiteral(" ORDER BY tbShapes.ShapeBezID, tbShapes.ShapeID, ShapeKoordNumber");
}

bool writeScanProject(Recordset &rows, const QString &fileName, ErrPtnr::Scope &scope,
                      QObject *owner)
{
    Walk w;
    // The declaration has to be the first child of the document, ahead of the root element.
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
        // An outline that fails on its first row leaves the position unchanged; without the
        // comparison below the loop would meet the same row again without end.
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
        // An old file of the name goes to the trash only when the new one is
        // complete.
        OutputFile::writeWhole(fileName, fileBytes(w.doc), OutputFile::Earlier::ToTrash,
                               kXmlSource);
        // Reached only when writeWhole did not throw, so a failed save returns false.
        saved = true;
    });
    return saved;
}

} // namespace MapXmlExport
