#include "sources/frmThumb.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Twips.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <climits>

namespace {

// The longest side of a thumbnail in pixels.
constexpr int ThumbSide = 160;

QPointer<frmThumb> &instance()
{
    static QPointer<frmThumb> w;
    return w;
}

// The picture of a source's file on this computer; null when there is none
// or it cannot be read. Web addresses are not fetched for a hover.
QImage sourcePicture(qint32 id)
{
    if (id <= 0)
        return {};
    const QString path = Navigation::getQuellFullName(id, false, true);
    if (path.trimmed().isEmpty() || path.startsWith(QLatin1String("http")))
        return {};
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

// Link kinds of tbQuellenBezug under which the descriptions look for a picture.
constexpr qint16 LinkBefund = 391;
constexpr qint16 LinkFundGrp = 392;
constexpr qint16 LinkSchnitt = 394;
constexpr qint16 LinkEFund = 395;
constexpr qint16 LinkFlaeche = 396;

// A value as the description writes it: numbers with the decimal comma,
// dates as dd.MM.yyyy (with the time only when there is one), Null as "".
QString plain(const FieldValue &v)
{
    if (v.isNumber()) {
        const QString t = v.toString();
        return t.contains(QLatin1Char('.')) ? GermanFormat::number(v.toDouble()) : t;
    }
    return v.toString();
}

QString nz(const Recordset &rs, const char *column)
{
    return plain(rs.field(QLatin1String(column)));
}

qint32 nzLong(const Recordset &rs, const char *column)
{
    return Module1::nzLong(rs.field(QLatin1String(column)));
}

// The excavation's name and code with one blank between, "" without a row.
QString excavationLabel(const QString &tables, const QString &where)
{
    return Navigation::getSQLResult(QStringLiteral("AsgTxt & ' ' & AsgMKZ"), tables, where);
}

QString chopSeparator(const QString &text)
{
    return text.left(text.size() - 2);
}

// The record's newest linked source marked for printing whose file is a
// picture; null when there is none or its file cannot be read here.
QImage linkedPicture(qint32 recordId, qint16 linkKind)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbQuelle.QuelleID FROM tbQuelle, tbQuellenbezug WHERE QuellenID = "
                       "QuelleID AND BezugID = %1 AND PrintIt = 1 AND QuellenBezugKategorie = %2 "
                       "AND (tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR "
                       "tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png') "
                       "ORDER BY tbQuelle.lastChange DESC")
            .arg(recordId)
            .arg(linkKind));
    if (!rs.isOpen() || rs.isEOF())
        return {};
    return sourcePicture(nzLong(rs, "QuelleID"));
}

} // namespace

frmThumb::frmThumb() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmThumb"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_pic = new QLabel(this);
    m_pic->setObjectName(QStringLiteral("picThumb"));
    m_pic->setAlignment(Qt::AlignCenter);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtBeschreibung"));
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setVisible(false);
}

bool frmThumb::shown()
{
    return instance() && instance()->isVisible();
}

qint32 frmThumb::lastNr()
{
    return instance() ? instance()->m_lastNr : 0;
}

void frmThumb::showPic(qint32 id, float, float)
{
    const QImage image = sourcePicture(id);
    if (image.isNull()) {
        unload();
        return;
    }
    if (!instance())
        instance() = new frmThumb;
    instance()->showImage(id, image);
}

void frmThumb::showPicFE(qint32, float, float)
{
    unload();
}

void frmThumb::unload()
{
    if (instance())
        instance()->close();
}

QString frmThumb::descriptionText()
{
    return instance() && instance()->m_text->isVisible() ? instance()->m_description : QString();
}

QWidget *frmThumb::window()
{
    return instance().data();
}

void frmThumb::showSchnittBeschreibung(qint32 SchnittID, bool withPic, const QString &addStr)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AsgTxt, SchnittNr, SchnittAnlage, SchnittBemerkung FROM tbSchnitt, "
                       "tbAusgrab WHERE SchnittAsgNr = AsgID AND SchnittID = %1")
            .arg(SchnittID));
    if (!rs.isOpen() || rs.isEOF()) {
        unload();
        return;
    }
    QString t = nz(rs, "AsgTxt") + kCrLf + Module1::ncSchnitt() + QStringLiteral(": ") +
                nz(rs, "SchnittNr") + kCrLf + kCrLf;
    if (!nz(rs, "SchnittAnlage").isEmpty())
        t += QStringLiteral("Angelegt am: ") + nz(rs, "SchnittAnlage") + kCrLf + kCrLf;
    t += nz(rs, "SchnittBemerkung") + addStr;
    describe(t, false, SchnittID, LinkSchnitt, withPic);
}

