/*
 * Fits the general assignment dialog to links between a feature and a trench. Here the feature is
 * the context, taken as an ID from the shared navigation state, and the trench is what the user
 * picks. The feature ID drives the number label and the choice list, while the rights check and
 * the caption use helpers of the base class. The shared goto ID is emptied after the context has
 * been written.
 */
#include "frmSchnittZuordnung.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace {

// The order matters: the feature column comes first as the context, the trench column second as
// the choice.
const AssignmentDialog::LinkKind kLinks{"tbSchnittZuordnung", "BfnID", "SchnittID", "", 1,
                                   true, true, false};

} // namespace

frmSchnittZuordnung::frmSchnittZuordnung(QWidget *parent)
    : AssignmentDialog(kLinks, new QComboBox, parent)
{
    setObjectName(QStringLiteral("frmSchnittZuordnung"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(Twips::size(5055, 2280));
    LabelBfnNr = new QLabel(QStringLiteral("Befund-Nr.:"), this);
    LabelBfnNr->setObjectName(QStringLiteral("LabelBfnNr"));
    LabelBfnNr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelBfnNr->setGeometry(Twips::rect(480, 240, 975, 255));
    LblBfnNr = new QLabel(this);
    LblBfnNr->setObjectName(QStringLiteral("LblBfnNr"));
    LblBfnNr->setGeometry(Twips::rect(1560, 240, 2400, 255));
    LabelSchnitt = new QLabel(this);
    LabelSchnitt->setObjectName(QStringLiteral("LabelSchnitt"));
    LabelSchnitt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelSchnitt->setGeometry(Twips::rect(0, 840, 1455, 255));
    QFont bold = font();
    bold.setBold(true);
    LabelBfnNr->setFont(bold);
    LblBfnNr->setFont(bold);
    // Points at the combo box given to the base class; both names reach the same list.
    CBSchnittZO = m_list;
    CBSchnittZO->setObjectName(QStringLiteral("CBSchnittZO"));
    CBSchnittZO->setGeometry(Twips::rect(1560, 840, 3015, 330));
    placeButtons(2160, 1560, 3960, 120);
}

// Empty or non-numeric text in the shared state becomes feature ID 0.
qint32 frmSchnittZuordnung::readContextID() const
{
    return Navigation::gotoID().toInt();
}

qint32 frmSchnittZuordnung::linkToShow() const
{
    return Navigation::gotoSubID();
}

qint32 frmSchnittZuordnung::rightsExcavation() const
{
    return featureExcavation();
}

// LabelSchnitt has no text until this runs, since the word for a trench is configurable. repaint()
// draws the feature number at once instead of waiting for the event loop.
void frmSchnittZuordnung::fillLabels()
{
    LblBfnNr->setText(Navigation::bfnNrSuchen(QString::number(contextID()), 2));
    LblBfnNr->repaint();
    LabelSchnitt->setText(Module1::ncSchnitt());
}

// The excavation is taken from the feature's own row: a feature with BfnAsgnr 3 is offered the
// trenches with SchnittAsgNr 3, whichever excavation is current. The sort columns decide the order
// before SchnittNr does.
void frmSchnittZuordnung::fillChoiceList()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(
            QStringLiteral("SELECT SchnittID, SchnittNr FROM TbSchnitt, tbBefund WHERE "
                           "SchnittAsgNr = tbBefund.BfnAsgnr AND tbBefund.BfnID = ? ORDER BY "
                           "tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, SchnittNr"),
            QVariantList{contextID()}),
        CBSchnittZO, 1, false, true);
}

QString frmSchnittZuordnung::missingChoiceText() const
{
    return QStringLiteral("Bitte eine(n) ") + Module1::ncSchnitt()
           + QString::fromUtf8(" wählen.\r\nDrücken Sie OK, um es zu wiederholen.\r\n"
                               "Drücken Sie Abbrechen, um das Fenster zu schliessen.");
}

// Drops the shared feature ID so that it cannot serve as the context of a later window; the sub ID
// stays untouched.
void frmSchnittZuordnung::afterContextWritten()
{
    Navigation::setGotoID(QString());
}

void frmSchnittZuordnung::Form_Activate()
{
    setWindowTitle(windowTitle() + featureCaptionTail());
}

#include "moc_frmSchnittZuordnung.cpp"
