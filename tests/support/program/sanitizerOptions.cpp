// Sanitizer settings of every test program, built in so that a test run by hand behaves as under
// CTest: any report fails the test, and leaks of the OpenGL stack are filtered by name.
extern "C" {

#ifdef VANTREL_GL_TEST_PROGRAM
// LeakSanitizer's check at exit stops every thread under ptrace; in the OpenGL programs the driver's
// own worker threads may be ending just then, and its tracer crashed once that way in CI, failing a
// run whose tests had all passed. The logic programs run the same code on the NULL driver and keep
// the check.
const char* __asan_default_options() { return "detect_leaks=0:abort_on_error=0"; }
#else
const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
#endif

const char* __lsan_default_options() { return "suppressions=" VANTREL_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __tsan_default_options() { return "halt_on_error=1"; }
}
