// The field lists of the new-object dialog and how a choice in one refills
// the others.
#include "frmNewEntryMuseum.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/mComboBoxTooltip.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The excavation made for external objects, chosen for them at the start.
constexpr qint32 kExternalExcavation = -13660690;

// Column for the address lists 8 to 11, picked by list index minus 8: list 10 reads AsgStadt.
// Index minus 9 gives the column of the list just above it, so the order of the names has to
// follow the order of the lists.
const char *const kNewEntryAddrColumns[4] = {"AsgRegBez", "AsgKreis", "AsgStadt", "AsgStr"};

// Database kind 0. Statements built for it add a NOT LIKE '' test, because IS NOT NULL alone lets
// empty strings through as entries.
bool newEntryFileDb()
{
    return Module1::dbKind() == 0;
}

QString newEntryNum(qint32 v)
{
    return QString::number(v);
}

// A list is filled without raising its own handlers: emptying and refilling
// it is no choice of the user's.
void newEntryFill(const Recordset &rs, QComboBox *cb, int shown)
{
    const QSignalBlocker blocker(cb);
    Navigation::fillComboWithRs(rs, cb, static_cast<qint16>(shown), false, true, false);
    // The list ends with neither a choice nor a text. With signals blocked the handlers of
    // wireList hear nothing of it, so a caller filling a wired list has to set its m_lastIndex to
    // -1 itself.
    cb->setCurrentIndex(-1);
    cb->setEditText(QString());
}

} // namespace

// Connects one list to its Click and Change handlers. m_lastIndex holds the position last reported
// for it, which lets the text handler tell a newly chosen entry from typed text. While m_filling
// is set, both signals are dropped.
void frmNewEntryMuseum::wireList(int index)
{
    QComboBox *cb = combo100(index);
    m_lastIndex.insert(index, -1);
    connect(cb, &QComboBox::currentIndexChanged, this, [this, index, cb](int pos) {
        if (m_filling)
            return;
        // Losing the choice (-1) is recorded too, but runs no Click; that case is handled by the
        // text change through ComboBox100_Change.
        m_lastIndex[index] = pos;
        if (pos >= 0)
            ComboBox100_Click(index);
        Q_UNUSED(cb)
    });
    connect(cb, &QComboBox::editTextChanged, this, [this, index, cb](const QString &text) {
        if (m_filling)
            return;
        const int pos = cb->currentIndex();
        // Qt sets the text of a newly chosen entry before it tells of the
        // choice: that text change is the choice, handled once by its Click.
        if (pos >= 0 && pos != m_lastIndex.value(index) && cb->itemText(pos) == text)
            return;
        // A typed text that is no entry leaves the list without a choice.
        if (pos >= 0 && cb->itemText(pos) != text) {
            // Setting the index to -1 wipes the edit text and would raise both signals again. They
            // are blocked for that, and the user's typed text is put back afterwards.
            const QSignalBlocker blocker(cb);
            cb->setCurrentIndex(-1);
            cb->setEditText(text);
            // Were position 3 still remembered here, choosing entry 3 again would get past the
            // test above and run Change as well as Click.
            m_lastIndex[index] = -1;
        }
        ComboBox100_Change(index);
    });
    cb->installEventFilter(this);
    if (cb->lineEdit())
        cb->lineEdit()->installEventFilter(this);
}

// Chooses an entry by its id. A changed position reaches ComboBox100_Click through the signal
// connected in wireList; if position 4 is chosen and the id belongs to position 4, Qt reports
// nothing, so Click is called directly.
void frmNewEntryMuseum::selectById(int index, qint32 id)
{
    QComboBox *cb = combo100(index);
    const int before = cb->currentIndex();
    AutoCompleteComboBoxModule::SetListIndexByItemData(cb, id);
    // Choosing the entry already chosen is a choice too.
    if (cb->currentIndex() >= 0 && cb->currentIndex() == before)
        ComboBox100_Click(index);
}

// Empties a list, its text and its remembered position without running its handlers. Lists that
// depend on it are therefore not refreshed from here; that is left to the caller. With narrow set,
// the drop-down width is adjusted afterwards as well.
void frmNewEntryMuseum::emptyList(int index, bool narrow)
{
    QComboBox *cb = combo100(index);
    {
        const QSignalBlocker blocker(cb);
        cb->clear();
        cb->setEditText(QString());
    }
    m_lastIndex[index] = -1;
    if (narrow)
        mComboBoxTooltip::adjustDropDownWidth(cb);
}

