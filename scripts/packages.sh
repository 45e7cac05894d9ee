# The Debian packages each command needs; sourced by the top-level scripts.
BUILD_PACKAGES="g++ cmake make pkg-config libsdl2-dev libpng-dev"
# The browser build and its tests. Node.js may come from elsewhere than
# Debian (with npm bundled); only install it when it is missing.
WEB_PACKAGES="emscripten chromium"
command -v node >/dev/null 2>&1 || WEB_PACKAGES="$WEB_PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || WEB_PACKAGES="$WEB_PACKAGES npm"
TEST_PACKAGES="$BUILD_PACKAGES libgtest-dev libgmock-dev xvfb xauth xdotool imagemagick x11-utils evilwm python3 clang libclang-rt-14-dev valgrind libcairo2-dev fonts-ipafont-gothic poppler-utils $WEB_PACKAGES"
# ./bench.sh: the program, the replay tool, Google Benchmark, the X server,
# window manager and input the window benchmarks drive, and the browser build
# with the browser that plays it.
BENCH_PACKAGES="$BUILD_PACKAGES libbenchmark-dev xvfb xauth xdotool imagemagick evilwm python3 libxtst6 $WEB_PACKAGES"
