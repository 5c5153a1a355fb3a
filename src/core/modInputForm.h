#pragma once

#include <QString>
#include <optional>

class QObject;

// The arguments of the program's input box. Every one is optional: an
// argument left unset is "not passed", which differs from passing an empty
// or zero value (a given password character turns masked entry on even when
// it is empty; a given length limit of 0 sets no limit whatever the box's
// own limit holds).
struct InputBoxArgs
{
    std::optional<QString> prompt;
    std::optional<QString> title;
    std::optional<QString> defaultText;
    std::optional<float> xPos, yPos; // twips
    std::optional<QString> helpFile;
    std::optional<qint32> context;
    std::optional<qint32> maxLength;
    std::optional<QString> passwordChar;
    QObject *ownerForm = nullptr; // not passed when null
    std::optional<QString> captionOK, captionCancel, captionHelp;
};

namespace modInputForm {

// Shows the input box for this call only (nothing carries over from an
// earlier call) and returns the entered text, or "" when it was cancelled.
// The box is a dialog of the dialog service (kind "input"), so scripts
// answer it with "input: <text>", "input: <enter>" or "input: <cancel>".
QString InputBoxEx(const InputBoxArgs &args);
// The usual call: prompt, title and preset text.
QString InputBoxEx(const QString &prompt, const std::optional<QString> &title = std::nullopt,
                   const std::optional<QString> &defaultText = std::nullopt);

// A question for a value that goes into that column (a new record's name):
// the box takes no more characters than the column holds.
QString InputBoxFor(const QString &table, const QString &column, const QString &prompt,
                    const std::optional<QString> &title = std::nullopt,
                    const std::optional<QString> &defaultText = std::nullopt);

} // namespace modInputForm
