#pragma once

// The socket class's small helpers over the system's calls: its errors, port arguments,
// dotted addresses and host lookups (IPv4 only).

#include "core/SedimoError.h"

#include <QString>
#include <QVariant>
#include <netinet/in.h>

namespace SocketCalls {

// The description of error 40014 for a value outside its range.
extern const char kRangeText[];

// An error of the socket class: number, English description, source
// "CSocketMaster.<procedure>".
SedimoError failure(qint32 number, const char *description, const char *procedure);
// A failure the system reported (errno) for the named procedure, with its Winsock number
// and text; also left as the layer's last error.
SedimoError systemFailure(int error, const char *procedure);
// 40020 "Invalid operation at current state".
SedimoError wrongState(const char *procedure);
// A port argument: a number (or a text of one) within low..65535, else 40014; anything
// that is no number 40018.
qint32 portArgument(const QVariant &value, qint32 low, const char *procedure);

// The dotted text of an address (host byte order).
QString dotted(quint32 hostOrder);
// A dotted IPv4 address; 255.255.255.255 is not one, since it is the value a failed
// conversion gives.
bool parseDotted(const QString &text, quint32 &hostOrder);
// The Winsock number of a failed getaddrinfo: 11002 for a temporary failure, else 11001.
qint32 lookupError(int gaiError);
// The address of a text: a dotted address as it is, the empty text as any address,
// otherwise the first IPv4 address of a synchronous lookup. 0 on success, else the error.
qint32 lookupHostAddress(const QString &text, quint32 &hostOrder);
// An IPv4 socket address of an address (host order) and a port 0-65535.
sockaddr_in address(quint32 hostOrder, qint32 port);

} // namespace SocketCalls
