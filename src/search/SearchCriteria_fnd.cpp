/*
 * Turns the find group ("Fund") tab of the search form into conditions on tbFundGrp, with criteria
 * lines that begin with "Fund - ". The steps run in order: folding and text storage first, then
 * one criterion after another, and finally the result fields and table, which are added only if
 * some step has set the shared flag any. The material step is the most involved: it joins one
 * aliased amount row per ticked class and fetches the class names from the database when the first
 * is needed.
 */
#include "search/SearchCriteria.h"

#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/mHelper.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/Navigation_forms.h"
#include "search/SearchFormState.h"

using namespace SearchPattern;

namespace {

QString u8f(const char *text)
{
    return QString::fromUtf8(text);
}

// The names of the material classes (index 0 to 5) as the class list holds
// them, read once per run: "" for a class without its row.
QStringList materialClassNames()
{
    // Six empty names are there from the start, so a query that does not open, or a class without
    // a row or text, still leaves a list that can be read at every index from 0 to 5.
    QStringList names(6);
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AuswahlTypID, AuswahlTypText FROM tbAuswahlTyp WHERE AuswahlTypID IN "
                       "(100, 110, 120, 130, 140, 150)"));
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        // The ids run in tens from 100: 100 gives index 0, 130 gives 3 and 150 gives 5. The rows
        // may come in any order, since the id and not the position picks the place.
        const int index = int(rs.field(0).toLongLong() - 100) / 10;
        const FieldValue name = rs.field(1);
        if (index >= 0 && index < 6 && !name.isNull())
            names[index] = name.toString();
    }
    return names;
}

} // namespace

