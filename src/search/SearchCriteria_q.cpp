/*
 * Turns the sources tab's part of a SearchFormState snapshot into SQL conditions for SearchSQL and
 * into readable criteria lines. The work is one chain of steps that share a few lambdas and the
 * flag any, which a step sets once it has added a condition. Criteria about the source itself test
 * columns of tbQuelle, while links to other records go through aliased copies of tbQuellenBezug.
 * The closing step reads any, so it has to run after the others: it adds the QuelleID field and
 * tbQuelle itself and enables saving, but only if some criterion was set.
 */
#include "search/SearchCriteria.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "search/SearchFormState.h"

#include <QDate>

using namespace SearchPattern;

namespace {

// A text criterion of the sources tab: "!=" at the start (after leading
// blanks) asks for the sources that do not contain the rest; "!=" elsewhere
// is part of the text searched for.
TypedText sourceText(const QString &typed)
{
    // Only blanks are skipped, not tabs. "  !=Ton" gives start 2 and lead "!=Ton", which takes the
    // negated path; "Ton != Lehm" fails the startsWith test and is searched for as it stands.
    qsizetype start = 0;
    while (start < typed.size() && typed.at(start) == QLatin1Char(' '))
        ++start;
    const QString lead = typed.mid(start);
    if (lead.startsWith(QLatin1String("!=")))
        return typedText(lead, false);
    // The text goes on as typed, not as lead, so leading blanks remain part of the text searched
    // for.
    return TypedText{typed, false};
}

} // namespace

