#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The hidden-data line that every page of the find-point registry carries in
// the second element of its content frame: the entry's code, its id and its
// source letter, each closed by ";", e.g.
//   HIDDENDATA" content="  1234,5;ID=17;Quelle=m;NEU
// The value starts 23 characters after the marker's first character and ends
// before the next line feed. The page comes from outside: a value that does
// not have this form gives nothing rather than a guess.
struct FuPuHiddenData
{
    QString code;   // the entry's code with its kind ("MKZ ", "DKZ ", "AKZ ")
    qint32 id = 0;  // the entry's id, above 0
    QString source; // the source letter ("m", "b", "o", or another)
    bool isNew = false; // the registry created the entry just now

    // The code as the excavations store it (asgMKZ holds 50 characters).
    static constexpr int MaxCodeLength = 50;

    // The entry the inner HTML names, or nothing: no marker, no line feed
    // after the value, a missing ";", an id that is not a positive whole
    // number, or a code that is empty, holds control characters or would
    // not fit asgMKZ with its kind.
    static std::optional<FuPuHiddenData> parse(const QString &innerHtml);

    // The code with the kind its source letter gives (compared with case):
    // "m" "MKZ ", "b" "DKZ ", "o" "AKZ "; any other letter adds nothing.
    static QString prefixed(const QString &code, const QString &source);
};
