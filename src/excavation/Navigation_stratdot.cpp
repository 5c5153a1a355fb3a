#include "Navigation_stratdot.h"

#include "mGraphiz.h"
#include "mStrat.h"

#include "core/TextLiterals.h"
#include "core/db/Recordset.h"

#include <QLabel>
#include <QSet>

namespace Navigation {

namespace {

const QString Q = QStringLiteral("\"");

QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// A feature number as it stands inside a DOT string: a backslash or quote
// in it cannot end the string.
QString inQuotes(const QString &number)
{
    QString text = withoutLineBreaks(number);
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return text;
}

// Graphviz reads a name beginning with "%" as one of its own anonymous ids
// (so "%1" would be drawn as another node, and equal ids merge), and decodes
// entities such as "&amp;" in the label it draws from the name. Such a
// number is therefore named with a leading "&", which no number drawn under
// its own name contains, and given the label that draws it as typed.
bool needsOwnLabel(const QString &number)
{
    return number.startsWith(QLatin1Char('%')) || number.contains(QLatin1Char('&'));
}

// A feature number as a quoted DOT name.
QString quotedName(const QString &number)
{
    const QString prefix = needsOwnLabel(number) ? QStringLiteral("&") : QString();
    return Q + prefix + inQuotes(number) + Q;
}

// An "&" drawn as itself, not as the start of an entity.
QString entitiesKept(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
}

// The label statement a number that needs one gets before its first use;
// "" for every other number and for a number already declared.
QString labelStatement(const QString &number, QSet<QString> &declared)
{
    if (!needsOwnLabel(number) || declared.contains(number))
        return QString();
    declared.insert(number);
    return quotedName(number) + QStringLiteral("[label=") + Q + entitiesKept(inQuotes(number)) +
           Q + QStringLiteral("];") + kCrLf;
}

// A feature number as one field of a record label (inside its quotes): the
// record's own separators are taken literally.
QString recordField(const QString &number)
{
    QString out;
    for (const QChar c : withoutLineBreaks(number)) {
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
        case '|':
        case '<':
        case '>':
            out += QLatin1Char('\\');
            out += c;
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '&':
            out += QStringLiteral("&amp;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString stratDotText(Recordset &rs, const QString &ownNumber)
{
    if (!rs.isOpen() || rs.fieldCount() < 2 || rs.recordCount() == 0)
        return QString();
    const QString own = quotedName(ownNumber);
    // fontsize in Graphviz's own spelling: attribute names are
    // case-sensitive there.
    QString text = QStringLiteral("digraph g { Node [shape=box,fontsize=11,width=.1,height=.1]; "
                                  "ratio=auto") +
                   kCrLf + QStringLiteral("Page = ") + Q + QStringLiteral("100,100") + Q +
                   QStringLiteral(";") + kCrLf;
    QSet<QString> declared;
    text += labelStatement(ownNumber, declared);
    text += own + QStringLiteral("[color = red];") + kCrLf;
    int field = 1;
    QString record;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const qint32 kind = rs.field(0).toLong();
        const QString number = rs.field(1).toString();
        const QString related = quotedName(number);
        if (mStrat::relatedPosition(kind) != mStrat::Position::Same)
            text += labelStatement(number, declared);
        switch (mStrat::relatedPosition(kind)) {
        case mStrat::Position::Above:
            text += related + QStringLiteral(" -> ") + own + QStringLiteral(" [arrowhead=none];") +
                    kCrLf;
            break;
        case mStrat::Position::Below:
            text += own + QStringLiteral(" -> ") + related + QStringLiteral(" [arrowhead=none];") +
                    kCrLf;
            break;
        case mStrat::Position::Same:
            if (field == 1)
                record = own + QStringLiteral("[shape=record,label=") + Q + QStringLiteral("<f0>") +
                         recordField(ownNumber);
            record += QStringLiteral("|<f") + QString::number(field) + QStringLiteral(">") +
                      recordField(number);
            ++field;
            break;
        case mStrat::Position::Level:
            text += related + QStringLiteral("[color = red];") + kCrLf;
            text += QStringLiteral("{rank = same;") + own + QStringLiteral("; ") + related +
                    QStringLiteral(";};") + kCrLf;
            break;
        case mStrat::Position::None:
            break;
        }
    }
    if (!record.isEmpty())
        text += kCrLf + record + Q + QStringLiteral("];") + kCrLf;
    text += QStringLiteral("}");
    return text;
}

void writeStratDot(Recordset &rs, QLabel *picGraphiz, const QString &ownNumber)
{
    struct CloseAtEnd
    {
        Recordset &rs;
        ~CloseAtEnd()
        {
            if (rs.isOpen())
                rs.close();
        }
    } closeAtEnd{rs};
    const QString text = stratDotText(rs, ownNumber);
    if (text.isEmpty())
        return;
    mGraphiz::dotToPicture(text, picGraphiz);
}

} // namespace Navigation
