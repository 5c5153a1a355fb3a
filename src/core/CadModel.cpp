/*
 * Implements the CAD object model over a drawing held in memory, with an application, its
 * documents and their selection sets around it. A path given to DocumentsOpen goes to loadDrawing,
 * and the resulting CadDrawing is moved into a document that the application owns; documents and
 * selection sets point back to their owner only weakly. Edits leave marks on entities and layers,
 * which Saved reads and markWritten clears after a save. A selection runs the model's entities
 * through cadFilterMatches, which evaluates code and value pairs with nested groups. Saving and
 * commands go through hooks of the application, whose bodies here refuse with error 438.
 */
#include "CadModel.h"

#include "SedimoError.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtMath>
#include <algorithm>
#include <limits>

namespace {

// Widens the box lo..hi by one point, each axis on its own. The caller starts with lo at the
// largest double and hi at its negative, so the first point becomes both corners.
void cadModelGrow(mACAD::Corner &lo, mACAD::Corner &hi, double x, double y, double z)
{
    lo.x = std::min(lo.x, x);
    lo.y = std::min(lo.y, y);
    lo.z = std::min(lo.z, z);
    hi.x = std::max(hi.x, x);
    hi.y = std::max(hi.y, y);
    hi.z = std::max(hi.z, z);
}

// The lower start value is written as the negative of this, because numeric_limits<double>::min()
// is the smallest positive number, not the most negative one.
constexpr double cadModelHuge = std::numeric_limits<double>::max();

// The points of a block entity that its extent is made of: line and
// polyline vertices, a circle's box corners.
QVector<mACAD::Corner> cadModelOutlinePoints(const CadModelEntity &e)
{
    QVector<mACAD::Corner> pts;
    if (e.type == QLatin1String("CIRCLE")) {
        const double r = e.radius;
        const mACAD::Corner c = e.insertion;
        // Sampled, so that a turned and scaled circle keeps its extent.
        for (int i = 0; i < 72; ++i) {
            // Steps of 5 degrees: i = 18 is a quarter turn, so the four outermost points of an
            // unturned circle are among the samples.
            const double a = i * M_PI / 36;
            pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), c.z});
        }
        return pts;
    }
    if (e.type == QLatin1String("LINE") || e.type == QLatin1String("LWPOLYLINE")
        || e.type == QLatin1String("POLYLINE")) {
        // LWPOLYLINE stores x, y pairs and the other two x, y, z triples. The loop condition asks
        // for a complete point: with 7 values and dim 3 it takes the points at 0 and 3 and leaves
        // the seventh value alone.
        const int dim = e.type == QLatin1String("LWPOLYLINE") ? 2 : 3;
        for (qsizetype i = 0; i + dim - 1 < e.coordinates.size(); i += dim)
            pts.push_back({e.coordinates[i], e.coordinates[i + 1],
                           dim == 3 ? e.coordinates[i + 2] : 0.0});
    }
    // Other types give no points, so texts and nested inserts inside a block add nothing to the
    // extent of its insert.
    return pts;
}

bool cadModelIsTextType(const QString &type)
{
    return type == QLatin1String("TEXT") || type == QLatin1String("MTEXT")
           || type == QLatin1String("ATTRIB") || type == QLatin1String("ATTDEF");
}

// The value of one filter pair for an entity, empty when the entity has none.
bool cadModelPairMatches(const CadModelEntity &e, qint16 code, const QVariant &value)
{
    // A missing value becomes an empty pattern, which equals only an empty name.
    const QString pattern = value.toString();
    switch (code) {
    case 0:
        return cadWildcardMatches(pattern, e.type);
    // The test for an empty name comes first because the pattern "*" would otherwise accept
    // entities that have no block at all.
    case 2:
        return !e.blockName.isEmpty() && cadWildcardMatches(pattern, e.blockName);
    case 8:
        return cadWildcardMatches(pattern, e.layer);
    // A code not handled here counts as not met: it rejects the entity in a plain list, but
    // satisfies an enclosing NOT group.
    default:
        return false;
    }
}

