/*
 * Opens the reader library on first demand and hands out its entry point from then on. One shared
 * state, guarded by a mutex, remembers the outcome, so a failed attempt is remembered as well as a
 * successful one. useCandidates() clears that memory, and the following reader() call tries again
 * with the new list.
 */
#include "DxfReaderLoader.h"

#include "core/Module1_log.h"
#include "core/ProgramLibrary.h"

#include <mutex>

namespace {

// tried tells "not opened yet" from "could not be opened", since reader is null in both cases;
// candidatesSet does the same for an empty list given on purpose.
struct DxfReaderState
{
    std::mutex lock;
    bool tried = false;
    bool candidatesSet = false;
    QStringList candidates;
    DxfReaderLibrary::Reader reader = nullptr;
};

DxfReaderState &dxfReaderState()
{
    static DxfReaderState state;
    return state;
}

} // namespace

QStringList DxfReaderLoader::libraryCandidates()
{
    return ProgramLibrary::candidates(QString::fromLatin1(DxfReaderLibrary::kLibraryFile));
}

DxfReaderLibrary::Reader DxfReaderLoader::load(const QStringList &candidates, QString *error)
{
    QString why;
    auto reader = reinterpret_cast<DxfReaderLibrary::Reader>(
        ProgramLibrary::open(QString::fromLatin1(DxfReaderLibrary::kLibraryFile), candidates,
                             DxfReaderLibrary::kReaderName, &why));
    if (!reader)
        *error = QString::fromUtf8("DXF-Leser nicht verfügbar: ") + why;
    return reader;
}

DxfReaderLibrary::Reader DxfReaderLoader::reader()
{
    DxfReaderState &state = dxfReaderState();
    const std::lock_guard<std::mutex> hold(state.lock);
    if (!state.tried) {
        // Set before the attempt, so a failure is logged once and not repeated at each call.
        state.tried = true;
        QString error;
        state.reader =
            load(state.candidatesSet ? state.candidates : libraryCandidates(), &error);
        if (!state.reader)
            Module1::writeLogLine(error);
    }
    return state.reader;
}

void DxfReaderLoader::useCandidates(const QStringList &candidates)
{
    DxfReaderState &state = dxfReaderState();
    const std::lock_guard<std::mutex> hold(state.lock);
    state.tried = false;
    state.reader = nullptr;
    state.candidatesSet = true;
    state.candidates = candidates;
}
