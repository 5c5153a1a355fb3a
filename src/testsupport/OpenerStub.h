#pragma once

#include <QStringList>
#include <QWidget>
#include <initializer_list>

// Stands in for a record window that the window opener makes: records its
// opening with the hand-over values, and the public procedures called on it.
class OpenerStub : public QWidget
{
    Q_OBJECT
public:
    explicit OpenerStub(qint16 doc);

    // What the stubs were asked, in order: "open <document> goto=<id>
    // asg=<excavation> schnitt=<trench> art=<area kind> neu=<0|1>", then
    // "geheZu <id>", "GotoBefund <id>", "GotoFund <id> <single> <restoration>",
    // "geheVonSuche <id>".
    static QStringList &calls();
    // The opener makes stubs in place of the windows of these classes,
    // until it is reset.
    static void standIn(std::initializer_list<const char *> windowClasses);

    Q_INVOKABLE void geheZu(qint32 id);
    Q_INVOKABLE void GotoBefund(qint32 id);
    Q_INVOKABLE void GotoFund(qint32 id, bool single, bool restoration);
    Q_INVOKABLE void geheVonSuche(qint32 id);
    // Recorded as "KoordinatenFuellen".
    Q_INVOKABLE void KoordinatenFuellen();
};
