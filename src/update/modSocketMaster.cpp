/*
 * Turns the readiness of POSIX sockets and the answers of host lookups into Winsock-style messages
 * for the CSocketMaster that owns the socket or request. A notifier fires,
 * SocketDispatcher::activated chooses the event, postSocketEvent packs it with an error number,
 * and route finds the owner in a table and calls its WndProc. The shared state is one static
 * SocketMasterState, reached through sm() without locking. The dispatcher stands in for the
 * message window: the first RegisterSocket creates it, the last DeregisterSocket destroys it, and
 * StartAsyncResolve fails without it. Owners must call Reenable to get a delivered event again.
 */
#include "modSocketMaster.h"

#include "CSocketMaster.h"
#include "core/Module1_log.h"
#include "core/SedimoError.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QVector>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <map>
#include <netinet/in.h>
#include <optional>
#include <set>
#include <sys/socket.h>
#include <unordered_map>

namespace {

// Handles and owners side by side, numbered from 1 (index 0 is never used); a free entry
// holds -1 and no owner.
struct SocketMasterTable
{
    QVector<qint32> handles{-1};
    QVector<QPointer<CSocketMaster>> owners{QPointer<CSocketMaster>()};
    qint32 count = 0;

    void reset()
    {
        handles = {-1};
        owners = {QPointer<CSocketMaster>()};
        count = 0;
    }
    void add(qint32 handle, CSocketMaster *owner)
    {
        // The first free entry is reused before the table grows: with handles {-1, 5, -1, 7} and
        // count 3, adding 9 fills index 2 and count stays 3.
        for (qint32 i = 1; i <= count; ++i) {
            if (handles[i] == -1) {
                handles[i] = handle;
                owners[i] = owner;
                return;
            }
            if (handles[i] == handle)
                return; // the first owner stays
        }
        ++count;
        // destroyMessageWindow sets count to 0 but leaves the vectors at their length, so they
        // grow only when the new index lies past their end.
        if (handles.size() <= count) {
            handles.resize(count + 1);
            owners.resize(count + 1);
        }
        handles[count] = handle;
        owners[count] = owner;
    }
    qint32 find(qint32 handle) const
    {
        for (qint32 i = 1; i <= count; ++i) {
            if (handles[i] == handle)
                return i;
        }
        // Index 0 is never used, so it can mean "not found".
        return 0;
    }
    void remove(qint32 handle)
    {
        // The entry is only marked free and count stays, so the other entries keep their index.
        if (const qint32 i = find(handle)) {
            handles[i] = -1;
            owners[i] = nullptr;
        }
    }
};

// What one socket's notifiers are waiting for. Each notifier is switched off when it fires
// and switched on again by the call that consumes its event (Reenable), as a socket layer
// posts an event again only after the matching receive, send or accept: a connected socket
// with nothing to send does not wake the loop, and an unread socket does not spin.
struct SocketWatch
{
    QSocketNotifier *read = nullptr;
    QSocketNotifier *write = nullptr;
    QSocketNotifier *exception = nullptr;
    bool datagram = false;
    // Set by the first Reenable with FD_ACCEPT; from then on a readable socket means a waiting
    // connection, not data.
    bool listening = false;
    // Marks that the next write or exception activation is the outcome of a connect.
    bool connectPending = false;
    bool closeDelivered = false;
};

// Parent of the notifiers, so they go when it is deleted. It is also the context object of the
// host lookups, and its address serves as the window handle.
class SocketDispatcher : public QObject
{
public:
    void watch(qint32 fd, bool connected);
    void unwatch(qint32 fd);
    void rearm(qint32 fd, int event);

private:
    void activated(qint32 fd, QSocketNotifier::Type type);