// Fills list 0 with the excavations, for external objects just those with FndStID = -1. The work
// runs as a step of an ErrPtnr scope, under the name given there.
void frmNewEntryMuseum::fillAsgNr()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillAsgNr()"));
    scope.step([&] {
        QString sql = QStringLiteral("SELECT AsgID, AsgTxt FROM tbAusgrab ");
        if (bExtern)
            sql += QStringLiteral(" WHERE FndStID = -1");
        sql += QStringLiteral(" ORDER BY AsgTxt;");
        // Column 1, AsgTxt, is the visible one. The AsgID in column 0 is what the other methods
        // later read with getComboItemData.
        newEntryFill(Navigation::executeSQL(sql), combo100(0), 1);
        m_lastIndex[0] = -1;
    });
}

// List 1 holds the same AsgID values as list 0 but shows AsgMKZ, so a choice in one can be looked
// up by id in the other. Excavations without an AsgMKZ are missing here, which means a choice in
// list 0 may have no counterpart.
void frmNewEntryMuseum::fillMKZNr()
{
    const QString sql =
        newEntryFileDb()
            ? QStringLiteral("SELECT AsgID, AsgMKZ FROM tbAusgrab WHERE AsgMKZ IS NOT NULL AND "
                             "AsgMKZ NOT LIKE '' ORDER BY AsgMKZ ;")
            : QStringLiteral("SELECT AsgID, AsgMKZ FROM tbAusgrab WHERE AsgMKZ IS NOT NULL ORDER "
                             "BY AsgMKZ ;");
    newEntryFill(Navigation::executeSQL(sql), combo100(1), 1);
    m_lastIndex[1] = -1;
}

// Fills one address list with the distinct values of its column, narrowed by the list directly
// above it if that has a choice. For index 10 with a choice in list 9 this gives SELECT DISTINCT
// AsgStadt FROM tbAusgrab WHERE AsgKreis = ? AND AsgStadt IS NOT NULL, then the order. An index
// outside 8 to 11 changes nothing.
void frmNewEntryMuseum::fillAddrCB(qint16 index)
{
    if (index < 8 || index > 11)
        return;
    const QString column = QString::fromLatin1(kNewEntryAddrColumns[index - 8]);
    QString sql = QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM tbAusgrab WHERE ");
    QVariantList binds;
    // List 8 is the topmost and has no list above it; index - 9 would be -1 for it.
    if (index > 8) {
        QComboBox *upper = combo100(index - 1);
        if (upper->currentIndex() >= 0) {
            // Bound equality: a "_" or "%" in a place name is no wildcard.
            sql += QString::fromLatin1(kNewEntryAddrColumns[index - 9]) + QStringLiteral(" = ? AND ");
            // These lists carry no ids, so the text is the value compared. It is bound in the same
            // branch that writes the "?", which keeps placeholders and values equal in number.
            binds << upper->currentText();
        }
    }
    sql += column + QStringLiteral(" IS NOT NULL ");
    if (newEntryFileDb())
        sql += QStringLiteral("AND ") + column + QStringLiteral(" NOT LIKE '' ");
    sql += QStringLiteral("ORDER BY ") + column;
    newEntryFill(Navigation::executeSQL(sql, binds), combo100(index), 0);
    m_lastIndex[index] = -1;
}

