// The socket layer: states and events of connecting, listening, accepting and closing
// against loopback peers, the routing of notifications, and the module's registries.
#include "update/CSocketMaster.h"
#include "update/modSocketMaster.h"

#include "core/SedimoError.h"
#include "testsupport/TestFixtures.h"
#include "testsupport/OutsideChecker.h"
#include "update/tests/SocketTestSupport.h"

#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <iostream>
#include <list>

namespace {

// What one socket object went through: every state it entered and every event.
struct SocketLog
{
    // Filled by the fixture's state observer, not by follow(), as the states are not reported
    // through these signals. Only a socket entered in the fixture's m_logs gets its states
    // recorded here.
    QList<qint32> states;
    QStringList events;
    QList<qint32> errorNumbers;
    QStringList errorTexts, errorSources;
    bool clearCancelDisplay = false;
    int connects() const { return int(events.count(QStringLiteral("Connect"))); }
    int closes() const { return int(events.count(QStringLiteral("CloseSck"))); }

    // The connections have s as their context and end with it, but the lambdas keep a pointer to
    // this log. The log therefore has to stay at its address for as long as s can raise events.
    void follow(CSocketMaster &s)
    {
        QObject::connect(&s, &CSocketMaster::ConnectEvent, &s,
                         [this] { events.append(QStringLiteral("Connect")); });
        QObject::connect(&s, &CSocketMaster::CloseSckEvent, &s,
                         [this] { events.append(QStringLiteral("CloseSck")); });
        QObject::connect(&s, &CSocketMaster::DataArrival, &s, [this](qint32 n) {
            // The byte count is part of the entry, so comparing the event list checks the counts
            // as well as the order.
            events.append(QStringLiteral("DataArrival %1").arg(n));
        });
        QObject::connect(&s, &CSocketMaster::ConnectionRequest, &s,
                         [this](qint32) { events.append(QStringLiteral("ConnectionRequest")); });
        // description and cancelDisplay are references that the emitter reads again after the
        // signal. The direct connection makes sure the handler has run, and its answer is in
        // place, when the emit returns.
        QObject::connect(
            &s, &CSocketMaster::Error, &s,
            [this](qint16 number, QString &description, qint32, const QString &source,
                   const QString &, qint32, bool &cancelDisplay) {
                events.append(QStringLiteral("Error"));
                errorNumbers.append(number);
                errorTexts.append(description);
                errorSources.append(source);
                // The flag arrives set, meaning no message box. A handler that does nothing
                // therefore suppresses the box, and clearing the flag asks for it.
                EXPECT_TRUE(cancelDisplay);
                if (clearCancelDisplay)
                    cancelDisplay = false;
            },
            Qt::DirectConnection);
    }
};

// A connect by address goes straight to connecting; one by name resolves first.
const struct
{
    const char *host;
    // The states entered after the initial 0, in order. A name passes through 4 (resolving) and 5
    // before the 6 and 7 that both ways share.
    QList<qint32> states;
} kSocketConnectCases[] = {
    {"127.0.0.1", {6, 7}},
    {"localhost", {4, 5, 6, 7}},
};

// Gives the tests a loopback server to connect to and a log for each socket they follow. State
// changes of every CSocketMaster reach one observer, which finds the log through m_logs by the
// object's address and ignores objects that are not in it; the events come to the same log through
// the signals connected in follow().
class SocketMasterTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // The observer is one setting for the whole class, and the lambda holds this fixture. The
        // previous one is kept so that TearDown can put it back.
        m_previousObserver =
            CSocketMaster::setStateObserver([this](const CSocketMaster *s, qint32 st) {
                if (m_logs.contains(s))
                    m_logs[s]->states.append(st);
            });
        ASSERT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *peer = m_server.nextPendingConnection()) {
                peer->setParent(&m_server);
                m_peers.append(peer);
            }
        });
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so a socket member of a derived fixture
        // that closes in its destructor no longer reports to m_logs.
        CSocketMaster::setStateObserver(std::move(m_previousObserver));
        SedimoTest::TearDown();
    }

    // The log of s, kept by the fixture.
    SocketLog &follow(CSocketMaster &s)
    {
        // A std::list leaves its elements in place as it grows. That matters because m_logs and
        // the lambdas of SocketLog::follow point to them, and a test may follow several sockets.
        m_ownLogs.emplace_back();
        SocketLog &l = m_ownLogs.back();
        // A later socket at the same address, as in a loop that creates one per round, replaces
        // the entry with its own log. States entered before this line are not recorded, so
        // follow() belongs before the first call on the socket.
        m_logs[&s] = &l;
        l.follow(s);
        return l;
    }
    quint16 port() const { return m_server.serverPort(); }
    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        // Read before close(), after which serverPort() gives 0. Nothing holds the port from then
        // on, so the callers connect to it straight away.
        const quint16 p = probe.serverPort();
        probe.close();
        return p;
    }
    bool connectTo(CSocketMaster &s, const QString &host)
    {
        // True means that this end is connected; the server's end may still be missing from
        // m_peers. Tests that need the peer wait for it separately.
        s.Connect(host, int(port()));
        return QTest::qWaitFor([&] { return s.State() == CSocketMaster::sckConnected; }, 5000);
    }

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_peers;
    QHash<const CSocketMaster *, SocketLog *> m_logs;
    std::list<SocketLog> m_ownLogs;
    CSocketMaster::StateObserver m_previousObserver;
};

