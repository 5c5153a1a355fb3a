// The search among recorded finds of the new-object dialog: the filled
// fields become the conditions of one query over single finds or find
// groups. Every typed or chosen value is a bound value; the conditions'
// "?" follow the order of smartSQLValues.
#include "frmNewEntryMuseum.h"

#include "core/GermanFormat.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/db/SqlQuote.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace {

// The contains-match of a typed text: found anywhere in the column, without
// regard to letter case; a typed % or _ stands for itself. The condition
// for the column, and the value it binds.
QString newEntryLike(const QString &column)
{
    return column + QStringLiteral(" LIKE ?") + Navigation::sqlLikeEscapeClause();
}

QVariant newEntryContains(const QString &text)
{
    return QVariant(Navigation::sqlContainsPattern(text));
}

const char *const kNewEntryAddrSearch[4] = {"tbAusgrab.AsgRegBez", "tbAusgrab.AsgKreis",
                                            "tbAusgrab.AsgStadt", "tbAusgrab.AsgStr"};

} // namespace

void frmNewEntryMuseum::startSearch()
{
    if (bKomplex) {
        getSearchCriteriaAufnahme();
        searchFunde();
    } else {
        getSearchCriteriaEFund();
        searchEinzelfunde();
    }
}

namespace {

// The dialog's builder, emptied for a new search, with a way to add a
// condition together with its values.
struct NewEntryCriteria
{
    clsSmartSQL &sql;
    QVariantList &values;
    int added = 0;
    void add(const QString &condition, const QVariantList &binds = {})
    {
        sql.AddComplexWhereClause(condition, 0);
        values << binds;
        ++added;
    }
};

} // namespace

// The conditions both kinds begin with: excavation, trench, feature and the
// excavation's address.
// A search starts with an empty builder (names only trimmed) and no values.
static void newEntrySharedCriteria(NewEntryCriteria &c, const QHash<int, QComboBox *> &lists)
{
    c.sql = clsSmartSQL();
    c.sql.setAutoBracket(false);
    c.values.clear();
    QComboBox *asg = lists.value(0);
    QComboBox *schnitt = lists.value(12);
    QComboBox *befund = lists.value(13);
    QComboBox *const addr[4] = {lists.value(8), lists.value(9), lists.value(10), lists.value(11)};
    if (asg->currentIndex() >= 0)
        c.add(QStringLiteral("tbFundGrp.FndAsgNr = ?"), {Navigation::getComboItemData(asg)});
    // Numbers match across every excavation; a typed wildcard acts as one.
    if (!schnitt->currentText().isEmpty())
        c.add(QStringLiteral("tbFundGrp.FndSchnitt IN (SELECT SchnittID FROM tbSchnitt WHERE "
                             "SchnittNr LIKE ?)"),
              {schnitt->currentText()});
    if (!befund->currentText().isEmpty())
        c.add(QStringLiteral("tbFundGrp.FndBfnNr IN (SELECT BfnID FROM tbBefund WHERE BfnNr LIKE ?)"),
              {befund->currentText()});
    for (int i = 0; i < 4; ++i) {
        if (!addr[i]->currentText().isEmpty())
            c.add(newEntryLike(QString::fromLatin1(kNewEntryAddrSearch[i])),
                  {newEntryContains(addr[i]->currentText())});
    }
}

// The owner through the find's archive row of its kind (1 group, 2 single find).
static void newEntryOwnerCriterion(NewEntryCriteria &c, const QString &owner, int fndArt,
                                   const char *idColumn)
{
    if (owner.isEmpty())
        return;
    c.sql.AddTable(QStringLiteral("tbArchiv"));
    c.add(newEntryLike(QStringLiteral("tbArchiv.Eigentuemer")) +
              QStringLiteral(" AND tbArchiv.FndArt = ") + QString::number(fndArt) +
              QStringLiteral(" AND tbArchiv.FndID = ") + QString::fromLatin1(idColumn),
          {newEntryContains(owner)});
}

