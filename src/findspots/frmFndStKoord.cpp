/*
 * Edits the coordinate rows of one find spot and keeps its map point in step with its centre
 * coordinate. Form_Load() takes the find spot from the navigation context, opens its rows and
 * either starts a new row or shows the requested one. Saving checks the boxes and the kind, sets
 * the key fields, writes the values and then stores row and map point in one transaction. Deleting
 * a centre point moves the map point to a remaining centre or removes it. For a pick on the map
 * the dialog hides itself, and takeMapPoint() brings it back with the picked values.
 */
#include "frmFndStKoord.h"

#include "IFindSpotMapOwner.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/RowWrites.h"
#include "core_ui/DataCombo.h"
#include "core_ui/FocusValidation.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Twips.h"
#include "excavation/SpatialFields.h"
#include "map/Module1_shapes.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The find-spot window owns the dialog (document 8 of the opener).
constexpr qint16 kFndStKoordOwnerDocument = 8;
// The find spot's map point: a point kind with one vertex.
constexpr qint32 kFndStPointKind = 6;

// The lookup type of the coordinate kinds.
constexpr qint32 kKoordKindType = 80;

// One flag for all instances, outliving each dialog: while it is set, saving an outline point
// leads on to the next point instead of closing.
bool s_fndStKoordGoOn = false;

const QString kFndStKoordDeleteQuestion = QStringLiteral("Möchten Sie diese Koordinate löschen?");
const QString kFndStKoordAddQuestion = QStringLiteral("Aktuellen Datensatz löschen?");

// A blank box counts as the valid number 0, so an unknown height needs no entry; other text must
// be a number in German form.
double fndStKoordBoxValue(const QString &text, bool *ok)
{
    if (text.trimmed().isEmpty()) {
        *ok = true;
        return 0;
    }
    return GermanFormat::toDouble(text, ok);
}

} // namespace

// One rule serves both the check on leaving a box and the check before saving, so the two can't
// disagree. The first function gives the text to show, the second the value to store.
const FormBoxes::NumberRule &frmFndStKoord::numberRule()
{
    static const FormBoxes::NumberRule rule{
        [](const QString &typed, bool *ok) {
            // A blank box stays blank on leaving, although its value is read as 0.
            if (typed.trimmed().isEmpty()) {
                *ok = true;
                return QString();
            }
            return SpatialFields::sixPlaceText(typed, ok);
        },
        fndStKoordBoxValue};
    return rule;
}

QString frmFndStKoord::numberMessage()
{
    return FormBoxes::invalidNumberText();
}

bool frmFndStKoord::GoOn()
{
    return s_fndStKoordGoOn;
}

void frmFndStKoord::setGoOn(bool goOn)
{
    s_fndStKoordGoOn = goOn;
}

frmFndStKoord::frmFndStKoord(QWidget *parent) : DetailDialog(parent)
{
    setObjectName(QStringLiteral("frmFndStKoord"));
    setWindowTitle(QStringLiteral("Koordinate"));
    buildControls();
    Twips::fitCaptions(this);
}

frmFndStKoord::~frmFndStKoord() = default;

void frmFndStKoord::buildControls()
{
    setFixedSize(Twips::size(5520, 3480));
    auto label = [](QWidget *parent, const char *name, const QString &text, int l, int t,
                    int w) {
        auto *lb = new QLabel(text, parent);
        lb->setObjectName(QLatin1String(name));
        lb->setGeometry(Twips::rect(l, t, w, 255));
        return lb;
    };
    Label1 = label(this, "Label1", QStringLiteral("Fundstelle:"), 240, 180, 1695);
    lblBfnNr = label(this, "lblBfnNr", QString(), 2040, 180, 3240);
    Label3 = label(this, "Label3", QStringLiteral("Art der Koordinate:"), 240, 600, 1695);
    DCFndStKoord = makeKindList("DCFndStKoord", 2040, 555, 3240, koordArt);

    frmKoord = new QFrame(this);
    frmKoord->setObjectName(QStringLiteral("frmKoord"));
    frmKoord->setFrameShape(QFrame::StyledPanel);
    frmKoord->setGeometry(Twips::rect(120, 1020, 5280, 1455));
    QLineEdit *boxes[3] = {};
    // The boxes come back in the order easting, northing, height; the members are taken by
    // position, and the saving code lists them in the same order.
    buildNumberBoxes(frmKoord, boxes, 120, 1920, 120, 3240);
    txtXKoordinate = boxes[0];
    txtYKoordinate = boxes[1];
    txtHoehe = boxes[2];

    placeButtons({2760, 120, 1920, 2880, 1155, 4200, 4200});
    btnAktualisieren->setVisible(false);
}

