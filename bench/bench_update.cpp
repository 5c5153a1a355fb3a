// Speed of the update's socket layer on loopback, no database:
//
//   bench_update [--benchmark_filter=...]
//
// SocketConnectClose1000: one socket object connects to a loopback server and closes,
//   1,000 times, each connect waited for up to its Connect event (target <= 1 s).
// SocketRoute64: one notification routed to the last of 64 registered sockets
//   (target <= 1 us).
// Download20MiB: clsDownload fetches a 20 MiB answer from a loopback server into a file
//   (target <= 1 s).
// SocketSend64MiB: 64 MiB sent from one socket object to another that it connected to
//   through a third one listening (target <= 2 s); the counters are the SendComplete
//   events (1 a run) and the bytes SendProgress reported (all of them).

#include "update/CSocketMaster.h"
#include "update/clsDownload.h"
#include "update/modSocketMaster.h"

#include "BenchMain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void SocketConnectClose1000(benchmark::State &state)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        state.SkipWithError("no loopback server");
        return;
    }
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        while (QTcpSocket *peer = server.nextPendingConnection())
            peer->deleteLater();
    });
    CSocketMaster socket;
    int connects = 0;
    QObject::connect(&socket, &CSocketMaster::ConnectEvent, &socket, [&connects] { ++connects; });
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            socket.CloseSck();
            socket.setLocalPort(0);
            socket.Connect(QStringLiteral("127.0.0.1"), int(server.serverPort()));
            while (socket.State() != CSocketMaster::sckConnected) {
                if (socket.State() == CSocketMaster::sckError) {
                    state.SkipWithError("connect failed");
                    return;
                }
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        }
        socket.CloseSck();
        QCoreApplication::processEvents();
    }
    state.counters["Connect events"] = double(connects);
}
BENCHMARK(SocketConnectClose1000)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));

void SocketRoute64(benchmark::State &state)
{
    std::vector<std::unique_ptr<CSocketMaster>> sockets;
    for (int i = 0; i < 64; ++i) {
        sockets.push_back(std::make_unique<CSocketMaster>());
        sockets.back()->Bind(0);
    }
    const quintptr last = quintptr(sockets.back()->SocketHandle());
    for (auto _ : state) {
        // Event 0 asks for nothing: the time is the lookup and the call of the owner.
        benchmark::DoNotOptimize(modSocketMaster::route(modSocketMaster::kSocketMessage, last, 0));
    }
    state.counters["table entries"] = double(modSocketMaster::socketTableCount());
}
BENCHMARK(SocketRoute64)->Unit(benchmark::kNanosecond);

void Download20MiB(benchmark::State &state)
{
    const QByteArray body(20 * 1024 * 1024, 'v');
    const QByteArray answer =
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        state.SkipWithError("no loopback server");
        return;
    }
    // Answers once the request is whole, then closes.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, &answer] {
        while (QTcpSocket *peer = server.nextPendingConnection()) {
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer, &answer] {
                if (!peer->readAll().endsWith("\r\n\r\n"))
                    return;
                peer->write(answer);
                peer->disconnectFromHost();
            });
            QObject::connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("download.bin"));
    const QString address =
        QStringLiteral("http://127.0.0.1:%1/update/big.bin").arg(server.serverPort());
    for (auto _ : state) {
        clsDownload download;
        // The client's own bound is the version text's; this row measures a large answer.
        download.setMaxBodyBytes(body.size());
        bool ended = false, finished = false;
        QObject::connect(&download, &clsDownload::Finished, &download,
                         [&] { ended = finished = true; });
        QObject::connect(&download, &clsDownload::Failed, &download,
                         [&](qint32, const QString &) { ended = true; });
        download.DoDownload(address, target);
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!finished || QFile(target).size() != body.size()) {
            state.SkipWithError("download failed");
            return;
        }
    }
}
BENCHMARK(Download20MiB)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));

void SocketSend64MiB(benchmark::State &state)
{
    const QByteArray data(64 * 1024 * 1024, 's');
    CSocketMaster listener, receiver, sender;
    listener.Listen();
    QObject::connect(&listener, &CSocketMaster::ConnectionRequest, &listener,
                     [&receiver](qint32 id) { receiver.Accept(id); });
    qint64 received = 0;
    QObject::connect(&receiver, &CSocketMaster::DataArrival, &receiver, [&](qint32) {
        QVariant bytes = QByteArray();
        receiver.GetData(bytes);
        received += bytes.toByteArray().size();
    });
    int completes = 0;
    qint64 reported = 0;
    QObject::connect(&sender, &CSocketMaster::SendComplete, &sender, [&] { ++completes; });
    QObject::connect(&sender, &CSocketMaster::SendProgress, &sender,
                     [&](qint32 sent, qint32) { reported += sent; });
    sender.Connect(QStringLiteral("127.0.0.1"), listener.LocalPort());
    while (sender.State() != CSocketMaster::sckConnected ||
           receiver.State() != CSocketMaster::sckConnected) {
        if (sender.State() == CSocketMaster::sckError) {
            state.SkipWithError("connect failed");
            return;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    qint64 runs = 0;
    for (auto _ : state) {
        ++runs;
        sender.SendData(data);
        while (received < runs * data.size() || completes < runs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["SendComplete per run"] = double(completes) / double(runs);
    state.counters["bytes reported per run"] = double(reported) / double(runs);
}
BENCHMARK(SocketSend64MiB)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::runInCoreApplication(argc, argv);
}
