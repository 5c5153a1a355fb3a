#pragma once

#include "core_ui/RecordForm.h"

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

protected:
    // True when a loan names the shown record (it may not go).
    virtual bool isReferenced() = 0;
    // The message of that refusal.
    virtual QString referencedText() const = 0;
    // Fills the go-to list.
    virtual void fillGoTo() = 0;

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
