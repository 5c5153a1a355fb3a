// The find ticket's reader and writer: number, date, position, description,
// note, coordinates and the quantities per category of the find group, with
// its checks, map point and the coordinates handed on to its single finds.
#include "frmFndGruppen.h"

#include "FndRecords.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_materials.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Recordset.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/mHelper_ui.h"
#include "excavation/SpatialFields.h"
#include "frmFndGruppen_zettel_queries.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

const char *const kKoord[6] = {"FndKoordX",      "FndKoordY",    "FndKoordZ",
                               "FndKoordRechts", "FndKoordHoch", "FndKoordHueNN"};

// Numbers and dates count 0 as empty.
QString text(const Recordset &r, const char *column)
{
    const FieldValue v = r.field(QLatin1String(column));
    return Navigation::isEmptyValue(v) ? QString() : v.toString();
}

// A free text is empty only when Null or "": a remark "0" is a remark.
QString freeText(const Recordset &r, const char *column)
{
    const FieldValue v = r.field(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

void frmFndGruppen::leseDatenMengen()
{
    const QStringList texts =
        FndTicket::readQuantities(onRow(rs) ? Module1::nzLong(rs.field(0)) : 0);
    for (int i = 0; i < 6; ++i)
        txtAngabe[i]->setPlainText(texts.value(i));
}

void frmFndGruppen::schreibeDatenMengen()
{
    for (int i = 0; i < 6; ++i)
        mHelper::checkTextLengthU(txtAngabe[i], Module1::materialNames.value(i), 4000, false);
    QStringList texts;
    for (QPlainTextEdit *box : txtAngabe)
        texts << box->toPlainText();
    FndTicket::writeQuantities(Module1::nzLong(rs.field(0)), texts);
}

FndTicket::Totals frmFndGruppen::getFundeGesamtZahl()
{
    return FndTicket::totals(onRow(rs) ? Module1::nzLong(rs.field(0)) : 0);
}

bool frmFndGruppen::leseDatenZettel()
{
    const bool wasReading = isReading;
    isReading = true;
    const bool shown = onRow(rs) || (rs.isOpen() && rs.editMode() == EditMode::Add);
    // Only who may keep the archive, or the loans, may change the storage
    // location.
    if (!deepStandortTree())
        chkStandortChange->setChecked(false);
    chkStandortChange->setEnabled(deepStandortTree());
    if (onRow(rs)) {
        Module1::setAsgZeit(static_cast<quint8>(
            Navigation::getAsgZeit(Module1::nzLong(rs.field(QStringLiteral("FndAsgNr"))))));
        txtFndNr->setText(text(rs, "FndNr"));
        leseDatenMengen();
        const FieldValue date = rs.field(QStringLiteral("FndDatum"));
        txtFndGrpDatum->setText(Navigation::isEmptyValue(date)
                                    ? QString()
                                    : GermanFormat::date(date.toDateTime().date()));
        txtFndLage->setText(freeText(rs, "FndLage"));
        txtSonstiges->setPlainText(freeText(rs, "FndMemo"));
        txtBemerkung->setPlainText(freeText(rs, "FndSonstiges"));
        for (int i = 0; i < 6; ++i)
            txtKoord[i]->setText(FndTicket::coordinateText(rs.field(QLatin1String(kKoord[i]))));
        readContextColumns();
        fndAsgID = Module1::nzLong(rs.field(QStringLiteral("FndAsgNr")));
        // The excavation the group belongs to, red while a search set is shown.
        LabelAusgrabung->setStyleSheet(m_filterSuche ? QStringLiteral("color: rgb(255, 0, 0);")
                                                     : QStringLiteral("color: rgb(0, 0, 255);"));
        LabelAusgrabung->setText(Navigation::getAsgName(fndAsgID) + QStringLiteral(" - Funde") +
                                 (m_filterSuche ? QStringLiteral(" (gefiltert)") : QString()));
    } else {
        for (QLineEdit *e : {txtFndNr, txtFndGrpDatum, txtFndLage})
            e->clear();
        txtSonstiges->clear();
        txtBemerkung->clear();
        for (QPlainTextEdit *e : txtAngabe)
            e->clear();
        for (QLineEdit *e : txtKoord)
            e->setText(QStringLiteral("0"));
    }
    txtArchivFndGrp->setText(txtFndNr->text());
    isReading = wasReading;
    fillTVFunde();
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
    const bool adding = rs.editMode() == EditMode::Add;
    mHelper::checkTextLength(txtFndNr, QStringLiteral("Die Fundnummer"), 255, false);
    const QString number = txtFndNr->text().trimmed();
    const qint32 ownId = adding ? 0 : Module1::nzLong(rs.field(QStringLiteral("FndGrpID")));
    qint32 asg = Module1::nzLong(rs.field(QStringLiteral("FndAsgNr")));
    if (asg == 0)
        asg = Navigation::aktAsgID();

    // Every check runs, so that one save names every wrong entry.
    bool passed = true;
    const qint32 holder =
        number.isEmpty()
            ? 0
            : Navigation::isDoubleName(QStringLiteral("tbFundGrp"), QStringLiteral("FndNr"), number,
                                       QStringLiteral("FndAsgNr"), asg);
    if (holder != 0 && holder != ownId) {
        DialogService::msgBox(FndRecords::numberTakenText(),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        passed = false;
    } else if (number.isEmpty() || Navigation::isEmptyValue(FieldValue(number))) {
        DialogService::msgBox(FndRecords::numberMissingText(),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        passed = false;
    } else if (!adding) {
        const QString stored = Module1::nzValue(rs.field(QStringLiteral("FndNr"))).toString();
        if (!stored.isEmpty() && stored != number &&
            DialogService::msgBox(
                QStringLiteral("Sie haben die Fundnummer geändert.\r\nWenn Sie das beabsichtigen, "
                               "klicken Sie auf 'OK', wenn Sie einen neuen \r\nDatensatz anlegen "
                               "wollen, klicken Sie auf 'Abbrechen' und klicken Sie auf \r\ndie "
                               "Schaltfläche 'neuen Datensatz anlegen'"),
                MsgStyle::OKCancel | MsgStyle::Information,
                QStringLiteral("Änderung Fundnummer")) == MsgResult::Cancel) {
            leseDaten();
            return false;
        }
    }
    bool dateOk = false;
    QDate date = FndRecords::typedDate(txtFndGrpDatum->text(), &dateOk);
    if (!dateOk) {
        DialogService::msgBox(
            QStringLiteral("Sie müssen bei der Funddatum - Angabe ein gültiges Datum eingeben!"));
        passed = false;
    } else if (!date.isValid()) {
        date = QDate::currentDate();
    }
    // A coordinate that is no number is never stored in place of the old one.
    double koord[6] = {};
    bool koordOk[6] = {};
    for (int i = 0; i < 6; ++i)
        koord[i] = FndTicket::coordinateNumber(txtKoord[i]->text(), &koordOk[i]);
    if (!passed)
        return false;
    mHelper::checkTextLengthU(txtSonstiges, QStringLiteral("Die Beschreibung"), 4000, false);
    mHelper::checkTextLengthU(txtBemerkung, Module1::ncFundnotiz(), 4000, false);

    bool written = false;
    scope.step([&] {
        // The row, its map point, audit row, quantities and the push to the
        // single finds succeed or fail together.
        const auto connection = Module1::dbConnection();
        std::unique_ptr<Transaction> tx;
        if (connection && !adding)
            tx = std::make_unique<Transaction>(*connection);
        rs.setValue(QStringLiteral("FndNr"), FieldValue(number));
        Navigation::setSortKeys(rs, QStringLiteral("FndNr"));
        rs.setValue(QStringLiteral("FndDatum"), FieldValue(QDateTime(date, QTime(0, 0))));
        rs.setValue(QStringLiteral("FndMemo"), FieldValue(txtSonstiges->toPlainText()));
        rs.setValue(QStringLiteral("FndSonstiges"), FieldValue(txtBemerkung->toPlainText()));
        writeContextColumns();
        rs.setValue(QStringLiteral("FndBearbeiter"), FieldValue(Navigation::aktUserID()));
        if (Module1::nzLong(rs.field(QStringLiteral("FndAsgNr"))) == 0)
            rs.setValue(QStringLiteral("FndAsgNr"),
                        FieldValue(fndAsgID != 0 ? fndAsgID : Navigation::aktAsgID()));
        rs.setValue(QStringLiteral("FndLage"), FieldValue(txtFndLage->text()));
        for (int i = 0; i < 6; ++i)
            if (koordOk[i])
                rs.setValue(QLatin1String(kKoord[i]), FieldValue(koord[i]));
        rs.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        // A new find group is stored by the add's commit.
        if (adding) {
            written = true;
            return;
        }
        // After a rollback the recordset holds what the database holds
        // again, and the change is pending as before the update.
        const std::shared_ptr<const Recordset::PendingWrite> pending = rs.pendingWrite();
        try {
            rs.update();
            if (Module1::dbKind() != 2)
                rs.resync(AffectRecords::Current);
            const qint32 id = Module1::nzLong(rs.field(0));
            FndTicket::placeMapPoint(
                id, Navigation::getAsgName(Navigation::aktAsgID()) + QStringLiteral(" / ") + number,
                rs.field(QStringLiteral("FndKoordRechts")).toDouble(),
                rs.field(QStringLiteral("FndKoordHoch")).toDouble(),
                rs.field(QStringLiteral("FndKoordHueNN")).toDouble());
            mHelper::writeProtokoll(QStringLiteral("tbFundGrp"), id,
                                    Module1::nzValue(rs.field(1)).toString(),
                                    QStringLiteral("geändert"));
            schreibeDatenMengen();
            FndTicket::pushCoordinates(id);
            if (tx)
                tx->commit();
        } catch (...) {
            tx.reset();
            rs.restorePending(pending);
            throw;
        }
        written = true;
    });
    if (written) {
        contentChanged = false;
    } else if (!adding && rs.isOpen() && rs.editMode() == EditMode::InProgress) {
        // Not stored: the boxes keep the input, the record what is stored,
        // and no later move writes the change without its checks.
        rs.cancelUpdate();
    }
    return written;
}
