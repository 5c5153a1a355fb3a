// The single find's records: the evaluation and restoration readers and
// writers and the find group's legacy restoration texts. Both modes share
// the same boxes under other captions; the writers check everything into
// local values first and touch the row only when every check passed, since
// the recordset stores pending edits of its row when it moves.
#include "frmFndGruppen.h"

#include "FndRecords.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Freeze.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/mHelper_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Ids, quantities, years and dates: 0 counts as empty.
QString valueText(const Recordset &r, const char *column)
{
    // Null, "" and 0 all give an empty text, so a stored quantity of 0 shows as a blank box. On
    // saving, quantityOf turns a blank box into 1.
    const FieldValue v = r.field(QLatin1String(column));
    return Navigation::isEmptyValue(v) ? QString() : v.toString();
}

// Texts are empty only when Null or "": a note "0" is a note.
QString plainText(const Recordset &r, const char *column)
{
    const FieldValue v = r.field(QLatin1String(column));
    return Navigation::isEmptyValue(v, true) ? QString() : v.toString();
}

// The counterpart of typedGermanDate for showing. Null, 0 and a value without a valid date all
// leave the box empty, so the caller needs no test of its own.
QString efundDateText(const Recordset &r, const char *column)
{
    const FieldValue v = r.field(QLatin1String(column));
    if (Navigation::isEmptyValue(v))
        return QString();
    const QDate d = v.toDateTime().date();
    return d.isValid() ? GermanFormat::date(d) : QString();
}

// Reads ids and yes/no columns as numbers. The callers take 0 as "no entry", which matches what
// the writers store when nothing is chosen.
qint32 idOf(const Recordset &r, const char *column)
{
    return Module1::nzLong(r.field(QLatin1String(column)));
}

// Returns the id kept as item data of the chosen entry. With no current entry the result is 0,
// even if some text stands in the edit line, so a typed text that matches no entry is stored as
// "nothing chosen".
qint32 efundComboId(const QComboBox *c)
{
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

// Steps that must run whatever the read meets: the reading mark off and
// the redraw lock released, also when the error dialog is shown.
struct ReadGuard
{
    // Keeps a reference to the form's flag, not a copy, so the form must outlive the guard. The
    // flag goes up first and the window is frozen after it.
    ReadGuard(bool &flag, QWidget *window) : f(flag)
    {
        f = true;
        freeze.FreezeWindow(window);
    }
    ~ReadGuard() { release(); }
    // Sets the flag to false instead of back to its earlier value. A second guard inside a running
    // one would therefore end the reading mark of the outer one too early.
    void release()
    {
        freeze.FreezeWindow(nullptr);
        f = false;
    }
    bool &f;
    Freeze freeze;
};

// A typed year: an optional minus and digits within the column's range.
bool isYear(const QString &t)
{
    // toInt alone is not enough, because it also takes "+800". The pattern shuts that out, while
    // toInt shuts out what the pattern lets through but 32 bits can't hold: "-50" passes, "+800"
    // and "99999999999" do not.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    bool ok = false;
    t.toInt(&ok);
    return ok && digits.match(t).hasMatch();
}

} // namespace

// Has three outcomes, so callers must look at both the flag and the date. An empty text gives ok =
// true with an invalid date, a readable date gives ok = true with a valid one, and everything else
// gives ok = false. What "empty" means, today or Null, is left to the caller.
QDate frmFndGruppen::typedGermanDate(const QString &typed, bool *ok)
{
    const QString t = mHelper::formatDateDigits(typed.trimmed());
    *ok = true;
    if (t.isEmpty())
        return QDate();
    // The year has two or four digits and nothing between, so "5.3.985" does not match. Then d
    // stays invalid and ok ends up false.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = form.match(t);
    QDate d;
    if (m.hasMatch()) {
        // For example 29 becomes 2029 and 30 becomes 1930. Only the count of typed digits decides,
        // so "0029" has four digits and stays the year 29.
        int year = m.captured(3).toInt();
        // Two-digit years as the file database reads them: 00-29 this
        // century, 30-99 the one before.
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        // The pattern checks the shape only. A text such as "31.2.24" matches, but QDate turns it
        // into an invalid date, which the isValid test below reports as a failed entry.
        d = QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    }
    *ok = d.isValid();
    return d;
}

