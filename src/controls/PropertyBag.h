#pragma once

#include "controls/quivora_export.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The property values a hosting window keeps for one control between sessions. A value
// equal to its default is not stored, so reading it back gives the default again.
class QUIVORA_EXPORT PropertyBag
{
public:
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;
    void WriteProperty(const QString &name, const QVariant &value,
                       const QVariant &defaultValue = QVariant());

    // The stored values as bytes for the host's file, and back. Bytes that cannot be
    // read leave the bag as it was and give false.
    QByteArray Contents() const;
    bool setContents(const QByteArray &contents);

    bool isEmpty() const { return m_values.isEmpty(); }

private:
    QList<QPair<QString, QVariant>> m_values; // in the order written
};