// Evaluates pairs [pos, end) as a conjunction; -4 "<OR", "<AND", "<NOT",
// "<XOR" open groups that the matching ">" closes.
bool cadModelEvalGroup(const CadModelEntity &e, const QVector<qint16> &codes,
                       const QVariantList &values, qsizetype &pos, const QString &kind);

bool cadModelEvalOne(const CadModelEntity &e, const QVector<qint16> &codes,
                     const QVariantList &values, qsizetype &pos)
{
    // pos is one cursor shared by the whole evaluation. It moves past the pair before the pair is
    // judged, so a group begins at its first member and the calling loops are sure to advance.
    const qint16 code = codes[pos];
    const QVariant value = pos < values.size() ? values[pos] : QVariant();
    ++pos;
    if (code == -4) {
        const QString op = value.toString().trimmed().toUpper();
        // "<OR" descends with the kind "OR"; the nested call leaves pos behind the closing mark,
        // where the caller goes on.
        if (op.startsWith(QLatin1Char('<')))
            return cadModelEvalGroup(e, codes, values, pos, op.mid(1));
        // Any other -4 value, such as a closing mark with no open group, counts as met and so does
        // not narrow a conjunction.
        return true;
    }
    return cadModelPairMatches(e, code, value);
}

bool cadModelEvalGroup(const CadModelEntity &e, const QVector<qint16> &codes,
                       const QVariantList &values, qsizetype &pos, const QString &kind)
{
    // Members are gathered first and combined afterwards. Stopping at the first decisive one would
    // leave pos in the middle of the group, and its remaining pairs would be read as part of the
    // outer list.
    QVector<bool> results;
    while (pos < codes.size()) {
        if (codes[pos] == -4) {
            const QString op = (pos < values.size() ? values[pos] : QVariant())
                                   .toString().trimmed().toUpper();
            // Only the trailing ">" is tested, so the innermost group closes whatever word stands
            // before it. A group with no closing mark ends with the list.
            if (op.endsWith(QLatin1Char('>'))) {
                ++pos;
                break;
            }
        }
        results.push_back(cadModelEvalOne(e, codes, values, pos));
    }
    // For a CIRCLE, the pairs -4 "<OR", 0 "LINE", 0 "CIRCLE", -4 "OR>" give the results false and
    // true, so the group is met. An empty group is false for OR and XOR, true for NOT and AND.
    if (kind == QLatin1String("OR"))
        return std::any_of(results.cbegin(), results.cend(), [](bool b) { return b; });
    if (kind == QLatin1String("NOT"))
        return std::none_of(results.cbegin(), results.cend(), [](bool b) { return b; });
    // Exactly one member must hold; three true members do not count as met, unlike with a chained
    // exclusive or.
    if (kind == QLatin1String("XOR"))
        return std::count(results.cbegin(), results.cend(), true) == 1;
    return std::all_of(results.cbegin(), results.cend(), [](bool b) { return b; });
}

} // namespace

// Compares a name with a filter pattern, ignoring case: "*" stands for any run of characters, "?"
// for exactly one, and a comma separates alternatives. The whole name has to match, not just a
// part of it.
bool cadWildcardMatches(const QString &pattern, const QString &name)
{
    // A whole drawing is filtered entity by entity: plain names and "*" need
    // no expression, the others are built once.
    if (pattern == QLatin1String("*"))
        return true;
    static const QRegularExpression special(QStringLiteral("[*?,]"));
    if (!pattern.contains(special))
        return pattern.compare(name, Qt::CaseInsensitive) == 0;
    // Keyed by the pattern as written and kept for the rest of the run, since the same few
    // patterns come back for entity after entity.
    static QHash<QString, QRegularExpression> built;
    auto it = built.find(pattern);
    if (it == built.end()) {
        // Each alternative is escaped first and only then are "\*" and "\?" turned into wildcards,
        // so a dot or plus in a name stays literal. "WALL*,DOOR?" becomes (?:WALL.*)|(?:DOOR.),
        // which accepts "wall_1" and "DOOR2" but not "DOOR".
        QStringList alternatives;
        for (const QString &alt : pattern.split(QLatin1Char(',')))
            alternatives << QRegularExpression::escape(alt)
                                .replace(QStringLiteral("\\*"), QStringLiteral(".*"))
                                .replace(QStringLiteral("\\?"), QStringLiteral("."));
        it = built.insert(pattern,
                          QRegularExpression(QRegularExpression::anchoredPattern(
                                                 QStringLiteral("(?:") + alternatives.join(
                                                     QStringLiteral(")|(?:")) + QLatin1Char(')')),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::DotMatchesEverythingOption));
    }
    return it->match(name).hasMatch();
}

