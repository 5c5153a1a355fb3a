// The data half of the socket class: values to bytes and back, the send queue drained as
// the socket takes it, the receive buffer of a stream, datagrams left in the socket until
// they are read.
#include "CSocketMaster.h"

#include "SocketCalls.h"
#include "core/Cp1252.h"
#include "core/FieldValue.h"
#include "modSocketMaster.h"

#include <QDateTime>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace {

constexpr qint32 kVarText = 8, kVarBytes = 8209;
// What one send passes when the socket reports no buffer size: a size of 0 would never
// send anything.
constexpr qint32 kSendChunkFallback = 8192;

template <typename T> QByteArray socketLittleEndian(T value)
{
    QByteArray bytes(int(sizeof(T)), Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

template <typename T> T socketFromLittleEndian(const QByteArray &bytes)
{
    return qFromLittleEndian<T>(bytes.constData());
}

// The bytes of a value of one of the sendable types; false for any other type.
bool socketValueBytes(const QVariant &value, QByteArray &bytes)
{
    switch (CSocketMaster::varTypeOf(value)) {
    case 2:
        bytes = socketLittleEndian(qint16(value.value<short>()));
        return true;
    case 3:
        bytes = socketLittleEndian(qint32(value.toInt()));
        return true;
    case 4:
        bytes = socketLittleEndian(value.toFloat());
        return true;
    case 5:
        bytes = socketLittleEndian(value.toDouble());
        return true;
    case 6:
        bytes = socketLittleEndian(value.value<SocketCurrency>().tenThousandths);
        return true;
    case 7:
        bytes = socketLittleEndian(FieldValue::fromVariant(value.toDateTime()).toDouble());
        return true;
    case kVarText:
        bytes = Cp1252::encode(value.toString());
        return true;
    case 11:
        bytes = socketLittleEndian(quint16(value.toBool() ? 0xFFFF : 0));
        return true;
    case 17:
        bytes = QByteArray(1, char(value.value<uchar>()));
        return true;
    case kVarBytes:
        bytes = value.toByteArray();
        return true;
    default:
        return false;
    }
}

// Bytes a fixed-size type takes, 0 for the others.
int socketFixedSize(qint32 varType)
{
    switch (varType) {
    case 2:
    case 11:
        return 2;
    case 3:
    case 4:
        return 4;
    case 5:
    case 6:
    case 7:
        return 8;
    case 17:
        return 1;
    default:
        return 0;
    }
}

QVariant socketValueOf(qint32 varType, const QByteArray &bytes)
{
    switch (varType) {
    case 2:
        return QVariant::fromValue(short(socketFromLittleEndian<qint16>(bytes)));
    case 3:
        return QVariant(int(socketFromLittleEndian<qint32>(bytes)));
    case 4:
        return QVariant(socketFromLittleEndian<float>(bytes));
    case 5:
        return QVariant(socketFromLittleEndian<double>(bytes));
    case 6:
        return QVariant::fromValue(SocketCurrency{socketFromLittleEndian<qint64>(bytes)});
    case 7:
        return QVariant(FieldValue(socketFromLittleEndian<double>(bytes)).toDateTime());
    case 11:
        return QVariant(socketFromLittleEndian<quint16>(bytes) != 0);
    case 17:
        return QVariant::fromValue(uchar(bytes.at(0)));
    default:
        return QVariant();
    }
}

} // namespace

SocketCurrency SocketCurrency::fromDouble(double value)
{
    return SocketCurrency{qint64(std::llround(value * 10000.0))};
}

qint32 CSocketMaster::varTypeOf(const QVariant &value)
{
    if (!value.isValid())
        return 0;
    if (value.metaType() == QMetaType::fromType<SocketCurrency>())
        return 6;
    switch (value.metaType().id()) {
    case QMetaType::Short:
        return 2;
    case QMetaType::Int:
        return 3;
    case QMetaType::Float:
        return 4;
    case QMetaType::Double:
        return 5;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return 7;
    case QMetaType::QString:
        return kVarText;
    case QMetaType::Bool:
        return 11;
    case QMetaType::UChar:
        return 17;
    case QMetaType::QByteArray:
        return kVarBytes;
    default:
        return -1;
    }
}

void CSocketMaster::SendData(const QVariant &Data)
{
    if (m_protocol == sckUDPProtocol) {
        if (!SocketExists() || !BindInternal())
            return;
        setState(sckOpen);
    } else if (m_state != sckConnected) {
        throw SocketCalls::failure(
            40006, "Wrong protocol or connection state for the requested transaction or request",
            "SendData");
    }
    QByteArray bytes;
    if (!socketValueBytes(Data, bytes))
        throw SocketCalls::failure(40018, "Unsupported variant type.", "SendData");
    if (bytes.isEmpty())
        return;
    const bool wasEmpty = m_sendBuffer.isEmpty();
    m_sendBuffer.append(bytes);
    // Otherwise sending already waits for the socket's next write notification.
    if (wasEmpty)
        SendBuffered();
}

void CSocketMaster::SendBuffered()
{
    if (m_protocol == sckUDPProtocol)
        SendBufferedDataUDP();
    else
        SendBufferedData();
}

void CSocketMaster::SendBufferedData()
{
    qint64 passSent = 0;
    const qint32 chunk = m_sendChunkSize > 0 ? m_sendChunkSize : kSendChunkFallback;
    while (!m_sendBuffer.isEmpty()) {
        const qsizetype n = qMin<qsizetype>(chunk, m_sendBuffer.size());
        const ssize_t sent = ::send(m_handle, m_sendBuffer.constData(), size_t(n), MSG_NOSIGNAL);
        if (sent < 0) {
            const int sendError = errno;
            if (sendError == EAGAIN || sendError == EWOULDBLOCK) {
                if (passSent >= 1)
                    emit SendProgress(qint32(passSent), qint32(m_sendBuffer.size()));
                modSocketMaster::Reenable(m_handle, modSocketMaster::FD_WRITE);
                return;
            }
            setState(sckError);
            raiseError(modSocketMaster::winsockFromErrno(sendError),
                       QStringLiteral("CSocketMaster.SendBufferedData"));
            return;
        }
        passSent += sent;
        if (sent < m_sendBuffer.size()) {
            m_sendBuffer.remove(0, qsizetype(sent));
            continue;
        }
        m_sendBuffer.clear();
        emit SendProgress(qint32(passSent), 0);
        emit SendComplete();
        passSent = 0;
    }
}

void CSocketMaster::SendBufferedDataUDP()
{
    quint32 hostOrder = 0;
    const qint32 lookup = SocketCalls::lookupHostAddress(m_remoteHost, hostOrder);
    if (lookup != 0) {
        m_sendBuffer.clear();
        if (lookup == 10047)
            throw SocketCalls::failure(10047, "Address family not supported by protocol family.",
                                       "SendBufferedDataUDP");
        throw SocketCalls::failure(40014, "Invalid argument", "SendBufferedDataUDP");
    }
    const sockaddr_in to = SocketCalls::address(hostOrder, m_remotePort);
    const QByteArray datagram = m_sendBuffer;
    m_sendBuffer.clear();
    if (::sendto(m_handle, datagram.constData(), size_t(datagram.size()), MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr *>(&to), sizeof to) >= 0)
        return;
    const int sendError = errno;
    if (sendError == EAGAIN || sendError == EWOULDBLOCK)
        throw SocketCalls::systemFailure(sendError, "SendBufferedDataUDP");
    setState(sckError);
    raiseError(modSocketMaster::winsockFromErrno(sendError),
               QStringLiteral("CSocketMaster.SendBufferedDataUDP"));
}

void CSocketMaster::readDatagramNotification()
{
    const quint64 takenBefore = m_datagramsTaken;
    const qint32 waiting = PendingDatagramBytes();
    if (waiting > 0)
        emit DataArrival(waiting);
    // A datagram the handler left unread is removed; one it read is not followed by the
    // loss of the next.
    if (m_datagramsTaken == takenBefore)
        DropDatagramByte();
    else
        modSocketMaster::Reenable(m_handle, modSocketMaster::FD_READ);
}

void CSocketMaster::GetData(QVariant &Data, qint32 *VarType, QVariant *maxLen)
{
    takeData(Data, VarType, maxLen, false, "GetData");
}

void CSocketMaster::PeekData(QVariant &Data, qint32 *VarType, QVariant *maxLen)
{
    takeData(Data, VarType, maxLen, true, "PeekData");
}

void CSocketMaster::takeData(QVariant &Data, qint32 *VarType, QVariant *maxLen, bool peek,
                             const char *procedure)
{
    const char *const wrongState =
        "Wrong protocol or connection state for the requested transaction or request";
    if (m_protocol == sckUDPProtocol) {
        if (m_state != sckOpen)
            throw SocketCalls::failure(40006, wrongState, procedure);
        if (PendingDatagramBytes() <= 0)
            return;
    } else if (m_state != sckConnected && (peek || !m_holder)) {
        throw SocketCalls::failure(40006, wrongState, procedure);
    }
    if (maxLen && maxLen->isValid()) {
        const FieldValue v = FieldValue::fromVariant(*maxLen);
        if (v.isNumeric()) {
            if (v.toDouble() < 0)
                throw SocketCalls::failure(40014, SocketCalls::kRangeText, procedure);
        } else {
            *maxLen =
                m_protocol == sckTCPProtocol ? qint32(m_recvBuffer.size()) : PendingDatagramBytes();
        }
    }
    RecvData(Data, peek, VarType, maxLen);
}

qint32 CSocketMaster::RecvData(QVariant &Data, bool peek, qint32 *VarType, const QVariant *maxLen)
{
    const qint32 available =
        m_protocol == sckTCPProtocol ? qint32(m_recvBuffer.size()) : PendingDatagramBytes();
    qint32 type = varTypeOf(Data);
    if (type == 0)
        type = VarType ? *VarType : kVarBytes;
    if (VarType)
        *VarType = type;
    qint32 error = 0;
    qint32 count = 0;
    if (type == kVarText || type == kVarBytes) {
        const QVariant empty = type == kVarText ? QVariant(QString()) : QVariant(QByteArray());
        if (!maxLen || !maxLen->isValid()) {
            if (available == 0) {
                Data = empty;
                return 0;
            }
            count = available;
        } else {
            const qint32 limit = FieldValue::fromVariant(*maxLen).toLong();
            if (limit == 0 || available == 0) {
                Data = empty;
                if (m_protocol == sckUDPProtocol) {
                    DropDatagramByte();
                    throw SocketCalls::failure(10040, "Message too long.", "RecvData");
                }
                return 0;
            }
            count = qMin(limit, available);
        }
        const QByteArray bytes = TakeFromBuffer(count, peek, error);
        Data = type == kVarText ? QVariant(Cp1252::decode(bytes)) : QVariant(bytes);
    } else if (const int size = socketFixedSize(type)) {
        if (available < size)
            return 0;
        count = size;
        const QByteArray bytes = TakeFromBuffer(size, peek, error);
        if (bytes.size() >= size)
            Data = socketValueOf(type, bytes);
    } else {
        throw SocketCalls::failure(40018, "Unsupported variant type.", "RecvData");
    }
    if (error != 0)
        throw SedimoError(error, modSocketMaster::WinsockErrorText(error),
                          QStringLiteral("CSocketMaster.RecvData"));
    return count;
}

QByteArray CSocketMaster::TakeFromBuffer(qint32 count, bool peek, qint32 &error)
{
    error = 0;
    if (m_protocol == sckTCPProtocol) {
        const QByteArray bytes = m_recvBuffer.left(count);
        if (!peek)
            m_recvBuffer.remove(0, count);
        return bytes;
    }
    QByteArray area(count, '\0');
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    // MSG_TRUNC reports a datagram's whole length, so that one longer than the area is
    // told apart from one that fits.
    const ssize_t n =
        ::recvfrom(m_handle, area.data(), size_t(area.size()), (peek ? MSG_PEEK : 0) | MSG_TRUNC,
                   reinterpret_cast<sockaddr *>(&from), &fromLength);
    const int recvError = errno;
    if (!peek) {
        ++m_datagramsTaken;
        modSocketMaster::Reenable(m_handle, modSocketMaster::FD_READ);
    }
    if (n < 0)
        error = modSocketMaster::winsockFromErrno(recvError);
    else if (n > count)
        error = 10040;
    m_remotePort = ntohs(from.sin_port);
    m_remoteHostAddress = SocketCalls::dotted(ntohl(from.sin_addr.s_addr));
    return area;
}

qint32 CSocketMaster::PendingDatagramBytes() const
{
    int ready = 0;
    if (m_handle == -1 || ::ioctl(m_handle, FIONREAD, &ready) != 0)
        return 0;
    return ready;
}

void CSocketMaster::DropDatagramByte()
{
    char scratch = 0;
    ::recv(m_handle, &scratch, 1, MSG_DONTWAIT);
    modSocketMaster::Reenable(m_handle, modSocketMaster::FD_READ);
}