// Rows are 435 twips apart: with top 120 the boxes stand at 120, 555 and 990. The caller's array
// must have room for three pointers.
void frmFndStKoord::buildNumberBoxes(QWidget *parent, QLineEdit *boxes[3], int labelLeft,
                                     int boxLeft, int top, int boxWidth)
{
    const char *const names[3] = {"txtXKoordinate", "txtYKoordinate", "txtHoehe"};
    const char *const captions[3] = {"Rechtswert:", "Hochwert:", "Höhe:"};
    for (int i = 0; i < 3; ++i, top += 435) {
        auto *label = new QLabel(QString::fromUtf8(captions[i]), parent);
        // Drops the "txt" prefix: "txtHoehe" gives the label name "lblHoehe".
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(names[i]).mid(3));
        label->setGeometry(Twips::rect(labelLeft, top + 45, boxLeft - labelLeft - 105, 255));
        auto *box = new QLineEdit(parent);
        box->setObjectName(QLatin1String(names[i]));
        box->setGeometry(Twips::rect(boxLeft, top, boxWidth, 315));
        FocusValidation::attach(box, [box] {
            return FormBoxes::numberBoxLeft(box, numberRule(), numberMessage());
        });
        boxes[i] = box;
    }
}

void frmFndStKoord::initializeButtons()
{
    RecordForm::initializeButtons();
    btnDelete->setToolTip(QStringLiteral("Koordinate löschen"));
}

// Looked up afresh on each call, because the window may have been closed meanwhile. Null when it
// is not open or is no map owner, so callers must test the result.
IFindSpotMapOwner *frmFndStKoord::owner() const
{
    // Document 8 is the find-spot window of the variant in force.
    return dynamic_cast<IFindSpotMapOwner *>(Navigation::openDocumentWindow(kFndStKoordOwnerDocument).data());
}

void frmFndStKoord::fillDCFndStKoord()
{
    fillKinds(kKoordKindType);
}

void frmFndStKoord::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    unLoaded = false;
    // An empty id converts to 0, which then stands for no find spot.
    scope.step([&] { fndStID = Navigation::gotoID().trimmed().toInt(); });
    auto open = [this] {
        return Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbFndStKoord WHERE FndStID = ? ORDER BY FndStKoordCount"),
            QVariantList{fndStID});
    };
    scope.step([&] {
        rs = open();
        // Opening is tried a second time when the first attempt gave no open recordset; if that
        // fails too, loading ends below with the buttons reset.
        if (!rs.isOpen())
            rs = open();
    });
    scope.step([&] {
        fillDCFndStKoord();
        // Preset before the record is shown, so that a new row begins as a centre point.
        DCFndStKoord->setText(QStringLiteral("Mittelpunkt"));
    });
    scope.step([&] { lblBfnNr->setText(Navigation::FndStNrSuchen(fndStID)); });
    resetButtons();
    if (!rs.isOpen())
        return;
    // Both ends at once means that the find spot has no coordinate rows.
    if (rs.isBOF() && rs.isEOF()) {
        // The first coordinate of a find spot is offered as its centre point.
        scope.step([&] { btnAdd_Click(); });
        return;
    }
    if (fndStID != 0 && Navigation::gotoNew()) {
        scope.step([&] { btnAdd_Click(); });
        // The request for a new row is used up here; left set, the next load would start another
        // new row instead of showing the one asked for.
        Navigation::setGotoNew(false);
        scope.step([&] { showRecord(); });
        return;
    }
    scope.step([&] {
        rs.moveFirst();
        // Goes to the row named by the context, for example "FndStKoordID = 42", searching from
        // the first row.
        rs.find(QStringLiteral("FndStKoordID = ") + QString::number(Navigation::gotoSubID()));
        enterShowingMode();
    });
    scope.step([&] { showRecord(); });
}