void frmThumb::showFlaecheBeschreibung(qint32 FlaecheID, bool withPic, const QString &addStr)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AsgTxt, SchnittNr, FlaecheNr, FlaecheArt, FlaecheAnlage, "
                       "FlaecheBemerkung, FlaecheNiveau FROM tbSchnitt, tbAusgrab, tbFlaeche "
                       "WHERE SchnittAsgNr = AsgID AND SchnittID = FlaecheSchnittNr AND "
                       "FlaecheID = %1")
            .arg(FlaecheID));
    if (!rs.isOpen() || rs.isEOF()) {
        unload();
        return;
    }
    const QString term = nzLong(rs, "FlaecheArt") == 1 ? Module1::ncFlaeche() : Module1::ncProfil();
    QString t = nz(rs, "AsgTxt") + kCrLf + Module1::ncSchnitt() + QStringLiteral(": ") +
                nz(rs, "SchnittNr") + QStringLiteral(" - ") + term + QStringLiteral(": ") +
                nz(rs, "FlaecheNr") + kCrLf + kCrLf;
    if (!nz(rs, "FlaecheAnlage").isEmpty())
        t += QStringLiteral("Angelegt am: ") + nz(rs, "FlaecheAnlage") + kCrLf + kCrLf;
    if (!nz(rs, "FlaecheBemerkung").isEmpty())
        t += nz(rs, "FlaecheBemerkung") + kCrLf + kCrLf;
    if (!nz(rs, "FlaecheNiveau").isEmpty())
        t += QStringLiteral("Niveau: ") + nz(rs, "FlaecheNiveau");
    describe(t + addStr, false, FlaecheID, LinkFlaeche, withPic);
}

void frmThumb::showBefundBeschreibung(qint32 BID, bool BIG, bool withPic, const QString &addStr)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AsgTxt, BfnNr, BfnMemo, BfnDatierung, BfnJahrVon, BfnJahrBis, "
                       "tbAuswahl.AuswahlKategorie AS Kat1 FROM tbBefund, tbAuswahl, tbAusgrab "
                       "WHERE AsgID = BfnAsgNr AND AuswahlID = BfnKurzansprache AND BfnID = %1")
            .arg(BID));
    if (!rs.isOpen() || rs.isEOF()) {
        unload();
        return;
    }
    QString t =
        nz(rs, "AsgTxt") + kCrLf + QStringLiteral("Befund: ") + nz(rs, "BfnNr") + kCrLf + kCrLf;
    if (!BIG) {
        if (!nz(rs, "Kat1").isEmpty())
            t += nz(rs, "Kat1") + kCrLf;
        const QString d = mHelper::getDatierungText(
            nzLong(rs, "BfnDatierung"), nzLong(rs, "BfnJahrVon"), nzLong(rs, "BfnJahrBis"));
        if (!d.isEmpty())
            t += QStringLiteral("Datierung: ") + d + kCrLf;
    }
    t += nz(rs, "BfnMemo") + addStr;
    describe(t, BIG, BID, LinkBefund, withPic);
}

