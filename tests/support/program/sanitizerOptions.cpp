// Sanitizer settings of every test program, built in so that a test run by hand behaves as under
// CTest: any report fails the test, and leaks of the OpenGL stack are filtered by name.
extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }

const char* __lsan_default_options() { return "suppressions=" VANTREL_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __tsan_default_options() { return "halt_on_error=1"; }
}