    std::unordered_map<qint32, SocketWatch> m_watches;
};

struct PendingLookup
{
    int qtId = -1;
    // Weak, because the owner may give up its buffer before the answer comes; the address is then
    // dropped, but the result is still reported.
    std::weak_ptr<QByteArray> buffer;
};

struct SocketMasterState
{
    // Calls of InitiateProcesses not yet matched by FinalizeProcesses.
    qint32 users = 0;
    bool started = false;
    SocketMasterTable sockets, resolves;
    // Has a value exactly as long as at least one socket is registered, apart from moments inside
    // the calls that change it; RegisterSocket takes its absence as the sign to create the
    // dispatcher.
    std::optional<QHash<QString, QPointer<CSocketMaster>>> socketRegistry;
    // A std::map, since QHash needs values that can be copied and these are unique owners.
    std::optional<std::map<QString, std::unique_ptr<CSocketMaster>>> acceptRegistry;
    QPointer<SocketDispatcher> dispatcher;
    bool hooked = false;
    modSocketMaster::ClassProcedure classProcedure;
    qint32 lastError = 0;
    qint32 nextRequest = 1;
    std::map<qint32, PendingLookup> lookups;
    std::set<qint32> inheriting; // accepted sockets that share their listener's events
};

SocketMasterState &sm()
{
    static SocketMasterState state;
    return state;
}

QString socketKey(qint32 socket)
{
    // Socket 12 has the key "12S", in the socket registry and in the accept registry alike.
    return QString::number(socket) + QLatin1Char('S');
}

qint32 pendingSocketError(qint32 fd)
{
    int error = 0;
    socklen_t len = sizeof error;
    // Reading SO_ERROR also clears it, so the result has to be passed on; a second call would
    // report 0. If the query itself fails, its errno takes the place of the socket's error.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0)
        error = errno;
    return error == 0 ? 0 : modSocketMaster::winsockFromErrno(error);
}

void postSocketEvent(qint32 fd, int event, qint32 error)
{
    // The error goes into the high word and the event into the low word: error 10061 (0x274D) with
    // event 0x10 gives 0x274D0010.
    modSocketMaster::route(modSocketMaster::kSocketMessage, quintptr(fd),
                           qintptr((quint32(error & 0xFFFF) << 16) | quint32(event)));
}

void SocketDispatcher::watch(qint32 fd, bool connected)
{
    // A socket already watched keeps its notifiers and its flags.
    if (m_watches.count(fd))
        return;
    SocketWatch w;
    int type = 0;
    socklen_t len = sizeof type;
    w.datagram = ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) == 0 && type == SOCK_DGRAM;
    const auto make = [this, fd](QSocketNotifier::Type kind) {
        auto *n = new QSocketNotifier(fd, kind, this);
        // A new QSocketNotifier starts enabled; it is switched off at once so that nothing fires
        // before the socket's state calls for it.
        n->setEnabled(false);
        connect(
            n, &QSocketNotifier::activated, n,
            [this, fd, kind](QSocketDescriptor, QSocketNotifier::Type) { activated(fd, kind); });
        return n;
    };
    w.read = make(QSocketNotifier::Read);
    w.write = make(QSocketNotifier::Write);
    w.exception = make(QSocketNotifier::Exception);
    // A stream socket reports a hang-up until it is connected or listening, so its read
    // side waits for the connect, Listen or (accepted sockets) starts at once.
    w.read->setEnabled(w.datagram || connected);
    w.exception->setEnabled(connected);
    m_watches.emplace(fd, w);
}

void SocketDispatcher::unwatch(qint32 fd)
{
    auto it = m_watches.find(fd);
    if (it == m_watches.end())
        return;
    // The notifier may be the one whose activation is being handled right now.
    for (QSocketNotifier *n : {it->second.read, it->second.write, it->second.exception}) {
        // deleteLater leaves the notifier alive until the event loop runs, and the system may give
        // the same descriptor number to a new socket by then, so it is disabled right away.
        n->setEnabled(false);
        n->deleteLater();
    }
    m_watches.erase(it);
}

