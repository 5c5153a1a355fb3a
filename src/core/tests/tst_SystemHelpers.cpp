/*
 * Runs the system, dialog and user interface helpers of mHelper against real files, processes and
 * widgets. File tests build what they need below the fixture's data folder. Where a helper would
 * open a message box, the test queues the answer with script() before the call and reads the shown
 * text afterwards. Toolbar handler, help folder, URL handler and current folder are shared by the
 * whole process, so tests that change them put them back. The tests rely on a Unix system with
 * /bin/sh and on file permissions being enforced.
 */
#include "core/DialogService.h"
#include "core/SedimoError.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core_ui/mHelper_ui.h"
#include "testsupport/TestFixtures.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>
#include <QTextStream>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Creates the file or replaces its content. ASSERT_TRUE needs a function returning void and on
// failure leaves just this helper, not the calling test. The bytes are on disk when it returns,
// because the QFile closes at the end of its scope.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Receives the help pages that the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by its name, given as the string "open" in the help test.
    // Renaming it here alone still compiles, but no page would arrive any more.
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

class SystemHelpers : public SedimoTest
{
};

TEST_F(SystemHelpers, FileDateAndSize)
{
    const QString path = dataPath(QStringLiteral("a.txt"));
    touch(path, "12345");
    // The 890 milliseconds are there to be dropped: the helper returns whole seconds, as the
    // expected times below show.
    const QDateTime written(QDate(2021, 3, 4), QTime(5, 6, 7, 890));
    {
        // File times can be set only on an open file. ReadWrite keeps the five bytes that the size
        // check needs, where WriteOnly would empty the file. The access time is set a day later so
        // that kinds 2 and 4 cannot be confused, and the block closes the file before it is
        // queried.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
        ASSERT_TRUE(f.setFileTime(written.addDays(1), QFileDevice::FileAccessTime));
    }
    EXPECT_EQ(mHelper::getFileDate(path, 4), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(mHelper::getFileDate(path, 2), QDateTime(QDate(2021, 3, 5), QTime(5, 6, 7)));
    // The test does not set the creation time, so it can check no more than that there is one and
    // that its milliseconds are cut.
    const QDateTime created = mHelper::getFileDate(path, 1);
    EXPECT_TRUE(created.isValid());
    EXPECT_EQ(created.time().msec(), 0);
    // An unknown kind, a missing file and a folder all give an invalid date instead of an error.
    EXPECT_FALSE(mHelper::getFileDate(path, 3).isValid());
    EXPECT_FALSE(mHelper::getFileDate(dataPath(QStringLiteral("missing.txt")), 4).isValid());
    EXPECT_FALSE(mHelper::getFileDate(dataDir(), 4).isValid());

    EXPECT_EQ(mHelper::getFileSize(path), 5);
    // -1 keeps a missing file apart from an empty one, whose size is 0. A folder counts as no
    // file.
    EXPECT_EQ(mHelper::getFileSize(dataPath(QStringLiteral("missing.txt"))), -1);
    EXPECT_EQ(mHelper::getFileSize(dataDir()), -1);
    EXPECT_EQ(mHelper::getShortPath(path), path);
    EXPECT_EQ(mHelper::getShortPath(dataPath(QStringLiteral("missing.txt"))),
              QStringLiteral("Fehler"));
}

TEST_F(SystemHelpers, CreateFolderIfMissing)
{
    const QString existing = dataPath(QStringLiteral("Tmp"));
    ASSERT_TRUE(QDir().mkdir(existing));
    // True means that the folder was created by this call, so an existing one gives false without
    // any message.
    EXPECT_FALSE(mHelper::createFolderIfMissing(existing));

    const QString fresh = dataPath(QStringLiteral("Quellen"));
    EXPECT_TRUE(mHelper::createFolderIfMissing(fresh));
    EXPECT_TRUE(QFileInfo(fresh).isDir());

    // The parent "nicht" is missing as well. The helper creates one level only, so it shows its
    // message and returns false, leaving nothing behind.
    const QString deep = dataPath(QStringLiteral("nicht/da"));
    script({QStringLiteral("msgbox: OK")});
    EXPECT_FALSE(mHelper::createFolderIfMissing(deep));
    EXPECT_FALSE(QFileInfo::exists(deep));
    EXPECT_EQ(lastDialogText(),
              QStringLiteral("Fehler: Der Ordner ") + deep
                  + QStringLiteral(" konnte nicht angelegt werden.\r\nEntweder existiert das "
                                   "Laufwerk nicht oder Sie haben keine Berechtigung, einen "
                                   "Ordner zu erstellen."));

    // A file in the way is another failure: it goes to the caller.
    touch(dataPath(QStringLiteral("Datei")));
    EXPECT_THROW(mHelper::createFolderIfMissing(dataPath(QStringLiteral("Datei"))), SedimoError);
}

TEST_F(SystemHelpers, DeleteFolderWithTrailingSeparatorAndReadOnlyContent)
{
    const QString folder = dataPath(QStringLiteral("Export"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    touch(folder + QStringLiteral("/a.xml"));
    touch(folder + QStringLiteral("/sub/b.txt"));
    QFile::setPermissions(folder + QStringLiteral("/a.xml"), QFileDevice::ReadOwner);
    // On Unix, removing an entry needs write permission on the folder that holds it. Without it
    // b.txt cannot go until deleteFolder() has made "sub" writable again.
    QFile::setPermissions(folder + QStringLiteral("/sub"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    // Root ignores permission bits, so under root the protection set up above would have no effect
    // and the test would prove nothing.
    asOrdinaryUser([&] {
        // The read-only folder protects its content as long as it stays so.
        ASSERT_FALSE(QFile(folder + QStringLiteral("/sub/b.txt")).remove());
        // The path is passed by reference and comes back without its trailing separator, so it has
        // to be a variable.
        QString path = folder + QLatin1Char('/');
        EXPECT_TRUE(mHelper::deleteFolder(path));
        EXPECT_EQ(path, folder);
        EXPECT_FALSE(QFileInfo::exists(folder));
        // Gone already: nothing to delete.
        EXPECT_FALSE(mHelper::deleteFolder(path));
    });
    // A failed ASSERT inside the lambda leaves only the lambda, so the outcome is checked once
    // more out here.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(SystemHelpers, DeleteFolderRefusesEmptyRelativeAndRootPaths)
{
    const QString before = QDir::currentPath();
    // With the data folder as current folder, "rel" names a folder that exists. It is refused
    // because the path is relative, not because nothing was found.
    QDir::setCurrent(dataDir());
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("rel")));
    // "./" would mean the data folder itself. For Qt on Unix a path with a drive letter is
    // relative too.
    const char *const refused[] = {"", "/", "rel", "rel/", "./", "C:\\Daten\\"};
    for (const char *p : refused) {
        SCOPED_TRACE(p);
        QString path = QString::fromUtf8(p);
        EXPECT_FALSE(mHelper::deleteFolder(path));
    }
    EXPECT_TRUE(QFileInfo(dataPath(QStringLiteral("rel"))).isDir());
    QDir::setCurrent(before);
}

TEST_F(SystemHelpers, FindFilesRecursiveOnAMissingFolderAddsNothing)
{
    // The list ends with an empty slot for the next find, and the result is the index of that
    // slot. Nothing is added here, so it stays at 1 and the earlier entry is kept.
    QStringList list{QStringLiteral("schon da"), QString()};
    EXPECT_EQ(mHelper::findFilesRecursive(dataPath(QStringLiteral("fehlt")), list,
                                          QStringLiteral("*"), true),
              1);
    EXPECT_EQ(list, (QStringList{QStringLiteral("schon da"), QString()}));
}

TEST_F(SystemHelpers, FindFilesRecursiveListsFoldersBeforeTheirContent)
{
    const QString root = dataPath(QStringLiteral("Quellen"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/A/B")));
    touch(root + QStringLiteral("/x.jpg"));
    touch(root + QStringLiteral("/y.txt"));
    touch(root + QStringLiteral("/A/z.JPG"));
    touch(root + QStringLiteral("/A/B/w.Jpg"));
    // The name contains ".jpg" but does not end with it, so it must not be found. The endings
    // above differ in case and must all match.
    touch(root + QStringLiteral("/A/B/straße.jpgx"));

    QStringList list{QString()};
    const qint32 ub = mHelper::findFilesRecursive(root, list, QStringLiteral(".jpg"), true);
    EXPECT_EQ(ub, list.size() - 1);
    EXPECT_TRUE(list.last().isEmpty());
    // Two folders and three pictures fill indexes 0 to 4, so ub is 5 and mid() drops just the
    // empty slot.
    QStringList found = list.mid(0, ub);
    const QString r = root + QLatin1Char('/');
    // A leading "°" marks a folder, which is how a caller tells it from a file in the same list.
    QStringList expected{QStringLiteral("°") + r + QStringLiteral("A"),
                         QStringLiteral("°") + r + QStringLiteral("A/B"),
                         r + QStringLiteral("x.jpg"), r + QStringLiteral("A/z.JPG"),
                         r + QStringLiteral("A/B/w.Jpg")};
    // The order in which a folder lists its entries is not fixed, so the content is compared as
    // sets. The size check after it catches duplicates, which a set would swallow.
    EXPECT_EQ(QSet<QString>(found.begin(), found.end()),
              QSet<QString>(expected.begin(), expected.end()));
    EXPECT_EQ(found.size(), expected.size());
    // Each folder stands before the entries found inside it.
    const auto pos = [&](const QString &s) { return found.indexOf(s); };
    EXPECT_LT(pos(QStringLiteral("°") + r + QStringLiteral("A")), pos(r + QStringLiteral("A/z.JPG")));
    EXPECT_LT(pos(QStringLiteral("°") + r + QStringLiteral("A")),
              pos(QStringLiteral("°") + r + QStringLiteral("A/B")));
    EXPECT_LT(pos(QStringLiteral("°") + r + QStringLiteral("A/B")),
              pos(r + QStringLiteral("A/B/w.Jpg")));

    // Without folders, with "*" and an ending without its dot.
    QStringList all{QString()};
    // The tree holds five files and the empty slot follows at index 5. This call also passes the
    // root with a trailing slash.
    EXPECT_EQ(mHelper::findFilesRecursive(r, all, QStringLiteral("*"), false), 5);
    QStringList txt{QString()};
    EXPECT_EQ(mHelper::findFilesRecursive(root, txt, QStringLiteral("txt"), false), 1);
    EXPECT_EQ(txt.first(), r + QStringLiteral("y.txt"));
}

TEST_F(SystemHelpers, ShellAndWaitReturnsTheExitCode)
{
    EXPECT_EQ(mHelper::shellAndWait(QStringLiteral("false"), {}), 1);
    EXPECT_EQ(mHelper::shellAndWait(QStringLiteral("true"), {}, 1, true), 0);
    // Arguments given as a list are not split again: "exit 3" reaches sh as one argument.
    EXPECT_EQ(mHelper::shellAndWait(QStringLiteral("/bin/sh"),
                                    {QStringLiteral("-c"), QStringLiteral("exit 3")}),
              3);
    // The command line form splits at blanks but keeps quoted parts together. The exit code 7
    // exists only after the sleep, so getting it shows that the call really waited.
    EXPECT_EQ(mHelper::shellAndWait(QStringLiteral("/bin/sh -c \"sleep 0.3; exit 7\""), 1, true), 7);
    // A command line is never given to a shell: ";" is only an argument.
    const QString marker = dataPath(QStringLiteral("marker"));
    // echo receives "x;", "touch" and the path as plain arguments and succeeds, so no marker file
    // appears.
    EXPECT_EQ(mHelper::shellAndWait(QStringLiteral("echo x; touch ") + marker), 0);
    EXPECT_FALSE(QFileInfo::exists(marker));
    // A program that cannot be started is an error and not an exit code, so callers can tell it
    // from a program that failed.
    EXPECT_THROW(mHelper::shellAndWait(QStringLiteral("/nicht/vorhanden"), {}), SedimoError);
}

TEST_F(SystemHelpers, MessageBoxAndToolbarHook)
{
    script({QStringLiteral("msgbox: Nein")});
    // The scripted answer is the German button label, and the caller gets the matching MsgResult.
    // No title is passed, so the default one appears.
    EXPECT_EQ(mHelper::apiMsgBox(QStringLiteral("Weiter?"), MsgStyle::YesNo), MsgResult::No);
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("title")).toString(),
              QStringLiteral("Sedimo"));

    mHelper::setToolbarButton(3); // no main window: nothing happens
    QList<int> calls;
    // Setting a handler returns the previous one. It has to be put back before the test ends,
    // because the lambda refers to the local list "calls".
    auto old = mHelper::setToolbarButtonHandler([&](int n) { calls.append(n); });
    mHelper::setToolbarButton(5);
    mHelper::setToolbarButton();
    mHelper::setToolbarButtonHandler(std::move(old));
    // The 3 was sent before the handler was set and is not delivered later. A call without a
    // number sends 0.
    EXPECT_EQ(calls, (QList<int>{5, 0}));
}

TEST(ControlHelpers, BackColourFromTheStoredForm)
{
    QWidget bar;
    bar.setObjectName(QStringLiteral("sbStatus"));
    // The lowest byte is red, while QColor takes red first, so the bytes appear in reverse order
    // in the expected colour.
    mHelper::setCtlBackColor(&bar, qint64(0x00336699)); // blue 0x33, green 0x66, red 0x99
    EXPECT_EQ(bar.palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
    // A child widget does not fill its background by default, so setting the palette alone might
    // change nothing on screen.
    EXPECT_TRUE(bar.autoFillBackground());
}

TEST(XmlLayout, RootWithTwoTextElements)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QByteArrayLiteral("<root><a>eins</a><b>zwei</b></root>")));
    // The layout is put into the document itself, so this has to run before xmlBytes(). An element
    // holding only text stays on one line, since breaks inside it would become part of the text.
    mHelper::indentXml(doc);
    EXPECT_EQ(mHelper::xmlBytes(doc),
              QByteArrayLiteral("<root>\r\n    <a>eins</a>\r\n    <b>zwei</b>\r\n</root>"));
}

TEST(XmlLayout, NestedElementsIndentTheirClosingTag)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(
        QByteArrayLiteral("<r><g><p x=\"1\">t</p><q/></g><h>u</h></r>")));
    // Each level adds four spaces: "p" at depth two gets eight, and the closing tag of "g" goes
    // back to four. An empty element stays in its short form.
    mHelper::indentXml(doc);
    EXPECT_EQ(mHelper::xmlBytes(doc),
              QByteArrayLiteral("<r>\r\n"
                             "    <g>\r\n"
                             "        <p x=\"1\">t</p>\r\n"
                             "        <q/>\r\n"
                             "    </g>\r\n"
                             "    <h>u</h>\r\n"
                             "</r>"));
}

