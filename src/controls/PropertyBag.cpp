/*
 * Looks up named values in a list from front to back. Writing removes the old entry before
 * appending, so a rewritten name moves to the end. The byte form is a marker, a count and the name
 * and value pairs, which the reader must take in that same order.
 */
#include "controls/PropertyBag.h"

#include <QDataStream>
#include <QIODevice>

namespace {
constexpr quint32 contentsMagic = 0x51504231; // "QPB1"
}

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    for (const auto &entry : m_values) {
        if (entry.first == name)
            return entry.second;
    }
    return defaultValue;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value,
                                const QVariant &defaultValue)
{
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        if (m_values.at(i).first == name) {
            m_values.removeAt(i);
            break;
        }
    }
    // The old entry is already gone here, so writing a default or invalid value erases the name.
    if (value.isValid() && value != defaultValue)
        m_values.append({name, value});
}

QByteArray PropertyBag::Contents() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Writer and reader must set the same stream version, since the encoding of a QVariant depends
    // on it.
    out.setVersion(QDataStream::Qt_6_4);
    out << contentsMagic << static_cast<quint32>(m_values.size());
    for (const auto &entry : m_values)
        out << entry.first << entry.second;
    return bytes;
}

bool PropertyBag::setContents(const QByteArray &contents)
{
    QDataStream in(contents);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint32 count = 0;
    in >> magic >> count;
    if (in.status() != QDataStream::Ok || magic != contentsMagic)
        return false;
    QList<QPair<QString, QVariant>> values;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QVariant value;
        in >> name >> value;
        if (in.status() != QDataStream::Ok)
            return false;
        values.append({name, value});
    }
    m_values = values;
    return true;
}
