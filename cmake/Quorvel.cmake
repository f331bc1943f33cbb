# Shared build helpers.

set(QUORVEL_WARNINGS -Wall -Wextra -Winvalid-pch)
# Test code and the build's own tools do little and run once: without optimisation and debug information they compile
# in far less time, while the code under test keeps its optimised build. A failed check names its line all the same.
set(QUORVEL_ONCE_OPTIONS -O0 -g0)

# Headers that nearly every file includes, parsed once per kind of target instead of once per file: a header is used
# only with the flags it was built with. Every library and the benchmarks reuse the header of the first library (they
# share compiler flags and Qt definitions), every test program and its support code the one of the first test target
# (tests are compiled without optimisation). Executables are compiled as position-independent as the libraries (Qt
# asks for it), not as executables, so that they can share a header with them.
set(QUORVEL_PCH_LIBRARY
    <QApplication> <QDateTime> <QDir> <QFile> <QHash> <QKeyEvent> <QLineEdit> <QList> <QLocale> <QObject>
    <QPainter> <QPointer> <QRegularExpression> <QScrollBar> <QString> <QStringList> <QTimer> <QVariant> <QWidget>
    <algorithm> <cmath> <functional> <memory> <vector>)
# The platform's data library links no Qt module beyond Core and Network.
set(QUORVEL_PCH_DATA
    <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QList> <QLocale> <QObject> <QRegularExpression> <QString>
    <QStringList> <QVariant> <algorithm> <cmath> <functional> <memory> <vector>)
set(QUORVEL_PCH_TEST ${QUORVEL_PCH_LIBRARY} <QTest> <QSignalSpy> <QTemporaryDir> <QHeaderView> <QLabel>)
option(QUORVEL_PCH "Precompile the Qt and standard headers" ON)

# Gives a target the shared precompiled header of its kind (DATA, LIBRARY or TEST): the first target of that kind
# builds it, the others reuse it.
function(quorvel_precompile target kind)
    if(NOT QUORVEL_PCH)
        return()
    endif()
    set(key QUORVEL_PCH_OWNER_${kind})
    get_property(owner GLOBAL PROPERTY ${key})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${target} PRIVATE ${QUORVEL_PCH_${kind}})
        set_property(GLOBAL PROPERTY ${key} ${target})
    endif()
endfunction()

# Compiles a target's files in batches, each batch one translation unit: the shared headers are then loaded and the
# templates instantiated once per batch instead of once per file, which is most of a small file's compile time. So
# file-local names (anonymous namespace, static) must be unique within a target: a library, a folder's test program,
# the benchmarks.
option(QUORVEL_UNITY "Compile each target's files in batches" ON)
# A developer's rebuild compiles again the batch of a changed file: small batches keep it short. A build made once
# (CI) compiles a third less in larger ones. Test code, compiled without optimisation, is mostly the templates its
# batch instantiates, many of them the same in every test: a batch twice as large compiles a third less, and a test
# changed compiles again in seconds all the same.
set(QUORVEL_UNITY_BATCH 16 CACHE STRING "Files in one batch")
set(QUORVEL_TEST_UNITY_BATCH 32 CACHE STRING "Files in one batch of test code")
# quorvel_unity(target [TEST]): TEST for test code, which goes in the larger batches of QUORVEL_TEST_UNITY_BATCH.
function(quorvel_unity target)
    set(batch ${QUORVEL_UNITY_BATCH})
    if(ARGV1 STREQUAL "TEST")
        set(batch ${QUORVEL_TEST_UNITY_BATCH})
    endif()
    if(QUORVEL_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
        # In a batch GCC takes each file for a header, and warns of a class whose member has a type of the file's
        # anonymous namespace, which in a file of its own is sound.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# Moc runs again when a file joins or leaves the target: the generated build does not look at a new header with
# Q_OBJECT on its own (after a rebase that brings one, the library would miss its meta-object code). Removing the
# generator's stamp when the list of files changed makes it run.
function(quorvel_moc_follows_sources target sources)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(known "")
    if(EXISTS ${list_file})
        file(READ ${list_file} known)
    endif()
    if(NOT known STREQUAL "${sources}")
        file(WRITE ${list_file} "${sources}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()

# Each source includes the moc code of its header at its end, so that it compiles within the source's batch; that
# leaves the generated collection file empty, and compiling it with the precompiled header would only load the header.
# What is left in it is compiled without debug information: nobody steps through the code moc writes.
function(quorvel_moc_file target)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON COMPILE_OPTIONS -g0)
endfunction()

# quorvel_library(NAME STATIC|SHARED [DIRS ...] [PCH kind] [LIBS ...]): one library from every source file below the
# current folder, or below the given sub-folders of it. PCH names the kind of precompiled header (LIBRARY unless
# given).
function(quorvel_library name kind)
    cmake_parse_arguments(ARG "" "PCH" "DIRS;LIBS" ${ARGN})
    set(globs "")
    if(NOT ARG_DIRS)
        set(ARG_DIRS .)
    endif()
    foreach(dir ${ARG_DIRS})
        list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
    if(NOT ARG_PCH)
        set(ARG_PCH LIBRARY)
    endif()
    add_library(${name} ${kind} ${sources})
    quorvel_moc_follows_sources(${name} "${sources}")
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${QUORVEL_WARNINGS})
    # No export macro of its own (nothing uses it), so that every library compiles with the same definitions.
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    quorvel_unity(${name})
    quorvel_precompile(${name} ${ARG_PCH})
    quorvel_moc_file(${name})
