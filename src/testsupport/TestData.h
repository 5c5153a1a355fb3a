#pragma once

#include <QString>

// Where a test program finds its checkout and its build, asked at run time: a compiled test
// names no folder of one checkout, so a second clone of the same commit builds its tests from
// the compiler cache. The build writes the checkout's folder into bin/sedimo-source-dir.txt
// beside the test programs.

// The checkout the running test program was built from.
QString testSourceDir();
// The build folder of the running test program (the parent of its bin/).
QString testBuildDir();

#ifdef SEDIMO_TEST_DATA_DIR
// A path in the test folder's data (src/<folder>/tests/data; each test program is compiled
// with its folder's); rest starts with "/" or is empty.
inline QString testDataPath(const char *rest = "")
{
    return testSourceDir() + QStringLiteral("/" SEDIMO_TEST_DATA_DIR) + QString::fromUtf8(rest);
}
#endif