// The day itself: from its start up to the next day's start, excluded.
static void newEntryDayCriterion(NewEntryCriteria &c, bool ticked, const QDate &d, const char *column)
{
    if (!ticked)
        return;
    const QString col = QString::fromLatin1(column);
    c.add(col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?"), {d, d.addDays(1)});
}

void frmNewEntryMuseum::getSearchCriteriaEFund()
{
    NewEntryCriteria c{smartSQL, smartSQLValues};
    newEntrySharedCriteria(c, m_combo100);

    // Measures: each filled row under an alias of its own, so a find needs all.
    for (int i = 0; i < m_rows.size(); ++i) {
        const QString text = m_rows[i].txtVal->text();
        QComboBox *mass = m_rows[i].ComboBoxMass;
        if (text.isEmpty() || mass->currentIndex() < 0)
            continue;
        bool ok = false;
        // One reader for search and creation; the box keeps what was typed.
        const double value = GermanFormat::toDouble(text, &ok);
        if (!ok || value == 0)
            continue;
        const QString alias = QStringLiteral("Masse") + QString::number(i);
        smartSQL.AddTable(QStringLiteral("tbFndMasse AS ") + alias);
        c.add(alias + QStringLiteral(".FndMasseFndID = tbEFund.FndID"));
        c.add(alias + QStringLiteral(".MasseBezeichnungID = ?"), {Navigation::getComboItemData(mass)});
        c.add(alias + QStringLiteral(".FndMasseWert = ?"), {value});
    }

    // Dating: the entry with its sub-entries, or the finer dating alone.
    if (combo100(5)->currentIndex() >= 0) {
        if (combo100(6)->currentIndex() < 0) {
            const qint32 id = Navigation::getComboItemData(combo100(5));
            c.add(QStringLiteral("tbEFund.FndDatierung = ? OR tbEFund.FndDatierung IN (SELECT "
                                 "AuswahlID FROM tbAuswahl WHERE AuswahlNr = ?)"),
                  {id, id});
        } else {
            c.add(QStringLiteral("tbEFund.FndDatierung = ?"),
                  {Navigation::getComboItemData(combo100(6))});
        }
    }

    // Dating years: the find's span overlaps the span typed, in either order.
    QList<qint64> years;
    for (int i : {109, 110}) {
        QLineEdit *box = txtMuseum.value(i);
        if (box->text().isEmpty())
            continue;
        if (Navigation::checkNumericTextBoxVarek(box) != 1)
            continue;
        years << std::llround(GermanFormat::toDouble(box->text()));
    }
    if (!years.isEmpty()) {
        const qint64 lo = *std::min_element(years.cbegin(), years.cend());
        const qint64 hi = *std::max_element(years.cbegin(), years.cend());
        c.add(QStringLiteral("tbEFund.FndJahrBis >= ?"), {lo});
        c.add(QStringLiteral("tbEFund.FndJahrVon <= ?"), {hi});
        c.add(QStringLiteral("tbEFund.FndJahrVon <> 0 AND tbEFund.FndJahrBis <> 0"));
    }

    const QString description = txtBoxDescription->toPlainText();
    if (!Navigation::isEmptyValue(FieldValue(description))) {
        QStringList columns{QStringLiteral("tbEFund.FndMemo"), QStringLiteral("tbFundGrp.FndNr"),
                            QStringLiteral("tbEFund.FndNr"), QStringLiteral("tbEFund.FndVerbleib")};
        if (mHelper::modRestaurierung() && Module1::hasRest())
            columns << QStringLiteral("tbEFund.RestBeschreibung")
                    << QStringLiteral("tbEFund.RestBemerkung")
                    << QStringLiteral("tbEFund.RestHerstellung")
                    << QStringLiteral("tbEFund.RestZustand")
                    << QStringLiteral("tbEFund.RestMassnahmen");
        QStringList parts;
        QVariantList binds;
        for (const QString &col : columns) {
            parts << newEntryLike(col);
            binds << newEntryContains(description);
        }
        c.add(parts.join(QStringLiteral(" OR ")), binds);
    }

    const char *const material[3] = {"tbEFund.FndMaterial", "tbEFund.FndMaterialHaupt",
                                     "tbEFund.FndMaterialUnter"};
    const int materialList[3] = {2, 3, 7};
    for (int k = 0; k < 3; ++k) {
        if (combo100(materialList[k])->currentIndex() >= 0)
            c.add(QString::fromLatin1(material[k]) + QStringLiteral(" = ?"),
                  {Navigation::getComboItemData(combo100(materialList[k]))});
    }

    const char *const details[2] = {"mForm", "mFunktion"};
    for (int k = 0; k < 2; ++k) {
        if (ComboBox300[k]->currentIndex() < 0)
            continue;
        const QString alias = QString::fromLatin1(details[k]);
        const qint32 id = Navigation::getComboItemData(ComboBox300[k]);
        smartSQL.AddTable(QStringLiteral("tbFundDetails AS ") + alias);
        c.add(alias + QStringLiteral(".FndDetailFndID = tbEFund.FndID AND (") + alias +
                  QStringLiteral(".FndDetailAuswahlID = ? OR ") + alias +
                  QStringLiteral(".FndDetailAuswahlID IN (SELECT AuswahlID FROM tbAuswahl WHERE "
                                 "AuswahlNr = ?))"),
              {id, id});
    }

    newEntryOwnerCriterion(c, txtMuseumOwner->toPlainText(), 2, "tbEFund.FndID");
    if (!txtBoxLit->toPlainText().isEmpty())
        c.add(newEntryLike(QStringLiteral("tbEFund.FndLiteratur")),
              {newEntryContains(txtBoxLit->toPlainText())});
    newEntryDayCriterion(c, datePickerChecked(), DTPicker->date(), "tbEFund.FundEingang");

    if (c.added > 0) {
        smartSQL.AddField(QStringLiteral("tbEFund.FndID"));
        smartSQL.AddField(QStringLiteral("tbFundGrp.FndNr"));
        smartSQL.AddField(QStringLiteral("tbEFund.FndNr"));
        smartSQL.AddTable(QStringLiteral("tbEFund"));
        smartSQL.AddTable(QStringLiteral("tbFundGrp"));
    }
}

void frmNewEntryMuseum::getSearchCriteriaAufnahme()
{
    NewEntryCriteria c{smartSQL, smartSQLValues};
    newEntrySharedCriteria(c, m_combo100);

    const QString description = txtBoxDescription->toPlainText();
    if (!Navigation::isEmptyValue(FieldValue(description))) {
        const QVariant pattern = newEntryContains(description);
        c.add(newEntryLike(QStringLiteral("tbFundGrp.FndMemo")) + QStringLiteral(" OR ") +
                  newEntryLike(QStringLiteral("tbFundGrp.FndNr")) + QStringLiteral(" OR ") +
                  newEntryLike(QStringLiteral("tbFundGrp.FndSonstiges")) +
                  QStringLiteral(" OR ") + newEntryLike(QStringLiteral("tbFundGrp.FndLage")) +
                  QStringLiteral(" OR tbFundGrp.FndGrpID IN (SELECT FundGrpID FROM "
                                 "tbFndZettelMengen WHERE ") +
                  newEntryLike(QStringLiteral("FndzettelKatMenge")) + QLatin1Char(')'),
              {pattern, pattern, pattern, pattern, pattern});
    }
    newEntryOwnerCriterion(c, txtMuseumOwner->toPlainText(), 1, "tbFundGrp.FndGrpID");
    newEntryDayCriterion(c, datePickerChecked(), DTPicker->date(), "tbFundGrp.FndDatum");
    if (c.added > 0) {
        smartSQL.AddField(QStringLiteral("tbFundGrp.FndGrpID"));
        smartSQL.AddField(QStringLiteral("tbFundGrp.FndNr"));
        smartSQL.AddTable(QStringLiteral("tbFundGrp"));
    }
}
