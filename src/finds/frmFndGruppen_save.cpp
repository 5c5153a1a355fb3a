// Saving in the finds window: the unsaved-changes question before a record
// is left, the save dispatcher by mode and right, and the save button.
#include "frmFndGruppen.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"

#include <QPushButton>

namespace {

const QString &pressLines()
{
    static const QString lines = QStringLiteral("\r\nDrücken Sie Ja, um zu speichern.\r\n"
                                                "Drücken Sie Nein, um die Änderungen zu "
                                                "verwerfen.");
    return lines;
}

int askFund(const QString &firstLine)
{
    return DialogService::msgBox(firstLine + pressLines(), MsgStyle::YesNo | MsgStyle::Exclamation,
                                 QStringLiteral("Fund"));
}

void dropEdit(Recordset &r)
{
    if (r.isOpen() && !(r.isBOF() && r.isEOF()) && r.editMode() == EditMode::InProgress)
        r.cancelUpdate();
}

} // namespace

bool frmFndGruppen::checkChanged()
{
    // The right that decides is the one the save would be made with.
    if (!rightOfMode()) {
        if (isAdding())
            btnAdd_Click();
        return true;
    }
    if (btnSpeichernMasse->isEnabled() &&
        askFund(QStringLiteral("Sie haben bei den Maßen etwas geändert, aber nicht "
                               "gespeichert.")) == MsgResult::Yes)
        btnSpeichernMasse->click();
    if (archivChanged && archivRight) {
        if (askFund(QStringLiteral("Sie haben bei den Archivdaten etwas geändert, aber nicht "
                                   "gespeichert.")) == MsgResult::Yes)
            btnArchivSpeichern->click();
        archivChanged = false;
    }
    if (!contentChanged && !eFundChanged)
        return true;
    if (askFund(QStringLiteral("Sie haben den Datensatz geändert, aber nicht gespeichert.")) ==
        MsgResult::Yes) {
        // Only the mode's writer runs; a refused save keeps the edits marked,
        // so that leaving the record again asks again.
        if (!SchreibeDaten())
            return false;
    } else {
        dropEdit(rs);
        dropEdit(oRsFnd);
    }
    btnSpeichern->setEnabled(false);
    contentChanged = false;
    eFundChanged = false;
    return true;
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