TEST(XmlLayout, LineBreaksInAttributesStayEscaped)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QByteArrayLiteral("<r><p/></r>")));
    // The value is set through the DOM because an XML parser turns raw line breaks in an attribute
    // into blanks. For the same reason they must be written as character references, or the next
    // reader would lose them.
    doc.documentElement().firstChildElement().setAttribute(QStringLiteral("x"),
                                                           QStringLiteral("a\r\nb"));
    mHelper::indentXml(doc);
    EXPECT_EQ(mHelper::xmlBytes(doc),
              QByteArrayLiteral("<r>\r\n    <p x=\"a&#xd;&#xa;b\"/>\r\n</r>"));
}

TEST_F(SystemHelpers, SelectedListItemsInListOrder)
{
    QTreeWidget list;
    list.setObjectName(QStringLiteral("LVErgebnis"));
    list.setColumnCount(3);
    // The default mode allows one selected item, so selecting the second would clear the first.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int i = 0; i < 4; ++i)
        new QTreeWidgetItem(&list, {QStringLiteral("r%1").arg(i), QStringLiteral("b%1").arg(i),
                                    QString(250, QLatin1Char('x'))});

    mHelper::ValueTable t;
    // The table starts out with a cell, so that the empty table below shows the call cleared it.
    t.resize(0, 0, 0, 0);
    EXPECT_EQ(mHelper::getSelectedListItems(&list, t, 0, -1), 0);
    EXPECT_TRUE(t.isEmpty());

    // The rows are selected in reverse, yet the table must follow the list: row 1 holds "b1" and
    // row 2 "b3".
    list.topLevelItem(3)->setSelected(true);
    list.topLevelItem(1)->setSelected(true);
    // The last column of -1 means up to the end, so columns 1 to 2 are taken and keep their
    // numbers in the table. Rows count from 1, and at() takes the column first.
    ASSERT_EQ(mHelper::getSelectedListItems(&list, t, 1, -1), 2);
    EXPECT_EQ(t.colLow(), 1);
    EXPECT_EQ(t.colHigh(), 2);
    EXPECT_EQ(t.rowLow(), 1);
    EXPECT_EQ(t.rowHigh(), 2);
    EXPECT_EQ(t.at(1, 1).toString(), QStringLiteral("b1"));
    EXPECT_EQ(t.at(1, 2).toString(), QStringLiteral("b3"));
    // The cell holds 250 characters in the list; the helper cuts long texts to 199.
    EXPECT_EQ(t.at(2, 1).toString().size(), 199);

    // The list has columns 0 to 2, so asking for column 3 gives -1, distinct from the 0 for no
    // selection. Earlier content is cleared here as well.
    EXPECT_EQ(mHelper::getSelectedListItems(&list, t, 0, 3), -1);
    EXPECT_TRUE(t.isEmpty());
}

