// The pictures of the shown museum object: the picture files among the
// sources linked to its find, stepped through one at a time; a double-click
// opens the picture's source, a right click copies its path.
#include "frmMuseum.h"
#include "frmMuseum_controls.h"

#include "core/DialogService.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "excavation/AsgTree.h"
#include "pictures/mHelpPic_load.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

// Both step buttons start disabled; leseDatenBilder opens them when it has found pictures.
void frmMuseum::buildBilderControls(QWidget *frame)
{
    lblBilder = MusCtl::label(frame, 400, "Bilder", 120, 120, 4560);
    PicBShow = new ImageView(frame);
    PicBShow->setObjectName(QStringLiteral("PicBShow"));
    PicBShow->setFrameShape(QFrame::StyledPanel);
    // Without a picture the box stands empty in the window's colour.
    PicBShow->setBackColor(PicBShow->palette().color(QPalette::Window));
    PicBShow->setGeometry(Twips::rect(120, 360, 4560, 3300));
    connect(PicBShow, &ImageView::doubleClicked, this, [this] { PicBShow_DblClick(); });
    connect(PicBShow, &ImageView::mouseUp, this,
            [this](int button, int, double, double) { PicBShow_MouseUp(button); });

    // Below the picture's middle: previous and next, the counter under them.
    const int middle = 120 + 4560 / 2;
    // The buttons lie evenly about the middle at 2400: previous from 1655 to 2150, next from 2650
    // to 3145. The counter below is 690 wide and starts at 2055, which centres it too.
    btnPicNext = new QPushButton(frame);
    btnPicNext->setObjectName(QStringLiteral("btnPicNext"));
    btnPicNext->setGeometry(Twips::rect(middle + 250, 3705, 495, 255));
    btnPicPrev = new QPushButton(frame);
    btnPicPrev->setObjectName(QStringLiteral("btnPicPrev"));
    btnPicPrev->setGeometry(Twips::rect(middle - 745, 3705, 495, 255));
    for (QPushButton *b : {btnPicNext, btnPicPrev}) {
        b->setAutoDefault(false);
        b->setEnabled(false);
    }
    btnPicNext->setIcon(AsgTree::icon(13));
    btnPicPrev->setIcon(AsgTree::icon(14));
    connect(btnPicNext, &QPushButton::clicked, this, [this] { btnPicNext_Click(); });
    connect(btnPicPrev, &QPushButton::clicked, this, [this] { btnPicPrev_Click(); });
    lblQuRSCount = new QLabel(QStringLiteral("0 / 0"), frame);
    lblQuRSCount->setObjectName(QStringLiteral("lblQuRSCount"));
    lblQuRSCount->setAlignment(Qt::AlignCenter);
    lblQuRSCount->setGeometry(Twips::rect(middle - 345, 4005, 690, 210));
}

// Reads the pictures anew and shows the first. The find comes from the row in rs, so rs must
// already stand on the object to be shown; the category is matched together with the find's id.
void frmMuseum::leseDatenBilder(qint32 category)
{
    PicBShow->setToolTip(QString());
    lblBilder->setText(QStringLiteral("Bilder"));
    const qint32 findID = onRow(rs) ? Module1::nzLong(rs.field(QStringLiteral("MusObj_FndID"))) : 0;
    // Pictures are recognised by the ending of the source's name alone: "plan.jpg" is found,
    // "plan.jpeg" is not. The Sort columns set the order for stepping, with BezName deciding
    // between equals.
    rsBilder = Navigation::executeSQL(
        QStringLiteral("SELECT tbQuelle.* FROM TbQuelle, tbQuellenbezug WHERE (tbQuelle.Name LIKE "
                       "'%.jpg' OR tbQuelle.Name LIKE '%.tif' OR tbQuelle.Name LIKE '%.bmp' OR "
                       "tbQuelle.Name LIKE '%.png') AND tbQuelle.QuelleID = "
                       "tbQuellenBezug.QuellenID AND tbQuellenBezug.BezugID = ? AND "
                       "QuellenBezugKategorie = ? ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, "
                       "tbQuelle.Sort3, tbQuelle.BezName"),
        {findID, category});
    if (isEmptySet(rsBilder)) {
        btnPicNext->setEnabled(false);
        btnPicPrev->setEnabled(false);
        PicBShow->clear();
        PicBShow->update();
        lblQuRSCount->setText(QStringLiteral("0 / 0"));
        // Path and image are dropped as well as the box's content. Otherwise they would still
        // belong to the picture shown before.
        aktBildPfad.clear();
        m_aktBild = QImage();
        return;
    }
    showCurrentPicture();
    // Next is enabled without checking for a second picture. With a single one the first click
    // runs past the end, returns to it and disables the button.
    btnPicNext->setEnabled(true);
    btnPicPrev->setEnabled(false);
    setPicCounter();
}

