/*
 * Passes the request for plain text on to RtfReader unchanged.
 */
#include "core_ui/RtfText.h"

#include "core_ui/RtfReader.h"

namespace RtfText {

QString toPlainText(const QByteArray &rtf)
{
    return RtfReader::toPlainText(rtf);
}

} // namespace RtfText
