// springshot-icon: draws the game's desktop icon into a PNG file, at build time.

#include <charconv>
#include <cstdio>
#include <string_view>

#include "app/AppIcon.h"
#include "platform/render/PngWriter.h"

// Checks the command line, draws the icon at the given size, or at the largest when none is given,
// and writes it as PNG. Exits with 0 on success, 1 when writing fails and 2 for bad arguments.
int main(int argc, char** argv) {
  int size = AppIcon::kMaxSize;
  if (argc == 3) {
    const std::string_view text(argv[2]);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // Parsing stops at the first character that is no digit, so "64px" gives 64 without an error
    // and only the end check rejects it.
    if (error != std::errc() || end != text.data() + text.size() || size < AppIcon::kMinSize ||
        size > AppIcon::kMaxSize) {
      std::fprintf(stderr, "springshot-icon: the size must be %d to %d pixels, not '%s'\n",
                   AppIcon::kMinSize, AppIcon::kMaxSize, argv[2]);
      return 2;
    }
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: springshot-icon FILE.png [SIZE]\n");
    return 2;
  }
  return engine::WritePng(argv[1], AppIcon::Draw(size)) ? 0 : 1;
}
