#include "core/db/mExportDB_export.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mStringFunctions.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

namespace mExportDB {

namespace {

const QString kModule = QStringLiteral("mExportDB");

// Refuses every output that is not built yet, before anything runs.
void checkOutputs(bool textOutput, const QList<bool> &otherOutputs)
{
    bool other = false;
    for (bool on : otherOutputs)
        other = other || on;
    if (!textOutput || other)
        throw SedimoError(5,
                          QStringLiteral("Diese Ausgabeart wird nicht unterstützt; es wurde "
                                         "nichts ausgegeben."),
                          kModule);
}

} // namespace

QString exportText(const FieldValue &value)
{
    QString text;
    if (value.isNumber() && value.toVariant().typeId() == QMetaType::Double)
        text = GermanFormat::number(value.toDouble());
    else
        text = value.toString();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.replace(lineBreak, QStringLiteral("; "));
}

void exportDBEX(const QString &fileName, const QString &sql, qint32 value,
                const QString &delimiter, bool textOutput, const QList<bool> &otherOutputs,
                const QList<FieldValue> &otherValues, const QString &text)
{
    Q_UNUSED(value);
    Q_UNUSED(otherValues);
    Q_UNUSED(text);
    checkOutputs(textOutput, otherOutputs);

    Recordset rs = Navigation::executeSQL(sql);
    if (!rs.isOpen())
        return; // the statement's failure was reported and the user left

    QStringList fields;
    for (int i = 0; i < rs.fieldCount(); ++i)
        fields << rs.fieldInfo(i).name;
    QString out = fields.join(delimiter) + QStringLiteral("\r\n");
    for (; !rs.isEOF(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << exportText(rs.field(i));
        out += row.join(delimiter) + QStringLiteral("\r\n");
    }
    rs.close();
    mStringFunctions::writeTextFile(out, fileName + QStringLiteral(".txt"));
}

} // namespace mExportDB
