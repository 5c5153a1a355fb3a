#include "CSocketMaster.h"

#include "SocketCalls.h"
#include "core/DialogService.h"
#include "core/SedimoError.h"
#include "modSocketMaster.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

CSocketMaster::StateObserver &sockStateObserver()
{
    static CSocketMaster::StateObserver observer;
    return observer;
}

} // namespace

CSocketMaster::StateObserver CSocketMaster::setStateObserver(StateObserver observer)
{
    StateObserver previous = std::move(sockStateObserver());
    sockStateObserver() = std::move(observer);
    return previous;
}

void CSocketMaster::setState(qint32 state)
{
    m_state = state;
    if (sockStateObserver())
        sockStateObserver()(this, state);
}

CSocketMaster::CSocketMaster(QObject *parent) : QObject(parent)
{
    modSocketMaster::InitiateProcesses();
}

CSocketMaster::~CSocketMaster()
{
    try {
        CancelResolutions();
        if (!m_holder)
            DestroySocket();
    } catch (const SedimoError &) {
        // A socket the system refuses to close is left to it; the object goes anyway.
    }
    modSocketMaster::FinalizeProcesses();
}

qintptr CSocketMaster::WndProc(quintptr, quint32 uMsg, quintptr wParam, qintptr lParam)
{
    if (uMsg == modSocketMaster::kResolveMessage)
        PostResolution(qint32(wParam), modSocketMaster::HighWord(qint32(lParam)));
    else if (uMsg == modSocketMaster::kSocketMessage)
        PostSocket(modSocketMaster::LowWord(qint32(lParam)),
                   modSocketMaster::HighWord(qint32(lParam)));
    return 0;
}

qint32 CSocketMaster::RemotePort() const
{
    return m_remotePort;
}

void CSocketMaster::setRemotePort(qint32 lngPort)
{
    if (m_protocol == sckTCPProtocol && m_state != sckClosed)
        throw SocketCalls::wrongState("RemotePort");
    m_remotePort = SocketCalls::portArgument(lngPort, 0, "RemotePort");
}

QString CSocketMaster::RemoteHost() const
{
    return m_remoteHost;
}

void CSocketMaster::setRemoteHost(const QString &strHost)
{
    if (m_protocol == sckTCPProtocol && m_state != sckClosed)
        throw SocketCalls::wrongState("RemoteHost");
    m_remoteHost = strHost;
}

QString CSocketMaster::RemoteHostIP() const
{
    return m_remoteHostAddress;
}

qint32 CSocketMaster::LocalPort() const
{
    return m_boundPort != 0 ? m_boundPort : m_localPort;
}

void CSocketMaster::setLocalPort(qint32 lngPort)
{
    if (m_state != sckClosed)
        throw SocketCalls::wrongState("LocalPort");
    m_localPort = SocketCalls::portArgument(lngPort, 0, "LocalPort");
}

qint32 CSocketMaster::State() const
{
    return m_state;
}

QString CSocketMaster::LocalHostName() const
{
    return GetLocalHostName();
}

QString CSocketMaster::LocalIP() const
{
    return m_state == sckConnected ? m_localAddress : GetLocalIP();
}

qint32 CSocketMaster::BytesReceived() const
{
    return m_protocol == sckTCPProtocol ? qint32(m_recvBuffer.size()) : PendingDatagramBytes();
}

qint32 CSocketMaster::SocketHandle() const
{
    return m_handle;
}

QString CSocketMaster::Tag() const
{
    return m_tag;
}

void CSocketMaster::setTag(const QString &strTag)
{
    m_tag = strTag;
}

qint32 CSocketMaster::Protocol() const
{
    return m_protocol;
}

void CSocketMaster::setProtocol(qint32 enmProtocol)
{
    if (m_state != sckClosed)
        throw SocketCalls::wrongState("Protocol");
    m_protocol = enmProtocol;
}

void CSocketMaster::CloseSck()
{
    if (m_handle == -1)
        return;
    setState(sckClosing);
    CancelResolutions();
    DestroySocket();
    m_boundPort = 0;
    m_remoteHostAddress.clear();
    m_recvBuffer.clear();
    m_sendBuffer.clear();
    m_sendChunkSize = 0;
    m_recvSize = 0;
    setState(sckClosed);
}

