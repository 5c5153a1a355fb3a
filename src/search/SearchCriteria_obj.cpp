/*
 * Builds the search for museum objects as a run of numbered steps inside one error scope. A
 * criterion step reads its controls, leaves early when they are not set, and otherwise adds tables
 * and conditions and sets the shared flag any. The first step must run before the text criteria
 * because it sets the case folding they use. The step that adds tbMusObj and its id field must run
 * last, because it acts only if a criterion was found, although the earlier conditions already
 * refer to that table.
 */
#include "search/SearchCriteria.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "search/SearchFormState.h"

using namespace SearchPattern;

namespace {

// Ties a loan row to the object being searched. The leading blank is needed because the text is
// appended directly to a finished condition.
const char *const kOwnLoan = " AND tbMusAusleihe.MusAusleihe_MusObjID = tbMusObj.MusObj_ID";

// An insurance amount as typed: empty counts as 0; a text that is no
// decimal in the user's form ("1.000" is one in neither form for sure)
// leaves the criterion out.
std::optional<double> amount(const QString &typed)
{
    // The first two cases must be caught here: decimalValue gives no value for a text that counts
    // as unset, and the caller would then drop the criterion. So "" and "0" give 0, while "abc"
    // gives no value.
    if (typed.isEmpty())
        return 0.0;
    if (!textSet(typed))
        return 0.0; // a zero as typed
    return decimalValue(typed);
}

} // namespace

