/*
 * Lets the user tick excavations in a modal list and turns the ticks into an SQL fragment for the
 * caller. getAsgString() drives the exchange: it fills the list, runs the dialog and then reads
 * m_result, which getAusgrabungen() has set in the meantime. setzeGrabungen() has to run before
 * the dialog is shown, since the constructor leaves the list empty. The ids are read back from the
 * hidden second column, so the column order of the queries and IdColumn must stay in step.
 */
#include "search/frmGetAsg.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {

constexpr int IdColumn = 1;

// Reads the id from the cell's text; text that is no number gives 0, because toInt() returns 0
// when it fails.
qint32 rowID(const QTreeWidgetItem *item)
{
    return item->text(IdColumn).trimmed().toInt();
}

} // namespace

frmGetAsg::frmGetAsg(QWidget *parent)
    // A fixed tool window: a title and a close box, outside the task bar.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmGetAsg"));
    setWindowTitle(QStringLiteral("Maßnahmen wählen"));
    setModal(true);
    lvAsgList = new ListView(this);
    lvAsgList->setObjectName(QStringLiteral("lvAsgList"));
    lvAsgList->setGeometry(Twips::rect(120, 120, 5595, 6720));
    lvAsgList->setRootIsDecorated(false);
    const char *captions[3] = {"Alle", "Keine", "Aktuelle"};
    for (int i = 0; i < 3; ++i) {
        btnAuswahl[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        btnAuswahl[i]->setObjectName(QStringLiteral("btnAuswahl(%1)").arg(i));
        // The three buttons start at 120, 1380 and 2640 twips. "Wählen" ends at 4575 + 1140 =
        // 5715, flush with the right edge of the list at 120 + 5595.
        btnAuswahl[i]->setGeometry(Twips::rect(120 + i * 1260, 6960, 1140, 375));
        btnAuswahl[i]->setAutoDefault(false);
        connect(btnAuswahl[i], &QPushButton::clicked, this, [this, i] { btnAuswahl_Click(i); });
    }
    btnSelect = new QPushButton(QStringLiteral("Wählen"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setGeometry(Twips::rect(4575, 6960, 1140, 375));
    btnSelect->setAutoDefault(false);
    connect(btnSelect, &QPushButton::clicked, this, [this] { getAusgrabungen(); });
    Twips::fitCaptions(this);
    setFixedSize(Twips::size(5955, 7455));
}

QString frmGetAsg::getAsgString()
{
    ErrPtnr::Scope scope(QStringLiteral("frmGetAsg"),
                         QStringLiteral("Public Function getAsgString() As String"));
    QString out;
    scope.step([&] {
        // The dialog lives for this step alone, so its result is copied to out before it is
        // destroyed.
        frmGetAsg dialog;
        dialog.m_result.clear();
        dialog.setzeGrabungen();
        DialogService::instance().exec(&dialog);
        out = dialog.m_result;
    });
    return out;
}

void frmGetAsg::setzeGrabungen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub setzeGrabungen()"));
    Recordset rs;
    scope.step([&] {
        // The administrator, or anyone while user rights are not in use, gets the whole table.
        // Others get the excavations for which tbUserRights holds a row of theirs with RightValue
        // -10; without such a row the list stays empty.
        if (Navigation::aktUserID() == Module1::AdministratorID || !Module1::useUserRights())
            rs = Navigation::executeSQL(
                QStringLiteral("SELECT AsgTxt, AsgID FROM tbAusgrab ORDER BY AsgTxt"));
        else
            rs = Navigation::executeSQL(
                QStringLiteral("SELECT tbAusgrab.AsgTxt, tbAusgrab.AsgID FROM tbAusgrab INNER "
                               "JOIN tbUserRights ON tbAusgrab.AsgID = tbUserRights.UserRight "
                               "WHERE tbUserRights.UserID = ? AND tbUserRights.RightValue = -10 "
                               "ORDER BY tbAusgrab.AsgTxt"),
                QVariantList{Navigation::aktUserID()});
    });
    if (scope.left() || !rs.isOpen())
        return;
    // Rows 0 and 1 follow the select list, text first and id second, which puts the id into the
    // column that IdColumn names.
    mHelper::ValueTable headers;
    headers.resize(0, 2, 0, 1);
    headers.at(0, 0) = FieldValue(Module1::ncAusgrabungsbezeichnung());
    headers.at(0, 1) = FieldValue(10000);
    headers.at(1, 0) = FieldValue(QStringLiteral("AsgID"));
    headers.at(1, 1) = FieldValue(1);
    headers.at(2, 0) = FieldValue(QString());
    headers.at(2, 1) = FieldValue(0);
    scope.step([&] {
        Navigation::fillListWithRsOH(rs, lvAsgList, headers, 0, QString(), false, true, false, 0,
                                     true, true);
        // The id column stays out of sight; rows are read back by it.
        lvAsgList->setColumnHidden(IdColumn, true);
        for (int i = 0; i < lvAsgList->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = lvAsgList->topLevelItem(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only for an item that has a check state, so the state is set
            // even though it is unticked.
            item->setCheckState(0, Qt::Unchecked);
        }
    });
}

// Sets the tick of each row afresh, so earlier ticks are lost: index 0 ticks all rows, 1 none, and
// 2 just the current excavation. If that one is not listed, index 2 leaves nothing ticked.
void frmGetAsg::btnAuswahl_Click(int index)
{
    const qint32 current = Navigation::aktAsgID();
    for (int i = 0; i < lvAsgList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvAsgList->topLevelItem(i);
        const bool on = index == 0 || (index == 2 && rowID(item) == current);
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

bool frmGetAsg::getAusgrabungen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function getAusgrabungen() As Boolean"));
    bool built = false;
    scope.step([&] {
        QString ids;
        qint32 ticked = 0;
        for (int i = 0; i < lvAsgList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = lvAsgList->topLevelItem(i);
            if (item->checkState(0) != Qt::Checked)
                continue;
            ids += QStringLiteral(", ") + QString::number(rowID(item));
            ++ticked;
        }
        if (ids.isEmpty()) {
            m_result.clear();
            // Leaves the step, not the function: the dialog is still accepted below, with an empty
            // result.
            return;
        }
        // ids begins with a comma: rows 3 and 7 give ", 3, 7", and mid(1) drops that comma,
        // leaving "IN ( 3, 7)".
        m_result = QStringLiteral("AND TbAusgrab.AsgID IN (") + ids.mid(1) + QStringLiteral(")");
        built = true;
        // The count covers the whole table, not the list: a user who sees 5 of 20 excavations and
        // ticks all 5 still gets the id list. The comparison comes before the limit, so 1200 ticks
        // out of 1200 pass.
        const qint64 all = Navigation::getSQLResult(QStringLiteral("COUNT(AsgID)"),
                                                    QStringLiteral("tbAusgrab"), QString())
                               .toLongLong();
        if (ticked == all) {
            m_result = QStringLiteral("AND tbAusgrab.AsgID <> 0 ");
        } else if (ticked > MaxSingle) {
            // With 1003 ticks the message asks for 3 to be unticked; exactly 1000 are still
            // accepted.
            DialogService::msgBox(
                QStringLiteral("Es können maximal ") + QString::number(MaxSingle) +
                    QStringLiteral(" einzelne Maßnahmen ausgewählt werden.\r\n"
                                   "Sie haben allerdings ") +
                    QString::number(ticked) + QStringLiteral(" gewählt. \r\nSie müssen ") +
                    QString::number(ticked - MaxSingle) +
                    QStringLiteral(" abwählen oder alle auswählen."),
                MsgStyle::OKOnly | MsgStyle::Exclamation,
                QStringLiteral("Maximale Anzahl überschritten"), this);
            m_result.clear();
            built = false;
        }
    });
    accept();
    return built;
}

#include "moc_frmGetAsg.cpp"
