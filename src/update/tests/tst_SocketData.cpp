// The socket's data: the bytes each kind of value becomes on the wire (against Python's
// struct module), what GetData and PeekData take from the receive buffer, a large send
// drained in passes, and datagrams.
#include "update/CSocketMaster.h"

#include "core/SedimoError.h"
#include "testsupport/TestFixtures.h"
#include "update/tests/SocketTestSupport.h"

#include <QDateTime>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

namespace {

// Connects a CSocketMaster to a loopback QTcpServer, so that a test holds both ends of one TCP
// connection. The test body starts with m_socket in sckConnected and m_peer as the other end:
// peerReads collects what SendData put on the wire, and peerSends fills the receive buffer that
// GetData and PeekData read. Both helpers wait in the event loop, because the socket's
// notifications arrive there.
class SocketDataTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // Port 0 lets the system choose a free port; serverPort() gives the number only once
        // listening has begun, so the Connect below has to come after this.
        ASSERT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *p = m_server.nextPendingConnection()) {
                p->setParent(&m_server);
                m_peer = p;
            }
        });
        m_socket.Connect(QStringLiteral("127.0.0.1"), int(m_server.serverPort()));
        // The two ends finish in separate turns of the event loop: m_socket can be connected while
        // the server has not yet handed out its side. Waiting for the state alone could leave
        // m_peer null for the test body.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return m_socket.State() == CSocketMaster::sckConnected && m_peer; }, 5000));
    }
    // What the peer has received once count bytes are there.
    QByteArray peerReads(qsizetype count)
    {
        // TCP may deliver the bytes in several pieces, so they are added up over the turns of the
        // wait. On a timeout the part that came is returned, and the caller's comparison then
        // shows what is missing.
        QByteArray got;
        (void)QTest::qWaitFor(
            [&] {
                got += m_peer->readAll();
                return got.size() >= count;
            },
            5000);
        return got;
    }
    // count bytes written by the peer, buffered by the socket.
    void peerSends(const QByteArray &bytes)
    {
        // The count is taken before the write, so the helper also works while earlier bytes are
        // still buffered: with 3 waiting and 5 sent it waits for 8. ASSERT_TRUE needs a function
        // returning void, and its failure leaves this helper, not the calling test.
        const qint32 before = m_socket.BytesReceived();
        m_peer->write(bytes);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return m_socket.BytesReceived() == before + bytes.size(); }, 5000));
    }

    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    // Destroyed first of the three members, as the last one declared, so the socket is gone before
    // the server and the peer socket it owns.
    CSocketMaster m_socket;
};

// Python's struct module writes the reference bytes of each value.
QList<QByteArray> pythonBytes(const QStringList &expressions)
{
    // One Python process evaluates all the expressions and prints one hex line for each, in order,
    // so entry i of the result belongs to expression i. A process that does not start, takes over
    // ten seconds or exits with an error gives an empty list.
    QProcess py;
    const QStringList arguments =
        QStringList{QStringLiteral("-c"), QStringLiteral("import struct, sys\n"
                                                         "for e in sys.argv[1:]:\n"
                                                         "    print(eval(e).hex())\n")} +
        expressions;
    py.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!py.waitForFinished(10000) || py.exitCode() != 0)
        return {};
    QList<QByteArray> out;
    const QList<QByteArray> lines = py.readAllStandardOutput().split('\n');
    // The output ends with a newline, so split() adds an empty last element: two expressions give
    // three lines. Stopping at the number of expressions keeps that element out of the result.
    for (qsizetype i = 0; i < expressions.size() && i < lines.size(); ++i)
        out.append(QByteArray::fromHex(lines.at(i)));
    return out;
}

