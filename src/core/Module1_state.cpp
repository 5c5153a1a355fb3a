/*
 * Holds the application-wide values of the run in one State object behind state() and hands them
 * out through getters and setters, while ncNameFndSt, two folder paths and layerColors stand
 * beside it as open globals. The terms start with the built-in texts of kTerms, and
 * loadNameConvention replaces them with what the settings hold. writeLvxNamesOnce changes the
 * settings and not the terms in memory, so it takes effect in the same run only when it comes
 * before loadNameConvention. layerColor depends on setDefaultColors in the same way: until that
 * has run, every kind is refused.
 */
#include "Module1_state.h"

#include "FieldValue.h"
#include "Module1_settings.h"
#include "Navigation_values.h"
#include "SedimoError.h"

#include <QObject>
#include <QPointer>

namespace {

// Keys and built-in texts of the terms, in the order loadNameConvention
// reads them: the 21 terms, then the 16 find-spot captions.
struct Term
{
    // The name under [NameConvention] in the settings. Changing one here cuts the link to texts
    // already stored under the old name. Keys may hold umlauts ("Fläche"), hence fromUtf8 wherever
    // they are read.
    const char *key;
    const char *builtIn;
};

// Splits kTerms: indexes 0 to 20 go to State::terms, 21 to 36 to ncNameFndSt. A new term must go
// in before the captions and raise this number.
constexpr int TermCount = 21;

const Term kTerms[] = {
    {"Ausgrabungsbezeichnung", "Ausgrabung"},
    {"Schnitt", "Schnitt"},
    {"Fläche", "Fläche"},
    {"Profil", "Profil"},
    {"NameKomplex", "Komplex"},
    {"NamePhase", "Phase"},
    {"Kennzeichen", "Kennzeichen"},
    {"Grabungsnr", "Grabungs-Nummern"},
    {"Fundnummer", "Fundnummer"},
    {"Fundnotiz", "Notiz"},
    {"Befundnotiz", "Notiz"},
    {"Fundlage", "Lage"},
    {"Firmenname", ""},
    {"Titel_Asg_Bez", "Bezeichnung"},
    {"Titel_Asg_LfdNr", "Lfd-Nr."},
    {"Titel_Asg_Leitung", "Leitung"},
    {"Titel_Asg_Addr1", "Ort"},
    {"Titel_Asg_Addr2", "Stadt"},
    {"Titel_Asg_Addr3", "Kreis"},
    {"Titel_Asg_Addr4", "Regierungsbezirk"},
    {"Titel_Asg_Addr5", "Straße"},
    // find-spot captions, ncNameFndSt(0) to (15)
    {"NameFndSt_Gemarkung", "Gemarkung"},
    {"NameFndSt_Flur", "Flur"},
    {"NameFndSt_FlurStNr", "Flurst. Nr."},
    {"NameFndSt_Strasse", "Straße"},
    {"NameFndSt_Erfassung", "Tag der Erfassung"},
    {"NameFndSt_BD", "zugehöriges BD"},
    {"NameFndSt_Eintragung", "Tag der Eintragung"},
    {"NameFndSt_Listenteil", "Listenteil"},
    {"NameFndSt_Quellen", "Quellen"},
    {"NameFndSt_DAkten", "Denkmal-Akten"},
    {"NameFndSt_ObjTyp", "Objekttyp"},
    {"NameFndSt_ObjBez", "Objektbezeichnung"},
    {"NameFndSt_ObjNr", "Objekt-Nr."},
    {"NameFndSt_Kennzeichen", "MKZ-Nr."},
    {"NameFndSt_Behoerde_Zeile1", "Städtische Denkmalbehörde"},
    {"NameFndSt_Behoerde_Zeile2", "Stadtarchäologie"},
};
// Compares only the count (21 + 16 = 37). Two swapped rows would still compile and give each
// accessor the other's text, so the order has to be kept by hand.
static_assert(sizeof(kTerms) / sizeof(kTerms[0]) == TermCount + Module1::NameFndStCount,
              "every term and find-spot caption has its key");

// Each value is the row of its term in kTerms and its place in State::terms, so the order must
// match row for row: tFirmenname is 12, and kTerms[12] is "Firmenname".
enum TermIndex {
    tAusgrabungsbezeichnung, tSchnitt, tFlaeche, tProfil, tNameKomplex, tNamePhase,
    tKennzeichen, tGrabungsnr, tFundnummer, tFundnotiz, tBefundnotiz, tFundlage,
    tFirmenname, tTitel_Asg_Bez, tTitel_Asg_LfdNr, tTitel_Asg_Leitung, tTitel_Asg_Addr1,
    tTitel_Asg_Addr2, tTitel_Asg_Addr3, tTitel_Asg_Addr4, tTitel_Asg_Addr5
};

// Stops at TermCount, so the find-spot captions get no built-in text here; they receive theirs in
// loadNameConvention.
QStringList builtInTerms()
{
    QStringList terms;
    for (int i = 0; i < TermCount; ++i)
        terms.append(QString::fromUtf8(kTerms[i].builtIn));
    return terms;
}

// The member initialisers are the start values of the run, and resetStateForTests returns to them
// by assigning a fresh State. A new member therefore needs its initialiser here and no extra line
// there.
struct State
{
    // Stays at 21 entries for the whole run, because loadNameConvention only replaces entries in
    // place. The term accessors rely on this when they call at() without a check.
    QStringList terms = builtInTerms();
    qint16 modus = 0;
    QString captionVerbleib;
    QString captionLiteratur;
    quint8 asgZeit = 0;
    bool befundklammern = false;
    QString joinedString;
    bool quellenForFndSt = false;
    bool quellenForLeihe = false;
    bool mapAvailable = false;
    bool cancelTreeFill = false;
    bool useFuPu = false;
    QString fupuPath;
    bool softVerKnown = false;
    QString mapPathDGK5;
    QString mapPathLuBi;
    QString mapPathTK25;
    quint8 symbSize = 0;
    // The colours are 0, which is black in the rgb() coding, until setDefaultColors or a setter
    // has run.
    qint32 colorBDPoly = 0;
    qint32 colorAsgPoly = 0;
    qint32 colorSchnittPoly = 0;
    qint32 colorPlanumPoly = 0;
    qint32 colorBfnPoly = 0;
    qint32 colorFndStPoint = 0;
    qint32 colorAsgPoint = 0;
    qint32 colorBfnPoint = 0;
    qint32 colorFndPoint = 0;
    qint32 colorEFndPoint = 0;
    qint32 colorProfilLine = 0;
    qint32 colorFndStSymbol = 0;
    qint32 colorFndStSymbolSel = 0;
    // Does not own the window. QPointer turns null by itself when the object is destroyed, so
    // mainWindow() never returns a dangling pointer.
    QPointer<QObject> mainWindow;
    bool autoStelleNr = false;
};

// The object is built on the first call, so the accessors also work when they are used during the
// initialisation of other globals.
State &state()
{
    static State s;
    return s;
}

} // namespace