void SocketDispatcher::rearm(qint32 fd, int event)
{
    auto it = m_watches.find(fd);
    if (it == m_watches.end())
        return;
    SocketWatch &w = it->second;
    switch (event) {
    case modSocketMaster::FD_READ:
        // Once the close event is out, the end of the stream would keep the socket readable, so a
        // late Reenable must not open the read side again.
        if (!w.closeDelivered)
            w.read->setEnabled(true);
        break;
    case modSocketMaster::FD_ACCEPT:
        w.listening = true;
        w.read->setEnabled(true);
        break;
    case modSocketMaster::FD_CONNECT:
        // Both sides are opened, because the outcome of a connect can show up as writable or as an
        // exception.
        w.connectPending = true;
        w.write->setEnabled(true);
        w.exception->setEnabled(true);
        break;
    case modSocketMaster::FD_WRITE:
        w.write->setEnabled(true);
        break;
    default:
        break;
    }
}

// The close event comes once; after it the socket's read side stays quiet.
bool takeClose(SocketWatch &w)
{
    if (w.closeDelivered)
        return false;
    w.closeDelivered = true;
    w.read->setEnabled(false);
    w.exception->setEnabled(false);
    return true;
}

void SocketDispatcher::activated(qint32 fd, QSocketNotifier::Type type)
{
    auto it = m_watches.find(fd);
    if (it == m_watches.end())
        return;
    SocketWatch &w = it->second;
    int event = 0;
    qint32 error = 0;
    if (type == QSocketNotifier::Read) {
        // The notifier fires for as long as data waits, so it is off before the owner is told and
        // stays off until Reenable.
        w.read->setEnabled(false);
        if (w.listening) {
            event = modSocketMaster::FD_ACCEPT;
        } else if (w.datagram) {
            event = modSocketMaster::FD_READ;
        } else {
            // Data waiting is a read event; the end of the stream (a zero-byte peek) or a
            // broken connection is the close event, raised once.
            char byte = 0;
            // Peeking leaves the byte in the queue for the owner's own receive, and MSG_DONTWAIT
            // keeps the event loop from blocking.
            const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
            if (n > 0) {
                event = modSocketMaster::FD_READ;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                // A false alarm: no event goes out, so no owner would call Reenable and the read
                // side has to be opened again here.
                w.read->setEnabled(true);
                return;
            } else {
                // An orderly end of the stream closes with error 0; a reset connection, for
                // example, closes with 10054.
                error = n == 0 ? 0 : modSocketMaster::winsockFromErrno(errno);
                if (!takeClose(w))
                    return;
                event = modSocketMaster::FD_CLOSE;
            }
        }
    } else if (type == QSocketNotifier::Write) {
        w.write->setEnabled(false);
        // The first writable signal after a connect reports its result, good or bad. Later ones
        // are FD_WRITE, each only after another Reenable.
        if (w.connectPending) {
            w.connectPending = false;
            event = modSocketMaster::FD_CONNECT;
            error = pendingSocketError(fd);
            if (error == 0) {
                // Only now is the stream connected, so the read side may start without reporting a
                // false hang-up.
                w.read->setEnabled(true);
                w.exception->setEnabled(true);
            } else {
                w.exception->setEnabled(false);
            }
        } else {
            event = modSocketMaster::FD_WRITE;
        }
    } else {
        w.exception->setEnabled(false);
        error = pendingSocketError(fd);
        if (error == 0)
            return; // urgent data: not among the events asked for
        if (w.connectPending) {
            // Clearing the flag and switching off the write side keeps the same failed connect
            // from being reported a second time.
            w.connectPending = false;
            w.write->setEnabled(false);
            event = modSocketMaster::FD_CONNECT;
        } else {
            if (!takeClose(w))
                return;
            event = modSocketMaster::FD_CLOSE;
        }
    }
    // The watch may be gone once the owner has handled the event.
    postSocketEvent(fd, event, error);
}

void createMessageWindow()
{
    SocketMasterState &s = sm();
    // Has no parent, so destroyMessageWindow is responsible for deleting it.
    s.dispatcher = new SocketDispatcher;
    s.hooked = true;
}

