#pragma once

#include "core/FieldValue.h"

#include <QList>
#include <QString>
#include <QVector>

#include <memory>

class ShapeFileWriter;

// One attribute column of a set being written, as Fields().Add returns it
// and Fields().Item finds it; a value set on it belongs to the record being
// built.
class ShapeField
{
public:
    ShapeField() = default;
    // The column's value for the next WriteRecord. Throws SedimoError 91 on a
    // field that belongs to no set.
    void setValue(const FieldValue &value);
    const QString &name() const;

private:
    friend class ShapeFieldList;
    ShapeField(ShapeFileWriter *writer, int index) : m_writer(writer), m_index(index) {}
    ShapeFileWriter *m_writer = nullptr;
    int m_index = -1;
};

// The attribute columns of a set, in the order they were added.
class ShapeFieldList
{
public:
    // A new column after those added before. Codes: 10 text of the given
    // width, 19 a number of width digits and the given decimals, 4 a 32-bit
    // whole number, 3 a 16-bit whole number, 20 a decimal number of 24
    // places with 10 decimals (width and decimals not used for 4, 3, 20). Any other code, a name
    // given twice, or a column added after EndFieldDefinitions throws
    // SedimoError. dBASE keeps the first 10 characters of the name.
    ShapeField Add(const QString &name, int code, int width = 0, int decimals = 0);
    // The column of that name, as given to Add (letter case ignored).
    // Throws SedimoError 9 when there is none.
    ShapeField Item(const QString &name);
    int count() const;

private:
    friend class ShapeFileWriter;
    explicit ShapeFieldList(ShapeFileWriter *writer) : m_writer(writer) {}
    ShapeFileWriter *m_writer;
};

// The vertices of the record being built, in the order added.
class ShapeVertexList
{
public:
    void Add(double x, double y, double z);
    int count() const { return int(m_x.size()); }

private:
    friend class ShapeFileWriter;
    QVector<double> m_x, m_y, m_z;
};

// The one writer of shapefile sets (.shp, .shx, .dbf): a set is created,
// its columns added and fixed, then records appended one by one. The set
// is complete on disk when the writer is released (or closed).
//
// Shape types: 1 (point: the first vertex of a record, its Z left out),
// 11 (point with Z: the first vertex), 13 (polyline with Z: one part) and
// 15 (polygon with Z: one ring); the vertices go out in the order added,
// a ring is neither closed nor turned here. A record
// without a vertex is written as a Null shape with its attribute values.
// The attribute table is Windows-1252, marked by its language-driver byte;
// a character without a Windows-1252 byte becomes "?".
class ShapeFileWriter
{
public:
    ShapeFileWriter();
    ~ShapeFileWriter(); // completes the set
    ShapeFileWriter(const ShapeFileWriter &) = delete;
    ShapeFileWriter &operator=(const ShapeFileWriter &) = delete;

    // Starts a new, empty set at the main file's path; an existing main
    // file, index and table of that name are replaced. mode 1 is a new set.
    // Throws SedimoError for another mode or type, or when the files cannot
    // be created.
    void Create(const QString &name, int mode, int type);
    ShapeFieldList &Fields();
    // The columns are fixed; records may follow. Throws SedimoError when no
    // set is open or when called twice.
    void EndFieldDefinitions();
    ShapeVertexList &Vertices();
    // Appends the record: its vertices and the values set since the last
    // call (a column without a value is Null). The next record starts
    // empty, also when this one failed. Throws SedimoError when no set is
    // open, the columns are not fixed, a value does not fit its column or
    // the files cannot be written.
    void WriteRecord();
    // Completes the set now and puts its files in place of an earlier
    // set's (until then they are written under a hidden name beside the
    // target); nothing when none is open. Throws SedimoError when a file
    // cannot take its place. The destructor completes the set as well.
    void close();
    // Writes the set's projection file (.prj beside the main file given to
    // Create; also after close): the database's text for the EPSG code, as
    // it is, without a byte added. Nothing when the database holds no such
    // texts. Throws SedimoError when the file cannot be written.
    void writeProjection(qint32 epsg) const;

    // Moves the table, index and projection file of an earlier set at that
    // main file's path to the trash, silently; a missing one is no error.
    // The main file itself is replaced by Create.
    static void removeCompanions(const QString &mainPath);

    int recordCount() const { return m_records; }

private:
    friend class ShapeField;
    friend class ShapeFieldList;
    struct Column
    {
        QString name;
        int code = 0;
        int width = 0;
        int decimals = 0;
        int offset = 0; // of the value in the table's record
    };
    struct Handles;

    void requireOpen() const;
    // Removes the files written under the hidden name.
    void dropTemporaries();
    void clearPending();
    // The table's record of the pending values, as shapelib would store
    // them one by one; throws when a value does not fit its column.
    void buildRecord();

    std::unique_ptr<Handles> m_handles;
    QString m_path;
    QString m_temporary; // the hidden main file the set is written as
    int m_type = 0;
    bool m_fieldsFixed = false;
    int m_records = 0;
    QList<Column> m_columns;
    QVector<FieldValue> m_values; // per column, for the record being built
    QByteArray m_record;          // the table's record being built
    ShapeFieldList m_fields{this};
    ShapeVertexList m_vertices;
};
