/*
 * Translates the feature ("Befund") tab of the search form into conditions, tables and fields of
 * SearchSQL and into readable criteria text. The numbered steps run in order through one Scope:
 * the first fetches the case folding used by the text search, the middle ones each handle one
 * control or group of controls, and the last adds the result table and field. They share the flag
 * any, which stays false on an untouched form, so that the last step then adds nothing. Plain
 * lookup combos are described by constant rows and applied by one lambda; less regular criteria
 * are written out.
 */
#include "search/SearchCriteria.h"

#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "search/SearchFormState.h"

using namespace SearchPattern;

namespace {

// One row of the feature tab's lookup combos: its table and the conditions
// it adds, in order; {id} in a condition stands for the chosen entry's id.
struct BfnComboRow
{
    // Serves as the key both for the test whether the combo is set and for the lookup of its
    // entry, so it has to be the name under which the form state holds that control.
    const char *combo;
    // Empty when the condition needs no table beyond tbBefund, as with the excavation, whose
    // reference is a column of the feature itself; AddTable is then skipped.
    const char *table;
    // A row with a single condition puts nullptr in the second place, and the loop passes over it.
    // The condition without {id} is the join to tbBefund; without it every feature would pair with
    // any link row that has the chosen id.
    const char *conditions[2];
    // A function instead of a text: the label is asked for when the row is applied, not when the
    // constant is built, so the line shows whatever wording the function returns at that moment.
    QString (*label)();
    bool lineFirst;
};

QString stratLabel()
{
    return QStringLiteral("Strat.-Bezug");
}

QString stratBfnLabel()
{
    return QStringLiteral("Strat.-Bezug zu Befund");
}

QString detailLabel()
{
    return QStringLiteral("Befundangabe");
}

const BfnComboRow kExcavation = {"DCAsgBFN", "", {"tbBefund.BfnAsgnr = {id}", nullptr},
                                 &Module1::ncAusgrabungsbezeichnung, false};
const BfnComboRow kTrench = {"DCSchnittBFN", "tbSchnittzuordnung",
                             {"tbSchnittzuordnung.SchnittID = {id}",
                              "tbSchnittzuordnung.BfnID = tbBefund.BfnID"},
                             &Module1::ncSchnitt, false};
const BfnComboRow kArea = {"DCFlaecheBFN", "tbFlaechenzuordnung",
                           {"tbFlaechenzuordnung.FlaecheID = {id}",
                            "tbFlaechenzuordnung.BfnID = tbBefund.BfnID"},
                           &Module1::ncFlaeche, false};
const BfnComboRow kStratKind = {"DCStratBFN", "tbStrat",
                                {"tbStrat.StratAuswahlID = {id}",
                                 "tbStrat.StratBfnID = tbBefund.BfnID"},
                                &stratLabel, false};
// Names the same unaliased tbStrat as the row before it. With both combos set, one single tbStrat
// row must therefore carry the chosen StratAuswahlID and the chosen StratBezugBfnID; two separate
// rows that each meet one of them are not enough.
const BfnComboRow kStratFeature = {"DCBefStratBFN", "tbStrat",
                                   {"tbStrat.StratBezugBfnID = {id}",
                                    "tbStrat.StratBfnID = tbBefund.BfnID"},
                                   &stratBfnLabel, false};
// Uses tbBefAngabe without an alias, as the detail ranges do, so a chosen kind and the ranges are
// tested on the same row. A feature whose value 7 belongs to another kind is not found by this
// kind with the range 5 to 10.
const BfnComboRow kDetailKind = {"DCAngabeBFN", "tbBefAngabe",
                                 {"tbBefAngabe.BfnID = tbBefund.BfnID",
                                  "tbBefAngabe.BefAngabe = {id}"},
                                 &detailLabel, true};
const BfnComboRow kPhase = {"DCBauPhaseBFN", "tbBfnBauBezug",
                            {"tbBfnBauBezug.BauPhaseID = {id}",
                             "tbBfnBauBezug.BfnID = tbBefund.BfnID"},
                            &Module1::ncNamePhase, false};
const BfnComboRow kComplex = {"DCBfnKomplexBFN", "tbBfnKomplexzuordnung",
                              {"tbBfnKomplexzuordnung.BfnKomplexID = {id}",
                               "tbBfnKomplexzuordnung.BfnID = tbBefund.BfnID"},
                              &Module1::ncNameKomplex, false};

// A range of the feature details: boxes, the column text and line labels.
struct DetailRange
{
    const char *von;
    const char *bis;
    const char *column;
    const char *vonLabel;
    const char *bisLabel;
};

// The column texts end in "BETWEEN " with the blank, because the lower bound is appended directly
// behind them.
const DetailRange kDetailRanges[] = {
    {"txtWertVonBFN", "txtWertBisBFN", "tbBefAngabe.Wert BETWEEN ", "Befundangabe Wert von",
     "Befundangabe Wert bis"},
    {"txtXVonBFN", "txtXBisBFN", "tbBefAngabe.xKoord BETWEEN ", "Befundangabe X-Koord von",
     "Befundangabe X-Koord bis"},
    {"txtYVonBFN", "txtYBisBFN", "tbBefAngabe.yKoord BETWEEN ", "Befundangabe Y-Koord von",
     "Befundangabe Y-Koord bis"},
    {"txtHoeheVonBFN", "txtHoeheBisBFN", "tbBefAngabe.Hoehe BETWEEN ", "Befundangabe Höhe von",
     "Befundangabe Höhe bis"},
};

// The literals of the tables hold umlauts, as in "Höhe", so they are read as UTF-8; a Latin-1
// conversion would garble those labels.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

void SearchCriteria::getSearchCriteriaBFN(const SearchFormState &state)
{
    ErrPtnr::Scope scope(QStringLiteral("frmSucheGlobal"),
                         QStringLiteral("Public Sub getSearchCriteriaBFN()"));
    bool any = false;
    CaseFolding u;
    const auto line = [this](const QString &label, const QString &value) {
        addCriteriaText(QStringLiteral("Befund - ") + label, value);
    };
    const auto where = [this](const QString &condition) {
        SearchSQL.AddComplexWhereClause(condition, 0);
    };
    // Applies one row of the tables above. An unset combo changes nothing, not even any. For a set
    // one, {id} is filled from the remembered entry: if idText gives 7 for the trench, the
    // conditions become "tbSchnittzuordnung.SchnittID = 7" and the join to tbBefund.
    const auto comboRow = [&](const BfnComboRow &row) {
        if (!comboSet(state, u8(row.combo)))
            return;
        const SearchFormState::Lookup l = state.lookup(u8(row.combo));
        if (row.lineFirst)
            line(row.label(), l.text);
        if (*row.table)
            SearchSQL.AddTable(u8(row.table));
        for (const char *c : row.conditions) {
            if (!c)
                continue;
            QString condition = u8(c);
            if (condition.contains(QLatin1String("{id}")))
                condition.replace(QLatin1String("{id}"), idText(l.remembered));
            where(condition);
        }
        if (!row.lineFirst)
            line(row.label(), l.text);
        any = true;
    };
    const auto mainSub = [&](const char *mainCombo, const char *subCombo, const char *column,
                             const char *mainLabel, const char *subLabel) {
        const QString prefix = QStringLiteral("Befund - ");
        // addMainSub has to stand to the left of ||. With any in front, the short circuit would
        // skip the call, and with it the criterion, as soon as an earlier step had set any.
        any = addMainSub(state, u8(mainCombo), u8(subCombo), u8(column), prefix + u8(mainLabel),
                         prefix + u8(subLabel)) ||
              any;
    };

    scope.step([&] {                                                   // 1
        u = caseFolding();
        // Makes CritCount a valid index of CritText before the later steps add their lines.
        CritText.resize(CritCount + 1);
    });
    scope.step([&] { comboRow(kExcavation); });                         // 2
    scope.step([&] {                                                   // 3: trench
        if (!Module1::isExtendedMode()) {
            comboRow(kTrench);
            return;
        }
        if (!comboSet(state, u8(kTrench.combo)))
            return;
        // In extended mode the trench is compared by its text, not by its id. The subselect
        // collects every SchnittID whose SchnittNr fits the pattern and names no excavation, so
        // trenches of several excavations can match; only a combo set in step 2 narrows that
        // again.
        const QString text = state.lookup(u8(kTrench.combo)).text;
        SearchSQL.AddTable(QStringLiteral("tbSchnittzuordnung"));
        where(QStringLiteral("tbSchnittzuordnung.BfnID = tbBefund.BfnID AND "
                             "tbSchnittzuordnung.SchnittID IN (SELECT tbSchnitt.SchnittID FROM "
                             "tbSchnitt WHERE SchnittNr LIKE ") +
              containsPattern(text) + QStringLiteral(") "));
        line(Module1::ncSchnitt(), text);
        any = true;
    });
    scope.step([&] { comboRow(kArea); });                               // 4
    scope.step([&] {                                                   // 5
        mainSub("DCKurzAnspracheBFN", "DCKurzAnspracheUnterBFN", "tbBefund.BfnKurzansprache",
                "AnspracheHaupt", "AnspracheUnter");
    });
    scope.step([&] { comboRow(kStratKind); });                          // 6
    scope.step([&] { comboRow(kStratFeature); });                       // 7
    scope.step([&] { comboRow(kDetailKind); });                         // 8
    scope.step([&] {                                                   // 9: detail ranges
        // Every range applies to one and the same detail row.
        QString ranges = QStringLiteral("(");
        for (const DetailRange &r : kDetailRanges) {
            // The lower box decides whether a range counts at all: without a readable number
            // there, the range is passed over. A missing upper bound repeats the lower one, so
            // "12,5" alone asks for values between 12.5 and 12.5, that is, for exactly that value.
            const std::optional<double> von = decimalValue(state.text(u8(r.von)));
            if (!von)
                continue;
            const double bis = decimalValue(state.text(u8(r.bis))).value_or(*von);
            SearchSQL.AddTable(QStringLiteral("tbBefAngabe"));
            where(QStringLiteral("tbBefAngabe.BfnID = tbBefund.BfnID"));
            ranges += u8(r.column) + sqlNumber(*von) + QStringLiteral(" AND ") + sqlNumber(bis) +
                      QStringLiteral(" AND ");
            line(u8(r.vonLabel), shownNumber(*von));
            line(u8(r.bisLabel), shownNumber(bis));
            any = true;
        }
        // More than the opening bracket means that at least one range was added. Each range ends
        // in " AND ", and chopping four characters takes off "AND " and leaves one blank before
        // the closing bracket. On an empty form the bare "(" must not reach the SQL.
        if (ranges.size() > 1) {
            ranges.chop(4);
            where(ranges + QLatin1Char(')'));
        }
    });
    scope.step([&] {                                                   // 10
        mainSub("DCDatierungBFN(0)", "DCDatierungBFN(1)", "tbBefund.BfnDatierung",
                "DatierungHaupt", "DatierungUnter");
    });
    scope.step([&] {                                                   // 11: years
        const QString vonText = state.text(QStringLiteral("txtVonBFN"));
        const QString bisText = state.text(QStringLiteral("txtBisBFN"));
        const bool vonSet = textSet(vonText);
        const bool bisSet = textSet(bisText);
        if (!vonSet && !bisSet)
            return;
        // Either box may be empty, but not both. The upper year is settled first because the lower
        // one falls back on it: with only "Bis" = 800, bis is 800 and von becomes 800 too; with
        // only "Von" = 500, both are 500.
        const qint32 bis = bisSet ? wholeNumber(bisText) : wholeNumber(vonText);
        const qint32 von = vonSet ? wholeNumber(vonText) : bis;
        for (const QString &condition :
             yearConditions(QStringLiteral("tbBefund.BfnJahrVon"), QStringLiteral("tbBefund.BfnJahrBis"),
                            von, bis))
            where(condition);
        const QString v = QString::number(von);
        const QString b = QString::number(bis);
        line(QStringLiteral("Von Jahr"), v);
        line(QStringLiteral("Bis Jahr"), b);
        any = true;
    });
    scope.step([&] {                                                   // 12: numbers
        const QString vonText = state.text(QStringLiteral("txtBfnNrVon"));
        const QString bisText = state.text(QStringLiteral("txtBfnNrBis"));
        // No range means no criterion. The condition works with the parsed range, while the
        // criteria lines repeat the two boxes just as they were typed.
        const std::optional<NumberRange> range = recordNumberRange(vonText, bisText);
        if (!range)
            return;
        where(rangeCondition(QStringLiteral("tbBefund"), *range));
        line(QStringLiteral("BefundNr von"), vonText);
        line(QStringLiteral("BefundNr bis"), bisText);
        any = true;
    });
    // A link table matched by the typed name of the linked record over
    // every excavation: the condition is built around the quoted pattern.
    const auto byName = [&](const BfnComboRow &row, const char *head) {
        // Only the text of the combo counts here, not the remembered id. Each head passed in ends
        // inside an open subselect right after LIKE, and the pattern plus ") " complete it, so a
        // new head must leave exactly one bracket open.
        const QString text = state.lookup(u8(row.combo)).text;
        if (text.isEmpty())
            return;
        SearchSQL.AddTable(u8(row.table));
        where(u8(head) + exactPattern(text) + QStringLiteral(") "));
        any = true;
    };
    scope.step([&] {                                                   // 13: phase
        // The phase goes by name in extended mode as well as in mode 4, the complex in the next
        // step in mode 4 only. Both ways take combo and table from the same row constant.
        if (!Module1::isExtendedMode() && !Module1::isMode4())
            comboRow(kPhase);
        else
            byName(kPhase, "tbBfnBauBezug.BfnID = tbBefund.BfnID AND tbBfnBauBezug.BauPhaseID IN "
                           "(SELECT tbBauphase.BauPhaseID FROM tbBauphase WHERE Bezeichnung LIKE ");
    });
    scope.step([&] {                                                   // 14: complex
        if (!Module1::isMode4())
            comboRow(kComplex);
        else
            byName(kComplex, "tbBfnKomplexzuordnung.BfnID = tbBefund.BfnID AND "
                             "tbBfnKomplexzuordnung.BfnKomplexID IN (SELECT "
                             "tbBfnKomplex.BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexNr LIKE ");
    });
    scope.step([&] {                                                   // 15: text search
        const QString typed = state.text(QStringLiteral("txtMemoBFN"));
        if (!textSet(typed))
            return;
        const TypedText t = typedText(typed, false);
        // A plain text needs to occur in one of the three columns, hence Or. The negated form is
        // the exact opposite, so it has to be missing from all three, and the parts are joined by
        // AND.
        if (!t.negated) {
            // The text index is brought in only when the folding wraps nothing around the column
            // (u.open is empty). It receives the bare column names, without the trailing blanks
            // used in the condition.
            const QString condition =
                QLatin1Char('(') + contains(u, QStringLiteral("tbBefund.BfnMemo "), t.text) +
                QStringLiteral(" Or ") + contains(u, QStringLiteral("tbBefund.BfnLage  "), t.text) +
                QStringLiteral(" Or ") + contains(u, QStringLiteral("tbBefund.BfnNr  "), t.text) +
                QLatin1Char(')');
            where(u.open.isEmpty()
                      ? narrowedByTextIndex(condition,
                                            {QStringLiteral("tbBefund.BfnMemo"),
                                             QStringLiteral("tbBefund.BfnLage"),
                                             QStringLiteral("tbBefund.BfnNr")},
                                            t.text)
                      : condition);
        } else {
            // A column without a value does not contain the text either.
            const auto part = [&](const char *column, const char *orNull) -> QString {
                // Column and pattern go through the same wrap, or the two sides would be compared
                // in different case. The result closes one bracket more than it opens: orNull ends
                // the bracket set by the caller. The null test is needed because NULL NOT LIKE is
                // not true in SQL and would drop the row.
                return u.wrap(u8(column)) + QStringLiteral(" NOT LIKE ") +
                       u.wrap(containsPattern(t.text)) + u8(orNull);
            };
            where(QStringLiteral("((") +
                  part("tbBefund.BfnMemo ", " OR tbBefund.BfnMemo IS NULL)") +
                  QStringLiteral(" AND (") +
                  part("tbBefund.BfnLage ", " OR tbBefund.BfnLage IS NULL)") +
                  QStringLiteral(" AND (") +
                  part("tbBefund.BfnNr ", " OR tbBefund.BfnNr IS NULL))"));
        }
        line(QStringLiteral("Textsuche"), t.lineValue());
        any = true;
    });
    scope.step([&] {                                                   // 16: last change
        any = addLastChange(state, QStringLiteral("chkLastChangeBFN"), QStringLiteral("DTPickerVonBFN"),
                            QStringLiteral("DTPickerBisBFN"), QStringLiteral("tbBefund.LastChange"),
                            QStringLiteral("Befund - ")) ||
              any;
    });
    scope.step([&] {                                                   // 17: loaded list
        // The stored condition goes in between brackets, so an OR inside it cannot loosen the
        // criteria around it.
        if (state.BfnListSQL.isEmpty())
            return;
        where(QLatin1Char('(') + state.BfnListSQL + QLatin1Char(')'));
        line(QStringLiteral("Liste geladen"), QStringLiteral("vorher gewählte Befunde"));
        any = true;
    });
    scope.step([&] {                                                   // 18
        // Without a criterion neither table nor field is added, and saveEnabled keeps the value it
        // had; it is not reset here.
        if (!any)
            return;
        SearchSQL.AddTable(QStringLiteral("tbBefund"));
        SearchSQL.AddField(QStringLiteral("BfnID"), QStringLiteral("tbBefund"));
        saveEnabled = true;
    });
}
