#include "mMsgBoxEx.h"

#include "DialogService.h"

#include <algorithm>

namespace mMsgBoxEx {

qint16 msgBoxOwnButtons(QObject *owner, const QString &text, const QString &title,
                        const QString &caption1, const QString &caption2, const QString &caption3,
                        int style)
{
    MessageRequest r;
    r.title = title;
    r.text = text;
    r.icon = style & 0x70;
    r.owner = owner;
    r.buttons.append({caption1, 1});
    if (!caption2.isEmpty() || !caption3.isEmpty()) {
        // Two own captions take the places of Yes and No, three those of
        // Abort, Retry and Ignore; neither set has a cancel button.
        r.buttons.append({caption2, 2});
        if (!caption3.isEmpty())
            r.buttons.append({caption3, 3});
        r.cancelResult = 0;
    } else {
        r.cancelResult = 1;
    }
    if (style & MsgStyle::DefaultButton3)
        r.defaultButton = 2;
    else if (style & MsgStyle::DefaultButton2)
        r.defaultButton = 1;
    r.defaultButton = std::min<int>(r.defaultButton, r.buttons.size() - 1);
    const int answer = DialogService::instance().message(r);
    return qint16(answer == 1 || answer == 2 ? answer : 3);
}

} // namespace mMsgBoxEx
