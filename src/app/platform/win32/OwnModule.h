#pragma once

#include <windows.h>

// The module (app.dll or the test program) this code is linked into, for window classes that
// must be registered by the module that owns their window procedure.
HINSTANCE ownModule();
