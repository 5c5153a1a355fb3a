/*
 * Edits the two local and two global reference points and the local height of the current
 * excavation, derives two transformation coefficients from them and, if the user agrees,
 * recomputes the global positions of its finds. The constructor builds the dialog from a table and
 * fills the boxes from the excavation's row in tbAusgrab. The calculate button stores the boxes,
 * loads the parameters into mHelper, computes the coefficients there and writes them back to the
 * same row. The later steps take their parameters from mHelper and not from the boxes, so the
 * finds can be recomputed only after SchreibeDaten has succeeded.
 */
#include "frmTransformKoord.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mHelper_koord.h"
#include "core_ui/ControlTable.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "map/Module1_shapes.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

using ControlTable::Kind;

// Box i holds column i of this list; the excavation's row is read and
// written in this order.
const char *const kColumns[9] = {"HochLokal1",   "HochLokal2",   "RechtsLokal1",
                                 "RechtsLokal2", "HochGauss1",   "HochGauss2",
                                 "RechtsGauss1", "RechtsGauss2", "LokaleHoehe"};

// Eastings left, northings right, each label right of its box; the local
// grid above, the global grid below.
constexpr int BoxW = 1500, BoxH = 285, LabelW = 1700, LabelH = 255;
// A label starts 60 after the right edge of its box: 120 + 1500 + 60 = 1680 on the left, 3480 +
// 1500 + 60 = 5040 on the right. A change of BoxW has to move both label columns.
constexpr int LeftBox = 120, LeftLabel = 1680, RightBox = 3480, RightLabel = 5040;

// The number in a txtKoord name is the index into kColumns, not the place on the form: the top
// left box is txtKoord(2) and so holds RechtsLokal1. The label numbers follow no such rule;
// lblKoord(0) stands beside txtKoord(2).
const ControlTable::Control kControls[] = {
    {"lblTitle", "", Kind::Label, 120, 120, 6600, 300, "Koordinatentransformation"},
    {"lblKoord(3)", "", Kind::Label, 120, 600, 3000, LabelH, "Lokales Meßnetz:"},
    {"txtKoord(2)", "", Kind::Text, LeftBox, 900, BoxW, BoxH, ""},
    {"lblKoord(0)", "", Kind::Label, LeftLabel, 930, LabelW, LabelH, "Rechtswert 1"},
    {"txtKoord(0)", "", Kind::Text, RightBox, 900, BoxW, BoxH, ""},
    {"lblKoord(1)", "", Kind::Label, RightLabel, 930, LabelW, LabelH, "Hochwert 1"},
    {"txtKoord(3)", "", Kind::Text, LeftBox, 1260, BoxW, BoxH, ""},
    {"lblKoord(7)", "", Kind::Label, LeftLabel, 1290, LabelW, LabelH, "Rechtswert 2"},
    {"txtKoord(1)", "", Kind::Text, RightBox, 1260, BoxW, BoxH, ""},
    {"lblKoord(9)", "", Kind::Label, RightLabel, 1290, LabelW, LabelH, "Hochwert 2"},
    {"txtKoord(8)", "", Kind::Text, LeftBox, 1620, BoxW, BoxH, ""},
    {"lblKoord(10)", "", Kind::Label, LeftLabel, 1650, LabelW, LabelH, "Lokale Bezugshöhe"},
    {"lblKoord(8)", "", Kind::Label, 120, 2160, 3000, LabelH, "Globales Meßnetz:"},
    {"txtKoord(6)", "", Kind::Text, LeftBox, 2460, BoxW, BoxH, ""},
    {"lblKoord(5)", "", Kind::Label, LeftLabel, 2490, LabelW, LabelH, "Rechtswert 1"},
    {"txtKoord(4)", "", Kind::Text, RightBox, 2460, BoxW, BoxH, ""},
    {"lblKoord(6)", "", Kind::Label, RightLabel, 2490, LabelW, LabelH, "Hochwert 1"},
    {"txtKoord(7)", "", Kind::Text, LeftBox, 2820, BoxW, BoxH, ""},
    {"lblKoord(4)", "", Kind::Label, LeftLabel, 2850, LabelW, LabelH, "Rechtswert 2"},
    {"txtKoord(5)", "", Kind::Text, RightBox, 2820, BoxW, BoxH, ""},
    {"lblKoord(2)", "", Kind::Label, RightLabel, 2850, LabelW, LabelH, "Hochwert 2"},
    {"btnTrans", "", Kind::Button, 120, 3360, 3000, 375, "Transformation berechnen"},
    {"btnCancel", "", Kind::Button, 5160, 3360, 1560, 375, "Schließen"},
};
// The width is the right edge of btnCancel, 5160 + 1560 = 6720, plus the left margin of 120 again.
constexpr int TransformFormW = 6840, TransformFormH = 3900;