bool cadFilterMatches(const CadModelEntity &entity, const QVector<qint16> &codes,
                      const QVariantList &values)
{
    // An empty filter skips the loop and lets the entity through.
    qsizetype pos = 0;
    bool all = true;
    // The call must stand left of &&. With "all" in front, the first failing pair would stop
    // further calls, pos would no longer move and the loop would not end.
    while (pos < codes.size())
        all = cadModelEvalOne(entity, codes, values, pos) && all;
    return all;
}

mACAD::Corner CadModelEntity::InsertionPoint() const
{
    // These types are described by their vertices and have no insertion point. cadMissingMember
    // throws, so no else branch is needed here or in the members below.
    if (type == QLatin1String("LWPOLYLINE") || type == QLatin1String("POLYLINE")
        || type == QLatin1String("LINE"))
        cadMissingMember(QStringLiteral("InsertionPoint"));
    return insertion;
}

void CadModelEntity::GetBoundingBox(mACAD::Corner &minPoint, mACAD::Corner &maxPoint) const
{
    // Without a box the member counts as missing; computeBoxes or whoever filled the entity must
    // have set one before.
    if (!hasBox)
        cadMissingMember(QStringLiteral("GetBoundingBox"));
    minPoint = boxMin;
    maxPoint = boxMax;
}

QString CadModelEntity::TextString() const
{
    if (!cadModelIsTextType(type))
        cadMissingMember(QStringLiteral("TextString"));
    return text;
}

void CadModelEntity::setTextString(const QString &value)
{
    // ATTDEF is left out although its text can be read: the text of a definition cannot be written
    // through this member.
    if (type != QLatin1String("ATTRIB") && type != QLatin1String("TEXT")
        && type != QLatin1String("MTEXT"))
        cadMissingMember(QStringLiteral("TextString"));
    // Writing the same text again sets no mark, so the drawing still counts as saved.
    if (text != value) {
        text = value;
        dirty = true;
    }
}

qint16 CadModelEntity::contentType() const
{
    if (type != QLatin1String("MULTILEADER"))
        cadMissingMember(QStringLiteral("contentType"));
    return content;
}

QString CadModelEntity::ContentBlockName() const
{
    // Content type 1 is the one that carries a block; with any other the block members fail as
    // missing.
    if (type != QLatin1String("MULTILEADER") || content != 1)
        cadMissingMember(QStringLiteral("ContentBlockName"));
    return contentBlock;
}

QVariant CadModelEntity::GetBlockAttributeValue(qint64 attributeId) const
{
    if (type != QLatin1String("MULTILEADER") || content != 1)
        cadMissingMember(QStringLiteral("GetBlockAttributeValue"));
    // An unknown attribute id is no error and gives an invalid QVariant.
    const auto it = blockValues.constFind(attributeId);
    return it == blockValues.constEnd() ? QVariant() : QVariant(*it);
}

void CadModelEntity::SetBlockAttributeValue(qint64 attributeId, const QVariant &value)
{
    if (type != QLatin1String("MULTILEADER") || content != 1)
        cadMissingMember(QStringLiteral("SetBlockAttributeValue"));
    // Values are kept as text: setting the number 5 over a stored "5" changes nothing, and reading
    // it back gives the string. An id not yet present is inserted and marked even when its text is
    // empty.
    const QString v = value.toString();
    const auto it = blockValues.constFind(attributeId);
    if (it == blockValues.constEnd() || *it != v) {
        blockValues.insert(attributeId, v);
        dirty = true;
    }
}

