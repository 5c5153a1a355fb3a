#include "mHelper_ui.h"

#include "DialogService.h"
#include "mHelper.h"

#include <QAbstractItemView>
#include <QColor>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QUrl>

#include <set>

namespace mHelper {
namespace {

QString &helpFolderValue()
{
    static QString f;
    return f;
}

// The rule of the guard on any text box: get and set stand for the box's text.
template <typename Get, typename Set>
bool guardTextLength(Get getText, Set setText, const QString &label, qint16 maxLen,
                     bool warnOnly, QObject *owner)
{
    const QString text = getText();
    if (text.size() <= maxLen || !modOracle())
        return true;
    const QString max = QString::number(maxLen);
    if (warnOnly) {
        DialogService::msgBox(label + QStringLiteral(" ist länger als ") + max
                                  + QStringLiteral(" Zeichen. \r\nDer Text wird beim Speichern auf ")
                                  + max + QStringLiteral(" Zeichen gekürzt."),
                              MsgStyle::OKOnly, QString(), owner);
    } else {
        setText(text.left(maxLen));
        DialogService::msgBox(label + QStringLiteral(" ist länger als ") + max
                                  + QStringLiteral(" Zeichen und wird daher gekürzt."),
                              MsgStyle::OKOnly, QString(), owner);
    }
    return false;
}

// Opens a page of the help folder when it is there; "#anchor" is kept.
void openHelpPage(const QString &page)
{
    QString file = page;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString fragment;
    const qsizetype hash = file.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        fragment = file.mid(hash + 1);
        file.truncate(hash);
    }
    const QString path = QDir(helpFolder()).filePath(file);
    if (!QFileInfo(path).isFile()) {
        DialogService::msgBox(QStringLiteral("Die Hilfe ist nicht installiert:\r\n") + path,
                              MsgStyle::OKOnly | MsgStyle::Information);
        return;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    QDesktopServices::openUrl(url);
}

} // namespace

bool checkTextLength(QLineEdit *textBox, const QString &label, qint16 maxLen, bool warnOnly)
{
    return guardTextLength([textBox] { return textBox->text(); },
                           [textBox](const QString &t) { textBox->setText(t); }, label, maxLen,
                           warnOnly, textBox->window());
}

bool checkTextLengthU(QPlainTextEdit *textBox, const QString &label, qint16 maxLen, bool warnOnly)
{
    return guardTextLength([textBox] { return textBox->toPlainText(); },
                           [textBox](const QString &t) { textBox->setPlainText(t); }, label,
                           maxLen, warnOnly, textBox->window());
}

void setCtlBackColor(QWidget *ctl, const QColor &color)
{
    if (!ctl)
        return;
    QPalette p = ctl->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);
    ctl->setPalette(p);
    ctl->setAutoFillBackground(true);
}

void setCtlBackColor(QWidget *ctl, qint64 bgrColor)
{
    setCtlBackColor(ctl, QColor(int(bgrColor & 0xFF), int((bgrColor >> 8) & 0xFF),
                                int((bgrColor >> 16) & 0xFF)));
}

qint32 getSelectedListItems(QAbstractItemView *list, ValueTable &table, int fromColumn,
                            int toColumn)
{
    table.clear();
    try {
        if (!list || !list->model() || !list->selectionModel())
            return -1;
        const QAbstractItemModel *model = list->model();
        const QModelIndex root = list->rootIndex();
        std::set<int> rows; // list order
        const QModelIndexList selected = list->selectionModel()->selectedIndexes();
        for (const QModelIndex &i : selected)
            if (i.parent() == root)
                rows.insert(i.row());
        if (rows.empty())
            return 0;
        const int columns = model->columnCount(root);
        if (toColumn == -1)
            toColumn = columns - 1;
        if (fromColumn < 0 || toColumn >= columns || fromColumn > toColumn)
            return -1;
        table.resize(fromColumn, toColumn, 1, int(rows.size()));
        int r = 1;
        for (const int row : rows) {
            for (int c = fromColumn; c <= toColumn; ++c)
                table.at(c, r) = model->index(row, c, root).data(Qt::DisplayRole).toString().left(199);
            ++r;
        }
        return int(rows.size());
    } catch (const std::exception &) {
        table.clear();
        return -1;
    }
}

void showDesktopSnapshot(QLabel *box, bool show)
{
    if (!box)
        return;
    if (!show) {
        box->hide();
        return;
    }
    QScreen *screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect g = screen->geometry();
    if (QWidget *parent = box->parentWidget())
        box->setGeometry(QRect(parent->mapFromGlobal(g.topLeft()), g.size()));
    else
        box->setGeometry(g);
    QCoreApplication::processEvents();
    box->setScaledContents(false);
    box->setPixmap(screen->grabWindow(0, 0, 0, g.width(), g.height()));
    box->show();
    box->raise();
}

QString helpFolder()
{
    if (helpFolderValue().isEmpty())
        return QDir::cleanPath(QCoreApplication::applicationDirPath()
                               + QStringLiteral("/../share/sedimo/help"));
    return helpFolderValue();
}

void setHelpFolder(const QString &folder)
{
    helpFolderValue() = folder;
}

void showHelp(const QString &topic)
{
    openHelpPage(topic.isEmpty() ? QStringLiteral("index.html") : topic);
}

void showHelpSearch()
{
    openHelpPage(QStringLiteral("search.html"));
}

void closeHelp()
{
    QCoreApplication::processEvents();
}

} // namespace mHelper
