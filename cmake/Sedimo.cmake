# Shared build helpers: one place for defines, warnings, precompiled headers and test registration.

set(SEDIMO_DEFINES
    QT_NO_CAST_TO_ASCII
    QT_USE_QSTRINGBUILDER
    QT_NO_JAVA_STYLE_ITERATORS
    SEDIMO_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    SEDIMO_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    SEDIMO_VERSION_PATCH=${PROJECT_VERSION_PATCH})
set(SEDIMO_WARNINGS -Wall -Wextra -Werror=return-type)

# GCC collects its own garbage while it compiles, first when its heap passes a size that
# depends on the machine's memory (at most 128 MiB). A batch of the unity build needs far
# more, so it collected again and again: starting at 256 MiB takes 4 to 5 % off a clean
# build's compiler time for about a fifth more memory a job (500 to 600 MiB for the
# largest batch of the windows library).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(--param=ggc-min-expand=100 --param=ggc-min-heapsize=262144)
endif()

# The program's own code is optimized (RelWithDebInfo) with line-table debug information:
# backtraces and profiles show functions, files and lines, and the compile takes a quarter
# less time than with full information. -DSEDIMO_DEBUG_INFO=-g gives the full one.
set(SEDIMO_DEBUG_INFO -g1 CACHE STRING "Debug information of the program's own code")

# A source's __FILE__ (the test assertions' messages carry it) names it by its place in the
# checkout, not by the checkout's folder, and the tests ask for their data folder at run time
# (testsupport/TestData.h): a second clone of the same commit then builds from the compiler
# cache filled by the first (CCACHE_BASEDIR makes the command lines alike).
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
file(WRITE ${CMAKE_BINARY_DIR}/bin/sedimo-source-dir.txt "${PROJECT_SOURCE_DIR}\n")

