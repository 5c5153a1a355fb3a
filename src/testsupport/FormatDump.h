#pragma once

#include <QString>

class QTextDocument;

// A document's formats as text, for comparing documents and for golden
// files: one line per paragraph with its twips and alignment, then its runs,
// each with its attributes:
//   li=2500 fi=-2500 ri=0 tx=2500 q=0 | [b,13]Fundkatalog[/][11]: [/]
// Attributes: b, i, u, the size in points, the font when it is not Arial,
// the colour when one is set; a picture is [pic png 120x90tw <bytes' md5>].
namespace FormatDump {

QString dump(const QTextDocument &document);

} // namespace FormatDump