void CSocketMaster::Connect(const QVariant &RemoteHost, const QVariant &RemotePort)
{
    if (m_state != sckClosed)
        throw SocketCalls::wrongState("Connect");
    if (RemoteHost.isValid())
        m_remoteHost = RemoteHost.isNull() ? QString() : RemoteHost.toString();
    if (RemotePort.isValid())
        m_remotePort = SocketCalls::portArgument(RemotePort, 1, "Connect");
    if (!SocketExists())
        return;
    if (!BindInternal())
        return;
    if (m_protocol == sckUDPProtocol) {
        setState(sckOpen);
        return;
    }
    quint32 address = 0;
    if (ResolveIfHostname(m_remoteHost, address))
        ConnectToIP(address, 0);
}

void CSocketMaster::Bind(const QVariant &LocalPort, const QVariant &LocalIP)
{
    if (m_state != sckClosed)
        throw SocketCalls::wrongState("Bind");
    if (BindInternal(LocalPort, LocalIP))
        setState(sckOpen);
}

void CSocketMaster::Listen()
{
    if (m_state != sckClosed && m_state != sckOpen)
        throw SocketCalls::wrongState("Listen");
    if (!SocketExists() || !BindInternal())
        return;
    if (::listen(m_handle, 5) != 0)
        throw SocketCalls::systemFailure(errno, "Listen");
    setState(sckListening);
    modSocketMaster::Reenable(m_handle, modSocketMaster::FD_ACCEPT);
}

void CSocketMaster::Accept(qint32 requestID)
{
    if (m_state != sckClosed)
        throw SocketCalls::wrongState("Accept");
    m_protocol = sckTCPProtocol;
    m_handle = requestID;
    ProcessOptions();
    if (modSocketMaster::AcceptedSocketIsRegistered(requestID)) {
        // Take-over of a connection its holder has served since it arrived.
        std::unique_ptr<CSocketMaster> holder = modSocketMaster::TakeAcceptedSocket(requestID);
        QueryLocalAddress(m_handle);
        QueryPeerAddress(m_handle);
        setState(sckConnected);
        m_recvBuffer += holder->m_recvBuffer;
        holder->m_recvBuffer.clear();
        modSocketMaster::ChangeSocketOwner(requestID, this);
        if (!m_recvBuffer.isEmpty())
            emit DataArrival(qint32(m_recvBuffer.size()));
        if (holder->m_state == sckClosing) {
            setState(sckClosing);
            emit CloseSckEvent();
        }
        return;
    }
    if (!modSocketMaster::SocketIsRegistered(requestID)) {
        // The holder of a freshly accepted connection.
        m_holder = true;
        setState(sckConnected);
        QueryLocalAddress(m_handle);
        modSocketMaster::RegisterSocket(requestID, this, false);
        return;
    }
    m_handle = -1;
    m_sendChunkSize = 0;
    m_recvSize = 0;
    throw SocketCalls::failure(
        40006, "Wrong protocol or connection state for the requested transaction or request",
        "Accept");
}

