// Linked into every program and test built with the sanitizers. What LeakSanitizer may leave
// unreported: memory that system libraries keep to the end of the process (the D-Bus library's
// connection data, UBSan's own buffers, the software OpenGL driver's buffers), which the program
// cannot free. Not the AddressSanitizer runtime by name: its allocator stands in every leak's
// stack.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libubsan.so\n"
           "leak:swrast_dri.so\n";
}

// Libraries stay loaded to the end: the OpenGL library unloads its driver before the leak check
// runs, and a leak in a library no longer loaded names none, so that no suppression can take it.
extern "C" int dlclose(void* /*handle*/)
{
    return 0;
}
