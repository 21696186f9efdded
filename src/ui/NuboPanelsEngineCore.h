#pragma once
// The registry of panels arranged as a tree: a panel's parent is the nearest panel above its
// scene object; panels with none are roots, grouped by their top-level canvas. Siblings are the
// parent's children, or for a root the other roots of its group.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Ref.h"
#include "ui/NuboPanelNode.h"

namespace engine {
class Scene;
}  // namespace engine

namespace Nuboworks::Panels {

class NuboPanel;

class NuboPanelsEngineCore {
 public:
  NuboPanelsEngineCore();
  ~NuboPanelsEngineCore();
  NuboPanelsEngineCore(const NuboPanelsEngineCore&) = delete;
  NuboPanelsEngineCore& operator=(const NuboPanelsEngineCore&) = delete;

  bool Knows(const NuboPanel& panel) const;
  NuboPanelNode* Node(const NuboPanel& panel) const;
  NuboPanelNode* Node(const engine::Ref<NuboPanel>& panel) const;
  // Registered panels that still exist, in registry order.
  std::vector<NuboPanel*> Panels() const;
  // The other panels of its sibling group, in hierarchy order.
  std::vector<NuboPanel*> Siblings(const NuboPanel& panel) const;
  std::vector<NuboPanel*> Children(const NuboPanel& panel) const;
  std::vector<NuboPanel*> Roots() const;
  bool IsBuilt() const { return isBuilt; }
  // Every registered handle, gone ones included, in registry order.
  const std::vector<engine::Ref<NuboPanel>>& Registered() const { return panelIds; }
  // The first registered panel that still exists and `is` of `kind`, in registry order. The
  // answer is kept until the registry changes (or the panel found is gone): the simulated player
  // asks for the same few kinds every frame.
  NuboPanel* FirstOfKind(const std::type_info& kind,
                         const std::function<bool(const NuboPanel&)>& is) const;

 protected:
  NuboPanelNode& AddNode(NuboPanel& panel);
  void RemoveNode(engine::EntityId panel);
  // Drops panels that are gone and links every node again: parents, children, root groups and
  // hierarchy indexes. Cheap for the few dozen panels a game has.
  void Relink();
  // Registry order by place in the scene's hierarchy.
  void SortByHierarchy();

  std::unordered_map<engine::EntityId, std::unique_ptr<NuboPanelNode>> panelNodes;
  std::unordered_map<engine::EntityId, std::vector<engine::Ref<NuboPanel>>> allRootNodes;
  std::vector<engine::Ref<NuboPanel>> panelIds;
  struct KindFound {
    const std::type_info* kind;
    bool any;  // whether a panel was of the kind
    engine::Ref<NuboPanel> panel;
  };
  mutable std::vector<KindFound> kindsFound;  // emptied whenever panelIds changes
  // Changes whenever a node is added or dropped: a node found before stays valid while it stays.
  std::uint64_t nodesVersion = 0;
  // The scene's tree and the nodes when Animate last looked for panels with a new parent: while
  // both stay, none has one.
  struct PlacesChecked {
    const engine::Scene* scene = nullptr;
    std::uint64_t tree = 0;
    std::uint64_t nodes = 0;
  };
  PlacesChecked placesChecked;
  bool isBuilt = false;
  double prevTime = 0;  // game time of the last animation step
  std::shared_ptr<const engine::AnimatorController> defaultAnimator;
};

}  // namespace Nuboworks::Panels
