#pragma once

#include "FieldValue.h"

#include <QList>
#include <QString>
#include <QStringList>

// Program-wide values and small text and number helpers.
namespace mHelper {

// The name of the data folder, "Sedimo1.6".
QString appTitle();
// The data folder without a trailing separator, absolute: $SEDIMO_DATA_DIR
// when set (a relative one taken against the working folder of the first
// call), else the user's writable application-data location + "/Sedimo1.6".
QString dataFolder();
// The data folder followed by "/".
QString dataFolderBs();
// Fixes the data folder for the run (start-up and tests).
void setDataFolder(const QString &folder);
// The data folder the environment asks for (not yet created).
QString defaultDataFolder();

// The gap in twips that the record windows' resize layout keeps between their
// frames and the window border; 0 until initFrameMargin has run.
float frameMargin();
void setFrameMargin(float twips);
// Fixes the frame margin once at start (see the .cpp for the value chosen).
void initFrameMargin();

// Feature switches: all on for the whole run; the setters exist for the
// set-ups that switch a feature on again when they create its tables.
bool modArchiv();
void setModArchiv(bool on);
bool modRestaurierung();
void setModRestaurierung(bool on);
bool modOracle();
void setModOracle(bool on);
bool modKartierung();
void setModKartierung(bool on);
bool modFundstellen();
void setModFundstellen(bool on);
bool modMuseum();
void setModMuseum(bool on);

// A two-dimensional table of values with explicit lower bounds on both axes,
// indexed (column, row) as a recordset hands out all its rows at once (field
// by row) and as list selections are copied (column by row).
class ValueTable
{
public:
    ValueTable() = default;
    // Sizes the table to columns colLow..colHigh and rows rowLow..rowHigh;
    // every cell Empty. Throws SedimoError 9 when a high bound lies below
    // its low bound.
    void resize(int colLow, int colHigh, int rowLow, int rowHigh);
    // No cells at all.
    void clear();
    bool isEmpty() const { return m_cells.isEmpty(); }

    int colLow() const { return m_colLow; }
    int colHigh() const { return m_colLow + m_cols - 1; }
    int rowLow() const { return m_rowLow; }
    int rowHigh() const { return m_rowLow + m_rows - 1; }
    int columnCount() const { return m_cols; }
    int rowCount() const { return m_rows; }

    // The cell at (column, row); throws SedimoError 9 outside the bounds.
    FieldValue &at(int col, int row);
    const FieldValue &at(int col, int row) const;

private:
    qsizetype index(int col, int row) const;

    int m_colLow = 0, m_rowLow = 0, m_cols = 0, m_rows = 0;
    QList<FieldValue> m_cells;
};

// The rows of the result list last shown by the global search or the museum
// new-entry form (field by row); read when the restoration report prints.
// The kind of record whose id column 0 of the rows holds, stored with them;
// rows handed over without a kind are Unknown.
enum class SearchRowsKind { Unknown, SingleFinds, FindGroups, Other };
const ValueTable &searchRows();
void setSearchRows(const ValueTable &rows, SearchRowsKind kind = SearchRowsKind::Unknown);
SearchRowsKind searchRowsKind();

// -500 gives "500 v. Chr.", 1200 gives "1200 n. Chr.", 0 gives "0".
QString formatYear(qint32 year);
// The dating text of a record from its dating lookup entry (0 = none) and its
// year range (0 = not given): "T, Y(from) bis Y(to)" and its shorter forms.
// Reads the entry's text through Navigation::getAuswahlText.
QString getDatierungText(qint32 datierungID, qint32 fromYear, qint32 toYear);

// Eight typed digits of a date field become "dd.MM.yyyy"; anything else is
// returned unchanged.
QString formatDateDigits(const QString &text);

// A postcode box's text: empty, or five digits (a number's other forms,
// "1e300", "-1234", " 1234" or "12.34", are no postcode).
bool isPostcodeText(const QString &text);
// Three or four typed digits of a time field become "h:mm" / "hh:mm";
// anything else is returned unchanged.
QString formatTimeDigits(const QString &text);

// A number typed in German or English form as SQL wants it ("1.234,5" gives
// "1234.5", "3,5" gives "3.5" or, with keepComma, "3,5"); "" when the text is
// not numeric.
QString toSQLNumber(const QString &text, bool keepComma = false);

// 7 with 3 digits gives "007"; a value with at least that many digits stays.
QString padZeros(qint32 value, qint32 digits);
// The text from the 1-based position start on, without the zeros that follow
// that position directly. Throws SedimoError 5 for start < 1.
QString stripLeadingZeros(const QString &text, qint32 start = 1);
// The first n characters of a longer text, else the text. Throws SedimoError 5
// for n < 0.
QString cutText(const QString &text, qint16 n);
// True when the value is numeric and the number read from its text ("." as
// the only decimal point, reading up to the first character that cannot
// continue a number) is whole.
bool isWholeNumber(const FieldValue &value);
// The text form of every element.
QStringList toStringArray(const QList<FieldValue> &values);

} // namespace mHelper
