// The link images of the museum window: jumps to the excavation, finds and
// feature windows that hold the object's origin, and the loan's contract and
// insurance-policy documents, opened or chosen and stored.
#include "frmMuseum.h"

#include "core/DialogService.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/Navigation_files.h"
#include "core/mStringFunctions.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"

#include <QLabel>
#include <QUrl>

namespace {

// One kind of loan document. LinkImage_MouseUp and dokumentZuordnen take their texts and the
// column from the same row, so a kind is described in one place.
struct MusDocumentKind
{
    // A column of tbMusAusleihe; it becomes part of the UPDATE statement's text, so it must stay a
    // fixed name from this table.
    const char *column;
    const char *words;    // in the assign question
    const char *question; // when the stored file is missing
};

// The order matters: kind 1 is the first row and belongs to image 6, kind 2 is the second and
// belongs to image 7. Swapping the rows would store the policy in the contract's column.
const MusDocumentKind kMusDocuments[] = {
    {"MusAusleihe_Versicherung", "die Versicherungpolice",
     "Möchten Sie die Versicherungspolice erneut zuordnen?"},
    {"MusAusleihe_Leihvertrag", "den Leihvertrag", "Möchten Sie den Leihvertrag erneut zuordnen?"},
};

constexpr int MusSystemModal = 4096;

// A stored document that can be opened here: an existing local file; a web
// address is never handed to the desktop.
bool musDocumentExists(const QString &path)
{
    if (path.isEmpty() || QUrl(path).scheme().size() > 1)
        return false;
    return Navigation::FileExists(path);
}

void musNotFound(const QString &path)
{
    DialogService::msgBox(QStringLiteral("Die Datei ") + path + QStringLiteral(" ist nicht auffindbar!"));
}

} // namespace

// Reacts to a click on an enabled link image, passed on by eventFilter. Images 6 and 7 open the
// loan's documents and need a row in rsAusleihe; the others jump to other windows and need a row
// in rs.
void frmMuseum::LinkImage_MouseUp(int index)
{
    if (index == 6 || index == 7) {
        if (!onRow(rsAusleihe))
            return;
        const int kind = index == 6 ? 1 : 2;
        const MusDocumentKind &doc = kMusDocuments[kind - 1];
        QLabel *label = kind == 1 ? lblVersicherung : lblLeihvertrag;
        // A function rather than a value, because dokumentZuordnen stores a new path and requeries
        // rsAusleihe: asked again afterwards, it gives the new path, while path below still holds
        // the old one.
        auto stored = [this, &doc] {
            return Module1::nzValue(rsAusleihe.field(QLatin1String(doc.column))).toString();
        };
        auto open = [this](const QString &path) {
            Module1::openFileWithShell(this, path, mStringFunctions::getFolder(path));
        };
        const QString path = stored();
        // Nothing assigned yet: the user is offered to choose a document, which is then opened at
        // once. A declined or cancelled choice ends the click without a message.
        if (path.isEmpty()) {
            if (!dokumentZuordnen(kind))
                return;
            const QString chosen = stored();
            if (!musDocumentExists(chosen)) {
                musNotFound(chosen);
                return;
            }
            open(chosen);
            // The loan has a document from now on, so its label is enabled; in the branches below
            // there was a stored path before.
            label->setEnabled(true);
            return;
        }
        if (musDocumentExists(path)) {
            open(path);
            return;
        }
        if (DialogService::msgBox(QStringLiteral("Die Datei ") + path +
                                      QStringLiteral(" ist nicht auffindbar!\r\n") +
                                      QString::fromUtf8(doc.question),
                                  MsgStyle::YesNo | MsgStyle::Question | MusSystemModal,
                                  QStringLiteral("Dokument"))
            != MsgResult::Yes)
            return;
        // The missing file's path stays stored unless a new one is really chosen.
        if (!dokumentZuordnen(kind))
            return;
        const QString chosen = stored();
        if (musDocumentExists(chosen))
            open(chosen);
        else
            musNotFound(chosen);
        return;
    }
    if (!onRow(rs))
        return;
    const FieldValue kind = rs.field(QStringLiteral("MusObj_FndArt"));
    const qint32 findID = Module1::nzLong(rs.field(QStringLiteral("MusObj_FndID")));
    // A null kind counts as not being a group.
    const bool group = !kind.isNull() && Module1::nzLong(kind) == 1;
    switch (index) {
    case 0:
        excavationGeheZu(fundAsgID);
        break;
    case 1:
        // Each jump goes to the excavation first and then opens the window that shows the find or
        // feature.
        excavationGeheZu(fundAsgID);
        // The window is reached by the method's name, so its class need not be known here. The
        // argument types must match the invokable method, otherwise the call finds nothing to run.
        // A null pointer, when no window came up, skips the call.
        if (QPointer<QWidget> finds = Navigation::LoadNewDoc(1, true))
            QMetaObject::invokeMethod(finds.data(), "GotoFund", Q_ARG(qint32, findID),
                                      Q_ARG(bool, !group), Q_ARG(bool, false));
        break;
    case 2:
        excavationGeheZu(fundAsgID);
        if (QPointer<QWidget> feature = Navigation::LoadNewDoc(3, true))
            QMetaObject::invokeMethod(feature.data(), "GotoBefund", Q_ARG(qint32, fundBfnID));
        break;
    case 5:
        // Checked before excavationGeheZu, so for an object that is not a single find the click
        // changes nothing.
        if (kind.isNull() || Module1::nzLong(kind) != 2)
            return;
        excavationGeheZu(fundAsgID);
        // A finds window that is already open is used first; a new one is loaded when there is
        // none.
        if (QPointer<QWidget> finds = Navigation::openDocumentWindow(1))
            QMetaObject::invokeMethod(finds.data(), "GotoFund", Q_ARG(qint32, findID),
                                      Q_ARG(bool, true), Q_ARG(bool, true));
        else if (QPointer<QWidget> opened = Navigation::LoadNewDoc(1, false))
            QMetaObject::invokeMethod(opened.data(), "GotoFund", Q_ARG(qint32, findID),
                                      Q_ARG(bool, true), Q_ARG(bool, true));
        break;
    default:
        break;
    }
}

