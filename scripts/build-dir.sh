# Sourced by the scripts: BUILD_DIR (default build; a relative name is taken from the
# repository) holds every build folder: the program's build itself, and under it sanitizer/
# for the sanitizer build, public-qt/ for the build on Qt's public API alone and fuzzers/ for
# the fuzz targets.
BUILD_DIR=${BUILD_DIR:-build}
case $BUILD_DIR in
/*) ;;
*) BUILD_DIR=$(pwd)/$BUILD_DIR ;;
esac
SANITIZE_DIR=$BUILD_DIR/sanitizer
PUBLIC_QT_DIR=$BUILD_DIR/public-qt
FUZZ_DIR=$BUILD_DIR/fuzzers