void SearchCriteria::getSearchCriteriaQuellen(const SearchFormState &state)
{
    ErrPtnr::Scope scope(QStringLiteral("frmSucheGlobal"),
                         QStringLiteral("[frmSucheGlobal] Sub getSearchCriteriaQuellen()  "));
    // Captured by reference in the lambdas below, so a criterion added in one step is still known
    // in the last one.
    bool any = false;
    const CaseFolding u = caseFolding();
    // The prefix "Quelle - " is also the marker by which searchCriteriaDescription recognises
    // source lines; the two texts must stay equal or the heading for sources is lost.
    const auto line = [this](const QString &label, const QString &value) {
        addCriteriaText(QStringLiteral("Quelle - ") + label, value);
    };
    const auto where = [this](const QString &condition) {
        SearchSQL.AddComplexWhereClause(condition, 0);
    };
    // A link of the source to another record under its own alias, so that
    // several link criteria must all hold for the same source.
    const auto link = [&](const QString &alias, int kind, const QString &bezug) {
        // The three conditions belong together: bezug picks the target record, the category keeps
        // a link to another kind of record with the same id from matching, and the last ties the
        // alias to tbQuelle. Alias "B3" with kind 391 adds the table "tbQuellenBezug B3" and the
        // condition "B3.QuellenBezugKategorie = 391".
        SearchSQL.setAutoBracket(false);
        SearchSQL.AddTable(QStringLiteral("tbQuellenBezug ") + alias);
        where(bezug);
        where(alias + QStringLiteral(".QuellenBezugKategorie = ") + QString::number(kind));
        where(alias + QStringLiteral(".QuellenID = tbQuelle.QuelleID"));
        any = true;
    };
    // Handles a free text box against one column. An unset box leaves neither a condition nor a
    // line, and does not touch any.
    const auto textCriterion = [&](const char *box, const char *column, const QString &label) {
        const QString typed = state.text(QLatin1String(box));
        if (!textSet(typed))
            return;
        const TypedText t = sourceText(typed);
        where(anyColumnCondition(u, {QLatin1String(column)}, t));
        line(label, t.lineValue());
        any = true;
    };
    const auto lookup = [&](const char *combo) { return state.lookup(QLatin1String(combo)); };
    const auto set = [&](const char *combo) { return comboSet(state, QLatin1String(combo)); };
    const QString belongs = QStringLiteral("gehört zu ");

    scope.step([&] {                                                               // 1: excavation
        // The early return leaves just this step's lambda; the steps after it still run.
        if (!set("DCAsgQ"))
            return;
        where(QStringLiteral("tbQuelle.AsgNr = ") + idText(lookup("DCAsgQ").remembered));
        line(belongs + Module1::ncAusgrabungsbezeichnung(), lookup("DCAsgQ").text);
        any = true;
    });
    scope.step([&] {                                                               // 2: trench
        if (!set("DCSchnittQ"))
            return;
        // The normal variant compares the remembered id, the extended one the visible text, so
        // there the remembered value plays no part. The subselect is closed by the parenthesis
        // appended after the pattern.
        const SearchFormState::Lookup l = lookup("DCSchnittQ");
        // The extended variant finds the trench by its number in every
        // excavation, under the database's own letter-case rule.
        link(QStringLiteral("B5"), 394,
             Module1::isExtendedMode()
                 ? QStringLiteral("B5.BezugID IN (SELECT tbSchnitt.SchnittID FROM tbSchnitt WHERE "
                                  "SchnittNr LIKE ") +
                       QString(containsPattern(l.text) + QLatin1Char(')'))
                 : QString(QStringLiteral("B5.BezugID = ") + idText(l.remembered)));
        line(belongs + Module1::ncSchnitt(), l.text);
    });
    scope.step([&] {                                                               // 3: area
        if (!set("DCFlaecheQ"))
            return;
        // Unlike the trench, an area is looked up by its remembered id whatever the mode.
        const SearchFormState::Lookup l = lookup("DCFlaecheQ");
        link(QStringLiteral("B6"), 396, QStringLiteral("B6.BezugID =  ") + idText(l.remembered));
        line(belongs + Module1::ncFlaeche() + QLatin1Char('/') + Module1::ncProfil(), l.text);
    });
    scope.step([&] {                                                               // 4: complex
        if (!set("DCBfnKomplexQ"))
            return;
        // The QString(...) wrappers give the conditional a plain QString in one arm; two arms of
        // different QStringBuilder types would not compile where Qt's + builds such expressions.
        const SearchFormState::Lookup l = lookup("DCBfnKomplexQ");
        // The complex list of UI mode 4 shows distinct numbers: the number
        // names every complex that has it, and only the id branch reads the
        // kept value as a number.
        link(QStringLiteral("B4"), 393,
             Module1::isMode4()
                 ? QStringLiteral("B4.BezugID IN (SELECT tbBfnKomplex.BfnKomplexID FROM tbBfnKomplex "
                                  "WHERE BfnKomplexNr LIKE ") +
                       QString(exactPattern(l.text) + QLatin1Char(')'))
                 : QString(QStringLiteral("B4.BezugID = ") + idText(l.remembered)));
        line(belongs + Module1::ncNameKomplex(), l.text);
    });
    scope.step([&] {                                                               // 5: phase
        if (!set("DCPhaseQ"))
            return;
        // The condition on the modes mirrors Without::ExtDistinct in the pick lists: there phase
        // names can be listed without ids, so the name has to carry the search. The name is used
        // in these modes even if an id was kept.
        const SearchFormState::Lookup l = lookup("DCPhaseQ");
        link(QStringLiteral("B7"), 397,
             Module1::isExtendedMode() || Module1::isMode4()
                 ? QStringLiteral("B7.BezugID IN (SELECT tbBauphase.BauphaseID FROM tbBauphase WHERE "
                                  "Bezeichnung LIKE ") +
                       QString(exactPattern(l.text) + QLatin1Char(')'))
                 : QString(QStringLiteral("B7.BezugID = ") + idText(l.remembered)));
        line(belongs + Module1::ncNamePhase(), l.text);
    });
    // Shared by the links that go by id in every mode. The label is decoded as UTF-8 because it
    // holds an umlaut; control names and aliases are plain ASCII, so Latin-1 is enough for them.
    const auto recordLink = [&](const char *combo, const char *alias, int kind, const char *label) {
        if (!set(combo))
            return;
        const SearchFormState::Lookup l = lookup(combo);
        const QString a = QLatin1String(alias);
        link(a, kind, a + QStringLiteral(".BezugID = ") + idText(l.remembered));
        line(QString::fromUtf8(label), l.text);
    };
    // The aliases B1 to B7 must stay distinct across the steps, since two links under one alias
    // would name the same table twice in the statement.
    scope.step([&] { recordLink("DCBfnNrQ", "B3", 391, "gehört zu Befund"); });      // 6
    scope.step([&] { recordLink("DCFundGrpQ", "B1", 392, "gehört zu Fund"); });      // 7
    scope.step([&] { recordLink("DCEFundQ", "B2", 395, "gehört zu Einzelfund"); });  // 8
    scope.step([&] {                                                               // 9: origin
        textCriterion("txtHerkunftQ", "tbQuelle.Herkunft", QStringLiteral("Herkunft"));
    });
    scope.step([&] {                                                               // 10: category
        // A category counts as chosen only while its text is an entry of
        // the list and it keeps an id.
        if (!set("DCKategorieQ"))
            return;
        const SearchFormState::Lookup l = lookup("DCKategorieQ");
        where(QStringLiteral("tbQuelle.QuellenkatID =  ") + idText(l.remembered));
        line(QStringLiteral("Kategorie"), l.text);
        any = true;
    });
    scope.step([&] {                                                               // 11: description
        textCriterion("txtMemoQ", "tbQuelle.Beschreibung", QStringLiteral("Beschreibung"));
    });
    scope.step([&] {                                                               // 12: size
        textCriterion("txtGroesseQ", "tbQuelle.Groesse", QString::fromUtf8("Größe"));
    });
    scope.step([&] {                                                               // 13: last change
        // addLastChange stands to the left of || on purpose: with any first, short-circuiting
        // would skip the call, and with it the date criterion, as soon as an earlier step had set
        // the flag.
        any = addLastChange(state, QStringLiteral("chkLastChangeQ"), QStringLiteral("DTPickerVonQ"),
                            QStringLiteral("DTPickerBisQ"), QStringLiteral("tbQuelle.LastChange"),
                            QStringLiteral("Quelle - ")) ||
              any;
    });
    scope.step([&] {                                                               // 14: owner
        // The condition takes the id from the entry's item data, while the readable line takes the
        // name from texts; both are kept under the same control name.
        const FieldValue owner = state.item(QStringLiteral("CBUserQ"));
        if (Navigation::isEmptyValue(owner))
            return;
        where(QStringLiteral("tbQuelle.Owner =  ") + idText(owner.toString()));
        line(QStringLiteral("Besitzer"), state.text(QStringLiteral("CBUserQ")));
        any = true;
    });
    scope.step([&] {                                                               // 15
        // Without a criterion this method leaves saveEnabled as it was rather than clearing it.
        if (!any)
            return;
        SearchSQL.AddField(QStringLiteral("QuelleID"), QStringLiteral("tbQuelle"));
        SearchSQL.AddTable(QStringLiteral("tbQuelle"));
        saveEnabled = true;
    });
}