// The main material must be set before the sub-material. Its index handler in wireEFund empties
// and refills the sub list, so a sub-material chosen earlier would be lost. The callers hold
// isFillingDC while this runs, otherwise the index changes would mark the find as changed.
void frmFndGruppen::showMaterialsOf(const Recordset &r)
{
    const qint32 haupt = idOf(r, "FndMaterialHaupt");
    if (haupt != 0) {
        AutoCompleteComboBoxModule::SetListIndexByItemData(CBMaterialHaupt, haupt);
        // The combo box signals only a real change of its index. Two finds in a row with the same
        // main material cause no signal, so the button is placed here as well.
        placeWareTypeButton();
        AutoCompleteComboBoxModule::SetListIndexByItemData(CBMaterialUnter,
                                                           idOf(r, "FndMaterialUnter"));
    } else {
        // An index of -1 that was -1 before does not remove a typed text, hence the extra
        // setEditText. fillMaterialUnter returns early without a main material, so this branch
        // itself hides the button and gives the sub box the full width again.
        CBMaterialHaupt->setCurrentIndex(-1);
        CBMaterialHaupt->setEditText(QString());
        cmdWA->setVisible(false);
        CBMaterialUnter->resize(CBMaterialHaupt->width(), CBMaterialUnter->height());
        CBMaterialUnter->setCurrentIndex(-1);
        CBMaterialUnter->setEditText(QString());
    }
}

// The row stores a single id for two choosers. If the entry has a parent, it is a sub-form: id 57
// under parent 12 gives "12" and "57". An entry without a parent is a main form: id 12 gives "12"
// and "0". No form gives "0" twice.
void frmFndGruppen::showFormOf(const Recordset &r)
{
    const qint32 form = idOf(r, "FndForm");
    const qint32 parent = form == 0 ? 0 : Navigation::getAuswahlParentID(form);
    const QString haupt = QString::number(parent != 0 ? parent : form);
    const QString unter = parent != 0 ? QString::number(form) : QStringLiteral("0");
    DCFormHaupt->setBoundText(haupt);
    DCFormUnter->setBoundText(unter);
    // The bound values as set, also where no entry of the lists carries them.
    formHauptText = haupt;
    formUnterText = unter;
}

// Locks the two save buttons in every case and only then answers whether there is a stored row to
// show. Each call must be followed by afterEFundRead, which takes the locks off again, also when
// the answer is false. A row still being added counts as nothing to read.
bool frmFndGruppen::beginEFundRead()
{
    Navigation::lockWindowRedraw(btnSpeichern, true);
    Navigation::lockWindowRedraw(btnSpeichernMasse, true);
    return onRow(oRsFnd) && oRsFnd.editMode() != EditMode::Add;
}

void frmFndGruppen::showSharedEFundColumns(const Recordset &r)
{
    // The number goes through plainText and the quantity through valueText: a number "0" stays
    // visible, while a quantity 0 shows as blank.
    txtFndEinzelNr->setText(plainText(r, "FndNr"));
    txtFndEinzelMenge->setText(valueText(r, "FndMenge"));
    txtFndVerbleib->setText(plainText(r, "FndVerbleib"));
    CheckAnalyse->setChecked(idOf(r, "FndAnalyse") != 0);
}

