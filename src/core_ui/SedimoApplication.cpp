#include "SedimoApplication.h"

#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core_ui/SymbolFont.h"

#include <QEvent>

namespace {

// Hands an exception that escaped the handler of an event to the error
// reporter. receiver may be gone by now: only its names, taken before the
// delivery, are used.
void reportEscaped(const QString &receiverName, const char *className, QEvent::Type type,
                   const std::exception &e)
{
    const QString object = receiverName.isEmpty() ? QString::fromLatin1(className) : receiverName;
    ErrPtnr::Scope scope = ErrPtnr::Scope::withoutEntry(
        object, QStringLiteral("notify(") + QString::number(int(type)) + QLatin1Char(')'));
    scope.fail(e);
}

} // namespace

SedimoApplication::SedimoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The map symbols and their printed catalogue draw in this family.
    SymbolFont::registerFont();
}

bool SedimoApplication::notify(QObject *receiver, QEvent *event)
{
    // Taken before delivery: the handler may delete the receiver and then
    // throw.
    const char *className = receiver ? receiver->metaObject()->className() : "";
    const QString receiverName = receiver ? receiver->objectName() : QString();
    const QEvent::Type type = event ? event->type() : QEvent::None;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportEscaped(receiverName, className, type, e);
    } catch (...) {
        reportEscaped(receiverName, className, type,
                      SedimoError(5, QStringLiteral("Unbekannter Ausnahmefehler")));
    }
    // Dealt with: its failure has been reported.
    return true;
}

#include "moc_SedimoApplication.cpp"