void frmFndStKoord::Form_Activate()
{
    // Saving clears the context id, so the title falls back on the find spot remembered at
    // loading.
    const QString id = Navigation::gotoID().trimmed();
    setWindowTitle(QStringLiteral("Koordinaten zu Fundstelle : ") +
                   Navigation::FndStNrSuchen(id.isEmpty() ? fndStID : id.toInt()));
}

QString frmFndStKoord::storedText(const FieldValue &stored)
{
    return SpatialFields::coordinateDisplay(stored);
}

bool frmFndStKoord::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"));
    // Without a row to read, the controls stay as they are, and this still counts as success.
    if (!onRowOrAdding(rs))
        return true;
    // Kind and numbers are read in separate steps, so a failure with the kind doesn't keep the
    // numbers from being shown.
    scope.step([&] { showKind(rs.field(QStringLiteral("FndStKoordArt"))); });
    scope.step([&] {
        txtXKoordinate->setText(storedText(rs.field(QStringLiteral("FndStKoordX"))));
        txtYKoordinate->setText(storedText(rs.field(QStringLiteral("FndStKoordY"))));
        txtHoehe->setText(storedText(rs.field(QStringLiteral("FndStKoordZ"))));
    });
    return true;
}

bool frmFndStKoord::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    double values[3] = {};
    QLineEdit *const boxes[3] = {txtXKoordinate, txtYKoordinate, txtHoehe};
    // All three boxes are read before the first field is set, so a bad number leaves the row
    // unchanged.
    if (!FormBoxes::readNumberBoxes(boxes, 3, values, numberRule(), numberMessage()))
        return false;
    return scope.step([&] {
        // Without a chosen kind the row keeps the one it has. Blank boxes, in contrast, are
        // written as 0.
        if (!Navigation::isEmptyValue(FieldValue(koordArt)))
            rs.setValue(QStringLiteral("FndStKoordArt"), FieldValue(koordArt.toInt()));
        rs.setValue(QStringLiteral("FndStKoordX"), FieldValue(values[0]));
        rs.setValue(QStringLiteral("FndStKoordY"), FieldValue(values[1]));
        rs.setValue(QStringLiteral("FndStKoordZ"), FieldValue(values[2]));
    });
}

// Numbers run separately for each kind within a find spot: with outline points 1 to 4 stored this
// returns 4, and the caller gives the new point 5. No kind returns 0.
qint32 frmFndStKoord::getMaxKoordCount() const
{
    const qint32 kind = koordArt.toInt();
    if (kind == 0)
        return 0;
    // The find spot comes from the context id, not from the member, so this must run before saving
    // clears that id.
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT Max(FndStKoordCount) FROM tbFndStKoord WHERE FndStKoordArt = ? "
                       "AND FndStID = ?"),
        QVariantList{kind, Navigation::gotoID().trimmed().toInt()});
    if (!r.isOpen())
        throw SedimoError::objectNotSet(objectName());
    // Max over no rows still returns one row, holding Null, so the first point of a kind reaches
    // nzLong() rather than the end-of-file case.
    const qint32 max = r.isEOF() ? 0 : Module1::nzLong(r.field(0));
    r.close();
    return max;
}

