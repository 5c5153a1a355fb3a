#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class ReportContext;

// The pictures of the sources linked to a record, written into a catalogue
// entry: the source list, then the thumbnails two to a row, each row
// followed by the file names at 8 points and an empty line.
class ThumbWriter
{
public:
    explicit ThumbWriter(ReportContext &context) : m_ctx(context) {}

    // The categories of a filter list: {} for "none" (first element 0),
    // {-1} for all, else the ids. Blank elements (a trailing ";") are left
    // out; any other element that is no whole number is a type mismatch
    // (SedimoError 13), so no text of the list ever reaches a statement.
    static QList<qint32> categories(const QStringList &filter);
    // A catalogue's category list ("12;15", "-1;", "" for none) as the filter
    // to pass on; empty when it shows no thumbnails. The same errors.
    static QStringList thumbnailFilter(const QString &list);

    // uid: the linked record (with nurQuelle the source itself); bezugId:
    // the link kind (391 feature, 392 find group, 395 single find). rows:
    // the source list in its row form and no pictures.
    void drawThumbsToRTF(qint32 uid, qint32 bezugId, const QStringList &sFilterA,
                         bool nurQuelle = false, bool rows = false);

    // Puts the picture file at the caret at its own size, its bytes
    // unchanged (JPEG and PNG); false when the file is no such picture.
    // The clipboard is never touched.
    bool insertPicture(const QString &path);

private:
    ReportContext &m_ctx;
};