TEST_F(SocketMasterTest, ConnectToDottedAddressSkipsResolvingAndNameGoesThroughIt)
{
    for (const auto &c : kSocketConnectCases) {
        SCOPED_TRACE(c.host);
        CSocketMaster s;
        SocketLog &l = follow(s);
        EXPECT_EQ(s.State(), 0);
        ASSERT_TRUE(connectTo(s, QString::fromLatin1(c.host)));
        EXPECT_EQ(l.states, c.states);
        EXPECT_EQ(l.events, QStringList{QStringLiteral("Connect")});
        // RemoteHost keeps the text as it was given, even for a name, while RemoteHostIP holds the
        // address actually used.
        EXPECT_EQ(s.RemoteHost(), QString::fromLatin1(c.host));
        EXPECT_EQ(s.RemoteHostIP(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(s.RemotePort(), int(port()));
        EXPECT_EQ(s.LocalIP(), QStringLiteral("127.0.0.1"));
    }
}

TEST_F(SocketMasterTest, ConnectRefusesWrongStateAndBadPorts)
{
    CSocketMaster connected;
    ASSERT_TRUE(connectTo(connected, QStringLiteral("127.0.0.1")));
    expectSocketError([&] { connected.Connect(QStringLiteral("127.0.0.1"), int(port())); }, 40020,
                      QStringLiteral("CSocketMaster.Connect"));
    // 0 and 65536 are numbers just outside the range Connect takes and give 40014, whereas a text
    // that is no number gives 40018.
    const struct
    {
        QVariant port;
        qint32 number;
    } cases[] = {{0, 40014}, {65536, 40014}, {QStringLiteral("x"), 40018}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port.toString().toStdString());
        CSocketMaster s;
        expectSocketError([&] { s.Connect(QStringLiteral("h"), c.port); }, c.number,
                          QStringLiteral("CSocketMaster.Connect"));
        // The refusal comes as an exception from the call itself: state 0 and handle -1 show that
        // no socket was made and no lookup of "h" had begun.
        EXPECT_EQ(s.State(), 0);
        EXPECT_EQ(s.RemoteHost(), QStringLiteral("h")); // kept although the port was refused
        EXPECT_EQ(s.SocketHandle(), -1);
    }
}

TEST_F(SocketMasterTest, RefusedPortIsAnErrorEventWithoutCloseAndWithoutDialog)
{
    CSocketMaster s;
    SocketLog &l = follow(s);
    const int before = mark();
    s.Connect(QStringLiteral("127.0.0.1"), int(closedPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.State() == CSocketMaster::sckError; }, 5000));
    // Gives a wrong CloseSck event or a second Error the time to show up before the lists are
    // compared.
    QTest::qWait(50); // nothing else follows
    EXPECT_EQ(l.events, QStringList{QStringLiteral("Error")});
    EXPECT_EQ(l.errorNumbers, QList<qint32>{10061});
    EXPECT_EQ(l.errorTexts, QStringList{QStringLiteral("Connection refused.")});
    EXPECT_EQ(l.errorSources, QStringList{QStringLiteral("CSocketMaster.PostSocket")});
    EXPECT_EQ(l.states, (QList<qint32>{6, 9}));
    EXPECT_TRUE(textsSince(before).isEmpty());
    // Closing by one's own call resets the state and the handle but raises no CloseSck event,
    // which here reports that the peer has closed.
    s.CloseSck();
    EXPECT_EQ(s.State(), 0);
    EXPECT_EQ(s.SocketHandle(), -1);
    EXPECT_EQ(l.closes(), 0);
}

