/*
 * Keeps one hover pop-up in use at a time and fills it with a thumbnail, a text, or a text with a
 * thumbnail beside it. A show operation gets the window from ensure, fills the picture or text
 * box, sizes the window, which also places it by the mouse, and makes it visible last. The picture
 * beside a text comes from a database query and widens a window that must already be sized for its
 * text. Closing resets the state that the static queries read and releases the window, so the next
 * show operation starts with a new one.
 */
#include "sources/frmThumb.h"

#include "core/FieldValue.h"
#include "core/Module1_files.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/mHelpPic_thumbrule.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_binary.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Twips.h"
#include "pictures/ArchivePaths.h"
#include "pictures/mHelpPic_thumbs.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

namespace {

// Returned by reference because ensure stores a new window in it and closeEvent empties it. The
// QPointer turns null by itself when the widget is destroyed, so no dangling pointer stays behind.
QPointer<frmThumb> &instance()
{
    static QPointer<frmThumb> w;
    return w;
}

// The picture filter of the linked-picture queries; LIKE ignores letter case
// on every database kind, so "BILD.JPG" is found as "bild.jpg".
const QString kPictureFilter =
    QStringLiteral("(tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR "
                   "tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png')");

// The thumbnail of a source stored under storedName: archive & the name
// less its last four characters & "T.jpg" ("photo.jpeg" gives "photo.T.jpg").
QString thumbPathOf(const QString &storedName)
{
    return Module1::quellenarchivPath + mHelpPic::thumbName(storedName);
}

// Writes the database's copy of the source's thumbnail where the database
// keeps copies and the thumbnail is missing. Only a bare stored name, whose
// thumbnail lies in the archive itself, is written.
void fetchServerThumb(const QString &thumbPath, const QString &storedName, qint32 quellID)
{
    if (!mDBHelper::keepsServerCopies() || !ArchivePaths::isBareName(storedName) ||
        Module1::isFileOk(thumbPath))
        return;
    mDBHelper::saveBLOB(thumbPath, quellID, mDBHelper::BlobThumbnail);
}

} // namespace

frmThumb::frmThumb() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmThumb"));
    // Hovering must never take the keyboard from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A closed window deletes itself, so a pointer to it must not be kept across unload; callers
    // go through window() or ensure() again.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);

    LEAD1 = new ImageView(this);
    LEAD1->setObjectName(QStringLiteral("LEAD1"));
    LEAD1->setFocusPolicy(Qt::NoFocus);
    LEAD1->setVisible(false);

    TxtBeschreibung = new QPlainTextEdit(this);
    TxtBeschreibung->setObjectName(QStringLiteral("TxtBeschreibung"));
    TxtBeschreibung->setReadOnly(true);
    TxtBeschreibung->setFocusPolicy(Qt::NoFocus);
    TxtBeschreibung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtBeschreibung->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette textPal = TxtBeschreibung->palette();
    textPal.setColor(QPalette::Base, QColor(192, 192, 255));
    TxtBeschreibung->setPalette(textPal);
    TxtBeschreibung->setVisible(false);
}

frmThumb *frmThumb::ensure()
{
    if (!instance())
        instance() = new frmThumb;
    return instance();
}

bool frmThumb::shown()
{
    return instance() && instance()->m_shown;
}

qint32 frmThumb::lastNr()
{
    return instance() ? instance()->m_lastNr : 0;
}

frmThumb *frmThumb::window()
{
    return instance().data();
}

// Tests isHidden, the text box's own flag, so a thumbnail pop-up gives "" even though
// m_description may still hold an earlier text.
QString frmThumb::descriptionText()
{
    const frmThumb *w = instance();
    return w && w->m_shown && !w->TxtBeschreibung->isHidden() ? w->m_description : QString();
}

// close() runs closeEvent before it returns, so shown() is false and lastNr() is 0 right
// afterwards. Without a window this does nothing.
void frmThumb::unload()
{
    // Taken out of use at once: the next show operation builds a new window
    // even before this one is deleted.
    if (frmThumb *w = instance().data())
        w->close();
}

void frmThumb::closeEvent(QCloseEvent *event)
{
    m_shown = false;
    m_lastNr = 0;
    m_thumbPath.clear();
    // Only the window in use gives up the slot; an older one closing late must not drop its
    // successor.
    if (instance() == this)
        instance().clear();
    event->accept();
}

