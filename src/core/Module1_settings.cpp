/*
 * Turns the texts stored in an INI file into typed values and back. Getters go through readKey to
 * Read_INI, savers through writeKey or writeEntries, so both ways end in an IniFile call inside a
 * step of the error reporter. Number conversions share one strict parser; its failure becomes a
 * SedimoError, which a getter either lets out or replaces by its default. The load functions hand
 * the converted values to the running state of Module1 and Navigation, and some savers take their
 * value from there when they are given 0. The caption hook is the only state kept here that
 * changes, and it must be set before saveLastState can store anything.
 */
#include "Module1_settings.h"

#include "ErrPtnr.h"
#include "FieldValue.h"
#include "IniFile.h"
#include "Module1_state.h"
#include "Navigation_values.h"
#include "SedimoError.h"
#include "mACAD_state.h"
#include "mHelper.h"

#include <QLocale>
#include <cmath>

namespace {

const QString kModule = QStringLiteral("Module1");

// A local static exists from its first use, whatever the order in which other static objects are
// built. The setter and saveLastState both work on this one object through the reference.
Module1::ActiveChildCaptionHook &activeChildCaptionHook()
{
    static Module1::ActiveChildCaptionHook hook;
    return hook;
}

// The program's number form: German, without digit grouping on output and
// refusing grouped input, so that "1.234" is an error rather than 1234.
const QLocale &programLocale()
{
    // The number options can only be set on a changeable object, so the locale is built in a
    // lambda and is constant afterwards.
    static const QLocale locale = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return l;
    }();
    return locale;
}

// "12,5" gives 12.5. The finite test keeps NaN out, which toWhole's range check would let through,
// since NaN is neither below min nor above max.
bool parseGermanNumber(const QString &text, double &d)
{
    bool ok = false;
    d = programLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(d);
}

// The throwing form of the parser. Empty text fails too, so callers that allow a missing value
// must test for it first.
double toDouble(const QString &text)
{
    double d = 0;
    if (!parseGermanNumber(text, d))
        throw SedimoError::typeMismatch(kModule);
    return d;
}

// Whole-number conversion: ties to even, range checked after rounding.
qint64 toWhole(const QString &text, qint64 min, qint64 max)
{
    // "2,5" gives 2 and "3,5" gives 4. For 16 bits "32767,4" still fits, while "32767,5" rounds to
    // 32768 and overflows.
    const double r = std::nearbyint(toDouble(text));
    if (r < double(min) || r > double(max))
        throw SedimoError::overflow(kModule);
    return qint64(r);
}

qint16 toInt16(const QString &text)
{
    return qint16(toWhole(text, -32768, 32767));
}

qint32 toInt32(const QString &text)
{
    return qint32(toWhole(text, -2147483647LL - 1, 2147483647LL));
}

// Text to truth value: the words in English or German, any case, or a
// number where non-zero is true.
bool toBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0)
        return false;
    return toDouble(t) != 0;
}

QString numberText(qint64 n)
{
    return QString::number(n);
}

QString fractionText(double d)
{
    // 15 significant digits bring a decimal fraction back unchanged without showing binary
    // residue: 0.1 is written as "0,1".
    return programLocale().toString(d, 'g', 15);
}

// The missing-value rule of the getters: empty, or a text equal to 0.
bool isMissing(const QString &value)
{
    // With false as second argument a zero counts as empty; getStammZeit passes true because there
    // 0 is a real value.
    return Navigation::isEmptyValue(FieldValue(value), false);
}

QString readKey(const char *section, const char *key)
{
    return Module1::Read_INI(QLatin1String(section), QLatin1String(key));
}

bool writeKey(const char *section, const char *key, const QString &value)
{
    return Module1::Write_INI(QLatin1String(section), QLatin1String(key), value);
}

// A whole number with a default for a missing or unconvertible value.
qint16 int16OrDefault(const char *section, const char *key, qint16 def)
{
    // A stored "0" takes the default as well, because isMissing is asked first. "abc" (mismatch)
    // and "40000" (overflow) reach it through the catch.
    const QString v = readKey(section, key);
    if (isMissing(v))
        return def;
    try {
        return toInt16(v);
    } catch (const SedimoError &) {
        return def;
    }
}

} // namespace

