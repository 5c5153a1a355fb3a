#pragma once

#include <QtGlobal>

class FieldValue;

// The run values of record navigation that start-up and the settings fill:
// the current excavation, find spot and user, and the colours of locked and
// editable input controls.
namespace Navigation {

// True for an unset value, Null, a date equal to zero (30.12.1899 00:00), the
// empty text, an object reference to nothing, a list without elements or with
// only empty elements, and a number or numeric text equal to 0 unless
// zeroCountsAsValue is set. The elements of a list are always tested with a
// zero counting as empty, also when zeroCountsAsValue is set.
bool isEmptyValue(const FieldValue &value, bool zeroCountsAsValue = false);

// tbAusgrab.AsgID of the current excavation.
qint32 aktAsgID();
void setAktAsgID(qint32 id);
// tbFundstellen.FndStID of the current find spot.
qint32 aktFndStID();
void setAktFndStID(qint32 id);
// tbUser.UserID of the signed-in user (1 is the first administrator).
qint32 aktUserID();
void setAktUserID(qint32 id);

// True once the start-up has finished its schema steps: from then on the
// program offers to correct the stored path of a source file not found.
bool askQuellPathFix();
void setAskQuellPathFix(bool value);

// Text and background of the input controls of a locked and of an editable
// record. A value with the top bit set names a system colour by its index.
qint32 lockedForeColor();
void setLockedForeColor(qint32 color);
qint32 lockedBackColor();
void setLockedBackColor(qint32 color);
qint32 unlockedForeColor();
void setUnlockedForeColor(qint32 color);
qint32 unlockedBackColor();
void setUnlockedBackColor(qint32 color);

// The window background system colour (index 5 with the top bit set), as
// the colours above and the settings hold it.
constexpr qint32 SysColorWindowBackground = qint32(0x80000005u);

} // namespace Navigation