void frmThumb::install()
{
    Navigation::ThumbPopup popup;
    popup.lastNr = [] { return lastNr(); };
    popup.showPic = [](qint32 id, float x, float y) { showPic(id, x, y); };
    popup.showPicFE = [](qint32 id, float x, float y) { showPicFE(id, x, y); };
    Navigation::installThumbPopup(popup);
}

// Both names are read up front: the stored name leads to the thumbnail, the full path to the file
// it can be made from. On every failure the pop-up closes, so a thumbnail from an earlier hover
// does not stay visible for the wrong source.
void frmThumb::showPic(qint32 QID, float, float)
{
    frmThumb *w = ensure();
    w->showPictureBox();
    const QString storedName = Navigation::getQuellFullName(QID, true, false);
    const QString fullPath = Navigation::getQuellFullName(QID, false, false);
    if (storedName.size() < 2) { // no such source: the locator answers one blank
        w->clearThumb();
        unload();
        return;
    }
    w->m_lastNr = QID;
    const QString thumb = thumbPathOf(storedName);
    // The cheaper sources come first: the file on disk, then the database's copy. The disk is
    // checked again after the fetch, so the full-size file is read only when the fetch left no
    // usable thumbnail.
    if (!Module1::isFileOk(thumb)) {
        fetchServerThumb(thumb, storedName, QID);
        if (!fullPath.contains(QLatin1String("n.v.")) && !Module1::isFileOk(thumb))
            mHelpPic::CreateThumbFromFile(fullPath, storedName, QID);
    }
    if (!w->loadThumb(thumb)) {
        unload();
        return;
    }
    w->setSize();
    w->showNow();
}

void frmThumb::showPicFE(qint32 AID, float, float)
{
    frmThumb *w = ensure();
    w->showPictureBox();
    const QString picture = Navigation::getFEPath(AID);
    if (picture.size() < 2) {
        w->clearThumb();
        unload();
        return;
    }
    w->m_lastNr = AID;
    // The thumbnail name is built straight from the value of getFEPath; unlike in showPic, no
    // archive path is put in front.
    if (!w->loadThumb(mHelpPic::thumbName(picture))) {
        unload();
        return;
    }
    w->setSize();
    w->showNow();
}

void frmThumb::showText(const QString &sText, int Height, int Width)
{
    frmThumb *w = ensure();
    w->showTextBox(sText);
    w->setSizeForText(Height, Width);
    w->showNow();
}

void frmThumb::showFndInfo(const QString &sText)
{
    showText(sText, 900, 2000);
}

// The order matters: the text box is filled and the window sized for it before showLinkedThumb,
// because setSizeWPic adds the picture to the width it finds. Without withPic, recordId and
// linkKind are not used.
void frmThumb::describe(const QString &text, bool big, qint32 recordId, qint16 linkKind,
                        bool withPic)
{
    frmThumb *w = ensure();
    w->showTextBox(text);
    w->setSizeBefBeschreibung(big);
    if (withPic)
        w->showLinkedThumb(recordId, linkKind);
    w->showNow();
}

void frmThumb::showLinkedThumb(qint32 recordId, qint16 linkKind)
{
    // The two placeholders are filled by position: recordId for BezugID, linkKind for
    // QuellenBezugKategorie. Sorting by LastChange, newest first, matters because showNewestThumb
    // reads the first row and no other.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbQuelle.QuelleID FROM tbQuelle, tbQuellenbezug WHERE QuellenID = "
                       "QuelleID AND BezugID = ? AND PrintIt = 1 AND QuellenBezugKategorie = ? "
                       "AND ") +
            kPictureFilter + QStringLiteral(" ORDER BY tbQuelle.LastChange DESC"),
        {recordId, linkKind});
    showNewestThumb(rs);
}

void frmThumb::printSmallPicFndSt(qint32 FndStID)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbQuelle.QuelleID FROM tbQuelle WHERE IsFndSt = 1 AND FndStID = ? "
                       "AND ") +
            kPictureFilter + QStringLiteral(" ORDER BY tbQuelle.LastChange DESC"),
        {FndStID});
    showNewestThumb(rs);
}