// Fills the boxes with the evaluation columns, then the choosers, then the lists, and ends with
// afterEFundRead whether or not there was a row. The result is false on every path, so it tells a
// caller nothing about success.
bool frmFndGruppen::leseDatenAuswertung()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDatenAuswertung() As Boolean"),
                         [this] { isFillingDC = false; });
    // Lives until the return, so the clearing of boxes in afterEFundRead also happens under the
    // reading mark.
    ReadGuard guard(isFillingDC, this);
    if (beginEFundRead()) {
        scope.step([&] {
            const Recordset &r = oRsFnd;
            showSharedEFundColumns(r);
            txtMemo->setPlainText(plainText(r, "FndMemo"));
            txtLiteratur->setPlainText(plainText(r, "FndLiteratur"));
            txtHerstellung->setPlainText(plainText(r, "FndProvenienz"));
            txtEingang->setText(efundDateText(r, "FundEingang"));
            // In this mode the two boxes hold years, in restoration mode dates. setText does not
            // emit textEdited, so the year handlers in wireEFund stay quiet during the read.
            txtDatBis->setText(valueText(r, "FndJahrBis"));
            txtDatVon->setText(valueText(r, "FndJahrVon"));
        });
        scope.step([&] {
            showMaterialsOf(oRsFnd);
            if (idOf(oRsFnd, "FndMaterialHaupt") != 0) {
                // Only the captions depend on the sub-material. The boxes are read from and
                // written to FndLiteratur and FndProvenienz under either caption.
                const bool laufend = Module1::isExtendedMode() &&
                                     idOf(oRsFnd, "FndMaterialUnter") == kLaufendeNummer;
                Label12->setText(laufend ? QStringLiteral("Laufende Nummer")
                                         : QStringLiteral("Literatur"));
                Label2->setText(laufend ? QStringLiteral("Ausgangsdatum")
                                        : QStringLiteral("Herstellungsort"));
            }
        });
        scope.step([&] { showDatingOf(idOf(oRsFnd, "FndDatierung")); });
        scope.step([&] { showFormOf(oRsFnd); });
        showEFundLists(scope);
    }
    afterEFundRead(scope, "FndAenID");
    return false;
}

// The same sequence as leseDatenAuswertung with the restoration columns. The dating is left out
// here, because the year boxes are used for dates in this mode.
bool frmFndGruppen::leseDatenRestaurierung()
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Function leseDatenRestaurierung() As Boolean"),
                         [this] { isFillingDC = false; });
    ReadGuard guard(isFillingDC, this);
    if (beginEFundRead()) {
        scope.step([&] {
            const Recordset &r = oRsFnd;
            showSharedEFundColumns(r);
            txtMemo->setPlainText(plainText(r, "RestBeschreibung"));
            txtRestBemerk->setPlainText(plainText(r, "RestBemerkung"));
            // The box names mislead in this mode: txtLiteratur holds RestHerstellung, and
            // txtHerstellung holds RestZustand. schreibeDatenRestaurierung uses the same pairs, so
            // a change here needs the same change there.
            txtLiteratur->setPlainText(plainText(r, "RestHerstellung"));
            txtHerstellung->setPlainText(plainText(r, "RestZustand"));
            txtWeitereMassnahmen->setPlainText(plainText(r, "RestMassnahmen"));
            // The date boxes also change their meaning: txtEingang shows the date of the report,
            // while the arrival date is in txtDatVon and the departure date in txtDatBis.
            txtEingang->setText(efundDateText(r, "RestDatumBericht"));
            txtDatVon->setText(efundDateText(r, "RestEingang"));
            txtDatBis->setText(efundDateText(r, "RestAusgang"));
        });
        scope.step([&] { showMaterialsOf(oRsFnd); });
        scope.step([&] { showFormOf(oRsFnd); });
        showEFundLists(scope);
        scope.step([&] {
            btnGehZu->setEnabled(true);
            btnDruck->setEnabled(true);
        });
    }
    afterEFundRead(scope, "RestBearbeiterIn");
    return false;
}

