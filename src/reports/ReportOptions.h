#pragma once

#include <QString>
#include <QtGlobal>

// The options of the catalogue writers, in the order callers have always
// passed them, with their defaults; a caller sets only what it changes.

// The find catalogue (frmRtf::fndAusgabeRTF).
struct FndAusgabeOptions
{
    bool fullsort = false;        // numbered catalogue ("Katalognummer")
    qint32 KatNr = 0;             // number of the first entry when numbered
    bool vonBefund = false;       // written inside the feature catalogue
    QString BfnNr = QStringLiteral("0"); // the feature of the "Funde aus" heading
    QString NewTitel;             // replaces the title; no coordinate lines then
    bool mitEFunden = false;      // the single finds of each find group
    QString QKatList;             // thumbnail categories, ";"-separated; "-1" all
    bool HasKoordinates = true;   // the coordinate line under the find number
    bool bBeschreibung = true;    // quantities and description
    QString FirstLine;            // a line above the title
    bool BfnBrackets = true;      // feature numbers in parentheses
};

// The single-find catalogue (frmRtf::EFundAusgabeRTF and its row layout).
struct EFundAusgabeOptions
{
    bool vonFndGrp = false;       // written inside the find catalogue
    QString FndGrpNr = QStringLiteral("0"); // accepted, no effect
    QString NewTitel;             // replaces the title
    bool mitFundGrp = false;      // accepted, no effect
    bool funktion = true;         // function entries
    bool Eigenschaften = true;    // property entries
    bool Masse = true;            // measures
    bool Archiv = true;           // archive data
    bool Koordinaten = true;      // coordinate line after the find number
    QString QKatList;             // thumbnail categories, ";"-separated
    bool bBeschreibung = true;    // description
    QString FirstLine;            // a line above the title
    bool BfnBrackets = true;      // feature numbers in parentheses
    bool Form = true;             // form entries
    bool VerkFnd = true;          // linked finds
};

// The feature catalogue (frmRtf::BfnAusgabeRTF).
struct BfnAusgabeOptions
{
    bool mitFunden = false;       // the find catalogue of each feature
    bool KeinFettdruck = false;   // no effect
    QString NewTitle;             // replaces the title (block layout)
    QString mArgList;             // section list; empty: the full list
    QString QKatList;             // thumbnail categories
    bool mAngaben = false;        // the feature-details section
    bool Einzelfunde = false;     // single finds per find group
    bool rows = false;            // row layout
    QString FirstLine;            // a line above the title (block layout)
    bool unloadRS = true;         // close the recordset at the end
    bool BfnBrackets = true;      // feature numbers in parentheses
};

// The feature catalogue of the feature window's output and of a number
// list: with each feature's finds, all its pictures and its details.
inline BfnAusgabeOptions featureOutputOptions(bool brackets)
{
    BfnAusgabeOptions o;
    o.mitFunden = true;
    o.QKatList = QStringLiteral("-1;");
    o.mAngaben = true;
    o.BfnBrackets = brackets;
    return o;
}