void destroyMessageWindow()
{
    SocketMasterState &s = sm();
    // Unhooking: the router finds nothing any more until the next window.
    s.sockets.count = 0;
    s.resolves.count = 0;
    s.hooked = false;
    s.inheriting.clear();
    if (s.dispatcher) {
        // The last close may come from inside one of the dispatcher's own notifications.
        s.dispatcher->deleteLater();
        // The pointer would stay set until the deferred delete runs. Cleared now, it makes a
        // following StartAsyncResolve fail and keeps Reenable from touching a dispatcher on its
        // way out.
        s.dispatcher = nullptr;
    }
}

} // namespace

namespace modSocketMaster {

qint32 InitiateProcesses()
{
    SocketMasterState &s = sm();
    // Counted on each call, also when the layer is already started, so each call needs its own
    // FinalizeProcesses.
    ++s.users;
    if (s.started)
        return 0;
    s.sockets.reset();
    s.resolves.reset();
    s.started = true;
    return 0;
}

qint32 FinalizeProcesses()
{
    SocketMasterState &s = sm();
    --s.users;
    if (s.started && s.users == 0) {
        // Still hooked means that sockets are registered although the last user is leaving;
        // otherwise DeregisterSocket has already taken the window down.
        if (s.hooked) {
            s.socketRegistry.reset();
            destroyMessageWindow();
        }
        s.sockets.reset();
        s.resolves.reset();
        s.started = false;
    }
    return 0;
}

qint32 userCount()
{
    return sm().users;
}

bool isStarted()
{
    return sm().started;
}

bool RegisterSocket(qint32 socket, CSocketMaster *owner, bool withEvents)
{
    SocketMasterState &s = sm();
    if (!s.socketRegistry) {
        s.socketRegistry.emplace();
        createMessageWindow();
    }
    s.sockets.add(socket, owner);
    // Set by AcceptSocket. Such a socket is watched even without withEvents, and as connected, so
    // its read side is open from the start.
    const bool inherits = s.inheriting.count(socket) > 0;
    if ((withEvents || inherits) && s.dispatcher)
        s.dispatcher->watch(socket, inherits);
    const QString key = socketKey(socket);
    // Registering a socket that is still registered raises error 457; DeregisterSocket has to come
    // first.
    if (s.socketRegistry->contains(key))
        throw SedimoError(457,
                          QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser "
                                         "Auflistung zugeordnet"),
                          QStringLiteral("modSocketMaster.RegisterSocket"));
    s.socketRegistry->insert(key, owner);
    return true;
}

void DeregisterSocket(qint32 socket)
{
    SocketMasterState &s = sm();
    s.sockets.remove(socket);
    s.inheriting.erase(socket);
    if (s.dispatcher)
        s.dispatcher->unwatch(socket);
    if (!s.socketRegistry)
        return;
    s.socketRegistry->remove(socketKey(socket));
    if (!s.socketRegistry->isEmpty())
        return;
    // The last socket takes the dispatcher with it. Lookups still running lose their context
    // object, so their answers are not delivered.
    s.socketRegistry.reset();
    destroyMessageWindow();
}

bool SocketIsRegistered(qint32 socket)
{
    const SocketMasterState &s = sm();
    return s.socketRegistry && s.socketRegistry->contains(socketKey(socket));
}

void ChangeSocketOwner(qint32 socket, CSocketMaster *owner)
{
    // Changes only the table that route reads. The registry is asked for its keys alone, so it
    // needs no update; an unknown socket is ignored.
    SocketMasterTable &t = sm().sockets;
    if (const qint32 i = t.find(socket))
        t.owners[i] = owner;
}

