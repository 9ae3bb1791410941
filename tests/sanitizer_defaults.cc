// The sanitizer options every test program of a sanitizer build starts with,
// whether ctest runs it or a developer does: the sanitizers ask for these
// before reading ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS, which still
// override them. The values are the build's (CMakeLists.txt), the same ones
// ctest sets on every test.
extern "C" {

const char* __asan_default_options() { return LT_ASAN_OPTIONS; }
const char* __lsan_default_options() { return LT_LSAN_OPTIONS; }
const char* __ubsan_default_options() { return LT_UBSAN_OPTIONS; }

}  // extern "C"
