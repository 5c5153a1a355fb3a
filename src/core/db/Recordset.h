#pragma once

#include "core/FieldValue.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class Connection;
class QSqlQuery;
enum class CursorLocation;

// Why a recordset moved or changed (the codes the windows' move-complete
// handling compares with).
enum class MoveReason {
    AddNew = 1,
    Delete = 2,
    Update = 3,
    UndoUpdate = 4,
    UndoAddNew = 5,
    UndoDelete = 6,
    Requery = 7,
    Resync = 8,
    Close = 9,
    Move = 10,
    FirstChange = 11,
    MoveFirst = 12,
    MoveNext = 13,
    MovePrevious = 14,
    MoveLast = 15,
};

enum class EditMode { None = 0, InProgress = 1, Add = 2, Delete = 4 };
enum class SearchDirection { Forward = 1, Backward = -1 };
// Which rows resync() reads again.
enum class AffectRecords { Current = 1, All = 3 };

// One column of a recordset.
struct FieldInfo
{
    QString name;        // as the statement or the schema spells it
    QString baseTable;   // "" for computed columns
    QString baseColumn;
    QMetaType::Type type = QMetaType::QString; // Int, LongLong, Double, QString, QDateTime, Bool, QByteArray
    int definedSize = 0; // text length, 0 = unlimited
    bool nullable = true;
    bool autoIncrement = false;
    bool key = false;    // part of the base table's primary key
    // A column read from a rowset file: its type as the file declares it
    // ("dt:type" "int", "rs:dbtype" "currency", "dt:maxLength" "8", ...),
    // in the file's order, so that the file is written back as it came.
    // Empty for a column of a query.
    QList<QPair<QString, QString>> declaredType;
    // A column read from a rowset file: the other attributes of its
    // attribute type ("name" "c2", "rs:name", "rs:number", "rs:nullable",
    // "rs:writeunknown", "rs:hidden", ...), in the file's order, so that the
    // column is written back as it came. Empty for a column of a query.
    QList<QPair<QString, QString>> declaredColumn;
};

// The number of the field's type as the list pages and the export files of
// Windows peers name types: Double 5, Int 3, LongLong 20, QDateTime 135 from
// a server query (7 otherwise), Bool 11, QString 202 for a text of 1-255
// characters (203 otherwise), QByteArray 205.
int adoType(const FieldInfo &field, bool server);

// A client-side recordset: all rows read into memory, navigated with a
// cursor, filtered, sorted and searched in memory, and written back to its
// one base table by primary key (rowid/ctid where the table has none) with
// bound values. A server cursor (CursorLocation::Server) is forward-only and
// read-only, and its recordCount() is -1.
//
// Recordset is a handle: copies refer to the same recordset, as the program
// passes recordsets around. clone() makes a second cursor over the same rows.
class Recordset
{
public:
    Recordset(); // closed
    ~Recordset();
    Recordset(const Recordset &);
    Recordset &operator=(const Recordset &);

    // A disconnected recordset: append fields, then open(), then add rows.
    static Recordset disconnected();
    void appendField(const QString &name, QMetaType::Type type, int definedSize = 0);
    void appendField(const FieldInfo &field);
    // A row of a disconnected recordset before open(), one value per field
    // in its stored form (a null QVariant of the field's type for Null), as
    // a reader of a file that fills many rows at once hands them over.
    void appendRow(QList<QVariant> values);
    void open();
    // Whether the rowset file a disconnected recordset was read from
    // declared its rows updatable (written back when it is saved again).
    bool declaredUpdatable() const;
    void setDeclaredUpdatable(bool updatable);
    // A column the rows of a disconnected recordset hold beyond its fields
    // (appended after them, before open()): no field (fieldCount, field(),
    // the names, filters and sorts do not see it), but kept with each row,
    // Null in a new one; a rowset file's hidden column, kept so that the
    // file is saved again whole.
    void appendHiddenField(const FieldInfo &field);
    int hiddenFieldCount() const;
    const FieldInfo &hiddenFieldInfo(int index) const;
    // The current row's value of the hidden column.
    FieldValue hiddenField(int index) const;

    bool isOpen() const;
    void close();

    // Rows and position.
    bool isEOF() const;
    bool isBOF() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(long n);
    long recordCount() const;       // rows visible through the filter; -1 for a server cursor
    // absolutePosition() outside the rows, with the values the program's
    // recordset code compares with.
    static constexpr long PosUnknown = -1;
    static constexpr long PosBOF = -2;
    static constexpr long PosEOF = -3;
    long absolutePosition() const;  // 1-based; PosBOF, PosEOF, PosUnknown (server cursor)
    void setAbsolutePosition(long pos);
    QVariant bookmark() const;      // stable across filter and sort
    void setBookmark(const QVariant &bookmark);