// Lets the user choose a file for the shown loan and stores its path. kind must be 1 or 2, as it
// indexes the table. True means that the path is stored and rsAusleihe read again; a No, a
// cancelled file dialog or a path that is too long gives false and leaves the row as it was.
bool frmMuseum::dokumentZuordnen(int kind)
{
    const MusDocumentKind &doc = kMusDocuments[kind - 1];
    if (DialogService::msgBox(QStringLiteral("Möchten Sie ") + QString::fromUtf8(doc.words) +
                                  QStringLiteral(" zuordnen?"),
                              MsgStyle::YesNo | MsgStyle::Question | MusSystemModal,
                              QStringLiteral("Dokument"))
        != MsgResult::Yes)
        return false;
    FileRequest request;
    request.title = QStringLiteral("Dokument wählen");
    request.filter = QStringLiteral("Alle Textdokumente (*.pdf *.docx *.doc *.odt);;PDF (*.pdf);;"
                                    "Word 2007-2010 (*.docx);;Word 2000-2003 (*.doc);;"
                                    "ODF Textdokument (*.odt)");
    request.owner = this;
    const QString path = DialogService::instance().file(request);
    if (path.isEmpty())
        return false;
    // The column holds 255 characters; a longer path would be lost at the save.
    if (path.size() > 255) {
        DialogService::msgBox(QStringLiteral(
            "Der Pfad ist länger als 255 Zeichen und kann nicht gespeichert werden."));
        return false;
    }
    const qint32 loan = shownLoanID();
    // A column name cannot be bound as a parameter, so it is put into the text from the fixed
    // table; the path and the other values are bound.
    Module1::dbConnection()->execute(
        QStringLiteral("UPDATE tbMusAusleihe SET ") + QLatin1String(doc.column) +
            QStringLiteral(" = ?, LastChange = ?, LastChangeUserID = ? WHERE MusAusleihe_ID = ?"),
        {path, Navigation::lastChangeNow(), Navigation::aktUserID(), loan});
    // Without this the caller would read the old path from rsAusleihe again.
    rsAusleihe.requery();
    return true;
}