qint32 StartAsyncResolve(const QString &hostName, const std::shared_ptr<QByteArray> &buffer,
                         CSocketMaster *owner)
{
    SocketMasterState &s = sm();
    if (!s.dispatcher) {
        s.lastError = 10093; // no socket has started the layer's window
        return 0;
    }
    // Counting starts at 1 because 0 is the return value for failure.
    const qint32 handle = s.nextRequest++;
    if (s.nextRequest <= 0)
        s.nextRequest = 1;
    PendingLookup lookup;
    lookup.buffer = buffer;
    // Filed before the lookup starts, because the answer finds its request by this handle.
    s.lookups[handle] = lookup;
    s.resolves.add(handle, owner);
    const int qtId =
        QHostInfo::lookupHost(hostName, s.dispatcher.data(), [handle](const QHostInfo &info) {
            SocketMasterState &st = sm();
            auto it = st.lookups.find(handle);
            // No entry means CancelAsyncRequest was here first, so the owner hears nothing.
            if (it == st.lookups.end())
                return;
            const std::shared_ptr<QByteArray> target = it->second.buffer.lock();
            // Erased before route, so an owner that cancels from inside its handler gets false
            // instead of aborting a finished lookup.
            st.lookups.erase(it);
            qint32 error = 0;
            if (info.error() == QHostInfo::HostNotFound) {
                error = 11001;
            } else if (info.error() != QHostInfo::NoError) {
                error = 11002;
            } else {
                error = 11004; // a name without an IPv4 address
                for (const QHostAddress &a : info.addresses()) {
                    bool ok = false;
                    const quint32 v4 = a.toIPv4Address(&ok);
                    // toIPv4Address also succeeds for IPv4 addresses mapped into IPv6; the
                    // protocol test lets only plain IPv4 entries through. The first one wins.
                    if (ok && a.protocol() == QAbstractSocket::IPv4Protocol) {
                        if (target) {
                            // Stored in network byte order, highest byte first; the buffer must
                            // hold at least 4 bytes.
                            const quint32 net = htonl(v4);
                            std::memcpy(target->data(), &net, 4);
                        }
                        error = 0;
                        break;
                    }
                }
            }
            route(kResolveMessage, quintptr(handle), qintptr(quint32(error & 0xFFFF) << 16));
        });
    // Looked up again rather than kept from above, because the entry is erased once the answer has
    // been handled.
    const auto pending = s.lookups.find(handle);
    if (pending != s.lookups.end())
        pending->second.qtId = qtId;
    return handle;
}

void DeregisterResolve(qint32 requestHandle)
{
    // The lookup itself goes on; route just finds no owner for its answer. CancelAsyncRequest does
    // the reverse: it aborts the lookup and leaves the table entry alone.
    sm().resolves.remove(requestHandle);
}

bool CancelAsyncRequest(qint32 requestHandle)
{
    SocketMasterState &s = sm();
    auto it = s.lookups.find(requestHandle);
    if (it == s.lookups.end())
        return false;
    QHostInfo::abortHostLookup(it->second.qtId);
    s.lookups.erase(it);
    return true;
}

// The accept registry owns the holder until TakeAcceptedSocket hands it over. A second call with
// the same number destroys the holder filed before.
void RegisterAcceptedSocket(qint32 socket)
{
    SocketMasterState &s = sm();
    if (!s.acceptRegistry)
        s.acceptRegistry.emplace();
    // The holder takes the connection before it is filed, so that its own Accept does not
    // find the socket waiting.
    auto holder = std::make_unique<CSocketMaster>();
    holder->Accept(socket);
    (*s.acceptRegistry)[socketKey(socket)] = std::move(holder);
}

bool AcceptedSocketIsRegistered(qint32 socket)
{
    const SocketMasterState &s = sm();
    return s.acceptRegistry && s.acceptRegistry->count(socketKey(socket)) > 0;
}

CSocketMaster *AcceptedSocketObject(qint32 socket)
{
    SocketMasterState &s = sm();
    if (!AcceptedSocketIsRegistered(socket))
        throw SedimoError::invalidArgument(QStringLiteral("modSocketMaster.AcceptedSocketObject"));
    // Only lent: the pointer is valid until the socket is taken, deregistered or replaced.
    return s.acceptRegistry->at(socketKey(socket)).get();
}

