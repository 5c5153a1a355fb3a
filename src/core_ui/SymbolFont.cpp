/*
 * Loads the two symbol fonts from the data folder into Qt's font database and turns symbol numbers
 * into characters; the reported success covers the first font only.
 */
#include "SymbolFont.h"

#include "core/db/Navigation_sqlfile.h"

#include <QFontDatabase>
#include <QStringList>

namespace SymbolFont {

QString family()
{
    return QStringLiteral("Signat");
}

QString mapFamily()
{
    return QStringLiteral("Sedimo_Sym");
}

QString filePath()
{
    return mHelper::installedDataFolder() + QStringLiteral("/fonts/Signat.ttf");
}

namespace {

bool &missingForTests()
{
    static bool missing = false;
    return missing;
}

} // namespace

void setMissingForTests(bool missing)
{
    missingForTests() = missing;
}

bool registerFont()
{
    // Registered once per process: a second addApplicationFont would add the
    // same family again under another id.
    static int id = -1;
    static int mapId = -1;
    // An id stays -1 when its load fails, so a later call tries that file again.
    if (id < 0)
        id = QFontDatabase::addApplicationFont(filePath());
    if (mapId < 0)
        mapId = QFontDatabase::addApplicationFont(mHelper::installedDataFolder() +
                                                  QStringLiteral("/fonts/Sedimo_Sym.ttf"));
    return !missingForTests() && id >= 0 &&
           QFontDatabase::applicationFontFamilies(id).contains(family());
}

QChar symbolChar(int number)
{
    // 65 gives U+0041, while 31 and 256 give the null character.
    if (number < 32 || number > 255)
        return QChar();
    return QChar(static_cast<char16_t>(number));
}

} // namespace SymbolFont
