// Changes to staged members before they are imported: an id replaced in a
// column of a member, duplicate rows found, rows deleted, and the stored
// table updated after a number changed.
#include "frmImEx.h"

#include "frmImEx_renumber_rules.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_files.h"
#include "core/mHelper.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString stagedImportFolder()
{
    return mHelper::dataFolder() + QStringLiteral("/Tmp/Import/");
}

// The member's own path in the folder, whatever letter case the caller
// wrote its name in; "" when it is not a file there.
QString stagedMember(const QString &path)
{
    const QFileInfo info(path);
    const QString found = frmImEx::memberPath(info.path(), info.fileName());
    return Navigation::FileExists(found) ? found : QString();
}

// Sets column to newValue in the rows holding oldValue that meet the
// condition; the number of rows changed. The rows stand on the first again.
int replaceValues(Recordset &rows, int column, qint32 oldValue, qint32 newValue,
                  const RenumberCondition &condition)
{
    const int conditionIndex =
        condition.isEmpty() ? -1 : frmImEx::getFieldIndex(condition.column, rows);
    if (!condition.isEmpty() && conditionIndex < 0 && !condition.negated)
        return 0;
    int changed = 0;
    for (rows.moveFirst(); !rows.isEOF(); rows.moveNext()) {
        if (!sameStagedId(rows.field(column), oldValue))
            continue;
        if (conditionIndex >= 0 && !condition.matches(rows.field(conditionIndex)))
            continue;
        if (conditionIndex < 0 && !condition.isEmpty() && !condition.matches(FieldValue::null()))
            continue;
        rows.setValue(column, FieldValue(newValue));
        rows.update();
        ++changed;
    }
    if (rows.recordCount() > 0)
        rows.moveFirst();
    return changed;
}

// One replacement in one member file, saved when a row changed. Throws
// when the file cannot be read or written (the file then stays whole).
int replaceInMember(const QString &path, const QString &column, qint32 oldValue,
                    qint32 newValue, const RenumberCondition &condition)
{
    const QString file = stagedMember(path);
    if (file.isEmpty())
        return 0;
    Recordset rows = RowsetXml::open(file);
    const int index = frmImEx::getFieldIndex(column, rows);
    if (index < 0)
        return 0;
    const int changed = replaceValues(rows, index, oldValue, newValue, condition);
    if (changed > 0)
        RowsetXml::save(rows, file);
    return changed;
}

bool hasFirstColumn(Recordset &rows, qint32 id)
{
    for (rows.moveFirst(); !rows.isEOF(); rows.moveNext()) {
        if (sameStagedId(rows.field(0), id))
            return true;
    }
    return false;
}

} // namespace

QString frmImEx::memberPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')) && !base.endsWith(QLatin1Char('\\')))
        base += QLatin1Char('/');
    if (QFileInfo::exists(base + name))
        return base + name;
    const QDir dir(base);
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return base + entry;
    }
    return QString();
}

void frmImEx::UpdateXmlTable(const QString &path, const QString &column, qint32 &oldValue,
                             qint32 &newValue, const QString &conditionColumn,
                             qint32 conditionValue)
{
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"),
                         QStringLiteral("Sub UpdateXmlTable(path As String, column As String, "
                                        "oldValue As Long, newValue As Long, conditionColumn "
                                        "As String, conditionValue As Long)"));
    RenumberCondition condition;
    if (!conditionColumn.isEmpty()) {
        condition.column = conditionColumn;
        condition.values << conditionValue;
    }
    scope.step([&] { replaceInMember(path, column, oldValue, newValue, condition); });
}

bool frmImEx::checkDoubleXmlTable(qint32 &oldId, qint32 &newId, const QString &memberFile)
{
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"),
                         QStringLiteral("Function checkDoubleXmlTable(oldId As Long, newId As "
                                        "Long, memberFile As String) As Boolean"));
    bool done = false;
    scope.step([&] {
        const QString file = stagedMember(stagedImportFolder() + memberFile);
        if (file.isEmpty())
            return;
        Recordset rows = RowsetXml::open(file);
        if (rows.fieldCount() == 0 || hasFirstColumn(rows, newId) || !hasFirstColumn(rows, oldId))
            return;
        // The rows just read are the ones renumbered: nothing changed the
        // file between the check and the edit.
        if (replaceValues(rows, 0, oldId, newId, RenumberCondition()) > 0) {
            RowsetXml::save(rows, file);
            done = true;
        }
    });
    return done;
}

void frmImEx::UpdateTableByImport(const QString &table, qint32 &oldId, qint32 &newId)
{
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"),
                         QStringLiteral("Sub UpdateTableByImport(table As String, oldId As "
                                        "Long, newId As Long)"));
    const QString folder = stagedImportFolder();
    for (const RenumberRule &rule : renumberRules()) {
        if (scope.left())
            break;
        if (rule.table != table || !rule.isOn())
            continue;
        scope.step([&] {
            replaceInMember(folder + rule.member, rule.column, oldId, newId, rule.condition);
        });
    }
}

void frmImEx::DelRecordsInXmlTable(qint32 &id, const QString &memberFile)
{
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"),
                         QStringLiteral("Sub DelRecordsInXmlTable(id As Long, memberFile As "
                                        "String)"));
    scope.step([&] {
        const QString file = stagedMember(stagedImportFolder() + memberFile);
        if (file.isEmpty())
            return;
        Recordset rows = RowsetXml::open(file);
        if (rows.fieldCount() == 0)
            return;
        int deleted = 0;
        rows.moveFirst();
        while (!rows.isEOF()) {
            if (sameStagedId(rows.field(0), id)) {
                rows.deleteCurrent();
                ++deleted;
            }
            rows.moveNext();
        }
        if (deleted == 0)
            return;
        if (rows.recordCount() > 0)
            rows.moveFirst();
        RowsetXml::save(rows, file);
    });
}
