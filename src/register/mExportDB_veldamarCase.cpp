// The case section: the exported excavation itself as the case `vorgang`,
// and the case id and leader that every later section writes.
#include "mExportDB_veldamar.h"

#include "VeldamarForms.h"
#include "VeldamarSectionWriter.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"

namespace {
using Column = VeldamarColumn;
using ColumnKind = VeldamarColumn::Kind;
using Form = VeldamarColumn::Form;

// The columns of `vorgang` in their order. The record's own id is the case
// id just set; the constants are the backup's fixed values.
QList<Column> caseColumns()
{
    // Both lambdas shorten the list below. `attr` sets the Attribute kind, while `fixed` leaves
    // the kind to the default of `Column::constant`.
    const auto attr = [](const char *name, const char *value) {
        return Column::constant(u(name), u(value), ColumnKind::Attribute);
    };
    const auto fixed = [](const char *name, const char *value) {
        return Column::constant(u(name), u(value));
    };
    // `vorgang_datum` and `timestamp` both come from LastChange, which the query selects under two
    // aliases. They differ in form, Date here and Timestamp below.
    Column date = Column::element(u("vorgang_datum"), u("vorgang_datum"), Form::Date);
    return {
        Column::caseId(),
        attr("version_pool", "0"),
        attr("version_lokal", "1"),
        attr("schreibrecht", "0"),
        attr("deprecated", "0"),
        Column::element(u("vorgang"), u("vorgang")),
        fixed("kreis", "0"),
        fixed("gkz", "0"),
        fixed("agkz", "0"),
        fixed("la_nr", "0"),
        fixed("kostenstelle", "Nicht angegeben"),
        date,
        Column::element(u("bemerkung"), u("bemerkung")),
        fixed("befundnrstart", "1"),
        fixed("profilnrstart", "1"),
        fixed("schichtnrstart", "1"),
        Column::element(u("timestamp"), u("timestampz"), Form::Timestamp),
        Column::element(u("grabungsleiter"), u("grabungsleiter")),
        fixed("grabungstyp", "1"),
        fixed("continent", "0"),
        fixed("land", "0"),
        fixed("bundesland", "0"),
        fixed("flurstueck", "kein Wert"),
        fixed("adab_id", "0"),
    };
}
} // namespace

namespace mExportDB {

// Returns 1 after writing the case and also when no row matches `asgId`. It returns 0 once the
// scope has been left.
qint32 exportVeldamarVorgang(qint32 asgId, VeldamarDocument & /*doc*/, VeldamarElement parent)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function exportVeldamarVorgang() l Long"));
    // Built on the first call and shared by later ones, so the columns must not hold anything that
    // belongs to one excavation.
    static const QList<Column> columns = caseColumns();
    // Declared outside the steps because the later steps and `writeColumns` go on reading the row
    // that the first step opens.
    Recordset rs;
    bool found = false;
    scope.step([&] {
        rs = VeldamarSectionWriter::openForward(
            QStringLiteral("SELECT mGUID AS vorgang_id, AsgTxt AS vorgang, "
                           "LastChange AS vorgang_datum, AsgBemerkung AS bemerkung, "
                           "LastChange AS timestampz, AsgAusgraeber AS grabungsleiter "
                           "FROM tbAusgrab WHERE AsgID = ?"),
            {asgId});
    });
    scope.step([&] { found = !rs.isEOF(); });
    // Without a row the function ends before the setters, so the current case id and leader keep
    // their earlier values and no `vorgang` section is appended.
    if (!found || scope.left())
        return scope.left() ? 0 : 1;
    scope.step([&] {
        // This must come before `writeColumns`, because the first column of the list is the case
        // id that is set here.
        setAktVorgangID(VeldamarForms::guid(rs.field(QStringLiteral("vorgang_id"))));
        setAktGrabungsleiter(VeldamarForms::text(rs.field(QStringLiteral("grabungsleiter"))));
    });
    VeldamarElement vorgang;
    scope.step([&] { vorgang = parent.appendSection(QStringLiteral("vorgang")); });
    // If the step above did not deliver a section, the element is still null and there is nothing
    // to write the columns into.
    if (!vorgang.isNull())
        VeldamarSectionWriter::writeColumns(scope, vorgang, columns, rs, 1);
    return scope.left() ? 0 : 1;
}

} // namespace mExportDB
