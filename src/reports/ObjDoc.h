#pragma once

#include <QList>
#include <QString>

// The category choice of the object documentation of finds, as the category
// dialog answers it: "<category ids joined by ', '>;<insurance 1/0>;<owner
// 1/0>".
struct ObjDocChoice
{
    enum class Status {
        Ok,
        // No choice: the dialog was closed, or the text has fewer than three
        // fields. The run ends quietly.
        None,
        // An item of the category list is no whole number; refusedItem names
        // it. The run ends through the error reporter.
        Refused,
    };
    Status status = Status::None;
    QList<qint32> categories;
    bool versW = false;
    bool eigentuemer = false;
    QString refusedItem;

    static ObjDocChoice parse(const QString &text);
};
