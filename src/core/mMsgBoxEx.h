#pragma once

#include <QString>

class QObject;

// Message boxes whose buttons carry the caller's own captions.
namespace mMsgBoxEx {

// Shows text under title with one button per non-empty caption (caption1
// alone: one button; with caption2: two; with caption3: three) and the icon
// of style (MsgStyle icon bits; button bits are ignored). Returns 1, 2 or 3
// for the first, second or third button. One button is escaped as itself;
// a box of two or three buttons cannot be escaped, and an answer the dialog
// service could not get (an unscripted run) is 3, as for a cancelled box.
qint16 msgBoxOwnButtons(QObject *owner, const QString &text, const QString &title,
                        const QString &caption1, const QString &caption2 = QString(),
                        const QString &caption3 = QString(), int style = 0);

} // namespace mMsgBoxEx
