#pragma once

#include "DxfFixed.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

class QObject;
class QTemporaryFile;

// One vertex of the writer's point list, filed under the decimal text of Id.
struct PlinePoint
{
    qint32 Id = 0;
    DxfFixed x, y, z;
    // Start and end width of the segment that begins at this vertex.
    DxfFixed sb, eb;
};

// The one DXF writer of the program: a file with a single ENTITIES section.
// Entities stream into a temporary file in the data folder; closing the
// output commits it under the output name in one step, so a writer released
// or failing before its close leaves an earlier file as it was.
class ClsDxf
{
public:
    ClsDxf();
    ~ClsDxf();
    ClsDxf(const ClsDxf &) = delete;
    ClsDxf &operator=(const ClsDxf &) = delete;

    // When set, the output name is asked with a save dialog.
    QObject *AufrufendeForm = nullptr;
    // The output name when no window is set.
    QString DXFFilename;
    // Only a qint16 is written (group 62); any other value writes no colour.
    QVariant Color;
    // Empty when an entity is written: it becomes "0" and stays so.
    QString Layer;
    QString LineType;
    DxfFixed Radius;
    DxfFixed S_Angle;
    DxfFixed E_Angle;
    DxfFixed TextHeight;
    DxfFixed TextAngle;

    bool XOpen() const { return m_open; }
    void setXOpen(bool Whatstodo);
    // The output name; asked first (and kept) while empty.
    QString XName();
    void setXName(const QString &fname);

    void XPointAdd(DxfFixed x, DxfFixed y, DxfFixed z, DxfFixed sb = DxfFixed(),
                   DxfFixed eb = DxfFixed());
    // By position from 1 or by key. No point while closed; an index not in
    // the list is an invalid argument.
    std::optional<PlinePoint> XPointItem(int position);
    std::optional<PlinePoint> XPointItem(const QString &key);
    qint32 XPointCount();
    void XPointRemove(int position);
    void XPointRemove(const QString &key);
    void XPointNew();

    void XLine(DxfFixed x, DxfFixed y, DxfFixed z, DxfFixed x1, DxfFixed Y1, DxfFixed z1);
    void XPoint(DxfFixed x, DxfFixed y, DxfFixed z);
    void XCircle(DxfFixed x, DxfFixed y, DxfFixed z);
    void XArc(DxfFixed x, DxfFixed y, DxfFixed z);
    void XText(const QString &txt, DxfFixed x, DxfFixed y, DxfFixed z);
    // HoldPoints given (any value) keeps the point list for further use.
    void XPline(qint32 PFlag = 0, const std::optional<QVariant> &HoldPoints = std::nullopt);
    void XSolid(const std::optional<QVariant> &HoldPoints = std::nullopt);
    // Index 0 of the arrays is not used.
    void XNet(const QVector<DxfFixed> &x, const QVector<DxfFixed> &y, const QVector<DxfFixed> &z);
    void XArrow(DxfFixed x, DxfFixed y, DxfFixed z, DxfFixed sl, DxfFixed sbr, DxfFixed Pl,
                DxfFixed pb, DxfFixed w);
    void XCote(const QString &t, DxfFixed x, DxfFixed y, DxfFixed z, DxfFixed High);

    // One line of the output; writing while closed is a write error.
    void PrintDevice(const QString &Text);
    void PrintDevice(DxfFixed value);
    void PrintDevice(qint16 value);

    // The text as it stands in a line (without CR LF): line breaks inside
    // it made blanks, its first comma made ".", upper case letter by letter.
    static QString lineText(const QString &text);

private:
    QString askName(const QString &filter);
    bool pointsUsable();
    int positionOf(const QString &key) const;
    void head(const QString &entity);
    void coordinates(int group, DxfFixed x, DxfFixed y, DxfFixed z);
    void lineType();
    // A line already in its file form (digits, group codes): no encoding.
    void plainLine(const char *text, qsizetype length);
    void groupCode(int code);
    // The bytes of a text's line without its CR LF.
    static QByteArray lineBytes(const QString &text);
    void flush();
    void finish();

    QString m_name;
    bool m_open = false;
    std::unique_ptr<QTemporaryFile> m_temp;
    QByteArray m_buffer;
    // The layer of the last entity and its line: the entities of a drawing
    // come many to a layer.
    QString m_layerText;
    QByteArray m_layerLine;
    QList<PlinePoint> m_points;
    qint32 m_counter = 0;
};
