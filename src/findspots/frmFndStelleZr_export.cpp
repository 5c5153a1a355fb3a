// The city map's outputs: the map saved as a picture, its find spots as a
// point shapefile, and the find-spot sheet printed with a map drawn at four
// times the screen's resolution.
#include "frmFndStelleZr.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core/modShellKill.h"
#include "core_ui/OutputRun.h"
#include "core_ui/Twips.h"
#include "core_ui/cFileOpenSave.h"
#include "geodata/ShapeFileWriter.h"
#include "map/MapCanvas.h"
#include "map/MapShapefileExport.h"
#include "map/MapSvgExport.h"
#include "pictures/mHelpPic_scale.h"

#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QTabBar>
#include <QUuid>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

const QString kZrExportSource = QStringLiteral("frmFndStelleZr");
constexpr int kZrDescriptionWidth = 254;

std::filesystem::path zrExportFsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

bool zrExportRename(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(zrExportFsPath(from), zrExportFsPath(to), ec);
    return !ec;
}

// A shapefile set (.shp, .shx, .dbf) the writer makes by the main file's
// name: it is written under a hidden name of its own beside the target and
// its three files take their places only when all are complete. The files
// of an earlier set leave for the trash just before; when a file cannot take
// its place, the earlier set is put back as it was. Without commit() the
// temporaries are removed.
class ZrShapeSetOutput
{
public:
    explicit ZrShapeSetOutput(const QString &mainPath) : m_main(mainPath)
    {
        const QString stem = mainPath.left(mainPath.size() - 3);
        const QString folder = QFileInfo(mainPath).absolutePath() + QStringLiteral("/.");
        const QString base = QUuid::createUuid().toString(QUuid::WithoutBraces);
        for (const char *ending : {"shp", "shx", "dbf"}) {
            // The main file is the name as chosen, its companions beside it.
            m_targets << (m_targets.isEmpty() ? mainPath : stem + QLatin1String(ending));
            m_temps << folder + base + QLatin1Char('.') + QLatin1String(ending);
            m_kept << folder + base + QStringLiteral("-alt.") + QLatin1String(ending);
        }
    }
    ~ZrShapeSetOutput()
    {
        if (!m_committed)
            for (const QString &t : std::as_const(m_temps))
                QFile::remove(t);
    }
    ZrShapeSetOutput(const ZrShapeSetOutput &) = delete;
    ZrShapeSetOutput &operator=(const ZrShapeSetOutput &) = delete;

    const QString &temporaryMain() const { return m_temps.first(); }

    void commit()
    {
        for (const QString &t : std::as_const(m_temps))
            if (!QFileInfo(t).isFile() || !mHelper::giveNewFilePermissions(t))
                fail();
        // A second name of each earlier file, so that it can come back
        // should a new file not take its place.
        QStringList earlier;
        QList<int> kept;
        for (int i = 0; i < m_targets.size(); ++i) {
            if (!Navigation::FileExists(m_targets.at(i)))
                continue;
            earlier << m_targets.at(i);
            std::error_code ec;
            std::filesystem::create_hard_link(zrExportFsPath(m_targets.at(i)),
                                              zrExportFsPath(m_kept.at(i)), ec);
            if (!ec)
                kept << i;
        }
        const auto putBack = [&](int placed) {
            for (int i = 0; i < placed; ++i)
                QFile::remove(m_targets.at(i));
            for (int i : std::as_const(kept))
                if (!QFileInfo::exists(m_targets.at(i)))
                    zrExportRename(m_kept.at(i), m_targets.at(i));
            dropKept(kept);
        };
        if (!earlier.isEmpty() && !modShellKill::shellDeleteFiles(earlier, true)) {
            putBack(0);
            fail();
        }
        for (int i = 0; i < m_targets.size(); ++i) {
            if (!zrExportRename(m_temps.at(i), m_targets.at(i))) {
                putBack(i);
                fail();
            }
        }
        m_committed = true;
        dropKept(kept);
    }

private:
    void dropKept(const QList<int> &kept) const
    {
        for (int i : kept)
            QFile::remove(m_kept.at(i));
    }
    [[noreturn]] void fail() const { throw SedimoError::fileAccess(m_main, kZrExportSource); }

    QString m_main;
    QStringList m_targets, m_temps, m_kept;
    bool m_committed = false;
};

