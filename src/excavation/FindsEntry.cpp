/*
 * Opens document 1 and calls its GotoFund by name through Qt's meta-object system, so no window
 * class is needed here.
 */
#include "FindsEntry.h"

#include "core_ui/Navigation_opener.h"

#include <QPointer>
#include <QWidget>

namespace FindsEntry {

void gotoFund(qint32 id, bool single, bool restoration)
{
    if (QPointer<QWidget> w = Navigation::LoadNewDoc(1))
        QMetaObject::invokeMethod(w, "GotoFund", Q_ARG(qint32, id), Q_ARG(bool, single),
                                  Q_ARG(bool, restoration));
}

} // namespace FindsEntry
