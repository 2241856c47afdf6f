// Linked into every program and test built with the sanitizers. What LeakSanitizer may leave
// unreported: memory that system libraries keep to the end of the process (the D-Bus library's
// connection data, UBSan's own buffers), which the program cannot free. Not the AddressSanitizer
// runtime by name: its allocator stands in every leak's stack.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libubsan.so\n";
}