// A parameter of the recomputation as the statement receives it: 15
// significant digits, as the values are written elsewhere.
double fifteenDigits(double v)
{
    // The round trip through text drops the digits after the fifteenth: 0.30000000000000004 comes
    // back as 0.3.
    return QString::number(v, 'g', 15).toDouble();
}

} // namespace

frmTransformKoord::frmTransformKoord(QWidget *parent)
    // A fixed tool window: a title and a close box, outside the task bar.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTransformKoord"));
    setWindowTitle(QStringLiteral("Koordinatentransformation"));
    setModal(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);

    ControlTable::Controls controls;
    ControlTable::build(this, kControls, controls);
    QFont bold = arial;
    bold.setBold(true);
    for (const char *name : {"lblTitle", "lblKoord(3)", "lblKoord(8)"})
        controls.value(QLatin1String(name))->setFont(bold);
    controls.value(QStringLiteral("lblTitle"))->setStyleSheet(QStringLiteral("color: #000080;"));
    // Each of the nine names must be a text box in kControls. The cast gives null otherwise, and
    // leseDaten and SchreibeDaten use the pointers without a test.
    for (int i = 0; i < 9; ++i)
        txtKoord[i] =
            qobject_cast<QLineEdit *>(controls.value(ControlTable::arrayName("txtKoord", i)));
    btnTrans = qobject_cast<QPushButton *>(controls.value(QStringLiteral("btnTrans")));
    btnCancel = qobject_cast<QPushButton *>(controls.value(QStringLiteral("btnCancel")));
    btnCancel->setToolTip(QStringLiteral("Abbrechen"));
    connect(btnTrans, &QPushButton::clicked, this, [this] { btnTrans_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });

    Twips::fitCaptions(this);
    setFixedSize(Twips::size(TransformFormW, TransformFormH));
    // Comes last because it writes into the txtKoord boxes assigned above.
    leseDaten();
}

void frmTransformKoord::showTransform(QWidget *owner)
{
    // The scope gets a name instead of an object because the dialog exists only inside the step;
    // it lives on the stack and is gone once exec returns.
    ErrPtnr::Scope scope(QStringLiteral("frmTransformKoord"),
                         QStringLiteral("Public Sub showTransform()"));
    scope.step([&] {
        frmTransformKoord dialog(owner);
        DialogService::instance().exec(&dialog);
    });
}

// Selects the columns in kColumns order, so field i belongs in box i without a lookup by name. A
// Null or empty column is shown as zero; without a row for the excavation the boxes stay empty.
void frmTransformKoord::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub leseDaten()"));
    scope.step([&] {
        QStringList cols;
        for (const char *c : kColumns)
            cols << QLatin1String(c);
        Recordset rs =
            Navigation::executeSQL(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                                       QStringLiteral(" FROM tbAusgrab WHERE AsgID = ?"),
                                   QVariantList{Navigation::aktAsgID()});
        if (!rs.isOpen() || rs.isEOF())
            return;
        for (int i = 0; i < 9; ++i) {
            const FieldValue f = rs.field(i);
            const double v = (f.isNull() || f.isEmpty()) ? 0.0 : f.toDouble();
            txtKoord[i]->setText(GermanFormat::fixed(v, 2));
        }
    });
}

