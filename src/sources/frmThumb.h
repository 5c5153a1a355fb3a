#pragma once

#include <QString>
#include <QWidget>

class QImage;
class QLabel;
class QPlainTextEdit;

// The hover pop-up of the lists: a small borderless window near the mouse
// with the thumbnail of the picture a list entry stands for. One instance;
// it unloads itself when it has nothing to show.
class frmThumb : public QWidget
{
    Q_OBJECT
public:
    // True while the pop-up is visible.
    static bool shown();
    // The id whose thumbnail the pop-up shows (0 once it is unloaded).
    static qint32 lastNr();

    // Shows the thumbnail of source id: its file on this computer, scaled
    // down. A source without a readable picture file (id 0, a web address, a
    // missing file) shows nothing and unloads the pop-up. x and y are not
    // used: the pop-up places itself beside the mouse.
    static void showPic(qint32 id, float x, float y);
    // The same for the picture of a find-property master-data entry. Those
    // pictures are not kept in this build: the pop-up unloads.
    static void showPicFE(qint32 id, float x, float y);
    // Unloads the pop-up.
    static void unload();

    // Record descriptions: the record's lines in the pop-up's text box
    // (4050 x 2685 twips), with withPic the thumbnail of the record's newest
    // printable linked picture on the left, addStr appended unchanged at the
    // very end. A record that does not exist (or, for a single find and a
    // feature, whose lookup entries are missing) shows nothing and unloads
    // the pop-up. lastNr stays as it is. Database errors reach the caller.
    static void showSchnittBeschreibung(qint32 SchnittID, bool withPic, const QString &addStr);
    static void showFlaecheBeschreibung(qint32 FlaecheID, bool withPic, const QString &addStr);
    // BIG gives the large window (8000 x 4000 twips) without the short
    // interpretation and dating lines.
    static void showBefundBeschreibung(qint32 BID, bool BIG, bool withPic, const QString &addStr);
    // The find-ticket quantities are not listed yet: that list belongs to
    // the find reports, which this build does not have.
    static void showFundBeschreibung(qint32 FID, bool withPic, const QString &addStr);
    // mitLage does not change the description.
    static void showEinzelFundBeschreibung(qint32 FID, bool mitLage, bool withPic,
                                           const QString &addStr);
    // An excavation: its kind in front of its name, the head, the period and
    // the remark; never with a picture.
    static void showMassnahmeBeschreibung(qint32 asgID, const QString &addStr);
    // A plain text without a picture in a pop-up of Height x Width twips
    // beside the pointer.
    static void showText(const QString &sText, int Height, int Width);
    // A short note in a pop-up of 900 x 2000 twips.
    static void showFndInfo(const QString &sText);
    // The text the pop-up's text box holds ("" when it is unloaded).
    static QString descriptionText();
    // The pop-up window while it exists (tests look at its size).
    static QWidget *window();

    // Makes the pop-up the one the list previews use.
    static void install();

private:
    frmThumb();
    void showImage(qint32 id, const QImage &image);
    static void describe(const QString &text, bool big, qint32 recordId, qint16 linkKind,
                         bool withPic);
    void showDescription(const QString &text, bool big, const QImage &picture);
    void showSized(const QString &text, const QSize &box, const QImage &picture);
    void placeBesideCursor(int dx, int belowCursor);

    QLabel *m_pic = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QString m_description; // as built, line ends CR LF (the text box keeps LF only)
    qint32 m_lastNr = 0;
};
