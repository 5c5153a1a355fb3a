#pragma once

#include "frmImEx.h"

#include <QDate>
#include <QString>
#include <array>

// What the exchange keeps for the rest of the program's run, outside the
// window object that each opening makes anew: the mode and switches the
// entry points set, the flags the runs report, and the export switches the
// member writer reads, mirrored from the open window (their load values
// while no window is open).
struct frmImEx::State
{
    static constexpr int kCategories = 14;

    qint32 exchangeMode = 0; // 0 excavation data, 1 burials, 2 find spots
    bool serverSync = false;
    bool restartNeeded = false;
    bool shown = false; // from loading the window until it is unloaded
    quint8 exportedCount = 0; // member files written by the export run
    bool longTextsRejected = false;
    bool keyConflictsRejected = false;
    // A member's bulk step was left in its error dialog: the run it belongs
    // to ends and takes back what it wrote (each run clears it before a
    // member).
    bool stagingLeft = false;
    // The folder of the chosen exchange file (the import folder during a
    // server synchronisation), with its closing "/"; the exchanged source
    // files lie in its "Quellenexport" subfolder (any letter case).
    QString sQuellExportPath;
    // A staged row older than the local one: 0 ask (only user 1 is asked;
    // each table's import sets it again), 1 keep the local row, 3 take the
    // staged row.
    qint32 overwrite = 0;

    // The export switches as the window shows them.
    bool chkDate = false;
    QDate dateBis;
    bool chkBilder = false;
    std::array<bool, kCategories> exportKat{};

    State();
    // The export switches back to the window's load states.
    void resetExportSwitches();
    // The load state of category box i: 0 to 9 ticked, 10 to 13 not.
    static bool categoryTickedAtLoad(int i) { return i <= 9; }
};

// A member's import watched for "leave": leaving any of its error dialogs,
// however deep (a bulk step, the table structure, one row's merge), ends
// the whole run, which then takes back what it wrote.
class MemberLeaveWatch
{
public:
    // Clears State::stagingLeft for the member.
    MemberLeaveWatch();
    bool left() const;

private:
    quint64 m_leaves;
};
