#include "modInputForm.h"

#include "DialogService.h"
#include "core/db/Schema.h"

#include <cmath>

namespace modInputForm {

QString InputBoxEx(const InputBoxArgs &a)
{
    // A new box has empty texts, no length limit and no position, so an
    // argument not passed falls back to exactly that.
    InputRequest r;
    r.prompt = a.prompt.value_or(QString());
    r.title = a.title.value_or(QString());
    r.defaultText = a.defaultText.value_or(QString());
    r.masked = a.passwordChar.has_value();
    r.maskChar = a.passwordChar.value_or(QString()).left(1);
    r.maxLength = a.maxLength.value_or(0) > 0 ? *a.maxLength : 0;
    r.captionOK = a.captionOK.value_or(QString());
    r.captionCancel = a.captionCancel.value_or(QString());
    r.captionHelp = a.captionHelp.value_or(QString());
    r.helpFile = a.helpFile.value_or(QString());
    r.helpContext = a.context.value_or(0);
    r.helpVisible = !r.helpFile.trimmed().isEmpty();
    if (a.xPos)
        r.xTwips = int(std::lround(*a.xPos));
    if (a.yPos)
        r.yTwips = int(std::lround(*a.yPos));
    r.owner = a.ownerForm;
    const InputAnswer answer = DialogService::instance().input(r);
    return answer.cancelled ? QString() : answer.text;
}

QString InputBoxEx(const QString &prompt, const std::optional<QString> &title,
                   const std::optional<QString> &defaultText)
{
    InputBoxArgs a;
    a.prompt = prompt;
    a.title = title;
    a.defaultText = defaultText;
    return InputBoxEx(a);
}

QString InputBoxFor(const QString &table, const QString &column, const QString &prompt,
                    const std::optional<QString> &title, const std::optional<QString> &defaultText)
{
    InputBoxArgs a;
    a.prompt = prompt;
    a.title = title;
    a.defaultText = defaultText;
    if (const int limit = Schema::textLimit(table, column); limit > 0)
        a.maxLength = limit;
    return InputBoxEx(a);
}

} // namespace modInputForm
