/*
 * Fits the shared subdivision dialog to the quadrants of one feature: table, texts, delete check,
 * rename question and the link back to the feature. A caller sets the feature through setBfnID
 * first and then calls showQuadrant or AddQuadrant, which hand over to the base class. The feature
 * id in m_bfnID drives the row query, both headings and the key written into a saved row, so it
 * has to be set before either call.
 */
#include "frmQuadrant.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Filled by position, so the order must match the members of SubdivisionTwin; swapping two of the
// texts or numbers would still compile.
const SubdivisionTwin kQuadrant = {"frmQuadrant",
                                   "Quadranten",
                                   "tbQuadrant",
                                   "BfnQuadrantID",
                                   "BfnQuadrantBezeichnung",
                                   "BfnQuadrantBeschreibung",
                                   "QId",
                                   9660,
                                   7290,
                                   8895,
                                   240,
                                   8895,
                                   7440};

} // namespace

frmQuadrant::frmQuadrant(QWidget *parent) : SubdivisionDialog(kQuadrant, parent)
{
    btnAnfang->setToolTip(QStringLiteral("Zum ersten Datensatz"));
    btnZurueck->setToolTip(QString::fromUtf8("Einen Datensatz zurück"));
    btnVor->setToolTip(QStringLiteral("Einen Datensatz vor"));
    btnEnde->setToolTip(QStringLiteral("Zum letzten Datensatz"));
    btnAdd->setToolTip(QStringLiteral("Neuen Datensatz anlegen"));
    btnDelete->setToolTip(QString::fromUtf8("Datensatz löschen"));
    fitCaptions();
}

frmQuadrant &frmQuadrant::instance()
{
    // The QPointer turns null when the dialog is destroyed, for instance together with the main
    // window as its parent; the next call then builds a new one instead of returning a dead
    // reference.
    static QPointer<frmQuadrant> one;
    if (!one)
        one = new frmQuadrant(qobject_cast<QWidget *>(Module1::mainWindow()));
    return *one;
}

bool frmQuadrant::showQuadrant(qint32 quadrantID, bool flag)
{
    runShow(quadrantID, flag);
    return true;
}

bool frmQuadrant::AddQuadrant()
{
    runAdd();
    return true;
}

Recordset frmQuadrant::openRows()
{
    return Navigation::executeSQL(
        QStringLiteral("SELECT * FROM tbQuadrant WHERE BfnQuadrantBfnID = ? "
                       "ORDER BY BfnQuadrantBezeichnung"),
        QVariantList{m_bfnID});
}

QString frmQuadrant::heading()
{
    return QStringLiteral("Quadrant ") + shownName() + QStringLiteral(" aus Befund ") +
           Navigation::getBfnNr(m_bfnID);
}

QString frmQuadrant::newHeading()
{
    return QStringLiteral("Quadrant ? aus Befund ") + Navigation::getBfnNr(m_bfnID);
}

bool frmQuadrant::mayEdit()
{
    return Module1::getUserRight(1, 0);
}

bool frmQuadrant::existsZuordnung()
{
    // BfnFlaecheQuadID holds the quadrant's id, so one row in TbBfnFlaeche is enough to return
    // true. The message is shown here, before that return.
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("BfnQuadrantID")));
    if (!Navigation::existsRecord(QStringLiteral("TbBfnFlaeche"),
                                  QStringLiteral(" WHERE BfnFlaecheQuadID = ") +
                                      QString::number(id)))
        return false;
    DialogService::msgBox(QStringLiteral("Diesem Quadranten sind noch Flächen/Profile "
                                         "zugeordnet. Löschen Sie bitte erst diese Zuordnungen!"));
    return true;
}

bool frmQuadrant::SchreibeDaten()
{
    // A changed designation renames the quadrant: the user may have meant a
    // new one instead.
    const FieldValue stored =
        rs.isOpen() && (rs.editMode() == EditMode::Add || (!rs.isBOF() && !rs.isEOF()))
            ? rs.field(QStringLiteral("BfnQuadrantBezeichnung"))
            : FieldValue();
    const QString typed = txtBezeichnung->text();
    // Without a stored designation the typed text itself serves as the old one, so the comparison
    // finds no change and a new quadrant raises no question. Stored "A" and typed "B" do raise it.
    const QString old = Module1::nzValue(stored, FieldValue(typed)).toString();
    if (typed != old) {
        const int answer = DialogService::msgBox(
            QStringLiteral("Sie haben die Bezeichnung geändert.\r\n"
                           "Wenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn Sie einen "
                           "neuen \r\n"
                           "Datensatz anlegen wollen, klicken Sie auf 'Abbrechen' und klicken "
                           "Sie auf \r\n"
                           "die Schaltfläche 'neuen Datensatz anlegen'"),
            MsgStyle::OKCancel | MsgStyle::Information, QStringLiteral("Änderung Bezeichnung"));
        // Any answer but OK reads the stored values back over the typed ones and returns false
        // before the base class writes anything.
        if (answer != MsgResult::OK) {
            leseDaten();
            return false;
        }
    }
    return SubdivisionDialog::SchreibeDaten();
}

void frmQuadrant::writeOwn()
{
    // Ties the row to the feature; openRows selects by this column, so a row without it would not
    // come back in the list.
    rs.setValue(QStringLiteral("BfnQuadrantBfnID"), FieldValue(m_bfnID));
}

#include "moc_frmQuadrant.cpp"
