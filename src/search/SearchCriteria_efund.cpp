/*
 * Builds the single find ("Einzelfund") search: each numbered step reads its controls from the
 * form state, adds conditions on tbEFund or on tables tied to it, and supplies matching criteria
 * text where the step has any. Excavation, trench, area, feature, complex and phase go through
 * shared group helpers; measures and ticked details instead join one aliased table row per entry.
 * The case folding of the first step must be there before the text searches run. The flag any,
 * shared by the steps, decides at the end whether the result fields and tables are added.
 */
#include "search/SearchCriteria.h"

#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/mHelper.h"
#include "core/db/Navigation_sql.h"
#include "core/db/SqlQuote.h"
#include "search/SearchFormState.h"

using namespace SearchPattern;

namespace {

// A measure bound: a number in either decimal form ("12,5" or "12.5"); an
// empty text, 0 or a text that is no number count as 0, without a message.
double measureBound(const QString &text)
{
    // Returning 0 for unreadable text makes it the same as an empty box. Step 8 relies on this, as
    // it takes 0 as "bound not given", so a typed 0 cannot be told apart from no entry.
    return decimalValue(text).value_or(0);
}

// The details ticked from the function (250) and form (300) lists.
const char *const kDetailLists = "(AuswahlTypNr = 250 OR AuswahlTypNr = 300)";

} // namespace

