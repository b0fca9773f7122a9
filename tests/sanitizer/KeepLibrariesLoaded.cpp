// Sanitized builds only: no library is unloaded before the process ends. LeakSanitizer looks for
// leaks at exit, and what an unloaded library's globals held looks leaked by then, in an
// "<unknown module>" that no suppression can name. So it is with mesa's DRI driver
// (swrast_dri.so), which EGL unloads at eglTerminate: its CPU detection, run once, keeps the L3
// caches' affinity masks (128 bytes each) in a global. Kept loaded, the driver's globals are
// scanned and its frames named. The executable's dlclose comes before the C library's.
extern "C" int dlclose(void*) {
    return 0;
}
