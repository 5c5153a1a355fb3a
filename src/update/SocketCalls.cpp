#include "SocketCalls.h"

#include "core/FieldValue.h"
#include "modSocketMaster.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <netdb.h>

namespace SocketCalls {

extern const char kRangeText[] =
    "The argument passed to a function was not in the correct format or in the specified range.";

SedimoError failure(qint32 number, const char *description, const char *procedure)
{
    return SedimoError(number, QString::fromLatin1(description),
                       QStringLiteral("CSocketMaster.") + QLatin1String(procedure));
}

// A failure the system reported (errno) for the named procedure.
SedimoError systemFailure(int error, const char *procedure)
{
    const qint32 number = modSocketMaster::winsockFromErrno(error);
    modSocketMaster::setLastError(number);
    return SedimoError(number, modSocketMaster::WinsockErrorText(number),
                       QStringLiteral("CSocketMaster.") + QLatin1String(procedure));
}

SedimoError wrongState(const char *procedure)
{
    return failure(40020, "Invalid operation at current state", procedure);
}

// A port argument: a number (or a text of one) within low..65535, else 40014; anything
// that is no number 40018.
qint32 portArgument(const QVariant &value, qint32 low, const char *procedure)
{
    const FieldValue v = FieldValue::fromVariant(value);
    if (!v.isNumeric())
        throw failure(40018, "Unsupported variant type.", procedure);
    const double d = v.toDouble();
    if (!(d >= low && d <= 65535))
        throw failure(40014, kRangeText, procedure);
    return qint32(std::nearbyint(d));
}

QString dotted(quint32 hostOrder)
{
    in_addr a{};
    a.s_addr = htonl(hostOrder);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a, text, sizeof text);
    return QString::fromLatin1(text);
}

// A dotted IPv4 address; 255.255.255.255 is not one, since it is the value a failed
// conversion gives.
bool parseDotted(const QString &text, quint32 &hostOrder)
{
    in_addr a{};
    if (::inet_pton(AF_INET, text.toLatin1().constData(), &a) != 1)
        return false;
    hostOrder = ntohl(a.s_addr);
    return hostOrder != 0xFFFFFFFFu;
}

qint32 lookupError(int gaiError)
{
    return gaiError == EAI_AGAIN ? 11002 : 11001;
}

// The address of a text: a dotted address as it is, the empty text as any address,
// otherwise the first IPv4 address of a synchronous lookup. 0 on success, else the error.
qint32 lookupHostAddress(const QString &text, quint32 &hostOrder)
{
    if (text.isEmpty()) {
        hostOrder = INADDR_ANY;
        return 0;
    }
    if (parseDotted(text, hostOrder))
        return 0;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *result = nullptr;
    const int rc = ::getaddrinfo(text.toUtf8().constData(), nullptr, &hints, &result);
    if (rc != 0 || !result) {
        const qint32 error = lookupError(rc);
        modSocketMaster::setLastError(error);
        return error;
    }
    hostOrder = ntohl(reinterpret_cast<sockaddr_in *>(result->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(result);
    return 0;
}

sockaddr_in address(quint32 hostOrder, qint32 port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(modSocketMaster::PortToWord(port)));
    a.sin_addr.s_addr = htonl(hostOrder);
    return a;
}

} // namespace SocketCalls
