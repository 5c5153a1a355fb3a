#pragma once

#include <QString>
#include <QStringList>

// The readable text of the current criteria: the lines grouped under a
// heading per record kind, worded from the point of view of the kind
// searched (1 features ... 5 museum objects), after a leading sentence.
// Reads lines 0 to critCount - 1; no lines give the empty text. A kind
// outside 1-5 gives the bare " - " lines.
QString searchCriteriaDescription(const QStringList &critText, int critCount, int searchKind);