// The steps are lambdas, so a return inside one ends just that step and the next criterion is
// still examined. any is captured by reference and is not set back to false by a later step.
void SearchCriteria::getSearchCriteriaObj(const SearchFormState &state)
{
    ErrPtnr::Scope scope(QStringLiteral("frmSucheGlobal"),
                         QStringLiteral("Public Sub getSearchCriteriaObj()"));
    bool any = false;
    // Starts without folding and is filled in the first step. anyOf captures it by reference and
    // reads it when called, so it sees the later value.
    CaseFolding u;
    const auto line = [this](const QString &label, const QString &value) {
        addCriteriaText(QStringLiteral("Objekt - ") + label, value);
    };
    const auto where = [this](const QString &condition) {
        SearchSQL.AddComplexWhereClause(condition, 0);
    };
    // "(" + the contains patterns of the columns joined by " Or " + ")".
    const auto anyOf = [&](const QString &text, std::initializer_list<const char *> columns) -> QString {
        // The outer brackets keep the Or terms together when an AND is put beside them. Column
        // names passed in end in a blank because contains() sets LIKE directly after them:
        // "tbMusObj.MusObj_Protokoll " becomes tbMusObj.MusObj_Protokoll LIKE '%text%'.
        QStringList parts;
        for (const char *c : columns)
            parts << contains(u, QString::fromUtf8(c), text);
        return QLatin1Char('(') + parts.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    };
    const QString ownLoan = QString::fromUtf8(kOwnLoan);

    scope.step([&] {                                                               // 1
        u = caseFolding();
        // Makes CritCount the last valid index of CritText before any line is added.
        CritText.resize(CritCount + 1);
    });
    scope.step([&] {                                                               // 2: designation
        const QString typed = state.text(QStringLiteral("txtBezeichnung_O"));
        if (typed.isEmpty())
            return;
        // The archive row must agree with the object in FndArt and in FndID. With the id alone, a
        // row of another kind that has the same number would match too.
        SearchSQL.AddTable(QStringLiteral("tbArchiv"));
        where(QStringLiteral("tbArchiv.FndArt = tbMusobj.MusObj_FndArt AND tbArchiv.FndID = "
                             "tbMusobj.MusObj_FndID"));
        where(anyOf(typed, {"tbArchiv.KartonNr ", "tbMusObj.MusObj_SonstInvNr  ",
                            "tbMusObj.MusObj_Bezeichnung  "}));
        line(QStringLiteral("Bezeichnung"), typed);
        any = true;
    });
    scope.step([&] {                                                               // 3: exhibition
        // Text and item are both needed: the item supplies the id for the condition, the text
        // supplies the line. A typed text without an item has no id to compare and is left out.
        const QString text = state.text(QStringLiteral("CBAusstellungen_O"));
        const FieldValue item = state.item(QStringLiteral("CBAusstellungen_O"));
        if (text.isEmpty() || item.isNull() || item.isEmpty())
            return;
        SearchSQL.AddTable(QStringLiteral("tbMusAusleihe"));
        where(QStringLiteral("tbMusAusleihe.MusAusleihe_AusstellungID = ") + idText(item.toString()) +
              ownLoan);
        line(QStringLiteral("Ausstellung"), text);
        any = true;
    });
    scope.step([&] {                                                               // 4: requirement text
        const QString typed = state.text(QStringLiteral("txtAnforderung_O"));
        if (typed.isEmpty())
            return;
        // The requirement text belongs to a loan and not to the object, so the condition goes from
        // the text to the loan and from there to the object. Both tables must be added for it.
        SearchSQL.AddTable(QStringLiteral("tbMusAnforderungTxt"));
        SearchSQL.AddTable(QStringLiteral("tbMusAusleihe"));
        where(QStringLiteral("(tbMusAnforderungTxt.MusAnforderung_AusleihID = "
                             "tbMusAusleihe.MusAusleihe_ID AND tbMusAusleihe.MusAusleihe_MusObjID = "
                             "tbMusObj.MusObj_ID AND ") +
              anyOf(typed, {"tbMusAnforderungTxt.MusAnforderung_Txt "}) + QLatin1Char(')'));
        line(QStringLiteral("Anforderung Freitext"), typed);
        any = true;
    });
    scope.step([&] {                                                               // 5: free text
        const QString typed = state.text(QStringLiteral("txtFreitxt_O"));
        if (typed.isEmpty())
            return;
        // This is already the full condition; narrowedByTextIndex can only put a pre-selection in
        // front of it. Both columns belong to tbMusObj, so no links to other tables are given.
        const QString texts =
            anyOf(typed, {"tbMusObj.MusObj_Protokoll ", "tbMusObj.MusObj_Museales  "});
        // Oracle's UPPER() comparison has no trigram index.
        where(u.open.isEmpty()
                  ? narrowedByTextIndex(texts,
                                        {QStringLiteral("tbMusObj.MusObj_Protokoll"),
                                         QStringLiteral("tbMusObj.MusObj_Museales")},
                                        typed)
                  : texts);
        line(QStringLiteral("Text"), typed);
        any = true;
    });
    scope.step([&] {                                                               // 6: borrower
        const QString typed = state.text(QStringLiteral("txtLeihnehmer_O"));
        if (typed.isEmpty())
            return;
        // The borrower's data sits with the exhibition, so the object is reached in two joins:
        // exhibition to loan, then loan to object. The four address and contact columns are
        // searched with Or, and one match is enough.
        SearchSQL.AddTable(QStringLiteral("tbMusAusstellung"));
        SearchSQL.AddTable(QStringLiteral("tbMusAusleihe"));
        where(QStringLiteral("tbMusAusleihe.MusAusleihe_AusstellungID = tbMusAusstellung.MusAus_ID") +
              ownLoan);
        where(anyOf(typed, {"tbMusAusstellung.MusAus_LN_Adresse ", "tbMusAusstellung.MusAus_LN_Kontakt  ",
                            "tbMusAusstellung.MusAus_Transp_Kontakt  ",
                            "tbMusAusstellung.MusAus_Lieferadresse  "}));
        line(QStringLiteral("Leihnemer"), typed);
        any = true;
    });
    scope.step([&] {                                                               // 7: insurance value
        const QString from = state.text(SearchFormState::indexed(QStringLiteral("txtVWert_O"), 0));
        const QString to = state.text(SearchFormState::indexed(QStringLiteral("txtVWert_O"), 1));
        if (from.isEmpty() && to.isEmpty())
            return;
        // An empty box becomes 0 here and so passes the test below, but the branches look at the
        // texts again and do not use that 0. A box that cannot be read drops the whole criterion,
        // even if the other one is usable.
        const std::optional<double> f = amount(from);
        const std::optional<double> t = amount(to);
        if (!f || !t)
            return;
        SearchSQL.AddTable(QStringLiteral("tbMusAusleihe"));
        const QString column = QStringLiteral("tbMusAusleihe.MusAusleihe_VWert");
        // "100" and "500" give BETWEEN 100 AND 500, "100" alone gives >= 100, and "500" alone
        // gives <= 500. The lines show the amounts as typed, not as converted.
        if (!from.isEmpty() && !to.isEmpty()) {
            where(column + QStringLiteral(" BETWEEN ") + sqlNumber(*f) + QStringLiteral(" AND ") +
                  sqlNumber(*t) + ownLoan);
            line(QStringLiteral("Versicherungswert"),
                 QStringLiteral("Zwischen ") + from + QStringLiteral(" und ") + to);
        } else if (!from.isEmpty()) {
            where(column + QStringLiteral(" >= ") + sqlNumber(*f) + ownLoan);
            line(QStringLiteral("Versicherungswert"), QStringLiteral(">= ") + from);
        } else {
            where(column + QStringLiteral(" <= ") + sqlNumber(*t) + ownLoan);
            line(QStringLiteral("Versicherungswert"), QStringLiteral("<= ") + to);
        }
        any = true;
    });
    scope.step([&] {                                                               // 8: was lent
        if (!state.checked(QStringLiteral("chkWurdeVerliehen_O")))
            return;
        // The join is the whole test: any loan row of the object will do. tbMusAusleihe carries no
        // alias in any of these steps, so loan criteria used together must be met by the same loan
        // row.
        SearchSQL.AddTable(QStringLiteral("tbMusAusleihe"));
        where(QStringLiteral("tbMusAusleihe.MusAusleihe_MusObjID = tbMusObj.MusObj_ID "));
        line(QStringLiteral("Verliehen"), QStringLiteral("Wurde verliehen"));
        any = true;
    });
    scope.step([&] {                                                               // 9: lent now
        if (!state.checked(QStringLiteral("chkIstVerliehen_O")))
            return;
        // The same join as in the step before, narrowed to loans with MusAusleihe_Fertig = 0. With
        // both boxes ticked, this stricter condition decides.
        SearchSQL.AddTable(QStringLiteral("tbMusAusleihe"));
        where(QStringLiteral("tbMusAusleihe.MusAusleihe_MusObjID = tbMusObj.MusObj_ID AND "
                             "tbMusAusleihe.MusAusleihe_Fertig = 0"));
        line(QStringLiteral("Verliehen"), QStringLiteral("Ist aktuell verliehen"));
        any = true;
    });
    scope.step([&] {                                                               // 10: outside source
        if (!state.checked(QStringLiteral("chkExtern_O")))
            return;
        where(QStringLiteral("tbMusObj.MusObj_Extern = 1"));
        line(QStringLiteral("Extern"), QStringLiteral("Objekt stammt aus einer einer externen Quelle"));
        any = true;
    });
    scope.step([&] {                                                               // 11: last change
        // The call stands left of || so that it runs even if any is already true; the other way
        // round, short-circuiting would skip the criterion. The old value of any is kept when no
        // date range applies.
        any = addLastChange(state, QStringLiteral("chkLastChangeMus"), QStringLiteral("DTPickerV_O"),
                            QStringLiteral("DTPickerB_O"), QStringLiteral("tbMusObj.LastChange"),
                            QStringLiteral("Objekt - ")) ||
              any;
    });
    scope.step([&] {                                                               // 12: requirements
        const QList<SearchFormState::KeyedEntry> list =
            state.keyedList(QStringLiteral("colMusAnforderung"));
        if (list.isEmpty())
            return;
        // Aliased table entries stay as written.
        SearchSQL.setAutoBracket(false);
        SearchSQL.AddTable(QStringLiteral("tbMusAusleihe"));
        // One loan of the object carries every ticked requirement.
        QString condition;
        int n = 0;
        for (const SearchFormState::KeyedEntry &e : list) {
            // One requirement row holds one AuswahlID, so two requirements can't be met by the
            // same row. Each entry gets its own alias: ids 7 and 9 ask for tbMusAnforderung0 with
            // 7 and tbMusAnforderung1 with 9, both tied to the same loan.
            const QString a = QStringLiteral("tbMusAnforderung") + QString::number(n);
            SearchSQL.AddTable(QStringLiteral("tbMusAnforderung ") + a);
            // The first entry opens the bracket that is closed after the loop. An empty list has
            // already returned, so the two match.
            condition += (n == 0 ? QStringLiteral(" (") : QStringLiteral(" AND ")) + a +
                         QStringLiteral(".MusAnforderung_AusleihID = tbMusAusleihe.MusAusleihe_ID AND "
                                        "tbMusAusleihe.MusAusleihe_MusObjID = tbMusObj.MusObj_ID AND ") +
                         a + QStringLiteral(".MusAnforderung_AuswahlID = ") + idText(e.item);
            ++n;
        }
        where(condition + QLatin1Char(')'));
        // This step writes no text line of its own, unlike the other criteria.
        any = true;
    });
    scope.step([&] { addObjCriteriaText(state); });                                // 13
    scope.step([&] {                                                               // 14
        // Without a criterion, neither table nor field is added, and saveEnabled keeps the value
        // it had; it is not reset here.
        if (!any)
            return;
        SearchSQL.AddTable(QStringLiteral("tbMusObj"));
        SearchSQL.AddField(QStringLiteral("MusObj_ID"), QStringLiteral("tbMusObj"));
        saveEnabled = true;
    });
}
