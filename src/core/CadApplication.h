#pragma once

#include "mACAD_state.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

// The object model through which the drawing procedures drive a CAD program:
// application, its documents, their layers, blocks, selection sets and
// entities. A backend answers what it can; every member it does not offer
// fails with error 438, as a late-bound call to a missing member does. A
// drawing that cannot be opened fails with 0x80200033.
namespace CadErrors {
constexpr qint32 cannotOpen = -2145386445; // 0x80200033
constexpr qint32 noSuchMember = 438;
} // namespace CadErrors

// Throws the error 438 for the member.
[[noreturn]] void cadMissingMember(const QString &member);

class CadEntity
{
public:
    virtual ~CadEntity();
    virtual QString EntityName() const;
    virtual QString Layer() const;
    virtual void setLayer(const QString &name);
    virtual mACAD::Corner InsertionPoint() const;
    virtual void GetBoundingBox(mACAD::Corner &minPoint, mACAD::Corner &maxPoint) const;
    virtual QString TextString() const;
    virtual void setTextString(const QString &text);
    virtual QString TagString() const;
    virtual bool hasAttributes() const;
    virtual QVector<std::shared_ptr<CadEntity>> GetAttributes() const;
    virtual qint64 ObjectID() const;
    virtual QVector<double> Coordinates() const;
    virtual bool closed() const;
    virtual qint32 Color() const;
    // Multileaders.
    virtual qint16 contentType() const;
    virtual QString ContentBlockName() const;
    virtual QVariant GetBlockAttributeValue(qint64 attributeId) const;
    virtual void SetBlockAttributeValue(qint64 attributeId, const QVariant &value);
};
using CadEntityPtr = std::shared_ptr<CadEntity>;

class CadLayer
{
public:
    virtual ~CadLayer();
    virtual QString name() const = 0;
    virtual void setName(const QString &name);
    virtual bool LayerOn() const = 0;
    virtual void setLayerOn(bool on);
    virtual bool Freeze() const = 0;
    virtual void setFreeze(bool frozen);
};
using CadLayerPtr = std::shared_ptr<CadLayer>;

class CadBlock
{
public:
    virtual ~CadBlock();
    virtual QString name() const = 0;
    // The block definition's entities, attribute definitions among them.
    virtual QVector<CadEntityPtr> entities() const = 0;
};
using CadBlockPtr = std::shared_ptr<CadBlock>;

class CadSelectionSet
{
public:
    virtual ~CadSelectionSet();
    virtual QString name() const = 0;
    virtual void Delete() = 0;
    // mode 5 selects from the whole drawing; the points stay empty then.
    // codes and values pair up into one filter.
    virtual void Select(qint16 mode, const QVariant &point1, const QVariant &point2,
                        const QVector<qint16> &codes, const QVariantList &values) = 0;
    virtual qint32 Count() const = 0;
    virtual QVector<CadEntityPtr> entities() const = 0;
};
using CadSelectionSetPtr = std::shared_ptr<CadSelectionSet>;

class CadDocument
{
public:
    virtual ~CadDocument();
    // The drawing's file name without folder, and its whole path.
    virtual QString Name() const = 0;
    virtual QString FullName() const = 0;
    virtual qint64 Hwnd() const;
    virtual void Activate();
    virtual void Open(const QString &path);
    virtual bool Saved() const;
    virtual void Save();
    virtual void SaveAs(const QString &path, qint16 type);
    virtual void Close();
    virtual QVariant GetVariable(const QString &name) const;
    virtual void SetVariable(const QString &name, const QVariant &value);
    virtual QString ActiveLayout() const;
    virtual void setActiveLayout(const QString &layout);
    // The layout of model space, for assigning it to ActiveLayout.
    virtual QString ModelSpaceLayout() const;

    // SelectionSets
    virtual qint32 SelectionSetsCount() const;
    virtual CadSelectionSetPtr SelectionSetsItem(qint32 index) const;
    virtual CadSelectionSetPtr SelectionSetsItem(const QString &name) const;
    virtual CadSelectionSetPtr SelectionSetsAdd(const QString &name);

    // layers
    virtual QVector<CadLayerPtr> layers() const;
    // The layer of that name, empty when there is none.
    virtual CadLayerPtr layersItem(const QString &name) const;
    virtual CadLayerPtr layersAdd(const QString &name);

    // The block definition of that name, empty when there is none.
    virtual CadBlockPtr Blocks(const QString &name) const;
    virtual void SendCommand(const QString &command);
};
using CadDocumentPtr = std::shared_ptr<CadDocument>;

class CadApplication
{
public:
    virtual ~CadApplication();
    virtual void setVisible(bool visible);
    // Documents: the open drawing of that file name (failing when none is
    // open), and opening a drawing, which becomes the active one.
    virtual CadDocumentPtr DocumentsItem(const QString &fileName) const;
    virtual CadDocumentPtr DocumentsOpen(const QString &path);
    virtual qint32 DocumentsCount() const;
    virtual CadDocumentPtr ActiveDocument() const;
    virtual void ZoomWindow(const mACAD::Corner &lower, const mACAD::Corner &upper);
    virtual void ZoomScaled(double factor, qint16 scaleType);
    virtual void Activate();
    virtual void Quit();
};
using CadApplicationPtr = std::shared_ptr<CadApplication>;

// How the program reaches a CAD program by its automation class. A backend
// registers a factory for the classes it serves; with none registered
// nothing is reachable.
namespace CadConnector {

using Factory = std::function<CadApplicationPtr(const QString &progID)>;
// The factory answers for every class it does not refuse (it returns an
// empty pointer for a class it does not serve); an empty factory removes the
// backend. Returns the previous one.
Factory registerBackend(Factory factory);
// The running instance of the class, empty when none runs.
CadApplicationPtr getRunning(const QString &progID);
// Starts the one instance of the class; empty when it cannot be created.
CadApplicationPtr create(const QString &progID);
// The running instance, else a new one attached to again, else empty.
CadApplicationPtr reach(const QString &progID);
// Marks the class's instance as ended (its Quit calls this).
void ended(const QString &progID);

} // namespace CadConnector
