// The new-object dialog records a find that is not recorded yet: a find
// group, or a single find inside a group, with the trench and feature it
// names. Every check and every question comes first; then all rows of one
// creation are written in one transaction, so a failure leaves none of them.
#include "frmNewEntryMuseum.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Module1_measures.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Recordset.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mCreateGUID.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_lists.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace {

// Marks rows this dialog created. It goes into a different column per table: SchnittBemerkung for
// a trench, BfnMemo for a feature, FndSonstiges for a group and FndVerbleib for a single find. In
// the two find tables FndMemo is taken by the description typed in the dialog.
const QString kNewEntryRemark = QStringLiteral("Erzeugt durch Museumseintrag");
const QString kNewEntryCreated = QStringLiteral("angelegt");

// Returns a reference so that setClock can replace the stored function. The clock is one static
// shared by all instances of the dialog, so a day set by a test stays in force until setClock is
// called again.
frmNewEntryMuseum::DateClock &newEntryClock()
{
    static frmNewEntryMuseum::DateClock clock = [] { return QDate::currentDate(); };
    return clock;
}

// The new row's key as the database gave it.
qint32 newEntryInsert(Connection &c, const QString &sql, const QVariantList &binds)
{
    // The key is read straight after the insert, before the caller writes its protocol entry,
    // because lastInsertId refers to the latest insert on the connection.
    c.execute(sql, binds);
    bool ok = false;
    const qint32 id = c.lastInsertId().toInt(&ok);
    // Key 0 means "none" throughout this code, so a row without a usable key must not be passed
    // on. The throw leaves runCreation's step before its commit.
    if (!ok || id == 0)
        throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                          QStringLiteral("frmNewEntryMuseum"));
    return id;
}

} // namespace

// What one creation will write, settled before anything is written.
struct frmNewEntryMuseum::FindPlan
{
    // Numbers of trenches, features and groups are looked up within this one excavation id, so the
    // same number may exist under another id without counting as a duplicate.
    qint32 asgId = 0;
    QString fndNr;
    qint32 groupId = 0; // an existing group of this number
    QString schnittNr;
    // Together with addSchnitt this has three states: an id other than 0 is an existing trench, 0
    // with the flag set is one to be inserted, and 0 without the flag means the find names no
    // trench. befundId and addBefund work the same way.
    qint32 schnittId = 0;
    bool addSchnitt = false;
    QString befundNr;
    qint32 befundId = 0;
    bool addBefund = false;
};

void frmNewEntryMuseum::setClock(DateClock clock)
{
    // An empty function restores the real current date, so the stored clock can be called without
    // a check.
    newEntryClock() = clock ? std::move(clock) : DateClock([] { return QDate::currentDate(); });
}

// Settles the trench from list 12 without writing anything. It resets its own fields first, so a
// plan can be settled again, and it needs p.asgId to be set beforehand.
void frmNewEntryMuseum::planSchnitt(FindPlan &p)
{
    p.schnittNr = combo100(12)->currentText();
    p.schnittId = 0;
    p.addSchnitt = false;
    if (p.schnittNr.isEmpty())
        return;
    p.schnittId = Navigation::isDoubleName(QStringLiteral("tbSchnitt"), QStringLiteral("SchnittNr"),
                                           p.schnittNr, QStringLiteral("SchnittAsgNr"), p.asgId);
    if (p.schnittId != 0)
        return;
    const QString term = Module1::ncSchnitt() + QLatin1Char(' ') + p.schnittNr;
    // Answering No does not stop the creation: schnittId stays 0 and addSchnitt false, so the find
    // is stored with trench 0 and the typed number is dropped.
    p.addSchnitt = DialogService::msgBox(term + QStringLiteral(" gibt es noch nicht.\r\nMöchten Sie ") +
                                             term + QStringLiteral(" anlegen?"),
                                         MsgStyle::YesNo | MsgStyle::Question,
                                         mHelper::appTitle()) == MsgResult::Yes;
}

// The counterpart of planSchnitt for the feature in list 13. The feature is looked up by
// excavation alone, not by trench; the tie between the two is a separate row written by
// writeSchnittBefund.
void frmNewEntryMuseum::planBefund(FindPlan &p)
{
    p.befundNr = combo100(13)->currentText();
    p.befundId = 0;
    p.addBefund = false;
    if (p.befundNr.isEmpty())
        return;
    p.befundId = Navigation::isDoubleName(QStringLiteral("tbBefund"), QStringLiteral("BfnNr"),
                                          p.befundNr, QStringLiteral("BfnAsgNr"), p.asgId);
    if (p.befundId != 0)
        return;
    p.addBefund = DialogService::msgBox(QStringLiteral("Befund ") + p.befundNr +
                                            QStringLiteral(" gibt es noch nicht.\r\nMöchten Sie "
                                                           "Befund ") +
                                            p.befundNr + QStringLiteral(" anlegen?"),
                                        MsgStyle::YesNo | MsgStyle::Question,
                                        mHelper::appTitle()) == MsgResult::Yes;
}

