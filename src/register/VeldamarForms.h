#pragma once

#include <QString>

class FieldValue;

// The value forms of the Veldamar backup: how a column's value becomes the
// text of an attribute or element.
namespace VeldamarForms {

// A record without a reference of a kind names this one.
inline const QString kNilGuid = QStringLiteral("00000000-0000-0000-0000-000000000000");

// The value's text without "{" and "}"; letter case and hyphens stay. Null
// cannot become a text (SedimoError 94).
QString guid(const FieldValue &v);
// Like guid, but Null and the empty text give the nil GUID; with zeroIsEmpty
// so does 0 (a reference to the placeholder id 0).
QString guidOrNil(const FieldValue &v, bool zeroIsEmpty = false);
// The value as text; Null gives the empty text.
QString text(const FieldValue &v);
// The value as text, with no substitute: Null is an error (SedimoError 94).
QString asIs(const FieldValue &v);
// "yyyy-MM-dd" of a date value or of the stored text "yyyy-MM-dd[ hh:mm:ss]";
// Null gives nullText. Another text is a type error (13).
QString date(const FieldValue &v, const QString &nullText = QStringLiteral("1900-01-01"));
// "yyyy-MM-ddThh:mm:ss.000" on the 24-hour clock, no time zone; Null gives
// 1900-01-01T00:00:00.000.
QString timestamp(const FieldValue &v);
// A new identifier in the 36-character form (no braces).
QString newId();

} // namespace VeldamarForms
