#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <exception>

// One entry of a database driver's error list (what the error dialog and the
// logs show of a failed statement).
struct DbError
{
    QString source;
    QString description;
    QString sqlState;
    qint32 number = 0;      // 32-bit error number
    qint32 nativeError = 0; // the server's own code, 0 when none
    QString helpFile;
    qint32 helpContext = 0;
};
using DbErrorList = QList<DbError>;

// What kind of database failure an error is, so callers can react without
// parsing driver texts.
enum class DbFailure { None, Duplicate, MissingObject, LostConnection, Conflict, NotUpdatable, Other };

// The one exception type of the program: number, description, source (the
// module or layer that raised it), the source line when known, and the
// driver's error list for database failures.
class SedimoError : public std::exception
{
public:
    SedimoError() = default;
    SedimoError(qint32 number, const QString &description, const QString &source = QString(),
                const DbErrorList &dbErrors = {}, qint32 line = 0);

    qint32 number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }
    const DbErrorList &dbErrors() const { return m_dbErrors; }
    qint32 line() const { return m_line; }
    void setLine(qint32 line) { m_line = line; }
    DbFailure dbFailure() const { return m_dbFailure; }
    void setDbFailure(DbFailure f) { m_dbFailure = f; }

    const char *what() const noexcept override;

    // Common run-time errors with their numbers and German texts.
    static SedimoError typeMismatch(const QString &source = QString());   // 13
    static SedimoError overflow(const QString &source = QString());       // 6
    static SedimoError outOfRange(const QString &source = QString());     // 9
    static SedimoError invalidArgument(const QString &source = QString()); // 5
    static SedimoError invalidProperty(const QString &source = QString()); // 380
    static SedimoError objectNotSet(const QString &source = QString());    // 91
    static SedimoError fileNotFound(const QString &path, const QString &source = QString()); // 53
    static SedimoError fileAccess(const QString &path, const QString &source = QString());   // 75

private:
    qint32 m_number = 0;
    QString m_description;
    QString m_source;
    DbErrorList m_dbErrors;
    qint32 m_line = 0;
    DbFailure m_dbFailure = DbFailure::None;
    QByteArray m_what;
};
