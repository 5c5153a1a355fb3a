#pragma once

#include <QString>

// The centre point of a find spot that has none: the mean of its two or more
// corner points (after a corner was saved, a kind text with "Ecke") or of
// its outline points (any other kind). Both find-spot windows complete it
// with this one rule after their coordinate dialog saved a point.
namespace FindSpotCentre {

enum class Outcome {
    HadCentre,    // a centre point exists: nothing written
    TooFewPoints, // fewer than two source points: nothing written
    Stored,       // the centre point and its map point were stored
    Refused,      // the database refused the centre point: nothing stored
};

// Completes the centre point of find spot fndStID after a point of the kind
// text koordArt was saved. The mean is stored as the decimal of 15
// significant digits it has always been written with, together with the
// find spot's map point. A failure to read throws, naming source.
Outcome complete(qint32 fndStID, const QString &koordArt, const QString &source);

} // namespace FindSpotCentre
