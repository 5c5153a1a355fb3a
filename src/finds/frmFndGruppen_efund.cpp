// The single find's readers and writers in their least form (number,
// quantity, entry date, whereabouts, analysis, texts and years; the
// restoration texts and dates), the material class and the single-find
// list of a find group. Properties, measures, forms and relations come with
// the single-find issue.
#include "frmFndGruppen.h"

#include "FndRecords.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/mHelper_ui.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

bool onRow(const Recordset &r)
{
    return r.isOpen() && !r.isBOF() && !r.isEOF();
}

QString text(const Recordset &r, const char *column)
{
    const FieldValue v = r.field(QLatin1String(column));
    return Navigation::isEmptyValue(v) ? QString() : v.toString();
}

QString dateText(const Recordset &r, const char *column)
{
    const FieldValue v = r.field(QLatin1String(column));
    return Navigation::isEmptyValue(v) ? QString() : GermanFormat::date(v.toDateTime().date());
}

QString yearText(const Recordset &r, const char *column)
{
    const qint32 y = Module1::nzLong(r.field(QLatin1String(column)));
    return y == 0 ? QString() : QString::number(y);
}

struct Reading
{
    explicit Reading(bool &flag) : f(flag), was(flag) { f = true; }
    ~Reading() { f = was; }
    bool &f;
    bool was;
};

} // namespace

void frmFndGruppen::fillMainDC(int index)
{
    materialKlasse = qint16(100 + 10 * index);
}

void frmFndGruppen::holeAlleFunde(const FieldValue &fndGrpID)
{
    if (oRsFnd.isOpen())
        oRsFnd.close();
    oRsFnd = Navigation::executeSQL(
        QStringLiteral("SELECT tbEFund.* FROM tbEFund WHERE FndGrpNr = ? AND FndMaterial = ? "
                       "ORDER BY Sort1, Sort2, Sort3, FndNr"),
        QVariantList{Module1::nzLong(fndGrpID), qint32(materialKlasse)});
}

bool frmFndGruppen::leseDatenAuswertung()
{
    bool shown = false;
    {
        Reading guard(isReading);
        const bool row = onRow(oRsFnd);
        txtFndEinzelNr->setText(row ? text(oRsFnd, "FndNr") : QString());
        txtMemo->setPlainText(row ? text(oRsFnd, "FndMemo") : QString());
        txtFndEinzelMenge->setText(row ? text(oRsFnd, "FndMenge") : QString());
        txtFndVerbleib->setText(row ? text(oRsFnd, "FndVerbleib") : QString());
        txtLiteratur->setPlainText(row ? text(oRsFnd, "FndLiteratur") : QString());
        txtHerstellung->setPlainText(row ? text(oRsFnd, "FndProvenienz") : QString());
        txtEingang->setText(row ? dateText(oRsFnd, "FundEingang") : QString());
        CheckAnalyse->setChecked(row &&
                                 Module1::nzLong(oRsFnd.field(QStringLiteral("FndAnalyse"))) != 0);
        txtDatBis->setText(row ? yearText(oRsFnd, "FndJahrBis") : QString());
        txtDatVon->setText(row ? yearText(oRsFnd, "FndJahrVon") : QString());
        shown = row;
    }
    return afterEFundRead(shown);
}

bool frmFndGruppen::leseDatenRestaurierung()
{
    bool shown = false;
    {
        Reading guard(isReading);
        const bool row = onRow(oRsFnd);
        txtFndEinzelNr->setText(row ? text(oRsFnd, "FndNr") : QString());
        txtMemo->setPlainText(row ? text(oRsFnd, "RestBeschreibung") : QString());
        txtLiteratur->setPlainText(row ? text(oRsFnd, "RestHerstellung") : QString());
        txtHerstellung->setPlainText(row ? text(oRsFnd, "RestZustand") : QString());
        txtWeitereMassnahmen->setPlainText(row ? text(oRsFnd, "RestMassnahmen") : QString());
        txtRestBemerk->setPlainText(row ? text(oRsFnd, "RestBemerkung") : QString());
        txtDatVon->setText(row ? dateText(oRsFnd, "RestEingang") : QString());
        txtDatBis->setText(row ? dateText(oRsFnd, "RestAusgang") : QString());
        txtEingang->setText(row ? dateText(oRsFnd, "RestDatumBericht") : QString());
        shown = row;
    }
    return afterEFundRead(shown);
}

bool frmFndGruppen::afterEFundRead(bool shown)
{
    enableEFundFields(true, shown);
    setEditRights();
    fillQuellen();
    eFundChanged = false;
    contentChanged = false;
    return shown;
}

void frmFndGruppen::leseDatenAltRest()
{
    Reading guard(isReading);
    txtFndRestBeschreibung[0]->setPlainText(onRow(rs) ? text(rs, "RestAltBeschreibung")
                                                      : QString());
    txtFndRestBeschreibung[1]->setPlainText(onRow(rs) ? text(rs, "RestAltBemerkung") : QString());
}