// Builds the statement for list 14 (numbers from tbFundGrp) or for 15 and 16 (numbers and
// inventory values from tbEFund). The choices in lists 0, 14 and 1 decide the filter; without a
// fitting choice the prefix stays empty and the whole table is listed.
QString frmNewEntryMuseum::fndStatement(qint16 index) const
{
    QString value, tables, sort, prefix, idColumn;
    if (index == 14) {
        value = QStringLiteral("tbFundGrp.FndNr");
        tables = QStringLiteral("tbFundGrp");
        sort = QStringLiteral(" tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3 ");
    } else {
        value = index == 15 ? QStringLiteral("tbEFund.FndNr") : QStringLiteral("tbEFund.FndInventar");
        tables = QStringLiteral("tbEfund");
        sort = QStringLiteral(" tbEfund.Sort1, tbEfund.Sort2, tbEfund.Sort3 ");
    }
    QComboBox *asg = combo100(0);
    QComboBox *fnd = combo100(14);
    QComboBox *mkz = combo100(1);
    if (index == 14) {
        if (asg->currentIndex() >= 0) {
            prefix = QStringLiteral("FndAsgNr = ") + newEntryNum(Navigation::getComboItemData(asg)) +
                     QStringLiteral(" AND ");
            // The id column comes first here and pushes the number to column 1. fillFndCB tests
            // the same condition to pick the visible column, so the two have to be changed
            // together.
            idColumn = QStringLiteral("tbFundGrp.FndGrpID, ");
        }
    } else if (asg->currentIndex() >= 0 && fnd->currentIndex() >= 0) {
        // A chosen group is the narrowest filter and is tested first. Its id is there to be read
        // because list 14 was filled with ids while an excavation was chosen.
        prefix = QStringLiteral("FndGrpNr = ") + newEntryNum(Navigation::getComboItemData(fnd)) +
                 QStringLiteral(" AND ");
    } else if (mkz->currentIndex() >= 0) {
        // No usable group, but an excavation chosen in list 1: tbEfund is filtered by FndGrpNr,
        // not by excavation, so tbFundGrp is joined to reach FndAsgNr. The id in list 1 is an
        // AsgID as well.
        tables = QStringLiteral("tbFundGrp, tbEfund");
        prefix = QStringLiteral("FndAsgNr = ") + newEntryNum(Navigation::getComboItemData(mkz)) +
                 QStringLiteral(" AND tbEfund.FndGrpNr =  tbFundGrp.FndGrpID AND ");
    }
    // The sort columns are selected too, since with SELECT DISTINCT many databases accept in ORDER
    // BY only what is in the select list. DISTINCT then covers them and the id: one number under
    // two ids gives two entries.
    QString sql = QStringLiteral("SELECT DISTINCT ") + idColumn + value + QStringLiteral(", ") +
                  sort + QStringLiteral(" FROM ") + tables + QStringLiteral(" WHERE ") + prefix +
                  value;
    if (newEntryFileDb())
        sql += QStringLiteral(" IS NOT NULL AND ") + value + QStringLiteral(" NOT LIKE '' ORDER BY ");
    else
        sql += QStringLiteral(" IS NOT NULL ORDER BY ");
    return sql + sort + QStringLiteral(", ") + value + QStringLiteral(" ;");
}

void frmNewEntryMuseum::fillFndCB(qint16 index)
{
    if (index < 14 || index > 16)
        return;
    // Must match the condition under which fndStatement puts FndGrpID in front: with ids the text
    // is column 1, without them column 0.
    const bool withId = index == 14 && combo100(0)->currentIndex() >= 0;
    newEntryFill(Navigation::executeSQL(fndStatement(index)), combo100(index), withId ? 1 : 0);
    m_lastIndex[index] = -1;
}

// Lists the top-level datings, those without an AuswahlNr. Entries below one of them carry its id
// in AuswahlNr and go into list 6 through fillSubList. The time filter is placed inside the outer
// bracket, so it applies together with the type condition.
void frmNewEntryMuseum::fillDatierungCB()
{
    const QString sql =
        QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = 1 "
                       "AND AuswahlNr IS NULL) ") +
        Module1::getZeitFilterSQL() +
        QStringLiteral(" ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;");
    newEntryFill(Navigation::executeSQL(sql), combo100(5), 1);
    m_lastIndex[5] = -1;
}

// Fills the measure list of one row. The join with tbFndMasseDef keeps just the entries that have
// a definition there; a row number outside m_rows is ignored.
void frmNewEntryMuseum::fillMassCB(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    QString sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie, Einheit FROM tbAuswahl, "
                                 "tbFndMasseDef WHERE ");
    // The position in list 2, not its id, picks the column: position 2 gives Material3 = 1. This
    // relies on the fixed order in fillMaterialCB. Without a material class the measures of every
    // class are offered.
    const int k = combo100(2)->currentIndex();
    if (k >= 0)
        sql += QStringLiteral("((AuswahlTypNr = 350 AND AuswahlNr IS NULL AND AuswahlID = "
                              "DefBezeichnung AND Material") +
               QString::number(k + 1) + QStringLiteral(" = 1) ");
    else
        sql += QStringLiteral("((AuswahlTypNr = 350 AND AuswahlNr IS NULL AND AuswahlID = "
                              "DefBezeichnung) ");
    sql += Module1::getZeitFilterSQL() + QStringLiteral(" ) ORDER BY Sortierung, AuswahlKategorie");
    QComboBox *cb = m_rows[row].ComboBoxMass;
    newEntryFill(Navigation::executeSQL(sql), cb, 1);
    // The fill raised no signal, so the row's handler is called by hand. As no measure is chosen
    // any more, it clears and disables the value and resets the unit.
    ComboBoxMass_Click(row);
}

