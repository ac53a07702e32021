// The object runtime's hidden built-ins for compiled code (object creation
// and deletion, printing and the others), registered at the end of the
// platform-services family.
//
// SEAM: the object runtime does not register them yet; the first call logs
// that they are not built.
#pragma once

void RegisterScriptRuntimeHooks();
