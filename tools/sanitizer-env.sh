# Sourced by the scripts that run sanitized programs (tools/run-sanitized.sh, tools/run-fuzz.sh):
# the sanitizers' options, with whatever the caller's environment already sets kept at the end.
# Needs $root, the project's folder.
#
# Without strict_string_checks: it takes strndup's source for a whole string, and libxkbcommon
# (under every test on an X server) rightly hands it unterminated buffers with their length.
#
# intercept_tls_get_addr=0: clang 14's runtime takes a dynamic TLS block (a loaded library's
# thread-local variables, one block per thread) that happens to start 16 bytes past a page
# boundary for one with glibc 2.19's header, and reads the allocator's chunk header before it as
# the block's start and length. The leak check at exit scans that made-up range of a thread
# still running and dies ("Tracer caught signal 11", exit code 1) in a program that leaked
# nothing; which blocks land there is chance, so it strikes a test now and then. Since glibc
# 2.25 those blocks are ordinary heap blocks that the leak check reaches from the thread's own
# TLS, so what they point to still counts as reachable without the interceptor.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