// The object-type name of each symbol number: the row with the lowest SigID
// of a number, read once for the whole export.
QHash<qint32, QString> zrExportTypeNames()
{
    QHash<qint32, QString> names;
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT SigID, ASCIIzeichenNr, DenkmalTyp FROM tbSignaturen ORDER BY SigID"));
    for (; !rs.isEOF(); rs.moveNext()) {
        const qint32 code = Module1::nzLong(rs.field(1));
        if (!names.contains(code))
            names.insert(code, rs.field(2).toString());
    }
    return names;
}

// The map's print state, held from the enlargement to every way out: the
// picture's size, the view transform and the zoom come back as they were,
// and the map is drawn again for the screen.
class ZrPrintState
{
public:
    explicit ZrPrintState(frmFndStelleZr &w)
        : m_w(w), m_size(w.PictureSrc->size()), m_world(w.map.view.worldArray),
          m_zoom(w.map.view.pixelSize)
    {
        w.PictureSrc->resize(m_size * 4);
    }
    ~ZrPrintState()
    {
        m_w.PictureSrc->resize(m_size);
        m_w.map.view.worldArray = m_world;
        m_w.map.view.pixelSize = m_zoom;
        try {
            m_w.loadFromWMS(1, 1, false, true, 1);
        } catch (...) {
            // The redraw reports its own errors; nothing leaves a destructor.
        }
    }
    ZrPrintState(const ZrPrintState &) = delete;
    ZrPrintState &operator=(const ZrPrintState &) = delete;

private:
    frmFndStelleZr &m_w;
    QSize m_size;
    mHelpPic::WorldArray m_world;
    double m_zoom;
};

} // namespace

