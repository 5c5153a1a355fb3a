#pragma once

#include "core/FieldValue.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// A plain snapshot of the criteria controls of the global search window,
// keyed by the controls' objectNames ("DCAsgBFN", "txtKoordVonFnd(0)"). The
// window fills it from its controls before every collect run; the criteria
// builders read nothing else, so they run and are tested without a window.
// A control that was never set reads as empty, unticked or without a date.
struct SearchFormState
{
    // A data-bound lookup combo: its text, whether the text matches an entry
    // of its list, and the window's remembered bound value (the chosen
    // entry's id as text; "" or "0" when nothing is chosen).
    struct Lookup
    {
        QString text;
        bool matchesEntry = false;
        QString remembered;
    };

    // An entry of a keyed list of ticked rows, in tick order: the key, the
    // item, and whether the item is the entry's text rather than its id.
    struct KeyedEntry
    {
        QString key;
        QString item;
        bool byName = false;
    };

    QHash<QString, Lookup> lookups;
    QHash<QString, QString> texts;
    // Check boxes and option buttons.
    QHash<QString, bool> checks;
    // Date pickers; a missing or null date is a picker holding none.
    QHash<QString, QDate> dates;
    // Item data of the selected entry of a plain list combo (the exhibition
    // combo), beside its text in texts.
    QHash<QString, FieldValue> itemData;
    QHash<QString, QList<KeyedEntry>> keyedLists;

    // The ready list conditions of the list loaders ("" when no list is
    // loaded).
    QString BfnListSQL;
    QString FndGrpListSQL;
    QString efundListCondition;

    // 0, or the class id (100 ... 150) of the ticked material class.
    qint32 MaterialKlasse = 0;

    Lookup lookup(const QString &name) const { return lookups.value(name); }
    QString text(const QString &name) const { return texts.value(name); }
    bool checked(const QString &name) const { return checks.value(name, false); }
    QDate date(const QString &name) const { return dates.value(name); }
    FieldValue item(const QString &name) const { return itemData.value(name); }
    QList<KeyedEntry> keyedList(const QString &name) const { return keyedLists.value(name); }

    // Fills a lookup combo as a choice from its list leaves it.
    void choose(const QString &name, const QString &text, const QString &remembered)
    {
        lookups.insert(name, Lookup{text, true, remembered});
    }

    // The name of an indexed control: "txtKoordVonFnd" and 0 give
    // "txtKoordVonFnd(0)".
    static QString indexed(const QString &name, int index);
};