TEST_F(SystemHelpers, SelectedListItemsOfATreeViewOverAModel)
{
    QStandardItemModel model(0, 2);
    for (int i = 0; i < 3; ++i)
        model.appendRow({new QStandardItem(QStringLiteral("n%1").arg(i)),
                         new QStandardItem(QStringLiteral("m%1").arg(i))});
    QTreeView view;
    view.setObjectName(QStringLiteral("TVListe"));
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Setting a model gives the view a new selection model, so this has to come after setModel().
    // The Rows flag extends the selection from column 0 to the whole row.
    view.selectionModel()->select(model.index(2, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    mHelper::ValueTable t;
    ASSERT_EQ(mHelper::getSelectedListItems(&view, t, 0, 1), 1);
    EXPECT_EQ(t.at(0, 1).toString(), QStringLiteral("n2"));
    EXPECT_EQ(t.at(1, 1).toString(), QStringLiteral("m2"));
}

TEST_F(SystemHelpers, HelpOpensInstalledPagesOnly)
{
    const QString help = dataPath(QStringLiteral("help"));
    ASSERT_TRUE(QDir().mkdir(help));
    // Two pages are created but no search.html, which is what makes showHelpSearch() report a
    // missing page.
    touch(help + QStringLiteral("/index.html"), "<html></html>");
    touch(help + QStringLiteral("/befund.html"), "<html></html>");
    mHelper::setHelpFolder(help);
    UrlCatcher catcher;
    // From here on file URLs go to the catcher, so no browser starts during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    mHelper::showHelp();
    mHelper::showHelp(QStringLiteral("befund.html#lage"));
    script({QStringLiteral("msgbox: OK")});
    mHelper::showHelpSearch();
    const QString searchText = lastDialogText();
    mHelper::closeHelp();

    // Handler and folder are reset before the first ASSERT that follows, which could leave the
    // test early. The handler must not outlive the catcher it points to.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    mHelper::setHelpFolder(QString());
    // Two of the three calls opened a page; the search ended in the message instead.
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(help + QStringLiteral("/index.html")));
    // The part after "#" must arrive as the fragment. Left in the path it would be taken as part
    // of the file name.
    EXPECT_EQ(catcher.urls[1].toLocalFile(), help + QStringLiteral("/befund.html"));
    EXPECT_EQ(catcher.urls[1].fragment(), QStringLiteral("lage"));
    EXPECT_EQ(searchText, QStringLiteral("Die Hilfe ist nicht installiert:\r\n") + help
                              + QStringLiteral("/search.html"));
}

TEST_F(SystemHelpers, DesktopSnapshotCoversTheScreen)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmLagerort"));
    window.resize(300, 200);
    auto *box = new QLabel(&window);
    box->setObjectName(QStringLiteral("picSnapshot"));
    // A child counts as visible only while its window is shown, so without this the check for
    // isVisible() could not hold for a child label.
    window.show();
    mHelper::showDesktopSnapshot(box, true);
    EXPECT_TRUE(box->isVisible());
    // The label has to cover the screen, not just its 300 by 200 window, and start at the screen's
    // own corner, which need not be 0, 0 with several screens.
    EXPECT_EQ(box->size(), box->screen()->geometry().size());
    EXPECT_EQ(box->mapToGlobal(QPoint(0, 0)), box->screen()->geometry().topLeft());
    mHelper::showDesktopSnapshot(box, false);
    EXPECT_FALSE(box->isVisible());
}

#include "tst_SystemHelpers.moc"