# Two precompiled headers, Qt and std only, built once and reused by every target.
add_library(sedimo_pch_core STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(sedimo_pch_core PUBLIC Qt6::Core)
target_compile_definitions(sedimo_pch_core PUBLIC ${SEDIMO_DEFINES})
target_compile_options(sedimo_pch_core PRIVATE ${SEDIMO_WARNINGS} ${SEDIMO_DEBUG_INFO})
target_precompile_headers(sedimo_pch_core PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_core.h)

add_library(sedimo_pch_gui STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(sedimo_pch_gui PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
target_compile_definitions(sedimo_pch_gui PUBLIC ${SEDIMO_DEFINES})
target_compile_options(sedimo_pch_gui PRIVATE ${SEDIMO_WARNINGS} ${SEDIMO_DEBUG_INFO})
target_precompile_headers(sedimo_pch_gui PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_gui.h)

# Tests compile without optimization and without debug information: most of the build's
# time goes to test files, whose own code does little at run time (the program's code they
# call is optimized), and nobody steps through a test binary built by ./test.sh.
set(SEDIMO_TEST_OPTIONS -O0 -g0)

# A third precompiled header for the tests, with GoogleTest and GoogleMock, built with the
# test options (a precompiled header is only reused under the options it was made with).
add_library(sedimo_pch_test STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(sedimo_pch_test PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets
    GTest::gtest GTest::gmock)
target_compile_definitions(sedimo_pch_test PUBLIC ${SEDIMO_DEFINES})
target_compile_options(sedimo_pch_test PRIVATE ${SEDIMO_WARNINGS} ${SEDIMO_TEST_OPTIONS})
target_precompile_headers(sedimo_pch_test PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_test.h)

# Unity build: a target's sources are compiled in batches, each batch as one translation
# unit, so that the headers (Qt, GoogleTest, the program's own) are parsed and the
# precompiled header is loaded once a batch rather than once a file, and the inline and
# template code the files share is compiled once a batch. Batches of sixteen take about a
# tenth less compiler time for a clean build than batches of eight, and a touched file's
# rebuild stays well under a minute. It asks one thing
# of the code: a file-local name (anonymous namespace, static function or constant,
# using-directive) must not clash with another file's of the same target. A clash is fixed
# by renaming or by moving a helper that is really shared into one header, never by leaving
# the file out. Configure with -DSEDIMO_UNITY_BUILD=OFF to compile every file on its own
# (e.g. to find a missing include that a batch hides).
option(SEDIMO_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(SEDIMO_UNITY_BATCH_SIZE 16 CACHE STRING "Sources in one unity batch")

function(sedimo_unity target)
    if(SEDIMO_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${SEDIMO_UNITY_BATCH_SIZE})
        # In a batch every source counts as a header, and g++ then warns of each test (or
        # class) that uses a type of its file's anonymous namespace, which is fine in a file
        # of its own. Other compilers have no such warning.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()

# sedimo_setup_target(<target> CORE|GUI|TEST): flags, the matching precompiled header and
# the unity build.
function(sedimo_setup_target target kind)
    sedimo_unity(${target})
    # Each X.cpp includes its own moc file, so AUTOMOC's mocs_compilation.cpp is all but
    # empty; with the precompiled header it would still load it, about a second a target.
    get_target_property(bindir ${target} BINARY_DIR)
    set_source_files_properties("${bindir}/${target}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_compile_definitions(${target} PRIVATE ${SEDIMO_DEFINES})
    target_compile_options(${target} PRIVATE ${SEDIMO_WARNINGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    if(kind STREQUAL "TEST")
        target_compile_options(${target} PRIVATE ${SEDIMO_TEST_OPTIONS})
        target_precompile_headers(${target} REUSE_FROM sedimo_pch_test)
    elseif(kind STREQUAL "GUI")
        target_compile_options(${target} PRIVATE ${SEDIMO_DEBUG_INFO})
        target_precompile_headers(${target} REUSE_FROM sedimo_pch_gui)
    else()
        target_compile_options(${target} PRIVATE ${SEDIMO_DEBUG_INFO})
        target_precompile_headers(${target} REUSE_FROM sedimo_pch_core)
    endif()
endfunction()

# sedimo_add_sources(<folder> files...): a domain folder adds its sources to sedimo_windows.
function(sedimo_add_sources folder)
    target_sources(sedimo_windows PRIVATE ${ARGN})
endfunction()

# Test cases one shard (one process) runs, on average; a case on the server counts twice.
# Small enough that the run's end finds both cores of a small machine busy, large enough
# that the start of a process (Qt, the test main, the fixtures' once-a-process work) is paid
# rarely (about a third of a second each: with twice as many cases a shard a whole run on
# two cores took 4 % less). A folder whose cases are slow (windows) passes fewer as SHARD_CASES.
set(SEDIMO_TEST_SHARD_CASES 100 CACHE STRING "Weighted test cases a ctest shard runs")

# A shard runs through tools/gtest_shard.py, so that a crash inside one case does not hide the
# shard's later cases; without Python the executable runs directly.
# Debian's Python where it is there: it starts at once, unlike a version manager's shim.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(EXISTS /usr/bin/python3)
    set(SEDIMO_SHARD_RUNNER "/usr/bin/python3;${PROJECT_SOURCE_DIR}/tools/gtest_shard.py")
elseif(Python3_Interpreter_FOUND)
    set(SEDIMO_SHARD_RUNNER "${Python3_EXECUTABLE};${PROJECT_SOURCE_DIR}/tools/gtest_shard.py")
else()
    set(SEDIMO_SHARD_RUNNER "")
endif()

# sedimo_register_shards(<exe> [CASES n] [COST_FACTOR n] LABELS labels...): the executable's cases as
# ctest tests of a few cases each (cmake/SedimoShards.cmake, run when ctest starts, since
# the cases are known only once the executable is built). One case alone still runs with
# the executable's --gtest_filter.
function(sedimo_register_shards exe)
    cmake_parse_arguments(S "" "CASES;COST_FACTOR" "LABELS;ENVIRONMENT" ${ARGN})
    if(NOT S_CASES)
        set(S_CASES ${SEDIMO_TEST_SHARD_CASES})
    endif()
    if(NOT S_COST_FACTOR)
        set(S_COST_FACTOR 1)
    endif()
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${exe}_shards.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(SEDIMO_SHARD_NAME \"${exe}\")
set(SEDIMO_SHARD_EXE \"$<TARGET_FILE:${exe}>\")
set(SEDIMO_SHARD_LABELS \"${S_LABELS}\")
set(SEDIMO_SHARD_CASES ${S_CASES})
set(SEDIMO_SHARD_COST_FACTOR ${S_COST_FACTOR})
set(SEDIMO_SHARD_ENV \"${S_ENVIRONMENT}\")
set(SEDIMO_SHARD_XML_DIR \"${CMAKE_BINARY_DIR}/Testing/gtest\")
set(SEDIMO_SHARD_RUNNER \"${SEDIMO_SHARD_RUNNER}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/SedimoShards.cmake\")
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# sedimo_add_tests(<folder> SOURCES files... [LIBS libs...] [LABELS labels...]
#                  [SHARD_CASES n] [COST_FACTOR n] [ENVIRONMENT VAR=value...]):
# one test executable per folder, linked to the shared test main. COST_FACTOR: how many times
# an ordinary case one of its cases costs, so that a fresh clone's run starts its shards early.
function(sedimo_add_tests folder)
    cmake_parse_arguments(T "" "SHARD_CASES;COST_FACTOR" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    set(exe tst_${folder})
    add_executable(${exe} ${T_SOURCES})
    target_link_libraries(${exe} PRIVATE testsupport ${T_LIBS} GTest::gtest GTest::gmock Qt6::Test)
    sedimo_setup_target(${exe} TEST)
    # The folder's test data by its place in the checkout (testsupport/TestData.h), so that the
    # compiled test names no folder of one checkout.
    file(RELATIVE_PATH data_dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
    target_compile_definitions(${exe} PRIVATE SEDIMO_TEST_DATA_DIR="${data_dir}")
    set_target_properties(${exe} PROPERTIES LINK_DEPENDS_NO_SHARED ON)
    if(NOT T_LABELS)
        set(T_LABELS ${folder})
    endif()
    sedimo_register_shards(${exe} CASES "${T_SHARD_CASES}" COST_FACTOR "${T_COST_FACTOR}"
        LABELS ${T_LABELS} ENVIRONMENT ${T_ENVIRONMENT})
endfunction()

# sedimo_shared_library(<target> <export define> SOURCES files... LIBS libs...): one of the
# stand-alone shared libraries: hidden visibility, only what the export header marks leaves it.
function(sedimo_shared_library target export_define)
    cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target} SHARED ${L_SOURCES})
    sedimo_unity(${target})
    target_compile_definitions(${target} PRIVATE ${export_define} ${SEDIMO_DEFINES})
    target_compile_options(${target} PRIVATE ${SEDIMO_WARNINGS} ${SEDIMO_DEBUG_INFO})
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${L_LIBS})
endfunction()

# sedimo_library_tests(<label> <library> files...): the tests of a stand-alone library link the
# library and nothing of the program; test names carry the label as prefix.
function(sedimo_library_tests label library)
    set(exe tst_${label})
    add_executable(${exe} ${ARGN})
    sedimo_unity(${exe})
    target_compile_definitions(${exe} PRIVATE ${SEDIMO_DEFINES})
    target_compile_options(${exe} PRIVATE ${SEDIMO_WARNINGS} ${SEDIMO_TEST_OPTIONS})
    target_link_libraries(${exe} PRIVATE ${library} GTest::gtest GTest::gmock Qt6::Test)
    sedimo_register_shards(${exe} LABELS ${label})
endfunction()
