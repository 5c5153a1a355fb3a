/*
 * Shows one detail row of a feature for editing and stores or deletes it together with the
 * feature's point on the map. Form_Load takes the feature and the row from Navigation's hand-over
 * values and opens the recordset rs, which the later methods share. leseDaten carries values from
 * rs into the controls and schreibeDaten carries them back into the pending row; Navigieren then
 * stores it. The number boxes are read through the same helpers for display and for storing. A
 * pick on the map hides the dialog and returns through takeMapPoint or takeMapLength, with the row
 * still pending in between.
 */
#include "frmBfnAngabe.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core_ui/DataCombo.h"
#include "core_ui/FocusValidation.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Twips.h"
#include "map/Module1_shapes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <cmath>

namespace {

// Also the mark by which Form_Activate sees that the number is already in the caption, so the text
// appended and the text searched for must stay the same.
const QString kTitleTail = QStringLiteral(" zu Befund Nr : ");
// The map window and its pick mode of this dialog.
constexpr qint16 kMapDocument = 43;
constexpr int kPickForFeatureDetail = 3;
// The feature's map point: a point kind with one vertex, in its own colour.
constexpr qint32 kFeaturePoint = 8;
// Three components packed one byte each, lowest first: 200 + 25600 + 3276800 = 3302600.
constexpr qint32 kPointColor = 200 + 100 * 256 + 50 * 65536;
// The lookup type of the detail kinds.
constexpr qint32 kDetailKindType = 7;

// A typed number as the box check reads it: with both separators
// the points group thousands, else a lone point is the decimal separator.
QString germanDecimalText(const QString &typed)
{
    QString t = typed.trimmed();
    // "1.234,5" loses its point and becomes "1234,5"; "12.5" becomes "12,5". A lone point is never
    // read as grouping, so "1.234" becomes "1,234", a little over one.
    if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.')))
        t.remove(QLatin1Char('.'));
    else
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// A number box's text as the value it stands for: ok false when it is none.
double boxValue(const QString &text, bool *ok)
{
    const QString sql = mHelper::toSQLNumber(text.trimmed(), false);
    // Two readings have to agree before ok is true: the SQL form must convert to a double and the
    // German form must parse. An empty SQL text leaves read false, so it yields 0 with ok false.
    bool read = false;
    const double value = sql.isEmpty() ? 0 : sql.toDouble(&read);
    *ok = read && GermanFormat::parseDecimal(germanDecimalText(text));
    return value;
}

// How the boxes read and show a typed number.
const FormBoxes::NumberRule &numberRule()
{
    static const FormBoxes::NumberRule rule{frmBfnAngabe::normalizedNumber, boxValue};
    return rule;
}

// Empty for the dialog: no text, or a number that is 0 in any written form.
bool boxIsEmpty(const QString &text)
{
    if (text.trimmed().isEmpty())
        return true;
    bool ok = false;
    const double v = boxValue(text, &ok);
    // Text that is no number counts as filled, so that writeNumber goes on to its message instead
    // of storing 0 for it.
    return ok && v == 0;
}

} // namespace

frmBfnAngabe::frmBfnAngabe(QWidget *parent) : DetailDialog(parent)
{
    setObjectName(QStringLiteral("frmBfnAngabe"));
    buildControls();
    // Comes after buildControls because it works on the captions of controls that must already
    // exist.
    Twips::fitCaptions(this);
}

frmBfnAngabe::~frmBfnAngabe() = default;

void frmBfnAngabe::buildControls()
{
    setFixedSize(Twips::size(7260, 3645));
    auto label = [this](const QString &text, int l, int t, int w) {
        auto *lb = new QLabel(text, this);
        lb->setGeometry(Twips::rect(l, t, w, 255));
        return lb;
    };
    label(QStringLiteral("Befund-Nr.:"), 240, 180, 1335);
    lblBfnNr = new QLabel(this);
    lblBfnNr->setObjectName(QStringLiteral("lblBfnNr"));
    lblBfnNr->setGeometry(Twips::rect(1680, 180, 2055, 255));

    label(QStringLiteral("Befundangabe:"), 240, 600, 1335);
    DataComboBefAngabe = makeKindList("DataComboBefAngabe", 1680, 555, 5355, chosenBefAngabe);

    // One row per number box. The first entry is the address of the member pointer, which the loop
    // fills with the new box. A box starts 105 twips after its label: 240 + 1335 + 105 = 1680, in
    // line with the kind list above; the right column gives 3960 + 1095 + 105 = 5160.
    struct Box
    {
        QLineEdit **box;
        const char *name;
        const char *caption;
        int left;
        int labelWidth;
        int top;
    };
    // Survey coordinates run to seven digits before their six decimals.
    const Box boxes[] = {{&txtWert, "txtWert", "Maß:", 240, 1335, 1080},
                         {&txtHoehe, "txtHoehe", "Höhe:", 3960, 1095, 1080},
                         {&txtXKoordinate, "txtXKoordinate", "Rechtswert:", 240, 1335, 1680},
                         {&txtYKoordinate, "txtYKoordinate", "Hochwert:", 3960, 1095, 1680}};
    for (const Box &b : boxes) {
        label(u(b.caption), b.left, b.top, b.labelWidth);
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(b.name));
        box->setGeometry(Twips::rect(b.left + b.labelWidth + 105, b.top - 45, 1935, 315));
        *b.box = box;
        // The handler captures the pointer by value, since the local variable ends with each turn
        // of the loop.
        FocusValidation::attach(box, [box] {
            return FormBoxes::numberBoxLeft(box, numberRule(), FormBoxes::invalidNumberText());
        });
    }

