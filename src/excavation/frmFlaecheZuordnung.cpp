/*
 * Lets the user link a feature to an area or profile of the trench in the navigation context, or
 * shows an existing link. The base class keeps the link row and the choice list; this class
 * supplies the table description, the two kind options and the list query. The checked option
 * decides what fillChoiceList loads, so the kind is set first, then the list filled, then an entry
 * chosen.
 */
#include "frmFlaecheZuordnung.h"

#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Names the link table and its two key columns for the base class; leseDaten reads the same
// FlaecheID column by name.
const AssignmentDialog::LinkKind kAreaLinks{
    "tbFlaechenZuordnung", "BfnID", "FlaecheID", "ORDER BY FlaecheID", 1, true, true, true};

QLabel *rightLabel(QWidget *parent, const char *name, const char *text, const QRect &r)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(r);
    return l;
}

} // namespace

// The combo is created here, handed to the base class and comes back as m_list, which CBFlaecheZO
// merely aliases.
frmFlaecheZuordnung::frmFlaecheZuordnung(QWidget *parent)
    : AssignmentDialog(kAreaLinks, new QComboBox, parent)
{
    setObjectName(QStringLiteral("frmFlaecheZuordnung"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(Twips::size(4680, 3015));
    // The labels on the left begin outside the window, as they always did.
    Label2 = rightLabel(this, "Label2", "Bezug von:", Twips::rect(0, 240, 1335, 255));
    LabelSchnitt = new QLabel(QStringLiteral("Befund-Nr:"), this);
    LabelSchnitt->setObjectName(QStringLiteral("LabelSchnitt"));
    LabelSchnitt->setGeometry(Twips::rect(1485, 240, 3000, 255));
    QFont bold = font();
    bold.setBold(true);
    LabelSchnitt->setFont(bold);
    QPalette blue = LabelSchnitt->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    LabelSchnitt->setPalette(blue);
    Label1 = rightLabel(this, "Label1", "Art:", Twips::rect(0, 720, 1335, 255));
    const int left[2] = {1800, 3360};
    // Both options have the dialog as parent, which makes them exclude each other without a button
    // group.
    for (int i = 0; i < 2; ++i) {
        optArt[i] = new QRadioButton(this);
        optArt[i]->setObjectName(QStringLiteral("optArt(%1)").arg(i));
        optArt[i]->setGeometry(Twips::rect(left[i], 720, 975, 255));
        // Only a user's click sends this signal. setChecked in setKind does not, so the list isn't
        // filled twice there.
        connect(optArt[i], &QRadioButton::clicked, this, [this] {
            ErrPtnr::Scope scope(this, QStringLiteral("Private Sub optArt_Click(Index As Integer)"));
            scope.step([&] { fillChoiceList(); });
        });
    }
    LabelFlaeche = rightLabel(this, "LabelFlaeche", "Name:", Twips::rect(0, 1560, 1335, 255));
    CBFlaecheZO = m_list;
    CBFlaecheZO->setObjectName(QStringLiteral("CBFlaecheZO"));
    CBFlaecheZO->setGeometry(Twips::rect(1440, 1560, 3015, 330));
    placeButtons(2040, 2280, 240, 2280);
}

qint32 frmFlaecheZuordnung::readContextID() const
{
    return Navigation::gotoBfnID();
}

qint32 frmFlaecheZuordnung::linkToShow() const
{
    return Navigation::gotoFlaecheID();
}

qint32 frmFlaecheZuordnung::rightsExcavation() const
{
    return featureExcavation();
}

void frmFlaecheZuordnung::fillLabels()
{
    LabelSchnitt->setText(Module1::ncSchnitt() + QLatin1Char(' ')
                          + Navigation::getSchnittName(Navigation::gotoSchnittID()));
}

void frmFlaecheZuordnung::fillChoiceList()
{
    // Whenever the first option is not checked, even if neither is, the profiles are listed.
    const qint32 art = optArt[0]->isChecked() ? 1 : 2;
    Navigation::fillComboWithRs(
        Navigation::executeSQL(
            QStringLiteral("SELECT  FlaecheID, FlaecheNr FROM tbFlaeche WHERE FlaecheSchnittNr = ? "
                           "AND FlaecheArt = ? ORDER BY tbFlaeche.Sort1, tbFlaeche.Sort2, "
                           "tbFlaeche.Sort3, FlaecheNr"),
            QVariantList{Navigation::gotoSchnittID(), art}),
        CBFlaecheZO, 1, false, true);
}

// The option has to be checked before the list is filled, because fillChoiceList reads the kind
// from it.
void frmFlaecheZuordnung::setKind(qint32 art)
{
    optArt[art == 1 ? 0 : 1]->setChecked(true);
    fillChoiceList();
}

// Fills the controls from the link row. A new link, or no row at all, starts with the areas and no
// choice; both paths return false.
bool frmFlaecheZuordnung::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"));
    // A row being added counts as a row although the recordset may stand at its beginning or end.
    const bool row = rs.isOpen() && (rs.editMode() == EditMode::Add || (!rs.isBOF() && !rs.isEOF()));
    const FieldValue id = row ? rs.field(QStringLiteral("FlaecheID")) : FieldValue();
    if (Navigation::isEmptyValue(id)) {
        scope.step([&] {
            CBFlaecheZO->setCurrentIndex(-1);
            CBFlaecheZO->clearEditText();
            setKind(1);
        });
        return false;
    }
    // The link row holds only the id, so the kind is looked up in tbFlaeche first.
    scope.step([&] {
        const QString art = Navigation::getSQLResult(
            QStringLiteral("FlaecheArt"), QStringLiteral("tbFlaeche"),
            QStringLiteral("FlaecheID = ") + QString::number(id.toLong()));
        // A deleted area gives no kind. The exception leaves the step before a list is loaded or
        // an entry chosen.
        if (art != QLatin1String("1") && art != QLatin1String("2"))
            throw SedimoError::invalidArgument(objectName());
        // The list of the right kind must be loaded before chooseID can find the id in it.
        setKind(art.toInt());
        chooseID(id);
    });
    return false;
}

QString frmFlaecheZuordnung::missingChoiceText() const
{
    return QString::fromUtf8("Sie müssen etwas auswählen.\r\nDrücken Sie OK, um es zu "
                             "wiederholen.\r\nDrücken Sie Abbrechen, um das Fenster zu "
                             "schliessen.");
}

void frmFlaecheZuordnung::enterShowingMode()
{
    // The options are locked as well, since a click on one would refill the list and lose the link
    // on show.
    AssignmentDialog::enterShowingMode();
    optArt[0]->setEnabled(false);
    optArt[1]->setEnabled(false);
}

void frmFlaecheZuordnung::Form_Activate()
{
    setWindowTitle(windowTitle() + featureCaptionTail());
    // The words are configured: a longer one gets the room it needs up to
    // the next control or the window's edge.
    optArt[0]->setText(Module1::ncFlaeche());
    // Both texts are set before the fitting below, which measures them.
    optArt[1]->setText(Module1::ncProfil());
    for (QRadioButton *option : optArt)
        Twips::fitCaption(option);
}

#include "moc_frmFlaecheZuordnung.cpp"
