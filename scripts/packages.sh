# The Debian packages each command needs; sourced by the top-level scripts.
BUILD_PACKAGES="g++ cmake make pkg-config libsdl2-dev libpng-dev python3 gettext unifont"
# tools/print/worksheets.sh: the worksheet tool alone (the replay tool's PNG
# library is only there because configuring looks for it).
PRINT_PACKAGES="g++ cmake make pkg-config libpng-dev libcairo2-dev fonts-ipafont-gothic"
# linux/build-deb.sh: cairo for cubenets-print; dpkg-shlibdeps (dpkg-dev)
# and file, which CPack uses to find the packaged programs' dependencies.
DEB_BUILD_PACKAGES="$BUILD_PACKAGES libcairo2-dev dpkg-dev file"
# The package's tests: its checkers, and man-db for the manual pages.
DEB_TEST_PACKAGES="$DEB_BUILD_PACKAGES lintian desktop-file-utils appstream man-db"
# The browser build and its tests. Node.js may come from elsewhere than
# Debian (with npm bundled); only install it when it is missing.
WEB_PACKAGES="emscripten chromium brotli gzip"
command -v node >/dev/null 2>&1 || WEB_PACKAGES="$WEB_PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || WEB_PACKAGES="$WEB_PACKAGES npm"
# windows/build.sh: mingw-w64 (64-bit, posix threads), apt's source tools for
# SDL2's source package, zip; and Wine for the Windows program's tests.
WINDOWS_BUILD_PACKAGES="$BUILD_PACKAGES g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev dpkg-dev xz-utils zip"
WINDOWS_TEST_PACKAGES="wine wine64"
# windows/build-msi.sh: the Windows build, wixl and msitools for the
# installer, faketime to date it reproducibly.
MSI_BUILD_PACKAGES="$WINDOWS_BUILD_PACKAGES wixl msitools faketime"
# ./release.sh: git (the sources' date, the tests' clones), every build above,
# the guides' renderer (pandoc, Chromium,
# the IPA font), and for its tests diffoscope and pdffonts (poppler-utils).
RELEASE_PACKAGES="git $DEB_BUILD_PACKAGES $MSI_BUILD_PACKAGES $PRINT_PACKAGES emscripten imagemagick pandoc chromium fonts-ipafont-gothic diffoscope-minimal poppler-utils"
command -v node >/dev/null 2>&1 || RELEASE_PACKAGES="$RELEASE_PACKAGES nodejs"
# The window tests: an X server, input and screenshots, and a window manager
# for fullscreen; evilwm draws with the X core fonts "fixed" and "variable"
# (the aliases of xfonts-base, helvetica of xfonts-75dpi) and will not start
# without them. libxtst6 makes the tests' own clicks; libspeechd2 is the
# library --speak loads, which the speech tests talk to a fake server through.
# GIO and the GNOME schemas let the reduced-motion case set the desktop's
# animation setting.
WINDOW_TEST_PACKAGES="xvfb xauth xdotool imagemagick x11-utils libxtst6 evilwm xfonts-base xfonts-75dpi libspeechd2 libglib2.0-0 gsettings-desktop-schemas"
# The font table's check against its generator and the font's own source
# (FreeType reads the Shinonome PCF fonts).
FONT_TEST_PACKAGES="libfreetype-dev xfonts-shinonome"
# cubenets-print and its rendered sheets; the fuzz targets (clang with its
# runtime); valgrind's memcheck over a session.
TEST_PACKAGES="$BUILD_PACKAGES git libbenchmark-dev $DEB_TEST_PACKAGES $MSI_BUILD_PACKAGES $WINDOWS_TEST_PACKAGES libgtest-dev libgmock-dev nlohmann-json3-dev clang-tidy clang-format python3 $WINDOW_TEST_PACKAGES $FONT_TEST_PACKAGES libcairo2-dev fonts-ipafont-gothic poppler-utils pandoc clang libclang-rt-14-dev valgrind $WEB_PACKAGES"
# ./bench.sh: the program, the replay tool, Google Benchmark, the X server,
# window manager and input the window benchmarks drive, and the browser build
# with the browser that plays it.
BENCH_PACKAGES="$BUILD_PACKAGES libbenchmark-dev nlohmann-json3-dev xvfb xauth xdotool imagemagick evilwm xfonts-base xfonts-75dpi python3 libxtst6 $WEB_PACKAGES"
