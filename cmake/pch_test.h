#pragma once
// Qt, std and the test frameworks: shared by every test executable. QTest stays out: Qt
// defines a per-target build folder for it, which would make the header unusable.
#include "pch_gui.h"
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
