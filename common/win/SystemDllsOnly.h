#pragma once

namespace glyphboard::win {

// From now on every DLL this process loads by name comes from the system
// folder alone: never from the program's own folder (a Downloads folder
// full of other files, where the medium often lies) nor from the current
// folder. Called first thing, before anything loads a DLL; the DLLs a
// program imports that are not among the system's known DLLs it imports
// delayed (cmake/DelayedImports.cmake), so that they load through this.
void LoadDllsFromSystemOnly();

} // namespace glyphboard::win
