#include "OpenerStub.h"

#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core_ui/Navigation_opener.h"

OpenerStub::OpenerStub(qint16 doc)
{
    setObjectName(QStringLiteral("stub%1").arg(doc));
    calls() << QStringLiteral("open %1 goto=%2 asg=%3 schnitt=%4 art=%5 neu=%6")
                   .arg(doc)
                   .arg(Navigation::gotoID())
                   .arg(Navigation::aktAsgID())
                   .arg(Navigation::flaecheSchnittID())
                   .arg(Navigation::flaecheArt())
                   .arg(Navigation::gotoNew() ? 1 : 0);
}

QStringList &OpenerStub::calls()
{
    static QStringList c;
    return c;
}

void OpenerStub::standIn(std::initializer_list<const char *> windowClasses)
{
    for (const char *cls : windowClasses)
        Navigation::registerWindow(QLatin1String(cls),
                                   [](qint16 n) { return new OpenerStub(n); });
}

void OpenerStub::KoordinatenFuellen()
{
    calls() << QStringLiteral("KoordinatenFuellen");
}

void OpenerStub::geheZu(qint32 id)
{
    calls() << QStringLiteral("geheZu %1").arg(id);
}

void OpenerStub::GotoBefund(qint32 id)
{
    calls() << QStringLiteral("GotoBefund %1").arg(id);
}

void OpenerStub::GotoFund(qint32 id, bool single, bool restoration)
{
    calls() << QStringLiteral("GotoFund %1 %2 %3").arg(id).arg(single).arg(restoration);
}

void OpenerStub::geheVonSuche(qint32 id)
{
    calls() << QStringLiteral("geheVonSuche %1").arg(id);
}

#include "moc_OpenerStub.cpp"
