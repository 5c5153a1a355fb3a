#pragma once

// While an OwnTrash lives, the home folder and with it the desktop trash
// lie under the test's folder, so files moved to the trash can be read back.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

class OwnTrash
{
public:
    explicit OwnTrash(const QString &dir)
        : m_home(dir + QStringLiteral("/home")), m_oldDataHome(qgetenv("XDG_DATA_HOME")),
          m_oldHome(qgetenv("HOME"))
    {
        QDir().mkpath(m_home + QStringLiteral("/share"));
        qputenv("HOME", QFile::encodeName(m_home));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home + QStringLiteral("/share")));
    }
    ~OwnTrash()
    {
        qputenv("HOME", m_oldHome);
        if (m_oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldDataHome);
    }
    OwnTrash(const OwnTrash &) = delete;
    OwnTrash &operator=(const OwnTrash &) = delete;

    // The paths of the files in the trash.
    QStringList files() const
    {
        QStringList out;
        QDirIterator it(m_home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.contains(QStringLiteral("/files/")))
                out << f;
        }
        return out;
    }
    QStringList names() const
    {
        QStringList out;
        for (const QString &f : files())
            out << QFileInfo(f).fileName();
        return out;
    }
    QList<QByteArray> contents() const
    {
        QList<QByteArray> out;
        for (const QString &f : files()) {
            QFile file(f);
            out << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return out;
    }

private:
    QString m_home;
    QByteArray m_oldDataHome, m_oldHome;
};
