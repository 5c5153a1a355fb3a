/*
 * Stands in for a CAD program behind CadConnector, with a Script owned by the test steering it:
 * the script supplies the drawings and the failures, and collects the calls and commands for the
 * test to look at. install() registers a factory whose applications all share that one script, and
 * uninstall() takes it out again. text() and insert() build entities for the scripted drawings.
 */
#include "FakeCad.h"

#include "core/SedimoError.h"

FakeCad::FakeCad(const QString &progID, Script &script)
    : CadModelApplication(progID), m_script(script)
{
}

void FakeCad::called(const QString &entry)
{
    // Logged before the failure is looked up, so a call that fails stands in the log too.
    m_script.log << entry;
    // The first word of the entry is the key: "Open a.dwg" is looked up as "Open", and the value
    // found there is the error number thrown.
    const QString member = entry.section(QLatin1Char(' '), 0, 0);
    const auto failing = m_script.failingMembers.constFind(member);
    if (failing != m_script.failingMembers.constEnd())
        throw SedimoError(*failing, QStringLiteral("Scripted failure of ") + member,
                          QStringLiteral("FakeCad"));
}

CadDrawing FakeCad::loadDrawing(const QString &path)
{
    // A path the script does not know fails just like one listed in openFails.
    if (m_script.openFails.contains(path) || !m_script.drawings.contains(path))
        throw SedimoError(CadErrors::cannotOpen,
                          QStringLiteral("Die Zeichnung kann nicht geöffnet werden."),
                          QStringLiteral("FakeCad"));
    // The boxes are computed at each load, so a test need not do it for the drawings it scripts.
    CadDrawing d = m_script.drawings.value(path);
    d.computeBoxes();
    return d;
}

void FakeCad::saveDrawing(CadModelDocument &doc, const QString &, qint16)
{
    // Nothing is written; the document merely counts as unchanged afterwards.
    doc.changed = false;
}

void FakeCad::runCommand(CadModelDocument &, const QString &command)
{
    m_script.commands << command;
}

void FakeCad::install(Script &script)
{
    // The factory keeps this pointer, so the script must outlive the registration and the
    // applications made from it. createFails is read at each creation and can be switched after
    // install(), whereas noRunningInstance counts only during install().
    Script *s = &script;
    CadConnector::registerBackend([s](const QString &progID) -> CadApplicationPtr {
        if (s->createFails)
            return {};
        return std::make_shared<FakeCad>(progID, *s);
    });
    if (!script.noRunningInstance && !script.createFails) {
        CadConnector::create(QStringLiteral("AutoCAD.Application"));
        CadConnector::create(QStringLiteral("NanoCAD.Application"));
    }
}

void FakeCad::uninstall() { CadConnector::registerBackend({}); }

CadModelEntityPtr FakeCad::text(const QString &layer, const QString &value, double x, double y,
                                double z)
{
    auto e = std::make_shared<CadModelEntity>();
    e->type = QStringLiteral("TEXT");
    e->entityName = QStringLiteral("AcDbText");
    e->layer = layer;
    e->text = value;
    e->insertion = {x, y, z};
    return e;
}

CadModelEntityPtr FakeCad::insert(const QString &layer, const QString &block, double x, double y,
                                  const QList<QPair<QString, QString>> &attributes)
{
    auto e = std::make_shared<CadModelEntity>();
    e->type = QStringLiteral("INSERT");
    e->entityName = QStringLiteral("AcDbBlockReference");
    e->layer = layer;
    e->blockName = block;
    e->insertion = {x, y, 0};
    // Each pair is tag and text: {"NR", "12"} becomes an ATTRIB with tag "NR" and text "12". Layer
    // and insertion point are set on the block reference alone.
    for (const auto &a : attributes) {
        auto att = std::make_shared<CadModelEntity>();
        att->type = QStringLiteral("ATTRIB");
        att->entityName = QStringLiteral("AcDbAttribute");
        att->tag = a.first;
        att->text = a.second;
        e->attributes << att;
    }
    return e;
}

