#pragma once

#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/modRegistry.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The dialogs shown after the first from of the run's transcript.
inline QList<QJsonObject> dialogsFrom(int from)
{
    return dialogs().transcript().mid(from);
}

// The import window as the merges use it, never shown, with the services of
// the staged member files answered by the test: checkDouble decides whether
// a record can be renumbered in its member file (false when not set),
// delRecords stands for the member file that staged rows leave, and every
// call of a service is noted in calls.
class ScriptedImEx : public frmImEx
{
public:
    std::function<bool(qint32 oldId, qint32 newId, const QString &memberFile)> checkDouble;
    std::function<void(qint32 id, const QString &memberFile)> delRecords;
    QStringList calls;

    bool renumberStagedRecord(qint32 &oldId, qint32 &newId, const QString &memberFile) override
    {
        calls << u("checkDoubleXmlTable %1 %2 %3").arg(oldId).arg(newId).arg(memberFile);
        return checkDouble && checkDouble(oldId, newId, memberFile);
    }
    void renumberStagedReferences(const QString &table, qint32 &oldId, qint32 &newId) override
    {
        calls << u("UpdateTableByImport %1 %2 %3").arg(table).arg(oldId).arg(newId);
    }
    void removeStagedRows(qint32 &id, const QString &memberFile) override
    {
        calls << u("DelRecordsInXmlTable %1 %2").arg(id).arg(memberFile);
        if (delRecords)
            delRecords(id, memberFile);
    }
};

// The database with the full schema, logged in as the administrator, the
// run state as an import starts it, and builders of staged member rows.
class ImportFixture : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        frmImEx::state() = frmImEx::State();
        Navigation::setAktUserID(1);
        // Explorer shows hidden files: the window's load has nothing to say.
        modRegistry::writeValue(
            u("HKCU"), u("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
            u("Hidden"), u("D"), 1);
        m_window = std::make_unique<ScriptedImEx>();
    }
    void TearDown() override
    {
        m_window.reset();
        frmImEx::state() = frmImEx::State();
        FullSchemaDbTest::TearDown();
    }

    ScriptedImEx &window() { return *m_window; }

    // A staged recordset as a member file gives it: the named columns with
    // the types the schema gives them in table (texts for columns it does
    // not have), one row per entry of rows, standing on the first row.
    static Recordset staged(const QString &table, const QStringList &columns,
                            const QList<QList<FieldValue>> &rows)
    {
        const Schema::Table *t = Schema::table(table);
        Recordset rs = Recordset::disconnected();
        for (const QString &name : columns) {
            const Schema::Column *c = t ? t->column(name) : nullptr;
            rs.appendField(name, c ? metaType(c->type) : QMetaType::QString,
                           c && c->type == Schema::ColType::Text ? c->length : 0);
        }
        rs.open();
        for (const QList<FieldValue> &row : rows) {
            rs.addNew();
            for (int i = 0; i < row.size() && i < columns.size(); ++i)
                rs.setValue(i, row.at(i));
            rs.update();
        }
        if (!rows.isEmpty())
            rs.moveFirst();
        return rs;
    }

    // The column map of the import: for every column of the table, in its
    // order, the position of the staged column of the same name (letter case
    // ignored), or -1.
    static QList<int> fieldMap(const QString &table, const Recordset &rsXML)
    {
        QList<int> map;
        if (const Schema::Table *t = Schema::table(table))
            for (const Schema::Column &c : t->columns)
                map << rsXML.fieldIndex(c.name);
        return map;
    }

    // A stored feature of excavation 1.
    void storeFeature(int id, const QString &nr, const QString &guid, const QString &lastChange,
                      const QString &memo = QString())
    {
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, mGUID, LastChange) "
                  "VALUES (%1, '%2', 1, %3, %4, %5)")
                    .arg(id)
                    .arg(nr)
                    .arg(memo.isNull() ? u("NULL") : u("'") + memo + u("'"))
                    .arg(guid.isNull() ? u("NULL") : u("'") + guid + u("'"))
                    .arg(lastChange.isNull() ? u("NULL") : u("'") + lastChange + u("'")));
    }

    // A stored feature as the program reads it: "BfnNr|BfnMemo|mGUID|LastChange",
    // "" when there is no such feature.
    static QString feature(int id)
    {
        Recordset rs = Navigation::executeSQL(
            u("SELECT BfnNr, BfnMemo, mGUID, LastChange FROM tbBefund WHERE BfnID = ?"),
            QVariantList{id});
        if (!rs.isOpen() || rs.isEOF())
            return QString();
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out << rs.field(i).toString();
        return out.join(u("|"));
    }

    // A time stamp as a staged row holds it.
    static FieldValue at(const char *text)
    {
        return FieldValue(QDateTime::fromString(QString::fromLatin1(text), u("yyyy-MM-dd hh:mm:ss")));
    }

private:
    static QMetaType::Type metaType(Schema::ColType type)
    {
        using T = Schema::ColType;
        switch (type) {
        case T::Double:
        case T::Single:
        case T::Currency:
            return QMetaType::Double;
        case T::Date:
            return QMetaType::QDateTime;
        case T::Guid:
        case T::Text:
        case T::Memo:
            return QMetaType::QString;
        case T::Bit:
            return QMetaType::Bool;
        case T::Binary:
            return QMetaType::QByteArray;
        default:
            return QMetaType::Int;
        }
    }

    std::unique_ptr<ScriptedImEx> m_window;
};
