// Reading the dialog's record into its controls and writing it back.
#include "frmWarenart.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_duplicates.h"
#include "core_ui/DataCombo.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The columns of one mode's record.
struct WarenartColumns
{
    // Name and group are null for a find property, which has neither column. Code that uses them
    // must therefore stay behind a test for formTyp != 3.
    const char *name, *description, *group, *excavation, *picture;
    // The AuswahlTypNr within which a new name must be unique; the inserts in SchreibeDaten repeat
    // the same numbers, so change both together.
    qint32 nameCategory;
    const char *defaultName;
    const char *duplicateText;
};

const WarenartColumns &warenartColumns(qint16 formTyp)
{
    static const WarenartColumns ware{"WarenartBezeichnung", "WarenartBeschreibung",
                                      "WarenartGattung",     "WarenartAsgNr",
                                      "WarenartPicPath",     500,
                                      "neue Warenart",       "Diese Warenart gibt es schon!"};
    static const WarenartColumns sequence{
        "RestSchrittBezeichnung", "RestSchrittBeschreibung",
        "RestSchrittGattung",     "RestSchrittAsgNr",
        "RestSchrittPicPath",     900,
        "Bearbeitungsfolge",      "Diese Bearbeitungsfolge gibt es schon!"};
    static const WarenartColumns property{nullptr,
                                          "EigenschaftBeschreibung",
                                          nullptr,
                                          "EigenschaftAsgNr",
                                          "EigenschaftPicPath",
                                          0,
                                          nullptr,
                                          nullptr};
    // Any mode other than 1 and 2 gets the property columns, which is why leseDaten and
    // SchreibeDaten check the range 1 to 3 before they call this.
    return formTyp == 1 ? ware : formTyp == 2 ? sequence : property;
}

QString warenartColumn(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

bool frmWarenart::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"));
    if (formTyp < 1 || formTyp > 3)
        return false;
    const WarenartColumns &c = warenartColumns(formTyp);
    bool ok = false;
    if (formTyp != 3) {
        scope.step([&] {
            // The record holds the id of an entry in tbAuswahl, not the name itself. While there
            // is no id, the name handed over at opening is shown, or the mode's default if that is
            // empty.
            const FieldValue id = rs.field(warenartColumn(c.name));
            if (Navigation::isEmptyValue(id))
                txtWarengruppeName->setText(
                    templateName.isEmpty() ? QString::fromUtf8(c.defaultName) : templateName);
            else
                txtWarengruppeName->setText(Navigation::getAuswahlText(id.toLong()));
        });
    }
    if (scope.left())
        return false;
    scope.step([&] {
        txtBeschreibung->setPlainText(
            Module1::nzValue(rs.field(warenartColumn(c.description))).toString());
    });
    if (formTyp != 3) {
        scope.step([&] {
            // A record without a group is preset from the opening's values: the main group
            // templateID for a ware type, the material MatID for a sequence. If no group is
            // selected either, 0 is bound and the detail combo is brought up to date directly.
            const FieldValue group = rs.field(warenartColumn(c.group));
            if (Navigation::isEmptyValue(group)) {
                if (!selGattung.isEmpty()) {
                    setGattungBound(QString::number(formTyp == 1 ? templateID : MatID));
                } else {
                    setGattungBound(QStringLiteral("0"));
                    fillDetailDC();
                }
            } else {
                setGattungBound(group.toString());
            }
        });
    }
    scope.step(
        [&] { Thumbnail(Module1::nzValue(rs.field(warenartColumn(c.picture))).toString()); });
    // This runs after the controls are filled, so whatever the filling did to isChanged is
    // overwritten. A new row counts as changed from the start, so closing the dialog without
    // saving asks the user first.
    scope.step([&] {
        isChanged = isAdding();
        btnWGSpeichern->setEnabled(isChanged);
    });
    if (formTyp != 3)
        scope.step([&] { writeDataInList(); });
    if (!scope.left())
        ok = true;
    return ok;
}