// Fills list 3 for the material class at this position of list 2. Any other position leaves list 3
// as it is.
void frmNewEntryMuseum::fillMaterialUnterCB(qint16 pos)
{
    if (pos >= 0 && pos <= 5) {
        // The parent number is computed from the position: the third class, position 2, reads the
        // entries with AuswahlNr = 1052.
        const QString sql =
            QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlNr = ") +
            QString::number(1050 + pos) + QStringLiteral(" AND AuswahlTypNr <> 900) ") +
            Module1::getZeitFilterSQL() +
            QStringLiteral(" ) ORDER BY Sortierung,  AuswahlKategorie");
        newEntryFill(Navigation::executeSQL(sql), combo100(3), 1);
        m_lastIndex[3] = -1;
    }
    // List 7 hangs on the choice in list 3, so it is emptied even when the position was out of
    // range.
    emptyList(7, false);
}

// The six material classes are fixed in the code, not read from the database. Their order is a
// rule: fillMassCB and fillMaterialUnterCB work from the position, so reordering the names would
// attach wrong measures and sub-materials.
void frmNewEntryMuseum::fillMaterialCB()
{
    mHelper::ValueTable classes;
    const char *const names[6] = {"Keramik", "Glas", "Metall", "Organisches Material", "Stein",
                                  "Sonstiges Material"};
    // Bounds are inclusive, lower before upper: six entries 0 to 5, each with column 0 for the id
    // and column 1 for the text.
    classes.resize(0, 5, 0, 1);
    for (int k = 0; k < 6; ++k) {
        // Ids run from 100 to 150 in steps of 10.
        classes.at(k, 0) = FieldValue(100 + 10 * k);
        classes.at(k, 1) = FieldValue(QString::fromUtf8(names[k]));
    }
    QComboBox *cb = combo100(2);
    // newEntryFill needs a Recordset, so its steps are repeated here by hand, the blocked signals
    // included.
    const QSignalBlocker blocker(cb);
    cb->clear();
    Navigation::fillComboWith2DArray(classes, cb, true, false);
    cb->setCurrentIndex(-1);
    cb->setEditText(QString());
    m_lastIndex[2] = -1;
}

// Lists the SchnittNr values of the excavation chosen in list 0. Without such a choice it returns
// at once and leaves the entries as they are.
void frmNewEntryMuseum::fillSchnittCB()
{
    if (combo100(0)->currentIndex() < 0)
        return;
    newEntryFill(Navigation::executeSQL(QStringLiteral("SELECT SchnittNr FROM tbSchnitt WHERE "
                                                       "SchnittAsgNr = ") +
                                        newEntryNum(Navigation::getComboItemData(combo100(0))) +
                                        QStringLiteral(" ORDER BY Sort1, Sort2, Sort3, SchnittNr")),
                 combo100(12), 0);
    m_lastIndex[12] = -1;
}

// Works as fillSchnittCB does, for the BfnNr values of tbBefund. The statement has a single
// column, so the entries have no id of their own.
void frmNewEntryMuseum::fillBefundCB()
{
    if (combo100(0)->currentIndex() < 0)
        return;
    newEntryFill(Navigation::executeSQL(QStringLiteral("SELECT BfnNr FROM tbBefund WHERE BfnAsgNr = ") +
                                        newEntryNum(Navigation::getComboItemData(combo100(0))) +
                                        QStringLiteral(" ORDER BY Sort1, Sort2, Sort3, BfnNr")),
                 combo100(13), 0);
    m_lastIndex[13] = -1;
}