TEST_F(SocketDataTest, EachKindOfValueBecomesItsLittleEndianBytes)
{
    // Some of the numbers are computed: a currency travels as a 64-bit count of ten-thousandths,
    // so 1.5 is 15000; a date is the days since 30 December 1899 with the time as a fraction, so 1
    // March 2024 at 18:00 is 45352 + 0.75; and 8209 is 8192 + 17, the array bit added to the byte
    // type.
    const struct
    {
        QVariant value;
        const char *python;
        qint32 varType;
    } cases[] = {
        {QVariant::fromValue(short(-2)), "struct.pack('<h', -2)", 2},
        {QVariant(int(1)), "struct.pack('<i', 1)", 3},
        {QVariant(1.5f), "struct.pack('<f', 1.5)", 4},
        {QVariant(-0.1), "struct.pack('<d', -0.1)", 5},
        {QVariant::fromValue(SocketCurrency::fromDouble(1.5)), "struct.pack('<q', 15000)", 6},
        {QVariant(QDateTime(QDate(2024, 3, 1), QTime(18, 0))), "struct.pack('<d', 45352.75)", 7},
        {QVariant(QStringLiteral("Grüße")), "'Grüße'.encode('cp1252')", 8},
        {QVariant(true), "struct.pack('<H', 0xFFFF)", 11},
        {QVariant(false), "struct.pack('<H', 0)", 11},
        {QVariant::fromValue(uchar(200)), "struct.pack('<B', 200)", 17},
        {QVariant(QByteArray("\x00\x80\xff", 3)), "bytes([0, 0x80, 0xff])", 8209},
    };
    QStringList expressions;
    for (const auto &c : cases)
        expressions.append(QString::fromUtf8(c.python));
    const QList<QByteArray> reference = pythonBytes(expressions);
    // This has to stop the test, not just record a failure: pythonBytes returns an empty list when
    // Python fails, and reference.at(i) below would then be out of range.
    ASSERT_EQ(reference.size(), expressions.size()) << "no /usr/bin/python3";
    int i = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.python);
        EXPECT_EQ(CSocketMaster::varTypeOf(c.value), c.varType);
        m_socket.SendData(c.value);
        const QByteArray got = peerReads(reference.at(i).size());
        EXPECT_EQ(got.toHex(), reference.at(i).toHex());
        // Received back as the same kind of value.
        peerSends(got);
        // An untyped variable leaves the choice to the type passed in. Text and byte arrays take
        // everything that waits, so each round has to leave the buffer empty or its rest would be
        // mixed into the next case.
        QVariant back;
        qint32 type = c.varType;
        m_socket.GetData(back, &type);
        EXPECT_EQ(back, c.value);
        ++i;
    }
}

TEST_F(SocketDataTest, EmptyTextSendsAndRaisesNothingAndOtherTypesAreRefused)
{
    // One counter serves both signals and is not reset, so the 2 checked further down also shows
    // that the refused qint64 raised no event.
    int events = 0;
    QObject::connect(&m_socket, &CSocketMaster::SendComplete, &m_socket, [&] { ++events; });
    QObject::connect(&m_socket, &CSocketMaster::SendProgress, &m_socket,
                     [&](qint32, qint32) { ++events; });
    m_socket.SendData(QString());
    m_socket.SendData(QByteArray());
    EXPECT_EQ(events, 0);
    expectSocketError([&] { m_socket.SendData(QVariant(qint64(5))); }, 40018,
                      QStringLiteral("CSocketMaster.SendData"));
    m_socket.SendData(QStringLiteral("x"));
    EXPECT_EQ(events, 2); // all of it taken at once: progress (1, 0) and complete
    CSocketMaster unconnected;
    expectSocketError([&] { unconnected.SendData(QStringLiteral("x")); }, 40006,
                      QStringLiteral("CSocketMaster.SendData"));
}