bool CSocketMaster::SocketExists()
{
    if (m_handle != -1)
        return true;
    const bool udp = m_protocol == sckUDPProtocol;
    const int fd =
        ::socket(AF_INET, (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_NONBLOCK | SOCK_CLOEXEC,
                 udp ? IPPROTO_UDP : IPPROTO_TCP);
    if (fd < 0) {
        const qint32 number = modSocketMaster::winsockFromErrno(errno);
        modSocketMaster::setLastError(number);
        setState(sckError);
        raiseError(number, QStringLiteral("CSocketMaster.SocketExists"));
        return false;
    }
    m_handle = fd;
    ProcessOptions();
    return modSocketMaster::RegisterSocket(m_handle, this, true);
}

bool CSocketMaster::BindInternal(const QVariant &port, const QVariant &address)
{
    if (m_state == sckOpen)
        return true;
    const qint32 localPort =
        port.isValid() ? SocketCalls::portArgument(port, 0, "BindInternal") : m_localPort;
    const QString addressText =
        address.isValid() && !address.isNull() ? address.toString() : QString();
    quint32 hostOrder = 0;
    if (SocketCalls::lookupHostAddress(addressText, hostOrder) != 0)
        throw SocketCalls::failure(40014, "Invalid argument", "BindInternal");
    if (!SocketExists())
        return false;
    const sockaddr_in a = SocketCalls::address(hostOrder, localPort);
    if (::bind(m_handle, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0)
        throw SocketCalls::systemFailure(errno, "BindInternal");
    if (localPort != 0) {
        m_localPort = localPort;
        return true;
    }
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    if (::getsockname(m_handle, reinterpret_cast<sockaddr *>(&bound), &len) != 0)
        throw SocketCalls::systemFailure(errno, "BindInternal");
    m_boundPort = ntohs(bound.sin_port);
    return true;
}

bool CSocketMaster::ResolveIfHostname(const QString &host, quint32 &address)
{
    if (SocketCalls::parseDotted(host, address))
        return true;
    setState(sckResolvingHost);
    m_resolveBuffer = std::make_shared<QByteArray>(1024, '\0');
    const qint32 request = modSocketMaster::StartAsyncResolve(host, m_resolveBuffer, this);
    if (request != 0) {
        m_pendingRequests.insert(QString::number(request) + QLatin1Char('R'), request);
        return false;
    }
    FreeResolveBuffer();
    setState(sckError);
    raiseError(modSocketMaster::LastError(), QStringLiteral("CSocketMaster.ResolveIfHostname"));
    return false;
}

void CSocketMaster::PostResolution(qint32 requestHandle, qint32 error)
{
    m_pendingRequests.remove(QString::number(requestHandle) + QLatin1Char('R'));
    modSocketMaster::DeregisterResolve(requestHandle);
    if (m_state != sckResolvingHost)
        return; // overtaken, e.g. by CloseSck
    if (error != 0) {
        FreeResolveBuffer();
        ConnectToIP(0, error);
        return;
    }
    setState(sckHostResolved);
    quint32 net = 0;
    if (m_resolveBuffer)
        std::memcpy(&net, m_resolveBuffer->constData(), 4);
    FreeResolveBuffer();
    ConnectToIP(ntohl(net), 0);
}

void CSocketMaster::ConnectToIP(quint32 address, qint32 error)
{
    if (error != 0) {
        setState(sckError);
        raiseError(error, QStringLiteral("CSocketMaster.ConnectToIP"));
        return;
    }
    setState(sckConnecting);
    const sockaddr_in a = SocketCalls::address(address, m_remotePort);
    const int rc = ::connect(m_handle, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    const int connectError = errno;
    // A connect that proceeds in the background is the normal case; its end, like that of
    // one that succeeded at once, comes as the connect notification.
    if (rc == 0 || connectError == EINPROGRESS || connectError == EAGAIN) {
        modSocketMaster::Reenable(m_handle, modSocketMaster::FD_CONNECT);
        return;
    }
    const qint32 number = modSocketMaster::winsockFromErrno(connectError);
    modSocketMaster::setLastError(number);
    if (number == 10049)
        throw SedimoError(number, modSocketMaster::WinsockErrorText(number),
                          QStringLiteral("CSocketMaster.ConnectToIP"));
    setState(sckError);
    raiseError(number, QStringLiteral("CSocketMaster.ConnectToIP"));
}

void CSocketMaster::PostSocket(qint32 event, qint32 error)
{
    if (error != 0) {
        setState(sckError);
        raiseError(error, QStringLiteral("CSocketMaster.PostSocket"));
        return;
    }
    switch (event) {
    case modSocketMaster::FD_CONNECT:
        if (m_state != sckConnecting)
            return;
        QueryLocalAddress(m_handle);
        QueryPeerAddress(m_handle);
        setState(sckConnected);
        emit ConnectEvent();
        return;
    case modSocketMaster::FD_READ:
        if (m_protocol == sckTCPProtocol && m_state == sckConnected)
            RecvDataToBuffer();
        else if (m_protocol == sckUDPProtocol && m_state == sckOpen)
            readDatagramNotification();
        return;
    case modSocketMaster::FD_WRITE:
        if (m_state == sckConnected && !m_sendBuffer.isEmpty())
            SendBuffered();
        return;
    case modSocketMaster::FD_ACCEPT:
        if (m_state == sckListening)
            incomingConnection();
        return;
    case modSocketMaster::FD_CLOSE:
        if (m_state != sckConnected)
            return;
        setState(sckClosing);
        emit CloseSckEvent();
        return;
    default:
        return;
    }
}

void CSocketMaster::incomingConnection()
{
    quint32 peerAddress = 0;
    quint16 peerPort = 0;
    const qint32 fd = modSocketMaster::AcceptSocket(m_handle, peerAddress, peerPort);
    if (fd < 0) {
        setState(sckError);
        raiseError(modSocketMaster::LastError(), QStringLiteral("CSocketMaster.PostSocket"));
        return;
    }
    // From here on a holder serves the connection and buffers what arrives.
    modSocketMaster::RegisterAcceptedSocket(fd);
    const qint32 keptPort = m_remotePort;
    const QString keptAddress = m_remoteHostAddress;
    const QString keptHost = m_remoteHost;
    m_remoteHost.clear();
    QueryPeerAddress(fd);
    emit ConnectionRequest(fd);
    if (m_state == sckListening) {
        m_remotePort = keptPort;
        m_remoteHostAddress = keptAddress;
        m_remoteHost = keptHost;
    }
    if (modSocketMaster::AcceptedSocketIsRegistered(fd)) {
        // Nobody took it: the peer sees the connection closed.
        ::close(fd);
        modSocketMaster::DeregisterSocket(fd);
        modSocketMaster::DeregisterAcceptedSocket(fd);
    }
}

void CSocketMaster::DestroySocket()
{
    if (m_handle == -1)
        return;
    if (::close(m_handle) != 0) {
        setState(sckError);
        throw SocketCalls::systemFailure(errno, "DestroySocket");
    }
    modSocketMaster::DeregisterSocket(m_handle);
    m_handle = -1;
}

void CSocketMaster::CancelResolutions()
{
    const QList<qint32> requests = m_pendingRequests.values();
    for (const qint32 request : requests) {
        if (modSocketMaster::CancelAsyncRequest(request)) {
            modSocketMaster::DeregisterResolve(request);
            m_pendingRequests.clear();
            FreeResolveBuffer();
        }
    }
}

void CSocketMaster::ProcessOptions()
{
    if (m_protocol == sckUDPProtocol) {
        // The largest IPv4 datagram payload; broadcasting on, as far as the system allows.
        m_recvSize = 65507;
        m_sendChunkSize = 65507;
        const int on = 1;
        ::setsockopt(m_handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        return;
    }
    int value = 0;
    socklen_t len = sizeof value;
    if (::getsockopt(m_handle, SOL_SOCKET, SO_RCVBUF, &value, &len) != 0)
        throw SocketCalls::systemFailure(errno, "ProcessOptions");
    m_recvSize = value;
    len = sizeof value;
    if (::getsockopt(m_handle, SOL_SOCKET, SO_SNDBUF, &value, &len) != 0)
        throw SocketCalls::systemFailure(errno, "ProcessOptions");
    m_sendChunkSize = value;
}

void CSocketMaster::RecvDataToBuffer()
{
    QByteArray area(qMax(m_recvSize, 1), Qt::Uninitialized);
    const ssize_t n = ::recv(m_handle, area.data(), size_t(area.size()), 0);
    const int recvError = errno;
    modSocketMaster::Reenable(m_handle, modSocketMaster::FD_READ);
    if (n < 0) {
        setState(sckError);
        throw SocketCalls::systemFailure(recvError, "RecvDataToBuffer");
    }
    if (n == 0)
        return; // the peer closed; its close notification follows
    m_recvBuffer.append(area.constData(), qsizetype(n));
    emit DataArrival(qint32(m_recvBuffer.size()));
}

void CSocketMaster::FreeResolveBuffer()
{
    m_resolveBuffer.reset();
}

QString CSocketMaster::GetLocalHostName() const
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        throw SocketCalls::systemFailure(errno, "GetLocalHostName");
    return QString::fromLocal8Bit(name);
}

QString CSocketMaster::GetLocalIP() const
{
    quint32 hostOrder = 0;
    const qint32 error = SocketCalls::lookupHostAddress(GetLocalHostName(), hostOrder);
    if (error != 0)
        throw SedimoError(error, modSocketMaster::WinsockErrorText(error),
                          QStringLiteral("CSocketMaster.GetLocalIP"));
    return SocketCalls::dotted(hostOrder);
}

bool CSocketMaster::QueryLocalAddress(qint32 socket)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getsockname(socket, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
        m_boundPort = 0;
        m_localAddress.clear();
        return false;
    }
    m_boundPort = ntohs(a.sin_port);
    m_localAddress = SocketCalls::dotted(ntohl(a.sin_addr.s_addr));
    return true;
}

bool CSocketMaster::QueryPeerAddress(qint32 socket)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getpeername(socket, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
        m_remotePort = 0;
        m_remoteHostAddress.clear();
        m_remoteHost.clear();
        return false;
    }
    m_remotePort = ntohs(a.sin_port);
    m_remoteHostAddress = SocketCalls::dotted(ntohl(a.sin_addr.s_addr));
    return true;
}

void CSocketMaster::raiseError(qint32 number, const QString &source)
{
    QString description = modSocketMaster::WinsockErrorText(number);
    bool cancelDisplay = true;
    emit Error(qint16(number), description, 0, source, QString(), 0, cancelDisplay);
    if (!cancelDisplay)
        DialogService::msgBox(modSocketMaster::WinsockErrorText(number), MsgStyle::OKOnly, source);
}

#include "moc_CSocketMaster.cpp"