// Picks one of four statements, by bKomplex and by whether an excavation is chosen. FndArt 1 marks
// rows of tbArchiv whose FndID is a group, FndArt 2 those whose FndID is a single find.
QString frmNewEntryMuseum::kartonStatement() const
{
    const bool chosen = combo100(0)->currentIndex() >= 0;
    const QString asg = newEntryNum(Navigation::getComboItemData(combo100(0)));
    if (bKomplex) {
        return chosen ? QStringLiteral("SELECT DISTINCT KartonNr FROM tbArchiv, tbFundGrp WHERE "
                                       "tbArchiv.FndID = tbFundGrp.FndGrpID AND tbArchiv.FndArt = 1 "
                                       "AND FndAsgNr = ") +
                            asg + QStringLiteral(" ORDER BY KartonNr")
                      : QStringLiteral("SELECT DISTINCT KartonNr FROM tbArchiv WHERE "
                                       "tbArchiv.FndArt = 1 ORDER BY KartonNr");
    }
    // A single find knows its excavation only by way of its group: tbArchiv.FndID to tbEfund,
    // FndGrpNr to tbFundGrp, and there FndAsgNr.
    return chosen ? QStringLiteral("SELECT DISTINCT KartonNr FROM tbArchiv, tbFundGrp, tbEFund WHERE "
                                   "tbArchiv.FndID = tbEfund.FndID AND tbArchiv.FndArt = 2 AND "
                                   "FndGrpID = FndGrpNr AND FndAsgNr = ") +
                        asg + QStringLiteral(" ORDER BY KartonNr")
                  : QStringLiteral("SELECT DISTINCT KartonNr FROM tbArchiv WHERE tbArchiv.FndArt = 2 "
                                   "ORDER BY KartonNr");
}

void frmNewEntryMuseum::fillKartonCB()
{
    newEntryFill(Navigation::executeSQL(kartonStatement()), combo100(16), 0);
    m_lastIndex[16] = -1;
}

// Fills one of the two lists in ComboBox300; another index does nothing. For index 1 the entry
// with AuswahlID = 0 is joined by OR outside the bracket, so it is offered whatever the time
// filter says.
void frmNewEntryMuseum::fillFormFunktionCB(qint16 index)
{
    QString sql;
    if (index == 0)
        sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE "
                             "((AuswahlTypNr = 300 AND AuswahlNr IS NULL AND AuswahlID = "
                             "DefBezeichnung) ") +
              Module1::getZeitFilterSQL() +
              QStringLiteral(" ) ORDER BY Sortierung,  AuswahlKategorie");
    else if (index == 1)
        sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlTypNr "
                             "= 250 AND AuswahlNr IS NULL) ") +
              Module1::getZeitFilterSQL() +
              QStringLiteral(" ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlKategorie");
    else
        return;
    newEntryFill(Navigation::executeSQL(sql), ComboBox300[index], 1);
}

// Gives the lists their first contents. The first measure row must exist already, and list 0 has
// to be filled before an excavation can be chosen in it.
void frmNewEntryMuseum::fillAllCB()
{
    fillAsgNr();
    fillMKZNr();
    if (bExtern) {
        // The excavation chosen here is read again further down by fillSchnittCB, fillBefundCB and
        // fillKartonCB.
        selectById(0, kExternalExcavation);
        combo100(1)->setEditText(QStringLiteral("Extern"));
        lblFieldLabel.value(11)->show();
        txtMuseumOwner->show();
        for (int i = 2; i <= 5; ++i)
            lblFieldLabel.value(i)->hide();
        for (int i = 8; i <= 11; ++i)
            combo100(i)->hide();
    }
    // Material, dating, form and measures belong to single finds. For a find complex their fields
    // are disabled and the lists behind them are not filled.
    const bool on = !bKomplex;
    for (QWidget *w : {static_cast<QWidget *>(combo100(2)), static_cast<QWidget *>(combo100(3)),
                       static_cast<QWidget *>(combo100(7)), static_cast<QWidget *>(combo100(5)),
                       static_cast<QWidget *>(combo100(6)), static_cast<QWidget *>(ComboBox300[0]),
                       static_cast<QWidget *>(ComboBox300[1]),
                       static_cast<QWidget *>(txtMuseum.value(109)),
                       static_cast<QWidget *>(txtMuseum.value(110)),
                       static_cast<QWidget *>(txtBoxLit), static_cast<QWidget *>(cmdAddCTL),
                       static_cast<QWidget *>(m_rows[0].ComboBoxMass)})
        w->setEnabled(on);
    if (on) {
        fillDatierungCB();
        fillMassCB(0);
        fillMaterialCB();
        fillFormFunktionCB(0);
        fillFormFunktionCB(1);
    }
    // Ascending order matters: a list looks at the choice in the one above it, which must have its
    // new contents by then.
    for (qint16 i = 8; i <= 11; ++i)
        fillAddrCB(i);
    // Without a chosen excavation the first two return at once, while fillKartonCB lists the
    // numbers of all excavations.
    fillSchnittCB();
    fillBefundCB();
    fillKartonCB();
}