void frmThumb::showFundBeschreibung(qint32 FID, bool withPic, const QString &addStr)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT FndNr, FndMemo, tbSchnitt.SchnittNr, tbFlaeche.FlaecheNr, "
                       "tbBefund.BfnNr FROM ((tbFundGrp LEFT JOIN tbFlaeche ON "
                       "tbFundGrp.FndFlaeche = tbFlaeche.FlaecheID) LEFT JOIN tbSchnitt ON "
                       "tbFundGrp.FndSchnitt = tbSchnitt.SchnittID) LEFT JOIN tbBefund ON "
                       "tbFundGrp.FndBfnNr = tbBefund.BfnID WHERE FndGrpID = %1")
            .arg(FID));
    if (!rs.isOpen() || rs.isEOF()) {
        unload();
        return;
    }
    QString t = excavationLabel(QStringLiteral("tbFundGrp, tbAusgrab"),
                                QStringLiteral("FndAsgNr = AsgID AND FndGrpID = %1").arg(FID)) +
                kCrLf + QStringLiteral("Fundnummer: ") + nz(rs, "FndNr");
    QString context;
    if (!nz(rs, "SchnittNr").isEmpty())
        context += Module1::ncSchnitt() + QStringLiteral(": ") + nz(rs, "SchnittNr") +
                   QStringLiteral(", ");
    if (!nz(rs, "FlaecheNr").isEmpty())
        context += Module1::ncFlaeche() + QLatin1Char('/') + Module1::ncProfil() +
                   QStringLiteral(": ") + nz(rs, "FlaecheNr") + QStringLiteral(", ");
    if (!nz(rs, "BfnNr").isEmpty())
        context += QStringLiteral("Befund: ") + nz(rs, "BfnNr") + QStringLiteral(", ");
    if (!context.isEmpty())
        t += kCrLf + chopSeparator(context) + kCrLf;
    const QString memo = nz(rs, "FndMemo");
    t += kCrLf + QStringLiteral("Beschreibung:") + kCrLf +
         (memo.isEmpty() ? QStringLiteral("-") : memo);
    describe(t + addStr, false, FID, LinkFundGrp, withPic);
}

void frmThumb::showEinzelFundBeschreibung(qint32 FID, bool, bool withPic, const QString &addStr)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral(
            "SELECT FndNr, FndMemo, Auswahl_1.AuswahlKategorie AS Kat1, Auswahl_2.AuswahlKategorie "
            "AS Kat2, Auswahl_3.AuswahlKategorie AS Kat3, Auswahl_4.AuswahlKategorie AS Kat4, "
            "FndDatierung, FndJahrVon, FndJahrBis FROM tbEFund, tbAuswahl Auswahl_1, tbAuswahl "
            "Auswahl_2, tbAuswahl Auswahl_3, tbAuswahl Auswahl_4 WHERE FndID = %1 AND "
            "Auswahl_1.AuswahlID = ((tbEFund.FndMaterial / 10) + 1040) AND Auswahl_2.AuswahlID = "
            "FndMaterialHaupt AND Auswahl_3.AuswahlID = FndMaterialUnter AND Auswahl_4.AuswahlID "
            "= FndForm")
            .arg(FID));
    if (!rs.isOpen() || rs.isEOF()) {
        unload();
        return;
    }
    const QString group = Navigation::getSQLResult(
        QStringLiteral("tbFundgrp.FndNr"), QStringLiteral("tbEFund, tbFundgrp"),
        QStringLiteral("FndGrpNr = FndGrpID AND FndID = %1").arg(FID));
    QString t = excavationLabel(QStringLiteral("tbEFund, tbFundgrp, tbAusgrab"),
                                QStringLiteral("FndAsgNr = AsgID AND FndGrpNr = FndGrpID AND "
                                               "FndID = %1")
                                    .arg(FID)) +
                kCrLf + QStringLiteral("Einzelfund: ") + group + QStringLiteral(" - ") +
                nz(rs, "FndNr") + kCrLf;
    QString kinds;
    for (const char *kat : {"Kat1", "Kat2", "Kat3", "Kat4"})
        if (!nz(rs, kat).isEmpty())
            kinds += nz(rs, kat) + QStringLiteral(", ");
    if (!kinds.isEmpty())
        t += chopSeparator(kinds) + kCrLf;
    const QString d = mHelper::getDatierungText(nzLong(rs, "FndDatierung"),
                                                nzLong(rs, "FndJahrVon"), nzLong(rs, "FndJahrBis"));
    if (!d.isEmpty())
        t += QStringLiteral("Datierung: ") + d + kCrLf;
    t += nz(rs, "FndMemo") + addStr;
    describe(t, false, FID, LinkEFund, withPic);
}

