/*
 * Builds the program's exceptions: the constructor fills the object in one go, and the named
 * factories pair a fixed number with its German text. They leave the driver's error list empty and
 * the line at 0.
 */
#include "SedimoError.h"

// m_what holds a UTF-8 copy of the description, because what() hands out a bare pointer that must
// live as long as the object. The kind of database failure stays None until setDbFailure is
// called.
SedimoError::SedimoError(qint32 number, const QString &description, const QString &source,
                         const DbErrorList &dbErrors, qint32 line)
    : m_number(number), m_description(description), m_source(source), m_dbErrors(dbErrors),
      m_line(line), m_what(description.toUtf8())
{
}

const char *SedimoError::what() const noexcept
{
    return m_what.constData();
}

SedimoError SedimoError::typeMismatch(const QString &source)
{
    return SedimoError(13, QStringLiteral("Typen unverträglich"), source);
}

SedimoError SedimoError::overflow(const QString &source)
{
    return SedimoError(6, QStringLiteral("Überlauf"), source);
}

SedimoError SedimoError::outOfRange(const QString &source)
{
    return SedimoError(9, QStringLiteral("Index außerhalb des gültigen Bereichs"), source);
}

SedimoError SedimoError::invalidArgument(const QString &source)
{
    return SedimoError(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"),
                       source);
}

SedimoError SedimoError::objectNotSet(const QString &source)
{
    return SedimoError(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                       source);
}

SedimoError SedimoError::invalidProperty(const QString &source)
{
    return SedimoError(380, QStringLiteral("Unzulässiger Eigenschaftswert"), source);
}

SedimoError SedimoError::fileNotFound(const QString &path, const QString &source)
{
    // The path goes behind the text unchanged, so the message ends with it.
    return SedimoError(53, QStringLiteral("Datei nicht gefunden: ") + path, source);
}

SedimoError SedimoError::fileAccess(const QString &path, const QString &source)
{
    return SedimoError(75, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + path, source);
}
