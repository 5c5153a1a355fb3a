#include "frmFndKoord.h"

#include "frmFndStKoord.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_findlookups.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/RowWrites.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "excavation/SpatialFields.h"
#include "map/Module1_shapes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The finds window (document 1) and the map window (document 43).
constexpr qint16 kFndKoordMapDocument = 43;
// The map window's pick mode that fills this dialog.
constexpr int kPickForSingleFind = 2;
// The single find's map point: kind 10, one vertex, its own colour.
constexpr qint32 kSingleFindPoint = 10;
constexpr qint32 kSingleFindColor = 200 + 100 * 256 + 50 * 65536;

// The one dialog while it is loaded; it stays loaded while the map window
// takes a point for it.
QPointer<frmFndKoord> s_fndKoord;

// A stored value as the box shows it: Null and 0 as "0,000000".
QString fndKoordText(const FieldValue &stored)
{
    const QString text = frmFndStKoord::storedText(stored);
    return text.isEmpty() ? QStringLiteral("0,000000") : text;
}

} // namespace

bool frmFndKoord::showFndKoord(qint32 id, int grid, int kind)
{
    // The finds window asks for single finds only.
    if (kind != 1)
        return false;
    if (!s_fndKoord)
        s_fndKoord = new frmFndKoord(qobject_cast<QWidget *>(Module1::mainWindow()));
    QPointer<frmFndKoord> d = s_fndKoord;
    d->m_id = id;
    d->m_result = false;
    d->OptKoordSys[grid == 1 ? 1 : 0]->setChecked(true);
    d->leseKoordinaten();
    d->m_kind = kind;
    DialogService::instance().exec(d);
    return d && d->m_result;
}

frmFndKoord::frmFndKoord(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFndKoord"));
    setWindowTitle(QStringLiteral("Koordinate"));
    // Fixed border, no control box: it closes through its buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    buildControls();
    Twips::fitCaptions(this);
}

frmFndKoord::~frmFndKoord() = default;

void frmFndKoord::buildControls()
{
    setFixedSize(Twips::size(5520, 3120));
    const char *const grids[2] = {"Lokales Messnetz", "Globales Messnetz"};
    for (int i = 0; i < 2; ++i) {
        OptKoordSys[i] = new QRadioButton(QString::fromUtf8(grids[i]), this);
        OptKoordSys[i]->setObjectName(QStringLiteral("OptKoordSys(%1)").arg(i));
        OptKoordSys[i]->setGeometry(Twips::rect(240 + i * 2640, 180, 2400, 285));
    }
    OptKoordSys[0]->setChecked(true);
    QLineEdit *boxes[3] = {};
    frmFndStKoord::buildNumberBoxes(this, boxes, 240, 1800, 660, 3480);
    txtXKoordinate = boxes[0];
    txtYKoordinate = boxes[1];
    txtHoehe = boxes[2];
    auto button = [this](QPushButton *&b, const char *name, const QString &caption, int left,
                         int top, int width) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setGeometry(Twips::rect(left, top, width, 375));
    };
    button(btnAusKarte, "btnAusKarte", QStringLiteral("von Karte"), 240, 2040, 1335);
    button(cmdShowInMap, "cmdShowInMap", QStringLiteral("in Karte anzeigen"), 1680, 2040, 1935);
    button(btnAktualisieren, "btnAktualisieren", QStringLiteral("OK"), 2760, 2580, 1215);
    button(btnCancel, "btnCancel", QStringLiteral("Abbrechen"), 4080, 2580, 1215);
    btnAktualisieren->setDefault(true);
    connect(btnAktualisieren, &QPushButton::clicked, this, [this] { btnAktualisieren_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    connect(btnAusKarte, &QPushButton::clicked, this, [this] { btnAusKarte_Click(); });
    connect(cmdShowInMap, &QPushButton::clicked, this, [this] { cmdShowInMap_Click(); });
    // Both map buttons only where the program shows maps.
    btnAusKarte->setVisible(Module1::mapAvailable());
    cmdShowInMap->setVisible(Module1::mapAvailable());
}

void frmFndKoord::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmFndKoord::Form_Activate()
{
    setWindowTitle(QStringLiteral("Koordinaten zu Fund : ") +
                   Navigation::fndNrSuchen(QString::number(m_id), 2));
    btnAusKarte->setVisible(Module1::mapAvailable());
}

void frmFndKoord::leseKoordinaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub leseKoordinaten()"));
    scope.step([&] {
        if (rs.isOpen())
            rs.close();
        rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbEFund WHERE FndID = ?"),
                                    QVariantList{m_id});
    });
    scope.step([&] {
        const bool local = OptKoordSys[0]->isChecked();
        const bool onRecord = rs.isOpen() && !rs.isEOF();
        auto shown = [&](const char *column) {
            return fndKoordText(onRecord ? rs.field(QLatin1String(column)) : FieldValue());
        };
        txtXKoordinate->setText(shown(local ? "FndKoordX" : "FndKoordRechts"));
        txtYKoordinate->setText(shown(local ? "FndKoordY" : "FndKoordHoch"));
        txtHoehe->setText(shown(local ? "FndKoordZ" : "FndKoordHueNN"));
    });
}