void CadModelLayer::setName(const QString &name)
{
    // A layer with no siblings list belongs to no drawing yet and skips the search for duplicates.
    const bool taken = siblings && std::any_of(siblings->cbegin(), siblings->cend(),
                                               [&](const std::shared_ptr<CadModelLayer> &l) {
                                                   // The layer itself is left out, so a change of case
                                                   // only, "wall" to "Wall", is accepted.
                                                   return l.get() != this &&
                                                          l->name().compare(
                                                              name, Qt::CaseInsensitive) == 0;
                                               });
    // Checked before the assignment, so a refused name leaves the old one in place. Trimming
    // serves the test for blank names only; the name is stored as given.
    if (taken || name.trimmed().isEmpty())
        throw SedimoError(-2145386405, // 0x8020005B: a duplicate record name
                          QStringLiteral("Der Layername ") + name
                              + QStringLiteral(" ist schon vergeben oder ungültig."),
                          QStringLiteral("CAD"));
    m_name = name;
}

QString CadModelEntity::TagString() const
{
    if (type != QLatin1String("ATTRIB") && type != QLatin1String("ATTDEF"))
        cadMissingMember(QStringLiteral("TagString"));
    return tag;
}

QVector<CadEntityPtr> CadModelEntity::GetAttributes() const
{
    if (type != QLatin1String("INSERT"))
        cadMissingMember(QStringLiteral("GetAttributes"));
    // The vector is new but its pointers are shared with the insert, so setting a text through it
    // edits the drawing itself and marks the attribute as changed.
    return QVector<CadEntityPtr>(attributes.cbegin(), attributes.cend());
}

QVector<double> CadModelEntity::Coordinates() const
{
    if (type != QLatin1String("LWPOLYLINE") && type != QLatin1String("POLYLINE")
        && type != QLatin1String("LINE"))
        cadMissingMember(QStringLiteral("Coordinates"));
    return coordinates;
}

QVector<CadEntityPtr> CadModelBlock::entities() const
{
    return QVector<CadEntityPtr>(items.cbegin(), items.cend());
}

// Finds a block definition by name, ignoring case; the first match wins and an unknown name gives
// an empty pointer.
CadModelBlockPtr CadDrawing::block(const QString &name) const
{
    for (const CadModelBlockPtr &b : blocks)
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b;
    return {};
}

// Gives model entities a box where they lack one. Inserts are measured through their block's
// parts, so the blocks must be filled in before this runs.
void CadDrawing::computeBoxes()
{
    for (const CadModelEntityPtr &e : std::as_const(model)) {
        // A box already present is kept, which also means that a second run does not recompute
        // anything for a changed entity.
        if (e->hasBox)
            continue;
        mACAD::Corner lo{cadModelHuge, cadModelHuge, cadModelHuge};
        mACAD::Corner hi{-cadModelHuge, -cadModelHuge, -cadModelHuge};
        bool any = false;
        if (e->type == QLatin1String("INSERT")) {
            const CadModelBlockPtr b = block(e->blockName);
            const double a = qDegreesToRadians(e->rotation);
            const double ca = std::cos(a), sa = std::sin(a);
            if (b) {
                for (const CadModelEntityPtr &part : std::as_const(b->items)) {
                    for (const mACAD::Corner &p : cadModelOutlinePoints(*part)) {
                        // Scaling comes before turning, then the shift to the insertion point.
                        // With scale 2, a turn of 90 degrees and insertion (10, 10), the part's
                        // point (3, 0) becomes (6, 0), then (0, 6), and lands at (10, 16).
                        const double x = p.x * e->scaleX, y = p.y * e->scaleY;
                        cadModelGrow(lo, hi, e->insertion.x + x * ca - y * sa,
                                     e->insertion.y + x * sa + y * ca, e->insertion.z + p.z);
                        any = true;
                    }
                }
            }
            // An unknown block, or one with no lines, polylines or circles, shrinks to a box of no
            // size at the insertion point, so the insert still has an extent.
            if (!any) {
                lo = hi = e->insertion;
                any = true;
            }
        } else if (cadModelIsTextType(e->type)) {
            // The size of the lettering is not computed; a text's box is just its insertion point.
            lo = hi = e->insertion;
            any = true;
        } else {
            for (const mACAD::Corner &p : cadModelOutlinePoints(*e)) {
                cadModelGrow(lo, hi, p.x, p.y, p.z);
                any = true;
            }
        }
        // With no point found, hasBox stays false, and GetBoundingBox fails instead of handing out
        // the inverted start values.
        if (any) {
            e->boxMin = lo;
            e->boxMax = hi;
            e->hasBox = true;
        }
    }
}