TEST_F(SocketMasterTest, ErrorHandlerThatClearsCancelDisplayGetsTheTextWithTheSourceAsTitle)
{
    CSocketMaster s;
    SocketLog &l = follow(s);
    l.clearCancelDisplay = true;
    // The answer to the message box is set up before the Connect that leads to it, because the box
    // appears from inside the event loop while the test waits below.
    script({QStringLiteral("msgbox: OK")});
    const int before = mark();
    s.Connect(QStringLiteral("127.0.0.1"), int(closedPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !textsSince(before).isEmpty(); }, 5000));
    EXPECT_EQ(textsSince(before), QStringList{QStringLiteral("Connection refused.")});
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("title")).toString(),
              QStringLiteral("CSocketMaster.PostSocket"));
}

TEST_F(SocketMasterTest, UnknownHostIsHostNotFoundFromConnectToIP)
{
    CSocketMaster s;
    SocketLog &l = follow(s);
    s.Connect(QStringLiteral("nohost.invalid"), 80);
    // Connect returns while the lookup is still running, so an unknown name is no exception here;
    // it comes later as an Error event. The states {4, 9} show that connecting was never reached.
    EXPECT_EQ(s.State(), CSocketMaster::sckResolvingHost);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.State() == CSocketMaster::sckError; }, 10000));
    EXPECT_EQ(l.errorNumbers, QList<qint32>{11001});
    EXPECT_EQ(l.errorTexts, QStringList{QStringLiteral("Host not found.")});
    EXPECT_EQ(l.errorSources, QStringList{QStringLiteral("CSocketMaster.ConnectToIP")});
    EXPECT_EQ(l.states, (QList<qint32>{4, 9}));
}

TEST_F(SocketMasterTest, AllOnesAddressIsResolvedAsAName)
{
    CSocketMaster s;
    SocketLog &l = follow(s);
    // All ones is also the value inet_addr returns for a text that is no address, so this address
    // cannot be told from a name and goes to the resolver.
    s.Connect(QStringLiteral("255.255.255.255"), int(port()));
    EXPECT_EQ(s.State(), CSocketMaster::sckResolvingHost);
    // Called before the event loop runs again, so no completion can have been delivered yet.
    // Closing passes through 8 to 0, and the wait after it would reveal a completion that still
    // arrived.
    s.CloseSck();
    QTest::qWait(200); // the cancelled request does not come back
    EXPECT_EQ(l.states, (QList<qint32>{4, 8, 0}));
    EXPECT_TRUE(l.events.isEmpty());
}

TEST_F(SocketMasterTest, CloseOnAFreshObjectChangesNothing)
{
    CSocketMaster s;
    SocketLog &l = follow(s);
    // At state 0 the call does nothing at all: even the passing state 8, which a close from
    // another state goes through, is not entered.
    s.CloseSck();
    EXPECT_EQ(s.State(), 0);
    EXPECT_TRUE(l.states.isEmpty());
    EXPECT_TRUE(l.events.isEmpty());
}