std::unique_ptr<CSocketMaster> TakeAcceptedSocket(qint32 socket)
{
    SocketMasterState &s = sm();
    if (!AcceptedSocketIsRegistered(socket))
        throw SedimoError::invalidArgument(
            QStringLiteral("modSocketMaster.DeregisterAcceptedSocket"));
    auto it = s.acceptRegistry->find(socketKey(socket));
    // Moved out before the erase, which would otherwise destroy the holder together with its
    // entry.
    std::unique_ptr<CSocketMaster> holder = std::move(it->second);
    s.acceptRegistry->erase(it);
    if (s.acceptRegistry->empty())
        s.acceptRegistry.reset();
    return holder;
}

void DeregisterAcceptedSocket(qint32 socket)
{
    TakeAcceptedSocket(socket).reset();
}

qint32 AcceptSocket(qint32 listener, quint32 &peerAddress, quint16 &peerPort)
{
    SocketMasterState &s = sm();
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    // On Linux an accepted socket does not inherit the listener's non-blocking flag, so it is
    // asked for here; accept4 sets both flags in the same step.
    const int fd = ::accept4(listener, reinterpret_cast<sockaddr *>(&peer), &len,
                             SOCK_NONBLOCK | SOCK_CLOEXEC);
    // Saved at once, since the calls behind Reenable may overwrite errno.
    const int acceptError = errno;
    // Done whether or not a connection was taken; otherwise one failed accept would silence the
    // listener for good.
    Reenable(listener, FD_ACCEPT);
    if (fd < 0) {
        s.lastError = winsockFromErrno(acceptError);
        return -1;
    }
    peerAddress = ntohl(peer.sin_addr.s_addr);
    peerPort = ntohs(peer.sin_port);
    // Remembered until RegisterSocket, which then starts watching the socket as connected.
    s.inheriting.insert(fd);
    return fd;
}

void Reenable(qint32 socket, int event)
{
    if (SocketDispatcher *d = sm().dispatcher.data())
        d->rearm(socket, event);
}

qint32 LastError()
{
    return sm().lastError;
}

void setLastError(qint32 number)
{
    sm().lastError = number;
}

qint32 winsockFromErrno(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return 10061;
    case ETIMEDOUT:
        return 10060;
    case EADDRINUSE:
        return 10048;
    case EADDRNOTAVAIL:
        return 10049;
    case ENETUNREACH:
        return 10051;
    case EHOSTUNREACH:
        return 10065;
    case ECONNRESET:
        return 10054;
    case EAGAIN:
        return 10035;
#if EWOULDBLOCK != EAGAIN
    // Where both names have the same value, as on Linux, a second case label would not compile.
    case EWOULDBLOCK:
        return 10035;
#endif
    case EMSGSIZE:
        return 10040;
    case EINPROGRESS:
        return 10036;
    case ENOTCONN:
        return 10057;
    case EINVAL:
        return 10022;
    case EACCES:
        return 10013;
    case EMFILE:
        return 10024;
    default:
        break;
    }
    // An errno without a mapping is logged and returned unchanged, so callers can also get small
    // system numbers; WinsockErrorText answers "Unknown error." for those.
    Module1::writeLogLine(QStringLiteral("Socket: Systemfehler %1 (%2)")
                              .arg(error)
                              .arg(QString::fromLocal8Bit(std::strerror(error))));
    return error;
}

qintptr route(quint32 uMsg, quintptr wParam, qintptr lParam)
{
    SocketMasterState &s = sm();
    if (uMsg == kResolveMessage || uMsg == kSocketMessage) {
        const SocketMasterTable &t = uMsg == kResolveMessage ? s.resolves : s.sockets;
        const qint32 i = t.find(qint32(wParam));
        // The socket or request has been removed since the event arose, so the message is dropped.
        if (i == 0)
            return 0;
        // A copy, because the handler may deregister the socket or delete the owner, which changes
        // the table entry during the call.
        const QPointer<CSocketMaster> owner = t.owners[i];
        if (!owner)
            return 0;
        // What fails while a notification is handled ends that notification's handling.
        try {
            owner->WndProc(messageWindow(), uMsg, wParam, lParam);
        } catch (const SedimoError &e) {
            Module1::writeLogLine(QStringLiteral("Socket: %1 %2 (%3)")
                                      .arg(e.number())
                                      .arg(e.description(), e.source()));
        } catch (const std::exception &e) {
            Module1::writeLogLine(QStringLiteral("Socket: ") + QString::fromLocal8Bit(e.what()));
        }
        return 0;
    }
    // Messages other than the two kinds above go to the installed procedure; without one the
    // result is 0.
    return s.classProcedure ? s.classProcedure(messageWindow(), uMsg, wParam, lParam) : 0;
}

