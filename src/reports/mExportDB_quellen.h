#pragma once

#include <QString>

namespace mExportDB {

// The sources of one excavation (0: all) with their excavation and
// category: id, excavation, designation, category, description, origin,
// drive and folder as "Pfad", file name, size, last change, by excavation,
// sort keys and designation. A source whose excavation or category names
// no record is not listed.
QString quelleSql(qint32 asgId);

// The sources as a "|" text list of 16 columns (the records each is linked
// to in seven columns) or as an HTML page with a 17th column "Thumb" that
// shows each source's thumbnail, copied from the source archive into the
// folder "Bilder" beside the page. An empty fileName asks for the file and
// afterwards holds it (extension included); a given one is written
// silently under exactly that name, and not at all when there are no
// sources.
void QuelleToList(qint32 asgId, QString &fileName);
void QuelleToHTML(qint32 asgId, QString &fileName);

// The page's "Thumb" cell of a source file name: a picture "Bilder/<the
// thumbnail's name, percent-encoded>" with the escaped name as its
// alternative text; for a name too short to have a thumbnail, the escaped
// name alone.
QString quelleThumbCell(const QString &fileName);

} // namespace mExportDB
