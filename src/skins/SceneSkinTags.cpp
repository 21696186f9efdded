/*
 * Gathers the scene's tags into the list that shapes the built-in skin. A tag left out here gets
 * no entry there, and setting its colour then does nothing.
 */
#include "skins/SceneSkinTags.h"

namespace Hypercasual::Core {

std::vector<SkinTag> SceneSkinTags::All() {
  return {Sky(),
          Ambient(),
          Light(),
          Ground(),
          Foliage(),
          Trunk(),
          Rock(),
          Stand(),
          StandEdge(),
          LampPost(),
          Lamp(),
          Floor(),
          HoopRim(),
          Backboard(),
          HoopPole(),
          TrampolineMat(),
          TrampolineFrame(),
          Sparkle(),
          Player(),
          Bot(),
          TextOutline(),
          Fog()};
}

}  // namespace Hypercasual::Core