// Fills the plan for a group and returns false if nothing may be written. Missing input is refused
// silently here, which is why saveNewEFund tells the user about it before calling.
bool frmNewEntryMuseum::planFndGrp(FindPlan &p)
{
    if (combo100(0)->currentIndex() < 0 || combo100(14)->currentText().isEmpty())
        return false;
    p.asgId = Navigation::getComboItemData(combo100(0));
    p.fndNr = combo100(14)->currentText();
    p.groupId = Navigation::isDoubleName(QStringLiteral("tbFundGrp"), QStringLiteral("FndNr"),
                                         p.fndNr, QStringLiteral("FndAsgNr"), p.asgId);
    // An existing number is refused only when a group itself is being created. For a single find
    // the existing group is wanted, and its id is kept so that writeFndGrp reuses it.
    if (p.groupId != 0 && bKomplex) {
        DialogService::msgBox(QStringLiteral("Die Fundnummer existiert bereits für die gewählte "
                                             "Maßnahme.\r\nBitte geben Sie eine andere ein."),
                              MsgStyle::OKOnly, mHelper::appTitle());
        return false;
    }
    // The questions come after the duplicate check, so the user is not asked about a trench or
    // feature for a creation that is refused anyway.
    planSchnitt(p);
    planBefund(p);
    return true;
}

// Supplies FndDatum of a new group and FundEingang of a new single find, so both follow the same
// tick of the date box.
QDate frmNewEntryMuseum::newFindDate() const
{
    return datePickerChecked() ? DTPicker->date() : newEntryClock()();
}

// Carries out the trench and feature part of a plan and puts the new keys back into it, where
// writeFndGrp and the findOrAdd methods read them. It opens no transaction itself; its callers run
// it inside runCreation.
void frmNewEntryMuseum::writeSchnittBefund(FindPlan &p)
{
    Connection &c = *Module1::dbConnection();
    if (p.addSchnitt) {
        // The statement has six placeholders: three values from here and three that sortKeyValues
        // must supply, in the order Sort1 to Sort3. The other inserts append their sort keys in
        // the same way, so those columns have to stay last.
        p.schnittId = newEntryInsert(
            c,
            QStringLiteral("INSERT INTO tbSchnitt (SchnittNr, SchnittAsgNr, SchnittBemerkung, "
                           "Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ?, ?)"),
            QVariantList{p.schnittNr, p.asgId, kNewEntryRemark} + Navigation::sortKeyValues(p.schnittNr));
        p.addSchnitt = false;
        mHelper::writeProtokoll(QStringLiteral("tbSchnitt"), p.schnittId, p.schnittNr,
                                kNewEntryCreated);
    }
    if (p.addBefund) {
        p.befundId = newEntryInsert(
            c,
            QStringLiteral("INSERT INTO tbBefund (BfnNr, BfnAsgNr, BfnKurzansprache, "
                           "BfnBearbeiterIn, BfnDatierung, BfnMemo, Sort1, Sort2, Sort3) VALUES "
                           "(?, ?, 0, ?, 0, ?, ?, ?, ?)"),
            QVariantList{p.befundNr, p.asgId, Navigation::aktUserID(), kNewEntryRemark} +
                Navigation::sortKeyValues(p.befundNr));
        p.addBefund = false;
        mHelper::writeProtokoll(QStringLiteral("tbBefund"), p.befundId, p.befundNr,
                                kNewEntryCreated);
    }
    // One link per trench and feature, however often they are named again.
    if (p.schnittId != 0 && p.befundId != 0) {
        Recordset rs = c.query(QStringLiteral("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE "
                                              "BfnID = ? AND SchnittID = ?"),
                               {p.befundId, p.schnittId});
        if (rs.isEOF() || rs.field(0).toLongLong() == 0)
            c.execute(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (?, ?)"),
                      {p.befundId, p.schnittId});
    }
}

