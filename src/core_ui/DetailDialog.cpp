/*
 * Gives record dialogs a shared kind list, a button row and one way of closing. makeKindList and
 * placeButtons create widgets that the other methods use without a check, so they have to run
 * first. resetButtons and enterShowingMode switch the same controls between two states.
 * btnCancel_Click and, after its navigation, btnAdd_Click use close(), which for a visible QDialog
 * leads to reject, where the unload is asked for and the navigation context cleared.
 */
#include "core_ui/DetailDialog.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Twips.h"

#include <QPointer>
#include <QPushButton>

DetailDialog::DetailDialog(QWidget *parent) : RecordDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

DetailDialog::~DetailDialog() = default;

DataCombo *DetailDialog::makeKindList(const char *name, int left, int top, int width,
                                      QString &chosen)
{
    m_kinds = new DataCombo(this);
    m_kinds->setObjectName(QLatin1String(name));
    m_kinds->setGeometry(Twips::rect(left, top, width, 315));
    // chosen is captured by reference and written at each Change, so it has to live as long as the
    // list does. It becomes "" when the new text matches no row.
    connect(m_kinds, &DataCombo::Change, this, [this, &chosen] { chosen = m_kinds->boundText(); });
    return m_kinds;
}

void DetailDialog::fillKinds(qint32 typeNr)
{
    // The row with AuswahlID 0 is fetched whatever the type number, because showKind falls back on
    // it. The fill leaves no row chosen, so showKind has to come after it.
    m_kinds->setRowSource(
        Navigation::executeSQL(
            QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE "
                           "(AuswahlTypNr = ?) OR AuswahlID = 0 ORDER BY Sortierung, "
                           "AuswahlKategorie;"),
            QVariantList{typeNr}),
        QStringLiteral("AuswahlKategorie"), QStringLiteral("AuswahlID"));
}

void DetailDialog::showKind(const FieldValue &kind)
{
    // An empty kind chooses the row bound to 0, a kind of 12 the row bound to 12.
    m_kinds->setBoundText(Navigation::isEmptyValue(kind) ? QStringLiteral("0")
                                                         : QString::number(kind.toLong()));
}

bool DetailDialog::kindChosen(const QString &noun)
{
    if (m_kinds->isMatched() && !m_kinds->text().isEmpty())
        return true;
    const int answer = DialogService::msgBox(
        QStringLiteral("Sie haben keine ") + noun +
            QStringLiteral(" gewählt.\r\nDrücken Sie OK, um eine zu wählen.\r\nDrücken Sie "
                           "Abbrechen, um das Fenster zu schliessen."),
        MsgStyle::OKCancel | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
    // OK leaves the dialog open for a choice. Otherwise UpdateModus decides between btnAdd_Click,
    // which navigates before it closes, and closing at once. The result is false either way, and
    // the dialog may already be closed when the caller gets it.
    if (answer != MsgResult::OK) {
        if (UpdateModus)
            btnAdd_Click();
        else
            btnCancel_Click();
    }
    return false;
}

void DetailDialog::placeButtons(const ButtonRow &row)
{
    btnAusKarte = new QPushButton(QStringLiteral("von Karte"), this);
    btnAusKarte->setObjectName(QStringLiteral("btnAusKarte"));
    btnAusKarte->setAutoDefault(false);
    btnAusKarte->setGeometry(Twips::rect(row.mapLeft, row.top, 1215, 375));
    connect(btnAusKarte, &QPushButton::clicked, this, [this] { btnAusKarte_Click(); });

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });

    btnDelete->setGeometry(Twips::rect(row.deleteLeft, row.top, 735, 375));
    btnAktualisieren->setGeometry(Twips::rect(row.okLeft, row.top, row.wideWidth, 375));
    btnAdd->setGeometry(Twips::rect(row.addLeft, row.top, row.wideWidth, 375));
    // btnCancel lies exactly on btnAdd: resetButtons hides it, and enterShowingMode shows it while
    // hiding btnAdd.
    btnCancel->setGeometry(Twips::rect(row.addLeft, row.top, row.wideWidth, 375));
    for (QPushButton *b : {btnAnfang, btnZurueck, btnVor, btnEnde}) {
        b->setGeometry(Twips::rect(row.moveLeft, row.top, 615, 375));
        b->setVisible(false);
    }
}

void DetailDialog::resetButtons()
{
    btnDelete->setEnabled(false);
    btnCancel->setVisible(false);
    m_kinds->setEnabled(true);
}

void DetailDialog::enterShowingMode()
{
    btnAktualisieren->setVisible(true);
    btnAdd->setVisible(false);
    btnDelete->setEnabled(true);
    btnCancel->setVisible(true);
    m_kinds->setEnabled(false);
}

QString DetailDialog::addQuestion() const
{
    return Navigation::defaultDeleteQuestion();
}

void DetailDialog::btnAdd_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_Click()"));
    QPointer<DetailDialog> alive(this);
    scope.step(
        [&] { Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this, nullptr, addQuestion()); });
    // alive is tested first, since no member may be read once the dialog is destroyed. A row still
    // being added keeps the dialog open.
    if (!alive || !rs.isOpen() || isAdding())
        return;
    if (!unLoaded && isVisible())
        close();
}

void DetailDialog::btnCancel_Click()
{
    close();
}

void DetailDialog::reject()
{
    if (unLoaded) {
        QDialog::reject();
        return;
    }
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Unload(Cancel As Integer)"));
    if (!unloadRequested())
        return;
    // The context goes only when the dialog really goes: kept open with its
    // new row pending, the dialog still stores it under its record.
    Navigation::setGotoID(QString());
    Navigation::setGotoNew(false);
    clearContext();
    UpdateModus = false;
    // Set before QDialog::reject, so that a slot on its signals which closes the dialog again
    // takes the short path at the top and does not ask unloadRequested a second time.
    unLoaded = true;
    QDialog::reject();
}

#include "moc_DetailDialog.cpp"