// --- application --------------------------------------------------------

CadModelApplication::CadModelApplication(const QString &progID) : m_progID(progID) {}

// Receives a line of text for calls such as "Open" with its path, before the work is done; this
// body drops it.
void CadModelApplication::called(const QString &) {}

// Throws, so that Save and SaveAs break off before markWritten and the changes stay marked.
void CadModelApplication::saveDrawing(CadModelDocument &, const QString &, qint16)
{
    cadMissingMember(QStringLiteral("Save"));
}

void CadModelApplication::runCommand(CadModelDocument &, const QString &)
{
    cadMissingMember(QStringLiteral("SendCommand"));
}

void CadModelApplication::showDocument(CadModelDocument &) {}

void CadModelApplication::setVisible(bool visible)
{
    called(QStringLiteral("Visible ") + QString::number(visible ? 1 : 0));
    m_visible = visible;
}

CadDocumentPtr CadModelApplication::DocumentsItem(const QString &fileName) const
{
    // Reporting the call needs a non-const application, while the interface declares this lookup
    // const; the document list is not altered.
    const_cast<CadModelApplication *>(this)->called(QStringLiteral("Documents.Item ") + fileName);
    // The file name is compared exactly, case included, unlike the names of layers and blocks.
    for (const auto &d : m_documents)
        if (d->Name() == fileName)
            return d;
    throw SedimoError(CadErrors::cannotOpen,
                      QStringLiteral("Die Zeichnung ") + fileName + QStringLiteral(" ist nicht offen."),
                      QStringLiteral("CAD"));
}

CadDocumentPtr CadModelApplication::DocumentsOpen(const QString &path)
{
    called(QStringLiteral("Open ") + path);
    // Loaded before anything is registered: if this throws, the document list and the active
    // document stay as they were.
    CadDrawing drawing = loadDrawing(path);
    // weak_from_this needs an application held by a shared_ptr. Otherwise the document would start
    // with an empty back pointer and application() would throw on first use.
    auto doc = std::make_shared<CadModelDocument>(weak_from_this(), path, std::move(drawing));
    m_documents.push_back(doc);
    m_active = doc;
    return doc;
}

// Adds an empty drawing under the given name and makes it active, without going through
// loadDrawing or reporting a call.
void CadModelApplication::openBlank(const QString &name)
{
    auto doc = std::make_shared<CadModelDocument>(weak_from_this(), name, CadDrawing{});
    m_documents.push_back(doc);
    m_active = doc;
}

qint32 CadModelApplication::DocumentsCount() const { return qint32(m_documents.size()); }

CadDocumentPtr CadModelApplication::ActiveDocument() const
{
    // With nothing open this is an error, not an empty pointer, so callers can use the result
    // directly.
    if (!m_active)
        throw SedimoError::objectNotSet(QStringLiteral("CAD"));
    return m_active;
}