    const char *grids[] = {"Lokales Messnetz", "Globales Messnetz"};
    // Index 0 is the local grid and index 1 the global one, stored as 1 and 2 in GlobalLokal.
    // Radio buttons with the same parent exclude each other in Qt, so looking at button 0 is
    // enough to know the choice.
    for (int i = 0; i < 2; ++i) {
        OptKoordSys[i] = new QRadioButton(u(grids[i]), this);
        OptKoordSys[i]->setObjectName(QStringLiteral("OptKoordSys(%1)").arg(i));
        OptKoordSys[i]->setGeometry(Twips::rect(240 + i * 3720, 2205, 2295, 285));
    }

    placeButtons({2880, 240, 2640, 3600, 1035, 4800, 6240});
}

void frmBfnAngabe::initializeButtons()
{
    RecordForm::initializeButtons();
    btnDelete->setToolTip(u("Datensatz löschen"));
}

void frmBfnAngabe::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    // A pick needs a map window that is already open, so the button is hidden without one.
    btnAusKarte->setVisible(Module1::mapAvailable() && Navigation::hasDocumentWindow(kMapDocument));
    unLoaded = false;
    // The feature comes as text from the opener: read once, bound from here.
    bool ok = false;
    m_bfnID = Navigation::gotoID().trimmed().toInt(&ok);
    if (!ok || m_bfnID <= 0) {
        // Covers negative numbers too, so that featureID gives either a valid id or 0.
        m_bfnID = 0;
        // Queued, so the dialog is rejected from the event loop and not in the middle of its own
        // loading. With this as context object, the call is dropped if the dialog is destroyed
        // first.
        QMetaObject::invokeMethod(
            this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    // Only the feature's rows: the table holds the details of every feature.
    scope.step([&] {
        rs = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbBefAngabe WHERE BfnID = ? ORDER BY BefAngabe"),
            QVariantList{m_bfnID});
    });
    scope.step([&] { fillDCBefangabe(); });
    scope.step([&] {
        lblBfnNr->setText(Navigation::bfnNrSuchen(QString::number(m_bfnID), 2));
        lblBfnNr->repaint();
    });
    // The dialog stays on the one row it was opened for, so there is nothing to step through.
    for (QPushButton *b : {btnAnfang, btnZurueck, btnVor, btnEnde})
        b->setVisible(false);
    resetButtons();
    // The query ran in a step of its own, and a failure there does not end this method; without an
    // open recordset the row handling below has nothing to work on.
    if (!rs.isOpen())
        return;
    // Both ends at once means the recordset holds no row.
    if (rs.isBOF() && rs.isEOF()) {
        // The feature has no detail yet: a new one, nothing to read.
        scope.step([&] { Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this); });
        // The request for a new row lives in Navigation, outside this dialog. It is reset once
        // used, or the next opening would start a new row as well.
        Navigation::setGotoNew(false);
        return;
    }
    scope.step([&] {
        if (Navigation::gotoNew()) {
            Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
            Navigation::setGotoNew(false);
        } else {
            // The recordset holds all details of the feature; this moves it to the one the opener
            // asked for.
            rs.find(QStringLiteral("BfnAngabeID = ") + QString::number(Navigation::gotoSubID()));
            enterShowingMode();
        }
    });
    scope.step([&] { showRecord(); });
}