bool frmWarenart::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function schreibeDaten() As Boolean"));
    if (formTyp < 1 || formTyp > 3)
        return false;
    const WarenartColumns &c = warenartColumns(formTyp);
    const QString name = txtWarengruppeName->text();
    bool ok = false;
    // A return inside a step leaves only the lambda. The flag carries the refusal out, so that the
    // function ends before anything is written.
    bool refused = false;
    if (formTyp != 3) {
        scope.step([&] {
            // The checks below apply to a new record only; a stored one goes straight to the
            // writing.
            if (!isAdding())
                return;
            // A new ware type's name entry needs its main group as parent;
            // "0" (the group deleted with the Delete key) puts it at the top.
            if (formTyp == 1 && selGattung.isEmpty()) {
                DialogService::msgBox(QStringLiteral("Es sind nicht alle Felder ausgefüllt"),
                                      MsgStyle::Information);
                refused = true;
                return;
            }
            // The name is compared within the mode's own category, so a ware type may share its
            // name with a step sequence.
            if (Navigation::isDoubleName(QStringLiteral("tbAuswahl"),
                                         QStringLiteral("AuswahlKategorie"), name,
                                         QStringLiteral("AuswahlTypNr"), c.nameCategory) != 0) {
                DialogService::msgBox(QString::fromUtf8(c.duplicateText));
                refused = true;
            }
        });
        if (refused || scope.left())
            return false;
        qint32 group = 0;
        scope.step([&] {
            // A value counts only if it also belongs to a row of DCGattung. "12" with a matching
            // row gives 12; without one a ware type gets 0 and a sequence hauptKat.
            const bool chosen =
                !Navigation::isEmptyValue(FieldValue(selGattung)) && DCGattung->isMatched();
            group = chosen ? selGattung.toInt() : (formTyp == 1 ? 0 : hauptKat);
            rs.setValue(warenartColumn(c.group), FieldValue(group));
        });
        scope.step([&] {
            // With an empty name the entry in tbAuswahl stays as it is, while the other fields are
            // still stored.
            if (Navigation::isEmptyValue(FieldValue(name)))
                return;
            const FieldValue id = rs.field(warenartColumn(c.name));
            if (!Navigation::isEmptyValue(id)) {
                // A rename changes the text of the entry; the record keeps its id.
                Navigation::setAuswahlText(name, id.toLong());
            } else if (formTyp == 1) {
                // The entry is inserted before the record is stored, because the record needs its
                // id. A ware type hangs below selGattung with the sort position and flags given at
                // opening, a sequence below the group worked out in the step before, so that step
                // has to come first.
                rs.setValue(
                    warenartColumn(c.name),
                    FieldValue(Navigation::insertAuswahl(
                        name, Module1::nzLong(FieldValue(selGattung)), 500, sortPos, UFG, MA, NZ)));
            } else {
                rs.setValue(warenartColumn(c.name),
                            FieldValue(Navigation::insertAuswahl(name, group, 900, 0, -1, -1, -1)));
            }
        });
    }
    if (scope.left())
        return false;
    scope.step([&] {
        // An empty description is stored as Null; leseDaten passes the field through nzValue when
        // it reads it back.
        const QString text = txtBeschreibung->toPlainText();
        rs.setValue(warenartColumn(c.description),
                    text.isEmpty() ? FieldValue::null() : FieldValue(text));
    });
    scope.step(
        [&] { rs.setValue(warenartColumn(c.excavation), FieldValue(Navigation::aktAsgID())); });
    scope.step([&] {
        rs.setValue(QStringLiteral("LastChange"), FieldValue(QDateTime::currentDateTime()));
    });
    // A failing step does not throw out of this function, so the flag, set only after update() has
    // returned, is what tells a stored record from a failed one.
    bool stored = false;
    scope.step([&] {
        rs.update();
        stored = true;
    });
    if (!stored)
        return false;
    // The new key is read back, so the details have it; an ignored failure
    // here still counts the save as done.
    scope.step([&] {
        if (Module1::dbKind() != 2)
            rs.resync(AffectRecords::Current);
    });
    if (scope.lastAnswer() == 2 || scope.lastAnswer() == -1)
        return false;
    ok = true;
    // Cleared only here, after the record is stored. Each earlier return leaves isChanged as it
    // was, so changes that were not saved still raise the question in checkChanged.
    isChanged = false;
    btnWGSpeichern->setEnabled(false);
    return ok;
}