TEST_F(SocketMasterTest, PropertiesRefuseWrongStateAndRange)
{
    CSocketMaster listener;
    listener.Listen();
    EXPECT_EQ(listener.State(), CSocketMaster::sckListening);
    expectSocketError([&] { listener.Listen(); }, 40020, QStringLiteral("CSocketMaster.Listen"));

    CSocketMaster s;
    expectSocketError([&] { s.setRemotePort(70000); }, 40014,
                      QStringLiteral("CSocketMaster.RemotePort"));
    expectSocketError([&] { s.setLocalPort(-1); }, 40014,
                      QStringLiteral("CSocketMaster.LocalPort"));
    s.setRemotePort(0); // the property takes 0, Connect does not
    EXPECT_EQ(s.RemotePort(), 0);
    // The port given to Connect takes the place of the 0 set above. Once connected, a TCP socket
    // refuses a new remote host or protocol with 40020.
    ASSERT_TRUE(connectTo(s, QStringLiteral("127.0.0.1")));
    expectSocketError([&] { s.setRemoteHost(QStringLiteral("h")); }, 40020,
                      QStringLiteral("CSocketMaster.RemoteHost"));
    expectSocketError([&] { s.setProtocol(CSocketMaster::sckUDPProtocol); }, 40020,
                      QStringLiteral("CSocketMaster.Protocol"));

    CSocketMaster udp;
    udp.setProtocol(CSocketMaster::sckUDPProtocol);
    // For UDP, Connect does not contact the other end: the state is sckOpen as soon as it returns,
    // and the remote host and port can still be changed, unlike on the connected TCP socket above.
    udp.Connect(QStringLiteral("127.0.0.1"), 9);
    EXPECT_EQ(udp.State(), CSocketMaster::sckOpen);
    udp.setRemoteHost(QStringLiteral("localhost"));
    udp.setRemotePort(10);
    EXPECT_EQ(udp.RemoteHost(), QStringLiteral("localhost"));
    EXPECT_EQ(udp.RemotePort(), 10);
}

TEST_F(SocketMasterTest, LocalPortIsTheSystemsChoiceWhileConnectedAndTheSettingAfterClose)
{
    CSocketMaster s;
    s.setLocalPort(0);
    ASSERT_TRUE(connectTo(s, QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_peers.isEmpty(); }, 5000));
    EXPECT_NE(s.LocalPort(), 0);
    // The server sees the client's local port as its peer port, which checks the number against
    // the other end of the same connection.
    EXPECT_EQ(s.LocalPort(), int(m_peers.first()->peerPort()));
    s.CloseSck();
    // After the close LocalPort returns the value set with setLocalPort, here 0, and not the port
    // that was in use.
    EXPECT_EQ(s.LocalPort(), 0);
    EXPECT_EQ(s.RemoteHostIP(), QString());
    EXPECT_EQ(s.RemotePort(), int(port())); // kept
}

TEST_F(SocketMasterTest, PeerThatClosesRaisesCloseOnce)
{
    CSocketMaster s;
    SocketLog &l = follow(s);
    ASSERT_TRUE(connectTo(s, QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_peers.isEmpty(); }, 5000));
    m_peers.first()->close();
    // The real close has to be handled first, so that the injected one below really is the second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.State() == CSocketMaster::sckClosing; }, 5000));
    // A second close notification, injected, changes nothing.
    modSocketMaster::route(modSocketMaster::kSocketMessage, quintptr(s.SocketHandle()),
                           modSocketMaster::FD_CLOSE);
    QTest::qWait(50);
    EXPECT_EQ(l.closes(), 1);
    EXPECT_EQ(s.State(), CSocketMaster::sckClosing);
}

