/*
 * Keeps the one dialog service in force for the process and the helpers that callers use around
 * it. msgBox and fontDialog build a request and pass it to instance(), which is a refusing service
 * until install() puts another in its place. The last font chosen, the step-aside hook and the
 * count of open dialogs are shared by the whole process and outlive a change of service.
 */
#include "DialogService.h"

#include <cstdio>

namespace {

// Until a real or scripted service is installed nothing can be shown: every
// dialog is refused (Cancel), so nothing is taken as confirmed.
class RefusingDialogService final : public DialogService
{
public:
    int message(const MessageRequest &r) override
    {
        refuse("msgbox", r.text);
        // Not a fixed Cancel: the request names its own way out, so a plain notice from msgBox is
        // answered with OK.
        return r.cancelResult;
    }
    InputAnswer input(const InputRequest &r) override
    {
        refuse("input", r.prompt);
        return InputAnswer();
    }
    QString file(const FileRequest &r) override
    {
        refuse("file", r.title);
        return QString();
    }
    QString folder(const FileRequest &r) override
    {
        refuse("folder", r.title);
        return QString();
    }
    FilesAnswer files(const FileRequest &r) override
    {
        refuse("files", r.title);
        return FilesAnswer();
    }
    qint64 color(const QString &title, qint64, QObject *) override
    {
        refuse("color", title);
        // 0 would be a real choice, black.
        return -1;
    }
    std::optional<FontChoice> font(const FontRequest &r) override
    {
        refuse("font", r.title);
        return std::nullopt;
    }
    int error(const ErrPtnr::ErrorReport &r) override
    {
        refuse("error", r.text1);
        return ErrPtnr::Leave;
    }
    QString menu(const MenuRequest &r) override
    {
        refuse("menu", r.objectName);
        return QString();
    }
    int exec(QObject *) override
    {
        refuse("dialog", QString());
        // The value of QDialog::Rejected.
        return 0;
    }

private:
    static void refuse(const char *kind, const QString &text)
    {
        std::fprintf(stderr, "sedimo: no dialog service, %s refused: %s\n", kind,
                     text.toLocal8Bit().constData());
    }
};

// Built on first use, so a call during static initialisation also finds a service.
std::unique_ptr<DialogService> &current()
{
    static std::unique_ptr<DialogService> s = std::make_unique<RefusingDialogService>();
    return s;
}

} // namespace

DialogService::~DialogService() = default;

FilesAnswer DialogService::files(const FileRequest &)
{
    return FilesAnswer();
}

std::optional<FontChoice> DialogService::font(const FontRequest &)
{
    return std::nullopt;
}

namespace {
FontChoice &programFont()
{
    static FontChoice f{QStringLiteral("Arial"), 11, false, false, false, false, 0};
    return f;
}
} // namespace

FontChoice DialogService::lastFont()
{
    return programFont();
}

void DialogService::setLastFont(const FontChoice &choice)
{
    programFont() = choice;
}

std::optional<FontChoice> DialogService::fontDialog(const QString &title, QObject *owner)
{
    FontRequest r;
    r.title = title.isEmpty() ? QStringLiteral("Schriftart") : title;
    r.initial = programFont();
    r.owner = owner;
    std::optional<FontChoice> chosen = instance().font(r);
    // A cancelled dialog leaves the remembered font as it was.
    if (chosen)
        programFont() = *chosen;
    return chosen;
}

namespace {
DialogService::StepAsideHook &stepAsideHook()
{
    static DialogService::StepAsideHook hook;
    return hook;
}
// Number of Showing objects alive. With one dialog nested in another it runs 0, 1, 2, 1, 0, and
// the hook is called only on the first step (true) and the last (false).
int g_showing = 0;
} // namespace

DialogService::StepAsideHook DialogService::setStepAsideHook(StepAsideHook hook)
{
    StepAsideHook old = std::move(stepAsideHook());
    stepAsideHook() = std::move(hook);
    return old;
}

DialogService::Showing::Showing()
{
    if (g_showing++ == 0 && stepAsideHook())
        stepAsideHook()(true);
}

DialogService::Showing::~Showing()
{
    // A copy: the hook may replace itself (the splash closing meanwhile).
    if (--g_showing == 0 && stepAsideHook()) {
        const StepAsideHook hook = stepAsideHook();
        hook(false);
    }
}

DialogService &DialogService::instance()
{
    return *current();
}

std::unique_ptr<DialogService> DialogService::install(std::unique_ptr<DialogService> service)
{
    // Keeps current() from ever being null, which instance() relies on when it dereferences it.
    if (!service)
        service = std::make_unique<RefusingDialogService>();
    // The caller now owns the old service: references taken from instance() before stay valid only
    // as long as the returned pointer is kept. Passing it back to install() restores it.
    std::unique_ptr<DialogService> old = std::move(current());
    current() = std::move(service);
    return old;
}

// The low three bits choose the set; values without a case, 6 and 7, give a single OK. The list is
// never empty, which msgBox needs for last() and size() - 1.
QList<MsgButton> DialogService::buttonsFor(int style)
{
    const QString ok = QStringLiteral("OK"), cancel = QStringLiteral("Abbrechen");
    switch (style & 7) {
    case MsgStyle::OKCancel:
        return {{ok, MsgResult::OK}, {cancel, MsgResult::Cancel}};
    case MsgStyle::AbortRetryIgnore:
        // Same caption as Cancel but a different result, so callers must compare results, not
        // captions.
        return {{QStringLiteral("Abbrechen"), MsgResult::Abort},
                {QStringLiteral("Wiederholen"), MsgResult::Retry},
                {QStringLiteral("Ignorieren"), MsgResult::Ignore}};
    case MsgStyle::YesNoCancel:
        return {{QStringLiteral("Ja"), MsgResult::Yes},
                {QStringLiteral("Nein"), MsgResult::No},
                {cancel, MsgResult::Cancel}};
    case MsgStyle::YesNo:
        return {{QStringLiteral("Ja"), MsgResult::Yes}, {QStringLiteral("Nein"), MsgResult::No}};
    case MsgStyle::RetryCancel:
        return {{QStringLiteral("Wiederholen"), MsgResult::Retry}, {cancel, MsgResult::Cancel}};
    default:
        return {{ok, MsgResult::OK}};
    }
}

// Splits the style into its parts: YesNo | Question | DefaultButton2 is 292, where the low bits
// give 4 (Ja, Nein), the mask 0x70 gives icon 32, and bit 256 makes button index 1 the default.
int DialogService::msgBox(const QString &text, int style, const QString &title, QObject *owner)
{
    MessageRequest r;
    r.title = title.isEmpty() ? programTitle() : title;
    r.text = text;
    r.buttons = buttonsFor(style);
    r.icon = style & 0x70;
    r.owner = owner;
    if (style & MsgStyle::DefaultButton3)
        r.defaultButton = 2;
    else if (style & MsgStyle::DefaultButton2)
        r.defaultButton = 1;
    // Keeps the index within the set: DefaultButton3 on a Yes/No box asks for 2 and gets 1,
    // "Nein".
    r.defaultButton = std::min<int>(r.defaultButton, r.buttons.size() - 1);
    // Escaping a box: Cancel where it has one, otherwise its last button
    // ("Nein" of a Yes/No question, "OK" of a notice).
    r.cancelResult = r.buttons.last().result;
    for (const MsgButton &b : r.buttons)
        if (b.result == MsgResult::Cancel)
            r.cancelResult = MsgResult::Cancel;
    return instance().message(r);
}
