#pragma once

#include "CadApplication.h"

#include <QHash>

// A CAD program held in memory: drawings as plain data (layers, blocks,
// model-space entities) with the object model of CadApplication over them.
// Backends differ only in how a drawing is read (loadDrawing), how it is
// written, and what every call leaves behind (called).
class CadModelApplication;
class CadModelDocument;

class CadModelEntity : public CadEntity
{
public:
    QString type;       // the DXF entity type: "INSERT", "TEXT", "MTEXT", ...
    QString entityName; // "AcDbBlockReference", "AcDbText", ...
    QString layer;
    mACAD::Corner insertion;
    QString text;
    QString tag;
    QString blockName;  // an INSERT's block
    double scaleX = 1, scaleY = 1, rotation = 0; // an INSERT's scale and angle (degrees)
    QVector<double> coordinates;
    bool isClosed = false;
    qint32 color = 256;
    qint64 id = 0;
    QVector<std::shared_ptr<CadModelEntity>> attributes;
    bool hasBox = false;
    mACAD::Corner boxMin, boxMax;
    double radius = 0;  // circles of block definitions
    // Multileaders: the content kind (1: a block), the block, and the value
    // of each of its attribute definitions by the definition's id.
    qint16 content = 0;
    QString contentBlock;
    QHash<qint64, QString> blockValues;
    // The entity's handle in its file, and its place among the file's
    // entities of its type (for writing changed values back).
    QString handle;
    qint64 sourceIndex = -1;
    // Set by a change of a value that the file holds (a text, a block
    // attribute value).
    bool dirty = false;

    QString EntityName() const override { return entityName; }
    QString Layer() const override { return layer; }
    mACAD::Corner InsertionPoint() const override;
    void GetBoundingBox(mACAD::Corner &minPoint, mACAD::Corner &maxPoint) const override;
    QString TextString() const override;
    QString TagString() const override;
    bool hasAttributes() const override { return !attributes.isEmpty(); }
    QVector<CadEntityPtr> GetAttributes() const override;
    qint64 ObjectID() const override { return id; }
    QVector<double> Coordinates() const override;
    bool closed() const override { return isClosed; }
    qint32 Color() const override { return color; }
    void setTextString(const QString &value) override;
    qint16 contentType() const override;
    QString ContentBlockName() const override;
    QVariant GetBlockAttributeValue(qint64 attributeId) const override;
    void SetBlockAttributeValue(qint64 attributeId, const QVariant &value) override;
};
using CadModelEntityPtr = std::shared_ptr<CadModelEntity>;

class CadModelLayer : public CadLayer
{
public:
    CadModelLayer(const QString &name, bool on, bool frozen)
        : m_name(name), m_fileName(name), m_on(on), m_frozen(frozen) {}
    QString name() const override { return m_name; }
    // Refused (as a CAD program refuses it) when another layer of the
    // drawing has the name, letter case aside, or the name is empty.
    void setName(const QString &name) override;
    bool LayerOn() const override { return m_on; }
    bool Freeze() const override { return m_frozen; }

    // The name the drawing's file gives the layer; empty for a layer added
    // since the drawing was read.
    const QString &fileName() const { return m_fileName; }
    bool renamed() const { return m_name != m_fileName; }
    // The layers of the same drawing, for the name test of a rename.
    const QVector<std::shared_ptr<CadModelLayer>> *siblings = nullptr;
    bool added() const { return m_fileName.isEmpty(); }
    void markAdded() { m_fileName.clear(); }
    void markWritten() { m_fileName = m_name; }

private:
    QString m_name;
    QString m_fileName;
    bool m_on;
    bool m_frozen;
};

class CadModelBlock : public CadBlock
{
public:
    explicit CadModelBlock(const QString &name) : m_name(name) {}
    QString name() const override { return m_name; }
    QVector<CadEntityPtr> entities() const override;
    QVector<CadModelEntityPtr> items;

private:
    QString m_name;
};
using CadModelBlockPtr = std::shared_ptr<CadModelBlock>;

// One drawing's content.
struct CadDrawing
{
    QVector<std::shared_ptr<CadModelLayer>> layers;
    QVector<CadModelBlockPtr> blocks;
    QVector<CadModelEntityPtr> model;
    // The boxes of texts, lines, polylines and inserts (an insert's from
    // its block's lines, circles and polylines), as far as not given.
    void computeBoxes();
    CadModelBlockPtr block(const QString &name) const;
};

// True when the entity passes the filter (group codes 0, 2, 8 and -4
// groups; other codes never match).
bool cadFilterMatches(const CadModelEntity &entity, const QVector<qint16> &codes,
                      const QVariantList &values);
// A CAD wildcard pattern ("*", "?", alternatives after ",") against a name,
// case ignored.
bool cadWildcardMatches(const QString &pattern, const QString &name);

