#include "frmQuelle_preview.h"
#include "frmQuelle.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_files.h"
#include "core/Module1_startup.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/mStringFunctions.h"
#include "core_ui/ImageView.h"
#include "core_ui/RtfText.h"
#include "pictures/mHelpPic_load.h"

#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The kinds of Module1::checkExtension that the display area tells apart.
constexpr qint16 KindInk = 1, KindPicture = 2, KindRtf = 3, KindText = 4, KindOwnProgram = 7;

QString g_placeholderForTests;

// The display settings shared by pictures and the placeholder; only the
// size mode differs.
void prepareImageView(ImageView *view, bool fit)
{
    view->setFlat(true);
    view->setBorder(true);
    view->setBackColor(Qt::black);
    view->setAutoSize(false);
    view->setFit(fit);
}

// A display state: what of the area is visible, and whether the area (with
// its check box and buttons) is enabled; "Anzeigen" whenever something shows.
void showDisplay(frmQuelle &w, bool picture, bool text, bool enabled)
{
    w.LEAD1->setVisible(picture);
    w.rtfThumbView->setVisible(text);
    w.FrameAnzeige->setEnabled(enabled);
    w.btnVollAnzeige->setVisible(enabled);
}

} // namespace

QString QuellePreview::placeholderFile()
{
    if (!g_placeholderForTests.isEmpty())
        return g_placeholderForTests;
    return mHelper::installedDataFolder() + QStringLiteral("/assoziiert.jpg");
}

void QuellePreview::setPlaceholderFileForTests(const QString &path)
{
    g_placeholderForTests = path;
}

void frmQuelle::showPreview(const QString &fileName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub showPreview(fileName As String)"));
    scope.param(QStringLiteral("fileName"), FieldValue(fileName));

    const auto placeholder = [&] {
        showDisplay(*this, true, false, true);
        const QString file = QuellePreview::placeholderFile();
        if (!Navigation::FileExists(file)) {
            LEAD1->setVisible(false);
            return;
        }
        prepareImageView(LEAD1, false);
        LEAD1->setZoom(100);
        LEAD1->load(file);
    };
    const auto empty = [&] { showDisplay(*this, false, false, false); };

    // A new source being added has nothing to export yet.
    scope.step([&] {
        setRuleEnabled(btnExport, !isAdding() && !fileName.contains(QLatin1String("(n.v.)")));
    });
    scope.step([&] {
        if (Module1::isFileOk(fileName)) {
            switch (Module1::checkExtension(fileName)) {
            case KindInk: // the display keeps what it showed
                break;
            case KindPicture:
                Thumbnail(fileName);
                break;
            case KindRtf:
            case KindText:
                rtfView(fileName);
                break;
            case KindOwnProgram:
                placeholder();
                break;
            default:
                empty();
            }
        } else if (fileName.startsWith(QLatin1String("http"))) {
            placeholder();
        } else {
            empty();
        }
    });
}

void frmQuelle::Thumbnail(const QString &fileName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub thumbnail(fileName As String)"));
    scope.param(QStringLiteral("fileName"), FieldValue(fileName));
    scope.step([&] { showDisplay(*this, true, false, true); });
    scope.step([&] { prepareImageView(LEAD1, true); });
    // The imports read the loaded picture at its own size afterwards; a file
    // the library cannot read is reported by the loader, the view stays.
    scope.step([&] { mHelpPic::loadPicWithFreeImage(fileName, LEAD1); });
    scope.step([&] { LEAD1->setFit(true); });
}

void frmQuelle::rtfView(const QString &fileName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub rtfView(fileName As String)"));
    scope.param(QStringLiteral("fileName"), FieldValue(fileName));
    scope.step([&] {
        showDisplay(*this, false, true, true);
        rtfThumbView->clear();
    });
    scope.step([&] {
        const qint16 kind = Module1::checkExtension(fileName);
        if (kind != KindRtf && kind != KindText)
            return;
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            throw SedimoError(53, QStringLiteral("Datei nicht gefunden"),
                              QStringLiteral("frmQuelle"));
        const QByteArray bytes = f.readAll();
        rtfThumbView->setPlainText(kind == KindRtf ? RtfText::toPlainText(bytes)
                                                   : mStringFunctions::decodeText(bytes));
    });
    scope.step([&] { rtfThumbView->setReadOnly(true); });
}

void frmQuelle::lblQuellName_MouseUp(int button)
{
    // The right button over the file name repairs the stored place of the
    // shown source, for a user who may write its sources, while the record
    // is not being edited.
    if (button != Qt::RightButton || UpdateModus || isAdding() || !hasRecord())
        return;
    if (!Module1::isUserAllowedToWrite(RightQuellen, rightsExcavation()))
        return;
    const qint32 id = Module1::nzLong(rs.field(0));
    Navigation::fixQuellPath(Module1::nzValue(rs.field(QStringLiteral("Laufwerk"))).toString(),
                             Module1::nzValue(rs.field(QStringLiteral("Pfad"))).toString(), id);
    // The window shows the row as it is stored now.
    rs.requery();
    FullName = getFullNameForQuellen();
    leseDaten();
    showPreview(FullName);
}
