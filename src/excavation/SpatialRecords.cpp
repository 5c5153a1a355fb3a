/*
 * Asks about a changed number, turns Ctrl key presses into record actions, and deletes a record
 * together with the rows that depend on it. The RecordForm overload of previewRecordKeys picks the
 * save action and leaves the key checks to the general one. deleteRecord works on the database
 * alone and touches no window; showAfterDeletion then brings the form's recordset and buttons back
 * in line, and needs the position the row had before it was deleted.
 */
#include "SpatialRecords.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace SpatialRecords {

bool renameConfirmed()
{
    return renameConfirmed(QString::fromUtf8("Sie haben die Bezeichnung geändert."),
                           QString::fromUtf8("Änderung Bezeichnung"));
}

bool renameConfirmed(const QString &changed, const QString &title)
{
    const int answer = DialogService::msgBox(
        changed +
            QString::fromUtf8(
                "\r\nWenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn Sie einen neuen \r\n"
                "Datensatz anlegen wollen, klicken Sie auf 'Abbrechen' und klicken Sie auf \r\n"
                "die Schaltfläche 'neuen Datensatz anlegen'"),
        MsgStyle::OKCancel | MsgStyle::Information, title);
    // Cancel and any other way out of the box count as no, so a rename needs an explicit OK.
    return answer == MsgResult::OK;
}

bool previewRecordKeys(QKeyEvent *event, const QPushButton &btnAdd,
                       const std::function<void()> &save, const std::function<void()> &add)
{
    if (event->type() != QEvent::KeyPress || !(event->modifiers() & Qt::ControlModifier))
        return false;
    // Ctrl+A comes before the btnAdd check, so selecting text still works while adding is
    // disabled. With the focus in another kind of widget the key is left unused.
    if (event->key() == Qt::Key_A) {
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            line->selectAll();
            return true;
        }
        if (auto *text = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget())) {
            text->selectAll();
            return true;
        }
        return false;
    }
    if (!btnAdd.isEnabled())
        return false;
    if (event->key() == Qt::Key_N) {
        add();
        return true;
    }
    if (event->key() == Qt::Key_S) {
        save();
        return true;
    }
    return false;
}

bool previewRecordKeys(QKeyEvent *event, RecordForm &form,
                       const std::function<void()> &saveChanges)
{
    return previewRecordKeys(
        event, *form.btnAdd,
        [&] {
            if (form.isAdding())
                form.btnAktualisieren_Click();
            else
                saveChanges();
        },
        [&] { form.btnAdd_Click(); });
}

bool deleteRecord(ErrPtnr::Scope &scope, const QString &table, const QString &idColumn, qint32 id,
                  const QString &guid, const QString &label, const QStringList &looseRows,
                  const QList<int> &shapeKinds)
{
    // Set only after the commit: a statement that fails leaves the step earlier, and the caller
    // gets false.
    bool deleted = false;
    scope.step([&] {
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        for (const QString &sql : looseRows)
            c.execute(sql, {id});
        // Table and column names cannot be bound, so they are spliced into the text; only the id
        // is a parameter.
        c.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + idColumn +
                      QStringLiteral(" = ?"),
                  {id});
        mDBHelper::writeDeleteProtocol(table, id, 0, guid, label, QStringLiteral("-"), 0);
        if (!shapeKinds.isEmpty() && Module1::existsShapes()) {
            QStringList kinds;
            for (int k : shapeKinds)
                kinds << QString::number(k);
            // With shape kinds 3 and 4 this becomes "ShapeBezID = ? AND ShapeArt IN (3, 4)". Both
            // statements below share it, each binding the id once.
            const QString which = QStringLiteral("ShapeBezID = ? AND ShapeArt IN (") +
                                  kinds.join(QStringLiteral(", ")) + QLatin1Char(')');
            // The vertices go first because they are found through their tbShapes rows; once those
            // were gone, the subselect would match nothing and the vertices would stay behind.
            c.execute(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE ShapeID IN (SELECT "
                                     "ShapeID FROM tbShapes WHERE ") +
                          which + QLatin1Char(')'),
                      {id});
            c.execute(QStringLiteral("DELETE FROM tbShapes WHERE ") + which, {id});
        }
        mHelper::writeProtokoll(table, id, label, QString::fromUtf8("gelöscht"));
        tx.commit();
        deleted = true;
    });
    return deleted;
}

bool showAfterDeletion(ErrPtnr::Scope &scope, RecordForm &form, long position)
{
    Recordset &rs = form.rs;
    scope.step([&] { rs.requery(); });
    // A recordset that is no longer open is treated like an empty one: the window closes.
    if (!rs.isOpen() || rs.recordCount() <= 0) {
        for (QPushButton *b :
             {form.btnDelete, form.btnAnfang, form.btnZurueck, form.btnVor, form.btnEnde})
            b->setEnabled(false);
        form.unloadForm();
        return false;
    }
    scope.step([&] {
        // Positions count from 1 and are clamped to the rows left. Deleting row 5 of 8 shows row
        // 4; deleting row 1 gives 0, raised to 1; position 9 with 3 rows left ends at 3.
        rs.setAbsolutePosition(qMax(1L, qMin(position - 1, rs.recordCount())));
        Navigation::enableNaviButtons(form);
        Navigation::showCountRs(rs, 0);
        Navigation::setStatusText(1, QStringLiteral("Datensatz wurde gelöscht "));
    });
    return true;
}

} // namespace SpatialRecords
