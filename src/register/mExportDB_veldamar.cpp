// The Veldamar export run and the state its section writers share.
#include "mExportDB_veldamar.h"

#include "VeldamarDocument.h"

#include "core/BrowseFolderEX.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/db/Navigation_records.h"
#include "core/db/Recordset.h"
#include "core/mHelper_system.h"
#include "core/mStringFunctions.h"
#include "core/modShellKill.h"
#include "core_ui/OutputRun.h"

#include <QDir>
#include <QWidget>

#include <array>
#include <memory>

namespace {

// The data the section writers hand to each other during a run. It outlives the run, so
// exportVeldamar sets the case id, leader and step number back before the first call and releases
// both lists at the end.
struct VeldamarState
{
    QString aktVorgangID;
    QString aktGrabungsleiter;
    QString asgDateiName;
    qint32 dokuSchrittNr = 0;
    mExportDB::AnschnittIndex rsAnschnitte;
    Recordset rsDokuSchritte;
};

// The function-local static is built on first use, so no static initialisation order matters;
// every accessor below works on this one object.
VeldamarState &state()
{
    static VeldamarState s;
    return s;
}

using mExportDB::VeldamarWriter;

// The writers of the calls in their order (index = call number); the
// sections still to come leave their rows empty.
std::array<VeldamarWriter, mExportDB::kVeldamarCalls + 1> programCalls()
{
    // Entries start as empty functions, and index 0 stays that way because calls count from 1. The
    // order carries data: call 1 sets the case id and leader, call 2 fills the cut index that
    // later sections look up, and call 7 creates the step sections that the following step writers
    // continue.
    std::array<VeldamarWriter, mExportDB::kVeldamarCalls + 1> calls;
    calls[1] = mExportDB::exportVeldamarVorgang;
    calls[2] = mExportDB::exportVeldamarAnschnitt;
    calls[3] = mExportDB::exportVeldamarBefunde;
    calls[4] = mExportDB::exportVeldamarBefundkomplexe;
    calls[5] = mExportDB::exportVeldamarBfnKPKontext;
    calls[6] = mExportDB::exportVeldamarBefundkontext;
    calls[7] = mExportDB::exportVeldamarDSBfnMemo;
    calls[8] = mExportDB::exportVeldamarDSFndMemo;
    calls[9] = mExportDB::exportVeldamarDSFndZettelB;
    // Field indexes 0 to 6 land on calls 10 to 16.
    for (int i = 0; i < 7; ++i)
        calls[size_t(10 + i)] = mExportDB::veldamarFindFieldCall(i);
    calls[17] = mExportDB::exportVeldamarDS;
    calls[18] = mExportDB::exportVeldamarDSDataBfn;
    calls[19] = mExportDB::exportVeldamarDSDataFndGrp;
    calls[20] = mExportDB::exportVeldamarDSDataEFnd;
    calls[21] = mExportDB::exportVeldamarDSDataSchnitt;
    calls[22] = mExportDB::exportVeldamarDSDataPlana;
    calls[23] = mExportDB::exportVeldamarDSDataProfil;
    calls[24] = mExportDB::exportVeldamarDSDataVorgang;
    calls[25] = mExportDB::exportVeldamarFlaeche;
    calls[26] = mExportDB::exportVeldamarFlaechenPlana;
    calls[27] = mExportDB::exportVeldamarFundkontext;
    calls[28] = mExportDB::exportVeldamarFundMaterial;
    calls[29] = mExportDB::exportVeldamarFunde;
    calls[30] = mExportDB::exportVeldamarPhase;
    calls[31] = mExportDB::exportVeldamarProfildaten;
    calls[32] = mExportDB::exportVeldamarProfil;
    calls[33] = mExportDB::exportVeldamarStrat;
    calls[34] = mExportDB::exportVeldamarTB;
    return calls;
}

// Replacements are kept apart from the program's table, so emptying an entry is enough to bring
// the program's own writer back.
std::array<VeldamarWriter, mExportDB::kVeldamarCalls + 1> &testCalls()
{
    static std::array<VeldamarWriter, mExportDB::kVeldamarCalls + 1> calls;
    return calls;
}

constexpr qsizetype kMaxNameBytes = 200;

// The longest start of the text that takes at most maxBytes in UTF-8,
// never parting a surrogate pair.
QString cutToUtf8Bytes(const QString &text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                          text.at(i + 1).isLowSurrogate();
        const char16_t u = text.at(i).unicode();
        // UTF-8 length of the next character: 1 byte below 0x80, 2 below 0x800, otherwise 3, and 4
        // for a surrogate pair, which takes two QChars. With a limit of 200, 66 three-byte
        // characters fit (198 bytes) and the 67th is left out.
        const qsizetype n = pair ? 4 : u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        if (bytes + n > maxBytes)
            break;
        bytes += n;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

} // namespace

namespace mExportDB {

QString aktVorgangID()
{
    return state().aktVorgangID;
}
void setAktVorgangID(const QString &id)
{
    state().aktVorgangID = id;
}
QString aktGrabungsleiter()
{
    return state().aktGrabungsleiter;
}
void setAktGrabungsleiter(const QString &leader)
{
    state().aktGrabungsleiter = leader;
}
QString asgDateiName()
{
    return state().asgDateiName;
}
void setAsgDateiName(const QString &name)
{
    state().asgDateiName = name;
}
qint32 dokuSchrittNr()
{
    return state().dokuSchrittNr;
}
void setDokuSchrittNr(qint32 n)
{
    state().dokuSchrittNr = n;
}

QString AnschnittIndex::key(const QString &flaechenID, const QString &profilID)
{
    // The line feed keeps the two ids apart, so "ab" with "c" and "a" with "bc" give different
    // keys. Braces and letter case go: "{AB}" with "{C}" becomes "ab", line feed, "c".
    QString k = flaechenID + QLatin1Char('\n') + profilID;
    k.remove(QLatin1Char('{'));
    k.remove(QLatin1Char('}'));
    return k.toLower();
}

void AnschnittIndex::add(const QString &flaechenID, const QString &profilID,
                         const QString &anschnittID)
{
    const QString k = key(flaechenID, profilID);
    // m_first holds the position of the first row for a key. A repeated key still gets its row in
    // m_rows, but lookup keeps finding the earlier one.
    if (!m_first.contains(k))
        m_first.insert(k, m_rows.size());
    m_rows.append({flaechenID, profilID, anschnittID});
}

QString AnschnittIndex::lookup(const QString &flaechenID, const QString &profilID) const
{
    const auto it = m_first.constFind(key(flaechenID, profilID));
    return it == m_first.constEnd() ? QString() : m_rows.at(it.value()).anschnittID;
}

void AnschnittIndex::clear()
{
    // Both containers must be emptied together, since m_first holds positions in m_rows.
    m_rows.clear();
    m_first.clear();
}

void createAnschnittRs()
{
    state().rsAnschnitte.clear();
}

AnschnittIndex &rsAnschnitte()
{
    return state().rsAnschnitte;
}

void createDokuSchrittRs()
{
    // The list is a recordset without a database behind it. Its fields are appended before open(),
    // and it replaces the shared one only once it is fully set up.
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("schrittnr"), QMetaType::Int);
    rs.appendField(QStringLiteral("foldername"), QMetaType::QString, 255);
    rs.appendField(QStringLiteral("quellid"), QMetaType::Int);
    rs.appendField(QStringLiteral("dokuschrittid"), QMetaType::QString, 255);
    rs.open();
    state().rsDokuSchritte = rs;
}

Recordset &rsDokuSchritte()
{
    return state().rsDokuSchritte;
}

void releaseVeldamarLists()
{
    state().rsAnschnitte.clear();
    Recordset &steps = state().rsDokuSchritte;
    // A run that ends before createDokuSchrittRs() gets here with a list that was never opened,
    // hence the test before closing.
    if (steps.isOpen())
        steps.close();
    steps = Recordset();
}

QString veldamarFileName(const QString &asgName, qint32 asgId)
{
    // A NUL would end the path where the system reads it, so ".." followed
    // by one would still name the parent folder.
    QString name = mStringFunctions::cleanFileName(asgName, QString()).remove(QChar(u'\0'));
    // A name that is no folder of its own would put the backup beside or
    // above the chosen folder, and its clean-up would delete there.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Grabung_") + QString::number(asgId);
    // Room for "_datensicherung.xml" within a file name's 255 bytes.
    return cutToUtf8Bytes(name, kMaxNameBytes);
}

// A number outside 1 to 34 gives an empty writer, which also keeps the array accesses below in
// range.
VeldamarWriter veldamarCall(int number)
{
    if (number < 1 || number > kVeldamarCalls)
        return {};
    // Looked up on each call, so a test's replacement takes effect even after the program's table
    // has been built.
    if (testCalls()[size_t(number)])
        return testCalls()[size_t(number)];
    // Built once, on the first call that finds no replacement.
    static const auto calls = programCalls();
    return calls[size_t(number)];
}

void setVeldamarCallForTests(int number, VeldamarWriter writer)
{
    if (number >= 1 && number <= kVeldamarCalls)
        testCalls()[size_t(number)] = std::move(writer);
}

// Runs in three phases: ask for the folder and open the progress window, build the whole document
// in memory, then write it to disk. Leaving or stopping before the last phase therefore leaves the
// output folder untouched.
qint32 exportVeldamar(qint32 asgId)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function exportVeldamar() l Long"));
    QWidget *owner = qobject_cast<QWidget *>(Module1::mainWindow());
    // One output at a time, refused before anything is asked.
    if (OutputRun::refuseIfActive(owner))
        return 0;

