#pragma once

#include "core_ui/RecordForm.h"

#include <functional>

// What the borrower and the exhibition window share: one table of named
// records (id and name in columns 0 and 1) kept maximised in the window
// area; a stored record's edits saved with "Speichern" (audit "geändert"),
// new ones with OK (audit "angelegt", the go-to list filled again); a
// delete refused while a loan names the record.
class LoanRegisterWindow : public RecordWindow
{
    Q_OBJECT
public:
    LoanRegisterWindow(const QString &table, QWidget *parent = nullptr);

    void btnDelete_Click() override;
    void btnSpeichern_Click();
    // OK of a new record: a refused or failed store leaves the new row as it
    // was before, so that the next OK writes only what the boxes then hold.
    void btnAktualisieren_Click() override;

protected:
    // True when a loan names the shown record (it may not go).
    virtual bool isReferenced() = 0;
    // The message of that refusal.
    virtual QString referencedText() const = 0;
    // Fills the go-to list.
    virtual void fillGoTo() = 0;

    // The load work: rs on the table's rows but the reserved row 0 by
    // nameColumn, the window's lists (lists), then an empty register starts
    // adding, otherwise its first record is shown; the count shown.
    void loadRegister(const QString &idColumn, const QString &nameColumn,
                      const std::function<void()> &lists);
    // The activation: edits that could not be stored, and a new record being
    // typed in, stay; otherwise the record is read again; the count shown,
    // "Werte übernehmen" disabled.
    void activateRegister();
    // Whether a loan names the shown record in its column.
    bool loanNames(const QString &column);
    // A stored record whose name (column 1) differs from the typed one asks
    // whether the rename is meant; a new record is never asked. True when
    // the user cancelled.
    bool renameCancelled(const QString &typed);

    QString changeAuditTable() const override { return m_table; }
    QString auditTable() const override { return m_table; }
    bool checkChangedOnClose() const override { return true; }
    bool mayDelete() override;
    void writeWithSave(bool added) override;
    void afterSave(bool added) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_table;
    bool m_maximized = false;
};
