// Speed of the document window's rich-text engine on a catalogue of about
// 200 pages (6,000 paragraphs), no database:
//
//   bench_richtext [--benchmark_filter=...]
//
// WriteCatalogue: the paragraphs written through the sink as the catalogues
//   write them (target < 1 s).
// SaveRtf: the document written as RTF to a file (target < 0.3 s).
// ReadRtf: that file read back (target < 0.6 s).
// PrintPdf: the document printed to PDF (target < 8 s).
// InsertThumbnails: 500 source thumbnails inserted (target < 1 s).
// ReadMalformed: the reader's worst outside inputs (10,000 open groups, a
//   binary run claiming 999,999,999 bytes, 1,000 nested fields, 4 kB of
//   noise) each refused with the text before the fault (target < 1 s for
//   all four).
// ReadEveryCut: a short report with a PNG and a JPEG, cut after every byte,
//   each beginning read (target < 20 s for all of them).
// RefuseOversizedFile: a file beyond 256 MiB (sparse) refused unread
//   (target < 0.1 s).

#include "BenchFixture.h"
#include "core_ui/RichTextFile.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/RtfReader.h"
#include "core_ui/RtfWriter.h"
#include "core_ui/mHelper_print.h"
#include "reports/mPrint_richtext.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextEdit>
#include <benchmark/benchmark.h>