    QString chosen;
    scope.step([&] {
        chosen = BrowseFolderEX::browseForFolder(QStringLiteral("Wählen Sie den Ausgabeordner"),
                                                 QDir::homePath(), owner);
    });
    // A failed dialog that was continued also leaves `chosen` empty and ends here, like a
    // cancelled one.
    if (scope.left() || chosen.isEmpty())
        return 0;
    if (!chosen.endsWith(QLatin1Char('/')))
        chosen += QLatin1Char('/');

    // On every way out, also after "leave": both lists go, and the guard
    // closes the progress window so that no stop button outlives the run.
    struct Release
    {
        ~Release() { releaseVeldamarLists(); }
    } release;
    // Declared after `release`, so it is destroyed first: on an early return the progress window
    // goes before the lists do.
    std::unique_ptr<OutputRun> run = OutputRun::start(scope, OutputRun::TopLevel, owner);
    if (!run)
        return 0;
    // The maximum is 35: one for each of the 34 calls and a last one for writing the files.
    scope.step([&] {
        Navigation::remoteWriteProgressBar(35, QStringLiteral("Max"), false,
                                           QStringLiteral("Veldamar-Datensatz"));
    });
    scope.step([&] { createDokuSchrittRs(); });
    scope.step([&] { setAsgDateiName(veldamarFileName(Navigation::getAsgName(asgId), asgId)); });
    if (scope.left())
        return 0;

