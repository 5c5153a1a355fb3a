#include "Module1_openwindows.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_opener.h"

#include <QList>
#include <QStringList>

namespace Module1 {

namespace {

std::function<void()> &afterClosing()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void setAfterClosingOpenWindows(std::function<void()> hook)
{
    afterClosing() = std::move(hook);
}

void closeOpenWindows(bool withExcavation)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Public Sub closeOpenWindows(withExcavation As Boolean)"));
    scope.param(QStringLiteral("withExcavation"), FieldValue(withExcavation));
    // The record windows that show the current excavation's records, by
    // their document numbers: the opener titles them from the terms in
    // force, so renamed terms still match.
    QList<qint16> documents;
    if (withExcavation)
        documents << 4;
    documents << 3 << 1 << 7 << 5 << 29 << 33 << 27 << 28 << 11;
    QStringList captions;
    for (qint16 number : documents)
        captions << Navigation::documentCaption(number);
    for (const QString &caption : captions)
        scope.step([&] { Navigation::checkIsThere(caption, true); });
    scope.step([&] {
        if (afterClosing())
            afterClosing()();
    });
}

} // namespace Module1