// Runs after the boxes are filled. The last step first enables the fields in general and then
// calls setEditRights; in the reverse order the general enabling would come after the rights were
// applied.
void frmFndGruppen::showEFundLists(ErrPtnr::Scope &scope)
{
    scope.step([&] {
        for (QPushButton *b : {btnAnfang, btnEnde, btnVor, btnZurueck})
            b->setEnabled(true);
    });
    scope.step([&] { writeDataInList(); });
    scope.step([&] { fillQuellen(); });
    scope.step([&] {
        enableEFundFields(true, true);
        setEditRights();
    });
}

// The closing half of both readers. lastEditor names the column with the user id to show beside
// the record count: FndAenID for the evaluation, RestBearbeiterIn for the restoration.
void frmFndGruppen::afterEFundRead(ErrPtnr::Scope &scope, const char *lastEditor)
{
    // Without a single find the buttons that act on one must not stay
    // enabled from the find shown before.
    if (!onRow(oRsFnd))
        scope.step([&] { setEditRights(); });
    // The marks are cleared only after all boxes are filled, since filling them can set off change
    // handlers. From here on the form counts as unchanged.
    eFundChanged = false;
    contentChanged = false;
    scope.step([&] {
        CBMasse->setCurrentIndex(-1);
        CBMasse->setEditText(QString());
        CBNutzung_Unter->setCurrentIndex(-1);
        CBNutzung_Unter->setEditText(QString());
        txtMasse->clear();
    });
    // Ends the redraw locks set in beginEFundRead. They come off before the buttons are disabled,
    // so the new state can be drawn.
    Navigation::lockWindowRedraw(btnSpeichern, false);
    Navigation::lockWindowRedraw(btnSpeichernMasse, false);
    btnSpeichern->setEnabled(false);
    btnSpeichernMasse->setEnabled(false);
    // These two buttons are looked up by name, and a name that finds no widget is passed over.
    for (const char *name : {"btnSpeichernFunktion", "btnDetailSpeichern"})
        if (QWidget *b = control(QLatin1String(name)))
            b->setEnabled(false);
    // The editor column can only be read on a row, so without one the count is shown with user id
    // 0.
    scope.step([&] {
        if (onRow(oRsFnd))
            Navigation::showCountRs(oRsFnd, idOf(oRsFnd, lastEditor));
        else
            Navigation::showCountRs(oRsFnd, 0);
    });
}

// Reads from rs, the find group's row, and not from the single find's recordset. Without a current
// group both boxes are emptied, so no text of the group shown before remains.
void frmFndGruppen::leseDatenAltRest()
{
    const bool row = onRow(rs);
    txtFndRestBeschreibung[0]->setPlainText(row ? plainText(rs, "RestAltBeschreibung") : QString());
    txtFndRestBeschreibung[1]->setPlainText(row ? plainText(rs, "RestAltBemerkung") : QString());
}

// ---------------------------------------------------------------------------
// Writers

