#pragma once

#include "StammFixture.h"

#include "core_ui/DataCombo.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonObject>
#include <QPushButton>
#include <QWidget>

// Window tests of the master-data editors: controls by name, the rows a
// list shows, and the last message shown.
class StammWindowFixture : public StammFixture
{
protected:
    template <typename T = QWidget> static T *child(QWidget *w, const QString &name)
    {
        T *c = w->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static DataCombo *dc(QWidget *w, const char *name)
    {
        return child<DataCombo>(w, QString::fromLatin1(name));
    }
    static QPushButton *btn(QWidget *w, const char *name)
    {
        return child<QPushButton>(w, QString::fromLatin1(name));
    }
    static QCheckBox *chk(QWidget *w, const char *name)
    {
        return child<QCheckBox>(w, QString::fromLatin1(name));
    }
    static QStringList rows(DataCombo *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // The names of the controls among the given that a user can see and
    // use: shown, enabled and inside their frame.
    static QStringList usable(QWidget *w, const QStringList &names)
    {
        QStringList out;
        for (const QString &n : names) {
            auto *b = w->findChild<QWidget *>(n);
            if (b && b->isEnabled() && seen(w, b))
                out << n;
        }
        return out;
    }
    static bool seen(QWidget *window, QWidget *c)
    {
        if (!c->isVisibleTo(window))
            return false;
        for (QWidget *p = c; p && p != window; p = p->parentWidget())
            if (!QRect(QPoint(0, 0), p->parentWidget()->size()).contains(p->geometry().center()))
                return false;
        return true;
    }
    // Every level button of both editors.
    static QStringList allLevelButtons()
    {
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out += levelButtons(i);
        return out;
    }
    static QStringList levelButtons(int level)
    {
        QStringList out;
        for (const char *n : {"btnFndNeu", "btnEditFnd", "btnLoeschenFndMat", "btnHoch",
                              "btnRunter", "cmdSort", "btnListeEinlesen"})
            out << QString::fromLatin1(n) + QLatin1Char('(') + QString::number(level) +
                       QLatin1Char(')');
        return out;
    }
    QString lastMessage() const
    {
        const auto &t = dialogs().transcript();
        return t.isEmpty() ? QString() : t.last().value(QStringLiteral("text")).toString();
    }
    QString lastTitle() const
    {
        const auto &t = dialogs().transcript();
        return t.isEmpty() ? QString() : t.last().value(QStringLiteral("title")).toString();
    }
    // Writes a list file into the data folder and returns its path.
    QString listFile(const QByteArray &content)
    {
        const QString path = dataPath(QStringLiteral("liste.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }
    // Saves a picture of the window when SEDIMO_SHOT_DIR is set.
    static void shot(QWidget *w, const QString &name)
    {
        const QString dir = qEnvironmentVariable("SEDIMO_SHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};
