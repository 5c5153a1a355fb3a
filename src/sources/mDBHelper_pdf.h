#pragma once

#include <QString>
#include <QtGlobal>

namespace mDBHelper {

// Registers a file as a source of the current excavation (category
// quellenKatID, the description given, the designation the file name less
// its last four characters) and links it to the feature bfnID with link
// kind 391; then tells the user "<description> wurde als Quelle
// hinzugefügt.". True when the source and its link were written; a failure
// goes to the error reporter and gives False.
bool addPDFToQuellen(const QString &fileName, qint32 bfnID, const QString &description,
                     qint32 quellenKatID);

} // namespace mDBHelper