void frmFndStelleZr::buildExportControls()
{
    // Among the map's tools, at the right end of their frame, shown with
    // them in the map view.
    btnBildSpeichern = new QPushButton(QStringLiteral("speichern"), frameControlButtons);
    btnBildSpeichern->setObjectName(QStringLiteral("btnBildSpeichern"));
    btnBildSpeichern->setAutoDefault(false);
    btnBildSpeichern->setGeometry(Twips::rect(6360, 45, 1140, 345));
    connect(btnBildSpeichern, &QPushButton::clicked, this, [this] { btnBildSpeichern_Click(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    // The sheet printer asks the open register for its map (until the
    // window is destroyed).
    mPrint::setFindSpotMapSource(this);
}

void frmFndStelleZr::btnBildSpeichern_Click()
{
    saveMapPicture();
}

void frmFndStelleZr::saveMapPicture()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub saveMapPicture()"));
    cFileOpenSave dialog;
    dialog.setFilter(QStringLiteral("Alle Bilddateien |*.png;*.tif;*.jpg;|") +
                     QStringLiteral("PNG (*.png)|*.png|") + QStringLiteral("Tiff (*.tif)|*.tif|") +
                     QStringLiteral("JPEG (*.jpg)|*.jpg|") +
                     QStringLiteral("Shape-Dateien |*.shp; |") + QStringLiteral("SHP (*.shp)|*.shp|"));
    dialog.setDialogTitle(QStringLiteral("Geben Sie bitte die Bezeichnung ein."));
    dialog.setFilename(QString());
    dialog.setFlags(2);
    if (!dialog.FileShowSave(false))
        return;
    const QString name = dialog.Filename();
    if (name.isEmpty())
        return;
    // The ending decides before anything happens to a file of that name: a
    // name that writes nothing leaves an earlier file where it is.
    const QString ending = name.right(3).toLower();
    const bool picture = ending == QLatin1String("png") || ending == QLatin1String("jpg") ||
                         ending == QLatin1String("tif");
    if (!picture && ending != QLatin1String("shp"))
        return;
    const std::unique_ptr<OutputRun> run = OutputRun::start(scope, OutputRun::TopLevel, this);
    if (!run)
        return;
    if (picture)
        scope.step([&] { MapSvgExport::savePicture(PictureSrc->persistentPicture(), name); });
    else
        exportMapPointsShp(name);
}

void frmFndStelleZr::exportMapPointsShp(const QString &name)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub exportMapPointsShp(sFileName As String)"));
    scope.step([&] {
        Recordset &rows = map.rsMap;
        if (!rows.isOpen())
            return;
        // The drawing and the hover leave the set narrowed to the view or to
        // one point: the export covers the whole set.
        rows.setFilter(QString());
        if (rows.isBOF() && rows.isEOF())
            return;
        const QHash<qint32, QString> typeNames = zrExportTypeNames();
        ZrShapeSetOutput files(name);
        {
            ShapeFileWriter writer;
            writer.Create(files.temporaryMain(), 1, 1);
            ShapeFieldList &fields = writer.Fields();
            fields.Add(QStringLiteral("Name"), 10, 100);
            // A dBASE text column holds 254 characters at most.
            fields.Add(QStringLiteral("Beschreibung"), 10, kZrDescriptionWidth);
            fields.Add(QStringLiteral("Dtyp"), 10, 100);
            fields.Add(QStringLiteral("DtypInt"), 3);
            fields.Add(QStringLiteral("XKoord"), 20);
            fields.Add(QStringLiteral("YKoord"), 20);
            writer.EndFieldDefinitions();
            ShapeField fName = fields.Item(QStringLiteral("Name"));
            ShapeField fText = fields.Item(QStringLiteral("Beschreibung"));
            ShapeField fType = fields.Item(QStringLiteral("Dtyp"));
            ShapeField fCode = fields.Item(QStringLiteral("DtypInt"));
            ShapeField fX = fields.Item(QStringLiteral("XKoord"));
            ShapeField fY = fields.Item(QStringLiteral("YKoord"));
            const int cNr = rows.fieldIndex(QStringLiteral("FndStNr"));
            const int cText = rows.fieldIndex(QStringLiteral("Beschreibung"));
            const int cX = rows.fieldIndex(QStringLiteral("FndStKoordX"));
            const int cY = rows.fieldIndex(QStringLiteral("FndStKoordY"));
            const int cCode = rows.fieldIndex(QStringLiteral("ASCIIzeichenNr"));
            for (rows.moveFirst(); !rows.isEOF(); rows.moveNext()) {
                const qint32 code = Module1::nzLong(rows.field(cCode));
                const double x = Module1::nzValue(rows.field(cX), FieldValue(0)).toDouble();
                const double y = Module1::nzValue(rows.field(cY), FieldValue(0)).toDouble();
                fName.setValue(shpText(rows.field(cNr).toString(), 100));
                fText.setValue(shpText(rows.field(cText).toString(), kZrDescriptionWidth));
                fType.setValue(mHelper::cutText(typeNames.value(code), 100));
                fCode.setValue(code);
                fX.setValue(x);
                fY.setValue(y);
                writer.Vertices().Add(x, y, 0);
                writer.WriteRecord();
                OutputRun::serveEvents();
                if (OutputRun::stopped())
                    return; // nothing takes the place of an earlier set
            }
        }
        files.commit();
    });
}

QImage frmFndStelleZr::getUebersichtMap(int &widthMm)
{
    const QImage picture = PictureSrc->persistentPicture();
    const int dotsPerMetre = picture.dotsPerMeterX();
    widthMm = dotsPerMetre > 0
                  ? int(std::nearbyint(double(picture.width()) * 1000.0 / dotsPerMetre))
                  : 0;
    return picture;
}

void frmFndStelleZr::btnPrint_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnPrint_Click()"));
    int kind = 2;
    QString owner;
    qint32 fndStID = 0;
    scope.step([&] {
        if (TabStripBD->currentIndex() == 0) {
            kind = 1;
            owner = txtFstGrundbesitzer->text();
        } else {
            owner = CB_BD->currentText();
        }
        fndStID = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
    });
    // The map view first, in the screen state: its switch draws the map, and
    // the sheet's map is then only captured.
    scope.step([&] {
        if (!isMapView())
            OptAuswertung[1]->setChecked(true);
    });
    if (scope.left())
        return;
    ZrPrintState printState(*this);
    scope.step([&] { loadFromWMS(1, 1, false, false, 4); });
    scope.step([&] {
        map.view.worldArray[3] /= 4;
        map.view.worldArray[0] /= 4;
    });
    scope.step([&] { DrawShapes(3); });
    scope.step([&] {
        PictureSrc->drawOnPicture([&](QImage *image) {
            mHelpPic::drawScaleBar(image, map.view.A(), image->width(), image->height(), 4,
                                   QStringLiteral("projected"));
        });
        PictureSrc->commit();
    });
    scope.step([&] {
        if (printStateProbe)
            printStateProbe();
    });
    scope.step([&] {
        mPrint::printFndStBlattZr(fndStID, TxtBeschreibungGesamt->toPlainText(),
                                  txtFstOrtsteil->text(), owner, txtFndOrt->text(),
                                  CBObject->currentText(), kind, txtFstFlurName->text());
    });
}
