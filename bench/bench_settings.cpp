// Speed of reading settings from a large Settings.ini (a long-used or damaged
// installation: 30 MB), as the start reads them, getter after getter:
//
//   bench_settings [--benchmark_filter=...]
//
// ReadsOfAStart: 200 reads of different keys, the file unchanged since it
//   was first read.
// ReadsAfterAnOutsideChange: the same after another program has changed the
//   file each time, so each iteration reads it once more.

#include "BenchFixture.h"
#include "core/IniFile.h"
#include "core/Module1_settings.h"
#include "core/mHelper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString g_file;

void writeSettings(int megabytes)
{
    QByteArray bytes;
    bytes.reserve(megabytes * 1024 * 1024 + 1024);
    for (int s = 0; bytes.size() < megabytes * 1024 * 1024; ++s) {
        bytes += "[Abschnitt" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 100; ++k)
            bytes +=
                "Schluessel" + QByteArray::number(k) + "=Wert " + QByteArray::number(s) + "\r\n";
    }
    QFile f(g_file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "bench_settings: cannot write %s\n", qPrintable(g_file));
        std::exit(1);
    }
    f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

void readKeys()
{
    for (int i = 0; i < 200; ++i)
        benchmark::DoNotOptimize(Module1::Read_INI(QStringLiteral("Abschnitt%1").arg(i * 7),
                                                   QStringLiteral("Schluessel%1").arg(i % 100)));
}

void ReadsOfAStart(benchmark::State &state)
{
    Module1::Read_INI(QStringLiteral("Abschnitt0"), QStringLiteral("Schluessel0"));
    const quint64 loads = IniFile::fileLoads();
    for (auto _ : state)
        readKeys();
    state.counters["file reads"] = double(IniFile::fileLoads() - loads);
}

void ReadsAfterAnOutsideChange(benchmark::State &state)
{
    const quint64 loads = IniFile::fileLoads();
    qint64 step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile f(g_file);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3000 + ++step),
                      QFileDevice::FileModificationTime);
        f.close();
        state.ResumeTiming();
        readKeys();
    }
    state.counters["file reads"] = double(IniFile::fileLoads() - loads);
}

} // namespace

BENCHMARK(ReadsOfAStart)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadsAfterAnOutsideChange)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(5));

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    mHelper::setDataFolder(dir.path());
    g_file = Module1::settingsFilePath();
    std::fprintf(stderr, "bench_settings: writing a 30 MB Settings.ini ...\n");
    writeSettings(30);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