void frmBfnAngabe::Form_Activate()
{
    // The opener's caption names the document; the feature's number follows.
    // Shown again after a pick, the dialog keeps the caption it has.
    if (!windowTitle().contains(kTitleTail))
        setWindowTitle(windowTitle() + kTitleTail +
                       Navigation::bfnNrSuchen(QString::number(m_bfnID), 2));
}

void frmBfnAngabe::fillDCBefangabe()
{
    fillKinds(kDetailKindType);
}

bool frmBfnAngabe::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"));
    // Without a current or pending row the controls stay as they are, and that is not reported as
    // a failure.
    if (!onRowOrAdding(rs))
        return true;
    scope.step([&] { showKind(rs.field(QStringLiteral("BefAngabe"))); });
    scope.step([&] {
        const std::pair<QLineEdit *, const char *> boxes[] = {{txtXKoordinate, "XKoord"},
                                                              {txtYKoordinate, "YKoord"},
                                                              {txtHoehe, "Hoehe"},
                                                              {txtWert, "Wert"}};
        for (const auto &[box, column] : boxes) {
            const FieldValue v = rs.field(QLatin1String(column));
            // An empty column clears the box instead of showing a number nobody entered.
            box->setText(Navigation::isEmptyValue(v) ? QString()
                                                     : GermanFormat::number(v.toDouble(), 6));
        }
    });
    scope.step([&] {
        const qint32 grid = Module1::nzLong(rs.field(QStringLiteral("GlobalLokal")));
        // Only 2 selects the global grid; any other value falls back to the local one, so one
        // button is checked after each reading.
        OptKoordSys[grid == 2 ? 1 : 0]->setChecked(true);
    });
    return true;
}

QString frmBfnAngabe::normalizedNumber(const QString &typed, bool *ok)
{
    // An empty box is allowed, so it passes as ok and is not filled with zeros.
    if (typed.isEmpty()) {
        *ok = true;
        return typed;
    }
    QString rounded = GermanFormat::roundDecimal(germanDecimalText(typed), 6, ok);
    if (!*ok)
        return QString();
    // Six decimals always, as the boxes show stored numbers.
    int comma = int(rounded.indexOf(QLatin1Char(',')));
    // A whole number gets its comma first, so the padding below can count from it: "12" becomes
    // "12," with the comma at index 2.
    if (comma < 0) {
        rounded += QLatin1Char(',');
        comma = int(rounded.size()) - 1;
    }
    // For "1.234,5" the rounded text "1234,5" has 6 characters and its comma at index 4, which
    // leaves 1 decimal; five zeros make it "1234,500000". Rounding to six places beforehand keeps
    // the number of zeros from going negative.
    const int decimals = int(rounded.size()) - comma - 1;
    rounded += QString(6 - decimals, QLatin1Char('0'));
    return rounded;
}

bool frmBfnAngabe::writeNumber(QLineEdit *box, const char *column, const char *message)
{
    const QString text = box->text();
    if (boxIsEmpty(text)) {
        // An empty box is stored as 0, not as null, which also overwrites a number the row held
        // before.
        rs.setValue(QLatin1String(column), FieldValue(0.0));
        return true;
    }
    bool ok = false;
    const double value = boxValue(text, &ok);
    // On refusal the column keeps the value it had; the row is not touched.
    if (!ok) {
        DialogService::msgBox(u(message), MsgStyle::OKOnly);
        return false;
    }
    rs.setValue(QLatin1String(column), FieldValue(value));
    return true;
}