namespace Module1 {

QString settingsFilePath()
{
    return mHelper::dataFolderBs() + QLatin1String("Settings.ini");
}

QString Read_INI(const QString &section, const QString &key, const QString &file)
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Function Read_INI(section As String, key As "
                                                 "String, Optional file As String) As String"));
    // Declared outside the step, so that a failed read still leaves an empty text to return, which
    // the getters treat as missing.
    QString result;
    scope.step([&] {
        result = IniFile(file.isEmpty() ? settingsFilePath() : file).read(section, key);
    });
    return result;
}

namespace {
// Write_INI for several entries of one section, in one rewrite of the file.
bool writeEntries(const QString &section, const QList<std::pair<QString, QString>> &entries,
                  const QString &file)
{
    // Registered under the signature of Write_INI, so an error report names that function also
    // when saveLastPos comes here directly.
    ErrPtnr::Scope scope(kModule,
                         QStringLiteral("Function Write_INI(section As String, key As String, "
                                        "value As String, Optional file As String) As Boolean"));
    bool ok = false;
    scope.step([&] {
        IniFile ini(file.isEmpty() ? settingsFilePath() : file);
        ok = ini.write(section, entries);
    });
    return ok;
}
} // namespace

bool Write_INI(const QString &section, const QString &key, const QString &value,
               const QString &file)
{
    return writeEntries(section, {{key, value}}, file);
}

qint16 readUIMod()
{
    const QString v = readKey("UserData", "UIMod");
    // Only an empty text is tested here, not isMissing: a stored 0 is a mode of its own and must
    // not become -1. Text that is no number throws.
    if (v.isEmpty())
        return -1;
    const qint16 mode = toInt16(v);
    return mode < 0 ? qint16(-1) : mode;
}

bool getDateAutoInsert()
{
    // The text is never converted, so no stored value can make this getter throw.
    return !isMissing(readKey("UserData", "DateAutoInsert"));
}

qint16 getDaysToKeepProt()
{
    return int16OrDefault("UserData", "DaysToKeepProt", 60);
}

qint16 getMaxBackup()
{
    // A stored 0 is the user's "never prune", not a missing value: the
    // backups the user asked to keep must not go.
    const QString v = readKey("UserData", "MaxBackup");
    // int16OrDefault cannot serve here, as it would turn the stored 0 into 30.
    if (v.isEmpty())
        return 30;
    try {
        return toInt16(v);
    } catch (const SedimoError &) {
        return 30;
    }
}

qint16 getOSSymbSize()
{
    const QString v = readKey("UserData", "OSSymbSize");
    double d = 0;
    // The parser is tried first so that a text without a number gives 18 instead of an error. A
    // number outside 16 bits, such as 40000, still throws in toInt16.
    if (v.isEmpty() || !parseGermanNumber(v, d))
        return 18;
    return toInt16(v);
}

bool getWriteMetaDataToPic()
{
    return !isMissing(readKey("UserData", "WriteMetaDataToPic"));
}

qint16 getNoCompress()
{
    const QString v = readKey("Settings", "NoCompress");
    return isMissing(v) ? qint16(0) : toInt16(v);
}

bool getSaveBackup()
{
    const QString v = readKey("Oracle", "SaveBackup");
    // The empty test must come first, since toInt16 throws on empty text. The value is rounded
    // before the comparison: "1,2" is on, "2" is off.
    return !v.isEmpty() && toInt16(v) == 1;
}

QString getCadProgName()
{
    const QString v = readKey("CADProg", "Name");
    return isMissing(v) ? QStringLiteral("AutoCAD") : v;
}

qint32 getLastUser()
{
    const QString v = readKey("LastUser", "UserNr");
    // A stored 0 also gives -1; saveLastUser therefore never writes a 0.
    return isMissing(v) ? -1 : toInt32(v);
}

QString getLastState()
{
    const QString v = readKey("LastState", "FuPuAd");
    return isMissing(v) ? QStringLiteral("Sedimo") : v;
}

