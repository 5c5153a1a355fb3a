#include "frmQuelle.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_textquery.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/Module1_windows.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The plain combo's index is a 16-bit number; a longer list goes into the
// bound combo.
constexpr long QuelleMaxComboEntries = 32767;

void quelleNotFound()
{
    DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
}

} // namespace

void frmQuelle::wireGoto()
{
    connect(btnGehZu, &QPushButton::clicked, this, [this] { btnGehZu_Click(); });
    btnGehZu->installEventFilter(this);
    AutoCompleteComboBoxModule::attachTypeAhead(CBQuGeheZu);
    connect(DCQuelleNr, &DataCombo::Change, this,
            [this] { selQuelleID = DCQuelleNr->boundText(); });
    DCQuelleNr->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(LVKatFilter)}) {
        auto *list = static_cast<ListView *>(w);
        list->setRootIsDecorated(false);
    }
}

bool frmQuelle::gotoComboEvent(QObject *watched, QEvent *event)
{
    if (watched == btnGehZu && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        showKatFilter();
        return true;
    }
    if (watched == DCQuelleNr && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete empties the choice; "gehe zu" then finds nothing.
        selQuelleID = QStringLiteral("0");
        DCQuelleNr->setText(QString());
        selQuelleID = QStringLiteral("0");
        return true;
    }
    return false;
}

void frmQuelle::fillQuellSearch(const QString &fStr)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillQuellSearch(fStr As String)"));
    scope.step([&] {
        if (!ID_Rs.isOpen())
            return;
        // A second cursor: the window's own position does not move.
        Recordset clone = ID_Rs.clone();
        clone.setFilter(fStr);
        if (clone.recordCount() > QuelleMaxComboEntries) {
            m_gotoClone = clone;
            DCQuelleNr->setRowSource(clone, QStringLiteral("BezName"), QStringLiteral("QuelleID"));
            DCQuelleNr->setVisible(true);
            DCQuelleNr->raise();
            CBQuGeheZu->setVisible(false);
            useDataCombo = true;
            return;
        }
        m_gotoClone = Recordset();
        DCQuelleNr->clearRows();
        Navigation::fillComboWithRs(clone, CBQuGeheZu, 1, false, true, false);
        CBQuGeheZu->setVisible(true);
        CBQuGeheZu->raise();
        DCQuelleNr->setVisible(false);
        useDataCombo = false;
    });
}

void frmQuelle::suchQuellNr(qint32 sQuellID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub suchQuellNr(sQuellID As Long)"));
    if (Navigation::isEmptyValue(FieldValue(sQuellID))) {
        DialogService::msgBox(QStringLiteral("Bitte erst den Namen eingeben!"));
        return;
    }
    if (!ID_Rs.isOpen())
        return;
    bool found = false;
    scope.step([&] {
        const QVariant mark = onRow(ID_Rs) ? ID_Rs.bookmark() : QVariant();
        // Only the source the list lands on is opened.
        ID_Rs.setMoveCompleteHandler({});
        try {
            if (ID_Rs.recordCount() > 0) {
                ID_Rs.moveFirst();
                found = ID_Rs.find(QStringLiteral("QuelleID = ") + QString::number(sQuellID));
            }
            if (!found && mark.isValid())
                ID_Rs.setBookmark(mark);
        } catch (...) {
            ID_Rs.setMoveCompleteHandler(
                [this](MoveReason reason) { onIdListMoved(reason); });
            throw;
        }
        ID_Rs.setMoveCompleteHandler([this](MoveReason reason) { onIdListMoved(reason); });
    });
    if (!found) {
        if (isFiltered)
            DialogService::msgBox(
                QStringLiteral("Die Auswahl ist gefiltert, bitte erst einmal schließen."));
        else if (isFndStQuelle)
            DialogService::msgBox(QStringLiteral("Es werden gerade die Quellen für die "
                                                 "Fundstelle angezeigt, bitte erst einmal "
                                                 "schließen."));
        else
            quelleNotFound();
        return;
    }
    scope.step([&] { onIdListMoved(MoveReason::Move); });
    scope.step([&] { FullName = getFullNameForQuellen(); });
    scope.step([&] { showPreview(FullName); });
    scope.step([&] { Navigation::enableNaviButtons(*this); });
    scope.step([&] { fillAllLists(); });
}

void frmQuelle::btnGehZu_Click()
{
    if (btnGehZu->text() == QLatin1String("OK")) {
        applyKatFilter();
        return;
    }
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnGehZu_Click()"));
    if (!checkChanged())
        return;
    bool searched = false;
    scope.step([&] {
        if (useDataCombo) {
            const bool matched = Module1::checkDataComboMatch(DCQuelleNr, selQuelleID);
            if (!Navigation::isEmptyValue(FieldValue(selQuelleID)) && matched) {
                suchQuellNr(selQuelleID.trimmed().toInt());
                searched = true;
            } else {
                quelleNotFound();
                DCQuelleNr->setText(QString());
            }
            return;
        }
        if (AutoCompleteComboBoxModule::selectMatchingEntry(CBQuGeheZu) < 0 ||
            CBQuGeheZu->currentIndex() < 0) {
            quelleNotFound();
            return;
        }
        suchQuellNr(Module1::nzLong(FieldValue::fromVariant(CBQuGeheZu->currentData())));
        searched = true;
    });
    if (searched && ID_Rs.isOpen())
        Navigation::showCountRs(ID_Rs, lastEditor());
}

void frmQuelle::fillKatFilter()
{
    mHelper::ValueTable headers;
    headers.resize(0, 2, 0, 1);
    headers.at(0, 0) = FieldValue(QStringLiteral("Kategorie-Filter"));
    headers.at(0, 1) = FieldValue(10000);
    headers.at(1, 0) = FieldValue(QStringLiteral("KatID"));
    headers.at(1, 1) = FieldValue(1);
    Navigation::fillListWithRsOH(
        Navigation::executeSQL(QStringLiteral(
            "SELECT AuswahlKategorie, AuswahlID FROM TbAuswahl WHERE (AuswahlTypNr = 6 AND "
            "AuswahlNr IS NULL) ORDER BY Sortierung, AuswahlKategorie;")),
        LVKatFilter, headers, 0, QString(), false, false, false, 0, true, true);
    for (int i = 0; i < LVKatFilter->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = LVKatFilter->topLevelItem(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
}

void frmQuelle::showKatFilter()
{
    LVKatFilter->setVisible(true);
    LVKatFilter->raise();
    btnGehZu->setText(QStringLiteral("OK"));
}

QString frmQuelle::katFilterOf(const QList<qint32> &ids)
{
    QStringList parts;
    for (qint32 id : ids)
        parts << QString::number(id);
    return mDBHelper::buildOrClause(QStringLiteral("QuellenKatID"), parts.join(QLatin1Char(',')));
}

void frmQuelle::applyKatFilter()
{
    QList<qint32> ids;
    for (int i = 0; i < LVKatFilter->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = LVKatFilter->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ids << item->text(1).trimmed().toInt();
    }
    // The ids are numbers read back from the list: the filter holds nothing
    // typed.
    fillQuellSearch(katFilterOf(ids));
    LVKatFilter->setVisible(false);
    btnGehZu->setText(QStringLiteral("gehe Zu"));
}