// Returns the group's id, whether it is new or existing. The trench and feature go first because a
// new group row stores their keys in FndBfnNr and FndSchnitt.
qint32 frmNewEntryMuseum::writeFndGrp(FindPlan &p)
{
    writeSchnittBefund(p);
    // An existing group keeps its row unchanged, including its own trench and feature; no quantity
    // rows or archive row are added for it either.
    if (p.groupId != 0)
        return p.groupId;
    Connection &c = *Module1::dbConnection();
    const qint32 id = newEntryInsert(
        c,
        QStringLiteral("INSERT INTO tbFundGrp (FndNr, FndAsgNr, FndDatum, FndMemo, FndSonstiges, "
                       "FndBearbeiter, FndBfnNr, FndSchnitt, FndDatierungVon, FndDatierungBis, "
                       "FndFlaeche, FndPhase, FndKomplex, Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, "
                       "?, ?, ?, ?, 0, 0, 0, 0, 0, ?, ?, ?)"),
        QVariantList{p.fndNr, p.asgId, newFindDate(), txtBoxDescription->toPlainText(),
                     kNewEntryRemark, Navigation::aktUserID(), p.befundId, p.schnittId} +
            Navigation::sortKeyValues(p.fndNr));
    mHelper::writeProtokoll(QStringLiteral("tbFundGrp"), id, p.fndNr, kNewEntryCreated);
    // A new group starts with six quantity rows, categories 0 to 5, each with an empty amount.
    for (int kat = 0; kat <= 5; ++kat)
        c.execute(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                                 "FndzettelKatMenge) VALUES (?, ?, ?)"),
                  {id, kat, QString()});
    writeArchiv(id, 1, p.fndNr);
    return id;
}

// Stores the box number from list 16 and the owner for a find. The id alone does not tell which
// table it belongs to, so art does: the callers pass 1 for a group and 2 for a single find.
void frmNewEntryMuseum::writeArchiv(qint32 id, int art, const QString &label)
{
    QVariantList binds{id, art, combo100(16)->currentText(), txtMuseumOwner->toPlainText()};
    // The file database fills mGUID by its column default; a server gets one.
    const bool withGuid = Module1::dbKind() != 0;
    if (withGuid)
        binds << mCreateGUID::newGUIDString();
    // Statement and values must switch together: five placeholders with the GUID, four without.
    Module1::dbConnection()->execute(
        withGuid ? QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, Eigentuemer, "
                                  "mGUID) VALUES (?, ?, ?, ?, ?)")
                 : QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, Eigentuemer) "
                                  "VALUES (?, ?, ?, ?)"),
        binds);
    // The entry is logged under the find's id, as the archive row's own key is not read.
    mHelper::writeProtokoll(QStringLiteral("tbArchiv"), id, label, kNewEntryCreated);
}

// Runs write in one transaction and returns its id, or 0 if the scope was left. Messages and
// questions belong before this call, so that no dialog waits on the user while the transaction is
// open.
qint32 frmNewEntryMuseum::runCreation(const QString &declaration, const std::function<qint32()> &write)
{
    ErrPtnr::Scope scope(this, declaration);
    qint32 id = 0;
    scope.step([&] {
        id = 0;
        Transaction tx(*Module1::dbConnection());
        const qint32 written = write();
        tx.commit();
        // The id is handed over only after the commit. If write or the commit throws, id is still
        // 0 and the caller does not get the key of a row that was not kept.
        id = written;
    });
    return scope.left() ? 0 : id;
}

qint32 frmNewEntryMuseum::findOrAddSchnitt(qint32 asgId)
{
    FindPlan p;
    p.asgId = asgId;
    planSchnitt(p);
    // Covers an existing trench, an empty list and a refused question: there is nothing to write,
    // as no feature is in this plan and so no link can arise.
    if (!p.addSchnitt)
        return p.schnittId;
    return runCreation(QStringLiteral("Private Function findOrAddSchnitt(asgID As Long) As Long"),
                       [&] {
                           writeSchnittBefund(p);
                           return p.schnittId;
                       });
}

qint32 frmNewEntryMuseum::findOrAddBefund(qint32 asgId, qint32 schnittId)
{
    FindPlan p;
    p.asgId = asgId;
    p.schnittId = schnittId;
    planBefund(p);
    // Unlike findOrAddSchnitt, this runs even when no feature is to be added, because an existing
    // feature may still need its link to schnittId.
    return runCreation(QStringLiteral("Private Function findOrAddBefund(asgID As Long, schnittID "
                                      "As Long) As Long"),
                       [&] {
                           writeSchnittBefund(p);
                           return p.befundId;
                       });
}

qint32 frmNewEntryMuseum::saveNewFndGrp()
{
    FindPlan p;
    if (!planFndGrp(p))
        return 0;
    return runCreation(QStringLiteral("Private Function saveNewFndGrp() As Long"),
                       [&] { return writeFndGrp(p); });
}

