#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QObject;

// Application-wide values that windows and reports of nearly every part of
// the program read: the user-renamable terms, the record mode and its
// captions, context flags between windows, the folders in force and the map
// colours. Each lives for the whole run.
namespace Module1 {

// User-renamable terms, filled by loadNameConvention ([NameConvention]);
// before that, and for a missing key, the built-in term.
QString ncAusgrabungsbezeichnung();
// "Erst eine <excavation term> auswählen!": the refusal of windows that need
// a current excavation for a new record.
QString chooseExcavationFirstText();
QString ncSchnitt();
QString ncFlaeche();
QString ncProfil();
QString ncNameKomplex();
QString ncNamePhase();
QString ncKennzeichen();
QString ncGrabungsnr();
QString ncFundnummer();
QString ncFundnotiz();
QString ncBefundnotiz();
QString ncFundlage();
QString ncFirmenname();
QString ncTitel_Asg_Bez();
QString ncTitel_Asg_LfdNr();
QString ncTitel_Asg_Leitung();
QString ncTitel_Asg_Addr1();
QString ncTitel_Asg_Addr2();
QString ncTitel_Asg_Addr3();
QString ncTitel_Asg_Addr4();
QString ncTitel_Asg_Addr5();

// Captions of the city find-spot window and its printed sheet, indexes 0-15
// (empty until loadNameConvention has run).
extern QStringList ncNameFndSt;
constexpr int NameFndStCount = 16;

// Fills the terms and ncNameFndSt from [NameConvention] of the settings;
// a key that is missing (empty, or a text equal to 0) gives the built-in
// term. Returns true.
bool loadNameConvention();
// The start-up of the LVX variant: when [LVX] namesModified is empty, writes
// the five captions of that variant into [NameConvention] once and sets
// namesModified to "true", so that later edits by the user survive. True
// when the captions are in place (written now or before), false when a
// write failed (namesModified then stays empty and the next start retries).
bool writeLvxNamesOnce();

// Record mode ([UserData] Modus) and the two captions that depend on it.
qint16 modus();
void setModus(qint16 value);
QString captionVerbleib();
void setCaptionVerbleib(const QString &value);
QString captionLiteratur();
void setCaptionLiteratur(const QString &value);

// Documentation scheme of the excavation whose records are shown: 1 the
// trench layout, 0 the feature-quadrant layout.
quint8 asgZeit();
void setAsgZeit(quint8 value);

// Bracket option of the feature and find text outputs.
bool befundklammern();
void setBefundklammern(bool value);

// A text list being built by joinString.
QString joinedString();
void setJoinedString(const QString &value);
// With wrap the list starts and ends with the separator (",a,b,"), without
// it the separator only stands between items ("a,b").
void joinString(const QString &item, const QString &separator, bool wrap);
void resetJoinedString();

// Context flags with which one window tells the next how it is opened.
bool quellenForFndSt();
void setQuellenForFndSt(bool value);
bool quellenForLeihe();
void setQuellenForLeihe(bool value);
bool mapAvailable();
void setMapAvailable(bool value);
bool cancelTreeFill();
void setCancelTreeFill(bool value);

// The find-point registry link: switch and address.
bool useFuPu();
void setUseFuPu(bool value);
QString fupuPath();
void setFupuPath(const QString &value);
// Sets fupuPath from [Path] FupuPath, or the built-in address when missing.
// Returns true.
bool loadFupuPath();
// The address used when [Path] FupuPath is missing.
QString builtInFupuPath();

// The database already knew this program version.
bool softVerKnown();
void setSoftVerKnown(bool value);

// Folders in force.
QString mapPathDGK5();
void setMapPathDGK5(const QString &value);
QString mapPathLuBi();
void setMapPathLuBi(const QString &value);
QString mapPathTK25();
void setMapPathTK25(const QString &value);
extern QString dwgPath;
extern QString quellenarchivPath;

// Map symbol size and colours (RGB as red + 256 * green + 65536 * blue).
constexpr qint32 rgb(int r, int g, int b)
{
    return qint32(r + 256 * g + 65536 * b);
}
quint8 symbSize();
void setSymbSize(quint8 value);
qint32 colorBDPoly();
void setColorBDPoly(qint32 value);
qint32 colorAsgPoly();
void setColorAsgPoly(qint32 value);
qint32 colorSchnittPoly();
void setColorSchnittPoly(qint32 value);
qint32 colorPlanumPoly();
void setColorPlanumPoly(qint32 value);
qint32 colorBfnPoly();
void setColorBfnPoly(qint32 value);
qint32 colorFndStPoint();
void setColorFndStPoint(qint32 value);
qint32 colorAsgPoint();
void setColorAsgPoint(qint32 value);
qint32 colorBfnPoint();
void setColorBfnPoint(qint32 value);
qint32 colorFndPoint();
void setColorFndPoint(qint32 value);
qint32 colorEFndPoint();
void setColorEFndPoint(qint32 value);
qint32 colorProfilLine();
void setColorProfilLine(qint32 value);
qint32 colorFndStSymbol();
void setColorFndStSymbol(qint32 value);
qint32 colorFndStSymbolSel();
void setColorFndStSymbolSel(qint32 value);

// The default drawing colour of each shape kind (tbShapes.ShapeArt 1-11),
// indexed as the kinds count. Empty until setDefaultColors has run.
class LayerColorList
{
public:
    static constexpr int LowerBound = 1;
    // The colour of a kind; SedimoError 9 outside the filled range.
    qint32 at(int kind) const;
    qint32 operator[](int kind) const { return at(kind); }
    int upperBound() const { return int(m_colors.size()); }
    bool isEmpty() const { return m_colors.isEmpty(); }
    void assign(const QList<qint32> &colorsFromKind1) { m_colors = colorsFromKind1; }
    void clear() { m_colors.clear(); }

private:
    QList<qint32> m_colors;
};
extern LayerColorList layerColors;
// The colour of layerColors at that kind; SedimoError 9 outside 1-11 or
// before setDefaultColors.
qint32 layerColor(qint32 kind);
// Symbol size 15, the two symbol colours and the eleven per-kind colours.
void setDefaultColors();

// New find spots take their number automatically (off for the whole run:
// the start-up clears it and nothing sets it again).
bool autoStelleNr();
void setAutoStelleNr(bool value);

// The program's single main window, kept as a plain object so that code
// without widgets can hand it on; null until the start-up has created it.
QObject *mainWindow();
void setMainWindow(QObject *window);

// Test support: every value back to its start (0, False, empty).
void resetStateForTests();

} // namespace Module1