void CadModelApplication::ZoomWindow(const mACAD::Corner &lower, const mACAD::Corner &upper)
{
    // Fifteen significant digits instead of Qt's default of six: 1234567.5 would otherwise be
    // reported as 1.23457e+06. The zoom calls are only reported; no view state changes.
    auto num = [](double v) { return QString::number(v, 'g', 15); };
    called(QStringLiteral("ZoomWindow (%1, %2, %3) (%4, %5, %6)")
               .arg(num(lower.x), num(lower.y), num(lower.z), num(upper.x), num(upper.y),
                    num(upper.z)));
}

void CadModelApplication::ZoomScaled(double factor, qint16 scaleType)
{
    called(QStringLiteral("ZoomScaled ") + QString::number(factor) + QLatin1Char(' ')
           + QString::number(scaleType));
}

void CadModelApplication::Activate() { called(QStringLiteral("Activate")); }

void CadModelApplication::Quit()
{
    called(QStringLiteral("Quit"));
    m_documents.clear();
    m_active.reset();
    // Last on purpose: the registry's pointer may be the final one, and dropping it would then
    // destroy this object.
    CadConnector::ended(m_progID);
}

// Matches by address and drops the list's pointer. If the document was the active one, the last in
// the list takes over, or none when the list is empty.
void CadModelApplication::removeDocument(const CadModelDocument *doc)
{
    m_documents.erase(std::remove_if(m_documents.begin(), m_documents.end(),
                                     [doc](const auto &d) { return d.get() == doc; }),
                      m_documents.end());
    if (m_active.get() == doc)
        m_active = m_documents.isEmpty() ? nullptr : m_documents.constLast();
}

// --- document -----------------------------------------------------------

CadModelDocument::CadModelDocument(std::weak_ptr<CadModelApplication> app, const QString &path,
                                   CadDrawing drawing)
    : m_app(std::move(app)), m_path(path), m_drawing(std::move(drawing))
{
    // Links the layers to the list inside this document, which setName searches for duplicates. It
    // has to happen after the drawing was moved in, since the list's address is that of the
    // member.
    for (const auto &l : m_drawing.layers)
        l->siblings = &m_drawing.layers;
}

bool CadModelDocument::valuesChanged() const
{
    for (const auto &l : m_drawing.layers)
        if (l->renamed())
            return true;
    // An insert's attributes carry their own marks, so a changed attribute text shows only when
    // they are looked at as well.
    const auto dirtyEntity = [](const CadModelEntityPtr &e) {
        return e->dirty || std::any_of(e->attributes.cbegin(), e->attributes.cend(),
                                       [](const CadModelEntityPtr &a) { return a->dirty; });
    };
    if (std::any_of(m_drawing.model.cbegin(), m_drawing.model.cend(), dirtyEntity))
        return true;
    for (const auto &b : m_drawing.blocks)
        if (std::any_of(b->items.cbegin(), b->items.cend(), dirtyEntity))
            return true;
    return false;
}

// Clears the same marks that valuesChanged reads; a new kind of mark has to be added to both, or
// Saved would stay false after a save.
void CadModelDocument::markWritten()
{
    for (const auto &l : m_drawing.layers)
        l->markWritten();
    const auto clean = [](const CadModelEntityPtr &e) {
        e->dirty = false;
        for (const auto &a : e->attributes)
            a->dirty = false;
    };
    for (const auto &e : m_drawing.model)
        clean(e);
    for (const auto &b : m_drawing.blocks)
        for (const auto &e : b->items)
            clean(e);
    changed = false;
}

// Throws once the application is gone, so members that need nothing else from it call this just as
// a check. The lock ends with the function: use the reference for the call at hand and do not
// store it.
CadModelApplication &CadModelDocument::application() const
{
    const std::shared_ptr<CadModelApplication> app = m_app.lock();
    if (!app)
        throw SedimoError::objectNotSet(QStringLiteral("CAD"));
    return *app;
}

QString CadModelDocument::Name() const { return QFileInfo(m_path).fileName(); }

qint64 CadModelDocument::Hwnd() const
{
    application();
    // The object's address serves as the handle: distinct among the documents alive at one time,
    // but not a real window.
    return qint64(reinterpret_cast<quintptr>(this));
}