// Creates a single find and, where needed, its group, trench and feature in the same transaction.
// Returns the find's id, or 0 if input is missing, the plan is refused or the writing fails.
qint32 frmNewEntryMuseum::saveNewEFund()
{
    const QString efNr = combo100(15)->currentText();
    QString missing;
    // The chain reports the first gap only, in the order excavation, find number, single find
    // number, material category.
    if (combo100(0)->currentIndex() < 0)
        missing = QStringLiteral("Sie haben keine Maßnahme gewählt.");
    else if (combo100(14)->currentText().isEmpty())
        missing = QStringLiteral("Sie haben keine Fundnummer eingegeben.");
    else if (efNr.isEmpty())
        missing = QStringLiteral("Sie haben keine Einzelfundnummer eingegeben.");
    else if (combo100(2)->currentIndex() < 0)
        missing = QStringLiteral("Sie müssen wenigstens eine Materialkategorie angeben");
    if (!missing.isEmpty()) {
        DialogService::msgBox(missing, MsgStyle::OKOnly, mHelper::appTitle());
        return 0;
    }
    FindPlan p;
    if (!planFndGrp(p))
        return 0;
    // The single find's number has to be unique only within its group. A group yet to be created
    // holds no finds, so the lookup is skipped for it.
    const qint32 existing =
        p.groupId == 0 ? 0
                       : Navigation::isDoubleName(QStringLiteral("tbEFund"), QStringLiteral("FndNr"),
                                                  efNr, QStringLiteral("FndGrpNr"), p.groupId);
    // The box shows the quantity that is stored.
    bool isNumber = false;
    double menge = GermanFormat::toDouble(txtMuseum.value(3)->text(), &isNumber);
    if (!isNumber) {
        txtMuseum.value(3)->setText(QStringLiteral("1"));
        menge = 1;
    }
    // A box without a readable number gives year 0, and a fraction is rounded to the nearest whole
    // year.
    const auto year = [this](int index) -> qint64 {
        bool ok = false;
        const double v = GermanFormat::toDouble(txtMuseum.value(index)->text(), &ok);
        return ok ? std::llround(v) : 0;
    };
    // Turns a list without a selection into 0, the value these columns take for "not given".
    const auto chosen = [](QComboBox *cb) { return cb->currentIndex() >= 0 ? Navigation::getComboItemData(cb) : 0; };
    // List 6 wins over list 5: with entry 40 chosen in list 5 and 47 in list 6, 47 is stored. If
    // list 6 has no selection it is 40, and with neither it is 0.
    const qint32 datierung = combo100(6)->currentIndex() >= 0 ? chosen(combo100(6)) : chosen(combo100(5));
    return runCreation(QStringLiteral("Private Function saveNewEFund() As Long"), [&]() -> qint32 {
        const qint32 group = writeFndGrp(p);
        // A find already recorded is returned as it is, and its fields are not overwritten. The
        // check follows writeFndGrp, so a trench, feature or link the user named is still written.
        if (existing != 0)
            return existing;
        Connection &c = *Module1::dbConnection();
        const qint32 id = newEntryInsert(
            c,
            QStringLiteral("INSERT INTO tbEFund (FndNr, FndGrpNr, FndMaterial, FndMaterialHaupt, "
                           "FndMaterialUnter, FundEingang, FndDatierung, FndJahrVon, FndJahrBis, "
                           "FndMemo, FndVerbleib, FndLiteratur, FndBearbeiterin, FndAenID, FndMenge, "
                           "FndForm, FndAnalyse, Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)"),
            QVariantList{efNr, group, chosen(combo100(2)), chosen(combo100(3)), chosen(combo100(7)),
                         newFindDate(), datierung, year(109), year(110),
                         txtBoxDescription->toPlainText(), kNewEntryRemark,
                         txtBoxLit->toPlainText(), Navigation::aktUserID(),
                         Navigation::aktUserID(), std::llround(menge)} +
                Navigation::sortKeyValues(efNr));
        mHelper::writeProtokoll(QStringLiteral("tbEFund"), id, efNr, kNewEntryCreated);
        writeArchiv(id, 2, efNr);
        if (ComboBox300[0]->currentIndex() >= 0) {
            const qint32 form = chosen(ComboBox300[0]);
            Module1::setzeEinzelFndDetails(id, form, form, 3);
            // The insert above stored FndForm as 0; the chosen form is set here in addition to its
            // detail entry. The function below gets a detail entry only.
            c.execute(QStringLiteral("UPDATE tbEFund SET FndForm = ? WHERE FndID = ?"), {form, id});
        }
        if (ComboBox300[1]->currentIndex() >= 0) {
            const qint32 funktion = chosen(ComboBox300[1]);
            Module1::setzeEinzelFndDetails(id, funktion, funktion, 2);
        }
        for (const MassRow &r : m_rows) {
            // A row counts only with both a chosen measure and a value, so rows left blank or half
            // filled are skipped without a message.
            if (r.ComboBoxMass->currentIndex() < 0 || r.ComboBoxMass->currentText().isEmpty() ||
                r.txtVal->text().isEmpty())
                continue;
            Module1::setzeFndMasse(id, chosen(r.ComboBoxMass), GermanFormat::toDouble(r.txtVal->text()));
        }
        return id;
    });
}
