#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The spelling engine behind the spell-check dialog: the installed German
// Hunspell dictionary. It answers the two questions the dialog asks: is a
// word spelled right, and which replacements are suggested (best first).
class SpellCheckEngine
{
public:
    ~SpellCheckEngine();
    SpellCheckEngine(const SpellCheckEngine &) = delete;
    SpellCheckEngine &operator=(const SpellCheckEngine &) = delete;

    // Loads the dictionary; null when it cannot be loaded.
    static std::unique_ptr<SpellCheckEngine> open();

    // Path of the dictionary without ".aff"/".dic"
    // (default /usr/share/hunspell/de_DE).
    static QString dictionaryBase();
    static void setDictionaryBase(const QString &base);

    // A word as it stands in the text, punctuation included: marks around
    // it do not count, a word of marks only and a word in capitals are right.
    bool isSpelledRight(const QString &word) const;
    // Replacements for the word in the engine's order; marks around the word
    // are kept around each replacement. Empty when there are none.
    QStringList suggestions(const QString &word) const;

private:
    struct Impl;
    explicit SpellCheckEngine(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};