void CadModelDocument::Activate()
{
    CadModelApplication &app = application();
    app.called(QStringLiteral("Activate"));
    // shared_from_this requires that the document is itself held by a shared_ptr, as the ones made
    // by DocumentsOpen and openBlank are.
    app.setActive(shared_from_this());
    app.showDocument(*this);
}

void CadModelDocument::Open(const QString &path)
{
    CadModelApplication &app = application();
    app.called(QStringLiteral("Open ") + path);
    // In single-document mode the drawing replaces this one's content.
    m_drawing = app.loadDrawing(path);
    // The new layers know nothing of this document yet; without the link, renaming one would skip
    // the search for duplicates.
    for (const auto &l : m_drawing.layers)
        l->siblings = &m_drawing.layers;
    m_path = path;
    // The old sets hold entities of the drawing just replaced. This and the new path come after
    // loading, so a failed load leaves path and sets untouched.
    m_sets.clear();
    changed = false;
}

bool CadModelDocument::Saved() const
{
    application();
    // Two sources count: the document's own flag and the marks on layers and entities.
    return !changed && !valuesChanged();
}

void CadModelDocument::Save()
{
    CadModelApplication &app = application();
    app.called(QStringLiteral("Save"));
    app.saveDrawing(*this, QString(), 0);
    // Reached only when saveDrawing did not throw, so a failed save keeps the drawing unsaved.
    markWritten();
}

void CadModelDocument::SaveAs(const QString &path, qint16 type)
{
    CadModelApplication &app = application();
    app.called(QStringLiteral("SaveAs ") + path + QLatin1Char(' ') + QString::number(type));
    app.saveDrawing(*this, path, type);
    markWritten();
}

void CadModelDocument::Close()
{
    CadModelApplication &app = application();
    app.called(QStringLiteral("Close"));
    // Nothing may follow this call, since it can release the last pointer to this document.
    app.removeDocument(this);
}

QVariant CadModelDocument::GetVariable(const QString &name) const
{
    CadModelApplication &app = application();
    app.called(QStringLiteral("GetVariable ") + name);
    // Variables belong to the application, so its documents share them. Names are upper-cased on
    // reading and writing alike, which makes "osmode" and "OSMODE" one entry.
    return app.variables().value(name.toUpper());
}

void CadModelDocument::SetVariable(const QString &name, const QVariant &value)
{
    CadModelApplication &app = application();
    app.called(QStringLiteral("SetVariable ") + name + QLatin1Char(' ') + value.toString());
    app.variables().insert(name.toUpper(), value);
}

QString CadModelDocument::ActiveLayout() const
{
    application();
    return m_layout;
}

void CadModelDocument::setActiveLayout(const QString &layout)
{
    application().called(QStringLiteral("ActiveLayout ") + layout);
    m_layout = layout;
}

QString CadModelDocument::ModelSpaceLayout() const { return QStringLiteral("Model"); }

qint32 CadModelDocument::SelectionSetsCount() const { return qint32(m_sets.size()); }

CadSelectionSetPtr CadModelDocument::SelectionSetsItem(qint32 index) const
{
    // The index counts from 0; with two sets, 0 and 1 are valid and 2 throws.
    if (index < 0 || index >= m_sets.size())
        throw SedimoError::outOfRange(QStringLiteral("CAD"));
    return m_sets[index];
}

CadSelectionSetPtr CadModelDocument::SelectionSetsItem(const QString &name) const
{
    for (const auto &s : m_sets)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    // An unknown set name is an error here, whereas layersItem answers an unknown layer with an
    // empty pointer.
    throw SedimoError::outOfRange(QStringLiteral("CAD"));
}

