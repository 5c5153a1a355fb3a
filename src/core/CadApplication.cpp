/*
 * Supplies the fallback bodies of the CAD object model and keeps the registry through which a
 * backend's applications are reached. The fallbacks end in cadMissingMember, so a backend
 * overrides what it supports and a caller gets error 438 for the rest. The CadConnector functions
 * share one state object that pairs the factory with the running instances, keyed by lower-cased
 * class name. reach looks there first and otherwise goes through create, which calls the factory
 * and stores the result; ended and registerBackend take instances out again.
 */
#include "CadApplication.h"

#include "SedimoError.h"

#include <QHash>

// Must not return: the declaration is [[noreturn]], and the value-returning fallbacks below rely
// on it by having no return statement of their own.
void cadMissingMember(const QString &member)
{
    throw SedimoError(CadErrors::noSuchMember,
                      QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht: ")
                          + member,
                      QStringLiteral("CAD"));
}

CadEntity::~CadEntity() = default;
QString CadEntity::EntityName() const { cadMissingMember(QStringLiteral("EntityName")); }
QString CadEntity::Layer() const { cadMissingMember(QStringLiteral("Layer")); }
// Setters report the property name, as the getter does, so reading and writing give the same
// message.
void CadEntity::setLayer(const QString &) { cadMissingMember(QStringLiteral("Layer")); }
mACAD::Corner CadEntity::InsertionPoint() const
{
    cadMissingMember(QStringLiteral("InsertionPoint"));
}
// Throws before touching the two corners, so the caller's values stay as they were.
void CadEntity::GetBoundingBox(mACAD::Corner &, mACAD::Corner &) const
{
    cadMissingMember(QStringLiteral("GetBoundingBox"));
}
QString CadEntity::TextString() const { cadMissingMember(QStringLiteral("TextString")); }
void CadEntity::setTextString(const QString &) { cadMissingMember(QStringLiteral("TextString")); }
QString CadEntity::TagString() const { cadMissingMember(QStringLiteral("TagString")); }
bool CadEntity::hasAttributes() const { cadMissingMember(QStringLiteral("hasAttributes")); }
QVector<CadEntityPtr> CadEntity::GetAttributes() const
{
    cadMissingMember(QStringLiteral("GetAttributes"));
}
qint64 CadEntity::ObjectID() const { cadMissingMember(QStringLiteral("ObjectID")); }
QVector<double> CadEntity::Coordinates() const { cadMissingMember(QStringLiteral("Coordinates")); }
bool CadEntity::closed() const { cadMissingMember(QStringLiteral("closed")); }
qint32 CadEntity::Color() const { cadMissingMember(QStringLiteral("Color")); }
qint16 CadEntity::contentType() const { cadMissingMember(QStringLiteral("contentType")); }
QString CadEntity::ContentBlockName() const
{
    cadMissingMember(QStringLiteral("ContentBlockName"));
}
QVariant CadEntity::GetBlockAttributeValue(qint64) const
{
    cadMissingMember(QStringLiteral("GetBlockAttributeValue"));
}
void CadEntity::SetBlockAttributeValue(qint64, const QVariant &)
{
    cadMissingMember(QStringLiteral("SetBlockAttributeValue"));
}

CadLayer::~CadLayer() = default;
// Reading a layer's name and states is pure virtual and thus required of a backend; only changing
// them may be refused.
void CadLayer::setName(const QString &) { cadMissingMember(QStringLiteral("name")); }
void CadLayer::setLayerOn(bool) { cadMissingMember(QStringLiteral("LayerOn")); }
void CadLayer::setFreeze(bool) { cadMissingMember(QStringLiteral("Freeze")); }

CadBlock::~CadBlock() = default;
CadSelectionSet::~CadSelectionSet() = default;