bool getSearchInfo()
{
    const QString v = readKey("ShowMsg", "searchInfo");
    // A stored 0 counts as missing and reads as on. Off needs the word "False" or "Falsch", which
    // is why saveSearchInfo writes words and not numbers.
    return toBool(isMissing(v) ? QStringLiteral("1") : v);
}

qint16 getStammZeit(const QString &period)
{
    const QString v = Read_INI(QStringLiteral("StammZeit"), period);
    return Navigation::isEmptyValue(FieldValue(v), true) ? qint16(1) : toInt16(v);
}

void getLastPos(double &x, double &y, double &zoom)
{
    const QString vx = readKey("LastPos", "X");
    const QString vy = readKey("LastPos", "Y");
    const QString vz = readKey("LastPos", "Zoom");
    // Each value falls back on its own, and a stored zoom of 0 becomes 50. A text that cannot be
    // converted throws here, when the values before it are already assigned.
    x = isMissing(vx) ? 0.0 : toDouble(vx);
    y = isMissing(vy) ? 0.0 : toDouble(vy);
    zoom = isMissing(vz) ? 50.0 : toDouble(vz);
}

bool loadModus()
{
    const QString v = readKey("UserData", "Modus");
    // 0 counts as missing, so a stored "0" runs as mode 1.
    const qint16 mode = isMissing(v) ? qint16(1) : toInt16(v);
    setModus(mode);
    // Modes 2 and 3 share their captions. Another mode is still set, but both captions keep what
    // they held before.
    switch (mode) {
    case 1:
        setCaptionVerbleib(QStringLiteral("Verbleib"));
        setCaptionLiteratur(QStringLiteral("Literatur"));
        break;
    case 2:
    case 3:
        setCaptionVerbleib(QStringLiteral("Zustand"));
        setCaptionLiteratur(QStringLiteral("Literatur"));
        break;
    default:
        break;
    }
    return true;
}

bool loadBefundklammern()
{
    const QString v = readKey("UserData", "Befundklammern");
    bool on = false;
    if (!isMissing(v)) {
        try {
            on = toBool(v);
        } catch (const SedimoError &) {
            on = false;
        }
    }
    setBefundklammern(on);
    return true;
}

bool loadFieldColors()
{
    // The first start shows light text on dark red and stores dark text on
    // light grey for every later start, until the user picks colours.
    const QString fore = readKey("Colors", "SchriftAn");
    // 0 lands in the default branch as well, which agrees with saveFieldColors: it never writes a
    // 0.
    if (isMissing(fore)) {
        Navigation::setLockedForeColor(rgb(245, 245, 245));
        saveFieldColors(rgb(45, 5, 5), 0, 0, 0);
    } else {
        Navigation::setLockedForeColor(toInt32(fore));
    }
    const QString back = readKey("Colors", "HintergrundAn");
    if (isMissing(back)) {
        Navigation::setLockedBackColor(rgb(131, 61, 65));
        saveFieldColors(0, rgb(230, 230, 230), 0, 0);
    } else {
        Navigation::setLockedBackColor(toInt32(back));
    }
    // The unlocked pair is fixed and not read from the file. In the save call below, the three
    // zeros leave the other colour keys alone.
    Navigation::setUnlockedForeColor(0);
    Navigation::setUnlockedBackColor(Navigation::SysColorWindowBackground);
    saveFieldColors(0, 0, 0, Navigation::SysColorWindowBackground);
    return true;
}

bool loadLastAsg()
{
    const QString v = readKey("LastAsg", "AsgNr");
    // 0 means no current excavation; saveLastAsg refuses to store it.
    Navigation::setAktAsgID(isMissing(v) ? 0 : toInt32(v));
    return true;
}

bool loadLastFndSt()
{
    const QString v = readKey("LastFndSt", "FndStNr");
    Navigation::setAktFndStID(isMissing(v) ? 0 : toInt32(v));
    return true;
}

bool saveModus(qint32 mode)
{
    // 0 asks for the running mode, and when that is 0 too nothing is written. Only the file
    // changes here: the running mode stays until loadModus reads the key again.
    if (mode == 0)
        mode = modus();
    if (mode == 0)
        return false;
    return writeKey("UserData", "Modus", numberText(mode));
}

