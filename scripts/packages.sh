# The Debian packages each command needs; sourced by the top-level scripts.
BUILD_PACKAGES="g++ cmake make pkg-config libsdl2-dev libpng-dev"
TEST_PACKAGES="$BUILD_PACKAGES libgtest-dev libgmock-dev xvfb xauth xdotool imagemagick x11-utils python3 clang libclang-rt-14-dev valgrind libcairo2-dev fonts-ipafont-gothic poppler-utils evilwm"
BENCH_PACKAGES="$TEST_PACKAGES libbenchmark-dev"
