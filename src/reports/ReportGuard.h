#pragma once

#include "core/ErrPtnr.h"

#include <QString>

#include <type_traits>

namespace ReportGuard {

// Runs a writer as the one step of its own procedure: an error goes to the
// error reporter under the document window's name and the writer's, whose
// answer is obeyed; leaving it returns to the caller, which goes on.
template <typename F>
auto guarded(const char *proc, F &&write) -> decltype(write())
{
    using R = decltype(write());
    ErrPtnr::Scope scope = ErrPtnr::Scope::withoutEntry(QStringLiteral("frmRtf"),
                                                        QString::fromLatin1(proc));
    if constexpr (std::is_void_v<R>) {
        scope.step([&] { write(); });
    } else {
        R result{};
        scope.step([&] { result = write(); });
        return result;
    }
}

} // namespace ReportGuard
