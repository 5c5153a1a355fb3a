/*
 * Builds a four-button question, lets the dialog service show it and maps the outcome to 1 to 4.
 */
#include "frmMsgBox.h"

#include "DialogService.h"

namespace frmMsgBox {

qint16 MsgBoxEX(const QString &sMsg, const QString &sTitle)
{
    constexpr int Nein = 3;
    MessageRequest r;
    r.title = sTitle;
    r.text = sMsg;
    r.buttons = {{QStringLiteral("Ja"), 1},
                 {QStringLiteral("Ja für alle"), 2},
                 {QStringLiteral("Nein"), Nein},
                 {QStringLiteral("Nein für alle"), 4}};
    r.defaultButton = 0;
    r.cancelResult = 0; // no button answers it: the box cannot be escaped
    const int answer = DialogService::instance().message(r);
    // A result outside the four buttons, such as 0, becomes 3, the refusal for this record alone.
    return qint16(answer >= 1 && answer <= 4 ? answer : Nein);
}

} // namespace frmMsgBox