void frmFndStKoord::placeCentrePoint(qint32 fndStID, double x, double y)
{
    // A point 0/0 is no position: it makes no map point.
    if ((x == 0 && y == 0) || !Module1::existsShapes())
        return;
    Recordset name = Navigation::executeSQL(
        QStringLiteral("SELECT FndStNr FROM tbFundstellen WHERE FndStID = ?"),
        QVariantList{fndStID});
    // A find spot that can't be read gets an empty label; the point is set all the same.
    const QString label =
        name.isOpen() && !name.isEOF() ? Module1::nzValue(name.field(0)).toString() : QString();
    name.close();
    const qint32 shapeID = Module1::setObjectPoint(
        fndStID, fndStID, kFndStPointKind, Module1::colorFndStPoint(), label, x, y, 0,
        QStringLiteral("Der Kartenpunkt der Fundstelle wurde nicht gesetzt."),
        QStringLiteral("frmFndStKoord"));
    Module1::InsertShapeAreaAndCentroid(shapeID);
}

void frmFndStKoord::btnAktualisieren_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    // Every box holds a number before anything is written.
    double values[3] = {};
    QLineEdit *const boxes[3] = {txtXKoordinate, txtYKoordinate, txtHoehe};
    if (!FormBoxes::readNumberBoxes(boxes, 3, values, numberRule(), numberMessage()))
        return;
    if (!kindChosen(QStringLiteral("Koordinate")))
        return;
    if (!scope.step([&] {
            // Leaves only this step. The id is empty once the keys have been set, so another save
            // of the same row goes on without numbering it again.
            if (Navigation::gotoID().trimmed().isEmpty())
                return;
            // A row that already has a number keeps it; only a new row gets the next one.
            if (Navigation::isEmptyValue(rs.field(QStringLiteral("FndStKoordCount"))))
                rs.setValue(QStringLiteral("FndStKoordCount"), FieldValue(getMaxKoordCount() + 1));
            rs.setValue(QStringLiteral("FndStID"), FieldValue(Navigation::gotoID().trimmed().toInt()));
            // Cleared last, because getMaxKoordCount() and the FndStID above still read it.
            Navigation::setGotoID(QString());
        }))
        return;
    if (!SchreibeDaten())
        return;

    // Kind and text are copied now, since storing the row may change the controls or even end the
    // dialog; alive detects the latter.
    const qint32 kind = koordArt.toInt();
    const QString kindText = DCFndStKoord->text();
    QPointer<frmFndStKoord> alive(this);
    // The row and the map point of its centre point are stored together.
    bool stored = false;
    scope.step([&] {
        Transaction tx(*Module1::dbConnection());
        bool failed = false;
        Navigation::Navigieren(QStringLiteral("btnAktualisieren"), rs, *this, nullptr,
                               kFndStKoordAddQuestion, true, true, QString(), 1, 0, &failed);
        // Returning here skips commit(), and stored stays false, so no window is told of a change.
        if (failed || !alive)
            return;
        if (kind == KindCentre)
            placeCentrePoint(fndStID, values[0], values[1]);
        tx.commit();
        stored = true;
    });
    if (!stored || !alive)
        return;
    // Announced only after the commit, so that listeners read the stored state.
    RowWrites::announce(QStringLiteral("tbFundstellen"), fndStID);
    IFindSpotMapOwner *mapOwner = owner();
    if (kind == KindOutline && GoOn()) {
        // The outline capture goes on with the next point; its context is
        // set again as a pick on the map sets it.
        scope.step([&] {
            // Storing has cleared the context id; without it the next save would skip its key
            // fields.
            Navigation::setGotoSub(fndStID, 0, 0);
            if (mapOwner) {
                mapOwner->zeichneKoord(QStringLiteral("Linie"), false);
                mapOwner->KoordinatenFuellen();
            }
            // The kind is locked so that the following points stay part of the outline.
            DCFndStKoord->setEnabled(false);
            for (QLineEdit *box : boxes)
                box->clear();
            btnAdd_Click();
            // Goes straight back to the map for the next pick; the return below keeps the dialog
            // from being closed.
            if (alive && btnAusKarte->isEnabled())
                btnAusKarte_Click();
        });
        return;
    }
    if (kind != KindCentre && mapOwner)
        scope.step([&] { mapOwner->CheckMP(kindText); });
    scope.step([&] {
        if (mapOwner)
            mapOwner->RefreshMapKoord();
    });
    // The calls to the owner may already have closed or destroyed the dialog.
    if (alive && isVisible())
        close();
}

