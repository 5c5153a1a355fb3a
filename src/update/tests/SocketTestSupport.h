#pragma once

// What the tests of the update room share.

#include "core/SedimoError.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

// The call fails with the project's error of that number and source.
inline void expectSocketError(const std::function<void()> &call, qint32 number,
                              const QString &source)
{
    try {
        call();
        ADD_FAILURE() << "no error, expected " << number;
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.source(), source);
    }
}