void SearchCriteria::getSearchCriteriaAufnahme(const SearchFormState &state)
{
    ErrPtnr::Scope scope(QStringLiteral("frmSucheGlobal"),
                         QStringLiteral("Public Sub getSearchCriteriaAufnahme()"));
    bool any = false;
    CaseFolding u;
    const auto line = [this](const QString &label, const QString &value) {
        addCriteriaText(QStringLiteral("Fund - ") + label, value);
    };
    const auto where = [this](const QString &condition) {
        SearchSQL.AddComplexWhereClause(condition, 0);
    };
    scope.step([&] { u = caseFolding(); });                                        // 1
    scope.step([&] { CritText.resize(CritCount + 1); });                           // 2
    const QString prefix = QStringLiteral("Fund - ");
    const auto context = [&](GroupContext what, const char *combo) {
        // The helper is called before any is looked at; turned round, a criterion would be lost
        // once an earlier one had been found.
        any = addGroupContext(state, what, u8f(combo), prefix) || any;
    };
    scope.step([&] { context(GroupContext::Excavation, "DCAsgFnd"); });           // 3
    scope.step([&] { context(GroupContext::Trench, "DCSchnittFnd"); });           // 4
    scope.step([&] { context(GroupContext::Area, "DCFlaecheFnd"); });             // 5
    scope.step([&] {                                                               // 6
        any = addGroupFeature(state, QStringLiteral("DCBfnNrFnd"), prefix + QStringLiteral("BefundNr")) ||
              any;
    });
    scope.step([&] {                                                               // 7
        any = addCoordinates(state, QStringLiteral("OptKoordFnd(0)"), QStringLiteral("txtKoordVonFnd"),
                             QStringLiteral("txtKoordBisFnd"), QStringLiteral("tbFundGrp"), prefix) ||
              any;
    });
    scope.step([&] {                                                               // 8
        if (!comboSet(state, QStringLiteral("DCDatierungFnd(0)")))
            return;
        const SearchFormState::Lookup l = state.lookup(QStringLiteral("DCDatierungFnd(0)"));
        // The same id is tested against both ends of the dating, so a group counts if either its
        // start or its end is the chosen entry. The brackets keep this OR from spreading to the
        // other criteria.
        const QString n = idText(l.remembered);
        where(QStringLiteral("(tbFundGrp.FndDatierungVon = ") + n +
              QStringLiteral(" OR tbFundGrp.FndDatierungBis = ") + n + QLatin1Char(')'));
        line(QStringLiteral("Datierung"), l.text);
        any = true;
    });
    scope.step([&] { context(GroupContext::Complex, "DCBfnKomplexFnd"); });       // 9
    scope.step([&] { context(GroupContext::Phase, "DCBauphaseFnd"); });           // 10
    scope.step([&] {                                                               // 11
        const QString vonText = state.text(QStringLiteral("txtFndGrpNrVon"));
        const QString bisText = state.text(QStringLiteral("txtFndGrpNrBis"));
        const std::optional<NumberRange> range = recordNumberRange(vonText, bisText);
        // Boxes that give no range add neither condition nor lines.
        if (!range)
            return;
        where(rangeCondition(QStringLiteral("tbFundGrp"), *range));
        line(QStringLiteral("FundNr von"), vonText);
        line(QStringLiteral("FundNr bis"), bisText);
        any = true;
    });
    scope.step([&] {                                                               // 12
        const QString typed = state.text(QStringLiteral("txtMemoFnd"));
        if (!textSet(typed))
            return;
        any = true;
        const TypedText t = typedText(typed, true);
        QStringList columns = {QStringLiteral("tbFundGrp.FndMemo"), QStringLiteral("tbFundGrp.FndNr")};
        // The two RestAlt columns are named only when both checks hold. All columns searched here
        // belong to tbFundGrp itself, so anyColumnCondition needs no linked table as its last
        // argument.
        if (Module1::hasRest() && mHelper::modRestaurierung())
            columns << QStringLiteral("tbFundGrp.RestAltBeschreibung")
                    << QStringLiteral("tbFundGrp.RestAltBemerkung");
        columns << QStringLiteral("tbFundGrp.FndSonstiges") << QStringLiteral("tbFundGrp.FndLage");
        where(anyColumnCondition(u, columns, t));
        line(QStringLiteral("Textsuche"), t.lineValue());
    });
    scope.step([&] {                                                               // 13
        any = addArchiveSearch(state.text(QStringLiteral("txtArchivFnd")), QStringLiteral("A"),
                               QStringLiteral("FndGrpID"), 1,
                               prefix + QStringLiteral("Textsuche im Archiv ")) ||
              any;
    });
    scope.step([&] {                                                               // 14
        // Filled by the first ticked class and kept for the others, so the query runs at most once
        // per search and not at all without a tick. The optional, rather than an empty list,
        // records that it has run, even if it found no names.
        std::optional<QStringList> classNames;
        const auto className = [&](int i) {
            if (!classNames)
                classNames = materialClassNames();
            return classNames->at(i);
        };
        for (int i = 0; i < 6; ++i) {
            if (!state.checked(SearchFormState::indexed(QStringLiteral("chkMaterialFnd"), i)))
                continue;
            // One alias per class makes the ticks add up: with classes 1 and 4 ticked, a group
            // needs a row in tbFndZettelMengen_1 with FundZettelKatNr 1 and another in
            // tbFndZettelMengen_4 with FundZettelKatNr 4. A shared row could not have both
            // numbers.
            const QString alias = QStringLiteral("tbFndZettelMengen_") + QString::number(i);
            const QString digit = QString::number(i);
            SearchSQL.AddTable(QStringLiteral("tbFndZettelMengen ") + alias);
            // Leaves two brackets open, which each of the variants below closes with "))".
            const QString head = QLatin1Char('(') + alias +
                                 QStringLiteral(".FundGrpID = tbFundGrp.FndGrpID AND ") + alias +
                                 QStringLiteral(".FundZettelKatNr = ") + digit + QStringLiteral(" AND (");
            const int kind = Module1::dbKind();
            // What counts as a filled amount depends on the database. Kind 0 rules out '0', empty
            // text and NULL. The comparison with '' is kept to kind 2, because on Oracle '' is
            // itself NULL and the test would never be true, so no row would be left.
            if (kind == 0) {
                where(head + alias + QStringLiteral(".FndZettelKatMenge NOT LIKE '0' AND ") + alias +
                      QStringLiteral(".FndZettelKatMenge NOT LIKE '' AND ") + alias +
                      QStringLiteral(".FndZettelKatMenge IS NOT NULL))"));
            } else {
                // Oracle keeps an empty text as Null; PostgreSQL says so.
                where(head + alias + QStringLiteral(".FndZettelKatMenge IS NOT NULL") +
                      (kind == 2 ? QStringLiteral(" AND ") + alias +
                                       QStringLiteral(".FndZettelKatMenge <> ''")
                                 : QString()) +
                      QStringLiteral("))"));
            }
            line(QStringLiteral("Material"), className(i));
            any = true;
            const QString typed =
                state.text(SearchFormState::indexed(QStringLiteral("txtMatFnd"), i));
            // The text box only refines a ticked class, as an unticked one never gets this far.
            // Left empty, it keeps the amount condition alone.
            if (typed.isEmpty())
                continue;
            const TypedText t = typedText(typed, true);
            // Reuses the alias of the amount condition, so the text is looked for in the row of
            // this class and not in that of another material.
            const QString column = alias + QStringLiteral(".FndzettelKatMenge ");
            if (t.negated)
                where(QLatin1Char('(') + u.wrap(column) + QStringLiteral(" NOT LIKE ") +
                      u.wrap(containsPattern(t.text)) + QStringLiteral(" OR ") + alias +
                      QStringLiteral(".FndzettelKatMenge IS NULL)"));
            else
                where(u.wrap(column) + QStringLiteral(" LIKE ") + u.wrap(containsPattern(t.text)));
            line(QStringLiteral("Textsuche in Material ") + className(i), t.lineValue());
        }
    });
    scope.step([&] {                                                               // 15
        any = addLastChange(state, QStringLiteral("chkLastChangeFnd"), QStringLiteral("DTPickerVonFnd"),
                            QStringLiteral("DTPickerBisFnd"), QStringLiteral("tbFundGrp.LastChange"),
                            QStringLiteral("Fund - ")) ||
              any;
    });
    scope.step([&] {                                                               // 16
        // The list condition is bracketed as a whole, so an OR within it stays inside. It counts
        // as a criterion, so a loaded list alone is enough for the result fields.
        if (state.FndGrpListSQL.isEmpty())
            return;
        where(QLatin1Char('(') + state.FndGrpListSQL + QLatin1Char(')'));
        addCriteriaText(QStringLiteral("Funde - Liste geladen"), QStringLiteral("vorher gewählte Funde"));
        any = true;
    });
    scope.step([&] {                                                               // 17
        // With no criterion, SearchSQL gets no result fields, and saveEnabled is left as it was.
        if (!any)
            return;
        SearchSQL.AddField(QStringLiteral("FndGrpID"), QStringLiteral("tbFundGrp"));
        SearchSQL.AddField(QStringLiteral("FndNr"), QStringLiteral("tbFundGrp"));
        SearchSQL.AddTable(QStringLiteral("tbFundGrp"));
        saveEnabled = true;
    });
}