// Writes the row twice: first the reference points with zero coefficients, then the coefficients
// computed from them. True means that the second write went through and the scope was not left; a
// box whose error was answered with "continue" does not make it false.
bool frmTransformKoord::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub SchreibeDaten()"));
    Recordset rs;
    bool found = false;
    scope.step([&] {
        rs = Navigation::executeSQL(
            QStringLiteral("SELECT AsgID, HochLokal1, HochLokal2, RechtsLokal1, RechtsLokal2, "
                           "HochGauss1, HochGauss2, RechtsGauss1, RechtsGauss2, Trans1, Trans2, "
                           "LokaleHoehe, LastChange FROM tbAusgrab WHERE AsgID = ?"),
            QVariantList{Navigation::aktAsgID()});
        found = rs.isOpen() && !rs.isEOF();
    });
    if (!found || scope.left())
        return false;

    // A box that holds no number fails its own column only: "continue"
    // keeps that column's stored value and goes on with the next.
    auto store = [&](int box) {
        scope.step([&] {
            const QString sql = mHelper::toSQLNumber(txtKoord[box]->text());
            bool ok = false;
            const double v = sql.toDouble(&ok);
            if (sql.isEmpty() || !ok)
                throw SedimoError::typeMismatch();
            rs.setValue(QLatin1String(kColumns[box]), FieldValue(v));
        });
    };
    for (int box = 0; box < 8 && !scope.left(); ++box)
        store(box);
    // The first update saves these zeros with the new points. If a later step fails, the row then
    // holds 0 and 0 rather than coefficients that belong to the previous points.
    scope.step([&] {
        rs.setValue(QStringLiteral("Trans1"), FieldValue(0.0));
        rs.setValue(QStringLiteral("Trans2"), FieldValue(0.0));
    });
    if (!scope.left())
        store(8);
    bool computed = false;
    scope.step([&] {
        // Stamped, so that the exchange with other installations takes the
        // new reference points and coefficients.
        rs.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        rs.update();
        if (Module1::dbKind() != 2)
            rs.resync();
    });
    // calcKoordTransCoefficients takes no arguments and relies on what mHelper holds, so the
    // parameters are loaded after the row is saved and before TransformKoord runs.
    scope.step([&] { mHelper::loadKoordTransform(); });
    scope.step([&] { TransformKoord(); });
    scope.step([&] {
        rs.setValue(QStringLiteral("Trans1"), FieldValue(mHelper::Trans1()));
        rs.setValue(QStringLiteral("Trans2"), FieldValue(mHelper::Trans2()));
        rs.update();
        computed = true;
    });
    return computed && !scope.left();
}

// Puts the results into mHelper only; SchreibeDaten writes them to the row, and btnTrans_Click and
// TransformFndKoord read them from there.
void frmTransformKoord::TransformKoord()
{
    const mHelper::KoordTransCoefficients c = mHelper::calcKoordTransCoefficients();
    mHelper::setTrans1(c.trans1);
    mHelper::setTrans2(c.trans2);
}