// The ten digits are used up step by step: a peek of 3 leaves 10, a read of 3 leaves 7, a read of
// 4 leaves 3, the integer needs 4 and takes none, the negative length takes none, and the last
// read gets "789". Changing one step shifts every expectation after it.
TEST_F(SocketDataTest, GetDataAndPeekDataTakeWhatTheyAreAskedFor)
{
    peerSends("0123456789");
    // Starting as a QString is what makes the result text, since no type is passed; the untyped
    // variable at the end of the test gets a byte array instead.
    QVariant peeked = QString();
    QVariant three(3);
    m_socket.PeekData(peeked, nullptr, &three);
    EXPECT_EQ(peeked.toString(), QStringLiteral("012"));
    EXPECT_EQ(m_socket.BytesReceived(), 10);
    QVariant taken = QString();
    m_socket.GetData(taken, nullptr, &three);
    EXPECT_EQ(taken.toString(), QStringLiteral("012"));
    EXPECT_EQ(m_socket.BytesReceived(), 7);

    QVariant number = QVariant(int(0));
    QVariant bytes = QByteArray();
    QVariant four(4);
    m_socket.GetData(bytes, nullptr, &four);
    EXPECT_EQ(bytes.toByteArray(), QByteArray("3456"));
    // An integer with three bytes waiting: nothing taken, the value unchanged.
    qint32 type = 3;
    m_socket.GetData(number, &type);
    EXPECT_EQ(number, QVariant(int(0)));
    EXPECT_EQ(m_socket.BytesReceived(), 3);

    expectSocketError(
        [&] {
            QVariant d = QString();
            QVariant negative(-1);
            m_socket.GetData(d, nullptr, &negative);
        },
        40014, QStringLiteral("CSocketMaster.GetData"));
    // A length that is no number takes everything, and is replaced by the count.
    QVariant all = QString();
    QVariant x(QStringLiteral("x"));
    m_socket.GetData(all, nullptr, &x);
    EXPECT_EQ(all.toString(), QStringLiteral("789"));
    EXPECT_EQ(x, QVariant(3));
    EXPECT_EQ(m_socket.BytesReceived(), 0);

    // Nothing in it: a text variable becomes empty, an untyped one an empty byte array.
    // The type of the variable wins over the one asked for, and is written back.
    QVariant untyped;
    m_socket.GetData(untyped);
    EXPECT_EQ(untyped.metaType(), QMetaType::fromType<QByteArray>());
    QVariant text = QString();
    qint32 chosen = 3;
    m_socket.GetData(text, &chosen);
    EXPECT_EQ(chosen, 8);
    EXPECT_EQ(text.metaType(), QMetaType::fromType<QString>());
}

TEST_F(SocketDataTest, AfterThePeerClosedTheBufferedBytesCannotBeTaken)
{
    // The bytes have to be in the buffer before the peer closes, so that the state sckClosing
    // meets data not yet taken. BytesReceived still reports the 3 bytes then, while GetData
    // refuses because of the state.
    peerSends("abc");
    m_peer->close();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_socket.State() == CSocketMaster::sckClosing; }, 5000));
    EXPECT_EQ(m_socket.BytesReceived(), 3);
    expectSocketError(
        [&] {
            QVariant d = QString();
            m_socket.GetData(d);
        },
        40006, QStringLiteral("CSocketMaster.GetData"));
}

TEST_F(SocketDataTest, LargeSendGoesOutInPassesWithProgressAddingUpAndOneComplete)
{
    qint64 progressSum = 0;
    int completes = 0, blockedPasses = 0;
    QObject::connect(&m_socket, &CSocketMaster::SendProgress, &m_socket,
                     [&](qint32 sent, qint32 remaining) {
                         // A pass that ends with bytes left reports remaining above 0, which means
                         // the system took no more for now. The sum of sent over all passes has to
                         // equal the bytes handed to SendData.
                         progressSum += sent;
                         if (remaining > 0)
                             ++blockedPasses;
                     });
    QObject::connect(&m_socket, &CSocketMaster::SendComplete, &m_socket, [&] { ++completes; });
    const QByteArray big(16 * 1024 * 1024, 'a');
    m_socket.SendData(big);
    // The rest of the test depends on a send that is still under way. The peer cannot read while
    // SendData runs on the same thread, so the 16 MiB have to exceed what the system buffers for
    // the two ends.
    ASSERT_GT(blockedPasses, 0) << "the reader took everything at once";
    // The reader makes room, but the socket's write notification has not come yet: a
    // second SendData only appends.
    qint64 read = 0;
    // waitForReadyRead serves the peer's socket without running the event loop, so m_socket's
    // write notification stays undelivered. QTest::qWaitFor here would let the send go on and
    // spoil the check that follows.
    ASSERT_TRUE(m_peer->waitForReadyRead(5000));
    read += m_peer->read(4 * 1024 * 1024).size();
    const qint64 sentBefore = progressSum;
    m_socket.SendData(QByteArray(5, 'b'));
    EXPECT_EQ(progressSum, sentBefore);
    EXPECT_EQ(completes, 0);
    QByteArray tail;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QByteArray got = m_peer->read(256 * 1024); // a slow reader
            read += got.size();
            // The five closing bytes can be split over two reads, so the tail is carried along:
            // "aaabb" followed by "bbb" gives "bbbbb". Only the last five bytes are kept.
            tail = QByteArray(tail + got).right(5);
            return read == big.size() + 5;
        },
        20000));
    // Waiting for more than zero and then checking for exactly one also catches a second
    // SendComplete for the appended piece.
    ASSERT_TRUE(QTest::qWaitFor([&] { return completes > 0; }, 5000));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(progressSum, big.size() + 5);
    EXPECT_EQ(tail, QByteArray("bbbbb"));
}

