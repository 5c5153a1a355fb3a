// Speed of the update's socket layer on loopback, no database:
//
//   bench_update [--benchmark_filter=...]
//
// SocketConnectClose1000: one socket object connects to a loopback server and closes,
//   1,000 times, each connect waited for up to its Connect event (target <= 1 s).
// SocketRoute64: one notification routed to the last of 64 registered sockets
//   (target <= 1 us).

#include "update/CSocketMaster.h"
#include "update/modSocketMaster.h"

#include "BenchMain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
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
BENCHMARK(SocketConnectClose1000)->Unit(benchmark::kMillisecond)->Iterations(3);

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

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::runInCoreApplication(argc, argv);
}