frmFndGruppen::NumberCheck frmFndGruppen::checkEFundNumber(bool *ok, QString *number)
{
    // The result has three forms. Failed sets ok to false but lets the writer go on, so the user
    // also hears about wrong years or dates in the same attempt. Cancelled means the find was read
    // again and the writer must stop at once. Passed sets ok to true, which the writer's later
    // checks may still take back.
    mHelper::checkTextLength(txtFndEinzelNr, QStringLiteral("Die Fundnummer"), 255, false);
    *number = txtFndEinzelNr->text();
    // A row being added has no id yet, so 0 stands for it and any find with the same number counts
    // as another one. For a stored row the search can meet the row itself: if find 7 carries
    // number "12", saving find 7 passes, while saving find 9 as "12" is refused.
    const qint32 ownId = oRsFnd.editMode() == EditMode::Add ? 0 : idOf(oRsFnd, "FndID");
    // Without the second argument "0" is empty too, so a find number "0" leads to the message
    // about the missing number. The search for doubles is skipped for an empty number.
    const bool empty = Navigation::isEmptyValue(FieldValue(*number));
    const qint32 other =
        empty ? 0
              : Navigation::isDoubleName(QStringLiteral("tbEFund"), QStringLiteral("FndNr"),
                                         *number, QStringLiteral("FndGrpNr"), rsValue("FndGrpID"));
    if (other != 0 && other != ownId) {
        DialogService::msgBox(FndRecords::numberTakenText(),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        *ok = false;
        return NumberCheck::Failed;
    }
    if (empty) {
        DialogService::msgBox(FndRecords::numberMissingText(),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        *ok = false;
        return NumberCheck::Failed;
    }
    const FieldValue stored =
        oRsFnd.editMode() == EditMode::Add ? FieldValue() : oRsFnd.field(QStringLiteral("FndNr"));
    // A new row or one without a stored number takes the typed number as its former one, so the
    // question about a changed number appears only for a real renumbering.
    const QString before = Navigation::isEmptyValue(stored, true) ? *number : stored.toString();
    if (before != *number) {
        const int answer = DialogService::msgBox(
            QStringLiteral("Sie haben die Einzelfundnummer geändert.\r\n"
                           "Wenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn Sie einen "
                           "neuen \r\n"
                           "Datensatz anlegen wollen, klicken Sie auf 'Abbrechen' und klicken "
                           "Sie auf \r\n"
                           "die Schaltfläche 'neuen Datensatz anlegen'"),
            MsgStyle::OKCancel | MsgStyle::Information,
            QStringLiteral("Änderung Einzelfundnummer"));
        if (answer != MsgResult::OK) {
            // Puts the stored find back into the form. The texts typed so far are gone after this,
            // which is why the writer may not continue.
            leseDaten();
            return NumberCheck::Cancelled;
        }
    }
    *ok = true;
    return NumberCheck::Passed;
}

void frmFndGruppen::storeEFund(Recordset &r)
{
    // The id is taken before the update. It is 0 for an added row, and then the audit row reads it
    // again after the update, when the database has given one.
    const qint32 id = idOf(r, "FndID");
    // The transaction is a local of this block, so it is already destroyed when the handler below
    // runs undoFailedStore. It can be null, and then there is nothing to commit here.
    try {
        // The row and its audit row reach the database together.
        std::unique_ptr<Transaction> tx = Navigation::transactionFor(r);
        r.update();
        mHelper::writeProtokoll(QStringLiteral("tbEFund"), id != 0 ? id : idOf(r, "FndID"),
                                plainText(r, "FndNr"), QStringLiteral("geändert"));
        if (tx)
            tx->commit();
    } catch (...) {
        // Nothing was stored: the row shows what the database holds.
        undoFailedStore(r);
        // Passing the error on keeps the writer from reaching its line that sets written, so the
        // save is reported as not done.
        throw;
    }
    // A renumbering can change the order of the list: the saved single find
    // stays current.
    Navigation::rereadStored(r);
    eFundChanged = false;
}

namespace {

// A quantity box: empty or "0" gives 1; anything but a whole number makes
// the save fail instead of storing a text in a number column.
qint32 quantityOf(const QString &typed)
{
    // For example " 12 " gives 12 and a blank box gives 1, while "2,5" throws. Both writers call
    // this before their first setValue, so a bad quantity leaves the row untouched.
    if (Navigation::isEmptyValue(FieldValue(typed.trimmed())))
        return 1;
    bool ok = false;
    const qint32 n = typed.trimmed().toInt(&ok);
    if (!ok)
        throw SedimoError::typeMismatch(QStringLiteral("frmFndGruppen"));
    return n;
}

} // namespace

// Checks the number, the years and the entry date one after the other, gathers failures in ok and
// stops before anything is written. True comes back only after storeEFund has finished.
bool frmFndGruppen::schreibeDatenAuswertung()
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Function schreibeDatenAuswertung() As Boolean"));
    if (!oRsFnd.isOpen() || (!onRow(oRsFnd) && oRsFnd.editMode() != EditMode::Add))
        return false;
    bool ok = false;
    QString number;
    if (checkEFundNumber(&ok, &number) == NumberCheck::Cancelled)
        return false;

    const QString bis = txtDatBis->text();
    const QString von = txtDatVon->text();
    const QString order =
        QStringLiteral("Die Von-Jahresangabe muss niederiger als die Bis-Jahresangabe sein!");
    // The order is compared only if the other box holds a year as well. toInt gives 0 for an empty
    // text, so without that test a single year "-50" would count as lying before a start of 0.
    // Equal years are accepted.
    if (!bis.isEmpty()) {
        if (!isYear(bis)) {
            DialogService::msgBox(
                QStringLiteral("Bitte im Bis-Feld eine gültige Jahresangabe eingeben!"));
            ok = false;
        } else if (isYear(von) && bis.toInt() < von.toInt()) {
            ok = false;
            DialogService::msgBox(order);
        }
    }
    if (!von.isEmpty()) {
        if (!isYear(von)) {
            DialogService::msgBox(
                QStringLiteral("Bitte im Von-Feld eine gültige Jahresangabe eingeben!"));
            ok = false;
        } else if (isYear(bis) && bis.toInt() < von.toInt()) {
            ok = false;
            DialogService::msgBox(order);
        }
    }

    bool dateOk = false;
    QDate entry = typedGermanDate(txtEingang->text(), &dateOk);
    if (!dateOk) {
        DialogService::msgBox(
            QStringLiteral("Sie müssen bei der Eingang - Angabe ein gültiges Datum eingeben!"));
        ok = false;
    } else if (!entry.isValid()) {
        entry = QDate::currentDate();
    }
    if (!ok)
        return false;

    // The limits and names match the table in wireEFund that guards the same boxes while typing. A
    // changed column width has to be entered in both places.
    mHelper::checkTextLengthU(txtMemo, QStringLiteral("Die Beschreibung"), 4000, false);
    mHelper::checkTextLengthU(txtLiteratur, QStringLiteral("Die Literatur"), 255, false);
    mHelper::checkTextLengthU(txtHerstellung, QStringLiteral("Die Provenienz"), 255, false);
    mHelper::checkTextLength(txtFndVerbleib, QStringLiteral("Der Verbleib"), 255, false);

    bool written = false;
    scope.step([&] {
        const qint32 menge = quantityOf(txtFndEinzelMenge->text());
        qint32 datierung = 0;
        // One id stands for both dating choosers, and the finer one wins: main entry 5 with
        // sub-entry 31 stores 31. showDatingOf finds entry 5 again through the parent of 31.
        if (efundComboId(CBDatierung) != 0) {
            datierung = efundComboId(CBDatierung2) != 0 ? efundComboId(CBDatierung2)
                                                        : efundComboId(CBDatierung);
            Module1::setzeDatierungJahre(datierung, txtDatVon, txtDatBis);
        }
        // A single year stands for both ends of the span.
        QString jahrBis = txtDatBis->text();
        // With "1200" only in the Bis box, the Von box is set to "1200" too. With "1100" only in
        // the Von box, jahrBis becomes "1100". If both are blank, both stay blank.
        if (!jahrBis.isEmpty() && txtDatVon->text().isEmpty())
            txtDatVon->setText(jahrBis);
        if (jahrBis.isEmpty())
            jahrBis = txtDatVon->text();
        const QString jahrVon = txtDatVon->text();
        // Tests the years once more because setzeDatierungJahre was handed the two boxes after the
        // first check. The throw comes before the first setValue.
        if ((!jahrBis.isEmpty() && !isYear(jahrBis)) || (!jahrVon.isEmpty() && !isYear(jahrVon)))
            throw SedimoError::typeMismatch(QStringLiteral("frmFndGruppen"));

        Recordset &r = oRsFnd;
        r.setValue(QStringLiteral("FndNr"), FieldValue(number));
        // Called right after the new number is set, because the lists are ordered by Sort1, Sort2
        // and Sort3 before FndNr.
        Navigation::setSortKeys(r, QStringLiteral("FndNr"));
        r.setValue(QStringLiteral("FundEingang"), FieldValue(QDateTime(entry, QTime(0, 0))));
        r.setValue(QStringLiteral("FndMemo"), FieldValue(txtMemo->toPlainText()));
        r.setValue(QStringLiteral("FndLiteratur"), FieldValue(txtLiteratur->toPlainText()));
        r.setValue(QStringLiteral("FndProvenienz"), FieldValue(txtHerstellung->toPlainText()));
        r.setValue(QStringLiteral("FndVerbleib"), FieldValue(txtFndVerbleib->text()));
        r.setValue(QStringLiteral("FndMenge"), FieldValue(menge));
        r.setValue(QStringLiteral("FndAnalyse"), FieldValue(CheckAnalyse->isChecked() ? 1 : 0));
        r.setValue(QStringLiteral("FndDatierung"), FieldValue(datierung));
        // A missing year is stored as 0, and valueText shows that 0 as a blank box again. The year
        // 0 itself can therefore not be told from no year.
        r.setValue(QStringLiteral("FndJahrBis"),
                   FieldValue(jahrBis.isEmpty() ? 0 : jahrBis.toInt()));
        r.setValue(QStringLiteral("FndJahrVon"),
                   FieldValue(jahrVon.isEmpty() ? 0 : jahrVon.toInt()));
        writeSharedEFundColumns(r);
        storeEFund(r);
        written = true;
    });
    return written;
}

// The columns both modes store alike. It writes only into the pending row, so storeEFund has to
// follow.
void frmFndGruppen::writeSharedEFundColumns(Recordset &r)
{
    r.setValue(QStringLiteral("FndMaterialHaupt"), FieldValue(efundComboId(CBMaterialHaupt)));
    r.setValue(QStringLiteral("FndMaterialUnter"), FieldValue(efundComboId(CBMaterialUnter)));
    // The choice in the form boxes is not written here. A stored form stays as it is, and only an
    // empty column becomes 0.
    if (Navigation::isEmptyValue(r.field(QStringLiteral("FndForm"))))
        r.setValue(QStringLiteral("FndForm"), FieldValue(0));
    // The first editor is entered once and then kept, while FndAenID changes with each save.
    if (Navigation::isEmptyValue(r.field(QStringLiteral("FndBearbeiterin"))))
        r.setValue(QStringLiteral("FndBearbeiterin"), FieldValue(Navigation::aktUserID()));
    r.setValue(QStringLiteral("FndAenID"), FieldValue(Navigation::aktUserID()));
    r.setValue(QStringLiteral("FndGrpNr"), FieldValue(rsValue("FndGrpID")));
    // Ties the find to the class now open. fillMainDC must therefore offer to save before it
    // changes materialKlasse.
    r.setValue(QStringLiteral("FndMaterial"), FieldValue(qint32(materialKlasse)));
    r.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
}

bool frmFndGruppen::schreibeDatenRestaurierung()
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Function schreibeDatenRestaurierung() As Boolean"));
    if (!oRsFnd.isOpen() || (!onRow(oRsFnd) && oRsFnd.editMode() != EditMode::Add))
        return false;
    bool ok = false;
    QString number;
    if (checkEFundNumber(&ok, &number) == NumberCheck::Cancelled)
        return false;

    // Each entry joins a box, its column, its message and what an empty box means. The row number
    // is also the index into values, so a fourth date would need a larger array and higher bounds
    // in both loops.
    const struct
    {
        QLineEdit *box;
        const char *column;
        const char *message;
        bool todayWhenEmpty;
    } dates[] = {
        {txtDatVon, "RestEingang",
         "Sie müssen bei der Eingang - Angabe ein gültiges Datum eingeben!", true},
        {txtDatBis, "RestAusgang",
         "Sie müssen bei der Ausgang - Angabe ein gültiges Datum eingeben!", false},
        {txtEingang, "RestDatumBericht",
         "Sie müssen bei dem Berichtsdatum ein gültiges Datum eingeben!", false},
    };
    // Holds the converted dates until all three are checked, so one bad date does not leave the
    // others already set in the row.
    FieldValue values[3];
    for (int i = 0; i < 3; ++i) {
        bool dateOk = false;
        const QDate d = typedGermanDate(dates[i].box->text(), &dateOk);
        if (!dateOk) {
            DialogService::msgBox(QString::fromUtf8(dates[i].message));
            ok = false;
        } else if (d.isValid()) {
            values[i] = FieldValue(QDateTime(d, QTime(0, 0)));
        } else {
            // An empty arrival date becomes today at midnight. Departure and report date become
            // Null, as they may be unknown for a long time.
            values[i] = dates[i].todayWhenEmpty
                            ? FieldValue(QDateTime(QDate::currentDate(), QTime(0, 0)))
                            : FieldValue::null();
        }
    }
    if (!ok)
        return false;

    // Three of the texts may be longer in the extended mode. The same rule stands in wireEFund as
    // limit -1.
    const qint16 wide = Module1::isExtendedMode() ? 4000 : 255;
    mHelper::checkTextLengthU(txtMemo, QStringLiteral("Die Beschreibung"), 4000, false);
    mHelper::checkTextLengthU(txtLiteratur, QStringLiteral("Die Herstellung"), wide, false);
    mHelper::checkTextLengthU(txtHerstellung, QStringLiteral("Der Zustand"), wide, false);
    mHelper::checkTextLength(txtFndVerbleib, QStringLiteral("Der Verbleib"), 255, false);
    mHelper::checkTextLengthU(txtRestBemerk, QStringLiteral("Die Bemerkung"), 4000, false);
    mHelper::checkTextLengthU(txtWeitereMassnahmen, QStringLiteral("Die weiteren Massnahmen"), wide,
                              false);

    bool written = false;
    scope.step([&] {
        const qint32 menge = quantityOf(txtFndEinzelMenge->text());
        Recordset &r = oRsFnd;
        r.setValue(QStringLiteral("FndNr"), FieldValue(number));
        Navigation::setSortKeys(r, QStringLiteral("FndNr"));
        for (int i = 0; i < 3; ++i)
            r.setValue(QLatin1String(dates[i].column), values[i]);
        // The pairs of box and column are those of leseDatenRestaurierung, with txtLiteratur going
        // to RestHerstellung and txtHerstellung to RestZustand. If the two methods differed, a
        // read and a save would swap texts.
        r.setValue(QStringLiteral("RestBeschreibung"), FieldValue(txtMemo->toPlainText()));
        r.setValue(QStringLiteral("RestHerstellung"), FieldValue(txtLiteratur->toPlainText()));
        r.setValue(QStringLiteral("RestZustand"), FieldValue(txtHerstellung->toPlainText()));
        r.setValue(QStringLiteral("FndVerbleib"), FieldValue(txtFndVerbleib->text()));
        r.setValue(QStringLiteral("RestBemerkung"), FieldValue(txtRestBemerk->toPlainText()));
        r.setValue(QStringLiteral("RestMassnahmen"),
                   FieldValue(txtWeitereMassnahmen->toPlainText()));
        r.setValue(QStringLiteral("FndMenge"), FieldValue(menge));
        r.setValue(QStringLiteral("FndAnalyse"), FieldValue(CheckAnalyse->isChecked() ? 1 : 0));
        // The restoration keeps its own editor, which afterEFundRead shows. The general FndAenID
        // is set besides it in writeSharedEFundColumns.
        r.setValue(QStringLiteral("RestBearbeiterIn"), FieldValue(Navigation::aktUserID()));
        writeSharedEFundColumns(r);
        storeEFund(r);
        written = true;
    });
    return written;
}
