#pragma once

#include <QWidget>

class QImage;
class QLabel;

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

    // Makes the pop-up the one the list previews use.
    static void install();

private:
    frmThumb();
    void showImage(qint32 id, const QImage &image);

    QLabel *m_pic = nullptr;
    qint32 m_lastNr = 0;
};