// Each early return leaves the description as it stands. If the newest picture has no thumbnail,
// older rows are not tried.
void frmThumb::showNewestThumb(Recordset &rs)
{
    if (!rs.isOpen() || rs.isEOF())
        return;
    const qint32 quellID = Module1::nzLong(rs.field(0));
    const QString storedName = Navigation::getQuellFullName(quellID, true, false);
    if (storedName.size() <= 1)
        return;
    // Only the thumbnail on disk or the database's copy of it: making one
    // from the full-size file is left to the source's own hover.
    const QString thumb = thumbPathOf(storedName);
    fetchServerThumb(thumb, storedName, quellID);
    if (!loadThumb(thumb))
        return;
    setSizeWPic();
    showNow();
}

// The window may be reused after a thumbnail, so the old picture is hidden and dropped before the
// text goes in.
void frmThumb::showTextBox(const QString &text)
{
    LEAD1->setVisible(false);
    clearThumb();
    m_description = text;
    TxtBeschreibung->setPlainText(text);
    TxtBeschreibung->setVisible(true);
}

void frmThumb::showPictureBox()
{
    TxtBeschreibung->setVisible(false);
    LEAD1->setVisible(true);
}

void frmThumb::clearThumb()
{
    m_thumbPath.clear();
    LEAD1->clear();
}

// The path is checked before LEAD1 is touched, and m_thumbPath is set only after a successful
// load. setSize and setSizeWPic read LEAD1's size afterwards, so they may run only when this
// returned true.
bool frmThumb::loadThumb(const QString &path)
{
    if (Module1::checkExtension(path) != Module1::FileKind::Picture || !Module1::isFileOk(path))
        return false;
    LEAD1->setFlat(true);
    LEAD1->setBorder(true);
    LEAD1->setBackColor(Qt::black);
    LEAD1->setAutoSize(true);
    LEAD1->setFit(false);
    LEAD1->setZoom(100.0f);
    if (!LEAD1->load(path))
        return false;
    m_thumbPath = path;
    LEAD1->move(0, 0);
    LEAD1->setVisible(true);
    return true;
}

void frmThumb::setSize()
{
    LEAD1->move(0, 0);
    setFixedSize(LEAD1->size());
    place(ThumbPlacement::Kind::Picture);
}

// Must run once after each text sizing, since width() still means the text alone here. With a text
// 270 pixels wide and a picture of 200 x 150, the text box starts at x = 205 and the window
// becomes 475 x 150; a second call would widen it again.
void frmThumb::setSizeWPic()
{
    const QSize picture = LEAD1->size();
    LEAD1->move(0, 0);
    TxtBeschreibung->setGeometry(picture.width() + 5, 0, TxtBeschreibung->width(),
                                 picture.height());
    setFixedSize(width() + picture.width() + 5, picture.height());
    place(ThumbPlacement::Kind::DescriptionWithPicture);
}

void frmThumb::setSizeBefBeschreibung(bool BIG)
{
    const QSize box = BIG ? Twips::size(8000, 4000) : Twips::size(4050, 2685);
    setFixedSize(box);
    TxtBeschreibung->setGeometry(QRect(QPoint(0, 0), box));
    place(ThumbPlacement::Kind::Description);
}

void frmThumb::setSizeForText(int Height, int Width)
{
    const QSize box = Twips::size(Width, Height);
    setFixedSize(box);
    TxtBeschreibung->setGeometry(QRect(QPoint(0, 0), box));
    place(ThumbPlacement::Kind::Text);
}

// Needs the final size, so the sizing methods call it last. With a usable screen of 1920 x 1040 at
// 0,0, the cursor at 1900,500 and a thumbnail of 200 x 150, 200 + 1900 + 10 passes 1920, so the
// window opens at x = 1690; 150 + 500 + 10 fits, so y = 510.
void frmThumb::place(ThumbPlacement::Kind kind)
{
    const QPoint cursor = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(cursor);
    // screenAt gives null when the cursor lies on no screen; the primary screen then stands in,
    // and with no screen at all the window keeps its position.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    move(ThumbPlacement::topLeft(screen->availableGeometry(), cursor, size(), kind));
}

// Runs after placing, so a new window does not first appear elsewhere. On a visible pop-up show()
// changes nothing, which lets describe call this again after showNewestThumb did.
void frmThumb::showNow()
{
    show();
    raise();
    m_shown = true;
}

#include "moc_frmThumb.cpp"
