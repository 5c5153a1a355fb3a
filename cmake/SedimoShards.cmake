# Run by CTest (from the include file sedimo_register_shards writes): registers one test
# executable as a few shards, each a process that runs every n-th case of the executable
# (GoogleTest's GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX). Starting Qt, the test main and the
# fixtures' once-per-process work once for many cases is what keeps the run short.
#
# Each shard runs through tools/gtest_shard.py (when Python is there), which runs the shard's
# cases that had not started once more when the process dies inside a case.
#
# Expects: SEDIMO_SHARD_NAME (the executable's name), SEDIMO_SHARD_EXE (its path),
# SEDIMO_SHARD_LABELS, SEDIMO_SHARD_CASES (cases a shard), SEDIMO_SHARD_COST_FACTOR (what one
# case costs against an ordinary one, for CTest's order), SEDIMO_SHARD_XML_DIR (where each
# shard writes GoogleTest's XML report, which tools/test-times.py reads), SEDIMO_SHARD_RUNNER
# (Python and tools/gtest_shard.py; empty: the executable is run directly), SEDIMO_SHARD_ENV
# (further VAR=value settings of the shards' environment, may be empty).

if(NOT EXISTS "${SEDIMO_SHARD_EXE}")
    # Not built: the one test that stands for it fails with ctest's "Could not find executable".
    add_test("${SEDIMO_SHARD_NAME}_NOT_BUILT" "${SEDIMO_SHARD_EXE}")
    set_tests_properties("${SEDIMO_SHARD_NAME}_NOT_BUILT" PROPERTIES LABELS "${SEDIMO_SHARD_LABELS}")
    return()
endif()

# The list of cases is asked once per build of the executable.
set(list_file "${SEDIMO_SHARD_EXE}.cases")
if(NOT EXISTS "${list_file}" OR "${SEDIMO_SHARD_EXE}" IS_NEWER_THAN "${list_file}")
    execute_process(COMMAND "${SEDIMO_SHARD_EXE}" --gtest_list_tests
        OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE listed
        TIMEOUT 60)
    if(NOT listed EQUAL 0)
        add_test("${SEDIMO_SHARD_NAME}_NOT_LISTED" "${SEDIMO_SHARD_EXE}" --gtest_list_tests)
        set_tests_properties("${SEDIMO_SHARD_NAME}_NOT_LISTED" PROPERTIES
            LABELS "${SEDIMO_SHARD_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
        return()
    endif()
    file(WRITE "${list_file}" "${listing}")
endif()
file(STRINGS "${list_file}" lines)

# A case on the server costs about twice one on the file database (its database is made
# and dropped on the server); the shards of an executable weigh about the same, since
# GoogleTest deals its cases out in turn.
set(weight 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^  [^ ]")
        if(line MATCHES "^  DISABLED_")
            continue()
        endif()
        if(line MATCHES "/PostgreSQL( |$)")
            math(EXPR weight "${weight} + 2")
        else()
            math(EXPR weight "${weight} + 1")
        endif()
    endif()
endforeach()
math(EXPR shards "(${weight} + ${SEDIMO_SHARD_CASES} - 1) / ${SEDIMO_SHARD_CASES}")
if(shards LESS 1)
    set(shards 1)
endif()
math(EXPR cost "(${weight} / ${shards} + 1) * ${SEDIMO_SHARD_COST_FACTOR}")

set(extra_env "")
if(SEDIMO_SHARD_ENV)
    set(extra_env ";${SEDIMO_SHARD_ENV}")
endif()
math(EXPR last "${shards} - 1")
foreach(i RANGE ${last})
    if(shards LESS 10)
        set(name "${SEDIMO_SHARD_NAME}/${i}")
    elseif(i LESS 10)
        set(name "${SEDIMO_SHARD_NAME}/0${i}")
    else()
        set(name "${SEDIMO_SHARD_NAME}/${i}")
    endif()
    if(SEDIMO_SHARD_RUNNER)
        add_test("${name}" ${SEDIMO_SHARD_RUNNER} --shard "${i}/${shards}" --cases "${list_file}"
            "${SEDIMO_SHARD_EXE}")
        set(shard_env "")
    else()
        add_test("${name}" "${SEDIMO_SHARD_EXE}")
        set(shard_env ";GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
    endif()
    # COST: with no timings of an earlier run (a fresh clone), CTest starts the heavier
    # shards first, so that no long one is left for the end of the run.
    set_tests_properties("${name}" PROPERTIES
        LABELS "${SEDIMO_SHARD_LABELS}"
        COST ${cost}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen${shard_env};GTEST_OUTPUT=xml:${SEDIMO_SHARD_XML_DIR}/${SEDIMO_SHARD_NAME}-${i}.xml${extra_env}")
endforeach()