class CadModelApplication : public CadApplication,
                            public std::enable_shared_from_this<CadModelApplication>
{
public:
    explicit CadModelApplication(const QString &progID);

    void setVisible(bool visible) override;
    CadDocumentPtr DocumentsItem(const QString &fileName) const override;
    CadDocumentPtr DocumentsOpen(const QString &path) override;
    qint32 DocumentsCount() const override;
    CadDocumentPtr ActiveDocument() const override;
    void ZoomWindow(const mACAD::Corner &lower, const mACAD::Corner &upper) override;
    void ZoomScaled(double factor, qint16 scaleType) override;
    void Activate() override;
    void Quit() override;

    bool isVisible() const { return m_visible; }
    const QString &progID() const { return m_progID; }

    // What a backend decides.
    // Reads the drawing; throws 0x80200033 when it cannot.
    virtual CadDrawing loadDrawing(const QString &path) = 0;
    // Every member call, named as "Open <path>", "Save", ... ; may throw.
    virtual void called(const QString &entry);
    // Writes the drawing (to path, or its own file when empty); 438 unless
    // the backend writes.
    virtual void saveDrawing(CadModelDocument &doc, const QString &path, qint16 type);
    // Runs a command line on the document; 438 unless the backend knows it.
    virtual void runCommand(CadModelDocument &doc, const QString &command);
    // Shows the document in the program (its Activate).
    virtual void showDocument(CadModelDocument &doc);

    void removeDocument(const CadModelDocument *doc);
    // A new, empty drawing of that name as the active one, as a CAD program
    // shows one when it starts.
    void openBlank(const QString &name);
    // The program's system variables ("SDI" 0 at start), the same for
    // every drawing of the instance.
    QHash<QString, QVariant> &variables() { return m_variables; }
    void setActive(const std::shared_ptr<CadModelDocument> &doc) { m_active = doc; }

private:
    QString m_progID;
    bool m_visible = false;
    QVector<std::shared_ptr<CadModelDocument>> m_documents;
    std::shared_ptr<CadModelDocument> m_active;
    QHash<QString, QVariant> m_variables{{QStringLiteral("SDI"), QVariant::fromValue<qint16>(0)}};
};

class CadModelSelectionSet;

class CadModelDocument : public CadDocument, public std::enable_shared_from_this<CadModelDocument>
{
public:
    CadModelDocument(std::weak_ptr<CadModelApplication> app, const QString &path,
                     CadDrawing drawing);

    QString Name() const override;
    QString FullName() const override { return m_path; }
    qint64 Hwnd() const override;
    void Activate() override;
    void Open(const QString &path) override;
    bool Saved() const override;
    void Save() override;
    void SaveAs(const QString &path, qint16 type) override;
    void Close() override;
    QVariant GetVariable(const QString &name) const override;
    void SetVariable(const QString &name, const QVariant &value) override;
    QString ActiveLayout() const override;
    void setActiveLayout(const QString &layout) override;
    QString ModelSpaceLayout() const override;
    qint32 SelectionSetsCount() const override;
    CadSelectionSetPtr SelectionSetsItem(qint32 index) const override;
    CadSelectionSetPtr SelectionSetsItem(const QString &name) const override;
    CadSelectionSetPtr SelectionSetsAdd(const QString &name) override;
    QVector<CadLayerPtr> layers() const override;
    CadLayerPtr layersItem(const QString &name) const override;
    // A new layer (on, not frozen); the layer of that name when there is one.
    CadLayerPtr layersAdd(const QString &name) override;
    CadBlockPtr Blocks(const QString &name) const override;
    void SendCommand(const QString &command) override;

    CadDrawing &drawing() { return m_drawing; }
    const CadDrawing &drawing() const { return m_drawing; }
    // The program the document belongs to; throws 91 once it has ended.
    CadModelApplication &application() const;
    // The set that a command's "_P" (previous selection) takes.
    std::shared_ptr<CadModelSelectionSet> previousSelection() const { return m_previous.lock(); }
    void setPreviousSelection(const std::shared_ptr<CadModelSelectionSet> &set) { m_previous = set; }
    void removeSet(const CadModelSelectionSet *set);
    // Set once a command changed the drawing in memory.
    bool changed = false;
    // True when a layer was renamed or added or an entity's value changed
    // since the drawing was read or written.
    bool valuesChanged() const;
    // After a write: what the file holds now is the drawing in memory.
    void markWritten();

private:
    std::weak_ptr<CadModelApplication> m_app;
    QString m_path;
    CadDrawing m_drawing;
    QString m_layout = QStringLiteral("Model");
    QVector<std::shared_ptr<CadModelSelectionSet>> m_sets;
    std::weak_ptr<CadModelSelectionSet> m_previous;
};

class CadModelSelectionSet : public CadSelectionSet,
                             public std::enable_shared_from_this<CadModelSelectionSet>
{
public:
    CadModelSelectionSet(std::weak_ptr<CadModelDocument> doc, const QString &name)
        : m_doc(std::move(doc)), m_name(name) {}
    QString name() const override { return m_name; }
    void Delete() override;
    void Select(qint16 mode, const QVariant &point1, const QVariant &point2,
                const QVector<qint16> &codes, const QVariantList &values) override;
    qint32 Count() const override { return qint32(m_items.size()); }
    QVector<CadEntityPtr> entities() const override;
    const QVector<CadModelEntityPtr> &items() const { return m_items; }

private:
    std::weak_ptr<CadModelDocument> m_doc;
    QString m_name;
    QVector<CadModelEntityPtr> m_items;
};