    VeldamarDocument doc;
    // An excavation without a row must not go out under the previous run's case.
    setAktVorgangID(QString());
    setAktGrabungsleiter(QString());
    setDokuSchrittNr(0);

    // Moves the bar, then lets events through, so that a press on the stop button can be seen by
    // the stopAusgabe() test that follows.
    const auto progress = [&](qint32 n) {
        scope.step([&] {
            Navigation::remoteWriteProgressBar(n, QStringLiteral("Value"), false,
                                               QStringLiteral("Veldamar-Export"));
        });
        scope.step([&] { run->letEventsThrough(); });
    };
    for (int n = 1; n <= kVeldamarCalls; ++n) {
        progress(n);
        if (scope.left())
            return 0;
        // A stop is not a "leave": the remaining writers are skipped while the loop and its bar
        // run to the end, and the closing message still appears.
        if (Navigation::stopAusgabe())
            continue;
        if (const VeldamarWriter writer = veldamarCall(n))
            scope.step([&] { writer(asgId, doc, doc.root()); });
        if (scope.left())
            return 0;
    }
    progress(35);
    if (scope.left())
        return 0;

    // A stopped run has an incomplete document, so nothing is written and an earlier backup in the
    // folder stays as it was.
    if (!Navigation::stopAusgabe()) {
        // With `chosen` "/out/" and the name "Abc", the file becomes
        // /out/Abc/Abc_datensicherung/Abc_datensicherung.xml.
        const QString a = asgDateiName();
        // Fixed before any step that may fail: a continued failure must not
        // leave the later paths relative.
        const QString out = chosen + a + QLatin1Char('/');
        QString fileName;
        scope.step([&] { mHelper::createFolderIfMissing(chosen + a); });
        // These two folders are deleted with their contents and made anew, so no files of an
        // earlier export mix with the new ones. Anything else in the excavation's folder stays.
        const QStringList renewed{a + QStringLiteral("_datensicherung"),
                                  QStringLiteral("dokumentationsschritte")};
        for (const QString &folder : renewed) {
            scope.step([&] {
                QString path = out + folder;
                mHelper::deleteFolder(path);
                mHelper::createFolderIfMissing(out + folder);
            });
        }
        scope.step([&] {
            fileName = out + a + QStringLiteral("_datensicherung/") + a +
                       QStringLiteral("_datensicherung.xml");
        });
        // Matters when renewing the folder failed and was continued: an older backup file may then
        // still lie at this path.
        scope.step([&] { modShellKill::shellDeleteFiles(fileName); });
        scope.step([&] { doc.save(fileName); });
        if (scope.left())
            return 0;
        // One folder per step, after the backup is on disk.
        if (!writeDokuSchrittFolders(scope, out))
            return 0;
    }

    // Closes the progress window before the message box, which would otherwise wait with the run
    // still active.
    run.reset();
    DialogService::msgBox(QStringLiteral("Export beendet."), MsgStyle::OKOnly);
    return 0;
}

} // namespace mExportDB
