#pragma once

#include "MusObjDoc.h"

#include <QImage>
#include <QString>

#include <functional>

class PrintSurface;

// The museum object documentation of a loan: page 1 with the object, its
// find, the chosen restoration texts and the loan's requirements, and the
// picture page of the object's find.
namespace mPrint {

// Draws page 1 from the top of the surface's current page, in 10 pt.
void drawMusObjPage(PrintSurface &s, const MusObjDoc::Page &page);

// The print run, job "Objektdokumentation". An empty text is asked for with
// the category dialog and the answer kept in it; an empty answer or a text
// with fewer than five fields ends the run quietly, a category that is no
// whole number through the error reporter, both before the print dialog.
// An unknown loan or object is said in a message; errors go to the error
// reporter as "mPrint" / "PrintMusObjDoc".
void PrintMusObjDoc(qint32 loanId, QString &text);

} // namespace mPrint
