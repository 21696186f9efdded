// The SDL and SDL2_ttf functions the game calls, each forwarded to the library that
// ImportedLibrary opens on the first call into it. The program links neither.

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/loader/ImportedLibrary.h"

// Each forwarder looks its function up once. Without the library the caller gets `fail`, the
// value by which SDL itself says that the call failed, and handles it as it would SDL's failure.
#define SPRINGSHOT_IMPORT(library, fail, result, name, params, args)      \
  extern "C" result name params {                                         \
    using Function = result(*) params;                                    \
    static const auto real = reinterpret_cast<Function>(                  \
        engine::ImportedSymbol(engine::ImportedLibrary::library, #name)); \
    if (!real) return fail;                                               \
    return real args;                                                     \
  }

// SDL: the window, its GL context and events.
SPRINGSHOT_IMPORT(Sdl, , void, SDL_SetMainReady, (void), ())
SPRINGSHOT_IMPORT(Sdl, SDL_FALSE, SDL_bool, SDL_SetHint, (const char* name, const char* value),
                  (name, value))
SPRINGSHOT_IMPORT(Sdl, SDL_FALSE, SDL_bool, SDL_SetHintWithPriority,
                  (const char* name, const char* value, SDL_HintPriority priority),
                  (name, value, priority))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_InitSubSystem, (Uint32 flags), (flags))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_QuitSubSystem, (Uint32 flags), (flags))
SPRINGSHOT_IMPORT(Sdl, "the SDL library could not be loaded", const char*, SDL_GetError, (void), ())
SPRINGSHOT_IMPORT(Sdl, nullptr, SDL_Window*, SDL_CreateWindow,
                  (const char* title, int x, int y, int w, int h, Uint32 flags),
                  (title, x, y, w, h, flags))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_DestroyWindow, (SDL_Window * window), (window))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h),
                  (window, w, h))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_GetDisplayDPI,
                  (int displayIndex, float* ddpi, float* hdpi, float* vdpi),
                  (displayIndex, ddpi, hdpi, vdpi))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect),
                  (displayIndex, rect))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
SPRINGSHOT_IMPORT(Sdl, nullptr, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window),
                  (window))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context),
                  (window, context))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_GL_SetSwapInterval, (int interval), (interval))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h),
                  (window, w, h))
SPRINGSHOT_IMPORT(Sdl, 0, int, SDL_PollEvent, (SDL_Event * event), (event))
SPRINGSHOT_IMPORT(Sdl, 0, int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout),
                  (event, timeout))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_PushEvent, (SDL_Event * event), (event))

// SDL: surfaces (the font engine's pictures) and sound files.
SPRINGSHOT_IMPORT(Sdl, , void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_LockSurface, (SDL_Surface * surface), (surface))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
SPRINGSHOT_IMPORT(Sdl, nullptr, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size),
                  (mem, size))
SPRINGSHOT_IMPORT(Sdl, nullptr, SDL_AudioSpec*, SDL_LoadWAV_RW,
                  (SDL_RWops * src, int freesrc, SDL_AudioSpec* format, Uint8** buffer,
                   Uint32* length),
                  (src, freesrc, format, buffer, length))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_FreeWAV, (Uint8 * buffer), (buffer))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_BuildAudioCVT,
                  (SDL_AudioCVT * cvt, SDL_AudioFormat srcFormat, Uint8 srcChannels, int srcRate,
                   SDL_AudioFormat dstFormat, Uint8 dstChannels, int dstRate),
                  (cvt, srcFormat, srcChannels, srcRate, dstFormat, dstChannels, dstRate))
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))
SPRINGSHOT_IMPORT(Sdl, nullptr, const char*, SDL_GetCurrentAudioDriver, (void), ())
SPRINGSHOT_IMPORT(Sdl, 0, SDL_AudioDeviceID, SDL_OpenAudioDevice,
                  (const char* device, int capture, const SDL_AudioSpec* wanted, SDL_AudioSpec* got,
                   int changes),
                  (device, capture, wanted, got, changes))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause),
                  (device, pause))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_LockAudioDevice, (SDL_AudioDeviceID device), (device))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID device), (device))

// SDL: game controllers (rumble).
SPRINGSHOT_IMPORT(Sdl, 0, int, SDL_NumJoysticks, (void), ())
SPRINGSHOT_IMPORT(Sdl, SDL_FALSE, SDL_bool, SDL_IsGameController, (int index), (index))
SPRINGSHOT_IMPORT(Sdl, nullptr, SDL_GameController*, SDL_GameControllerOpen, (int index), (index))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_GameControllerClose, (SDL_GameController * controller),
                  (controller))
SPRINGSHOT_IMPORT(Sdl, SDL_FALSE, SDL_bool, SDL_GameControllerGetAttached,
                  (SDL_GameController * controller), (controller))
SPRINGSHOT_IMPORT(Sdl, SDL_FALSE, SDL_bool, SDL_GameControllerHasRumble,
                  (SDL_GameController * controller), (controller))
SPRINGSHOT_IMPORT(Sdl, nullptr, const char*, SDL_GameControllerName,
                  (SDL_GameController * controller), (controller))
SPRINGSHOT_IMPORT(Sdl, , void, SDL_GameControllerUpdate, (void), ())
SPRINGSHOT_IMPORT(Sdl, -1, int, SDL_GameControllerRumble,
                  (SDL_GameController * controller, Uint16 low, Uint16 high, Uint32 ms),
                  (controller, low, high, ms))

// SDL2_ttf.
SPRINGSHOT_IMPORT(SdlTtf, -1, int, TTF_Init, (void), ())
SPRINGSHOT_IMPORT(SdlTtf, , void, TTF_Quit, (void), ())
SPRINGSHOT_IMPORT(SdlTtf, nullptr, TTF_Font*, TTF_OpenFontIndex,
                  (const char* file, int size, long index), (file, size, index))
SPRINGSHOT_IMPORT(SdlTtf, , void, TTF_CloseFont, (TTF_Font * font), (font))
SPRINGSHOT_IMPORT(SdlTtf, , void, TTF_SetFontOutline, (TTF_Font * font, int outline),
                  (font, outline))
SPRINGSHOT_IMPORT(SdlTtf, , void, TTF_SetFontStyle, (TTF_Font * font, int style), (font, style))
SPRINGSHOT_IMPORT(SdlTtf, 0, int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 c), (font, c))
SPRINGSHOT_IMPORT(SdlTtf, -1, int, TTF_SizeUTF8,
                  (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h))
SPRINGSHOT_IMPORT(SdlTtf, 0, int, TTF_FontLineSkip, (const TTF_Font* font), (font))
SPRINGSHOT_IMPORT(SdlTtf, 0, int, TTF_FontAscent, (const TTF_Font* font), (font))
SPRINGSHOT_IMPORT(SdlTtf, nullptr, SDL_Surface*, TTF_RenderUTF8_Blended,
                  (TTF_Font * font, const char* text, SDL_Color colour), (font, text, colour))

#undef SPRINGSHOT_IMPORT