void SearchCriteria::getSearchCriteriaEFund(const SearchFormState &state)
{
    ErrPtnr::Scope scope(QStringLiteral("frmSucheGlobal"),
                         QStringLiteral("Public Sub getSearchCriteriaEFund()"));
    bool any = false;
    CaseFolding u;
    // The aliased tables of the details count up from 0.
    int alias = 0;
    const QString prefix = QStringLiteral("Einzelfund - ");
    const auto line = [&](const QString &label, const QString &value) {
        addCriteriaText(prefix + label, value);
    };
    const auto where = [this](const QString &condition) {
        SearchSQL.AddComplexWhereClause(condition, 0);
    };
    // The argument is evaluated before the call, so the helper inside set(...) runs whatever any
    // already holds; the flag can only go from false to true.
    const auto set = [&](bool added) { any = added || any; };
    const auto context = [&](GroupContext what, const char *combo) {
        set(addGroupContext(state, what, QString::fromUtf8(combo), prefix));
    };
    // A lookup combo whose chosen entry the single find names.
    const auto byId = [&](const QString &combo, const char *column, const QString &label) {
        // The column text passed in has to end in "= ", since the id is appended directly. The SQL
        // uses the remembered id, the criteria line the visible text.
        if (!comboSet(state, combo))
            return;
        const SearchFormState::Lookup l = state.lookup(combo);
        where(QString::fromUtf8(column) + idText(l.remembered));
        line(label, l.text);
        any = true;
    };
    // Production place and literature: one column; a Null column does not
    // contain the text either.
    const auto oneColumn = [&](const char *box, const char *column, const QString &label) {
        const QString typed = state.text(QString::fromUtf8(box));
        if (!textSet(typed))
            return;
        // typedText separates the negation from the text. Negated, the pattern is bracketed
        // together with its null test, because a bare OR would otherwise mix with the neighbouring
        // conditions. Not negated, the text index is used only if the folding adds no wrapping,
        // and it gets the column name without the blank.
        const TypedText t = typedText(typed, false);
        const QString c = QString::fromUtf8(column);
        const QString pattern = u.wrap(c + QLatin1Char(' ')) +
                                (t.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                                u.wrap(containsPattern(t.text));
        where(t.negated ? QLatin1Char('(') + pattern + QStringLiteral(" OR ") + c + QStringLiteral(" IS NULL)")
              : u.open.isEmpty() ? narrowedByTextIndex(pattern, {c}, t.text)
                                 : pattern);
        line(label, t.lineValue());
        any = true;
    };

    scope.step([&] {                                                               // 1
        u = caseFolding();
        CritText.resize(CritCount + 1);
    });
    scope.step([&] { context(GroupContext::Excavation, "DCAsg"); });              // 2
    scope.step([&] { context(GroupContext::Trench, "DCSchnitt"); });              // 3
    scope.step([&] { context(GroupContext::Area, "DCFlaeche"); });                // 4
    scope.step([&] {                                                               // 5
        set(addGroupFeature(state, QStringLiteral("DCBfnNr"), prefix + QStringLiteral("Befund")));
    });
    scope.step([&] {                                                               // 6
        // A find without RestAusgang is left out. One without RestEingang is left out as well,
        // because comparing with NULL by <> is not true in SQL.
        if (!state.checked(QStringLiteral("chkRest")))
            return;
        where(QStringLiteral("(tbEFund.RestAusgang IS NOT NULL AND tbEFund.RestAusgang <> "
                             "tbEFund.RestEingang)"));
        line(QStringLiteral("Restaurierung"), QStringLiteral("Abgeschlossen"));
        any = true;
    });
    scope.step([&] {                                                               // 7
        set(addCoordinates(state, QStringLiteral("OptKoord(0)"), QStringLiteral("txtKoordVon"),
                           QStringLiteral("txtKoordBis"), QStringLiteral("tbEFund"), prefix));
    });
    scope.step([&] {                                                               // 8
        // The three slots are independent, and an unset one is passed over without ending the
        // loop. With slots 0 and 2 set, the aliases are Masse1 and Masse3, and a find needs a
        // fitting row for both.
        for (int i = 0; i < 3; ++i) {
            const QString combo = SearchFormState::indexed(QStringLiteral("DCMasse"), i);
            if (!comboSet(state, combo))
                continue;
            const SearchFormState::Lookup l = state.lookup(combo);
            // Not constant, because a missing bound is filled from the other one below: 12,5 and
            // empty become 12.5 to 12.5, and 0 and 8 become 8 to 8. With both at 0 nothing is
            // filled in, and the condition asks for the value 0.
            double von = measureBound(state.text(SearchFormState::indexed(QStringLiteral("txtMassVon"), i)));
            double bis = measureBound(state.text(SearchFormState::indexed(QStringLiteral("txtMassBis"), i)));
            // Each slot its own row of the measures: two kinds ask for both.
            const QString m = QStringLiteral("Masse") + QString::number(i + 1);
            // The alias belongs to the table text itself. Without it the slots would share one
            // row, and two different kinds could never both be met.
            SearchSQL.AddTable(QStringLiteral("tbFndMasse ") + m);
            where(QStringLiteral("tbEFund.FndID = ") + m + QStringLiteral(".FndMasseFndID"));
            where(m + QStringLiteral(".MasseBezeichnungID = ") + idText(l.remembered));
            if (von != 0 && bis == 0)
                bis = von;
            else if (von == 0 && bis != 0)
                von = bis;
            // The unary "+" keeps the value off the index of kind and value.
            // A file database that was never analysed would otherwise search
            // that range once for every find the other criteria leave, in
            // place of the find's own measures (the key of kind and find):
            // seconds on a large archive. The kind alone still uses an index.
            where(QLatin1Char('+') + m + QStringLiteral(".FndMasseWert BETWEEN ") + sqlNumber(von) +
                  QStringLiteral(" AND ") + sqlNumber(bis));
            // Written after the bounds are filled in, so the lines show the values really
            // searched, not the boxes as typed.
            line(l.text + QStringLiteral(" von"), shownNumber(von));
            line(l.text + QStringLiteral(" bis"), shownNumber(bis));
            any = true;
        }
    });
    scope.step([&] { oneColumn("txtHerstellung", "tbEFund.FndProvenienz", QStringLiteral("Herstellungsort")); }); // 9
    scope.step([&] { oneColumn("txtFndLage", "tbEFund.FndLiteratur", QStringLiteral("Literatur")); });        // 10
    scope.step([&] {                                                               // 11
        set(addMainSub(state, QStringLiteral("DCDatierung(0)"), QStringLiteral("DCDatierung(1)"),
                       QStringLiteral("tbEFund.FndDatierung"), prefix + QStringLiteral("DatierungHaupt"),
                       prefix + QStringLiteral("DatierungUnter")));
    });
    scope.step([&] {                                                               // 12
        // One filled box is enough: with only "txtBis" = 800, von takes that value and bis rounds
        // the same one, giving 800 to 800. Rounding comes after this choice, so both bounds are
        // whole years when yearConditions gets them.
        const std::optional<double> vonValue = boundBox(state.text(QStringLiteral("txtVon")));
        const std::optional<double> bisValue = boundBox(state.text(QStringLiteral("txtBis")));
        if (!vonValue && !bisValue)
            return;
        const qint32 von = roundedWhole(vonValue ? *vonValue : *bisValue);
        const qint32 bis = bisValue ? roundedWhole(*bisValue) : von;
        for (const QString &condition :
             yearConditions(QStringLiteral("tbEFund.FndJahrVon"), QStringLiteral("tbEFund.FndJahrBis"),
                            von, bis))
            where(condition);
        line(QStringLiteral("Von Jahr"), QString::number(von));
        line(QStringLiteral("Bis Jahr"), QString::number(bis));
        any = true;
    });
    scope.step([&] { context(GroupContext::Complex, "DCBfnKomplex"); });          // 13
    scope.step([&] { context(GroupContext::Phase, "DCBauPhase"); });              // 14
    scope.step([&] {                                                               // 15
        const QString typed = state.text(QStringLiteral("txtMemo"));
        if (!textSet(typed))
            return;
        // These two columns are searched in either case. The Rest columns join them only when
        // hasRest() and modRestaurierung() both hold; otherwise just FndVerbleib and FndNr are
        // added. A new Rest column belongs in the first branch, so that the statement does not
        // name it without that check.
        QStringList columns = {QStringLiteral("tbEFund.FndMemo"), QStringLiteral("tbFundGrp.FndNr")};
        if (Module1::hasRest() && mHelper::modRestaurierung())
            columns << QStringLiteral("tbEFund.FndNr") << QStringLiteral("tbEFund.FndVerbleib")
                    << QStringLiteral("tbEFund.RestBeschreibung") << QStringLiteral("tbEFund.RestBemerkung")
                    << QStringLiteral("tbEFund.RestHerstellung") << QStringLiteral("tbEFund.RestZustand")
                    << QStringLiteral("tbEFund.RestMassnahmen");
        else
            columns << QStringLiteral("tbEFund.FndVerbleib") << QStringLiteral("tbEFund.FndNr");
        const TypedText t = typedText(typed, true);
        // A find group's number reaches its finds through their group.
        where(anyColumnCondition(u, columns, t,
                                 {{QStringLiteral("tbFundGrp"), QStringLiteral("tbEFund.FndGrpNr")}}));
        line(QStringLiteral("Textsuche"), t.lineValue());
        any = true;
    });
    scope.step([&] {                                                               // 16
        set(addArchiveSearch(state.text(QStringLiteral("txtArchiv")), QStringLiteral("EFA"),
                             QStringLiteral("tbEFund.FndID"), 2,
                             prefix + QStringLiteral("Textsuche im Archiv ")));
    });
    scope.step([&] {                                                               // 17
        any = addLastChange(state, QStringLiteral("chkLastChange"), QStringLiteral("DTPickerVon"),
                            QStringLiteral("DTPickerBis"), QStringLiteral("tbEFund.LastChange"),
                            QStringLiteral("Einzelfund - ")) ||
              any;
    });
    scope.step([&] {                                                               // 18
        // Zero or a negative number stands for no chosen class. The find stores the class id, so
        // the condition needs no further table, but the line below needs a query of its own to get
        // the readable name.
        if (state.MaterialKlasse <= 0)
            return;
        const QString id = QString::number(state.MaterialKlasse);
        where(QStringLiteral("tbEFund.FndMaterial = ") + id);
        line(QStringLiteral("Materialkategorie"),
             Navigation::getSQLResult(QStringLiteral("AuswahlTypText"), QStringLiteral("tbAuswahlTyp"),
                                      QStringLiteral("AuswahlTypID = ") + id));
        any = true;
    });
    scope.step([&] {                                                               // 19
        byId(QStringLiteral("DCGattung(0)"), "tbEFund.FndMaterialHaupt = ", QStringLiteral("Hauptmaterial"));
    });
    scope.step([&] {                                                               // 20
        byId(QStringLiteral("DCGattung(1)"), "tbEFund.FndMaterialUnter = ", QStringLiteral("Untermaterial"));
    });
    scope.step([&] {                                                               // 21
        const QList<SearchFormState::KeyedEntry> steps = state.keyedList(QStringLiteral("colRestBearb"));
        if (steps.isEmpty())
            return;
        // A find carrying every ticked step, as one condition however many
        // steps are ticked: a join per step makes the statement grow with
        // them until a database refuses it.
        QStringList ids;
        // Duplicates must go, since the size of ids is compared with COUNT(DISTINCT ...). Items 7,
        // 9 and 7 give the list "7, 9" and the count 2; with the repeated 7 kept, the count asked
        // for would be 3, which two distinct steps can never reach.
        for (const SearchFormState::KeyedEntry &e : steps)
            if (!ids.contains(idText(e.item)))
                ids.append(idText(e.item));
        where(QStringLiteral("tbEFund.FndId IN (SELECT RestSchritt.FndDetailFndID FROM tbFundRestDetails RestSchritt "
                             "WHERE RestSchritt.FndDetailAuswahlID IN (") +
              ids.join(QStringLiteral(", ")) +
              QStringLiteral(") GROUP BY RestSchritt.FndDetailFndID HAVING COUNT(DISTINCT "
                             "RestSchritt.FndDetailAuswahlID) = ") +
              QString::number(ids.size()) + QLatin1Char(')'));
        any = true;
    });
    scope.step([&] {                                                               // 22
        const QList<SearchFormState::KeyedEntry> details = state.keyedList(QStringLiteral("colDetails"));
        if (details.isEmpty())
            return;
        // The condition put together here carries its own brackets, from the first entry's opening
        // one to the one added after the loop.
        SearchSQL.setAutoBracket(false);
        QString condition;
        for (const SearchFormState::KeyedEntry &e : details) {
            // Each ticked entry gets a row of its own, tbFundDetails0, tbFundDetails1 and so on,
            // and the parts are joined by AND. A find must therefore carry all ticked details;
            // with a shared row, one row would have to hold two different ids at once.
            const QString t = QStringLiteral("tbFundDetails") + QString::number(alias);
            SearchSQL.AddTable(QStringLiteral("tbFundDetails ") + t);
            // The first entry opens the outer bracket in place of a leading AND. Every branch
            // below has to leave exactly that one bracket open, as it is closed only after the
            // last entry.
            const bool first = condition.isEmpty();
            const QString own = t + QStringLiteral(".FndDetailFndID = tbEFund.FndId AND ");
            const QString column = t + QStringLiteral(".FndDetailAuswahlID");
            if (e.byName) {
                // An entry ticked by its name: that name in the function or
                // form list of any material.
                condition += (first ? QStringLiteral(" (") : QStringLiteral(" AND ")) + own + column +
                             QStringLiteral(" IN (SELECT AuswahlID FROM tbAuswahl WHERE ") +
                             QString::fromUtf8(kDetailLists) +
                             QStringLiteral(" AND AuswahlKategorie = ") + Navigation::sqlQuote(e.item) +
                             QLatin1Char(')');
            } else {
                // An entry ticked by id is either a main entry, one of the two lists with no
                // AuswahlNr, or a sub-entry. A query per entry tells them apart: any result means
                // main entry.
                const QString id = idText(e.item);
                const bool mainEntry = !Navigation::getSQLResult(
                                            QStringLiteral("AuswahlID"), QStringLiteral("tbAuswahl"),
                                            QString::fromUtf8(kDetailLists) +
                                                QStringLiteral(" AND AuswahlNr IS NULL AND AuswahlID = ") + id)
                                            .isEmpty();
                // A main entry also finds its sub-entries, the rows whose AuswahlNr is its id. If
                // 41 has AuswahlNr 40, ticking 40 finds details 40 and 41, while ticking 41 finds
                // only 41. The inner bracket keeps the OR apart from the join to the find; without
                // it, the second half would match rows of any find.
                if (mainEntry)
                    condition += (first ? QStringLiteral(" ((") : QStringLiteral(" AND (")) + own +
                                 QLatin1Char('(') + column + QStringLiteral(" = ") + id +
                                 QStringLiteral(" OR ") + column +
                                 QStringLiteral(" IN (SELECT tbAuswahl.AuswahlID FROM TbAuswahl WHERE "
                                                "tbAuswahl.AuswahlNr = ") +
                                 id + QStringLiteral(")))");
                else
                    condition += (first ? QStringLiteral(" (") : QStringLiteral(" AND ")) + own + column +
                                 QStringLiteral(" = ") + id;
            }
            // Counted up for both kinds of entry, so that no two of them share an alias.
            ++alias;
        }
        where(condition + QLatin1Char(')'));
        any = true;
    });
    scope.step([&] { addDetailCriteriaText(state); });                             // 23
    scope.step([&] {                                                               // 24
        if (!state.efundListCondition.isEmpty())
            where(QLatin1Char('(') + state.efundListCondition + QLatin1Char(')'));
    });
    scope.step([&] {                                                               // 25
        if (!any)
            return;
        // FndNr is taken from both tables, the number of the group and that of the find itself,
        // which is why tbFundGrp is added even if no criterion touched it.
        SearchSQL.AddField(QStringLiteral("FndID"), QStringLiteral("tbEFund"));
        SearchSQL.AddField(QStringLiteral("FndNr"), QStringLiteral("tbFundGrp"));
        SearchSQL.AddField(QStringLiteral("FndNr"), QStringLiteral("tbEFund"));
        SearchSQL.AddTable(QStringLiteral("tbEFund"));
        SearchSQL.AddTable(QStringLiteral("tbFundGrp"));
        saveEnabled = true;
    });
}