// Needs rsBilder to stand on a row, so the callers test for the ends first. It changes neither the
// position nor the buttons nor the counter.
void frmMuseum::showCurrentPicture()
{
    aktBildPfad = Navigation::getQuellFullName(
        Module1::nzLong(rsBilder.field(QStringLiteral("QuelleID"))), false, false);
    // A path with this mark is not loaded and the box stays empty, but the path still becomes the
    // tooltip and the name still appears in the caption.
    if (aktBildPfad.contains(QStringLiteral("(n.v.)"))) {
        m_aktBild = QImage();
        PicBShow->clear();
        PicBShow->update();
    } else {
        // A file the picture library cannot read leaves the box empty; the
        // library's error has gone to the error reporter. The picture read
        // stays for the box's redraws at other sizes.
        mHelpPic::loadWithFIPicBFit(aktBildPfad, PicBShow, &m_aktBild);
    }
    // More than a hint: PicBShow_MouseUp copies the path from this tooltip.
    PicBShow->setToolTip(aktBildPfad);
    lblBilder->setText(QStringLiteral("Bild: ") +
                       Module1::nzValue(rsBilder.field(QStringLiteral("BezName"))).toString());
}

void frmMuseum::setPicCounter()
{
    if (isEmptySet(rsBilder)) {
        lblQuRSCount->setText(QStringLiteral("0 / 0"));
        return;
    }
    lblQuRSCount->setText(QString::number(rsBilder.absolutePosition()) + QStringLiteral(" / ") +
                          QString::number(rsBilder.recordCount()));
}

// The end is found by stepping beyond it. On picture 3 of 3 moveNext reaches EOF, moveLast goes
// back to 3, and the button is disabled; on 2 of 3 the next picture is shown and the button stays
// enabled.
void frmMuseum::btnPicNext_Click()
{
    if (!rsBilder.isOpen())
        return;
    if (!rsBilder.isEOF()) {
        rsBilder.moveNext();
        if (!rsBilder.isEOF()) {
            showCurrentPicture();
            btnPicPrev->setEnabled(true);
            setPicCounter();
            return;
        }
        // Beyond the last picture: the last stays shown, without a reload.
        rsBilder.moveLast();
    }
    btnPicPrev->setEnabled(true);
    btnPicNext->setEnabled(false);
    setPicCounter();
}

void frmMuseum::btnPicPrev_Click()
{
    if (!rsBilder.isOpen())
        return;
    if (rsBilder.isBOF()) {
        btnPicPrev->setEnabled(false);
    } else {
        rsBilder.movePrevious();
        // Stepping before the first row is undone by moveFirst, so the recordset stands on a row
        // again and the picture already shown still matches it.
        if (rsBilder.isBOF()) {
            rsBilder.moveFirst();
            btnPicPrev->setEnabled(false);
        } else {
            showCurrentPicture();
        }
    }
    btnPicNext->setEnabled(true);
    setPicCounter();
}

// geheZu is called by name at run time, so renaming it or changing its parameter in the excavation
// window breaks this call without a compile error. If no window comes back, nothing happens.
void frmMuseum::excavationGeheZu(qint32 asgID)
{
    if (QPointer<QWidget> excavation = Navigation::LoadNewDoc(4))
        QMetaObject::invokeMethod(excavation.data(), "geheZu", Q_ARG(qint32, asgID));
}

void frmMuseum::PicBShow_DblClick()
{
    if (isEmptySet(rsBilder) || !onRow(rsBilder))
        return;
    // The id is copied out before other windows are opened, so it no longer depends on where
    // rsBilder stands.
    const QString source = Module1::nzValue(rsBilder.field(QStringLiteral("QuelleID"))).toString();
    excavationGeheZu(fundAsgID);
    // The target id is set before document 11 is loaded, so that it is already there when that
    // window opens.
    Navigation::setGotoID(source);
    Navigation::LoadNewDoc(11, true);
}

void frmMuseum::PicBShow_MouseUp(int button)
{
    if (button != ImageView::RightButton)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(PicBShow->toolTip());
    }
    DialogService::msgBox(QStringLiteral("Der Pfad wurde in die Zwischenablage kopiert."));
}