namespace {

// The checks both single-find writers make on the number; false after the
// message was shown.
bool numberAccepted(QLineEdit *box, qint32 fndGrpID, qint32 ownId)
{
    mHelper::checkTextLength(box, QStringLiteral("Die Fundnummer"), 255, false);
    const QString number = box->text().trimmed();
    return FndRecords::numberAccepted(
        number, [&] { return FndRecords::eFundNumberTaken(fndGrpID, number, ownId); });
}

bool isYear(const QString &t)
{
    bool ok = false;
    t.toLong(&ok);
    return ok && !t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.'));
}

} // namespace

bool frmFndGruppen::schreibeDatenAuswertung()
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Function schreibeDatenAuswertung() As Boolean"));
    if (!oRsFnd.isOpen() || (!onRow(oRsFnd) && oRsFnd.editMode() != EditMode::Add))
        return false;
    const bool adding = oRsFnd.editMode() == EditMode::Add;
    const qint32 group = rsValue("FndGrpID");
    const qint32 ownId = adding ? 0 : Module1::nzLong(oRsFnd.field(QStringLiteral("FndID")));
    if (!numberAccepted(txtFndEinzelNr, group, ownId))
        return false;
    const QString von = txtDatVon->text().trimmed();
    const QString bis = txtDatBis->text().trimmed();
    bool ok = true;
    if (!bis.isEmpty()) {
        if (!isYear(bis)) {
            DialogService::msgBox(
                QStringLiteral("Bitte im Bis-Feld eine gültige Jahresangabe eingeben!"));
            ok = false;
        } else if (isYear(von) && bis.toLong() < von.toLong()) {
            DialogService::msgBox(
                QStringLiteral("Die Von-Jahresangabe muss niederiger als die Bis-Jahresangabe "
                               "sein!"));
            ok = false;
        }
    }
    if (!von.isEmpty()) {
        if (!isYear(von)) {
            DialogService::msgBox(
                QStringLiteral("Bitte im Von-Feld eine gültige Jahresangabe eingeben!"));
            ok = false;
        } else if (isYear(bis) && bis.toLong() < von.toLong()) {
            DialogService::msgBox(
                QStringLiteral("Die Von-Jahresangabe muss niederiger als die Bis-Jahresangabe "
                               "sein!"));
            ok = false;
        }
    }
    if (!ok)
        return false;
    QDate entry;
    if (!FndRecords::dateOrToday(txtEingang->text(),
                                 QStringLiteral("Sie müssen bei der Eingang - Angabe ein "
                                                "gültiges Datum eingeben!"),
                                 &entry))
        return false;
    if (!mHelper::checkTextLengthU(txtMemo, QStringLiteral("Die Beschreibung"), 4000, false) ||
        !mHelper::checkTextLengthU(txtLiteratur, QStringLiteral("Die Literatur"), 255, false) ||
        !mHelper::checkTextLengthU(txtHerstellung, QStringLiteral("Die Provenienz"), 255, false) ||
        !mHelper::checkTextLength(txtFndVerbleib, QStringLiteral("Der Verbleib"), 255, false))
        return false;
    bool written = false;
    scope.step([&] {
        Recordset &r = oRsFnd;
        const QString number = txtFndEinzelNr->text().trimmed();
        r.setValue(QStringLiteral("FndNr"), FieldValue(number));
        r.setValue(QStringLiteral("FndMemo"), FieldValue(txtMemo->toPlainText()));
        const QString menge = txtFndEinzelMenge->text().trimmed();
        r.setValue(QStringLiteral("FndMenge"), FieldValue(menge.isEmpty() ? 1 : menge.toInt()));
        r.setValue(QStringLiteral("FndVerbleib"), FieldValue(txtFndVerbleib->text()));
        r.setValue(QStringLiteral("FndLiteratur"), FieldValue(txtLiteratur->toPlainText()));
        r.setValue(QStringLiteral("FndProvenienz"), FieldValue(txtHerstellung->toPlainText()));
        r.setValue(QStringLiteral("FundEingang"), FieldValue(QDateTime(entry, QTime(0, 0))));
        r.setValue(QStringLiteral("FndAnalyse"), FieldValue(CheckAnalyse->isChecked() ? 1 : 0));
        r.setValue(QStringLiteral("FndJahrVon"), FieldValue(von.isEmpty() ? 0 : von.toInt()));
        r.setValue(QStringLiteral("FndJahrBis"), FieldValue(bis.isEmpty() ? 0 : bis.toInt()));
        Navigation::setSortKeys(r, QStringLiteral("FndNr"));
        if (Navigation::isEmptyValue(r.field(QStringLiteral("FndBearbeiterin"))))
            r.setValue(QStringLiteral("FndBearbeiterin"), FieldValue(Navigation::aktUserID()));
        r.setValue(QStringLiteral("FndAenID"), FieldValue(Navigation::aktUserID()));
        r.setValue(QStringLiteral("FndGrpNr"), FieldValue(group));
        r.setValue(QStringLiteral("FndMaterial"), FieldValue(qint32(materialKlasse)));
        r.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        r.update();
        written = true;
        eFundChanged = false;
        const qint32 id = Module1::nzLong(r.field(QStringLiteral("FndID")));
        if (Module1::dbKind() != 2) {
            r.resync(AffectRecords::Current);
        } else {
            const long position = r.absolutePosition();
            r.requery();
            if (position >= 1 && position <= r.recordCount())
                r.setAbsolutePosition(position);
        }
        mHelper::writeProtokoll(QStringLiteral("tbEFund"), id, number, QStringLiteral("geändert"));
    });
    return written;
}

