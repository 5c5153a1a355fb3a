#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class Connection;
class QLineEdit;

// Completes the last word of a text box from the distinct values of one
// column of one table in a database file, which it opens on a connection of
// its own. The caller wires it: CheckKey from the key-down handling,
// complete() from the change handling of the box.
class AutoComplete
{
public:
    AutoComplete();
    ~AutoComplete();
    AutoComplete(const AutoComplete &) = delete;
    AutoComplete &operator=(const AutoComplete &) = delete;

    const QString &DatabasePathName() const { return m_databasePathName; }
    void setDatabasePathName(const QString &path) { m_databasePathName = path; }
    const QString &TableName() const { return m_tableName; }
    void setTableName(const QString &name) { m_tableName = name; }
    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name) { m_fieldName = name; }
    QLineEdit *theTextbox() const { return m_textbox; }
    void setTheTextbox(QLineEdit *box) { m_textbox = box; }

    // Opens the database file and reads the distinct values of the column
    // (table and column are names of the program's own, no outside input).
    // A failing step is shown ("Error!", "Unexpected Error #" + number + " "
    // + description) and the next one runs.
    void Init();
    // Backspace (8), Delete (46) and Space (32) switch completion off until
    // the next key, every other key switches it on. True when it is off.
    bool CheckKey(qint16 keyCode);
    // Completes the word after the last blank with the first value that
    // begins with it (without regard to case; the word's characters stand
    // for themselves). The part the user did not type is selected, so that
    // typing goes on over it. True when a completion was made. Without
    // values it first opens the list again.
    bool complete();

    // The values read, in the order the database gave them.
    const QStringList &values() const { return m_values; }

private:
    void close();

    QString m_databasePathName;
    QString m_tableName;
    QString m_fieldName;
    QPointer<QLineEdit> m_textbox;
    std::unique_ptr<Connection> m_connection;
    QStringList m_values;
    bool m_off = false;
};
