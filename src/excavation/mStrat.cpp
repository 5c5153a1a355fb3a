#include "mStrat.h"

#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mCreateGUID.h"
#include "core_ui/Navigation_status.h"

namespace mStrat {

qint32 oppositeKind(qint32 kind)
{
    switch (kind) {
    case Kind::LiegtUnter:
        return Kind::LiegtUeber;
    case Kind::LiegtUeber:
        return Kind::LiegtUnter;
    case Kind::Schneidet:
        return Kind::WirdGeschnitten;
    case Kind::WirdGeschnitten:
        return Kind::Schneidet;
    case Kind::Gleich:
        return Kind::Gleich;
    case Kind::Unterhalb:
        return Kind::Oberhalb;
    case Kind::Oberhalb:
        return Kind::Unterhalb;
    case Kind::Gleichzeitig:
        return Kind::Gleichzeitig;
    default:
        return 0;
    }
}

Position relatedPosition(qint32 kind)
{
    switch (kind) {
    case Kind::LiegtUnter:
    case Kind::WirdGeschnitten:
    case Kind::Unterhalb:
        return Position::Above;
    case Kind::LiegtUeber:
    case Kind::Schneidet:
    case Kind::Verfuellt:
    case Kind::Oberhalb:
        return Position::Below;
    case Kind::Gleich:
        return Position::Same;
    case Kind::Gleichzeitig:
        return Position::Level;
    default:
        return Position::None;
    }
}

OppositeRowsFilter::OppositeRowsFilter(Recordset &relations, qint32 own, qint32 related,
                                       qint32 kind)
    : m_relations(relations)
{
    Navigation::FilterField(relations, QStringLiteral("StratBfnID"), QString::number(related),
                            FieldValue(QStringLiteral("StratBezugBfnID")),
                            FieldValue(QString::number(own)),
                            FieldValue(QStringLiteral("StratAuswahlID")),
                            FieldValue(QString::number(oppositeKind(kind))));
}

OppositeRowsFilter::~OppositeRowsFilter()
{
    if (m_relations.isOpen())
        m_relations.setFilter(QString());
}

void insertOppositeStratRow(Recordset &relations, qint32 ownFeature, qint32 relatedFeature,
                            qint32 kind)
{
    const qint32 opposite = oppositeKind(kind);
    if (opposite == 0)
        return;
    {
        OppositeRowsFilter present(relations, ownFeature, relatedFeature, kind);
        if (relations.recordCount() > 0)
            return;
    }
    relations.addNew();
    if (Module1::dbKind() == 1 || Module1::dbKind() == 2)
        relations.setValue(QStringLiteral("mGUID"), FieldValue(mCreateGUID::newGUIDString()));
    relations.setValue(QStringLiteral("StratBezugBfnID"), FieldValue(ownFeature));
    relations.setValue(QStringLiteral("StratAuswahlID"), FieldValue(opposite));
    relations.setValue(QStringLiteral("StratBfnID"), FieldValue(relatedFeature));
    relations.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
    relations.update();
}

} // namespace mStrat
