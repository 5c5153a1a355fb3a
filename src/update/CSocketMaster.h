#pragma once

// One TCP or UDP socket (IPv4) driven by the notifications modSocketMaster routes to it:
// properties of the remote and local end, connect with asynchronous host-name resolution,
// bind, listen, accept, send, receive and close, and events for each step. Misuse fails the
// call with a SedimoError (number, source "CSocketMaster.<procedure>", English text);
// failures found while a connection progresses come as the Error signal, state 9.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// A currency amount as a socket sends it: the value times 10,000 as a whole number.
struct SocketCurrency
{
    qint64 tenThousandths = 0;
    static SocketCurrency fromDouble(double value);
    double toDouble() const { return double(tenThousandths) / 10000.0; }
    bool operator==(const SocketCurrency &o) const { return tenThousandths == o.tenThousandths; }
};
Q_DECLARE_METATYPE(SocketCurrency)

class CSocketMaster : public QObject
{
    Q_OBJECT

public:
    // States (State()); 3 is never used.
    static constexpr qint32 sckClosed = 0, sckOpen = 1, sckListening = 2, sckResolvingHost = 4,
                            sckHostResolved = 5, sckConnecting = 6, sckConnected = 7,
                            sckClosing = 8, sckError = 9;
    // Protocols (Protocol()).
    static constexpr qint32 sckTCPProtocol = 0, sckUDPProtocol = 1;

    explicit CSocketMaster(QObject *parent = nullptr);
    ~CSocketMaster() override;

    // The message entry the router calls; not meant for other callers.
    qintptr WndProc(quintptr Hwnd, quint32 uMsg, quintptr wParam, qintptr lParam);

    qint32 RemotePort() const;
    void setRemotePort(qint32 lngPort);
    QString RemoteHost() const;
    void setRemoteHost(const QString &strHost);
    QString RemoteHostIP() const;
    qint32 LocalPort() const;
    void setLocalPort(qint32 lngPort);
    qint32 State() const;
    QString LocalHostName() const;
    QString LocalIP() const;
    qint32 BytesReceived() const;
    qint32 SocketHandle() const;
    QString Tag() const;
    void setTag(const QString &strTag);
    qint32 Protocol() const;
    void setProtocol(qint32 enmProtocol);

    // Closes the socket and resets the connection data; raises nothing.
    void CloseSck();
    // Connects (TCP) or opens (UDP); an argument not given keeps the property's value. A
    // port is a number or a text of one.
    void Connect(const QVariant &RemoteHost = QVariant(), const QVariant &RemotePort = QVariant());
    void Bind(const QVariant &LocalPort = QVariant(), const QVariant &LocalIP = QVariant());
    void Listen();
    // Takes over a connection announced by ConnectionRequest.
    void Accept(qint32 requestID);

    // Queues a value for sending (TCP: connected; UDP: to RemoteHost and RemotePort, one
    // datagram each) and starts sending when nothing waited. Values and their bytes: short
    // (2 bytes), int (4), float (4), double (8), SocketCurrency (8), QDateTime (the day count
    // since 30.12.1899 as a double), QString (Windows-1252, no length, no terminator), bool
    // (0x0000/0xFFFF), uchar (1), QByteArray (as is), all little-endian.
    void SendData(const QVariant &Data);
    // Takes received bytes as a value: of the type Data holds, else of VarType, else as a
    // byte array (the type code chosen is written back to VarType). maxLen limits a text or
    // byte array; one that is no number is replaced by the bytes available.
    void GetData(QVariant &Data, qint32 *VarType = nullptr, QVariant *maxLen = nullptr);
    // The same, leaving the bytes where they are.
    void PeekData(QVariant &Data, qint32 *VarType = nullptr, QVariant *maxLen = nullptr);
    // The type code of a value (2, 3, 4, 5, 6, 7, 8, 11, 17, 8209), 0 for none, -1 for a
    // type the socket cannot send.
    static qint32 varTypeOf(const QVariant &value);

    // Test support: told of every state an object enters, also of the passing ones (5)
    // that no event shows. Returns the previous observer; an empty one removes it.
    using StateObserver = std::function<void(const CSocketMaster *, qint32 state)>;
    static StateObserver setStateObserver(StateObserver observer);

signals:
    // The events. The first two carry "Event" in their names, since the class has
    // operations of the same names.
    void CloseSckEvent();
    void ConnectEvent();
    void ConnectionRequest(qint32 requestID);
    void DataArrival(qint32 bytesTotal);
    // Connect it directly: CancelDisplay arrives True; a handler that sets it False gets a
    // message box with the text and the source as title. Description changes are ignored.
    void Error(qint16 Number, QString &Description, qint32 sCode, const QString &Source,
               const QString &HelpFile, qint32 HelpContext, bool &CancelDisplay);
    void SendComplete();
    void SendProgress(qint32 bytesSent, qint32 bytesRemaining);

private:
    bool SocketExists();
    bool BindInternal(const QVariant &port = QVariant(), const QVariant &address = QVariant());
    bool ResolveIfHostname(const QString &host, quint32 &address);
    void PostResolution(qint32 requestHandle, qint32 error);
    void ConnectToIP(quint32 address, qint32 error);
    void PostSocket(qint32 event, qint32 error);
    void incomingConnection();
    void DestroySocket();
    void CancelResolutions();
    void ProcessOptions();
    void RecvDataToBuffer();
    void SendBuffered();
    void SendBufferedData();
    void SendBufferedDataUDP();
    void readDatagramNotification();
    void takeData(QVariant &Data, qint32 *VarType, QVariant *maxLen, bool peek,
                  const char *procedure);
    qint32 RecvData(QVariant &Data, bool peek, qint32 *VarType, const QVariant *maxLen);
    QByteArray TakeFromBuffer(qint32 count, bool peek, qint32 &error);
    qint32 PendingDatagramBytes() const;
    void DropDatagramByte();
    void FreeResolveBuffer();
    QString GetLocalHostName() const;
    QString GetLocalIP() const;
    bool QueryLocalAddress(qint32 socket);
    bool QueryPeerAddress(qint32 socket);
    void raiseError(qint32 number, const QString &source);
    void setState(qint32 state);

    qint32 m_handle = -1;
    qint32 m_state = sckClosed;
    QString m_tag;
    QString m_remoteHost;
    qint32 m_remotePort = 0;
    QString m_remoteHostAddress;
    qint32 m_localPort = 0;
    qint32 m_boundPort = 0;
    QString m_localAddress;
    qint32 m_protocol = sckTCPProtocol;
    std::shared_ptr<QByteArray> m_resolveBuffer;
    qint32 m_sendChunkSize = 0;
    qint32 m_recvSize = 0;
    QByteArray m_sendBuffer;
    QByteArray m_recvBuffer;
    bool m_holder = false;
    quint64 m_datagramsTaken = 0;
    QHash<QString, qint32> m_pendingRequests; // "<handle>R" -> handle
};