bool frmFndKoord::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    // Every box holds a number before anything is written.
    double v[3] = {};
    QLineEdit *const boxes[3] = {txtXKoordinate, txtYKoordinate, txtHoehe};
    if (!FormBoxes::readNumberBoxes(boxes, 3, v, frmFndStKoord::numberRule(),
                                    frmFndStKoord::numberMessage()))
        return false;
    // The network selected now, whatever the boxes were read from.
    const bool global = OptKoordSys[1]->isChecked();
    bool saved = false;
    scope.step([&] {
        Transaction tx(*Module1::dbConnection());
        const QString sql =
            global ? QStringLiteral("UPDATE tbEFund SET FndKoordRechts = ?, FndKoordHoch = ?, "
                                    "FndKoordHueNN = ? WHERE FndID = ?")
                   : QStringLiteral("UPDATE tbEFund SET FndKoordX = ?, FndKoordY = ?, "
                                    "FndKoordZ = ? WHERE FndID = ?");
        // A refused statement is no save, also when the user went on past
        // its error: the dialog stays open and the map point, which follows
        // only a stored row, stays where it was.
        qint64 stored = 0;
        if (Navigation::UpdateSQL(sql, QVariantList{v[0], v[1], v[2], m_id}, nullptr, nullptr,
                                  &stored) != Navigation::UpdateResult::Done ||
            stored < 1)
            return;
        if (Module1::existsShapes())
            followMapPoint(global, v[0], v[1], v[2]);
        tx.commit();
        saved = true;
    });
    if (!saved)
        return false;
    // The finds window showing the single find reads it again.
    RowWrites::announce(QStringLiteral("tbEFund"), m_id);
    return true;
}

void frmFndKoord::followMapPoint(bool global, double x, double y, double z)
{
    // A point 0/0 is no position: it makes no map point and removes none.
    if (x == 0 && y == 0)
        return;
    if (!global && (x == 0 || y == 0)) {
        Module1::deleteObjectShape(m_id, kSingleFindPoint);
        return;
    }
    const qint32 asgID = Navigation::aktAsgID();
    const QString name = Navigation::getAsgName(asgID) + QStringLiteral(" / ") +
                         Module1::getFndGrpName(Module1::nzLong(rs.field(QStringLiteral("FndGrpNr")))) +
                         QStringLiteral("-") + Module1::nzValue(rs.field(QStringLiteral("fndNr"))).toString();
    Module1::setObjectPoint(asgID, m_id, kSingleFindPoint, kSingleFindColor, name, x, y, z,
                            QStringLiteral("Der Kartenpunkt des Fundes wurde nicht gesetzt."),
                            objectName());
}

void frmFndKoord::btnAktualisieren_Click()
{
    if (!SchreibeDaten())
        return;
    m_result = true;
    done(QDialog::Accepted);
}

void frmFndKoord::btnCancel_Click()
{
    done(QDialog::Rejected);
}

bool frmFndKoord::openMap(QPointer<QWidget> &map)
{
    // Without the map window the opener says why, and the dialog stays.
    if (!Navigation::hasDocumentWindow(kFndKoordMapDocument)) {
        Navigation::LoadNewDoc(kFndKoordMapDocument);
        return false;
    }
    hide();
    map = Navigation::LoadNewDoc(kFndKoordMapDocument);
    return map != nullptr;
}

void frmFndKoord::btnAusKarte_Click()
{
    QPointer<QWidget> map;
    if (!openMap(map))
        return;
    map->setProperty("gettingCoordinate", kPickForSingleFind);
    map->activateWindow();
    map->setFocus();
}

void frmFndKoord::cmdShowInMap_Click()
{
    bool okX = false, okY = false;
    const QString x = txtXKoordinate->text(), y = txtYKoordinate->text();
    const double easting = frmFndStKoord::numberRule().value(x, &okX);
    const double northing = frmFndStKoord::numberRule().value(y, &okY);
    if (x.trimmed().isEmpty() || y.trimmed().isEmpty() || !okX || !okY)
        return;
    QPointer<QWidget> map;
    if (!openMap(map))
        return;
    map->activateWindow();
    map->setFocus();
    QMetaObject::invokeMethod(map, "WMSMoveTo", Q_ARG(double, easting), Q_ARG(double, northing),
                              Q_ARG(bool, true));
    done(QDialog::Rejected);
}

void frmFndKoord::takeMapPoint(double easting, double northing)
{
    // Six decimals, rounded on the decimal digits as the boxes show them.
    txtXKoordinate->setText(SpatialFields::sixPlaceText(GermanFormat::number(easting)));
    txtYKoordinate->setText(SpatialFields::sixPlaceText(GermanFormat::number(northing)));
    if (!isVisible())
        DialogService::instance().exec(this);
}

void frmFndKoord::done(int r)
{
    if (rs.isOpen())
        rs.close();
    QDialog::done(r);
    deleteLater();
}

#include "moc_frmFndKoord.cpp"
