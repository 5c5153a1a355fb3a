#include "SpellCheckEngine.h"

#include <QFile>
#include <QFileInfo>
#include <hunspell.hxx>

namespace {

QString &dictionaryBaseRef()
{
    static QString base = QStringLiteral("/usr/share/hunspell/de_DE");
    return base;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// The word split into the marks before it, the word itself and the marks
// behind it. Trailing full stops stay with the word when asked for, since
// the dictionary knows abbreviations ("z.B.") by them; other marks behind
// them still go ("usw.)").
struct WordParts
{
    QString lead, core, trail;
};

WordParts splitMarks(const QString &word, bool keepTrailingStops)
{
    qsizetype begin = 0;
    while (begin < word.size() && !isWordChar(word.at(begin)))
        ++begin;
    qsizetype end = word.size();
    while (end > begin && !isWordChar(word.at(end - 1)) &&
           !(keepTrailingStops && word.at(end - 1) == QLatin1Char('.')))
        --end;
    return {word.left(begin), word.mid(begin, end - begin), word.mid(end)};
}

bool isAllCapitals(const QString &s)
{
    bool anyLetter = false;
    for (QChar c : s) {
        if (!c.isLetter())
            continue;
        anyLetter = true;
        if (!c.isUpper())
            return false;
    }
    return anyLetter;
}

} // namespace

struct SpellCheckEngine::Impl
{
    std::unique_ptr<Hunspell> speller;
    bool utf8 = true;

    std::string encode(const QString &s) const
    {
        return utf8 ? s.toStdString() : s.toLatin1().toStdString();
    }
    QString decode(const std::string &s) const
    {
        return utf8 ? QString::fromStdString(s)
                    : QString::fromLatin1(s.data(), qsizetype(s.size()));
    }
    // Text the dictionary's encoding cannot hold is not a word it knows.
    bool representable(const QString &s) const
    {
        if (utf8)
            return true;
        for (QChar c : s) {
            if (c.unicode() > 0xFF)
                return false;
        }
        return true;
    }
};

SpellCheckEngine::SpellCheckEngine(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

SpellCheckEngine::~SpellCheckEngine() = default;

QString SpellCheckEngine::dictionaryBase()
{
    return dictionaryBaseRef();
}

void SpellCheckEngine::setDictionaryBase(const QString &base)
{
    dictionaryBaseRef() = base;
}

std::unique_ptr<SpellCheckEngine> SpellCheckEngine::open()
{
    const QString aff = dictionaryBase() + QStringLiteral(".aff");
    const QString dic = dictionaryBase() + QStringLiteral(".dic");
    // Hunspell gives no error for missing files; it would then know no word.
    if (!QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable() || QFileInfo(dic).size() == 0)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->speller = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                               QFile::encodeName(dic).constData());
    const QString enc = QString::fromStdString(impl->speller->get_dict_encoding()).toUpper();
    if (enc == QLatin1String("UTF-8"))
        impl->utf8 = true;
    else if (enc == QLatin1String("ISO8859-1") || enc == QLatin1String("ISO-8859-1"))
        impl->utf8 = false;
    else
        return nullptr; // an encoding we cannot feed would misjudge every umlaut
    return std::unique_ptr<SpellCheckEngine>(new SpellCheckEngine(std::move(impl)));
}

bool SpellCheckEngine::isSpelledRight(const QString &word) const
{
    const WordParts p = splitMarks(word, true);
    if (p.core.isEmpty() || isAllCapitals(p.core))
        return true;
    if (!d->representable(p.core))
        return false;
    return d->speller->spell(d->encode(p.core));
}

QStringList SpellCheckEngine::suggestions(const QString &word) const
{
    const WordParts p = splitMarks(word, false);
    QStringList out;
    if (p.core.isEmpty() || !d->representable(p.core))
        return out;
    for (const std::string &s : d->speller->suggest(d->encode(p.core)))
        out << p.lead + d->decode(s) + p.trail;
    return out;
}
