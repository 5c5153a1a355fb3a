/*
 * Helpers for windows: they limit text lengths, colour controls, turn the selected rows of a list
 * into a table and that table into copyable text, cover the screen with a still picture, and open
 * help pages. Both text checks run through one guard template that reaches the box through a pair
 * of lambdas. Both ways into the help end in openHelpPage, which asks helpFolder() for the folder;
 * that folder is state shared by the whole process, so a new value counts from the next page
 * opened.
 */
#include "mHelper_ui.h"

#include "core/DialogService.h"
#include "core/mHelper.h"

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

#include <algorithm>
#include <set>

namespace mHelper {
namespace {

// A function-local static is built on first use, so it is ready even for callers that run during
// static initialisation. Empty means that no folder was set.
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
    // modOracle() is asked only once the text is too long. The length counts UTF-16 units, so a
    // character outside the basic plane counts as two.
    if (text.size() <= maxLen || !modOracle())
        return true;
    const QString max = QString::number(maxLen);
    if (warnOnly) {
        DialogService::msgBox(label + QStringLiteral(" ist länger als ") + max
                                  + QStringLiteral(" Zeichen. \r\nDer Text wird beim Speichern auf ")
                                  + max + QStringLiteral(" Zeichen gekürzt."),
                              MsgStyle::OKOnly, QString(), owner);
    } else {
        // The text is cut before the message appears, so the box already shows the short text
        // behind it: with maxLen 5, "abcdefg" becomes "abcde". The result is still false, since
        // the text did not fit.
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
    // The anchor has to come off first, because the file check below needs a bare path:
    // "a\b.html#top" becomes the file "a/b.html" and the fragment "top".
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
    // The fragment is set separately, since fromLocalFile would take a "#" as part of the file
    // name. The absolute path keeps a relative help folder working in a file URL.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    QDesktopServices::openUrl(url);
}

} // namespace

// textBox must not be null: its window is read before the guard starts, to own the message.
bool checkTextLength(QLineEdit *textBox, const QString &label, qint16 maxLen, bool warnOnly)
{
    return guardTextLength([textBox] { return textBox->text(); },
                           [textBox](const QString &t) { textBox->setText(t); }, label, maxLen,
                           warnOnly, textBox->window());
}

// toPlainText gives each line break as one character, which counts towards maxLen. When the text
// is cut, setPlainText also resets the undo history.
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
    // Text boxes and lists paint their background with Base, plain widgets with Window; setting
    // both makes one call serve either kind.
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);
    ctl->setPalette(p);
    ctl->setAutoFillBackground(true);
}

// A stored colour: 0x00BBGGRR, or with the top bit set the index of a system
// colour, which the application's palette stands for here.
QColor colorFromStored(qint64 stored)
{
    // The cast keeps the low 32 bits, so a system colour stored as a negative number is recognised
    // too: -2147483643 is 0x80000005, index 5, the window background.
    const quint32 v = quint32(stored);
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    if (!(v & 0x80000000u))
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    const QPalette p = QGuiApplication::palette();
    switch (v & 0xFFu) {
    case 1:  // desktop
    case 12: // MDI background
        return p.color(QPalette::Dark);
    case 2: // active caption
    case 13: // selection
        return p.color(QPalette::Highlight);
    case 3: // inactive caption
        return p.color(QPalette::Inactive, QPalette::Highlight);
    case 5: // window background
        return p.color(QPalette::Base);
    case 6: // window frame
    case 21: // dark 3D shadow
        return p.color(QPalette::Shadow);
    case 7: // menu text
    case 8: // window text
        return p.color(QPalette::Text);
    case 9: // caption text
    case 14: // selected text
        return p.color(QPalette::HighlightedText);
    case 16: // button shadow
        return p.color(QPalette::Mid);
    case 17: // disabled text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return p.color(QPalette::ButtonText);
    case 20: // button highlight
        return p.color(QPalette::Light);
    case 22: // 3D light
        return p.color(QPalette::Midlight);
    case 23: // tooltip text
        return p.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return p.color(QPalette::ToolTipBase);
    default: // scroll bar, menu, borders, button face
        return p.color(QPalette::Button);
    }
}

void setCtlBackColor(QWidget *ctl, qint64 bgrColor)
{
    // A system colour is looked up once, here; the control does not follow a later change of the
    // application's palette.
    setCtlBackColor(ctl, colorFromStored(bgrColor));
}

qint32 getSelectedListItems(QAbstractItemView *list, ValueTable &table, int fromColumn,
                            int toColumn)
{
    // Clearing first means that each early return below leaves an empty table.
    table.clear();
    try {
        if (!list || !list->model() || !list->selectionModel())
            return -1;
        const QAbstractItemModel *model = list->model();
        const QModelIndex root = list->rootIndex();
        // The selection holds one index per cell, in no promised order. The set reduces it to
        // distinct rows in ascending order, so a row with three selected cells counts once.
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
        // Checked after -1 is resolved: with 4 columns, -1 becomes 3, and a fromColumn of 4 is
        // then refused.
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
        // An exception may come with the table half filled; clearing it keeps -1 paired with an
        // empty table.
        table.clear();
        return -1;
    }
}

QString copiedRowsText(const ValueTable &rows)
{
    QString text;
    if (rows.isEmpty())
        return text;
    // Rows run over the table's own bounds. A row with id 7, "A" and "x", CR LF, "y" becomes "A",
    // TAB, "x;y", CR LF; a lone line feed inside a cell stays.
    for (int r = rows.rowLow(); r <= rows.rowHigh(); ++r) {
        QStringList cells;
        // The id column stays behind: it means nothing outside the program.
        for (int col = std::max(rows.colLow(), 1); col <= rows.colHigh(); ++col)
            cells << rows.at(col, r).toString().replace(QStringLiteral("\r\n"), QStringLiteral(";"));
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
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
    // The screen's rectangle is in global coordinates, while a child widget is placed relative to
    // its parent, hence the mapping.
    const QRect g = screen->geometry();
    if (QWidget *parent = box->parentWidget())
        box->setGeometry(QRect(parent->mapFromGlobal(g.topLeft()), g.size()));
    else
        box->setGeometry(g);
    // Pending repaints run now, so the picture shows the windows as they currently stand. Other
    // queued events are handled here as well.
    QCoreApplication::processEvents();
    box->setScaledContents(false);
    // Window 0 stands for the whole screen. The grab precedes show(), or the box would cover what
    // it is meant to picture.
    box->setPixmap(screen->grabWindow(0, 0, 0, g.width(), g.height()));
    box->show();
    box->raise();
}

QString helpFolder()
{
    // cleanPath folds the "..": a program in /opt/app/bin looks below /opt/app/share.
    if (helpFolderValue().isEmpty())
        return QDir::cleanPath(QCoreApplication::applicationDirPath()
                               + QStringLiteral("/../share/sedimo/help"));
    return helpFolderValue();
}

void setHelpFolder(const QString &folder)
{
    // An empty folder brings the default back.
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
    // Queued events are handled inside this call, so a caller's state may have changed when it
    // returns.
    QCoreApplication::processEvents();
}

} // namespace mHelper