TEST_F(SocketMasterTest, InjectedNotificationsReachTheirOwnerOnly)
{
    CSocketMaster s;
    SocketLog &l = follow(s);
    ASSERT_TRUE(connectTo(s, QStringLiteral("127.0.0.1")));
    // Kept because CloseSck sets SocketHandle() back to -1, and the second injection needs the old
    // number.
    const qint32 handle = s.SocketHandle();
    // The error goes into the high word and the event into the low word: (10060 << 16) | 16 is
    // 659292176. route() calls the owner before it returns, so the checks need no wait.
    modSocketMaster::route(modSocketMaster::kSocketMessage, quintptr(handle),
                           qintptr((10060 << 16) | modSocketMaster::FD_CONNECT));
    EXPECT_EQ(l.errorNumbers, QList<qint32>{10060});
    EXPECT_EQ(l.errorTexts, QStringList{QStringLiteral("Connection timed out.")});
    EXPECT_EQ(l.errorSources, QStringList{QStringLiteral("CSocketMaster.PostSocket")});
    EXPECT_EQ(s.State(), CSocketMaster::sckError);

    s.CloseSck();
    const QStringList before = l.events;
    const QList<qint32> statesBefore = l.states;
    // The handle is gone from the table: nothing is called.
    modSocketMaster::route(modSocketMaster::kSocketMessage, quintptr(handle),
                           qintptr((10061 << 16) | modSocketMaster::FD_CONNECT));
    EXPECT_EQ(l.events, before);
    EXPECT_EQ(l.states, statesBefore);
}

TEST_F(SocketMasterTest, OtherMessagesGoToTheClassProcedureWithTheirFourValues)
{
    CSocketMaster s;
    // Registers a socket, which brings the message window into being; without it messageWindow()
    // would be 0 and the last check would fail.
    s.Bind(0);
    QList<qint64> seen;
    auto previous = modSocketMaster::setClassProcedure(
        [&](quintptr hwnd, quint32 msg, quintptr w, qintptr lp) -> qintptr {
            seen = {qint64(hwnd), msg, qint64(w), qint64(lp)};
            return 4711;
        });
    EXPECT_EQ(modSocketMaster::route(0x0010, 3, -5), 4711);
    // Put back before the test ends, since the procedure is shared by the whole process and the
    // lambda refers to the local variable seen.
    modSocketMaster::setClassProcedure(std::move(previous));
    EXPECT_EQ(seen, (QList<qint64>{qint64(modSocketMaster::messageWindow()), 0x0010, 3, -5}));
    EXPECT_NE(modSocketMaster::messageWindow(), 0u);
}

TEST_F(SocketMasterTest, TheLayerRunsWhileAnyObjectLives)
{
    // The user count belongs to the whole process, so this fails if a socket object from elsewhere
    // is still alive. The counts below hold only when starting from zero.
    ASSERT_FALSE(modSocketMaster::isStarted());
    auto a = std::make_unique<CSocketMaster>();
    auto b = std::make_unique<CSocketMaster>();
    EXPECT_EQ(modSocketMaster::userCount(), 2);
    a.reset();
    EXPECT_TRUE(modSocketMaster::isStarted());
    b.reset();
    EXPECT_FALSE(modSocketMaster::isStarted());
    EXPECT_EQ(modSocketMaster::userCount(), 0);
}

TEST_F(SocketMasterTest, TheWindowLivesWhileASocketIsRegisteredAndFreedEntriesAreReused)
{
    CSocketMaster a, b;
    // Creating socket objects starts the layer but makes no dispatcher; that comes with the first
    // registered socket.
    EXPECT_EQ(modSocketMaster::dispatcherObject(), nullptr);
    a.Bind(0);
    // A QPointer becomes null when its object is destroyed, which is how the end of this
    // dispatcher is seen later.
    QPointer<QObject> first = modSocketMaster::dispatcherObject();
    ASSERT_FALSE(first.isNull());
    b.Bind(0);
    EXPECT_EQ(modSocketMaster::socketTableCount(), 2);
    a.CloseSck();
    EXPECT_EQ(modSocketMaster::socketTableCount(), 2); // no shrinking while hooked
    a.Bind(0);
    EXPECT_EQ(modSocketMaster::socketTableCount(), 2); // took the freed entry
    a.CloseSck();
    b.CloseSck();
    EXPECT_EQ(modSocketMaster::dispatcherObject(), nullptr);
    EXPECT_EQ(modSocketMaster::messageWindow(), 0u);
    // The layer forgets the dispatcher at once, but the object itself is deleted with deleteLater.
    // Sending the deferred deletions here carries that out without returning to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    a.Bind(0);
    EXPECT_NE(modSocketMaster::dispatcherObject(), nullptr);
    // Once the last socket was gone the table started afresh, so the count is 1 and not the 2 from
    // before.
    EXPECT_EQ(modSocketMaster::socketTableCount(), 1);
}