    // Filter in the recordset filter grammar ("BfnNr = '12a' AND Sort1 > 3",
    // LIKE with % or *, IS NULL, OR, parentheses); "" removes it.
    void setFilter(const QString &filter);
    QString filter() const;
    // Finds the next row that meets one criterion, starting at the current
    // row (skip rows first); leaves the cursor at EOF (forward) or BOF
    // (backward) when none does. True when found.
    bool find(const QString &criterion, long skipRows = 0,
              SearchDirection direction = SearchDirection::Forward);
    // Stable multi-key sort ("Sort1, Sort2 DESC"); Nulls first ascending;
    // texts in the German collation without regard to case.
    void setSort(const QString &sort);
    QString sort() const;

    Recordset clone() const;
    void requery();
    // Reads the current row (or all rows) again from the database; rows
    // that are gone there leave the recordset, new rows are not added.
    void resync(AffectRecords affect = AffectRecords::All);
    // Another window or command of this program stored the current row
    // while a window shows it with edits of its own: the row is read again
    // (a pending edit stays pending, its other columns follow the newer
    // row), and the values read before stay the row's base. The next
    // update() of the row stores a column the window changed from that base
    // over the newer row, and keeps the newer value of a column the window
    // wrote back as the base held it, instead of failing on the newer row.
    // The base lasts until the row is stored or read again (resync,
    // requery). False, with nothing changed, when the row is gone or cannot
    // be read back by key.
    bool takeNewerRow();

    // Editing. Setting a field starts an edit of the current row; moving off
    // a row with pending edits writes them first.
    void addNew();
    void update();
    void cancelUpdate();
    void deleteCurrent();
    EditMode editMode() const;
    bool isUpdatable() const;
    // A pending add or edit as it stands before update(), kept by a caller
    // whose transaction around that update may still be rolled back: update()
    // takes in what the database then no longer holds. Null when nothing is
    // pending.
    struct PendingWrite;
    std::shared_ptr<const PendingWrite> pendingWrite() const;
    // Takes back the update() that stored p after its transaction was rolled
    // back: a row it added leaves the recordset, a row it changed gets its
    // former values, and the add or edit is pending again as before.
    void restorePending(const std::shared_ptr<const PendingWrite> &p);

    // Fields, by name (without regard to case) or index.
    int fieldCount() const;
    const FieldInfo &fieldInfo(int index) const;
    int fieldIndex(const QString &name) const; // -1 when missing
    bool hasField(const QString &name) const;
    FieldValue field(const QString &name) const; // throws SedimoError 3265 when missing
    FieldValue field(int index) const;
    // A column of the current row as a number, for long forward reads:
    // value gets field(index).toDouble(); false (value 0) for Null and
    // Empty. A numeric column of a server cursor is read without building
    // a field value.
    bool number(int index, double &value) const;
    // True, with the number, only where the current row holds a number in
    // a numeric column as stored (value gets field(index).toDouble());
    // false for anything field() converts (Null, a text, a flag, a date),
    // which the caller then reads through field() with its own rules.
    bool storedNumber(int index, double &value) const;
    // How many number() calls of this recordset were answered straight from
    // the server cursor's statement or result, without a field value (the
    // tests of that path read it).
    quint64 directNumberReads() const;
    // The same for a text column: value gets field(index).toString(); a
    // text column of a server cursor is decoded from the statement without
    // building a field value.
    void text(int index, QString &value) const;
    // A binary column of the current row as its bytes (field() hands a
    // binary value on as UTF-8 text, which not every byte sequence is).
    QByteArray bytes(int index) const;
    void setValue(const QString &name, const FieldValue &value);
    void setValue(int index, const FieldValue &value);
    // Original value of the current row as read (before pending edits).
    FieldValue originalValue(const QString &name) const;

    // Called synchronously after every move or change, with its reason.
    void setMoveCompleteHandler(std::function<void(MoveReason)> handler);

    // The statement it was opened with (translated) and its connection.
    QString source() const;
    Connection *connection() const;

    // For the database layer: builds a recordset over an executed query of
    // the translated statement sql with its bound values. A client cursor
    // reads all rows at once; the statement may run a second time when
    // write-back needs key columns it does not select.
    static Recordset fromQuery(Connection &c, QSqlQuery &&q, const QString &sql,
                               const QVariantList &binds, CursorLocation loc);

    struct Private;
    explicit Recordset(std::shared_ptr<Private> d);
    const std::shared_ptr<Private> &d_ptr() const { return d; }

private:
    std::shared_ptr<Private> d;
};

// Where a window stands in its recordset. onRow: open and on a row, neither
// before the first nor after the last. onRowOrAdding: that, or adding a new row.
// isEmptySet: closed, or open without rows.
inline bool onRow(const Recordset &r)
{
    return r.isOpen() && !r.isBOF() && !r.isEOF();
}

inline bool onRowOrAdding(const Recordset &r)
{
    return r.isOpen() && (r.editMode() == EditMode::Add || (!r.isBOF() && !r.isEOF()));
}

inline bool isEmptySet(const Recordset &r)
{
    return !r.isOpen() || (r.isBOF() && r.isEOF());
}