CadSelectionSetPtr CadModelDocument::SelectionSetsAdd(const QString &name)
{
    application().called(QStringLiteral("SelectionSets.Add ") + name);
    for (const auto &s : std::as_const(m_sets))
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            throw SedimoError(CadErrors::cannotOpen,
                              QStringLiteral("Der Auswahlsatz ") + name
                                  + QStringLiteral(" besteht schon."),
                              QStringLiteral("CAD"));
    // The set refers to its document weakly; as the document owns the set, a strong pointer back
    // would keep both alive for good.
    auto set = std::make_shared<CadModelSelectionSet>(weak_from_this(), name);
    m_sets.push_back(set);
    return set;
}

void CadModelDocument::removeSet(const CadModelSelectionSet *set)
{
    m_sets.erase(std::remove_if(m_sets.begin(), m_sets.end(),
                                [set](const auto &s) { return s.get() == set; }),
                 m_sets.end());
}

QVector<CadLayerPtr> CadModelDocument::layers() const
{
    application();
    return QVector<CadLayerPtr>(m_drawing.layers.cbegin(), m_drawing.layers.cend());
}

CadLayerPtr CadModelDocument::layersItem(const QString &name) const
{
    application();
    for (const auto &l : m_drawing.layers)
        if (l->name().compare(name, Qt::CaseInsensitive) == 0)
            return l;
    return {};
}

CadLayerPtr CadModelDocument::layersAdd(const QString &name)
{
    CadModelApplication &app = application();
    app.called(QStringLiteral("layers.Add ") + name);
    // Adding a name that exists, in whatever case, returns that layer unchanged and is no error.
    if (CadLayerPtr existing = layersItem(name))
        return existing;
    if (name.trimmed().isEmpty())
        throw SedimoError::invalidArgument(QStringLiteral("CAD"));
    auto layer = std::make_shared<CadModelLayer>(name, true, false);
    layer->markAdded();
    // Needed for the new layer as for loaded ones, so that a later rename is checked against the
    // rest.
    layer->siblings = &m_drawing.layers;
    m_drawing.layers.push_back(layer);
    return layer;
}

CadBlockPtr CadModelDocument::Blocks(const QString &name) const
{
    application();
    return m_drawing.block(name);
}

void CadModelDocument::SendCommand(const QString &command)
{
    CadModelApplication &app = application();
    app.called(QStringLiteral("SendCommand ") + command);
    app.runCommand(*this, command);
}

// --- selection set ------------------------------------------------------

void CadModelSelectionSet::Delete()
{
    // Does nothing when the document is already gone. Otherwise the document lets go of the set,
    // perhaps its last owner, so no member may be used afterwards.
    if (const auto doc = m_doc.lock())
        doc->removeSet(this);
}

void CadModelSelectionSet::Select(qint16 mode, const QVariant &, const QVariant &,
                                  const QVector<qint16> &codes, const QVariantList &values)
{
    const auto doc = m_doc.lock();
    if (!doc)
        throw SedimoError::objectNotSet(QStringLiteral("CAD"));
    QStringList filter;
    for (qsizetype i = 0; i < codes.size(); ++i)
        filter << QString::number(codes[i]) + QLatin1Char('=')
                      + (i < values.size() ? values[i].toString() : QString());
    doc->application().called(QStringLiteral("Select ") + m_name + QLatin1Char(' ')
                              + filter.join(QLatin1Char(' ')));
    // Both checks come before the clearing below, so a refused call keeps the earlier selection.
    if (mode != 5)
        cadMissingMember(QStringLiteral("Select ") + QString::number(mode));
    if (codes.size() != values.size())
        throw SedimoError::invalidArgument(QStringLiteral("CAD"));
    // A new selection replaces the old one instead of adding to it. Only the model's entities are
    // searched, not those inside block definitions.
    m_items.clear();
    for (const CadModelEntityPtr &e : std::as_const(doc->drawing().model))
        if (cadFilterMatches(*e, codes, values))
            m_items.push_back(e);
    doc->setPreviousSelection(shared_from_this());
}

QVector<CadEntityPtr> CadModelSelectionSet::entities() const
{
    return QVector<CadEntityPtr>(m_items.cbegin(), m_items.cend());
}