TEST(SocketMasterConversions, ErrorTextsAndWords)
{
    EXPECT_EQ(modSocketMaster::WinsockErrorText(10059), QStringLiteral("Unknown error."));
    EXPECT_EQ(modSocketMaster::WinsockErrorText(10061), QStringLiteral("Connection refused."));
    EXPECT_EQ(modSocketMaster::WinsockErrorText(11004),
              QStringLiteral("Valid name, no data record of requested type."));
    EXPECT_EQ(quint16(modSocketMaster::PortToWord(65535)), 0xFFFF);
    // The word is signed: 65535 has all 16 bits set and reads as -1, and WordToPort turns it back
    // into 65535. Ports below 32768, such as 80, look the same both ways.
    EXPECT_EQ(modSocketMaster::PortToWord(65535), -1);
    EXPECT_EQ(modSocketMaster::WordToPort(modSocketMaster::PortToWord(65535)), 65535);
    EXPECT_EQ(modSocketMaster::WordToPort(modSocketMaster::PortToWord(80)), 80);
    try {
        modSocketMaster::PortToWord(65536);
        ADD_FAILURE() << "65536 taken";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(modSocketMaster::HighWord(qint32(0x2AFD0010)), 0x2AFD);
    EXPECT_EQ(modSocketMaster::LowWord(qint32(0x2AFD0010)), 0x10);
    // The high word comes back without its sign, as 65535 and not -1, so an error number taken
    // from a message is never negative.
    EXPECT_EQ(modSocketMaster::HighWord(-1), 0xFFFF);
    EXPECT_EQ(modSocketMaster::winsockFromErrno(ECONNREFUSED), 10061);
    EXPECT_EQ(modSocketMaster::winsockFromErrno(EINPROGRESS), 10036);
}

// Accepting: a listener announces each connection; whoever accepts it gets what arrived
// while it waited.
class SocketAcceptTest : public SocketMasterTest
{
protected:
    void SetUp() override
    {
        SocketMasterTest::SetUp();
        // Marker values set before listening. While a ConnectionRequest is raised the listener
        // shows the peer's address, and these values let a test see that its own fields are back
        // afterwards.
        listener.setRemotePort(1234);
        listener.setRemoteHost(QStringLiteral("vorher"));
        listener.Listen();
        ASSERT_EQ(listener.State(), CSocketMaster::sckListening);
    }
    CSocketMaster listener;
};

TEST_F(SocketAcceptTest, ConnectionNobodyAcceptsIsClosedAndTheListenerKeepsItsRemoteFields)
{
    qint32 requested = 0;
    QString peerIP;
    QObject::connect(&listener, &CSocketMaster::ConnectionRequest, &listener, [&](qint32 id) {
        requested = id;
        // Read inside the handler, because the peer's address is there only during the event;
        // after it RemoteHostIP() is empty again.
        peerIP = listener.RemoteHostIP();
    });
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(listener.LocalPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requested != 0; }, 5000));
    EXPECT_EQ(peerIP, QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(listener.RemotePort(), 1234);
    EXPECT_EQ(listener.RemoteHost(), QStringLiteral("vorher"));
    EXPECT_EQ(listener.RemoteHostIP(), QString());
    // Refusing by doing nothing has to clear both places: the registry of waiting connections,
    // whose holder owned the socket, and the table that routes its notifications.
    EXPECT_FALSE(modSocketMaster::AcceptedSocketIsRegistered(requested));
    EXPECT_FALSE(modSocketMaster::SocketIsRegistered(requested));
}

