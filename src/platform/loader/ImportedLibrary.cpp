#include "platform/loader/ImportedLibrary.h"

#include <dlfcn.h>

#include "platform/log/Log.h"

namespace engine {
namespace {

const char* FileOf(ImportedLibrary library) {
  switch (library) {
    case ImportedLibrary::Sdl:
      return "libSDL2-2.0.so.0";
    case ImportedLibrary::SdlTtf:
      break;
  }
  return "libSDL2_ttf-2.0.so.0";
}

void* Open(ImportedLibrary library) {
  // Local: what the library exports is reached through ImportedSymbol alone.
  void* handle = dlopen(FileOf(library), RTLD_NOW | RTLD_LOCAL);
  if (!handle) LogError("cannot load {}: {}", FileOf(library), dlerror());
  return handle;
}

// Opened once for the process and never closed: SDL keeps threads and callbacks of its own.
void* Handle(ImportedLibrary library) {
  switch (library) {
    case ImportedLibrary::Sdl: {
      static void* const sdl = Open(library);
      return sdl;
    }
    case ImportedLibrary::SdlTtf:
      break;
  }
  static void* const ttf = Open(library);
  return ttf;
}

}  // namespace

void* ImportedSymbol(ImportedLibrary library, const char* symbol) {
  void* handle = Handle(library);
  if (!handle) return nullptr;
  void* address = dlsym(handle, symbol);
  if (!address) LogError("{} has no {}", FileOf(library), symbol);
  return address;
}

bool IsLibraryLoaded(ImportedLibrary library) {
  void* handle = dlopen(FileOf(library), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  dlclose(handle);
  return true;
}

}  // namespace engine
