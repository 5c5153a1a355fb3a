/*
 * Extends the shared group window with one text of its own, the position of a feature complex, and
 * supplies the wording for this kind of group. A static table names the database table, the
 * columns and the widgets, and the constructor hands it to the base class before building the
 * extra box. Three hooks tie that box to the column BfnKomplexLage of rs: one fills it from the
 * row, one writes it back and one empties it. The messages are put together around term().
 */
#include "frmBfnKomplex.h"

#include "SpatialWindow.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

const GroupTwin &frmBfnKomplex::twinTable()
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // every window. The values are matched by position: a new one must go where GroupTwin declares
    // its member.
    static const GroupTwin t{"frmBfnKomplex",
                             "tbBfnKomplex",
                             "BfnKomplexID",
                             "BfnKomplexAsg",
                             "BfnKomplexNr",
                             "txtBfnKomplexNr",
                             "BfnKomplexMemo",
                             "txtBfnMemo",
                             "CBBfnKGeheZu",
                             "Frame1",
                             "Frame2",
                             "tbBfnKomplexzuordnung",
                             "mnuGehezuQuelleBfnK",
                             3,
                             10,
                             393,
                             true,
                             QRect(240, 2610, 11295, 5655)};
    return t;
}

frmBfnKomplex::frmBfnKomplex(QWidget *parent) : GroupWindow(twinTable(), parent)
{
    SpatialWindow::label(Frame3, QStringLiteral("Label5"), QStringLiteral("Lage"), 240, 1320, 3000);
    txtBfnLage = new QPlainTextEdit(Frame3);
    txtBfnLage->setObjectName(QStringLiteral("txtBfnLage"));
    txtBfnLage->setGeometry(Twips::rect(240, 1560, 11295, 780));
    txtBfnLage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SpatialWindow::label(Frame3, QStringLiteral("Label3"), QStringLiteral("Beschreibung"), 240,
                         2370, 3000);
    // This runs for changes made by code too, so filling the box in showOwnFields also goes
    // through markChanged.
    connect(txtBfnLage, &QPlainTextEdit::textChanged, this, [this] {
        markChanged();
        mHelper::checkTextLengthU(txtBfnLage, QStringLiteral("Die Lage"), 4000, true);
    });
    Twips::fitCaptions(this);
}

QString frmBfnKomplex::term() const
{
    return Module1::ncNameKomplex();
}

QString frmBfnKomplex::missingIdMessage() const
{
    return QStringLiteral("Bitte erst eine(n) ") + term() + QStringLiteral(" angeben!");
}

QString frmBfnKomplex::boundMessage() const
{
    return QStringLiteral("Es stehen noch andere Daten mit dem/der ") + term() +
           QString::fromUtf8(" in Beziehung. Löschen Sie bitte erst die Bezüge!");
}

QString frmBfnKomplex::deleteQuestion() const
{
    return QString::fromUtf8("Möchten Sie diese(n) ") + term() + QString::fromUtf8(" löschen?");
}

QString frmBfnKomplex::changedTitle() const
{
    return term();
}

void frmBfnKomplex::showOwnFields()
{
    const FieldValue lage = rs.field(QStringLiteral("BfnKomplexLage"));
    // An empty column blanks the box; otherwise the position of the group shown before would
    // remain and could be saved into this one.
    txtBfnLage->setPlainText(Navigation::isEmptyValue(lage) ? QString() : lage.toString());
}

void frmBfnKomplex::writeOwnFields()
{
    mHelper::checkTextLengthU(txtBfnLage, QStringLiteral("Die Lage"), 4000, false);
    const QString lage = txtBfnLage->toPlainText();
    rs.setValue(QStringLiteral("BfnKomplexLage"),
                FieldValue(Navigation::isEmptyValue(FieldValue(lage)) ? QString() : lage));
}

void frmBfnKomplex::clearOwnFields()
{
    txtBfnLage->clear();
}

void frmBfnKomplex::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so that the width read from memoBox is the one its layout leaves
    // behind.
    GroupWindow::resizeEvent(event);
    // The position box is as wide as the description below it.
    txtBfnLage->resize(memoBox->width(), txtBfnLage->height());
}

#include "moc_frmBfnKomplex.cpp"