endfunction()

# quorvel_tests(LIBS ...): the QtTest tests of the current folder, one per tst_*.cpp, linked into one program
# (tests_<folder>) that runs the test named by its first argument. Each is a CTest
# test of its file's name, with the offscreen platform and a home folder of its own. The folder's support/ code is
# compiled once, into a static library that the program links. The program's target name is left in
# `tests_target` for the folder's own additions.
function(quorvel_tests)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/*.h)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(libs ${ARG_LIBS} Qt6::Test)
    # The shared header is built with the Qt modules of the project's libraries; tests that link Qt modules of
    # their own choice compile without it.
    set(shared_pch ON)
    foreach(lib ${ARG_LIBS})
        if(lib MATCHES "^Qt6::")
            set(shared_pch OFF)
        endif()
    endforeach()
    if(helpers)
        set(support test_support_${folder})
        add_library(${support} STATIC ${helpers})
        quorvel_moc_follows_sources(${support} "${helpers}")
        target_link_libraries(${support} PUBLIC ${libs})
        target_include_directories(${support} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
        target_compile_options(${support} PRIVATE ${QUORVEL_WARNINGS} ${QUORVEL_ONCE_OPTIONS})
        quorvel_unity(${support} TEST)
        if(shared_pch)
            quorvel_precompile(${support} TEST)
        endif()
        quorvel_moc_file(${support})
        set(libs ${support})
    endif()
    set(program tests_${folder})
    add_executable(${program} ${tests})
    quorvel_moc_follows_sources(${program} "${tests}")
    target_link_libraries(${program} PRIVATE ${libs} quorvel_test_main)
    target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${program} PRIVATE ${QUORVEL_WARNINGS} ${QUORVEL_ONCE_OPTIONS})
    quorvel_unity(${program} TEST)
    if(shared_pch)
        quorvel_precompile(${program} TEST)
        quorvel_moc_file(${program})
    endif()
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                                POSITION_INDEPENDENT_CODE OFF)
    set(tests_target ${program} PARENT_SCOPE)
    # The limit ends a test that hangs; it is no measure of speed. On a busy two-core machine a test that starts
    # LibreOffice three times needs more than five minutes, and the sanitizers make every program several times
    # slower. QtTest's own limit per test function (five minutes) follows it.
    set(timeout 900)
    if(QUORVEL_SANITIZE OR QUORVEL_SANITIZE_THREAD)
        set(timeout 2700)
    endif()
    math(EXPR function_timeout_ms "${timeout} * 1000")
    foreach(src ${tests})
        get_filename_component(name ${src} NAME_WE)
        add_test(NAME ${name} COMMAND ${program} ${name})
        set(home ${CMAKE_BINARY_DIR}/testhome/${name})
        file(MAKE_DIRECTORY ${home}/run)
        file(CHMOD ${home}/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
        # No test reaches the desktop's session bus, so no password a test stores lands in the developer's keyring.
        # The desktop names itself, as every desktop session does, as a plain one: without a name the desktop's
        # helpers (xdg-open, xdg-mime) look for one on the session bus and the X server each time they run.
        # A window or member reached by name that is not there is a fault even where the test passes: the
        # registry and the by-name helpers write each miss as a warning of their category, which fails the test
        # unless the test expects it (QTest::ignoreMessage keeps an expected warning out of the output); so does a
        # database connection or statement used on another thread than its own. QtTest puts its own message
        # handler over any installed before it and forwards nothing, so the output is what tells.
        # The programs a test starts, and those its peers start in turn (CUPS drivers, scripts of Python), are the
        # system's, as scripts/setup installs them and as a desktop session finds them: a developer's own folders
        # earlier in the search path (a Python version manager's shims, which run several shell scripts at every
        # start) neither hold the packages the peers need nor come free on a busy machine.
        set_tests_properties(${name} PROPERTIES
            TIMEOUT ${timeout}
            FAIL_REGULAR_EXPRESSION "quorvel\\.(forms|byname|threads): "
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home}/run;XDG_CURRENT_DESKTOP=X-Generic;DBUS_SESSION_BUS_ADDRESS=;QUORVEL_BIN_DIR=${QUORVEL_BIN_DIR};QUORVEL_MESSAGE_LOG=${home}/messages.log;QUORVEL_SHOTS_DIR=${CMAKE_BINARY_DIR}/screenshots;QTEST_FUNCTION_TIMEOUT=${function_timeout_ms};LC_ALL=C.UTF-8;PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin")
        foreach(entry ${QUORVEL_TEST_SECONDS})
            if(entry MATCHES "^${name}=([0-9]+)$")
                set_tests_properties(${name} PROPERTIES COST ${CMAKE_MATCH_1})
            endif()
        endforeach()
    endforeach()
endfunction()

# quorvel_benchmark(NAME SOURCES... LIBS ...): the benchmark program, built but never run by CTest.
function(quorvel_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # The test library for QSignalSpy, which some use.
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${QUORVEL_WARNINGS})
    quorvel_precompile(${name} LIBRARY)
    quorvel_moc_file(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
                                             POSITION_INDEPENDENT_CODE OFF)
endfunction()