TEST_F(SocketAcceptTest, AcceptOfARegisteredSocketThatIsNotWaitingFails)
{
    CSocketMaster other;
    ASSERT_TRUE(connectTo(other, QStringLiteral("127.0.0.1")));
    CSocketMaster s;
    // The handle is in the socket table but not among the waiting connections, and being
    // registered is not enough for Accept. The checks below show that neither socket was changed
    // by the refusal.
    expectSocketError([&] { s.Accept(other.SocketHandle()); }, 40006,
                      QStringLiteral("CSocketMaster.Accept"));
    EXPECT_EQ(s.SocketHandle(), -1);
    EXPECT_EQ(s.State(), 0);
    EXPECT_EQ(other.State(), CSocketMaster::sckConnected);
}

TEST_F(SocketAcceptTest, DataAndCloseBeforeAcceptArriveFromInsideAccept)
{
    CSocketMaster taker;
    SocketLog &l = follow(taker);
    QByteArray received;
    QObject::connect(&taker, &CSocketMaster::DataArrival, &taker, [&](qint32 n) {
        // Notes the state as the data handler sees it. It is 7, so the taker counts as connected
        // while the data is announced, although the peer has already closed.
        l.events.append(QStringLiteral("state %1").arg(taker.State()));
        received = QByteArray::number(n);
    });
    QTcpSocket client;
    QObject::connect(&listener, &CSocketMaster::ConnectionRequest, &listener, [&](qint32 id) {
        // The holder serves the connection until the Accept.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return modSocketMaster::AcceptedSocketObject(id)->State() ==
                       CSocketMaster::sckClosing;
            },
            5000));
        EXPECT_TRUE(l.events.isEmpty());
        taker.Accept(id);
        l.events.append(QStringLiteral("after Accept"));
    });
    client.connectToHost(QHostAddress::LocalHost, quint16(listener.LocalPort()));
    // waitForConnected does not run the event loop, so the listener raises its ConnectionRequest
    // only in the wait further down. The bytes and the close are on their way before that.
    ASSERT_TRUE(client.waitForConnected(5000));
    // Read while the client is still connected, since its local port is reset when it disconnects.
    const int clientPort = int(client.localPort());
    client.write("hallo");
    client.flush();
    client.disconnectFromHost();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return l.events.contains(QStringLiteral("after Accept")); }, 5000));
    // Both events stand before "after Accept", so they were raised from inside the call: first the
    // 5 bytes, then the close. Code that calls Accept has to have its handlers connected by then.
    EXPECT_EQ(l.events, (QStringList{QStringLiteral("DataArrival 5"), QStringLiteral("state 7"),
                                     QStringLiteral("CloseSck"), QStringLiteral("after Accept")}));
    EXPECT_EQ(taker.State(), CSocketMaster::sckClosing);
    EXPECT_EQ(taker.BytesReceived(), 5);
    EXPECT_EQ(taker.RemoteHostIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(taker.RemotePort(), clientPort);
    EXPECT_FALSE(modSocketMaster::AcceptedSocketIsRegistered(taker.SocketHandle()));
    taker.CloseSck();
    EXPECT_EQ(taker.State(), 0);
}

TEST_F(SocketAcceptTest, AcceptedConnectionCarriesLaterNotificationsToItsNewOwner)
{
    CSocketMaster taker;
    SocketLog &l = follow(taker);
    // Accepts at once, before the client has sent anything, so the data and the close below come
    // as ordinary notifications to the taker.
    QObject::connect(&listener, &CSocketMaster::ConnectionRequest, &listener,
                     [&](qint32 id) { taker.Accept(id); });
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(listener.LocalPort()));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return taker.State() == CSocketMaster::sckConnected; }, 5000));
    client.write("abc");
    // Waiting for the three bytes before disconnecting keeps the data and the close apart, so the
    // order of the events is fixed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return taker.BytesReceived() == 3; }, 5000));
    client.disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.closes() == 1; }, 5000));
    // No "Connect" entry is expected: a socket that takes over a connection by Accept becomes
    // connected without that event.
    EXPECT_EQ(l.events, (QStringList{QStringLiteral("DataArrival 3"), QStringLiteral("CloseSck")}));
}

