// Linked into the game only when it is built with the sanitizers, so that the sanitized game runs
// clean from a shell as well as in the tests.
//
// The graphics driver keeps per-process state in its static data and never frees it. When the
// windowing library shuts down it unloads the driver, and that state then looks leaked from an
// unknown module that no suppression can name. Keeping every shared library loaded until the
// process exits leaves the state reachable, and the leak check sees the modules by name.
extern "C" int dlclose(void*) { return 0; }

// What is still reported by name on driver versions that free less. Only the driver's and the X
// libraries' modules are named: nothing the game allocates itself passes through them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:_dri.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libglapi.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n";
}
