#pragma once

#include <QStringList>

class Connection;

// The drawing attributes of the shapes for the map's group mode: one row
// per shape in tbShapesAttributes, in the colours of the first shown group
// it belongs to, grey otherwise. The rows are this session's own: each
// connection keeps them in a temporary table of that name, which hides the
// stored one, so two users drawing different groups on one server do not
// draw with each other's colours.
namespace ShapeTagColors {

// The line and fill colour of a shape in none of the shown groups; the
// renderer leaves out rows with this line colour when no background is
// wanted.
constexpr qint32 kGreyLine = 13158600; // RGB(200, 200, 200)
constexpr qint32 kGreyFill = 14474460; // RGB(220, 220, 220)

// Rebuilds every row for the groups to show, tags in falling priority, each
// a group name or a LIKE pattern ("Gr%"), matched by the database's LIKE: a
// shape takes the colours of the first entry one of its groups matches
// (of the group first by name where the entry matches several), with
// lorder = (number of entries - 1 - index of that entry), and -1 in grey
// when it matches none; an inner contour takes its outer shape's row. A
// list of one empty entry leaves everything grey. The rows are written in
// one transaction on the connection (the program's when none is given); a
// failing statement is reported and the rebuild goes on.
void apply(const QStringList &tags, Connection *connection = nullptr);

} // namespace ShapeTagColors
