/*
 * Opens a document window for a record set that has rows. Callers must expect null: a closed set
 * gives it silently, an empty one is closed and reported to the user first.
 */
#include "ReportDocument.h"

#include "core/DialogService.h"
#include "core/db/Recordset.h"
#include "core_ui/Navigation_opener.h"
#include "frmRtf.h"

#include <QPointer>
#include <QString>

namespace ReportDocument {

namespace {
constexpr qint16 DocumentWindow = 16;
}

frmRtf *openFor(Recordset &rows)
{
    if (!rows.isOpen())
        return nullptr;
    if (rows.isBOF() && rows.isEOF()) {
        rows.close();
        DialogService::msgBox(QStringLiteral("Keine Einträge vorhanden!"), MsgStyle::OKOnly);
        return nullptr;
    }
    const QPointer<QWidget> doc = Navigation::LoadNewDoc(DocumentWindow, false);
    // The cast also gives null when no window came back or it is of another type.
    return qobject_cast<frmRtf *>(doc.data());
}

} // namespace ReportDocument