void frmThumb::showMassnahmeBeschreibung(qint32 asgID, const QString &addStr)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AsgTxt, AsgAusgraeber, AsgBemerkung, AsgVon, AsgBis, Typ FROM "
                       "(tbAusgrab LEFT JOIN tbMassnahmeTyp ON tbAusgrab.AsgArt = "
                       "tbMassnahmeTyp.IDNr) WHERE AsgID = %1")
            .arg(asgID));
    if (!rs.isOpen() || rs.isEOF()) {
        unload();
        return;
    }
    QString t = nz(rs, "AsgTxt") + kCrLf + kCrLf;
    // The kind of measure stands in front of the name on the first line.
    if (!nz(rs, "Typ").isEmpty())
        t = nz(rs, "Typ") + QStringLiteral(": ") + t;
    if (!nz(rs, "AsgAusgraeber").isEmpty())
        t += QStringLiteral("Leitung: ") + nz(rs, "AsgAusgraeber") + kCrLf + kCrLf;
    if (!nz(rs, "AsgVon").isEmpty())
        t += QStringLiteral("Zeitraum: ") + nz(rs, "AsgVon") + QStringLiteral(" - ") +
             nz(rs, "AsgBis") + kCrLf + kCrLf;
    t += nz(rs, "AsgBemerkung") + addStr;
    describe(t, false, asgID, 0, false);
}

void frmThumb::describe(const QString &text, bool big, qint32 recordId, qint16 linkKind,
                        bool withPic)
{
    const QImage picture = withPic ? linkedPicture(recordId, linkKind) : QImage();
    if (!instance())
        instance() = new frmThumb;
    instance()->showDescription(text, big, picture);
}

void frmThumb::showText(const QString &sText, int Height, int Width)
{
    if (!instance())
        instance() = new frmThumb;
    instance()->showSized(sText, Twips::size(Width, Height), QImage());
}

void frmThumb::showFndInfo(const QString &sText)
{
    showText(sText, 900, 2000);
}

void frmThumb::showDescription(const QString &text, bool big, const QImage &picture)
{
    showSized(text, big ? Twips::size(8000, 4000) : Twips::size(4050, 2685), picture);
}

void frmThumb::showSized(const QString &text, const QSize &box, const QImage &picture)
{
    m_description = text;
    m_text->setPlainText(text);
    m_text->setVisible(true);
    if (picture.isNull()) {
        m_pic->setVisible(false);
        m_text->setGeometry(QRect(QPoint(0, 0), box));
        setFixedSize(box);
    } else {
        // The picture on the left, a 5-pixel gap, the description on the
        // right at its width; the window as high as the picture.
        const QPixmap pix = QPixmap::fromImage(
            picture.scaled(ThumbSide, ThumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_pic->setPixmap(pix);
        m_pic->setGeometry(QRect(QPoint(0, 0), pix.size()));
        m_pic->setVisible(true);
        m_text->setGeometry(pix.width() + 5, 0, box.width(), pix.height());
        setFixedSize(pix.width() + 5 + box.width(), pix.height());
    }
    placeBesideCursor(10, 20);
    show();
    raise();
}

void frmThumb::placeBesideCursor(int dx, int belowCursor)
{
    // Right of and below the pointer; left of or above it where the window
    // would leave the screen there.
    const QPoint c = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(c);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->size() : QSize(INT_MAX / 2, INT_MAX / 2);
    const int left = width() + c.x() + 10 > room.width() ? c.x() - width() - 10 : c.x() + dx;
    const int top =
        height() + c.y() + belowCursor > room.height() ? c.y() - height() - 15 : c.y() + 10;
    move(left, top);
}

void frmThumb::install()
{
    Navigation::ThumbPopup popup;
    popup.lastNr = [] { return lastNr(); };
    popup.showPic = [](qint32 id, float x, float y) { showPic(id, x, y); };
    popup.showPicFE = [](qint32 id, float x, float y) { showPicFE(id, x, y); };
    Navigation::installThumbPopup(popup);
}

void frmThumb::showImage(qint32 id, const QImage &image)
{
    const QPixmap pix = QPixmap::fromImage(
        image.scaled(ThumbSide, ThumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_text->setVisible(false);
    m_pic->setPixmap(pix);
    m_pic->setGeometry(QRect(QPoint(2, 2), pix.size()));
    m_pic->setVisible(true);
    setFixedSize(pix.size() + QSize(4, 4));
    // Beside the mouse, kept on the screen it is on.
    QPoint at = QCursor::pos() + QPoint(16, 16);
    if (const QScreen *screen = QGuiApplication::screenAt(QCursor::pos())) {
        const QRect area = screen->availableGeometry();
        at.setX(qMin(at.x(), area.right() - width()));
        at.setY(qMin(at.y(), area.bottom() - height()));
    }
    move(at);
    m_lastNr = id;
    show();
    raise();
}

#include "moc_frmThumb.cpp"
