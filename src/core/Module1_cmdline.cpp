/*
 * Holds the run's arguments and mode flags in one static object and derives the start choices from
 * them. setCommandLine has to run first, because the switch, mode and folder lookups search the
 * stored list. chooseUIMode only works out a number; the flags change when that number is passed
 * to applyUIMode. The database kind and the mode fall back to stored settings when no argument
 * names them.
 */
#include "Module1_cmdline.h"

#include "Module1_connection.h"
#include "Module1_settings.h"
#include "Module1_state.h"
#include "SedimoError.h"
#include "mStringFunctions.h"

namespace Module1 {

bool newMADate = false;
QString quellenSubfolder;

namespace {

// The defaults are the state before start; resetCommandLineForTests relies on them by assigning a
// fresh object.
struct CommandLineState
{
    QStringList args;
    QString uiModeText;
    bool isLVX = false;
    bool isExtendedMode = false;
    bool isZr = false;
    bool isFndStMode = false;
    bool isMode4 = false;
    bool isStandardMode = false;
    bool useUserRights = false;
    bool cmdRest = false;
};

CommandLineState &st()
{
    static CommandLineState s;
    return s;
}

// The first argument that starts with the name (letter case ignored), or
// nullptr.
const QString *argumentStartingWith(const QString &name)
{
    // The result points into the stored list, so it must not be kept across setCommandLine or a
    // reset. With duplicates the earliest argument wins.
    for (const QString &a : st().args) {
        if (a.startsWith(name, Qt::CaseInsensitive))
            return &a;
    }
    return nullptr;
}

} // namespace

void setCommandLine(const QStringList &args)
{
    st().args = args;
}

QString commandLine()
{
    // Argument boundaries are lost here: a path with a blank cannot be told from two arguments.
    return st().args.join(QLatin1Char(' '));
}

QStringList commandLineArgs()
{
    return st().args;
}

QStringList argumentsWithoutServerSwitches()
{
    QStringList out;
    for (const QString &a : st().args) {
        if (a.compare(QLatin1String("/ORACLE"), Qt::CaseInsensitive) != 0
            && a.compare(QLatin1String("/POSTGRES"), Qt::CaseInsensitive) != 0)
            out.append(a);
    }
    return out;
}

bool hasSwitch(const QString &sw)
{
    return st().args.contains(sw, Qt::CaseInsensitive);
}

bool hasWord(const QString &word)
{
    return st().args.contains(word, Qt::CaseSensitive);
}

qint32 chooseUIMode()
{
    qint32 mode = 0;
    if (const QString *arg = argumentStartingWith(QStringLiteral("/UIMode"))) {
        // The character after the name and its "=" is the mode; the one
        // between is not looked at, and a second digit is not read.
        constexpr int digitIndex = 8;
        // "/UIMode=3" has nine characters with the digit at index 8, while "/UIMode=" has eight
        // and throws. The length test must come first, since at() needs a valid index.
        if (arg->size() <= digitIndex || arg->at(digitIndex) < QLatin1Char('0') ||
            arg->at(digitIndex) > QLatin1Char('9'))
            throw SedimoError::typeMismatch(QStringLiteral("Module1"));
        mode = arg->at(digitIndex).unicode() - '0';
    } else {
        mode = readUIMod();
    }
    // Only a stored mode can be negative, as a digit gives 0 to 9.
    return mode < 0 ? 5 : mode;
}

void applyUIMode(qint32 mode)
{
    CommandLineState &s = st();
    s.uiModeText = QString::number(mode);
    // Clearing first keeps a second call from mixing the flags of two modes.
    s.useUserRights = s.isExtendedMode = s.isLVX = s.isZr = s.isFndStMode = s.isMode4 =
        s.isStandardMode = false;
    setUseFuPu(false);
    switch (mode) {
    case 0:
        s.useUserRights = true;
        setUseFuPu(true);
        s.isLVX = true;
        break;
    // Both modes set the same flags; here only uiModeText still tells them apart.
    case 1:
    case 7:
        s.useUserRights = true;
        s.isExtendedMode = true;
        break;
    case 2:
        s.isZr = true;
        break;
    case 3:
        s.isFndStMode = true;
        break;
    case 4:
        s.isMode4 = true;
        break;
    case 5:
        s.isStandardMode = true;
        break;
    case 6:
        s.useUserRights = true;
        break;
    // Modes such as 8 or 9 end with every flag off, though uiModeText still shows the number.
    default:
        break;
    }
}

QString uiModeText()
{
    return st().uiModeText;
}

bool isLVX()
{
    return st().isLVX;
}
void setIsLVX(bool value)
{
    st().isLVX = value;
}
bool isExtendedMode()
{
    return st().isExtendedMode;
}
void setIsExtendedMode(bool value)
{
    st().isExtendedMode = value;
}
bool isZr()
{
    return st().isZr;
}
void setIsZr(bool value)
{
    st().isZr = value;
}
bool isFndStMode()
{
    return st().isFndStMode;
}
void setIsFndStMode(bool value)
{
    st().isFndStMode = value;
}
bool isMode4()
{
    return st().isMode4;
}
void setIsMode4(bool value)
{
    st().isMode4 = value;
}
bool isStandardMode()
{
    return st().isStandardMode;
}
void setIsStandardMode(bool value)
{
    st().isStandardMode = value;
}
bool useUserRights()
{
    return st().useUserRights;
}
void setUseUserRights(bool value)
{
    st().useUserRights = value;
}

qint32 readDBConn()
{
    const QString stored = Read_INI(QStringLiteral("DB"), QStringLiteral("DBConn"));
    if (stored.compare(QLatin1String("ORACLE"), Qt::CaseInsensitive) == 0)
        return 1;
    // A stored "Postgres" was written by the switch of an earlier start; it
    // means the server database again, not the file database.
    if (stored.compare(QLatin1String("POSTGRES"), Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

bool saveDBConn(const QString &kind)
{
    return Write_INI(QStringLiteral("DB"), QStringLiteral("DBConn"), kind);
}

qint32 chooseDbKind()
{
    qint32 kind = 0;
    // The order of the tests decides, not the order of the arguments: "/ORACLE /JET" gives 0 and
    // stores "Jet". The kind applies to this run even when saving it fails.
    if (hasSwitch(QStringLiteral("/JET"))) {
        kind = 0;
        saveDBConn(QStringLiteral("Jet"));
    } else if (hasSwitch(QStringLiteral("/ORACLE"))) {
        kind = 1;
        saveDBConn(QStringLiteral("Oracle"));
    } else if (hasSwitch(QStringLiteral("/POSTGRES"))) {
        kind = 2;
        saveDBConn(QStringLiteral("Postgres"));
    } else {
        kind = readDBConn();
    }
    setDbKind(kind);
    return kind;
}

bool dbFolderFromCommandLine(QString *folder)
{
    static const QString name = QStringLiteral("/DBFOLDER=");
    const QString *arg = argumentStartingWith(name);
    if (!arg)
        return false;
    // For "/dbfolder= D:/data " this leaves "D:/data", which then becomes "D:/data/". An empty
    // value stays empty, since a lone separator would name the root folder, and the function still
    // returns true.
    QString value = mStringFunctions::trimBlanks(arg->mid(name.size()));
    // The file names are appended to the folder directly.
    if (!value.isEmpty())
        value = mStringFunctions::addBackslash(value);
    // A null pointer just asks whether the argument was given; without the argument, the caller's
    // string is left untouched.
    if (folder)
        *folder = value;
    return true;
}

bool cmdRest()
{
    return st().cmdRest;
}

void setCmdRest(bool value)
{
    st().cmdRest = value;
}

void resetCommandLineForTests()
{
    // The database kind and the settings file keep what earlier calls put there.
    st() = CommandLineState();
    setUseFuPu(false);
    newMADate = false;
    quellenSubfolder.clear();
}

} // namespace Module1
