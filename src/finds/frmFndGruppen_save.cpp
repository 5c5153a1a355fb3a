// Saving in the finds window: the unsaved-changes question before a record
// is left, the save dispatcher by mode and right, and the save button.
#include "frmFndGruppen.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"

#include <QPushButton>

QString frmFndGruppen::changedTitle() const
{
    return QStringLiteral("Fund");
}

bool frmFndGruppen::checkChanged()
{
    // The right that decides is the one the save would be made with.
    if (!rightOfMode()) {
        if (isAdding())
            btnAdd_Click();
        return true;
    }
    if (btnSpeichernMasse->isEnabled() &&
        askToSaveChanges(QStringLiteral("Sie haben bei den Maßen etwas geändert, aber nicht "
                                        "gespeichert.")) == MsgResult::Yes)
        btnSpeichernMasse->click();
    if (archivChanged && archivRight) {
        const bool save =
            askToSaveChanges(QStringLiteral("Sie haben bei den Archivdaten etwas geändert, aber "
                                            "nicht gespeichert.")) == MsgResult::Yes;
        // A save that failed keeps its edits to be saved, and the record is
        // not left.
        if (save && !btnArchivSpeichern_Click())
            return false;
        archivChanged = false;
    }
    return RecordWindow::checkChanged();
}

bool frmFndGruppen::storeChangedRecord()
{
    // Only the mode's writer runs.
    if (!SchreibeDaten())
        return false;
    contentChanged = false;
    eFundChanged = false;
    return true;
}

void frmFndGruppen::dropPendingEdits()
{
    dropPendingEdit(rs);
    dropPendingEdit(oRsFnd);
}

bool frmFndGruppen::SchreibeDaten()
{
    const bool known = m_fndModus == QLatin1String("Zettel") ||
                       m_fndModus == QLatin1String("Auswertung") ||
                       m_fndModus == QLatin1String("Restaurierung");
    if (!known)
        return false;
    if (!rightOfMode()) {
        if (isAdding())
            btnAdd_Click();
        DialogService::msgBox(
            QStringLiteral("Sie haben keine ausreichende Berechtigung für diesen Vorgang!"),
            MsgStyle::OKOnly, mHelper::appTitle());
        return false;
    }
    if (m_fndModus == QLatin1String("Zettel"))
        return schreibeDatenZettel();
    if (m_fndModus == QLatin1String("Auswertung"))
        return schreibeDatenAuswertung();
    return schreibeDatenRestaurierung();
}

void frmFndGruppen::btnSpeichern_Click()
{
    if (!SchreibeDaten())
        return;
    if (m_fndModus == QLatin1String("Zettel")) {
        leseDaten();
        btnSpeichern->setEnabled(false);
        contentChanged = false;
    } else if (m_fndModus == QLatin1String("Auswertung")) {
        btnSpeichern->setEnabled(false);
        eFundChanged = false;
        leseDatenAuswertung();
    } else if (m_fndModus == QLatin1String("Restaurierung")) {
        btnSpeichern->setEnabled(false);
        eFundChanged = false;
        leseDatenRestaurierung();
        fillDCBearbeitung();
    }
}
