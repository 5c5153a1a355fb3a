#pragma once

#include "core/DialogService.h"

#include <functional>
#include <memory>
#include <utility>

// Answers every dialog as the service of the test does, and runs a check
// first when the chosen kind of dialog comes: what stands on disk while the
// dialog waits is what a crash at that moment would leave, or what another
// program started then would meet.
class CheckAtDialog : public DialogService
{
public:
    enum class At { EveryError, FirstMessage };
    CheckAtDialog(At at, std::function<void()> check)
        : m_inner(DialogService::install(nullptr)), m_at(at), m_check(std::move(check))
    {
    }
    // Puts the service of the test back in force.
    static void remove()
    {
        std::unique_ptr<DialogService> self = DialogService::install(nullptr);
        DialogService::install(std::move(static_cast<CheckAtDialog &>(*self).m_inner));
    }
    int message(const MessageRequest &r) override
    {
        if (m_at == At::FirstMessage && m_check)
            std::exchange(m_check, {})();
        return m_inner->message(r);
    }
    InputAnswer input(const InputRequest &r) override { return m_inner->input(r); }
    QString file(const FileRequest &r) override { return m_inner->file(r); }
    QString folder(const FileRequest &r) override { return m_inner->folder(r); }
    FilesAnswer files(const FileRequest &r) override { return m_inner->files(r); }
    qint64 color(const QString &title, qint64 initial, QObject *owner) override
    {
        return m_inner->color(title, initial, owner);
    }
    std::optional<FontChoice> font(const FontRequest &r) override { return m_inner->font(r); }
    int error(const ErrPtnr::ErrorReport &r) override
    {
        if (m_at == At::EveryError && m_check)
            m_check();
        return m_inner->error(r);
    }
    QString menu(const MenuRequest &r) override { return m_inner->menu(r); }
    int exec(QObject *dialog) override { return m_inner->exec(dialog); }

private:
    std::unique_ptr<DialogService> m_inner;
    At m_at;
    std::function<void()> m_check;
};
