/*
 * Edits the areas and profiles of a quadrant, two kinds of record kept in one table and told apart
 * by BfnFlaecheArt. SubdivisionDialog does the common work with the names and sizes in kArea; the
 * methods here add the rows, the headings, the kind and the check for assigned finds. The
 * recordset rs and the ids m_quadrantID and m_bfnID are shared by these methods, so the ids must
 * be set before rows are opened or written.
 */
#include "frmBfnFlaeche.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The entries are matched to the fields of SubdivisionTwin by position alone; exchanging two texts
// would still compile.
const SubdivisionTwin kArea = {"frmBfnFlaeche",
                               "Fläche/Profil",
                               "tbBfnFlaeche",
                               "BfnFlaecheID",
                               "BfnFlaecheBezeichnung",
                               "BfnFlaecheBeschreibung",
                               "FLId",
                               10080,
                               9090,
                               7185,
                               270,
                               9090,
                               7680};

// Shared by beforeWrite and memoChanged, so both hold the description to the same length.
constexpr qint16 kMemoLimit = 4000;

QString memoLabel()
{
    return QStringLiteral("Die Beschreibung");
}

} // namespace

frmBfnFlaeche::frmBfnFlaeche(QWidget *parent) : SubdivisionDialog(kArea, parent)
{
    const char *kinds[] = {"Fläche", "Profil"};
    const QRect places[] = {{7650, 1215, 915, 285}, {8640, 1215, 825, 285}};
    // Index 0 is the area, stored as 1, and index 1 the profile, stored as 2. The buttons report
    // through clicked, which Qt sends for the user's action but not for setChecked, so readOwn can
    // set them without marking the record as changed.
    for (int i = 0; i < 2; ++i) {
        OptProfil[i] = new QRadioButton(QString::fromUtf8(kinds[i]), Frame2);
        OptProfil[i]->setObjectName(QStringLiteral("OptProfil(%1)").arg(i));
        OptProfil[i]->setGeometry(Twips::toPixels(places[i]));
        // Picking the other kind is a change of the record like typing.
        connect(OptProfil[i], &QRadioButton::clicked, this, [this] { markChanged(); });
    }
    // Called after the loop so that the two new buttons are there to be fitted.
    fitCaptions();
}

frmBfnFlaeche &frmBfnFlaeche::instance()
{
    // The pointer clears itself when the dialog is destroyed, for instance along with the main
    // window as its parent; the next call then builds a new one.
    static QPointer<frmBfnFlaeche> one;
    if (!one)
        one = new frmBfnFlaeche(qobject_cast<QWidget *>(Module1::mainWindow()));
    return *one;
}

bool frmBfnFlaeche::showFlaeche(qint32 flaecheID, bool flag)
{
    runShow(flaecheID, flag);
    return true;
}

bool frmBfnFlaeche::AddFlaeche()
{
    runAdd();
    return true;
}

Recordset frmBfnFlaeche::openRows()
{
    return Navigation::executeSQL(
        QStringLiteral("SELECT * FROM tbBfnFlaeche WHERE BfnFlaecheQuadID = ? "
                       "ORDER BY BfnFlaecheBezeichnung"),
        QVariantList{m_quadrantID});
}

QString frmBfnFlaeche::tail() const
{
    return QStringLiteral(" von Quadrant ") + Navigation::getQuadrantName(m_quadrantID) +
           QStringLiteral(" aus Befund ") + Navigation::getBfnNr(m_bfnID);
}

QString frmBfnFlaeche::heading()
{
    // The kind can be read only from a pending new row or a current one. Otherwise, and for a null
    // kind, the heading uses 1, the area.
    const bool onRecord =
        rs.isOpen() && (rs.editMode() == EditMode::Add || (!rs.isBOF() && !rs.isEOF()));
    const qint32 kind = onRecord ? Module1::nzLong(Module1::nzValue(
                                       rs.field(QStringLiteral("BfnFlaecheArt")), FieldValue(1)))
                                 : 1;
    const QString name = shownName();
    // The name stands on different sides: kind 1 with the name A gives "Fläche A", any other kind
    // "A Profil", each followed by quadrant and feature.
    return (kind == 1 ? QString::fromUtf8("Fläche ") + name : name + QStringLiteral(" Profil")) +
           tail();
}

QString frmBfnFlaeche::newHeading()
{
    // Asks the buttons and not the row, because the kind reaches the row only in writeOwn.
    return (OptProfil[0]->isChecked() ? QString::fromUtf8("Fläche ?")
                                      : QStringLiteral("Profil ?")) +
           tail();
}

void frmBfnFlaeche::readOwn()
{
    if (!rs.isOpen())
        return;
    // Tested before the position, since a row being added need not count as a current one. If it
    // already has a kind, the buttons are left alone.
    if (rs.editMode() == EditMode::Add) {
        // A new record has no kind yet; it is an area, as its heading says.
        if (rs.field(QStringLiteral("BfnFlaecheArt")).isNull())
            OptProfil[0]->setChecked(true);
        return;
    }
    if (rs.isBOF() || rs.isEOF())
        return;
    const FieldValue kind = rs.field(QStringLiteral("BfnFlaecheArt"));
    OptProfil[!kind.isNull() && kind.toLong() == 1 ? 0 : 1]->setChecked(true);
}

bool frmBfnFlaeche::beforeWrite()
{
    mHelper::checkTextLengthU(txtBeschreibung, memoLabel(), kMemoLimit, false);
    return true;
}

void frmBfnFlaeche::writeOwn()
{
    rs.setValue(QStringLiteral("BfnFlaecheArt"), FieldValue(OptProfil[0]->isChecked() ? 1 : 2));
    // Feature and quadrant are written on each save, so a new row gets them as well; without the
    // quadrant, openRows would not find it again.
    rs.setValue(QStringLiteral("BfnFlaecheBfnID"), FieldValue(m_bfnID));
    rs.setValue(QStringLiteral("BfnFlaecheQuadID"), FieldValue(m_quadrantID));
}

void frmBfnFlaeche::memoChanged()
{
    mHelper::checkTextLengthU(txtBeschreibung, memoLabel(), kMemoLimit, true);
}

bool frmBfnFlaeche::mayEdit()
{
    return Module1::isUserAllowedToWrite(1, Navigation::aktAsgID());
}

// True, after a message, as long as a row of TbFundGrp refers to this record; false without a
// message otherwise. The id is read from rs, which must therefore be on the record in question.
bool frmBfnFlaeche::existsZuordnung()
{
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("BfnFlaecheID")));
    if (!Navigation::existsRecord(QStringLiteral("TbFundGrp"),
                                  QStringLiteral(" WHERE FndBfnFlaeche = ") + QString::number(id)))
        return false;
    DialogService::msgBox(QString::fromUtf8("Dieser Fläche/Profil sind noch Funde zugeordnet. "
                                            "Löschen Sie bitte erst diese Zuordnung!"));
    return true;
}

#include "moc_frmBfnFlaeche.cpp"