void frmTransformKoord::TransformFndKoord()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TransformFndKoord()"));
    const double r1 = fifteenDigits(mHelper::RechtsGauss1());
    const double h1 = fifteenDigits(mHelper::HochGauss1());
    const double hl = fifteenDigits(mHelper::HochLokal1());
    const double rl = fifteenDigits(mHelper::RechtsLokal1());
    const double t1 = fifteenDigits(mHelper::Trans1());
    const double t2 = fifteenDigits(mHelper::Trans2());
    const double z0 = fifteenDigits(mHelper::lokaleHoehe());
    // Taken once, so groups and single finds of one run carry the same moment.
    const QString now = Navigation::lastChangeNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const qint32 asg = Navigation::aktAsgID();
    // The point formula over the row's own local coordinates; a Null height
    // stays Null. The moment makes the exchange carry the new positions.
    const QString easting = QStringLiteral("? + ? * (FndKoordY - ?) + ? * (FndKoordX - ?)");
    // FndKoordX is the local easting, FndKoordY the local northing. With Trans1 = 0 and Trans2 = 1
    // the formulas only shift: for RechtsLokal1 = 100 and RechtsGauss1 = 5000, an X of 112.5 gives
    // 5012.5. With Trans1 = 1 and Trans2 = 0 they turn the grid by a right angle, and the minus
    // sign makes the northing fall as X grows.
    const QString northing = QStringLiteral("? + ? * (FndKoordY - ?) - ? * (FndKoordX - ?)");
    const QVariantList eastingBinds{r1, t1, hl, t2, rl};
    const QVariantList northingBinds{h1, t2, hl, t1, rl};
    const QString set = QStringLiteral(" SET FndKoordRechts = ") + easting +
                        QStringLiteral(", FndKoordHoch = ") + northing +
                        QStringLiteral(", FndKoordHueNN = ? + FndKoordZ, LastChange = ? ");
    // The values must follow the question marks from left to right: five for the easting, five for
    // the northing, then height, moment and excavation. Both statements have these 13 in the same
    // order, so they share the list.
    const QVariantList binds = eastingBinds + northingBinds + QVariantList{z0, now, asg};
    // Both statements are one transaction: a failure of the single finds'
    // statement must not leave the groups moved and their finds where they
    // were. They throw (no dialog of their own) so that the transaction is
    // closed before the error dialog shows.
    scope.step([&] {
        const std::shared_ptr<Connection> c = Module1::dbConnection();
        if (!c)
            throw SedimoError::invalidArgument(QStringLiteral("frmTransformKoord"));
        Transaction tx(*c);
        // A row with 0 or Null in either local coordinate is passed over and keeps its position
        // and its LastChange; X = 0 with Y = 12.5 is not moved.
        c->execute(QStringLiteral("UPDATE tbFundGrp") + set +
                       QStringLiteral("WHERE FndAsgNr = ? AND FndKoordX <> 0 AND FndKoordY <> 0"),
                   binds);
        // Single finds are reached through their group, but their own coordinates decide: a find
        // with coordinates is moved even if its group has none.
        c->execute(QStringLiteral("UPDATE tbEFund") + set +
                       QStringLiteral("WHERE FndGrpNr IN (SELECT FndGrpID FROM tbFundGrp WHERE "
                                      "FndAsgNr = ?) AND FndKoordX <> 0 AND FndKoordY <> 0"),
                   binds);
        tx.commit();
    });
}

void frmTransformKoord::btnTrans_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnTrans_Click()"));
    scope.step([&] {
        const bool computed = SchreibeDaten();
        // Read after SchreibeDaten, which sets them. When it returned false they may still be
        // those of an earlier run, so the test below also asks for computed.
        const double t1 = mHelper::Trans1();
        const double t2 = mHelper::Trans2();
        // Only the failed computation gives both 0; parallel or right-angled
        // grids have one of them 0 and are valid.
        const bool usable =
            computed && !(t1 == 0 && t2 == 0) && std::isfinite(t1) && std::isfinite(t2);
        if (!usable) {
            DialogService::msgBox(
                QStringLiteral("Die Transformation konnte nicht durchgeführt werden"),
                MsgStyle::OKOnly, mHelper::appTitle());
            return;
        }
        // The points and coefficients are already saved here; answering No only leaves the finds
        // at their present positions.
        if (DialogService::msgBox(
                QStringLiteral("Möchten Sie alle Koordinaten der Funde neu transformieren?"),
                MsgStyle::YesNo | MsgStyle::Question,
                QStringLiteral("Alle Fundkoordinaten neu transformieren?")) != MsgResult::Yes)
            return;
        TransformFndKoord();
        // Follows TransformFndKoord because its transaction is closed when it returns.
        Module1::fillShapes(9, Navigation::aktAsgID());
        Module1::fillShapes(10, Navigation::aktAsgID());
    });
}

#include "moc_frmTransformKoord.cpp"
