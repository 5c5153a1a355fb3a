#pragma once

#include <QtGlobal>

// Record ids the excavation window tests give the rows they insert: the excavations
// 40 and 41, trenches 101 and 102 of excavation 40, and feature 500 of it.
constexpr qint32 Testgrabung = 40;
constexpr qint32 Burgberg = 41;
constexpr qint32 Trench1 = 101;
constexpr qint32 Trench2 = 102;
constexpr qint32 Feature = 500;
