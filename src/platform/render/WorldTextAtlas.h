#pragma once
// The pictures of the world texts packed into a few large pages, so that all of them draw from
// one texture per page. Each laid-out text is packed once (by its layout key) in rows of shelves.
// The pages' pixels live only in the back end's textures: a page that changed says so by its
// version and holds the pictures added since the back end last took them, so no whole page is
// kept on the CPU.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace engine {

class WorldTextAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 4;
  // Empty pixels around each picture, so that filtering never reads a neighbour.
  static constexpr int kPadding = 2;

  struct Slot {
    std::size_t page = 0;
    glm::ivec2 origin{0};  // pixels from the page's top-left corner
    glm::ivec2 size{0};
  };
  struct Placed {
    glm::ivec2 origin{0};
    Image picture;
  };
  struct Page {
    std::vector<Placed> added;  // since the back end last took them
    bool blank = true;          // to be cleared before `added` is drawn in
    std::uint64_t version = 0;
  };

  // Whether a picture of the size could ever be packed: not empty, and within a page.
  static bool Fits(const Image& picture) {
    return !picture.Empty() && picture.Width() + 2 * kPadding <= kPageSize &&
           picture.Height() + 2 * kPadding <= kPageSize;
  }
  // The picture packed under the key; none when it is not.
  std::optional<Slot> Find(std::uint64_t key) const;
  // Packs the picture (rows from the top); none when no page has room and no page can be added,
  // or when the picture is larger than a page.
  std::optional<Slot> Add(std::uint64_t key, const Image& picture);
  // Forgets every picture; the pages stay, blank, and change version.
  void Clear();
  // The back end has put every page's added pictures into its textures.
  void Uploaded();

  const std::vector<Page>& Pages() const { return pages_; }
  std::size_t Count() const { return slots_.size(); }

 private:
  struct Shelf {
    int top = 0;
    int height = 0;
    int used = 0;  // width taken from the left
  };
  struct PageSpace {
    std::vector<Shelf> shelves;
    int bottom = 0;  // first row below the last shelf
  };
  std::optional<glm::ivec2> Place(PageSpace& space, glm::ivec2 size) const;

  std::vector<Page> pages_;
  std::vector<PageSpace> spaces_;
  std::unordered_map<std::uint64_t, Slot> slots_;
};

}  // namespace engine
