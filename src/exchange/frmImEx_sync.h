#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <functional>

class frmImEx;

// The server synchronisation's import side (frmImEx_sync.cpp): which member
// files go into which tables, in which order and under which condition.
namespace ImExSync {

// When a member is imported; the probes run on the target database.
enum class When {
    Always,
    Gemarkung,            // Module1::checkGemarkung on the target
    GemarkungAndFndStObj, // as Gemarkung, and Module1::hasFndStObj
    Shapes,               // Module1::existsShapes, probed once for all four
    AusgrabZusatz,        // Module1::hasAusgrabZusatz
    Bestattungen,         // Module1::hasBestattungen, read for the target
    Extended,             // Module1::isExtendedMode
    CadWithoutExtended,   // Module1::hasCAD (read for the target), extended variant off
    MAZuordnungN,         // Module1::hasMAZuordnungN
    Archiv,               // Module1::hasArchiv
    Rest,                 // Module1::hasRest
    Besprechung,          // Module1::existsBesprechung
    ProtokollAnswer,      // the user's Yes to "Möchten Sie das Protokoll importieren?"
};

struct Member
{
    qint16 step;
    const char *file;
    const char *table;
    When when;
    bool syncMode;
};

// The 44 members in the order of import: parents before the rows that
// point to them.
const std::array<Member, 44> &members();

// The answers of the target's probes for the conditions (all but the audit
// log's question).
struct Switches
{
    bool gemarkung = false, fndStObj = false, shapes = false, ausgrabZusatz = false,
         bestattungen = false, extended = false, cad = false, maZuordnungN = false,
         archiv = false, rest = false, besprechung = false;
    // Probes the target on the program's connection in force.
    static Switches probe();
};
// Whether a member runs under the switches (the audit log's member: true;
// its question is asked just before it).
bool runs(const Member &m, const Switches &s);

// The call of the import core for one member; tests install a recorder
// (an empty function restores frmImEx::importXmlTable). Returns the
// previous one.
using ImportCore = std::function<void(frmImEx &window, const QString &folder,
                                      const QString &member, const QString &table, bool syncMode)>;
ImportCore setImportCore(ImportCore core);

// The id phase run after the staging database is made and before the first
// member, over (member file, table) of every member that will run; tests
// install a recorder, an empty function restores frmImEx::mapStagedIds.
using MemberTables = QList<QPair<QString, QString>>;
using IdMapPhase = std::function<void(const QString &folder, const MemberTables &members)>;
IdMapPhase setIdMapPhase(IdMapPhase phase);

} // namespace ImExSync
