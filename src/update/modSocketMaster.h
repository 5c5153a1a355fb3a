#pragma once

// The process-wide half of the socket layer: start and stop, the routing of socket
// notifications to the socket objects that own them, the registry of accepted connections
// waiting for an Accept, and the Winsock error numbers and texts the layer speaks in.
//
// The notifications are the two messages of an asynchronous socket layer: 0x8000 (a
// host-name request completed; wParam the request handle, high word of lParam the error)
// and 0x8001 (a socket event; wParam the socket handle, low word of lParam the event 1 read,
// 2 write, 8 accept, 16 connect, 32 close, high word the error). A dispatcher object, which
// exists exactly while a socket is registered, makes them from Qt's socket notifiers and
// host lookups on the user-interface thread and hands them to route().

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class CSocketMaster;
class QObject;

namespace modSocketMaster {

// Start and stop: every socket object calls InitiateProcesses once when it is created and
// FinalizeProcesses once when it is destroyed. Both return 0.
qint32 InitiateProcesses();
qint32 FinalizeProcesses();
// The number of socket objects alive and whether the layer is started.
qint32 userCount();
bool isStarted();

// The two notification messages.
constexpr quint32 kResolveMessage = 0x8000;
constexpr quint32 kSocketMessage = 0x8001;

// Socket events (low word of a 0x8001 message's lParam).
constexpr int FD_READ = 1, FD_WRITE = 2, FD_ACCEPT = 8, FD_CONNECT = 16, FD_CLOSE = 32;

// Routes the socket's events to owner. withEvents false asks for no notifications of its
// own: an accepted socket inherits the listening socket's (see AcceptSocket).
bool RegisterSocket(qint32 socket, CSocketMaster *owner, bool withEvents);
void DeregisterSocket(qint32 socket);
bool SocketIsRegistered(qint32 socket);
void ChangeSocketOwner(qint32 socket, CSocketMaster *owner);

// Starts resolving hostName; its completion comes as message 0x8000 to owner, with the
// host's first IPv4 address (4 bytes, network order) written to the start of buffer.
// Returns the request handle, 0 when no request was started (LastError() says why).
qint32 StartAsyncResolve(const QString &hostName, const std::shared_ptr<QByteArray> &buffer,
                         CSocketMaster *owner);
void DeregisterResolve(qint32 requestHandle);
// Stops a request; false when it was not running.
bool CancelAsyncRequest(qint32 requestHandle);

// The registry of accepted connections that wait for their Accept: each is held by a
// holder socket object the registry owns.
void RegisterAcceptedSocket(qint32 socket);
bool AcceptedSocketIsRegistered(qint32 socket);
CSocketMaster *AcceptedSocketObject(qint32 socket);
// Removes the holder from the registry and hands it to the caller.
std::unique_ptr<CSocketMaster> TakeAcceptedSocket(qint32 socket);
// Removes the holder from the registry, which destroys it.
void DeregisterAcceptedSocket(qint32 socket);

// Accepts the next connection of a listening socket as a non-blocking socket that inherits
// the listener's notifications, and asks for the next accept notification. peerAddress and
// peerPort (host order) receive the peer's IPv4 end. -1 on failure (LastError()).
qint32 AcceptSocket(qint32 listener, quint32 &peerAddress, quint16 &peerPort);
// Asks for the next notification of a kind again after the call that consumes it, as a
// socket layer does after receive (FD_READ), a send that would block (FD_WRITE), listen
// (FD_ACCEPT) and a connect that proceeds in the background (FD_CONNECT).
void Reenable(qint32 socket, int event);

// The Winsock number of the last failed call of the layer, as the failing call left it.
qint32 LastError();
void setLastError(qint32 number);
// The Winsock number of a system error number (errno); an errno without one is kept as it
// is (its text is "Unknown error.") and written to the program log.
qint32 winsockFromErrno(int error);

// The one entry of every notification: looks the handle up in the resolve table (0x8000)
// or the socket table (0x8001) as they stand and calls its owner's WndProc; a handle that
// is not there, or whose owner is gone, is dropped. Any other message goes to the class
// procedure with its four values and its result is returned.
qintptr route(quint32 uMsg, quintptr wParam, qintptr lParam);
using ClassProcedure =
    std::function<qintptr(quintptr hwnd, quint32 uMsg, quintptr wParam, qintptr lParam)>;
// Replaces the class procedure (returns the previous one); the default answers 0.
ClassProcedure setClassProcedure(ClassProcedure procedure);
// The message window's handle as the messages carry it; 0 while none exists.
quintptr messageWindow();
// The dispatcher object itself (null while none exists), for tests of its lifetime.
QObject *dispatcherObject();
// The used entries (count) of the socket table and the resolve table.
qint32 socketTableCount();
qint32 resolveTableCount();

// The English text of a Winsock error number; "Unknown error." for any other number.
QString WinsockErrorText(qint32 number);

qint32 HighWord(qint32 value);
qint32 LowWord(qint32 value);
// A port 0-65535 as a 16-bit word (32768-65535 become negative); other values fail with
// the overflow error (6).
qint16 PortToWord(qint32 value);
qint32 WordToPort(qint16 word);

} // namespace modSocketMaster
