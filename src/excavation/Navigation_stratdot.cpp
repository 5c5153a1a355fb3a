#include "Navigation_stratdot.h"

#include "mGraphiz.h"
#include "mStrat.h"

#include "core/TextLiterals.h"
#include "core/db/Recordset.h"

#include <QLabel>

namespace Navigation {

namespace {

const QString Q = QStringLiteral("\"");

QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// A feature number as a quoted DOT name: a backslash or quote in it cannot
// end the name.
QString quotedName(const QString &number)
{
    QString text = withoutLineBreaks(number);
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return Q + text + Q;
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
    text += own + QStringLiteral("[color = red];") + kCrLf;
    int field = 1;
    QString record;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const qint32 kind = rs.field(0).toLong();
        const QString number = rs.field(1).toString();
        const QString related = quotedName(number);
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
