// Linked into every program of a sanitizer build: the options its tests run
// with, so that ctest, test discovery and a hand run all behave the same.
// No suppressions: the runs are clean without them.
extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __tsan_default_options() { return "halt_on_error=1:second_deadlock_stack=1"; }

} // extern "C"
