/*
 * Turns the frame's world texts into triangles grouped by atlas page. Build trims the layout
 * cache, then Gather takes each text that shows through LayoutOf to a slot in the atlas,
 * rasterizing only on a miss, and collects its quad in the list of its page. Build then joins
 * those lists into one vertex list with a draw for each page in use. When the atlas runs out of
 * room the first Gather gives up, and Build empties the atlas and gathers once more.
 */
#include "platform/render/WorldTextBatch.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/WorldText.h"
#include "platform/ui/FontLibrary.h"

namespace engine {
namespace {

constexpr std::size_t kLayoutCacheSize = 512;

// The zero byte ends the text and the letter parts the two numbers, so size 64, regular, outline 3
// gives the text, a zero byte and 64r3. The centring that StyleOf sets is the same for each text
// and needs no place in the key.
std::string CacheKey(const WorldText& text, const TextStyle& style) {
  std::string key = text.Text();
  key += '\0';
  key += std::to_string(style.pixelSize);
  key += style.bold ? 'b' : 'r';
  key += std::to_string(style.outlinePixels);
  return key;
}

}  // namespace

TextStyle WorldTextBatch::StyleOf(const WorldText& text) {
  TextStyle style;
  style.pixelSize = kPixelSize;
  style.bold = text.Bold();
  style.alignX = 0.5f;
  // The outline width is a share of the pixel size: 0.05 gives 3.2, rounded to 3 pixels.
  style.outlinePixels = static_cast<int>(std::lround(text.OutlineWidth() * kPixelSize));
  return style;
}

const TextLayout& WorldTextBatch::LayoutOf(const WorldText& text, FontLibrary& fonts,
                                           std::uint64_t frame) {
  const TextStyle style = StyleOf(text);
  // Map entries keep their address when others are added, so the returned reference holds until
  // Build trims the cache.
  auto [it, added] = layouts_.try_emplace(CacheKey(text, style));
  if (added) it->second.layout = fonts.Layout(text.Text(), style);
  it->second.lastUsed = frame;
  return it->second.layout;
}

bool WorldTextBatch::Gather(std::span<const WorldText* const> texts, FontLibrary& fonts,
                            std::uint64_t frame, bool lastTry) {
  for (auto& page : perPage_)
    page.clear();
  for (const WorldText* text : texts) {
    if (!text || !text->Shows()) continue;
    const TextLayout& layout = LayoutOf(*text, fonts, frame);
    if (layout.lineHeight <= 0 || layout.width <= 0) continue;
    std::optional<WorldTextAtlas::Slot> slot = atlas_.Find(layout.key);
    if (!slot) {
      if (tooLarge_.contains(layout.key)) continue;
      const Image picture = fonts.Rasterize(layout);
      if (!WorldTextAtlas::Fits(picture)) {
        // Empty pictures (no fonts) are as undrawable, and as quiet.
        if (!picture.Empty())
          LogWarning("world text '{}' is too large to draw ({}x{} pixels)", text->Text(),
                     picture.Width(), picture.Height());
        tooLarge_.insert(layout.key);
        continue;
      }
      slot = atlas_.Add(layout.key, picture);
    }
    if (!slot) {
      if (!lastTry) return false;
      if (!reportedFull_) {
        reportedFull_ = true;
        LogWarning("world texts: no room left for '{}' and more; they are not drawn", text->Text());
      }
      continue;
    }
    // A WorldHeight of 0.5 over a line of 50 pixels gives 0.01 metres per pixel, so a 200x50 slot
    // gets half sizes of 1 and 0.25.
    const float metresPerPixel = text->WorldHeight() / static_cast<float>(layout.lineHeight);
    const glm::vec2 half = glm::vec2(slot->size) * (0.5f * metresPerPixel);
    const float page = static_cast<float>(WorldTextAtlas::kPageSize);
    const glm::vec2 uv0 = glm::vec2(slot->origin) / page;
    const glm::vec2 uv1 = glm::vec2(slot->origin + slot->size) / page;
    const glm::vec3 anchor = text->WorldPosition();
    const auto corner = [&](float sx, float sy, float u, float v) {
      return WorldTextVertex{
          anchor, {sx * half.x, sy * half.y}, {u, v}, text->GetColor(), text->OutlineColor()};
    };
    // Bottom left, bottom right, top right, top left; v runs down the page.
    const WorldTextVertex bl = corner(-1, -1, uv0.x, uv1.y), br = corner(1, -1, uv1.x, uv1.y),
                          tr = corner(1, 1, uv1.x, uv0.y), tl = corner(-1, 1, uv0.x, uv0.y);
    if (perPage_.size() <= slot->page) perPage_.resize(slot->page + 1);
    perPage_[slot->page].insert(perPage_[slot->page].end(), {bl, br, tr, bl, tr, tl});
  }
  return true;
}

void WorldTextBatch::Build(std::span<const WorldText* const> texts, FontLibrary& fonts,
                           std::uint64_t frame) {
  vertices_.clear();
  draws_.clear();
  if (layouts_.size() > kLayoutCacheSize) {
    // Entries used in the frame before survive: at frame 100 one last used in 99 stays and one
    // from 98 goes.
    std::erase_if(layouts_, [&](const auto& entry) { return entry.second.lastUsed + 1 < frame; });
  }
  if (!Gather(texts, fonts, frame, false)) {
    // Full of texts no longer shown, most likely: start the pages again with this frame's.
    atlas_.Clear();
    Gather(texts, fonts, frame, true);
  }
  for (std::size_t page = 0; page < perPage_.size(); ++page) {
    if (perPage_[page].empty()) continue;
    draws_.push_back({page, vertices_.size(), perPage_[page].size()});
    vertices_.insert(vertices_.end(), perPage_[page].begin(), perPage_[page].end());
  }
}

}  // namespace engine
