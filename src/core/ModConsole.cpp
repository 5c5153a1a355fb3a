/*
 * Puts the command-line help together from fixed German text and hands it to DialogService::msgBox
 * as one string. The list is written by hand and not derived from the code that evaluates
 * switches, so a changed switch has to be changed here too.
 */
#include "ModConsole.h"

#include "DialogService.h"

#include <QStringList>

namespace ModConsole {

void showConsoleHelp()
{
    const QString stars(57, QLatin1Char('*'));
    // Tabs set the columns, so a longer or shorter text may need another number of tabs before its
    // closing star.
    const QStringList lines{
        stars,
        QStringLiteral("* sedimo.exe /bfn  \t-> \tBefundformular starten \t*"),
        QStringLiteral("* sedimo.exe /fnd  \t-> \tFundformular starten \t*"),
        QStringLiteral("* sedimo.exe /ql   \t-> \tQuellenformular starten \t*"),
        QStringLiteral("* sedimo.exe /fs   \t-> \tFundsuchen starten \t*"),
        QStringLiteral("* sedimo.exe /bs   \t-> \tBefundsuchen starten \t*"),
        QStringLiteral("* sedimo.exe /qs   \t-> \tQuellesuchen starten \t*"),
        QStringLiteral("* sedimo.exe /bild \t-> \tBildanzeige starten \t\t*"),
        QStringLiteral("* sedimo.exe /baus \t-> \tBefundausgabe starten \t*"),
        QStringLiteral("* sedimo.exe /faus \t-> \tFundausgabe starten \t*"),
        QStringLiteral("* sedimo.exe [/option] /DBName -> \tDB starten  \t\t*"),
        stars,
    };
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    DialogService::msgBox(text, MsgStyle::OKOnly, programTitle());
}

} // namespace ModConsole
