#pragma once

class QString;

// The window that owns the find-spot coordinate dialog: the find-spot
// window, or in the city variant that variant's window. The dialog calls
// back through this alone, so it never depends on which of the two opened
// it.
class IFindSpotMapOwner
{
public:
    virtual ~IFindSpotMapOwner() = default;

    // After a coordinate of kind text koordArt was saved: when the current
    // find spot has no centre point, the mean of its corners (a kind text
    // with "Ecke") or of its outline points, if there are two or more,
    // becomes one; then the coordinate list is filled again.
    virtual void CheckMP(const QString &koordArt) = 0;
    // Draws the current find spot's coordinates of that kind on the map
    // ("Linie": the outline points in their order as an open line);
    // eraseOnly only takes the drawing away.
    virtual void zeichneKoord(const QString &art, bool eraseOnly) = 0;
    // While set, the next press on the owner's map hands its point to the
    // dialog (and clears the mark).
    virtual bool gettingCoordinate() const = 0;
    virtual void setGettingCoordinate(bool on) = 0;
    // Reloads the map's list of centre points and fills the coordinate list
    // again.
    virtual void RefreshMapKoord() = 0;
    // Fills the coordinate list for the shown find spot.
    virtual void KoordinatenFuellen() = 0;
};
