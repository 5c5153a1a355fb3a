/*
 * Turns dialog requests into JSON objects and collects them in memory and, when a path is set, as
 * lines in a file. The static builders share entry() for the common fields and leave the answer
 * out. The finished object goes to record(), which fills in what is missing, stores it and appends
 * it to the file. fontText() and parseFont() are the two directions of one text form for fonts.
 */
#include "DialogTranscript.h"

#include "DialogService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <cstdio>

namespace {

QJsonObject entry(const QString &kind, const QString &title, const QString &text,
                  const QJsonArray &buttons = {})
{
    return QJsonObject{{QStringLiteral("kind"), kind},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("text"), text},
                       {QStringLiteral("buttons"), buttons}};
}

// Captions are stored without their shortcut marks: "&Ja" becomes "Ja".
QString withoutAmpersand(QString s)
{
    s.remove(QLatin1Char('&'));
    return s;
}

} // namespace

// The entry is taken by value, so the fields filled in here do not show up in the caller's object.
void DialogTranscript::record(QJsonObject e, bool unscripted)
{
    // Every entry carries the five fields, whoever built it.
    for (const QString &key :
         {QStringLiteral("kind"), QStringLiteral("title"), QStringLiteral("text")})
        if (!e.contains(key))
            e.insert(key, QString());
    if (!e.contains(QStringLiteral("buttons")))
        e.insert(QStringLiteral("buttons"), QJsonArray());
    // An entry handed over without an answer counts as cancelled, so a real answer has to be
    // inserted before record() is called.
    if (!e.contains(QStringLiteral("answer")))
        e.insert(QStringLiteral("answer"), cancelText());
    if (unscripted)
        e.insert(QStringLiteral("unscripted"), true);
    // The memory list comes first: an entry whose line cannot be written is still returned by
    // entries().
    m_entries.append(e);
    if (m_file.isEmpty())
        return;
    // Opened per entry and appended, so the file is complete even when the
    // program ends abruptly afterwards.
    QFile f(m_file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        std::fprintf(stderr, "sedimo: dialog transcript %s cannot be written\n",
                     m_file.toLocal8Bit().constData());
        return;
    }
    // Compact JSON contains no raw line break, and one inside a text is escaped, so each entry
    // takes exactly one line.
    f.write(QJsonDocument(e).toJson(QJsonDocument::Compact));
    f.write("\n");
}

QJsonObject DialogTranscript::messageEntry(const MessageRequest &r)
{
    QJsonArray captions;
    for (const MsgButton &b : r.buttons)
        captions.append(withoutAmpersand(b.caption));
    QJsonObject e = entry(QStringLiteral("msgbox"), r.title, r.text, captions);
    e.insert(QStringLiteral("icon"), iconName(r.icon));
    return e;
}

QString DialogTranscript::iconName(int style)
{
    // Only bits 4 to 6 choose the icon and the rest of the style is ignored: 0x24 is looked up as
    // 0x20.
    switch (style & 0x70) {
    case MsgStyle::Critical:
        return QStringLiteral("critical");
    case MsgStyle::Question:
        return QStringLiteral("question");
    case MsgStyle::Exclamation:
        return QStringLiteral("warning");
    case MsgStyle::Information:
        return QStringLiteral("information");
    default:
        return QStringLiteral("none");
    }
}

QJsonObject DialogTranscript::inputEntry(const InputRequest &r)
{
    // An empty caption is recorded as the German default. The order is OK, Cancel, then Help only
    // when that button is visible.
    QJsonArray captions{r.captionOK.isEmpty() ? QStringLiteral("OK") : r.captionOK,
                        r.captionCancel.isEmpty() ? QStringLiteral("Abbrechen") : r.captionCancel};
    if (r.helpVisible)
        captions.append(r.captionHelp.isEmpty() ? QStringLiteral("Hilfe") : r.captionHelp);
    QJsonObject e = entry(QStringLiteral("input"), r.title, r.prompt, captions);
    // A password preset is never written down.
    e.insert(QStringLiteral("default"), r.masked ? QString() : r.defaultText);
    return e;
}

QJsonObject DialogTranscript::fileEntry(const QString &kind, const FileRequest &r)
{
    // The text field holds the folder. File name and filter are added only when set, so a reader
    // must take a missing key as empty.
    QJsonObject e = entry(kind, r.title, r.folder);
    if (!r.fileName.isEmpty())
        e.insert(QStringLiteral("fileName"), r.fileName);
    if (!r.filter.isEmpty())
        e.insert(QStringLiteral("filter"), r.filter);
    return e;
}