QString frmFndStKoord::addQuestion() const
{
    return kFndStKoordAddQuestion;
}

// The latest changed centre wins, and the higher id on a tie: of rows 11 and 14 changed at the
// same time, 14 is taken. The deleted row is excluded by its id, so the result is the same whether
// or not it is already gone.
void frmFndStKoord::followRemainingCentre(qint32 deletedID)
{
    Recordset rest = Navigation::executeSQL(
        QStringLiteral("SELECT FndStKoordX, FndStKoordY FROM tbFndStKoord WHERE FndStID = ? AND "
                       "FndStKoordArt = ? AND FndStKoordID <> ? ORDER BY LastChange DESC, "
                       "FndStKoordID DESC"),
        QVariantList{fndStID, KindCentre, deletedID});
    // A failed query must not pass for "no centre left", which would remove the map point.
    if (!rest.isOpen())
        throw SedimoError::objectNotSet(objectName());
    if (rest.isEOF()) {
        rest.close();
        Module1::deleteObjectShape(fndStID, kFndStPointKind);
        return;
    }
    // Null coordinates become 0; if both are, placeCentrePoint() sets no point.
    const double x = Module1::nzValue(rest.field(0), FieldValue(0)).toDouble();
    const double y = Module1::nzValue(rest.field(1), FieldValue(0)).toDouble();
    rest.close();
    placeCentrePoint(fndStID, x, y);
}

void frmFndStKoord::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    qint32 id = 0, kind = 0;
    if (!scope.step([&] {
            // Read beforehand, because the row is no longer there to ask once it has been deleted.
            id = Module1::nzLong(rs.field(QStringLiteral("FndStKoordID")));
            kind = Module1::nzLong(rs.field(QStringLiteral("FndStKoordArt")));
        }))
        return;
    QPointer<frmFndStKoord> alive(this);
    bool deleted = false;
    scope.step([&] {
        // The map point goes only with the last centre point; it follows a
        // centre point that remains.
        deleted = Navigation::Navigieren(
            QStringLiteral("btnDelete"), rs, *this, nullptr, kFndStKoordDeleteQuestion, false, true,
            QStringLiteral("tbFndStKoord"), 1, 0, nullptr, [&] {
                // Other kinds have no share in the map point, so their deletion leaves it alone.
                if (kind == KindCentre && Module1::existsShapes())
                    followRemainingCentre(id);
            });
    });
    if (!deleted || !alive)
        return;
    scope.step([&] {
        if (IFindSpotMapOwner *mapOwner = owner())
            mapOwner->RefreshMapKoord();
    });
    if (alive && isVisible())
        close();
}

void frmFndStKoord::btnAusKarte_Click()
{
    IFindSpotMapOwner *mapOwner = owner();
    if (!mapOwner)
        return;
    // Hidden, not closed, so the row being edited and its entries wait for takeMapPoint(). Without
    // an owner the dialog stays, as no pick could come back.
    mapOwner->setGettingCoordinate(true);
    hide();
}

// Fills only the two boxes; nothing is stored until the user saves. Height and kind keep their
// values.
void frmFndStKoord::takeMapPoint(const QString &easting, const QString &northing)
{
    txtXKoordinate->setText(easting);
    txtYKoordinate->setText(northing);
    // A dialog still on screen must not be started a second time.
    if (!isVisible())
        DialogService::instance().exec(this);
}

// 0 and an empty kind are the "none" values the other methods test for.
void frmFndStKoord::clearContext()
{
    fndStID = 0;
    koordArt.clear();
}

#include "moc_frmFndStKoord.cpp"