namespace Module1 {

// Has either no entries or NameFndStCount entries as far as this code sets it, so an index is
// valid only after loadNameConvention.
QStringList ncNameFndSt;
QString dwgPath;
QString quellenarchivPath;
LayerColorList layerColors;

QString ncAusgrabungsbezeichnung() { return state().terms.at(tAusgrabungsbezeichnung); }
QString chooseExcavationFirstText()
{
    return QStringLiteral("Erst eine ") + ncAusgrabungsbezeichnung() +
           QStringLiteral(" auswählen!");
}
QString ncSchnitt() { return state().terms.at(tSchnitt); }
QString ncFlaeche() { return state().terms.at(tFlaeche); }
QString ncProfil() { return state().terms.at(tProfil); }
QString ncNameKomplex() { return state().terms.at(tNameKomplex); }
QString ncNamePhase() { return state().terms.at(tNamePhase); }
QString ncKennzeichen() { return state().terms.at(tKennzeichen); }
QString ncGrabungsnr() { return state().terms.at(tGrabungsnr); }
QString ncFundnummer() { return state().terms.at(tFundnummer); }
QString ncFundnotiz() { return state().terms.at(tFundnotiz); }
QString ncBefundnotiz() { return state().terms.at(tBefundnotiz); }
QString ncFundlage() { return state().terms.at(tFundlage); }
QString ncFirmenname() { return state().terms.at(tFirmenname); }
QString ncTitel_Asg_Bez() { return state().terms.at(tTitel_Asg_Bez); }
QString ncTitel_Asg_LfdNr() { return state().terms.at(tTitel_Asg_LfdNr); }
QString ncTitel_Asg_Leitung() { return state().terms.at(tTitel_Asg_Leitung); }
QString ncTitel_Asg_Addr1() { return state().terms.at(tTitel_Asg_Addr1); }
QString ncTitel_Asg_Addr2() { return state().terms.at(tTitel_Asg_Addr2); }
QString ncTitel_Asg_Addr3() { return state().terms.at(tTitel_Asg_Addr3); }
QString ncTitel_Asg_Addr4() { return state().terms.at(tTitel_Asg_Addr4); }
QString ncTitel_Asg_Addr5() { return state().terms.at(tTitel_Asg_Addr5); }

// Can be called again: the captions are rebuilt and every term is overwritten, so a key removed
// from the settings falls back to its built-in text. Accessors return copies, so text fetched
// earlier keeps the old term.
bool loadNameConvention()
{
    const QString section = QStringLiteral("NameConvention");
    ncNameFndSt = QStringList();
    // Creates the 16 places first, because the loop below assigns by index and does not append.
    for (int i = 0; i < NameFndStCount; ++i)
        ncNameFndSt.append(QString());
    for (int i = 0; i < TermCount + NameFndStCount; ++i) {
        const QString stored = Read_INI(section, QString::fromUtf8(kTerms[i].key));
        const QString value = Navigation::isEmptyValue(FieldValue(stored), false)
                                  ? QString::fromUtf8(kTerms[i].builtIn)
                                  : stored;
        // Row 20 is the last term; row 21 ("NameFndSt_Gemarkung") becomes caption 0 and row 36
        // caption 15.
        if (i < TermCount)
            state().terms[i] = value;
        else
            ncNameFndSt[i - TermCount] = value;
    }
    return true;
}

bool writeLvxNamesOnce()
{
    const QString lvx = QStringLiteral("LVX");
    const QString flag = QStringLiteral("namesModified");
    // Any text counts as done, even "false"; only an empty entry lets the captions be written.
    if (!Read_INI(lvx, flag).isEmpty())
        return true;
    const QString section = QStringLiteral("NameConvention");
    // The keys must be spelled as in kTerms, since loadNameConvention looks them up there.
    const std::pair<const char *, const char *> names[] = {
        {"Titel_Asg_Addr1", "Ort (Ortsteil/Bauerschaft)"},
        {"Titel_Asg_Addr2", "Stadt/Gemeinde"},
        {"Titel_Asg_Addr5", "Straße, Hausnummer"},
        {"Titel_Asg_Bez", "Grabungsbezeichnung"},
        {"Kennzeichen", "AKZ/DKZ/MKZ"},
    };
    for (const auto &[key, text] : names) {
        // Without all five in place the flag stays empty and the next start
        // tries again.
        if (!Write_INI(section, QString::fromUtf8(key), QString::fromUtf8(text)))
            return false;
    }
    // Written last, so the flag stands only when all five captions do. If just this write fails,
    // the next start writes the five again, over any edits made in between.
    return Write_INI(lvx, flag, QStringLiteral("true"));
}

qint16 modus() { return state().modus; }
// Leaves the two captions as they are; the caller has to set them to suit the new mode.
void setModus(qint16 value) { state().modus = value; }
QString captionVerbleib() { return state().captionVerbleib; }
void setCaptionVerbleib(const QString &value) { state().captionVerbleib = value; }
QString captionLiteratur() { return state().captionLiteratur; }
void setCaptionLiteratur(const QString &value) { state().captionLiteratur = value; }

quint8 asgZeit() { return state().asgZeit; }
void setAsgZeit(quint8 value) { state().asgZeit = value; }

bool befundklammern() { return state().befundklammern; }
void setBefundklammern(bool value) { state().befundklammern = value; }

QString joinedString() { return state().joinedString; }
void setJoinedString(const QString &value) { state().joinedString = value; }

// All callers share one list, so it must be reset before a new one is begun, and two lists cannot
// be built at the same time. Keep wrap the same throughout: adding "b" without wrap to ",a," gives
// ",a,,b".
void joinString(const QString &item, const QString &separator, bool wrap)
{
    QString &list = state().joinedString;
    if (wrap) {
        // Only the first item needs the leading separator, as each item brings its own trailing
        // one: "a" gives ",a,", then "b" gives ",a,b,".
        if (list.isEmpty())
            list = separator;
        list += item + separator;
    } else if (list.isEmpty()) {
        // An empty first item leaves no trace: "" and then "b" give "b", whereas "a" and then ""
        // give "a,".
        list = item;
    } else {
        list += separator + item;
    }
}

void resetJoinedString() { state().joinedString.clear(); }

bool quellenForFndSt() { return state().quellenForFndSt; }
void setQuellenForFndSt(bool value) { state().quellenForFndSt = value; }
bool quellenForLeihe() { return state().quellenForLeihe; }
void setQuellenForLeihe(bool value) { state().quellenForLeihe = value; }
bool mapAvailable() { return state().mapAvailable; }
void setMapAvailable(bool value) { state().mapAvailable = value; }
bool cancelTreeFill() { return state().cancelTreeFill; }
void setCancelTreeFill(bool value) { state().cancelTreeFill = value; }

bool useFuPu() { return state().useFuPu; }
void setUseFuPu(bool value) { state().useFuPu = value; }
QString fupuPath() { return state().fupuPath; }
void setFupuPath(const QString &value) { state().fupuPath = value; }

QString builtInFupuPath()
{
    // No registry address is built into this program: an installation that
    // uses the find-point registry names it in [Path] FupuPath.
    return QString();
}

// Sets the address only; the switch useFuPu is left alone.
bool loadFupuPath()
{
    const QString stored = Read_INI(QStringLiteral("Path"), QStringLiteral("FupuPath"));
    setFupuPath(Navigation::isEmptyValue(FieldValue(stored), false) ? builtInFupuPath()
                                                                     : stored);
    return true;
}

bool softVerKnown() { return state().softVerKnown; }
void setSoftVerKnown(bool value) { state().softVerKnown = value; }

QString mapPathDGK5() { return state().mapPathDGK5; }
void setMapPathDGK5(const QString &value) { state().mapPathDGK5 = value; }
QString mapPathLuBi() { return state().mapPathLuBi; }
void setMapPathLuBi(const QString &value) { state().mapPathLuBi = value; }
QString mapPathTK25() { return state().mapPathTK25; }
void setMapPathTK25(const QString &value) { state().mapPathTK25 = value; }

quint8 symbSize() { return state().symbSize; }
void setSymbSize(quint8 value) { state().symbSize = value; }
qint32 colorBDPoly() { return state().colorBDPoly; }
void setColorBDPoly(qint32 value) { state().colorBDPoly = value; }
qint32 colorAsgPoly() { return state().colorAsgPoly; }
void setColorAsgPoly(qint32 value) { state().colorAsgPoly = value; }
qint32 colorSchnittPoly() { return state().colorSchnittPoly; }
void setColorSchnittPoly(qint32 value) { state().colorSchnittPoly = value; }
qint32 colorPlanumPoly() { return state().colorPlanumPoly; }
void setColorPlanumPoly(qint32 value) { state().colorPlanumPoly = value; }
qint32 colorBfnPoly() { return state().colorBfnPoly; }
void setColorBfnPoly(qint32 value) { state().colorBfnPoly = value; }
qint32 colorFndStPoint() { return state().colorFndStPoint; }
void setColorFndStPoint(qint32 value) { state().colorFndStPoint = value; }
qint32 colorAsgPoint() { return state().colorAsgPoint; }
void setColorAsgPoint(qint32 value) { state().colorAsgPoint = value; }
qint32 colorBfnPoint() { return state().colorBfnPoint; }
void setColorBfnPoint(qint32 value) { state().colorBfnPoint = value; }
qint32 colorFndPoint() { return state().colorFndPoint; }
void setColorFndPoint(qint32 value) { state().colorFndPoint = value; }
qint32 colorEFndPoint() { return state().colorEFndPoint; }
void setColorEFndPoint(qint32 value) { state().colorEFndPoint = value; }
qint32 colorProfilLine() { return state().colorProfilLine; }
void setColorProfilLine(qint32 value) { state().colorProfilLine = value; }
qint32 colorFndStSymbol() { return state().colorFndStSymbol; }
void setColorFndStSymbol(qint32 value) { state().colorFndStSymbol = value; }
qint32 colorFndStSymbolSel() { return state().colorFndStSymbolSel; }
void setColorFndStSymbolSel(qint32 value) { state().colorFndStSymbolSel = value; }

// Kinds count from 1 and the list from 0, so kind 1 reads entry 0 and kind 11 entry 10. With an
// empty list upperBound() is 0, below LowerBound, so every kind throws.
qint32 LayerColorList::at(int kind) const
{
    if (kind < LowerBound || kind > upperBound())
        throw SedimoError::outOfRange(QStringLiteral("Module1"));
    return m_colors.at(kind - LowerBound);
}

qint32 layerColor(qint32 kind)
{
    return layerColors.at(kind);
}

void setDefaultColors()
{
    setSymbSize(15);
    setColorFndStSymbol(rgb(0, 0, 255));
    setColorFndStSymbolSel(rgb(230, 20, 20));
    setColorBDPoly(rgb(117, 172, 99));
    setColorAsgPoly(rgb(197, 58, 43));
    setColorSchnittPoly(rgb(241, 234, 140));
    setColorPlanumPoly(rgb(247, 239, 198));
    setColorBfnPoly(rgb(0, 0, 255));
    setColorFndStPoint(rgb(0, 130, 255));
    setColorAsgPoint(rgb(197, 58, 43));
    setColorBfnPoint(rgb(210, 182, 55));
    setColorFndPoint(rgb(120, 128, 199));
    setColorEFndPoint(rgb(82, 93, 173));
    setColorProfilLine(rgb(102, 0, 0));
    // Must follow the setters, since it reads the colours back through the getters. The position
    // gives the kind: colorBDPoly is 1, colorFndStPoint 6, colorProfilLine 11. The list holds
    // copies, so a later setColorBDPoly does not change layerColor(1).
    layerColors.assign({colorBDPoly(), colorAsgPoly(), colorSchnittPoly(), colorPlanumPoly(),
                        colorBfnPoly(), colorFndStPoint(), colorAsgPoint(), colorBfnPoint(),
                        colorFndPoint(), colorEFndPoint(), colorProfilLine()});
}

QObject *mainWindow() { return state().mainWindow.data(); }
void setMainWindow(QObject *window) { state().mainWindow = window; }

bool autoStelleNr() { return state().autoStelleNr; }
void setAutoStelleNr(bool value) { state().autoStelleNr = value; }

void resetStateForTests()
{
    // Brings the terms back to their built-in texts and forgets the main window without deleting
    // it. The four globals outside State need their own clearing below.
    state() = State();
    ncNameFndSt.clear();
    dwgPath.clear();
    quellenarchivPath.clear();
    layerColors.clear();
}

} // namespace Module1
