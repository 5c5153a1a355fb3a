/*
 * Fits the general assignment dialog to one link table by answering its hooks. The context is a
 * trench ID taken from the shared navigation state, and the link to show comes from the same
 * place. Labels, choice list, caption and the excavation for the rights check are all worked out
 * from contextID(). The shared goto ID is emptied once the context has been written.
 */
#include "frmSchnittKompZu.h"

#include "core/ErrPtnr.h"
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

// Filled by position: first the link table, then the column for the context record (the trench),
// then the column for the chosen one. Swapping the two column names would store the IDs the wrong
// way round.
const AssignmentDialog::LinkKind kKompLinks{
    "tbSchnittKomplexZO", "SchnittID", "KomplexID", "", 5, false, false, false};

} // namespace

frmSchnittKompZu::frmSchnittKompZu(QWidget *parent)
    : AssignmentDialog(kKompLinks, new QComboBox, parent)
{
    setObjectName(QStringLiteral("frmSchnittKompZu"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    // A fixed border: the dialog keeps its size.
    setFixedSize(Twips::size(5685, 2295));
    QFont bold = font();
    bold.setBold(true);
    LabelBfnNr0 = new QLabel(QStringLiteral("Befund-Nr.:"), this);
    LabelBfnNr0->setObjectName(QStringLiteral("LabelBfnNr(0)"));
    LabelBfnNr0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelBfnNr0->setGeometry(Twips::rect(480, 120, 1095, 255));
    LabelBfnNr0->setFont(bold);
    lblBfnNr = new QLabel(this);
    lblBfnNr->setObjectName(QStringLiteral("lblBfnNr"));
    lblBfnNr->setGeometry(Twips::rect(1680, 120, 3000, 255));
    lblBfnNr->setFont(bold);
    LabelBfnKomplex = new QLabel(QStringLiteral("BefundKomplex-Nr:"), this);
    LabelBfnKomplex->setObjectName(QStringLiteral("LabelBfnKomplex"));
    LabelBfnKomplex->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelBfnKomplex->setGeometry(Twips::rect(120, 900, 1455, 255));
    // A second pointer to the combo box handed to the base class, not another control, so filling
    // one fills the other.
    CBSchnittZO = m_list;
    CBSchnittZO->setObjectName(QStringLiteral("CBSchnittZO"));
    CBSchnittZO->setGeometry(Twips::rect(1680, 840, 3735, 330));
    placeButtons(3000, 1560, 360, 1320);
}

// The shared ID is text; toInt() turns empty or non-numeric text into 0.
qint32 frmSchnittKompZu::readContextID() const
{
    return Navigation::gotoID().toInt();
}

qint32 frmSchnittKompZu::linkToShow() const
{
    return Navigation::gotoSubID();
}

// Looks the excavation up from the trench row, so the rights follow the trench and not the current
// excavation. Trench 12 gives the condition "SchnittID = 12".
qint32 frmSchnittKompZu::rightsExcavation() const
{
    return Navigation::getSQLResult(QStringLiteral("SchnittAsgNr"), QStringLiteral("tbSchnitt"),
                                    QStringLiteral("SchnittID = ") + QString::number(contextID()))
        .toInt();
}

// A recordset that could not be opened counts as having no links, and the open test must come
// first because recordCount() needs an open set.
bool frmSchnittKompZu::noLinkAtAll()
{
    return !rs.isOpen() || rs.recordCount() < 1;
}

// Replaces the German texts set in the constructor with the configured terms.
void frmSchnittKompZu::fillLabels()
{
    LabelBfnNr0->setText(Module1::ncSchnitt());
    lblBfnNr->setText(Navigation::getSchnittName(contextID()));
    lblBfnNr->repaint();
    LabelBfnKomplex->setText(Module1::ncNameKomplex());
}

// The join goes through the trench row: if trench 12 belongs to excavation 3, just complexes with
// BfnKomplexAsg 3 are listed. The three sort columns come before the number.
void frmSchnittKompZu::fillChoiceList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillDCBfnKomID()"));
    // The complexes of the trench's own excavation: a trench is never linked
    // to a complex of another excavation, whichever excavation is current.
    scope.step([&] {
        Navigation::fillComboWithRs(
            Navigation::executeSQL(
                QStringLiteral("SELECT BfnKomplexID, BfnKomplexNr FROM tbBfnKomplex, tbSchnitt "
                               "WHERE BfnKomplexAsg = tbSchnitt.SchnittAsgNr AND "
                               "tbSchnitt.SchnittID = ? ORDER BY tbBfnKomplex.Sort1, "
                               "tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, BfnKomplexNr"),
                QVariantList{contextID()}),
            CBSchnittZO, 1, false, true);
    });
}

QString frmSchnittKompZu::missingChoiceText() const
{
    return QStringLiteral("Sie haben keine(n) ") + Module1::ncNameKomplex()
           + QString::fromUtf8(" gewählt.\r\nDrücken Sie OK, um einen zu wählen.\r\n"
                               "Drücken Sie Abbrechen, um das Fenster zu schliessen.");
}

QString frmSchnittKompZu::deleteText() const
{
    return QString::fromUtf8("Möchten Sie den Bezug zu diesem/dieser ") + Module1::ncNameKomplex()
           + QString::fromUtf8(" löschen?");
}

// Resets the shared trench ID so that a later readContextID() does not pick up this one; the sub
// ID is left as it is.
void frmSchnittKompZu::afterContextWritten()
{
    Navigation::setGotoID(QString());
}

void frmSchnittKompZu::Form_Activate()
{
    setWindowTitle(windowTitle() + QStringLiteral(" zu ") + Module1::ncSchnitt()
                   + QStringLiteral(": ") + Navigation::getSchnittName(contextID()));
}

#include "moc_frmSchnittKompZu.cpp"
