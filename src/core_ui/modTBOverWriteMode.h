#pragma once

#include <QtGlobal>
#include <optional>

class QLineEdit;

// Overwrite typing for single-line text boxes: each typed character replaces
// the character behind the caret instead of being inserted.
namespace modTBOverWriteMode {

// The property of a text box that switches overwrite typing on when the
// caller gives no flag (on when it reads as a number other than 0).
inline constexpr char OverwriteProperty[] = "overwriteMode";

// Called for a key press before the character is inserted. Codes below 32
// (Backspace, Enter, control keys) are left alone. With overwrite on
// (overwrite, or else the box's property) and nothing selected, the
// character behind the caret is selected, so the typed one replaces it; at
// the end of the text it is appended; an existing selection stays as it is.
// Reports nothing; no box does nothing.
void overwriteKeyPress(QLineEdit *textBox, qint16 keyAscii,
                       std::optional<bool> overwrite = std::nullopt);

// Runs every typed character of the box through overwriteKeyPress without a
// flag, before the box inserts it. Attaching twice changes nothing.
void attachOverwriteTyping(QLineEdit *textBox);

} // namespace modTBOverWriteMode
