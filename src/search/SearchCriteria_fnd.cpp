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

// The coordinate axes: boxes by index, local and global column texts, the
// line labels shared by both systems.
struct Axis
{
    const char *local;
    const char *global;
    const char *vonLabel;
    const char *bisLabel;
};

const Axis kAxes[] = {
    {"tbFundGrp.FndKoordX BETWEEN ", "tbFundGrp.FndKoordRechts BETWEEN ", "X-Koordinate von",
     "X-Koordinate bis"},
    {"tbFundGrp.FndKoordY BETWEEN ", "tbFundGrp.FndKoordHoch BETWEEN ", "Y-Koordinate von",
     "Y-Koordinate bis"},
    {"tbFundGrp.FndKoordZ BETWEEN ", "tbFundGrp.FndKoordHueNN BETWEEN ", "Höhe von", "Höhe bis"},
};

// A coordinate box counts when it holds a number that is not 0; a text
// that is no number is reported to the user once and counts as not given.
std::optional<double> coordinate(const QString &text)
{
    if (Navigation::checkNumericTextBox(text) != 1)
        return std::nullopt;
    return decimalValue(text);
}

// The archive columns, in search order, with what closes each in the
// negated form.
struct ArchiveColumn
{
    const char *column;
    const char *orNull;
};

const ArchiveColumn kArchiveColumns[] = {
    {"A1.AuswahlKategorie", " OR A1.AuswahlKategorie IS NULL)) "},
    {"A3.AuswahlKategorie", " OR A3.AuswahlKategorie IS NULL)) "},
    {"A4.AuswahlKategorie", " OR A4.AuswahlKategorie IS NULL)) "},
    {"tbArchiv.RegalPlatzArchiv", " OR tbArchiv.RegalPlatzArchiv IS NULL)) "},
    {"tbArchiv.KartonNr", " OR tbArchiv.KartonNr IS NULL)) "},
    {"tbArchiv.StOBemerkungen", " OR tbArchiv.StOBemerkungen IS NULL)) "},
    {"tbArchiv.Leihnehmer", " OR tbArchiv.Leihnehmer IS NULL)) "},
    {"tbArchiv.Ausstellungen", " OR tbArchiv.Ausstellungen IS NULL)) "},
    {"tbArchiv.SonderAusstellungen", " OR tbArchiv.SonderAusstellungen IS NULL))) "},
};