bool frmBfnAngabe::schreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function schreibeDaten() As Boolean"));
    // A wrong number sets this to false without ending the method, so the user hears of each wrong
    // box in one go.
    bool result = true;
    scope.step([&] {
        // With no kind chosen the row keeps its own; btnAktualisieren_Click asks for a kind before
        // it gets here.
        if (!Navigation::isEmptyValue(FieldValue(chosenBefAngabe)))
            rs.setValue(QStringLiteral("BefAngabe"), FieldValue(chosenBefAngabe.toInt()));
    });
    const std::tuple<QLineEdit *, const char *, const char *> numbers[] = {
        {txtXKoordinate, "XKoord", "Der Rechtswert ist keine Zahl, überprüfen Sie die Eingabe"},
        {txtHoehe, "Hoehe", "Die Höhe ist keine Zahl, überprüfen Sie die Eingabe"},
        {txtYKoordinate, "YKoord", "Der Hochwert ist keine Zahl, überprüfen Sie die Eingabe"},
        {txtWert, "Wert", "Das Maß ist keine Zahl, überprüfen Sie die Eingabe"}};
    // C++17 lambdas cannot capture structured bindings: the row is captured.
    for (const auto &number : numbers) {
        scope.step([&] {
            if (!writeNumber(std::get<0>(number), std::get<1>(number), std::get<2>(number)))
                result = false;
        });
    }
    scope.step([&] {
        rs.setValue(QStringLiteral("GlobalLokal"), FieldValue(OptKoordSys[0]->isChecked() ? 1 : 2));
    });
    // Nothing entered: every box empty or 0. Numbers that add up to 0, as an
    // easting 5 and a northing -5, are values.
    bool nothing = true;
    for (const auto &[box, column, message] : numbers)
        nothing = nothing && boxIsEmpty(box->text());
    // The zeros are already in the pending row by now; the false result is what keeps the caller
    // from storing them.
    if (nothing) {
        result = false;
        DialogService::msgBox(QStringLiteral("Sie haben keine Werte eingegeben!"),
                              MsgStyle::OKOnly);
    }
    return result;
}

// Both callers run this inside the callback they hand to Navigieren, so the point is written as
// part of the same unit as the row, and an exception here concerns the row too.
void frmBfnAngabe::placeMapPoint(qint32 bfnID, double x, double y, double z)
{
    // The point belongs to the feature's own excavation, whichever is current.
    const qint32 asgID =
        Navigation::getSQLResult(QStringLiteral("BfnAsgNr"), QStringLiteral("tbBefund"),
                                 QStringLiteral("BfnID = ") + QString::number(bfnID))
            .toInt();
    Module1::setObjectPoint(
        asgID, bfnID, kFeaturePoint, kPointColor,
        Navigation::getAsgName(asgID) + QStringLiteral(" / ") + Navigation::getBfnNr(bfnID), x, y,
        z, u("Der Kartenpunkt des Befunds wurde nicht gesetzt."), objectName());
}

void frmBfnAngabe::btnAktualisieren_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    // Has to come before schreibeDaten, which passes over a missing kind without a message.
    if (!kindChosen(QStringLiteral("Angabe")))
        return;
    if (!scope.step([&] {
            // A new row does not know its feature yet. The id comes from m_bfnID, so the hand-over
            // value can be cleared here.
            rs.setValue(QStringLiteral("BfnID"), FieldValue(m_bfnID));
            Navigation::setGotoID(QString());
        }))
        return;
    if (!schreibeDaten())
        return;

    // Row, map point and audit row are stored together or not at all (one
    // commit: each commit waits for the disk); a refusal keeps the entry
    // pending for correction.
    QPointer<frmBfnAngabe> alive(this);
    // Starts as true, so that an exception before Navigieren reports its outcome also counts as a
    // failure and leaves the dialog open.
    bool failed = true;
    scope.step([&] {
        // Kind and coordinates come from the row, not from the boxes: schreibeDaten has already
        // converted them, so the map gets the same numbers as the table.
        const bool isPoint =
            Module1::nzLong(rs.field(QStringLiteral("BefAngabe"))) == KoordinatenPunkt;
        const double x = rs.field(QStringLiteral("XKoord")).toDouble();
        const double y = rs.field(QStringLiteral("YKoord")).toDouble();
        const double z = rs.field(QStringLiteral("Hoehe")).toDouble();
        Navigation::Navigieren(QStringLiteral("btnAktualisieren"), rs, *this, nullptr,
                               Navigation::defaultDeleteQuestion(), true, true, QString(), 1, 0,
                               &failed, {}, [&] {
                                   if (isPoint && Module1::existsShapes())
                                       placeMapPoint(m_bfnID, x, y, z);
                                   // The two fields are addressed by position. As the query
                                   // selects *, this depends on the order of the first two columns
                                   // in tbBefAngabe.
                                   mHelper::writeProtokoll(QStringLiteral("tbBfnAngabe"),
                                                           rs.field(0).toLong(),
                                                           rs.field(1).toString(),
                                                           QStringLiteral("angelegt"));
                               });
    });
    if (failed)
        return;
    // The pointer is tested first because the dialog may have been destroyed during Navigieren;
    // isVisible must not be called then.
    if (alive && isVisible())
        close();
}