CadDocument::~CadDocument() = default;
qint64 CadDocument::Hwnd() const { cadMissingMember(QStringLiteral("Hwnd")); }
void CadDocument::Activate() { cadMissingMember(QStringLiteral("Activate")); }
void CadDocument::Open(const QString &) { cadMissingMember(QStringLiteral("Open")); }
bool CadDocument::Saved() const { cadMissingMember(QStringLiteral("Saved")); }
void CadDocument::Save() { cadMissingMember(QStringLiteral("Save")); }
void CadDocument::SaveAs(const QString &, qint16) { cadMissingMember(QStringLiteral("SaveAs")); }
void CadDocument::Close() { cadMissingMember(QStringLiteral("Close")); }
QVariant CadDocument::GetVariable(const QString &) const
{
    cadMissingMember(QStringLiteral("GetVariable"));
}
void CadDocument::SetVariable(const QString &, const QVariant &)
{
    cadMissingMember(QStringLiteral("SetVariable"));
}
QString CadDocument::ActiveLayout() const { cadMissingMember(QStringLiteral("ActiveLayout")); }
void CadDocument::setActiveLayout(const QString &)
{
    cadMissingMember(QStringLiteral("ActiveLayout"));
}
// Reports the object model's own member, here ModelSpace, where the C++ name differs from it.
QString CadDocument::ModelSpaceLayout() const { cadMissingMember(QStringLiteral("ModelSpace")); }
qint32 CadDocument::SelectionSetsCount() const
{
    cadMissingMember(QStringLiteral("SelectionSets"));
}
CadSelectionSetPtr CadDocument::SelectionSetsItem(qint32) const
{
    cadMissingMember(QStringLiteral("SelectionSets"));
}
CadSelectionSetPtr CadDocument::SelectionSetsItem(const QString &) const
{
    cadMissingMember(QStringLiteral("SelectionSets"));
}
CadSelectionSetPtr CadDocument::SelectionSetsAdd(const QString &)
{
    cadMissingMember(QStringLiteral("SelectionSets.Add"));
}
QVector<CadLayerPtr> CadDocument::layers() const { cadMissingMember(QStringLiteral("layers")); }
// Throwing here means that layers are not supported at all; an override returns an empty pointer
// for a name it does not find.
CadLayerPtr CadDocument::layersItem(const QString &) const
{
    cadMissingMember(QStringLiteral("layers"));
}
CadLayerPtr CadDocument::layersAdd(const QString &) { cadMissingMember(QStringLiteral("layers.Add")); }
CadBlockPtr CadDocument::Blocks(const QString &) const { cadMissingMember(QStringLiteral("Blocks")); }
void CadDocument::SendCommand(const QString &) { cadMissingMember(QStringLiteral("SendCommand")); }

// Has no pure virtual members, so a backend class compiles with none of them overridden and fails
// only when one is called.
CadApplication::~CadApplication() = default;
void CadApplication::setVisible(bool) { cadMissingMember(QStringLiteral("Visible")); }
CadDocumentPtr CadApplication::DocumentsItem(const QString &) const
{
    cadMissingMember(QStringLiteral("Documents"));
}
CadDocumentPtr CadApplication::DocumentsOpen(const QString &)
{
    cadMissingMember(QStringLiteral("Documents.Open"));
}
qint32 CadApplication::DocumentsCount() const { cadMissingMember(QStringLiteral("Documents")); }
CadDocumentPtr CadApplication::ActiveDocument() const
{
    cadMissingMember(QStringLiteral("ActiveDocument"));
}
void CadApplication::ZoomWindow(const mACAD::Corner &, const mACAD::Corner &)
{
    cadMissingMember(QStringLiteral("ZoomWindow"));
}
void CadApplication::ZoomScaled(double, qint16) { cadMissingMember(QStringLiteral("ZoomScaled")); }
void CadApplication::Activate() { cadMissingMember(QStringLiteral("Activate")); }
void CadApplication::Quit() { cadMissingMember(QStringLiteral("Quit")); }

namespace CadConnector {
namespace {

struct CadConnectorState
{
    Factory factory;
    // These pointers own: an instance stays alive here after its callers let go, until it is
    // ended, replaced or the backend changes.
    QHash<QString, CadApplicationPtr> running; // by class, case ignored
};

CadConnectorState &cadConnectorState()
{
    // Built on first use, so a backend may register while other static objects are still being
    // initialised.
    static CadConnectorState s;
    return s;
}

// Reading, storing and removing must share this key: "Cad.App" and "CAD.APP" both become "cad.app"
// and meet in one entry.
QString cadClassKey(const QString &progID) { return progID.toLower(); }

} // namespace

Factory registerBackend(Factory factory)
{
    CadConnectorState &s = cadConnectorState();
    // Taken out before the new factory overwrites it, so the caller can put the previous backend
    // back later; its instances do not come back with it.
    Factory old = std::move(s.factory);
    s.factory = std::move(factory);
    // Instances of the previous backend are no longer reachable.
    s.running.clear();
    return old;
}

CadApplicationPtr getRunning(const QString &progID)
{
    // An unknown key yields an empty pointer; nothing is started here.
    return cadConnectorState().running.value(cadClassKey(progID));
}

CadApplicationPtr create(const QString &progID)
{
    CadConnectorState &s = cadConnectorState();
    // Calling an empty std::function would throw std::bad_function_call; without a backend the
    // answer is an empty pointer instead.
    if (!s.factory || progID.isEmpty())
        return {};
    // The factory sees the class name as the caller wrote it, not the lower-cased key.
    CadApplicationPtr app = s.factory(progID);
    // A refusal is not remembered, so the next attempt asks the factory again.
    if (app)
        s.running.insert(cadClassKey(progID), app);
    return app;
}

CadApplicationPtr reach(const QString &progID)
{
    if (CadApplicationPtr app = getRunning(progID))
        return app;
    if (!create(progID))
        return {};
    // Read from the registry again rather than taken from create, so the caller gets what is
    // registered at this moment.
    return getRunning(progID);
}

// Drops only the registry's pointer; other holders keep the object. Ending a class that is not
// running changes nothing.
void ended(const QString &progID) { cadConnectorState().running.remove(cadClassKey(progID)); }

} // namespace CadConnector