// Puts a bound UDP CSocketMaster opposite a QUdpSocket, without a connection between them. The
// protocol is set before Bind, which opens the socket, and the port Bind got from the system is
// read through LocalPort() when the peer sends.
class DatagramTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        ASSERT_TRUE(m_peer.bind(QHostAddress::LocalHost, 0));
        m_socket.setProtocol(CSocketMaster::sckUDPProtocol);
        m_socket.Bind(0, QStringLiteral("127.0.0.1"));
        ASSERT_EQ(m_socket.State(), CSocketMaster::sckOpen);
    }
    void peerSends(const QByteArray &datagram)
    {
        m_peer.writeDatagram(datagram, QHostAddress::LocalHost, quint16(m_socket.LocalPort()));
    }
    QUdpSocket m_peer;
    CSocketMaster m_socket;
};

TEST_F(DatagramTest, TwoDatagramsBothArriveWhenTheHandlerReadsEach)
{
    QStringList got;
    QObject::connect(&m_socket, &CSocketMaster::DataArrival, &m_socket, [&](qint32 n) {
        QVariant d = QString();
        m_socket.GetData(d);
        got.append(QStringLiteral("%1:%2").arg(n).arg(d.toString()));
    });
    peerSends("eins");
    peerSends("zwei");
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 2; }, 5000));
    // Leaves time for a surplus DataArrival, which would add a third entry. The expected texts
    // also show that datagrams are not joined: two events of 4 bytes, not one of 8.
    QTest::qWait(50);
    EXPECT_EQ(got, (QStringList{QStringLiteral("4:eins"), QStringLiteral("4:zwei")}));
    // The remote fields follow the sender of a received datagram; nothing in this test set them.
    EXPECT_EQ(m_socket.RemotePort(), int(m_peer.localPort()));
    EXPECT_EQ(m_socket.RemoteHostIP(), QStringLiteral("127.0.0.1"));
}

TEST_F(DatagramTest, DatagramLongerThanMaxLenFailsAfterDataIsSet)
{
    QVariant d = QString();
    bool failed = false;
    QObject::connect(&m_socket, &CSocketMaster::DataArrival, &m_socket, [&](qint32) {
        QVariant three(3);
        // The error is caught within the handler because an exception must not leave a slot
        // through Qt's event dispatch. By then d already holds the first 3 of the 7 bytes, which
        // the check after the wait relies on.
        try {
            m_socket.GetData(d, nullptr, &three);
        } catch (const SedimoError &e) {
            failed = e.number() == 10040 && e.source() == QStringLiteral("CSocketMaster.RecvData");
        }
    });
    peerSends("zu lang");
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed; }, 5000));
    EXPECT_EQ(d.toString(), QStringLiteral("zu "));
}

TEST_F(DatagramTest, SendGoesToTheRemoteEndAsOneDatagram)
{
    m_socket.setRemoteHost(QStringLiteral("127.0.0.1"));
    m_socket.setRemotePort(m_peer.localPort());
    m_socket.SendData(QStringLiteral("hallo"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_peer.hasPendingDatagrams(); }, 5000));
    EXPECT_EQ(m_peer.receiveDatagram().data(), QByteArray("hallo"));
    // Names under .invalid are reserved and never resolve. For UDP the host is looked up during
    // SendData, so the failure comes as an exception from that call and not as an Error event.
    m_socket.setRemoteHost(QStringLiteral("nohost.invalid"));
    try {
        m_socket.SendData(QStringLiteral("x"));
        ADD_FAILURE() << "sent to an unknown host";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 40014);
        EXPECT_EQ(e.source(), QStringLiteral("CSocketMaster.SendBufferedDataUDP"));
    }
}

} // namespace
