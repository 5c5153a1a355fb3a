#pragma once

#include <QtGlobal>

// The burial sheet of a feature. Not part of this build yet: opening it
// tells the user so.
class frmBestattung
{
public:
    static void ShowBestattung(qint32 BestBfnID, qint32 BestAsgNr);
};
