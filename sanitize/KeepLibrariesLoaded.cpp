// Sanitizer builds only. Libraries are never unloaded, so a leak report can still name the
// library that leaked at exit, and the suppressions beside this file can match it by name:
// the GL driver is loaded and unloaded behind the window, and its leaks would otherwise show
// as an unknown module no suppression can reach.
extern "C" int dlclose(void*) { return 0; }
