#pragma once

// A database at the current schema turned back into an older one without
// the tables, columns and rows the start-up adds, with stubs for the shape
// procedures of the map and the run values the additions read.
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/StartupServices.h"
#include "core/mHelper.h"
#include "core/db/Connection.h"
#include "testsupport/OldSchema.h"
#include "testsupport/TestDb.h"
#include "core/TextLiterals.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

class SchemaAdditionsFixture : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        resetRunValues();
        StartupServices services;
        services.fillShapes = [this](qint32 kind, qint32 asgID) {
            fillShapesCalls.append({kind, asgID});
            return true;
        };
        services.insertAllShpArea = [this] { ++areaCalls; };
        Startup::installServices(services);
    }

    void TearDown() override
    {
        Startup::installServices(StartupServices());
        resetRunValues();
        FullSchemaDbTest::TearDown();
    }

    static void resetRunValues()
    {
        Module1::resetSchemaFlagsForTests();
        Module1::resetCommandLineForTests();
        Module1::setSoftVerKnown(false);
        Navigation::setAktUserID(0);
        mHelper::setModKartierung(true);
        mHelper::setModArchiv(true);
        mHelper::setModRestaurierung(true);
    }

    void makeOlder()
    {
        try {
            OldSchema::revertAdditionElements(conn());
            if (isPostgres())
                OldSchema::removeAdditionTables(conn());
        } catch (const SedimoError &e) {
            FAIL() << "cannot make the older schema: " << e.description().toStdString();
        }
    }

    qint64 count(const QString &sql) { return scalarRaw(sql).toLongLong(); }
    qint64 rows(const QString &table) { return count(u("SELECT COUNT(*) FROM ") + table); }

    bool hasTable(const QString &table)
    {
        conn().clearCatalogCache();
        return conn().tableExists(table);
    }
    bool hasColumn(const QString &table, const QString &column)
    {
        conn().clearCatalogCache();
        return conn().columnExists(table, column);
    }

    // A date value of either database as "yyyy-MM-dd hh:mm:ss" ("" for Null).
    static QString dateText(const QVariant &v)
    {
        if (v.isNull())
            return QString();
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(u("yyyy-MM-dd hh:mm:ss"));
        return v.toString().replace(QLatin1Char('T'), QLatin1Char(' ')).left(19);
    }

    // Every row of a query, its values as texts joined by "|".
    QStringList rowTexts(const QString &sql)
    {
        QStringList out;
        try {
            QSqlQuery q = conn().run(sql, {}, true, true);
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values.append(q.value(i).isNull() ? u("<null>") : q.value(i).toString());
                out.append(values.join(QLatin1Char('|')));
            }
        } catch (const SedimoError &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.description().toStdString();
        }
        return out;
    }

    // SQLite: the file, columns (name, declared type, not null, default,
    // key position), the counter and the indexes of a table, to compare a
    // table the start-up made with the one a new database has.
    QStringList describeSqlite(const QString &table)
    {
        QString schema;
        for (const QString &s : rowTexts(u("SELECT name FROM pragma_database_list"))) {
            if (count(u("SELECT COUNT(*) FROM \"") + s +
                      u("\".sqlite_master WHERE type = 'table' AND lower(name) = lower('") + table + u("')")) > 0) {
                schema = s;
                break;
            }
        }
        if (schema.isEmpty())
            return {u("missing")};
        const QString args = u("('") + table + u("', '") + schema + u("')");
        QStringList out = {u("file ") + schema};
        out += rowTexts(u("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info") + args);
        out += rowTexts(u("SELECT instr(sql, 'AUTOINCREMENT') > 0 FROM \"") + schema +
                        u("\".sqlite_master WHERE type = 'table' AND name = '") + table + u("'"));
        for (const QString &index :
             rowTexts(u("SELECT name || '|' || \"unique\" FROM pragma_index_list") + args + u(" ORDER BY name"))) {
            out.append(index);
            const QString name = index.section(QLatin1Char('|'), 0, 0);
            out += rowTexts(u("SELECT name FROM pragma_index_info('") + name + u("', '") + schema +
                            u("') ORDER BY seqno"));
        }
        return out;
    }

    QList<QPair<qint32, qint32>> fillShapesCalls;
    int areaCalls = 0;
};