// Fills a dependent list with the entries whose AuswahlNr is the given parent id. typCondition
// goes into the statement as plain SQL, and both callers pass a fixed fragment: with "AuswahlTypNr
// = 1" and parent 40 the bracket opens AuswahlTypNr = 1 AND AuswahlNr = 40.
void frmNewEntryMuseum::fillSubList(int target, const QString &typCondition, qint32 parent)
{
    const QString sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (") +
                        typCondition + QStringLiteral(" AND AuswahlNr = ") + newEntryNum(parent) +
                        QStringLiteral(" ") + Module1::getZeitFilterSQL() +
                        QStringLiteral(" ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie ;");
    newEntryFill(Navigation::executeSQL(sql), combo100(target), 1);
    m_lastIndex[target] = -1;
}

// Narrows list 0 to the excavations that match every chosen address value. Choices in lists 8 and
// 10 give WHERE AsgRegBez = ? AND AsgStadt = ?, with the texts bound in that order; text that is
// no entry does not count.
void frmNewEntryMuseum::filterAsgByAddress()
{
    QStringList conditions;
    QVariantList binds;
    for (int i = 8; i <= 11; ++i) {
        if (combo100(i)->currentIndex() >= 0) {
            conditions << QString::fromLatin1(kNewEntryAddrColumns[i - 8]) + QStringLiteral(" = ?");
            binds << combo100(i)->currentText();
        }
    }
    // Read before the refill, which drops the choice. 0 stands for no excavation.
    const qint32 remembered =
        combo100(0)->currentIndex() >= 0 ? Navigation::getComboItemData(combo100(0)) : 0;
    QString sql = QStringLiteral("SELECT AsgID, AsgTxt FROM tbAusgrab ");
    if (!conditions.isEmpty())
        sql += QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    sql += QStringLiteral("ORDER BY AsgTxt");
    newEntryFill(Navigation::executeSQL(sql, binds), combo100(0), 1);
    m_lastIndex[0] = -1;
    // selectById brings the excavation back and, through Click, refreshes the lists that depend on
    // it.
    if (remembered != 0)
        selectById(0, remembered);
}

// Carries a choice on to the dependent lists. It is reached from the signals, from selectById and
// from Change, the last also when the text is no entry, so a case that needs an id checks
// currentIndex first.
void frmNewEntryMuseum::ComboBox100_Click(int index)
{
    ++m_handlerCalls;
    ++m_depth;
    QComboBox *cb = combo100(index);
    switch (index) {
    case 0: {
        if (cb->currentIndex() >= 0) {
            QComboBox *mkz = combo100(1);
            const qint32 id = Navigation::getComboItemData(cb);
            // Comparing the ids ends the mutual calls: list 0 chooses in list 1, whose Click finds
            // list 0 already at this id and stops.
            if (mkz->currentIndex() < 0 || Navigation::getComboItemData(mkz) != id)
                selectById(1, id);
        }
        // List 14 goes first. Its refill drops the old group, so the statements for 15 and 16 no
        // longer filter by a group of the previous excavation.
        fillFndCB(14);
        fillFndCB(15);
        fillFndCB(16);
        fillSchnittCB();
        fillBefundCB();
        fillKartonCB();
        cmdNewObjekt->setEnabled(cb->currentIndex() >= 0);
        break;
    }
    case 1:
        if (cb->currentIndex() >= 0) {
            QComboBox *asg = combo100(0);
            const qint32 id = Navigation::getComboItemData(cb);
            // The two stay in step: an excavation already chosen with this
            // id ends the nesting.
            if (asg->currentIndex() < 0 || Navigation::getComboItemData(asg) != id) {
                // The position changes with signals on, so the Click of list 0 follows and refills
                // everything that hangs on the excavation.
                AutoCompleteComboBoxModule::SetListIndexByItemData(asg, id);
            }
        }
        break;
    case 2:
        if (cb->currentIndex() >= 0)
            fillMaterialUnterCB(static_cast<qint16>(cb->currentIndex()));
        fillMassCB(0);
        break;
    case 3:
        // Emptied before the test, so that a list 3 without a choice leaves no sub-entries behind.
        emptyList(7, false);
        if (cb->currentIndex() >= 0)
            fillSubList(7, QStringLiteral("AuswahlTypNr <> 900"), Navigation::getComboItemData(cb));
        break;
    case 5:
        if (cb->currentIndex() < 0)
            emptyList(6, false);
        else
            fillSubList(6, QStringLiteral("AuswahlTypNr = 1"), Navigation::getComboItemData(cb));
        break;
    case 8:
    case 9:
    case 10:
        // The next list is refilled first and thereby loses its choice; otherwise
        // filterAsgByAddress would still filter by a value belonging to the old one.
        fillAddrCB(static_cast<qint16>(index + 1));
        filterAsgByAddress();
        break;
    case 11:
        filterAsgByAddress();
        break;
    case 14:
        fillFndCB(15);
        fillFndCB(16);
        break;
    default:
        break;
    }
    // The cases leave by break, not by return, so that this line balances the increment at the top
    // and the save check below runs.
    --m_depth;
    checkSaveEnabled();
}

// Handles a changed text. Most lists treat it like a click; lists 2 and 3 have cases of their own,
// which empty the list below once no entry is chosen.
void frmNewEntryMuseum::ComboBox100_Change(int index)
{
    switch (index) {
    case 2:
        ++m_handlerCalls;
        if (combo100(2)->currentIndex() < 0)
            emptyList(3, true);
        // With no class chosen, the first measure row goes back to offering the measures of all
        // classes.
        fillMassCB(0);
        break;
    case 3:
        ++m_handlerCalls;
        if (combo100(3)->currentIndex() < 0)
            emptyList(7, true);
        break;
    case 0:
    case 1:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 14:
        ComboBox100_Click(index);
        // Click has already called checkSaveEnabled.
        return;
    default:
        break;
    }
    checkSaveEnabled();
}

// Follows up after a key. comboKeyPress chooses entries with signals blocked, so the dependent
// lists of 1, 2, 3 and 5 are brought up to date here.
void frmNewEntryMuseum::ComboBox100_KeyUp(int index, int keyCode)
{
    QComboBox *cb = combo100(index);
    if (keyCode == Qt::Key_Delete)
        cb->setEditText(QString());
    switch (index) {
    case 1:
        if (cb->currentIndex() >= 0)
            selectById(0, Navigation::getComboItemData(cb));
        break;
    case 2:
        if (cb->currentIndex() >= 0)
            fillMaterialUnterCB(static_cast<qint16>(cb->currentIndex()));
        break;
    case 3:
        emptyList(7, true);
        if (cb->currentIndex() >= 0)
            ComboBox100_Click(3);
        break;
    case 5:
        ComboBox100_Click(5);
        break;
    default:
        break;
    }
}

// Offers a typed character to the type-ahead. True is returned only when autoCompleteKeyPress
// answers 0; keys without a character give false.
bool frmNewEntryMuseum::comboKeyPress(int index, QKeyEvent *e)
{
    const int ascii = AutoCompleteComboBoxModule::keyAsciiOf(e);
    if (ascii < 0)
        return false;
    const bool creating = m_frameTitle == QLatin1String("Fund anlegen");
    // While a find is being created, list 0 and the lists from 8 up take typed text without
    // type-ahead.
    if ((index == 0 || index >= 8) && creating)
        return false;
    QComboBox *cb = combo100(index);
    const int before = cb->currentIndex();
    // The type-ahead chooses entries directly: no Click runs for them.
    int code;
    {
        const QSignalBlocker blocker(cb);
        code = AutoCompleteComboBoxModule::autoCompleteKeyPress(cb, static_cast<qint16>(ascii),
                                                                index >= 8);
    }
    // The blocked signal could not record the new position. Left at the old one, the next text
    // change matching the entry would be taken for a fresh choice and skipped.
    if (cb->currentIndex() != before)
        m_lastIndex[index] = cb->currentIndex();
    return code == 0;
}

// On leaving lists 1 to 7, the typed text is matched against the entries. Signals are blocked, so
// no Click runs and the position is recorded by hand.
void frmNewEntryMuseum::ComboBox100_LostFocus(int index)
{
    if (index < 1 || index > 7)
        return;
    QComboBox *cb = combo100(index);
    const QSignalBlocker blocker(cb);
    AutoCompleteComboBoxModule::selectMatchingEntry(cb);
    m_lastIndex[index] = cb->currentIndex();
}