bool frmFndGruppen::schreibeDatenRestaurierung()
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Function schreibeDatenRestaurierung() As Boolean"));
    if (!oRsFnd.isOpen() || (!onRow(oRsFnd) && oRsFnd.editMode() != EditMode::Add))
        return false;
    const bool adding = oRsFnd.editMode() == EditMode::Add;
    const qint32 group = rsValue("FndGrpID");
    const qint32 ownId = adding ? 0 : Module1::nzLong(oRsFnd.field(QStringLiteral("FndID")));
    if (!numberAccepted(txtFndEinzelNr, group, ownId))
        return false;
    const struct
    {
        QLineEdit *box;
        const char *column;
        const char *message;
    } dates[] = {
        {txtDatVon, "RestEingang",
         "Sie müssen bei der Eingang - Angabe ein gültiges Datum eingeben!"},
        {txtDatBis, "RestAusgang",
         "Sie müssen bei der Ausgang - Angabe ein gültiges Datum eingeben!"},
        {txtEingang, "RestDatumBericht",
         "Sie müssen bei dem Berichtsdatum ein gültiges Datum eingeben!"},
    };
    QDate values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = FndRecords::typedDate(dates[i].box->text(), &ok);
        if (!ok) {
            DialogService::msgBox(QString::fromUtf8(dates[i].message));
            return false;
        }
    }
    bool written = false;
    scope.step([&] {
        Recordset &r = oRsFnd;
        const QString number = txtFndEinzelNr->text().trimmed();
        r.setValue(QStringLiteral("FndNr"), FieldValue(number));
        r.setValue(QStringLiteral("RestBeschreibung"), FieldValue(txtMemo->toPlainText()));
        r.setValue(QStringLiteral("RestHerstellung"), FieldValue(txtLiteratur->toPlainText()));
        r.setValue(QStringLiteral("RestZustand"), FieldValue(txtHerstellung->toPlainText()));
        r.setValue(QStringLiteral("RestMassnahmen"),
                   FieldValue(txtWeitereMassnahmen->toPlainText()));
        r.setValue(QStringLiteral("RestBemerkung"), FieldValue(txtRestBemerk->toPlainText()));
        for (int i = 0; i < 3; ++i)
            r.setValue(QLatin1String(dates[i].column),
                       values[i].isValid() ? FieldValue(QDateTime(values[i], QTime(0, 0)))
                                           : FieldValue::null());
        r.setValue(QStringLiteral("RestBearbeiterIn"), FieldValue(Navigation::aktUserID()));
        Navigation::setSortKeys(r, QStringLiteral("FndNr"));
        r.setValue(QStringLiteral("FndGrpNr"), FieldValue(group));
        r.setValue(QStringLiteral("FndMaterial"), FieldValue(qint32(materialKlasse)));
        r.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        r.update();
        written = true;
        eFundChanged = false;
        const qint32 id = Module1::nzLong(r.field(QStringLiteral("FndID")));
        if (Module1::dbKind() != 2)
            r.resync(AffectRecords::Current);
        mHelper::writeProtokoll(QStringLiteral("tbEFund"), id, number, QStringLiteral("geändert"));
    });
    return written;
}

void frmFndGruppen::readArchiv()
{
    // The archive row of the shown find group; its controls are filled by
    // the archive issue. The row is read only where the table exists.
    if (!onRow(rs))
        return;
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT * FROM tbArchiv WHERE FndID = ? AND FndArt = 1"),
        QVariantList{rsValue("FndGrpID")});
    oRsArchiv = r;
    const bool row = onRow(oRsArchiv);
    const bool wasReading = isReading;
    isReading = true;
    txtRegalPlatzArchiv->setText(row ? text(oRsArchiv, "RegalPlatzArchiv") : QString());
    txtKartonNr->setText(row ? text(oRsArchiv, "KartonNr") : QString());
    txtStOBemerkungen->setText(row ? text(oRsArchiv, "StOBemerkungen") : QString());
    txtLeihnehmer->setText(row ? text(oRsArchiv, ownerLayout ? "Eigentuemer" : "Leihnehmer")
                               : QString());
    txtAusstellungen->setText(row ? text(oRsArchiv, "Ausstellungen") : QString());
    txtSonderAusstellungen->setText(row ? text(oRsArchiv, "SonderAusstellungen") : QString());
    txtVersW->setText(row ? text(oRsArchiv, "FndVersW") : QString());
    isReading = wasReading;
}
