#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

class QImage;

// One colour component of the picture being encoded.
struct JpegComponent
{
    qint32 identifier = 0;    // 1-based position: 1 Y, 2 Cb, 3 Cr
    qint32 H = 1;             // horizontal sampling factor 1..4
    qint32 V = 1;             // vertical sampling factor 1..4
    qint32 quantSelector = 0; // 0 for the first component, 1 for the others
    // Quantised coefficients, 64 per block in zigzag order; the blocks in
    // raster order. Empty until the picture has been sampled.
    std::vector<qint16> coefficients;
    qint32 blockColumns = 0; // pw / 8
    qint32 blockRows = 0;    // ph / 8
};

// A quantisation table: entries and the DCT's scaled multipliers, both in
// zigzag order.
struct QuantTable
{
    std::array<quint16, 64> entries{};
    std::array<float, 64> multipliers{};
};

// A Huffman table as the file carries it (BITS, HUFFVAL) and as the coder
// uses it: per symbol the top bit of its code (2^(length-1), 0 = no code)
// and the code itself (-1 = none).
struct HuffmanTable
{
    std::array<quint8, 16> bits{}; // number of codes of length 1..16
    std::vector<quint8> huffval;
    std::array<qint32, 256> codeTopBit{};
    std::array<qint32, 256> code{};
};

// The program's own baseline JPEG encoder (JFIF 1.01, 8-bit, Huffman tables
// computed from the picture). Used for the thumbnails of the ware-type
// window; one object serves one picture.
//
//   cJpeg jpeg;
//   jpeg.SampleHDC(picture, w, h, 0, 0);
//   jpeg.SaveFile(path);
//
// Settings errors ("Invalid Sampling Value", "Illegal Comment Length") are
// thrown as SedimoError number 1 to the caller; SaveFile hands its own
// failures to the error reporter.
class cJpeg
{
public:
    cJpeg();
    ~cJpeg();
    cJpeg(const cJpeg &) = delete;
    cJpeg &operator=(const cJpeg &) = delete;

    qint32 Quality() const { return m_quality; }
    // A value outside 1..100 is ignored; otherwise the tables are rebuilt.
    void setQuality(qint32 quality);
    // Sampling factors of Y, Cb and Cr; all of H2, V2, H3, V3 0 means
    // greyscale. Drops the sampled coefficients.
    void SetSamplingFrequencies(qint32 H1, qint32 V1, qint32 H2, qint32 V2, qint32 H3, qint32 V3);
    // Samples the rectangle (lSrcLeft, lSrcTop, lWidth, lHeight) of the
    // picture. 0 on success; 1 (no coefficient touched) for a null picture or
    // a rectangle that does not lie inside it.
    qint32 SampleHDC(const QImage &picture, qint32 lWidth, qint32 lHeight, qint32 lSrcLeft,
                     qint32 lSrcTop);
    const QString &Comment() const { return m_comment; }
    // More than 65533 characters: "Illegal Comment Length", the old comment stays.
    void setComment(const QString &comment);
    // 0 written; 1 empty name; 2 a file of that name exists (it is left as it
    // is); 3 left from the error dialog without a file.
    qint32 SaveFile(const QString &fileName);

private:
    friend class cJpegTestAccess;

    struct Scan
    {
        std::vector<int> components; // indices into m_components
    };

    // sampling and quantisation
    void buildQuantTables();
    void ComputeQuantMultipliers(int selector);
    void ForwardDCT();
    void QuantizeBlock(std::vector<qint16> &store, qint32 &position, int selector);

    // Huffman coding and file output
    std::vector<Scan> scans() const;
    qint64 OptimizeTables();
    void CollectDCStatistics(const JpegComponent &comp);
    void CollectDCStatisticsInterleaved(const Scan &scan, int componentIndex);
    void CollectACStatistics(const JpegComponent &comp);
    void OptimizeHuffmanTable(HuffmanTable &table);
    static void ExpandHuffmanTable(HuffmanTable &table, int largestSymbol);
    void WriteMarker(quint8 code);
    void WriteAPP0();
    void WriteCOM(const QString &text);
    void WriteDQT(int selector);
    void WriteSOF();
    void WriteDHT(int selector, bool ac);
    void WriteScans();
    void WriteScan(int componentIndex);
    void WriteInterleavedScan(const Scan &scan);
    void EncodeBlock(const qint16 *block, qint32 &predictor, const HuffmanTable &dc,
                     const HuffmanTable &ac);
    void ResetBitWriter();
    void PutBits(qint32 topBit, qint32 value);
    void FlushBits();

    // The MCU grid of an interleaved scan and the blocks it visits, dummy
    // blocks included: f(componentIndex, block or nullptr for a dummy).
    template <typename F> void forEachInterleavedBlock(const Scan &scan, F &&f) const;
    qint32 mcuColumns() const;
    qint32 mcuRows() const;
    qint64 dummyBlockCount(int componentIndex) const;
    static QString identificationText();

    qint32 m_quality = 75;
    QString m_comment;
    qint32 m_precision = 0;
    qint32 m_width = 0;
    qint32 m_height = 0;
    std::vector<JpegComponent> m_components;
    qint32 m_hMax = 1;
    qint32 m_vMax = 1;
    std::array<QuantTable, 4> m_quant{};
    std::array<float, 64> m_block{}; // the working block, row by row

    std::array<HuffmanTable, 4> m_dcTables{};
    std::array<HuffmanTable, 4> m_acTables{};
    std::array<qint32, 257> m_freq{};
    QByteArray m_out;
    quint8 m_bitByte = 0;
    quint8 m_nextBit = 128;
};
