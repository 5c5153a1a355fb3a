#pragma once

#include <QString>
#include <QtGlobal>

// The number type of the DXF writer: a signed 64-bit count of ten-thousandths,
// so coordinates keep exactly four decimals and every line is written the same
// whatever the locale. Values from floating point are rounded on the decimal
// digits of their shortest form, ties to the even digit (the project's rule),
// never on the binary value: 0.03125 -> 0.0312, 0.12345 -> 0.1234.
class DxfFixed
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr DxfFixed() = default;
    constexpr DxfFixed(int whole) : m_raw(qint64(whole) * Scale) {}
    // A double would be cut to its whole part here: fromDouble rounds it.
    DxfFixed(double) = delete;
    static constexpr DxfFixed fromRaw(qint64 raw)
    {
        DxfFixed f;
        f.m_raw = raw;
        return f;
    }
    // Throws the overflow error for NaN, infinities and values beyond the
    // range of the count.
    static DxfFixed fromDouble(double value);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // The shortest decimal form with "." as separator: "0", "12.5", "-0.25";
    // no exponent, no grouping.
    QString text() const;
    // The same text as Latin-1 bytes into out (at least kTextSize bytes);
    // returns its length.
    static constexpr int kTextSize = 24;
    int write(char *out) const;

    friend constexpr bool operator==(DxfFixed a, DxfFixed b) { return a.m_raw == b.m_raw; }
    friend constexpr bool operator!=(DxfFixed a, DxfFixed b) { return a.m_raw != b.m_raw; }
    friend DxfFixed operator+(DxfFixed a, DxfFixed b);
    friend DxfFixed operator-(DxfFixed a, DxfFixed b);
    // Products and quotients are rounded back to four decimals, ties to even.
    friend DxfFixed operator*(DxfFixed a, DxfFixed b);
    friend DxfFixed operator/(DxfFixed a, DxfFixed b);

private:
    qint64 m_raw = 0;
};
