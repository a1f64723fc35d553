# How folders hand in their sources, and how a layer becomes a library with its test program.

set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_AUTOGEN_PARALLEL 2)

# Adds every folder below `root` that has a CMakeLists.txt.
function(morvane_add_folders root)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    foreach(list ${lists})
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(_morvane_collect property)
    foreach(file ${ARGN})
        cmake_path(ABSOLUTE_PATH file NORMALIZE)
        set_property(GLOBAL APPEND PROPERTY ${property} ${file})
    endforeach()
endfunction()

# morvane_sources(<layer> <file>...): files of the layer's library.
function(morvane_sources layer)
    _morvane_collect(MORVANE_SOURCES_${layer} ${ARGN})
endfunction()

# morvane_tests(<layer> <file>...): files of the layer's test program.
function(morvane_tests layer)
    _morvane_collect(MORVANE_TESTS_${layer} ${ARGN})
endfunction()

# morvane_test_tool(<name> <layer> <file>...): a small program over one layer, for the tests in tests/e2e.
function(morvane_test_tool name layer)
    add_executable(${name} ${ARGN})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE morvane_${layer})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
endfunction()

# A precompiled header that other targets reuse. They must share its definitions, so it links what they link of Qt.
function(_morvane_shared_header name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;HEADERS")
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "// Nothing to compile.\n")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
    list(TRANSFORM arg_HEADERS REPLACE "(.+)" "<\\1>")
    target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
    if(MORVANE_CCACHE)
        # Spares ccache from hashing the whole header for every file that it compiles.
        add_custom_command(
            OUTPUT ${name}.stamp
            COMMAND sh -c "sha1sum < $0 > $0.sum && touch $1" CMakeFiles/${name}.dir/cmake_pch.hxx.gch ${name}.stamp
            DEPENDS ${name} $<TARGET_OBJECTS:${name}>
            VERBATIM)
        add_custom_target(${name}_sum DEPENDS ${name}.stamp)
    endif()
endfunction()

function(_morvane_use_header target header)
    target_precompile_headers(${target} REUSE_FROM ${header})
    if(MORVANE_CCACHE)
        add_dependencies(${target} ${header}_sum)
    endif()
endfunction()

set(core_headers
    algorithm array functional map memory optional span unordered_map utility variant vector
    QByteArray QCoreApplication QDateTime QDir QFile QFileInfo QHash QList QMap QMetaProperty QObject
    QRegularExpression QSet QString QStringList QVariant)
set(widget_headers
    ${core_headers} QAction QApplication QBoxLayout QCheckBox QComboBox QDialog QFormLayout QGridLayout QGroupBox
    QHeaderView QKeyEvent QLabel QLineEdit QListWidget QMenu QPainter QPointer QPushButton QRadioButton QSpinBox
    QSplitter QStackedWidget QTabWidget QTimer QToolBar QToolButton QTreeWidget QWidget)
set(test_headers gmock/gmock.h gtest/gtest.h)

_morvane_shared_header(pch_core LINKS Qt6::Core HEADERS ${core_headers})
_morvane_shared_header(pch_widgets LINKS Qt6::Widgets Qt6::PrintSupport Qt6::Svg HEADERS ${widget_headers})
if(MORVANE_TESTS)
    _morvane_shared_header(pch_core_tests LINKS Qt6::Core GTest::gmock HEADERS ${core_headers} ${test_headers})
    _morvane_shared_header(pch_widgets_tests LINKS Qt6::Widgets Qt6::PrintSupport Qt6::Svg Qt6::Test GTest::gmock
                           HEADERS ${widget_headers} ${test_headers} QTest)
endif()

# With Ninja, AUTOMOC runs again only when a file that it has seen changes, or a CMake file of the target's own folder.
# Sources are handed in from other folders, so their list is kept in a file that counts as one of this folder's.
function(_morvane_remoc_when_changed target)
    get_target_property(sources ${target} SOURCES)
    string(MD5 digest "${sources}")
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/sources/${target}.cmake CONTENT "# ${digest}\n")
    include(${PROJECT_BINARY_DIR}/sources/${target}.cmake)
endfunction()

# morvane_layer(<name> [WIDGETS] [ABOVE <layer>...] [USES <library>...])
function(morvane_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "" "ABOVE;USES")
    list(TRANSFORM arg_ABOVE PREPEND morvane_)
    if(arg_WIDGETS)
        set(kind widgets)
        set(qt Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
        set(qt_for_tests Qt6::Test)
    else()
        set(kind core)
        set(qt Qt6::Core)
    endif()

    get_property(sources GLOBAL PROPERTY MORVANE_SOURCES_${name})
    add_library(morvane_${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    target_include_directories(morvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(morvane_${name} PUBLIC ${arg_ABOVE} ${qt} PRIVATE ${arg_USES})
    set_target_properties(morvane_${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    _morvane_remoc_when_changed(morvane_${name})
    _morvane_use_header(morvane_${name} pch_${kind})

    get_property(tests GLOBAL PROPERTY MORVANE_TESTS_${name})
    if(tests)
        add_executable(${name}_tests ${tests} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
        target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        target_link_libraries(${name}_tests PRIVATE morvane_${name} ${arg_USES} ${qt_for_tests} GTest::gmock)
        set_target_properties(${name}_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
        _morvane_remoc_when_changed(${name}_tests)
        _morvane_use_header(${name}_tests pch_${kind}_tests)
        add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES TIMEOUT 1200)
    endif()
endfunction()