// The names of the material classes (index 0 to 5) as the class list holds
// them, read once per run: "" for a class without its row.
QStringList materialClassNames()
{
    QStringList names(6);
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AuswahlTypID, AuswahlTypText FROM tbAuswahlTyp WHERE AuswahlTypID IN "
                       "(100, 110, 120, 130, 140, 150)"));
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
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
    // A lookup combo whose chosen entry the find group names.
    const auto byId = [&](const char *combo, const char *column, const QString &label) {
        if (!comboSet(state, u8f(combo)))
            return;
        const SearchFormState::Lookup l = state.lookup(u8f(combo));
        where(u8f(column) + idText(l.remembered));
        line(label, l.text);
        any = true;
    };
    // A combo matched by its typed name over every excavation: the
    // condition is built around the quoted pattern.
    const auto byName = [&](const char *combo, const char *head, const QString &pattern,
                            const QString &label) {
        where(u8f(head) + pattern + QStringLiteral(") "));
        line(label, state.lookup(u8f(combo)).text);
        any = true;
    };

    scope.step([&] { u = caseFolding(); });                                        // 1
    scope.step([&] { CritText.resize(CritCount + 1); });                           // 2
    scope.step([&] {                                                               // 3
        byId("DCAsgFnd", "tbFundGrp.FndAsgNr = ", Module1::ncAusgrabungsbezeichnung());
    });
    scope.step([&] {                                                               // 4
        if (!Module1::isExtendedMode()) {
            byId("DCSchnittFnd", "tbFundGrp.FndSchnitt = ", Module1::ncSchnitt());
            return;
        }
        const QString text = state.lookup(QStringLiteral("DCSchnittFnd")).text;
        if (text.isEmpty())
            return;
        byName("DCSchnittFnd",
               "tbFundGrp.FndSchnitt IN (SELECT tbSchnitt.SchnittID FROM tbSchnitt WHERE "
               "SchnittNr LIKE ",
               containsPattern(text), Module1::ncSchnitt());
    });
    scope.step([&] {                                                               // 5
        byId("DCFlaecheFnd", "tbFundGrp.FndFlaeche = ", Module1::ncFlaeche());
    });
    scope.step([&] {                                                               // 6
        if (!comboSet(state, QStringLiteral("DCBfnNrFnd")))
            return;
        const SearchFormState::Lookup l = state.lookup(QStringLiteral("DCBfnNrFnd"));
        SearchSQL.AddTable(QStringLiteral("tbBefund"));
        where(QStringLiteral("tbBefund.BfnID = tbFundGrp.FndBfnNr"));
        where(QStringLiteral("tbFundGrp.FndBfnNr =  ") + idText(l.remembered));
        line(QStringLiteral("BefundNr"), l.text);
        any = true;
    });
    scope.step([&] {                                                               // 7
        const bool local = state.checked(QStringLiteral("OptKoordFnd(0)"));
        for (int axis = 0; axis < 3; ++axis) {
            const Axis &a = kAxes[axis];
            // Each box is examined once, the von box first.
            const std::optional<double> vonValue =
                coordinate(state.text(SearchFormState::indexed(QStringLiteral("txtKoordVonFnd"), axis)));
            const std::optional<double> bisValue =
                coordinate(state.text(SearchFormState::indexed(QStringLiteral("txtKoordBisFnd"), axis)));
            if (!vonValue && !bisValue)
                continue;
            const double von = vonValue ? *vonValue : *bisValue;
            const double bis = bisValue ? *bisValue : von;
            where(u8f(local ? a.local : a.global) + sqlNumber(von) + QStringLiteral(" AND ") +
                  sqlNumber(bis));
            line(u8f(a.vonLabel), shownNumber(von));
            line(u8f(a.bisLabel), shownNumber(bis));
            any = true;
        }
    });
    scope.step([&] {                                                               // 8
        if (!comboSet(state, QStringLiteral("DCDatierungFnd(0)")))
            return;
        const SearchFormState::Lookup l = state.lookup(QStringLiteral("DCDatierungFnd(0)"));
        const QString n = idText(l.remembered);
        where(QStringLiteral("(tbFundGrp.FndDatierungVon = ") + n +
              QStringLiteral(" OR tbFundGrp.FndDatierungBis = ") + n + QLatin1Char(')'));
        line(QStringLiteral("Datierung"), l.text);
        any = true;
    });
    scope.step([&] {                                                               // 9
        if (!Module1::isMode4()) {
            byId("DCBfnKomplexFnd", "tbFundGrp.FndKomplex = ", Module1::ncNameKomplex());
            return;
        }
        const QString text = state.lookup(QStringLiteral("DCBfnKomplexFnd")).text;
        if (text.isEmpty())
            return;
        byName("DCBfnKomplexFnd",
               "tbFundGrp.FndKomplex IN (SELECT tbBfnKomplex.BfnKomplexID FROM tbBfnKomplex "
               "WHERE BfnKomplexNr LIKE ",
               exactPattern(text), Module1::ncNameKomplex());
    });
    scope.step([&] {                                                               // 10
        if (!Module1::isExtendedMode() && !Module1::isMode4()) {
            byId("DCBauphaseFnd", "tbFundGrp.FndPhase = ", Module1::ncNamePhase());
            return;
        }
        const QString text = state.lookup(QStringLiteral("DCBauphaseFnd")).text;
        if (text.isEmpty())
            return;
        byName("DCBauphaseFnd",
               "tbFundGrp.FndPhase IN (SELECT tbBauphase.BauPhaseID FROM tbBauphase WHERE "
               "Bezeichnung LIKE ",
               exactPattern(text), Module1::ncNamePhase());
    });
    scope.step([&] {                                                               // 11
        const QString vonText = state.text(QStringLiteral("txtFndGrpNrVon"));
        const QString bisText = state.text(QStringLiteral("txtFndGrpNrBis"));
        const std::optional<NumberRange> range = recordNumberRange(vonText, bisText);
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
        if (Module1::hasRest() && mHelper::modRestaurierung())
            columns << QStringLiteral("tbFundGrp.RestAltBeschreibung")
                    << QStringLiteral("tbFundGrp.RestAltBemerkung");
        columns << QStringLiteral("tbFundGrp.FndSonstiges") << QStringLiteral("tbFundGrp.FndLage");
        QStringList parts;
        for (const QString &column : columns) {
            if (t.negated)
                parts << QLatin1Char('(') + u.wrap(column) + QStringLiteral(" NOT LIKE ") +
                             u.wrap(containsPattern(t.text)) + QStringLiteral(" OR ") + column +
                             QStringLiteral(" IS NULL)");
            else
                parts << u.wrap(column) + QStringLiteral(" LIKE ") + u.wrap(containsPattern(t.text));
        }
        where(parts.join(t.negated ? QStringLiteral(" AND ") : QStringLiteral(" OR ")));
        line(QStringLiteral("Textsuche"), t.lineValue());
    });
    scope.step([&] {                                                               // 13
        const QString typed = state.text(QStringLiteral("txtArchivFnd"));
        if (typed.isEmpty())
            return;
        SearchSQL.AddTable(QStringLiteral("tbArchiv"));
        any = true;
        SearchSQL.AddTable(QStringLiteral("tbAuswahl A1"));
        SearchSQL.AddTable(QStringLiteral("tbAuswahl A3"));
        SearchSQL.AddTable(QStringLiteral("tbAuswahl A4"));
        const TypedText t = typedText(typed, true);
        const QString pattern = u.wrap(containsPattern(t.text));
        const int n = int(std::size(kArchiveColumns));
        QString condition = t.negated ? QStringLiteral("((((") : QStringLiteral("(((");
        for (int i = 0; i < n; ++i) {
            const ArchiveColumn &c = kArchiveColumns[i];
            const bool third = i == 2;
            if (t.negated) {
                condition += u.wrap(u8f(c.column)) +
                             (third ? QStringLiteral(" NOT  LIKE ") : QStringLiteral(" NOT LIKE ")) +
                             pattern + u8f(c.orNull);
                if (i + 1 < n)
                    condition += QStringLiteral("AND ((");
            } else {
                condition += u.wrap(u8f(c.column)) +
                             (third ? QStringLiteral("  LIKE ") : QStringLiteral(" LIKE ")) + pattern +
                             (i + 1 < n ? QStringLiteral(") OR (") : QStringLiteral(")) "));
            }
        }
        // Only a complete archive row links the find group: its three store
        // locations must name entries of the list.
        condition += QStringLiteral("AND tbArchiv.FndID = FndGrpID AND FndArt = 1 AND A1.AuswahlID = "
                                    "tbArchiv.ZEB2004 AND A3.AuswahlID = tbArchiv.StORestaurierung "
                                    "AND A4.AuswahlID = tbArchiv.StOSonst)");
        where(condition);
        line(QStringLiteral("Textsuche im Archiv "), t.lineValue());
    });
    scope.step([&] {                                                               // 14
        std::optional<QStringList> classNames;
        const auto className = [&](int i) {
            if (!classNames)
                classNames = materialClassNames();
            return classNames->at(i);
        };
        for (int i = 0; i < 6; ++i) {
            if (!state.checked(SearchFormState::indexed(QStringLiteral("chkMaterialFnd"), i)))
                continue;
            const QString alias = QStringLiteral("tbFndZettelMengen_") + QString::number(i);
            const QString digit = QString::number(i);
            SearchSQL.AddTable(QStringLiteral("tbFndZettelMengen ") + alias);
            const QString head = QLatin1Char('(') + alias +
                                 QStringLiteral(".FundGrpID = tbFundGrp.FndGrpID AND ") + alias +
                                 QStringLiteral(".FundZettelKatNr = ") + digit + QStringLiteral(" AND (");
            const int kind = Module1::dbKind();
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
            if (typed.isEmpty())
                continue;
            const TypedText t = typedText(typed, true);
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
        const QDate von = state.date(QStringLiteral("DTPickerVonFnd"));
        const QDate bis = state.date(QStringLiteral("DTPickerBisFnd"));
        if (!lastChangeSet(state.checked(QStringLiteral("chkLastChangeFnd")), von, bis))
            return;
        where(lastChangeCondition(QStringLiteral("tbFundGrp.LastChange"), von, bis));
        line(QStringLiteral("letzte Änderung von"), lineDate(von));
        line(QStringLiteral("letzte Änderung bis"), lineDate(bis));
        any = true;
    });
    scope.step([&] {                                                               // 16
        if (state.FndGrpListSQL.isEmpty())
            return;
        where(QLatin1Char('(') + state.FndGrpListSQL + QLatin1Char(')'));
        addCriteriaText(QStringLiteral("Funde - Liste geladen"), QStringLiteral("vorher gewählte Funde"));
        any = true;
    });
    scope.step([&] {                                                               // 17
        if (!any)
            return;
        SearchSQL.AddField(QStringLiteral("FndGrpID"), QStringLiteral("tbFundGrp"));
        SearchSQL.AddField(QStringLiteral("FndNr"), QStringLiteral("tbFundGrp"));
        SearchSQL.AddTable(QStringLiteral("tbFundGrp"));
        saveEnabled = true;
    });
}
