#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

class Connection;

// The import of instrument lists of find coordinates into the find groups or
// single finds of one excavation, and the line rule of plain XYZ point files.
// Nothing here shows a dialog: the main window's commands read the file, ask
// the user and report what these functions tell them.
namespace FndKoordListImport {

// Which coordinates a list carries: local X, Y, Z; global easting, northing,
// height; or the three local ones followed by the three global ones.
enum class KoordSet { Local, Global, Both };

// The columns a set writes, in the order its fields stand in a line.
QStringList columns(KoordSet set);
// The number of coordinate fields at the start of a line (3 or 6).
int coordinateCount(KoordSet set);
// Fields a line must have: the coordinates, the find number and, with single
// finds, the single-find number. One more is accepted when it is empty.
int requiredFields(KoordSet set, bool withSingleFinds);
// The title of the file dialog for the set, naming the fields in their order.
QString dialogTitle(KoordSet set, bool withSingleFinds);

// The lines of a file's text: CR LF, LF and a lone CR end a line; a line
// break at the very end starts no further line.
QStringList fileLines(const QString &text);

// One line of a find list as read.
struct Line
{
    enum Outcome {
        Skipped,         // blank, without the separator, or one non-empty field too many
        WrongFieldCount, // "Die Anzahl der Felder stimmt nicht!"
        NotNumeric,      // a coordinate that reads as no number
        NoJoinedNumber,  // mode 4: the last field holds no "-"
        Ready,
    };
    Outcome outcome = Skipped;
    QList<double> coords;     // coordinateCount values, in file order
    QString findNumber;       // the find group's number, as in the file
    QString singleFindNumber; // with single finds: the single find's; mode 4: the joined number
};

// Reads one line of the file by the list's rule. Runs of blanks become one
// blank and the ends are trimmed; one trailing one-character separator is
// dropped; in mode 4 (with single finds only) the first field is dropped and
// the part before the first "-" of the joined last field is put in front of
// it as the find number. A coordinate passes when it reads as a number in
// German or English form ("12,5", "12.5", "1.234,5").
Line readLine(const QString &text, const QString &separator, KoordSet set,
              bool withSingleFinds, bool mode4);

// One action statement with its bound values.
struct Statement
{
    QString sql;
    QVariantList binds;
};

// The records the lines of one list can reach: the find groups of the
// excavation (by number) or their single finds (by group number and own
// number, or in mode 4 by the joined number alone), read once. Numbers
// compare as a text "=" of the database does: the whole text, without
// regard to letter case. Every record a number names is written.
class Targets
{
public:
    // Reads the numbers and ids; database failures are thrown.
    Targets(Connection &c, qint32 asgId, bool withSingleFinds, bool mode4);

    // The ids of the records a ready line names (none when it names none).
    QList<qint32> ids(const Line &line) const;
    // The statements that write a ready line: its coordinates into the
    // set's columns and the present moment into LastChange, one per record.
    QList<Statement> statements(const Line &line, KoordSet set) const;

private:
    static QString key(const QString &number) { return number.toCaseFolded(); }
    bool m_singleFinds;
    bool m_mode4;
    QHash<QString, QList<qint32>> m_ids;
};

// One line of an XYZ point file.
struct XyzLine
{
    enum Outcome {
        Skipped,    // not exactly three comma-separated fields
        NotNumeric, // three fields, one of them not a number ("." as decimal point)
        Ready,
    };
    Outcome outcome = Skipped;
    double x = 0, y = 0, z = 0;
};
// Runs of blanks become one, the ends are trimmed, the line is split at ","
// and each field is read trimmed with "." as the decimal point.
XyzLine readXyzLine(const QString &text);
// The insert of one point into tbKoord.
Statement xyzInsert(const XyzLine &line);
// One insert of several points (a server takes them in one round trip).
Statement xyzInsert(const QList<XyzLine> &points);

} // namespace FndKoordListImport