namespace {

const int kEntries = BenchFixture::size(1000, 20); // six paragraphs each

// Format settings hold for the text written after them, so each change must come before its
// selText. The title's size and bold are taken back before the entries start.
void writeCatalogue(RichTextSink &s)
{
    s.setSelFontSize(13);
    s.setSelBold(true);
    s.selText(QStringLiteral("Fundkatalog der Ausgrabung Domplatz\r\n"));
    s.setSelFontSize(11);
    s.setSelBold(false);
    // Indent and tab stop have the same value, so the wrapped lines of a description start below
    // its first word and not below the caption.
    s.setSelHangingIndent(2500);
    s.setTabs({2500});
    const QString captions[] = {QStringLiteral("Befund"), QStringLiteral("Schnitt"),
                                QStringLiteral("Beschreibung"), QStringLiteral("Datierung"),
                                QStringLiteral("Verfüllung")};
    for (int i = 1; i <= kEntries; ++i) {
        // Bold is switched on and off in each paragraph, giving it two runs of different format:
        // ten per entry, 10,000 in the full catalogue.
        for (const QString &caption : captions) {
            s.setSelBold(true);
            s.selText(caption + QStringLiteral(": \t"));
            s.setSelBold(false);
            // Ł and Ω are not in the Western code page (Windows-1252), while ü and ö are, so
            // saving and reading also have to deal with characters beyond it.
            s.selText(QStringLiteral("Grube %1 mit dunkelbrauner, humoser Verfüllung, "
                                     "Holzkohle und Keramik; Ł-förmig, Ω-Profil\r\n")
                          .arg(i));
        }
        // The empty line is the entry's sixth paragraph.
        s.selText(QStringLiteral("\r\n"));
    }
}

void WriteCatalogue(benchmark::State &state)
{
    for (auto _ : state) {
        RichTextDocument doc;
        RichTextSink s(&doc);
        writeCatalogue(s);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    // The target goes out as a counter beside the measured time; exceeding it does not fail the
    // benchmark here.
    state.counters["target_s"] = 1.0;
}

// The catalogue is built once before the loop, so only the save is timed. Each round after the
// first writes over the same file.
void SaveRtf(benchmark::State &state)
{
    RichTextDocument doc;
    RichTextSink s(&doc);
    writeCatalogue(s);
    QTemporaryDir dir;
    for (auto _ : state)
        RichTextFile::save(doc, dir.filePath(QStringLiteral("k.rtf")), RichTextFile::Form::Rtf);
    state.counters["target_s"] = 0.3;
}

void ReadRtf(benchmark::State &state)
{
    RichTextDocument doc;
    RichTextSink s(&doc);
    writeCatalogue(s);
    // The RTF stays in memory, so the time is that of the reader alone, without disk access.
    const QByteArray rtf = RtfWriter::write(doc);
    for (auto _ : state) {
        RichTextDocument back;
        benchmark::DoNotOptimize(RtfReader::read(rtf, back).ok);
    }
    state.counters["target_s"] = 0.6;
}

void PrintPdf(benchmark::State &state)
{
    QTextEdit box;
    // The edit box is the document's parent and deletes it; setDocument alone would not hand over
    // ownership.
    auto *doc = new RichTextDocument(&box);
    box.setDocument(doc);
    RichTextSink s(doc);
    writeCatalogue(s);
    QTemporaryDir dir;
    mHelper::setPrintToPdfForTests(dir.filePath(QStringLiteral("k.pdf")));
    for (auto _ : state)
        mPrint::printRichText(&box, 950, 600, 800, 600);
    // The PDF path is set by a static call and would outlive this function, while its directory is
    // deleted on return, so it is taken back here.
    mHelper::setPrintToPdfForTests(QString());
    state.counters["target_s"] = 8.0;
}

void InsertThumbnails(benchmark::State &state)
{
    // The thumbnail is encoded once, outside the clock. The display size 1800 x 1350 keeps its 4:3
    // shape (160 x 120, each times 11.25).
    QImage thumb(160, 120, QImage::Format_RGB32);
    thumb.fill(Qt::darkYellow);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    thumb.save(&buffer, "JPEG");
    for (auto _ : state) {
        RichTextDocument doc;
        RichTextSink s(&doc);
        for (int i = 0; i < 500; ++i) {
            s.insertImage(jpeg, 1800, 1350);
            s.selText(QStringLiteral(" Quelle\r\n"));
        }
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.counters["target_s"] = 1.0;
}

QList<QByteArray> malformedInputs()
{
    QByteArray noise;
    // A fixed formula instead of random numbers, so each run reads the same bytes. It starts 0,
    // 239, 222, 205 and, the factor being odd, passes through all 256 byte values 16 times.
    for (int i = 0; i < 4096; ++i)
        noise += char((i * 7919) & 0xFF);
    QByteArray fields = "{\\rtf1 vor";
    // Each round leaves two groups open, the field and its result, as only the instruction group
    // is closed: 2,001 open groups at the end with the outer one.
    for (int i = 0; i < 1000; ++i)
        fields += "{\\field{\\*\\fldinst x}{\\fldrslt ";
    // The \bin run claims 999,999,999 bytes where only "xyz}" follows, so the claimed length
    // cannot be met from the input.
    return {"{\\rtf1 vor" + QByteArray(10000, '{') + "x", "{\\rtf1 vor\\bin999999999 xyz}", fields,
            noise};
}

void ReadMalformed(benchmark::State &state)
{
    const QList<QByteArray> inputs = malformedInputs();
    for (auto _ : state) {
        for (const QByteArray &rtf : inputs) {
            RichTextDocument doc;
            // Refusal is the expected result here: a read that reports ok fails the benchmark.
            if (RtfReader::read(rtf, doc).ok)
                state.SkipWithError("a malformed input was read as whole");
        }
    }
    state.counters["target_s"] = 1.0;
}

QByteArray picture(const char *format)
{
    // The pictures are tiny on purpose of the caller's loop: ReadEveryCut reads one prefix per
    // byte, so its work grows with the square of the file's size.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void ReadEveryCut(benchmark::State &state)
{
    RichTextDocument doc;
    RichTextSink s(&doc);
    s.setSelFontSize(13);
    s.setSelBold(true);
    s.selText(QStringLiteral("Fundkatalog\r\n"));
    s.setSelBold(false);
    s.setSelHangingIndent(2500);
    s.setTabs({2500});
    // This line makes the cuts fall inside many kinds of escape: umlauts, the euro sign, letters
    // beyond the Western code page, an emoji that takes two UTF-16 units, and the braces and
    // backslash that RTF itself uses.
    s.selText(QStringLiteral("Befund:\tGrube mit äöüß€, ł, Ω und 😀 {}\\\r\n"));
    s.insertImage(picture("PNG"), 60, 60);
    s.selText(QStringLiteral("\r\n"));
    s.insertImage(picture("JPEG"), 60, 60);
    s.selText(QStringLiteral("\r\nEnde\r\n"));
    const QByteArray rtf = RtfWriter::write(doc);
    for (auto _ : state) {
        // Starts with the empty input and stops four bytes short of the end, because a prefix that
        // already holds the last closing brace could rightly be read as whole. A file of 2,000
        // bytes gives 1,997 reads, the longest of 1,996 bytes.
        for (qsizetype n = 0; n < rtf.size() - 3; ++n) {
            RichTextDocument cut;
            if (RtfReader::read(rtf.left(n), cut).ok)
                state.SkipWithError("a cut file was read as whole");
        }
    }
    // Reported with the time, since the time can only be compared between runs with files of
    // similar size.
    state.counters["bytes"] = double(rtf.size());
    state.counters["target_s"] = 20.0;
}

void RefuseOversizedFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.rtf"));
    {
        // The block closes the file before the loop loads it. One byte above the limit is the
        // smallest size that must be refused.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write("{\\rtf1 ") < 0 ||
            !f.resize(RichTextFile::kMaxFileBytes + 1)) // sparse: nothing is written
            state.SkipWithError("the sparse file could not be made");
    }
    for (auto _ : state) {
        RichTextDocument doc;
        // The throw is the expected way out; the line after load is reached only when the file was
        // accepted.
        try {
            RichTextFile::load(doc, path);
            state.SkipWithError("the oversized file was read");
        } catch (const std::exception &) {
        }
    }
    state.counters["target_s"] = 0.1;
}

} // namespace

// Fixed iteration counts keep the library from choosing its own, which for the slow rows would
// mean long runs. Times are shown in milliseconds, the target_s counters in seconds: 1.0 stands
// for 1000 ms.
BENCHMARK(WriteCatalogue)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));
BENCHMARK(SaveRtf)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(5));
BENCHMARK(ReadRtf)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));
BENCHMARK(PrintPdf)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(1));
BENCHMARK(InsertThumbnails)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));
BENCHMARK(ReadMalformed)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));
BENCHMARK(ReadEveryCut)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(1));
BENCHMARK(RefuseOversizedFile)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed. A platform
    // already set is kept; an empty value counts as unset.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // PrintPdf needs the application for its QTextEdit. It also takes Qt's own options out of argv
    // before the benchmark library reads the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