QJsonObject DialogTranscript::colorEntry(const QString &title)
{
    return entry(QStringLiteral("color"), title, QString());
}

QJsonObject DialogTranscript::fontEntry(const FontRequest &r)
{
    // The text is the font the dialog opened with.
    return entry(QStringLiteral("font"), r.title, fontText(r.initial));
}

QString DialogTranscript::fontText(const FontChoice &f)
{
    QString effects;
    if (f.bold)
        effects += QLatin1Char('b');
    if (f.italic)
        effects += QLatin1Char('i');
    if (f.strikeThru)
        effects += QLatin1Char('s');
    if (f.underline)
        effects += QLatin1Char('u');
    // The colour value keeps red in its lowest byte, the text puts red first, so the outer bytes
    // are swapped: 0x123456 is written as #563412. Bits above the third byte are dropped.
    const qint64 rgb = ((f.color & 0xff) << 16) | (f.color & 0xff00) | ((f.color >> 16) & 0xff);
    // Without effects the third field stays empty but keeps its bar, as in "Arial|12||#000000", so
    // the colour is still the fourth part.
    return f.name + QLatin1Char('|') + QString::number(f.size) + QLatin1Char('|') + effects +
           QStringLiteral("|#") + QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// Works on a local choice and assigns *f only at the end, so a rejected text leaves the caller's
// font untouched.
bool DialogTranscript::parseFont(const QString &text, FontChoice *f)
{
    // Name and size are required, effects and colour may be missing: "Arial|12" is enough.
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() < 2 || parts.size() > 4)
        return false;
    FontChoice c;
    c.name = parts.at(0).trimmed();
    bool ok = false;
    c.size = parts.at(1).trimmed().toDouble(&ok);
    if (c.name.isEmpty() || !ok || c.size <= 0)
        return false;
    // value(2) is empty when the part is missing, so no effect is set. Letters may come in either
    // case and any order.
    for (const QChar e : parts.value(2).trimmed()) {
        switch (e.toLower().unicode()) {
        case 'b':
            c.bold = true;
            break;
        case 'i':
            c.italic = true;
            break;
        case 's':
            c.strikeThru = true;
            break;
        case 'u':
            c.underline = true;
            break;
        default:
            return false;
        }
    }
    // A missing or empty colour keeps the default of a new FontChoice.
    const QString colour = parts.value(3).trimmed();
    if (!colour.isEmpty()) {
        if (colour.size() != 7 || !colour.startsWith(QLatin1Char('#')))
            return false;
        const qint64 rgb = colour.mid(1).toLongLong(&ok, 16);
        if (!ok)
            return false;
        // Swaps red and blue back, the reverse of fontText(): #ff0000 becomes 0x0000ff.
        c.color = ((rgb >> 16) & 0xff) | (rgb & 0xff00) | ((rgb & 0xff) << 16);
    }
    *f = c;
    return true;
}

QJsonObject DialogTranscript::menuEntry(const MenuRequest &r)
{
    // The object names of the menu entries stand in the buttons field, in menu order.
    QJsonArray names;
    for (const MenuEntry &m : r.entries)
        names.append(m.objectName);
    return entry(QStringLiteral("menu"), r.objectName, QString(), names);
}

QJsonObject DialogTranscript::dialogEntry(const QObject *dialog)
{
    // The title is read as a property, so a plain QObject pointer is enough. A null dialog, or one
    // without that property, gives an empty title.
    const QString name = dialog ? dialog->objectName() : QString();
    const QString title = dialog ? dialog->property("windowTitle").toString() : QString();
    return entry(QStringLiteral("dialog"), title, name);
}

QJsonObject DialogTranscript::errorEntry(const ErrPtnr::ErrorReport &r)
{
    QJsonObject e = entry(QStringLiteral("error"), r.windowTitle, r.text1);
    e.insert(QStringLiteral("module"), r.modul);
    e.insert(QStringLiteral("procedure"), r.proc);
    return e;
}

QString DialogTranscript::inputAnswerText(const InputRequest &r, const InputAnswer &a)
{
    // Cancelling is checked before masking, so a cancelled password box reads "<cancel>" and not
    // "<masked>".
    if (a.cancelled)
        return cancelText();
    return r.masked ? QStringLiteral("<masked>") : a.text;
}
