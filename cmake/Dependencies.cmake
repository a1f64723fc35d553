# The installed libraries that Morvane calls. scripts/packages-build.txt names their Debian packages.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Widgets PrintSupport Svg Charts Pdf PdfWidgets)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

foreach(module zlib libisal minizip libjpeg libgsf-1 libxml-2.0 libxslt libmdb libcurl libssh libcrypto mhash odbc odbcinst
               sqlite3)
    pkg_check_modules(${module} REQUIRED QUIET IMPORTED_TARGET ${module})
endforeach()

find_library(QSCINTILLA_LIBRARY qscintilla2_qt6 REQUIRED)

if(MORVANE_TESTS)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    find_package(GTest REQUIRED)
endif()
