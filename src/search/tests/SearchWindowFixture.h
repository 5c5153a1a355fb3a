/*
 * Opens the search window for a test and gives access to its controls and to the last dialog
 * message. SetUp switches the museum module on and makes user 8 the current user, so both hold
 * before open() loads a form. The caller owns the window that open() returns.
 */
#pragma once

#include "search/frmSucheGlobal.h"
#include "search/tests/SearchExecFixture.h"

#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"

#include <QJsonObject>

#include <memory>

// The search window on the linked records of every kind, as a user with the
// museum right (28) sees it.
class SearchWindowFixture : public SearchExecFixture
{
protected:
    void SetUp() override
    {
        SearchExecFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mHelper::setModMuseum(true);
        exec(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (8, 28, 1)"));
        Navigation::setAktUserID(8);
    }
    std::unique_ptr<frmSucheGlobal> open(int kind)
    {
        auto w = std::make_unique<frmSucheGlobal>();
        w->Form_Load();
        w->showSearch(kind);
        return w;
    }
    template <typename T> static T *ctl(const frmSucheGlobal &w, const char *name)
    {
        // A wrong name or type records a failure but still returns null, so the test body goes on
        // with that pointer.
        T *t = qobject_cast<T *>(w.control(u(name)));
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
    QString lastMessage()
    {
        // An empty string means that no dialog has been recorded so far.
        return dialogs().transcript().isEmpty()
                   ? QString()
                   : dialogs().transcript().last().value(u("text")).toString();
    }
};
