#pragma once

#include "brunakt_export.h"

#include <stdexcept>

// The shape library has no error handling of its own: a failing step ends the
// call and reaches the caller with the runtime error number of that step.
class BRUNAKT_EXPORT ShapeError : public std::runtime_error
{
public:
    static constexpr int InvalidArgument = 5;
    static constexpr int Overflow = 6;
    static constexpr int SubscriptOutOfRange = 9;

    ShapeError(int number, const char *description);
    ~ShapeError() override;

    int number() const noexcept { return m_number; }

private:
    int m_number;
};
