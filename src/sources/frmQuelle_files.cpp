#include "frmQuelle.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"

namespace {

// Stored text and the photo log's text: the new one after the old one.
QString appendedText(const FieldValue &stored, const QString &added)
{
    if (Navigation::isEmptyValue(stored, true))
        return added;
    return stored.toString() + QStringLiteral("\r\n") + added;
}

} // namespace

void frmQuelle::setFBData(qint32 QuellID, const QString &Herkunft, const QString &Beschreibung)
{
    // The photo log relies on the window showing the source; another one
    // is left alone.
    if (!hasRecord() || rs.editMode() == EditMode::Add || Module1::nzLong(rs.field(0)) != QuellID)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub setFBData(QuellID As Long, Herkunft As "
                                              "String, Beschreibung As String)"));
    const QString herkunft = appendedText(rs.field(QStringLiteral("Herkunft")), Herkunft);
    const QString beschreibung =
        appendedText(rs.field(QStringLiteral("Beschreibung")), Beschreibung);
    // A joined text the column cannot hold would fail half-way: the source
    // stays as it is, and the user learns why.
    for (const auto &[column, text] :
         {std::pair{QStringLiteral("Herkunft"), herkunft},
          std::pair{QStringLiteral("Beschreibung"), beschreibung}}) {
        const int size = rs.fieldInfo(rs.fieldIndex(column)).definedSize;
        if (size > 0 && text.size() > size) {
            DialogService::msgBox(
                QStringLiteral("Der Fotobucheintrag kann der Quelle nicht hinzugefügt werden: "
                               "Das Feld ") +
                    column + QStringLiteral(" fasst höchstens ") + QString::number(size) +
                    QStringLiteral(" Zeichen.\r\nDie Quelle bleibt unverändert."),
                MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
            return;
        }
    }
    const bool stored = scope.step([&] {
        try {
            rs.setValue(QStringLiteral("Herkunft"), FieldValue(herkunft));
            rs.setValue(QStringLiteral("Beschreibung"), FieldValue(beschreibung));
            rs.update();
        } catch (...) {
            rs.cancelUpdate();
            throw;
        }
    });
    if (!stored)
        return;
    scope.step([&] {
        if (Module1::dbKind() != 2)
            rs.resync(AffectRecords::Current);
    });
    scope.step([&] { leseDaten(); });
}