// An echo peer outside the program (Python's socketserver on 127.0.0.1): the connection
// is seen by the system's socket list while it is open and not after CloseSck.
class OutsideEchoPeer : public SocketMasterTest
{
protected:
    void SetUp() override
    {
        SocketMasterTest::SetUp();
        // The script binds port 0 and prints the number it got as its first line. The flush is
        // needed because Python holds back output to a pipe, and SetUp would wait for the line in
        // vain.
        const QString script =
            QStringLiteral("import socketserver, sys\n"
                           "class Echo(socketserver.BaseRequestHandler):\n"
                           "    def handle(self):\n"
                           "        while True:\n"
                           "            data = self.request.recv(4096)\n"
                           "            if not data: break\n"
                           "            self.request.sendall(data)\n"
                           "srv = socketserver.ThreadingTCPServer(('127.0.0.1', 0), Echo)\n"
                           "print(srv.server_address[1], flush=True)\n"
                           "srv.serve_forever()\n");
        // A machine without it skips; CI, where tools/deps.sh installs it, fails.
        const QString python = outsideChecker(QStringLiteral("/usr/bin/python3"));
        if (python.isEmpty())
            return;
        m_python.start(python, {QStringLiteral("-c"), script});
        ASSERT_TRUE(m_python.waitForStarted(5000)) << python.toStdString();
        ASSERT_TRUE(m_python.waitForReadyRead(5000));
        // A line that is no number becomes 0, which the next check catches.
        m_echoPort = m_python.readLine().trimmed().toInt();
        ASSERT_GT(m_echoPort, 0);
    }
    void TearDown() override
    {
        // serve_forever does not end by itself, so the process is killed, and then waited for so
        // that it has ended before the QProcess is destroyed.
        m_python.kill();
        m_python.waitForFinished(5000);
        SocketMasterTest::TearDown();
    }
    // The system's list of established TCP connections to the echo port.
    QString systemSocketList() const
    {
        QProcess ss;
        // Filtering by destination port finds the client's end; at the echo server's end the same
        // port is the source. The state filter leaves out connections that are closing down, which
        // would otherwise still be listed after CloseSck.
        ss.start(QStringLiteral("ss"),
                 {QStringLiteral("-tn"), QStringLiteral("state"), QStringLiteral("established"),
                  QStringLiteral("( dport = :%1 )").arg(m_echoPort)});
        ss.waitForFinished(5000);
        return QString::fromLocal8Bit(ss.readAllStandardOutput());
    }
    QProcess m_python;
    int m_echoPort = 0;
};

TEST_F(OutsideEchoPeer, ConnectionsByAddressAndByNameAreListedWhileOpen)
{
    for (const auto &c : kSocketConnectCases) {
        SCOPED_TRACE(c.host);
        CSocketMaster s;
        SocketLog &l = follow(s);
        s.Connect(QString::fromLatin1(c.host), m_echoPort);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return s.State() == CSocketMaster::sckConnected; }, 5000));
        EXPECT_EQ(l.states, c.states);
        EXPECT_EQ(l.connects(), 1);
        // Taken while the socket is open, because after CloseSck LocalPort() goes back to the
        // setting. The same text is looked for in both lists.
        const QString local = QStringLiteral("127.0.0.1:%1").arg(s.LocalPort());
        const QString open = systemSocketList();
        std::cout << "ss -tn while open (" << c.host << "):\n" << open.toStdString();
        EXPECT_TRUE(open.contains(local)) << open.toStdString();
        s.CloseSck();
        // Asked for without a wait: CloseSck has to have ended the connection by the time it
        // returns.
        const QString closed = systemSocketList();
        std::cout << "ss -tn after CloseSck:\n" << closed.toStdString();
        EXPECT_FALSE(closed.contains(local)) << closed.toStdString();
        std::cout << "states (" << c.host << "):";
        for (qint32 st : l.states)
            std::cout << ' ' << st;
        std::cout << "\n";
    }
}

} // namespace
