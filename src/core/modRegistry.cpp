#include "modRegistry.h"

#include "FieldValue.h"
#include "IniFile.h"
#include "mHelper.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QUrl>

namespace modRegistry {
namespace {

struct Root
{
    const char *name;
    quint32 handle;
};
constexpr Root kRoots[] = {
    {"HKCR", 0x80000000u}, {"HKCU", 0x80000001u}, {"HKLM", 0x80000002u},
    {"HKU", 0x80000003u},  {"HKCC", 0x80000005u}, {"HKDD", 0x80000006u},
};

quint32 registryRoot(const QString &location)
{
    for (const Root &r : kRoots)
        if (location.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return r.handle;
    return 0;
}

bool isIniFile(const QString &location)
{
    // Any failure while testing counts as a missing file.
    return !location.isEmpty() && QFileInfo(location).isFile();
}

QString storePath()
{
    return mHelper::dataFolderBs() + QStringLiteral("Registry.ini");
}

// One QSettings key per value: the root, each key of the path and the value
// name, percent-encoded so that no name can reach into another key, and
// lower-cased because the registry matches names without regard to case.
// The value name is marked with "=" so that it never meets a sub-key's name.
QString storeKey(const QString &location, const QString &keyPath, const QString &valueName)
{
    QString key = location.toLower();
    const QStringList keys = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &k : keys)
        key += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(k.toLower()));
    return key + QStringLiteral("/=") +
           QString::fromLatin1(QUrl::toPercentEncoding(valueName.toLower()));
}

QString typeOf(const QString &type)
{
    return type.trimmed().toUpper();
}

qint32 syncStatus(QSettings &store)
{
    store.sync();
    switch (store.status()) {
    case QSettings::NoError:
        return 0;
    case QSettings::AccessError:
        return ErrorAccessDenied;
    case QSettings::FormatError:
        return ErrorInvalidData;
    }
    return ErrorAccessDenied;
}

// GetPrivateProfileInt reads an optional sign and the digits that follow.
qint32 leadingInt(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 n = 0;
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128) {
        n = n * 10 + (t.at(i).unicode() - '0');
        if (n > 0x7fffffffLL)
            break;
        ++i;
    }
    return static_cast<qint32>(negative ? -n : n);
}

} // namespace

quint32 rootKeyOf(const QString &location)
{
    if (const quint32 h = registryRoot(location))
        return h;
    return isIniFile(location) ? 1 : 0;
}

qint32 readValue(const QString &location, const QString &keyPath, const QString &valueName,
                 const QString &type, const FieldValue &def, FieldValue &value)
{
    value = def;
    const quint32 root = rootKeyOf(location);
    if (root == 0)
        return InvalidLocation;
    const QString t = typeOf(type);
    if (root == 1) {
        IniFile ini(location);
        const QString text = ini.read(keyPath, valueName);
        if (t == QLatin1String("S")) {
            // The file class does not tell a missing entry from an empty one;
            // both give the default, as a deleted value should.
            const QString got =
                text.isEmpty() ? def.toString().left(IniFile::MaxValueLength) : text;
            value = FieldValue(got);
            return static_cast<qint32>(got.size());
        }
        return leadingInt(text);
    }
    QSettings store(storePath(), QSettings::IniFormat);
    const QString key = storeKey(location, keyPath, valueName);
    if (!store.contains(key))
        return ErrorNotFound;
    const QVariant stored = store.value(key);
    if (t == QLatin1String("S")) {
        value = FieldValue(stored.toString());
    } else if (t == QLatin1String("B")) {
        // Two bytes; any set bit reads as True.
        const QByteArray bytes = stored.toByteArray();
        value = FieldValue(bytes.count('\0') != bytes.size());
    } else if (t == QLatin1String("D")) {
        bool ok = false;
        const qint32 n = stored.toString().toInt(&ok);
        if (!ok)
            return ErrorInvalidData;
        value = FieldValue(n);
    }
    return 0;
}

qint32 writeValue(const QString &location, const QString &keyPath, const QString &valueName,
                  const QString &type, const FieldValue &value)
{
    const quint32 root = rootKeyOf(location);
    if (root == 0)
        return InvalidLocation;
    const QString t = typeOf(type);
    if (root == 1) {
        if (t != QLatin1String("S"))
            return 0;
        IniFile ini(location);
        return ini.write(keyPath, valueName, value.toString()) ? 1 : 0;
    }
    QSettings store(storePath(), QSettings::IniFormat);
    const QString key = storeKey(location, keyPath, valueName);
    try {
        if (t == QLatin1String("S")) {
            store.setValue(key, value.toString());
        } else if (t == QLatin1String("B")) {
            const char b = value.toBool() ? '\xff' : '\0';
            store.setValue(key, QByteArray(2, b));
        } else if (t == QLatin1String("D")) {
            store.setValue(key, QString::number(value.toLong()));
        } else {
            return 0;
        }
    } catch (const std::exception &) {
        // A value that is no flag or no 32-bit number is not written, and
        // the caller must not take that for success.
        return ErrorInvalidParameter;
    }
    return syncStatus(store);
}

qint32 deleteValue(const QString &location, const QString &keyPath, const QString &valueName)
{
    const quint32 root = rootKeyOf(location);
    if (root == 0)
        return InvalidLocation;
    if (root == 1) {
        IniFile ini(location);
        ini.write(keyPath, valueName, QString());
        return 0;
    }
    QSettings store(storePath(), QSettings::IniFormat);
    const QString key = storeKey(location, keyPath, valueName);
    if (!store.contains(key))
        return 0;
    store.remove(key);
    return syncStatus(store);
}

bool showsHiddenFiles()
{
    FieldValue v;
    readValue(QStringLiteral("HKCU"),
              QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
              QStringLiteral("Hidden"), QStringLiteral("D"), FieldValue(2), v);
    return v.isNumber() && v.toLong() == 1;
}

} // namespace modRegistry
