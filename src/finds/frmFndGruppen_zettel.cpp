// The find ticket's reader and writer in their least form: the number,
// date, position, description, note and coordinates of the find group, with
// the number and date checks. The ticket's combos, counts and map point
// come with the find-group issue.
#include "frmFndGruppen.h"

#include "FndRecords.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sort.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/mHelper_ui.h"
#include "excavation/SpatialFields.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

bool onRow(const Recordset &r)
{
    return r.isOpen() && !r.isBOF() && !r.isEOF();
}

const char *const kKoord[6] = {"FndKoordX",      "FndKoordY",    "FndKoordZ",
                               "FndKoordRechts", "FndKoordHoch", "FndKoordHueNN"};

QString text(const Recordset &r, const char *column)
{
    const FieldValue v = r.field(QLatin1String(column));
    return Navigation::isEmptyValue(v) ? QString() : v.toString();
}

} // namespace

bool frmFndGruppen::leseDatenZettel()
{
    const bool wasReading = isReading;
    isReading = true;
    const bool shown = onRow(rs) || (rs.isOpen() && rs.editMode() == EditMode::Add);
    if (onRow(rs)) {
        txtFndNr->setText(text(rs, "FndNr"));
        const FieldValue date = rs.field(QStringLiteral("FndDatum"));
        txtFndGrpDatum->setText(Navigation::isEmptyValue(date)
                                    ? QString()
                                    : GermanFormat::date(date.toDateTime().date()));
        txtFndLage->setText(text(rs, "FndLage"));
        txtSonstiges->setPlainText(text(rs, "FndMemo"));
        txtBemerkung->setPlainText(text(rs, "FndSonstiges"));
        for (int i = 0; i < 6; ++i) {
            const QString shownValue =
                SpatialFields::coordinateDisplay(rs.field(QLatin1String(kKoord[i])));
            txtKoord[i]->setText(shownValue.isEmpty() ? QStringLiteral("0") : shownValue);
        }
        fndAsgID = Module1::nzLong(rs.field(QStringLiteral("FndAsgNr")));
    } else {
        for (QLineEdit *e : {txtFndNr, txtFndGrpDatum, txtFndLage})
            e->clear();
        txtSonstiges->clear();
        txtBemerkung->clear();
        for (QLineEdit *e : txtKoord)
            e->setText(QStringLiteral("0"));
    }
    txtArchivFndGrp->setText(txtFndNr->text());
    isReading = wasReading;
    setEditRights();
    fillQuellen();
    contentChanged = false;
    return shown;
}

bool frmFndGruppen::schreibeDatenZettel()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function schreibeDatenZettel() As Boolean"));
    if (!rs.isOpen() || (!onRow(rs) && rs.editMode() != EditMode::Add))
        return false;
    if (!mHelper::checkTextLength(txtFndNr, QStringLiteral("Die Fundnummer"), 255, false))
        return false;
    const QString number = txtFndNr->text().trimmed();
    const qint32 ownId =
        rs.editMode() == EditMode::Add ? 0 : Module1::nzLong(rs.field(QStringLiteral("FndGrpID")));
    qint32 asg = Module1::nzLong(rs.field(QStringLiteral("FndAsgNr")));
    if (asg == 0)
        asg = fndAsgID != 0 ? fndAsgID : Navigation::aktAsgID();
    if (!FndRecords::numberAccepted(
            number, [&] { return FndRecords::fndGrpNumberTaken(asg, number, ownId); }))
        return false;
    QDate date;
    if (!FndRecords::dateOrToday(txtFndGrpDatum->text(),
                                 QStringLiteral("Sie müssen bei der Funddatum - Angabe ein "
                                                "gültiges Datum eingeben!"),
                                 &date))
        return false;
    if (!mHelper::checkTextLengthU(txtSonstiges, QStringLiteral("Die Beschreibung"), 4000, false) ||
        !mHelper::checkTextLengthU(txtBemerkung, Module1::ncFundnotiz(), 4000, false))
        return false;
    bool written = false;
    scope.step([&] {
        rs.setValue(QStringLiteral("FndNr"), FieldValue(number));
        rs.setValue(QStringLiteral("FndDatum"), FieldValue(QDateTime(date, QTime(0, 0))));
        rs.setValue(QStringLiteral("FndLage"), FieldValue(txtFndLage->text()));
        rs.setValue(QStringLiteral("FndMemo"), FieldValue(txtSonstiges->toPlainText()));
        rs.setValue(QStringLiteral("FndSonstiges"), FieldValue(txtBemerkung->toPlainText()));
        for (int i = 0; i < 6; ++i)
            rs.setValue(QLatin1String(kKoord[i]),
                        FieldValue(SpatialFields::coordinateValue(txtKoord[i]->text())));
        Navigation::setSortKeys(rs, QStringLiteral("FndNr"));
        rs.setValue(QStringLiteral("FndBearbeiter"), FieldValue(Navigation::aktUserID()));
        if (Module1::nzLong(rs.field(QStringLiteral("FndAsgNr"))) == 0)
            rs.setValue(QStringLiteral("FndAsgNr"), FieldValue(asg));
        rs.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        // A new find group is stored by the add's commit.
        if (rs.editMode() == EditMode::Add) {
            written = true;
            return;
        }
        rs.update();
        written = true;
        if (Module1::dbKind() != 2)
            rs.resync(AffectRecords::Current);
        mHelper::writeProtokoll(QStringLiteral("tbFundGrp"),
                                Module1::nzLong(rs.field(QStringLiteral("FndGrpID"))), number,
                                QStringLiteral("geändert"));
    });
    return written;
}
