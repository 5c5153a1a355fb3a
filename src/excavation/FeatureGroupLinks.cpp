/*
 * Lets the user tie one feature to a building phase or a complex, as two thin variants of
 * AssignmentDialog. The overrides supply what differs: the feature and link ids, the choice list,
 * the labels and the message texts. The ids arrive through hand-over values in Navigation, and the
 * feature's is emptied once the context has been written. Both variants put their choices into the
 * combo box m_list. On activation they first deal with a link that cannot be shown, and only then
 * complete the caption.
 */
#include "FeatureGroupLinks.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace {

// The values are matched to the members of LinkKind by position, so a member added or moved there
// has to be followed in both constants. Apart from the names, the two differ only in the sixth
// value.
const AssignmentDialog::LinkKind kPhaseLinks{
    "tbBfnBauBezug", "BfnID", "BauPhaseID", "ORDER BY BauPhaseID", 1, true, false, true};
const AssignmentDialog::LinkKind kComplexLinks{"tbBfnKomplexZuordnung",
                                          "BfnID",
                                          "BfnKomplexID",
                                          "ORDER BY BfnKomplexID",
                                          1,
                                          false,
                                          false,
                                          true};

QLabel *label(QWidget *parent, const char *name, const QString &text, bool bold)
{
    // The parent owns the label, so nobody has to delete it.
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (bold) {
        QFont f = parent->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

FeatureGroupLinkDialog::FeatureGroupLinkDialog(const LinkKind &kind, QComboBox *list, QWidget *parent)
    : AssignmentDialog(kind, list, parent)
{
    // Set in the shared constructor because the derived ones build their labels afterwards, and
    // label() copies the parent's font for the bold ones.
    setFont(QFont(QStringLiteral("Arial"), 8));
}

qint32 FeatureGroupLinkDialog::readContextID() const
{
    // The hand-over value is text; only a whole number names a feature.
    bool ok = false;
    // " 42 " gives 42, while "42a" and an empty text both give 0.
    const qint32 id = Navigation::gotoID().trimmed().toInt(&ok);
    return ok ? id : 0;
}

qint32 FeatureGroupLinkDialog::linkToShow() const
{
    return Navigation::gotoSubID();
}

qint32 FeatureGroupLinkDialog::rightsExcavation() const
{
    return featureExcavation();
}

bool FeatureGroupLinkDialog::noLinkAtAll()
{
    // A recordset that is not open counts as having no link; its row count is asked for only when
    // it is open.
    return !rs.isOpen() || rs.recordCount() < 1;
}

void FeatureGroupLinkDialog::afterContextWritten()
{
    // The hand-over value is shared between windows. Left in place, it would be taken as a jump
    // target by the next window that looks at it, as GroupWindow::Form_Activate does.
    Navigation::setGotoID(QString());
}

bool FeatureGroupLinkDialog::closedForMissingLink()
{
    // The message appears only outside UpdateModus, and only when rs is closed or stands on no
    // row. After true the dialog has been told to close, so the caller must do nothing more with
    // it.
    if (UpdateModus || (rs.isOpen() && !rs.isBOF() && !rs.isEOF()))
        return false;
    DialogService::msgBox(u("Leider nichts gefunden!"));
    close();
    return true;
}

void FeatureGroupLinkDialog::fillFrom(const QString &sql, const QVariantList &args)
{
    Navigation::fillComboWithRs(Navigation::executeSQL(sql, args), m_list, 1, false, true);
}

// --- building phase ----------------------------------------------------------

frmBaubezug::frmBaubezug(QWidget *parent)
    : FeatureGroupLinkDialog(kPhaseLinks, new QComboBox, parent)
{
    setObjectName(QStringLiteral("frmBaubezug"));
    // All measures in these constructors are in twips, 1440 to the inch, and Twips converts them.
    setFixedSize(Twips::size(5745, 2040));
    LabelBfnNr = label(this, "LabelBfnNr", QStringLiteral("Befund-Nr:"), true);
    LabelBfnNr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelBfnNr->setGeometry(Twips::rect(480, 120, 975, 255));
    LblBfnNr = label(this, "LblBfnNr", QString(), true);
    LblBfnNr->setGeometry(Twips::rect(1560, 150, 3000, 255));
    LabelBfnKomplex = label(this, "LabelBfnKomplex", QStringLiteral("Phase:"), false);
    LabelBfnKomplex->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelBfnKomplex->setGeometry(Twips::rect(0, 758, 1455, 255));
    // A second name for the combo box made in the constructor call, not a second box: whatever is
    // filled into m_list shows here.
    CBBfnBauID = m_list;
    CBBfnBauID->setObjectName(QStringLiteral("CBBfnBauID"));
    CBBfnBauID->setGeometry(Twips::rect(1560, 720, 3015, 330));
    placeButtons(2160, 1320, 3960, 0);
}

void frmBaubezug::fillLabels()
{
    LblBfnNr->setText(Navigation::bfnNrSuchen(QString::number(contextID()), 2));
    // repaint draws the number at once instead of waiting for the event loop.
    LblBfnNr->repaint();
    // The term for a phase comes from Module1, so the text given in the constructor lasts only
    // until here.
    LabelBfnKomplex->setText(Module1::ncNamePhase());
}

void frmBaubezug::fillChoiceList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillDCBfnBauID()"));
    // The phases of the feature's own excavation, whichever is current.
    scope.step([&] {
        // The join through tbBefund finds the excavation from the feature's id, so only that id
        // needs binding. A feature that does not exist gives an empty list.
        fillFrom(QStringLiteral("SELECT BauPhaseID, Bezeichnung AS Name FROM tbBauphase, tbBefund "
                                "WHERE BauPhaseAsg = tbBefund.BfnAsgnr AND tbBefund.BfnID = ? "
                                "AND BauPhaseID <> 0 ORDER BY tbBauphase.Sort1, "
                                "tbBauphase.Sort2, tbBauphase.Sort3, BauPhaseID"),
                 QVariantList{contextID()});
    });
}

QString frmBaubezug::missingChoiceText() const
{
    return QStringLiteral("Bitte erst eine ") + Module1::ncNamePhase() +
           u(" wählen.\r\nDrücken Sie OK, um es zu wiederholen.\r\n"
             "Drücken Sie Abbrechen, um das Fenster zu schliessen.");
}

QString frmBaubezug::deleteText() const
{
    return u("Möchten Sie den Bezug zu der ") + Module1::ncNamePhase() + u(" löschen? ");
}

void frmBaubezug::Form_Activate()
{
    // The caption is of no use on a dialog that is already closing.
    if (closedForMissingLink())
        return;
    setWindowTitle(windowTitle() + featureCaptionTail());
}

// --- feature complex ---------------------------------------------------------

frmBfnKompZu::frmBfnKompZu(QWidget *parent)
    : FeatureGroupLinkDialog(kComplexLinks, new QComboBox, parent)
{
    setObjectName(QStringLiteral("frmBfnKompZu"));
    setFixedSize(Twips::size(5685, 2295));
    LabelBfnNr0 = label(this, "LabelBfnNr(0)", QStringLiteral("Befund-Nr.:"), true);
    LabelBfnNr0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelBfnNr0->setGeometry(Twips::rect(480, 210, 1095, 255));
    lblBfnNr = label(this, "lblBfnNr", QString(), true);
    lblBfnNr->setGeometry(Twips::rect(1680, 240, 3000, 255));
    LabelBfnKomplex = label(this, "LabelBfnKomplex", QStringLiteral("BefundKomplex-Nr:"), false);
    LabelBfnKomplex->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelBfnKomplex->setGeometry(Twips::rect(120, 878, 1455, 255));
    CBBfnKompID = m_list;
    CBBfnKompID->setObjectName(QStringLiteral("CBBfnKompID"));
    CBBfnKompID->setGeometry(Twips::rect(1680, 840, 3735, 330));
    placeButtons(3000, 1560, 360, 1320);
}

void frmBfnKompZu::fillLabels()
{
    lblBfnNr->setText(Navigation::bfnNrSuchen(QString::number(contextID()), 2));
    lblBfnNr->repaint();
    LabelBfnKomplex->setText(Module1::ncNameKomplex());
}

void frmBfnKompZu::fillChoiceList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillDCBfnKomID()"));
    scope.step([&] {
        // Both queries deliver the complex's id first and its number second, so the list is filled
        // the same way in either mode.
        if (Module1::isExtendedMode()) {
            // Complexes reach a feature through its trenches; one assigned
            // to two of them is listed for each.
            fillFrom(QStringLiteral(
                         "SELECT BfnKomplexID, BfnKomplexNr FROM tbBfnKomplex, "
                         "tbSchnittZuordnung, tbSchnittKomplexZO WHERE tbSchnittZuordnung.BfnID "
                         "= ? AND tbSchnittZuordnung.SchnittID = tbSchnittKomplexZO.SchnittID "
                         "AND tbBfnKomplex.BfnKomplexID = tbSchnittKomplexZO.KomplexID AND "
                         "tbBfnKomplex.BfnKomplexID <> 0 ORDER BY tbBfnKomplex.Sort1, "
                         "tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, BfnKomplexNr"),
                     QVariantList{contextID()});
            // This leaves only the lambda, not the method; it keeps the second query from
            // replacing the list just filled.
            return;
        }
        // The complexes of the feature's own excavation: a feature is never
        // linked to another excavation's complex.
        fillFrom(QStringLiteral("SELECT BfnKomplexID, BfnKomplexNr FROM tbBfnKomplex, tbBefund "
                                "WHERE BfnKomplexAsg = tbBefund.BfnAsgnr AND tbBefund.BfnID = ? "
                                "AND BfnKomplexID <> 0 ORDER BY tbBfnKomplex.Sort1, "
                                "tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, BfnKomplexNr"),
                 QVariantList{contextID()});
    });
}

