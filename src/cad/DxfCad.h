#pragma once

#include "core/CadModel.h"

// The CAD program of this platform: drawings saved as ASCII DXF, read
// through dxflib into memory. It serves both automation classes. Showing a
// drawing hands its file to the desktop's program for DXF and DWG files.
// Saving a drawing writes its file again line for line: only the values
// that changed in memory (layer names, attribute texts, multileader block
// attributes) and the layers added are written anew, so that everything the
// reader does not know stays as it was. Saving as DWG fails with 438.
class DxfCad : public CadModelApplication
{
public:
    explicit DxfCad(const QString &progID);

    CadDrawing loadDrawing(const QString &path) override;
    void runCommand(CadModelDocument &doc, const QString &command) override;
    void showDocument(CadModelDocument &doc) override;
    void saveDrawing(CadModelDocument &doc, const QString &path, qint16 type) override;

    // The file's bytes with the drawing's changed values and added layers
    // written in; every other line as it was.
    static QByteArray rewriteDxf(const QByteArray &original, const CadModelDocument &doc);

    // Reads the drawing at path; throws 0x80200033 for anything that is not
    // a whole ASCII DXF file.
    static CadDrawing readDxf(const QString &path);
    // The lines of a multiline text's content, format codes and braces
    // dropped.
    static QStringList mtextLines(const QString &content);
    // Registers the backend for "AutoCAD.Application" and
    // "NanoCAD.Application".
    static void registerBackend();
};