ClassProcedure setClassProcedure(ClassProcedure procedure)
{
    // The former procedure is handed back, so the caller can call on to it or restore it later.
    ClassProcedure previous = std::move(sm().classProcedure);
    sm().classProcedure = std::move(procedure);
    return previous;
}

quintptr messageWindow()
{
    // 0 while no socket is registered, since there is no dispatcher then.
    return quintptr(sm().dispatcher.data());
}

QObject *dispatcherObject()
{
    return sm().dispatcher.data();
}

qint32 socketTableCount()
{
    // The highest index in use, free entries included: after removing one of three sockets it is
    // still 3.
    return sm().sockets.count;
}

qint32 resolveTableCount()
{
    return sm().resolves.count;
}

QString WinsockErrorText(qint32 number)
{
    static const QHash<qint32, const char *> texts = {
        {10004, "Interrupted function call."},
        {10013, "Permission denied."},
        {10014, "Bad address."},
        {10022, "Invalid argument."},
        {10024, "Too many open files."},
        {10035, "Resource temporarily unavailable."},
        {10036, "Operation now in progress."},
        {10037, "Operation already in progress."},
        {10038, "Socket operation on nonsocket."},
        {10039, "Destination address required."},
        {10040, "Message too long."},
        {10041, "Protocol wrong type for socket."},
        {10042, "Bad protocol option."},
        {10043, "Protocol not supported."},
        {10044, "Socket type not supported."},
        {10045, "Operation not supported."},
        {10046, "Protocol family not supported."},
        {10047, "Address family not supported by protocol family."},
        {10048, "Address already in use."},
        {10049, "Cannot assign requested address."},
        {10050, "Network is down."},
        {10051, "Network is unreachable."},
        {10052, "Network dropped connection on reset."},
        {10053, "Software caused connection abort."},
        {10054, "Connection reset by peer."},
        {10055, "No buffer space available."},
        {10056, "Socket is already connected."},
        {10057, "Socket is not connected."},
        {10058, "Cannot send after socket shutdown."},
        {10060, "Connection timed out."},
        {10061, "Connection refused."},
        {10065, "No route to host."},
        {10067, "Too many processes."},
        {10091, "Network subsystem is unavailable."},
        {10092, "Winsock.dll version out of range."},
        {10093, "Successful WSAStartup not yet performed."},
        {11001, "Host not found."},
        {11002, "Nonauthoritative host not found."},
        {11003, "This is a nonrecoverable error."},
        {11004, "Valid name, no data record of requested type."},
    };
    const auto it = texts.constFind(number);
    return QString::fromLatin1(it == texts.constEnd() ? "Unknown error." : it.value());
}

qint32 HighWord(qint32 value)
{
    // Shifted as unsigned so that a set top bit is not dragged along. 0x274D0010 gives 0x274D,
    // which is 10061, the error that postSocketEvent packed.
    return qint32((quint32(value) >> 16) & 0xFFFF);
}

qint32 LowWord(qint32 value)
{
    return qint32(quint32(value) & 0xFFFF);
}

qint16 PortToWord(qint32 value)
{
    // Port 50000 fits 16 bits but not a signed word and comes out as -15536; WordToPort turns that
    // back into 50000. Values outside 0 to 65535 raise an overflow error instead of being cut.
    if (value < 0 || value > 65535)
        throw SedimoError::overflow(QStringLiteral("modSocketMaster.PortToWord"));
    return qint16(quint16(value));
}

qint32 WordToPort(qint16 word)
{
    // The step through quint16 stops the sign from spreading into the upper 16 bits.
    return qint32(quint16(word));
}

} // namespace modSocketMaster
