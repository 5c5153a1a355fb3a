// The switches of the exchange window that outlive one run.
#include "frmImEx_state.h"

#include "core/ErrPtnr.h"

frmImEx::State::State()
{
    resetExportSwitches();
}

void frmImEx::State::resetExportSwitches()
{
    chkDate = false;
    dateBis = QDate::currentDate();
    chkBilder = false;
    for (int i = 0; i < kCategories; ++i)
        exportKat[std::size_t(i)] = categoryTickedAtLoad(i);
}

frmImEx::State &frmImEx::state()
{
    static State s;
    return s;
}

// Takes the leave count as it stands now, so the watch has to be made before the member's work and
// anew for each member; a kept one would go on reporting an old leave.
MemberLeaveWatch::MemberLeaveWatch() : m_leaves(ErrPtnr::leaveCount())
{
    frmImEx::state().stagingLeft = false;
}

bool MemberLeaveWatch::left() const
{
    return frmImEx::state().stagingLeft || ErrPtnr::leaveCount() != m_leaves;
}
