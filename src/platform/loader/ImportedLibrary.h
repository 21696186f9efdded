#pragma once
// The SDL libraries are opened the first time the game calls into them, not when the program
// starts: a headless start never loads them, nor the dozens of libraries they bring with them
// (X11, Wayland, PulseAudio, FreeType, HarfBuzz). SdlImports.cpp forwards each SDL call the
// game makes to the library it opened here.

namespace engine {

enum class ImportedLibrary { Sdl, SdlTtf };

// The address of `symbol` in `library`, which is opened on the first call; nullptr, with a log
// line, when the library cannot be opened or lacks the symbol.
void* ImportedSymbol(ImportedLibrary library, const char* symbol);

// Whether the process has `library` loaded (by an import or by anything else).
bool IsLibraryLoaded(ImportedLibrary library);

}  // namespace engine
