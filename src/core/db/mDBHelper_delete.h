#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

// Removing everything recorded in one excavation, one record kind at a time.
// Each procedure takes the excavation id and a progress flag (with it, the
// progress window advances one step after each statement) and answers True
// when every one of its statements ran; False when a statement failed (it
// stops there) or anything else went wrong inside it.
namespace mDBHelper {

// Files of deleted sources waiting for the recycle bin: they are moved only
// once the deletion of their rows is final, so a rolled-back excavation
// keeps its files.
class PendingFileMoves
{
public:
    // showErrors: a failed move is shown to the user.
    void add(const QString &path, bool showErrors);
    bool isEmpty() const { return m_moves.isEmpty(); }
    // Moves every queued file to the recycle bin (no progress display, no
    // confirmation) and empties the queue.
    void moveAll();

private:
    struct Move
    {
        QString path;
        bool showErrors = false;
    };
    QList<Move> m_moves;
};

bool deleteEFundByAsg(qint32 AsgID, bool showProgress);
bool deleteFndGrpByAsg(qint32 AsgID, bool showProgress);
// Asks whether the source files go too (only when the excavation has
// sources). The files are queued in pending when one is given; without one
// they are moved at the end, after the source rows are gone.
bool deleteQuelleByAsg(qint32 AsgID, bool showProgress, PendingFileMoves *pending = nullptr);
bool deleteBefund(qint32 AsgID, bool showProgress);
bool deleteKomplex(qint32 AsgID, bool showProgress);
bool deletePhase(qint32 AsgID, bool showProgress);
bool deleteTagebuch(qint32 AsgID, bool showProgress);
bool deleteFotobuch(qint32 AsgID, bool showProgress);
bool deleteSchnittFlaeche(qint32 AsgID, bool showProgress);
bool deleteMitarbeiterZO(qint32 AsgID, bool showProgress);
bool deleteAsg(qint32 AsgID, bool showProgress);

// The whole excavation under the deletion progress window, then its shapes;
// asks nothing but the question about source files. Does nothing without
// user right 0. All of it is one transaction: a failing statement leaves
// nothing deleted (and says so); a stop by the user keeps what was deleted
// up to the stop, and the shapes.
void deleteMassnahmeSilent(qint32 AsgID);

// The same from the progress window on, without the right check: first
// (may be empty) runs inside the transaction before anything is deleted.
void runMassnahmeCascade(qint32 AsgID, const std::function<void()> &first);

} // namespace mDBHelper