void frmBfnAngabe::followRemainingPoint(qint32 bfnID)
{
    // Must run after the deletion, or the deleted row could be found again. Between rows with the
    // same LastChange the higher BfnAngabeID wins: of 5 and 8, row 8 gives the point.
    Recordset rest = Navigation::executeSQL(
        QStringLiteral("SELECT XKoord, YKoord, Hoehe FROM tbBefAngabe WHERE BfnID = ? AND "
                       "BefAngabe = ? ORDER BY LastChange DESC, BfnAngabeID DESC"),
        QVariantList{bfnID, KoordinatenPunkt});
    if (rest.isEOF()) {
        rest.close();
        Module1::deleteObjectShape(bfnID, kFeaturePoint);
        return;
    }
    auto number = [&](const char *c) {
        // A missing coordinate counts as 0.
        return Module1::nzValue(rest.field(QLatin1String(c)), FieldValue(0)).toDouble();
    };
    const double x = number("XKoord"), y = number("YKoord"), z = number("Hoehe");
    rest.close();
    placeMapPoint(bfnID, x, y, z);
}

void frmBfnAngabe::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    qint32 id = 0, bfnID = 0, kind = 0;
    QString guid;
    // These values are copied before the deletion because the callback below needs them when the
    // row is gone. If one can't be read, nothing is deleted.
    if (!scope.step([&] {
            id = Module1::nzLong(rs.field(QStringLiteral("BfnAngabeID")));
            guid = rs.field(QStringLiteral("mGUID")).toString();
            bfnID = Module1::nzLong(rs.field(QStringLiteral("BfnID")));
            kind = Module1::nzLong(rs.field(QStringLiteral("BefAngabe")));
        }))
        return;
    QPointer<frmBfnAngabe> alive(this);
    // The feature detail, its audit row, its deletion-log row and the map
    // point that follows the remaining points go together or not at all.
    scope.step([&] {
        Navigation::Navigieren(QStringLiteral("btnDelete"), rs, *this, nullptr,
                               u("Möchten Sie diese Befundangabe löschen?"), true, true,
                               QStringLiteral("tbBefAngabe"), 1, 0, nullptr, [&] {
                                   mDBHelper::writeDeleteProtocol(
                                       QStringLiteral("tbBefAngabe"), id, 0, guid,
                                       QStringLiteral("-"), QStringLiteral("-"), 0);
                                   // Details of other kinds have no part in the map point, so
                                   // deleting one leaves it where it is.
                                   if (kind == KoordinatenPunkt && Module1::existsShapes())
                                       followRemainingPoint(bfnID);
                               });
    });
    if (alive && isVisible())
        close();
}

void frmBfnAngabe::btnAusKarte_Click()
{
    hide();
    QPointer<QWidget> map = Navigation::LoadNewDoc(kMapDocument);
    if (!map)
        return;
    // Set before the window is activated, so the map is already in the pick mode for this dialog
    // when it gets the focus.
    map->setProperty("gettingCoordinate", kPickForFeatureDetail);
    map->activateWindow();
    map->setFocus();
}

void frmBfnAngabe::showAgain()
{
    // A dialog still on screen takes the new values without a second modal loop on top of the
    // first.
    if (!isVisible())
        DialogService::instance().exec(this);
}

void frmBfnAngabe::takeMapPoint(double easting, double northing)
{
    // Text set from code does not pass through the check on leaving a box, so it is given its six
    // decimals here. The height box keeps its text, as a pick delivers only two coordinates.
    txtXKoordinate->setText(GermanFormat::number(easting, 6));
    txtYKoordinate->setText(GermanFormat::number(northing, 6));
    showAgain();
}

void frmBfnAngabe::takeMapLength(double length)
{
    // Rounds to three decimals: 12.34567 becomes 12345.67, then 12346, then 12.346.
    txtWert->setText(GermanFormat::number(std::round(length * 1000) / 1000));
    showAgain();
}

void frmBfnAngabe::clearContext()
{
    chosenBefAngabe.clear();
}

#include "moc_frmBfnAngabe.cpp"
