#pragma once

#include <QHash>
#include <QRect>
#include <QString>

#include <functional>

// The finds window's resize layout as a pure function: from the window's
// outer size (twips), the key of the chosen mode tab and the controls'
// current places (twips, each relative to its container) to the new places
// of the controls it moves, the controls it shows or hides, and the fixed
// tab width of the material strip.
namespace FndLayout {

struct Places
{
    QHash<QString, QRect> rects;
    QHash<QString, bool> visible;
    // The fixed width of every material tab; -1 when the layout leaves it.
    int tabWidth = -1;
};

// The designed places of every control the layout reads or moves.
const QHash<QString, QRect> &designed();

// W, H: outer size of the window; key: the key of the selected mode tab;
// cmdWAVisible: whether the "..." button beside the sub-material is shown;
// isLVX: the customer variant; right24 is asked only in that variant.
// current: the controls' places now (designed() for a first call). Sizes
// that would fall below zero become 0; units round half to even. In the
// customer variant the store-location column is at least as wide as its
// caption and the switches beside it need (their current widths), so that
// none covers another where this platform's font makes them wider than
// designed; in the evaluation the two dating choosers reach to m before the
// year captions.
Places layout(int W, int H, const QString &key, bool cmdWAVisible, bool isLVX,
              const std::function<bool()> &right24, const QHash<QString, QRect> &current);

} // namespace FndLayout
