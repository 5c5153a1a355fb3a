#pragma once

#include <QtGlobal>

class QComboBox;
class QKeyEvent;
class QString;

// Type-ahead for the drop-down combo boxes of the record windows: only texts
// that begin a list entry can be typed, and the entry is completed and chosen
// while the user types. The list is searched from the top for the first entry
// that begins with the text, without regard to case.
//
// The combo box must be editable (have an edit field); the caret position and
// the selection are those of its line edit. An entry's item data is its value
// of Qt::UserRole as a 32-bit number (an entry without one counts as 0).
namespace AutoCompleteComboBoxModule {

// The key-press handling. keyAscii is the typed character code (printable
// from 32, or a control code: 8 Backspace, 13 Enter, 27 Escape, 1..26 the
// Ctrl+letter shortcuts). Returns the code the key-press handler passes on:
// 0 swallows the key, 13 for Enter (the caller sees it), the code unchanged
// when anything goes wrong (no combo box, no edit field), so that the combo
// box handles the key itself.
//
// Printable: the text before the caret plus the character (with a
// selection), else the whole text plus the character, is looked up; a hit
// chooses that entry and selects the completed tail behind the typed part.
// Without a hit the text stays (the character is dropped) and the caret goes
// to the end; with freeText the text becomes the typed text and no entry is
// chosen. Backspace removes the selected tail or else the last character.
// Enter chooses the first entry that begins with the text.
qint16 autoCompleteKeyPress(QComboBox *combo, qint16 keyAscii, bool freeText);

// Chooses the first entry that begins with the edit text (its full text
// replaces the edit text). Returns its position, -1 when none matches (the
// choice stays as it was). Throws SedimoError 91 without a combo box.
qint32 selectMatchingEntry(QComboBox *combo);

// Opens the drop-down list. Throws SedimoError 91 without a combo box.
void showDropDown(QComboBox *combo);

// Chooses the first entry from the top whose item data equals the value;
// none (-1) when the list is empty or no entry carries it. Registers with the
// error reporter.
void SetListIndexByItemData(QComboBox *combo, qint32 itemData);

// The key-press code of a key event as the type-ahead takes it, or -1 for a
// key that types nothing (Tab, arrows, Delete, function keys, Alt
// combinations).
int keyAsciiOf(const QKeyEvent *event);

// Runs every key press of the combo box (sent to the combo box, to its edit
// field or to its open list) through autoCompleteKeyPress without free text, as the record
// windows' combo boxes do, except while the combo box's property "locked" is
// true. A swallowed key never reaches the combo box; Escape still closes the
// list. Attaching twice changes nothing.
void attachTypeAhead(QComboBox *combo);

// No entry chosen and an empty text, as Delete leaves a chooser.
void emptyChoice(QComboBox *combo);

} // namespace AutoCompleteComboBoxModule
