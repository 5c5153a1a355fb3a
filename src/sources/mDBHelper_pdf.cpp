#include "mDBHelper_pdf.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/PathParts.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mExportDB_sql.h"

#include <QDateTime>

namespace mDBHelper {

namespace {

constexpr qint32 FeatureLink = 391;

// What the three creators write beyond the columns they share.
struct NewSource
{
    QString fileName;
    qint32 category = 0;
    QString description;
    bool withOwner = false; // Owner and LastEditor: the signed-in user
    bool printIt = false;   // PrintIt = 1, Groesse = groesse
    QString groesse;
    qint32 asgNr = 0; // 0: the current excavation
};

// Inserts the source row and returns its own generated QuelleID (0 when the
// row was not written). Looking the row up again by name and time stamp
// would also find another source registered in the same second, and "_" or
// "%" in the name would match others too.
qint32 insertSource(const NewSource &s)
{
    const PathParts path = PathParts::split(s.fileName);
    const QString name = s.fileName.mid(path.lastSeparator + 1);
    const Module1::DriveAndRest place =
        Navigation::quellFolderParts(s.fileName.left(path.lastSeparator + 1));
    const QString bezName = name.left(name.size() - 4);
    const QStringList keys = Navigation::getSortKeys(bezName);

    QString columns = QStringLiteral("Laufwerk, Pfad, Name, altName, BezName, QuellenKatID, "
                                     "Beschreibung, AsgNr, Sort1, Sort2, Sort3, LastChange");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ") +
                    mExportDB::getSQLDate(FieldValue(QDateTime::currentDateTime()));
    QVariantList values{place.drive, place.rest, name, name, bezName, s.category, s.description,
                        s.asgNr != 0 ? s.asgNr : Navigation::aktAsgID(), keys.value(0).toLongLong(),
                        // A base name without a text part gets "" (not Null).
                        keys.value(1).isNull() ? QStringLiteral("") : keys.value(1),
                        keys.value(2).toLongLong()};
    if (s.withOwner) {
        columns += QStringLiteral(", Owner, LastEditor");
        marks += QStringLiteral(", ?, ?");
        values << Navigation::aktUserID() << Navigation::aktUserID();
    }
    if (s.printIt) {
        columns += QStringLiteral(", PrintIt, Groesse");
        marks += QStringLiteral(", 1, ?");
        values << s.groesse;
    }
    if (Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbQuelle (") + columns +
                                  QStringLiteral(") VALUES (") + marks + QLatin1Char(')'),
                              values) != Navigation::UpdateResult::Done)
        return 0;
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    bool isNumber = false;
    const qint32 id = c ? c->lastInsertId().toInt(&isNumber) : 0;
    return isNumber && id > 0 ? id : 0;
}

// A source of a feature: the row and its link of kind 391. Steps: the row,
// the link, the message (only after a written row).
bool addFeatureSource(const QString &procedure, const NewSource &s, qint32 bfnID, bool tellUser)
{
    ErrPtnr::Scope scope(QStringLiteral("mDBHelper"),
                         QStringLiteral("Function ") + procedure + QStringLiteral("() b Boolean"));
    qint32 quelleID = 0;
    scope.step([&] { quelleID = insertSource(s); });
    if (scope.left())
        return false;
    scope.step([&] {
        if (quelleID > 0)
            Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                                 "QuellenBezugKategorie) VALUES (?, ?, ?)"),
                                  QVariantList{quelleID, bfnID, FeatureLink});
    });
    if (scope.left())
        return false;
    if (tellUser && quelleID > 0) {
        scope.step([&] {
            DialogService::msgBox(s.description + QStringLiteral(" wurde als Quelle hinzugefügt."));
        });
        if (scope.left())
            return false;
    }
    return true;
}

} // namespace

bool addPDFToQuellen(const QString &fileName, qint32 bfnID, const QString &description,
                     qint32 quellenKatID)
{
    return addFeatureSource(QStringLiteral("addPDFToQuellen"),
                            NewSource{fileName, quellenKatID, description, true, false, {}}, bfnID,
                            true);
}

bool addBfnToQuellen(const QString &fileName, qint32 bfnID, const QString &description,
                     qint32 quellenKatID, qint32 asgNr)
{
    return addFeatureSource(QStringLiteral("addBfnToQuellen"),
                            NewSource{fileName, quellenKatID, description, false, false, {}, asgNr},
                            bfnID, false);
}

qint32 addGeoPicToQuellen(const QString &fileName, qint32 quellenKatID, qint32 epsg,
                          const QString &groesse)
{
    ErrPtnr::Scope scope(QStringLiteral("mDBHelper"),
                         QStringLiteral("Function addGeoPicToQuellen() l Long"));
    const NewSource s{fileName,
                      quellenKatID,
                      QStringLiteral("Georeferenziertes Bild\r\nEPSG: ") + QString::number(epsg),
                      true,
                      true,
                      groesse};
    qint32 quelleID = 0;
    scope.step([&] { quelleID = insertSource(s); });
    return scope.left() ? 0 : quelleID;
}

} // namespace mDBHelper
