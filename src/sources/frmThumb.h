#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class ImageView;
class QPlainTextEdit;
class Recordset;

// Where the hover pop-up opens beside the mouse. Right of and below the
// cursor; left of it when the window would pass the screen's right edge,
// above it when it would pass the bottom (both tests strictly greater-than).
// Nothing moves the window back onto the screen: one wider or taller than the
// room on either side crosses the screen's left or top edge.
namespace ThumbPlacement {

// The four ways the pop-up sizes itself; they differ in the gap to the right
// of the cursor and in the room they keep below it.
enum class Kind {
    Picture,                // a thumbnail alone: 5 px right of the cursor
    DescriptionWithPicture, // a description with its picture on the left
    Description,            // a record description without a picture
    Text,                   // a text pop-up: 20 px below the cursor, or its bottom 5 px above
};

// The window's top-left corner for a window of size `window` with the cursor
// at `cursor` on a screen whose usable area is `screen`, all in pixels.
QPoint topLeft(const QRect &screen, const QPoint &cursor, const QSize &window, Kind kind);

} // namespace ThumbPlacement

// The one hover pop-up of the program: a borderless window beside the mouse
// that shows a thumbnail (LEAD1), a record description or a text
// (TxtBeschreibung), or a description with the thumbnail of the record's
// newest picture on its left. It is created by the first show operation,
// shown without taking the focus from the caller's window and closed by
// unloading it. It has no error handling of its own: database and file errors
// reach the caller, whose handler reports them.
class frmThumb : public QWidget
{
    Q_OBJECT
public:
    // True from the moment a show operation made the pop-up visible until it
    // is unloaded (or a show operation found nothing to show).
    static bool shown();
    // The source or find-property entry whose thumbnail was asked for last; 0
    // once the pop-up is unloaded. Text and description pop-ups leave it.
    static qint32 lastNr();

    // The thumbnail of source QID: archive & the stored name less its last
    // four characters & "T.jpg". A missing thumbnail is first written from
    // the database's copy where the database keeps copies, then made from the
    // full-size file unless that file is not available (" (n.v.)"). An id
    // without a source, or a thumbnail that cannot be shown, closes the
    // pop-up. x and y are not used: the pop-up places itself by the cursor.
    static void showPic(qint32 QID, float x, float y);
    // The thumbnail of the picture of find property AID; a missing thumbnail
    // is neither fetched nor made.
    static void showPicFE(qint32 AID, float x, float y);
    // Unloads the pop-up: shown and lastNr are cleared.
    static void unload();

    // Record descriptions: the record's lines in the text box (4050 x 2685
    // twips), with withPic the thumbnail of the record's newest printable
    // linked picture on the left, addStr appended unchanged at the very end.
    // A record that does not exist (or, for a single find and a feature,
    // whose lookup entries are missing) shows nothing and unloads the pop-up.
    static void showSchnittBeschreibung(qint32 SchnittID, bool withPic, const QString &addStr);
    static void showFlaecheBeschreibung(qint32 FlaecheID, bool withPic, const QString &addStr);
    // BIG gives the large window (8000 x 4000 twips) without the short
    // interpretation and dating lines.
    static void showBefundBeschreibung(qint32 BID, bool BIG, bool withPic, const QString &addStr);
    // With the find-ticket quantities between the context and the memo.
    static void showFundBeschreibung(qint32 FID, bool withPic, const QString &addStr);
    // mitLage does not change the description.
    static void showEinzelFundBeschreibung(qint32 FID, bool mitLage, bool withPic,
                                           const QString &addStr);
    // An excavation: its kind in front of its name, the head, the period and
    // the remark; never with a picture.
    static void showMassnahmeBeschreibung(qint32 asgID, const QString &addStr);
    // A find spot's number, place and description (in the city variant also
    // its second description) as a text pop-up of 2000 x 4000 twips, with the
    // find spot's newest picture on the left.
    static void showFundSTBeschreibung(qint32 FndStID);
    // A museum object described as the find group (kind 1) or single find it
    // names, with its picture. An object without row or find shows nothing.
    static void showObjektBeschreibung(qint32 ObjID);
    // A georeferenced picture (tbGeoPic): name, corners, size in pixels and
    // the day it was registered.
    static void showGeoPicBeschreibung(qint32 ObjID);

    // A text without a picture in a pop-up of Height x Width twips, 20 px
    // below the pointer.
    static void showText(const QString &sText, int Height, int Width);
    // A short note in a pop-up of 900 x 2000 twips.
    static void showFndInfo(const QString &sText);

    // The text the pop-up's text box holds as built, line ends CR LF ("" when
    // it is unloaded or shows a thumbnail alone).
    static QString descriptionText();
    // The pop-up window while it exists.
    static frmThumb *window();

    // Makes the pop-up the one the list previews use.
    static void install();

    // Adds the thumbnail of the record's newest printable linked picture
    // (link category of tbQuellenBezug) on the left of the description shown.
    // Without such a picture the description stays alone.
    void showLinkedThumb(qint32 recordId, qint16 linkKind);
    // The same with the find spot's newest picture, printable or not.
    void printSmallPicFndSt(qint32 FndStID);

    // Sizing, each ending by placing the window beside the cursor.
    // A picture alone: the window as large as LEAD1.
    void setSize();
    // A description with a picture: wider by the picture and a 5-pixel gap,
    // as high as the picture.
    void setSizeWPic();
    // A record description: 8000 x 4000 twips (BIG) or 4050 x 2685.
    void setSizeBefBeschreibung(bool BIG);
    // A text of Height x Width twips.
    void setSizeForText(int Height, int Width);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    frmThumb();
    static frmThumb *ensure();
    // The common course of the record descriptions once the record is read:
    // the text in the description window, the linked picture when asked for,
    // shown without activation.
    static void describe(const QString &text, bool big, qint32 recordId, qint16 linkKind,
                         bool withPic);

    // Text box visible, picture hidden, the text as built.
    void showTextBox(const QString &text);
    void showPictureBox();
    void clearThumb();
    // Loads the thumbnail into LEAD1 when it is a picture file that exists;
    // false (and nothing changed) otherwise.
    bool loadThumb(const QString &path);
    // Shows the first row's thumbnail beside the description.
    void showNewestThumb(Recordset &rs);
    void place(ThumbPlacement::Kind kind);
    void showNow();

    ImageView *LEAD1 = nullptr;
    QPlainTextEdit *TxtBeschreibung = nullptr;
    QString m_description; // as built, line ends CR LF (the text box keeps LF only)
    QString m_thumbPath;   // the file last given to LEAD1
    bool m_shown = false;
    qint32 m_lastNr = 0;
};
