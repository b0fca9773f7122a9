/*
 * Keeps a plain pointer to the installed window system, without owning it.
 */
#include "WindowSystem.h"

namespace {
WindowSystem* installed = nullptr;
}

WindowSystem* WindowSystem::Current() { return installed; }

void WindowSystem::Install(WindowSystem* system) { installed = system; }
