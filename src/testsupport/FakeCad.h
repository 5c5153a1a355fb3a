#pragma once

#include "core/CadModel.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// A scripted CAD program for tests: the test builds the drawings (layers,
// blocks, entities with their boxes) by path, chooses how the program
// fails, and reads back the log of the calls made ("Open <path>", "Save",
// "SaveAs <path> 24", "Close", "Quit", "SetVariable SDI 1",
// "SendCommand ...", "ZoomWindow (x, y, z) (x, y, z)", "ZoomScaled 0.1 1",
// "Visible 0", "Activate", "Select <set> <code>=<value> ...", ...).
class FakeCad : public CadModelApplication
{
public:
    struct Script
    {
        QHash<QString, CadDrawing> drawings; // by path, as Open is given it
        bool noRunningInstance = false;      // getRunning finds nothing until created
        bool createFails = false;
        QSet<QString> openFails;             // paths Open refuses
        // Members ("Open", "Select", "ZoomWindow", ...) that fail, with the
        // error number they fail with.
        QHash<QString, qint32> failingMembers;
        QStringList log;
        QStringList commands; // SendCommand lines received
    };

    FakeCad(const QString &progID, Script &script);

    CadDrawing loadDrawing(const QString &path) override;
    void called(const QString &entry) override;
    void saveDrawing(CadModelDocument &doc, const QString &path, qint16 type) override;
    void runCommand(CadModelDocument &doc, const QString &command) override;

    // Registers the fake for every class; the script lives as long as the
    // registration is used. With createFails nothing is created; with
    // noRunningInstance false the program counts as running from the start.
    static void install(Script &script);
    // Removes every backend.
    static void uninstall();

    // Drawing builders.
    static CadModelEntityPtr text(const QString &layer, const QString &value, double x,
                                  double y, double z = 0);
    static CadModelEntityPtr insert(const QString &layer, const QString &block, double x, double y,
                                    const QList<QPair<QString, QString>> &attributes = {});

private:
    Script &m_script;
};