bool frmBfnKompZu::leseDaten()
{
    // With no complex to offer in extended mode, the record is not read at all. This needs the
    // list to be filled beforehand; Form_Activate makes the same test, tells the user and closes
    // the dialog.
    if (Module1::isExtendedMode() && m_list->count() == 0)
        return false;
    return FeatureGroupLinkDialog::leseDaten();
}

QString frmBfnKompZu::missingChoiceText() const
{
    return QStringLiteral("Sie haben keine(n) ") + Module1::ncNameKomplex() +
           u(" gewählt.\r\nDrücken Sie OK, um einen zu wählen.\r\n"
             "Drücken Sie Abbrechen, um das Fenster zu schliessen.");
}

QString frmBfnKompZu::deleteText() const
{
    return u("Möchten Sie den Bezug zu diesem/dieser ") + Module1::ncNameKomplex() + u(" löschen?");
}

void frmBfnKompZu::Form_Activate()
{
    // Tested before closedForMissingLink, whose general "nothing found" message would hide the
    // real cause, namely that no trench of the feature leads to a complex.
    if (Module1::isExtendedMode() && m_list->count() == 0) {
        DialogService::msgBox(
            u("Es wurden Verküpfungen gelöscht. Stellen Sie diese erst wieder her."));
        close();
        return;
    }
    if (closedForMissingLink())
        return;
    setWindowTitle(windowTitle() + featureCaptionTail());
}

#include "moc_FeatureGroupLinks.cpp"