bool saveDateAutoInsert(qint32 value)
{
    return writeKey("UserData", "DateAutoInsert", numberText(value));
}

bool saveFieldColors(qint32 lockedFore, qint32 lockedBack, qint32 normalFore, qint32 normalBack)
{
    // 0 means "leave as it is", so pure black cannot be stored.
    const std::pair<const char *, qint32> colors[] = {
        {"SchriftAn", lockedFore},
        {"HintergrundAn", lockedBack},
        {"SchriftAus", normalFore},
        {"HintergrundAus", normalBack},
    };
    bool ok = true;
    // A failed write does not end the loop; the remaining colours are still tried, and the result
    // is false if one of them failed.
    for (const auto &[key, color] : colors) {
        if (color != 0 && !writeKey("Colors", key, numberText(color)))
            ok = false;
    }
    return ok;
}

bool saveSaveBackup(qint16 value)
{
    return writeKey("Oracle", "SaveBackup", numberText(value));
}

bool saveCadProg(const QString &name)
{
    // The driven program and the stored name must agree, also for a missing
    // name, which stands for AutoCAD.
    const QString effective = isMissing(name) ? QStringLiteral("AutoCAD") : name;
    // The comparison is exact, case included: any name other than "AutoCAD" selects NanoCAD. The
    // program is switched before the write, so it stays switched even when the write fails.
    mACAD::setCadProgID(effective == QLatin1String("AutoCAD")
                            ? QStringLiteral("AutoCAD.Application")
                            : QStringLiteral("NanoCAD.Application"));
    return writeKey("CadProg", "Name", effective);
}

bool saveLastAsg(qint32 asgID)
{
    if (asgID == 0)
        asgID = Navigation::aktAsgID();
    if (asgID == 0)
        return false;
    return writeKey("LastAsg", "AsgNr", numberText(asgID));
}

bool saveLastFndSt(qint32 fndStID)
{
    // The same fallback as in saveLastAsg: the current find spot stands in for 0, and without one
    // the stored number is kept.
    if (fndStID == 0)
        fndStID = Navigation::aktFndStID();
    if (fndStID == 0)
        return false;
    return writeKey("LastFndSt", "FndStNr", numberText(fndStID));
}

bool saveLastUser(qint32 userID)
{
    // A stored 0 would be read back by getLastUser as missing (-1).
    return writeKey("LastUser", "UserNr", numberText(userID == 0 ? 1 : userID));
}

// The fractions are written with a decimal comma, the form getLastPos can parse; a point would
// make it throw.
bool saveLastPos(double x, double y, double zoom)
{
    // Saved at every redraw of the map: the three keys in one rewrite of the
    // file.
    return writeEntries(QStringLiteral("LastPos"),
                        {{QStringLiteral("X"), fractionText(x)},
                         {QStringLiteral("Y"), fractionText(y)},
                         {QStringLiteral("Zoom"), fractionText(zoom)}},
                        QString());
}

bool saveLastState()
{
    const ActiveChildCaptionHook &hook = activeChildCaptionHook();
    QString caption;
    // The hook is tested before the call because calling an empty std::function throws. The call
    // itself fills the caption.
    if (!hook || !hook(caption))
        return false;
    // "frmFuPu" contains "FuPu" and is stored as "FuPu"; another child window gives "Sedimo".
    return writeKey("LastState", "FuPuAd",
                    caption.contains(QLatin1String("FuPu"), Qt::CaseSensitive)
                        ? QStringLiteral("FuPu")
                        : QStringLiteral("Sedimo"));
}

bool saveSearchInfo(bool show)
{
    return writeKey("ShowMsg", "searchInfo",
                    show ? QStringLiteral("True") : QStringLiteral("False"));
}

bool saveStammZeit(const QString &period, qint16 value)
{
    if (period.isEmpty())
        return false;
    return Write_INI(QStringLiteral("StammZeit"), period, numberText(value));
}

void setActiveChildCaptionHook(ActiveChildCaptionHook hook)
{
    // Replaces an earlier hook. Passing an empty function removes it, and saveLastState then
    // returns false.
    activeChildCaptionHook() = std::move(hook);
}

} // namespace Module1
