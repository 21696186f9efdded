/*
 * Stores the panels and answers questions about their tree. Each panel is held twice, as a node
 * under its id and as a handle in an ordered list, and AddNode and RemoveNode change both
 * together. Neither touches the links between nodes: Relink works those out anew from the scene,
 * so parents, siblings and hierarchy indexes are as old as its last run. SortByHierarchy reads
 * those indexes and so belongs after Relink. Queries resolve handles as they go, which leaves out
 * panels that are gone even before their nodes are dropped.
 */
#include "ui/NuboPanelsEngineCore.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/NuboPanel.h"

namespace Nuboworks::Panels {
namespace {

// Where `object` hangs in `scene`: the child indices from its root down, so that comparing two
// paths gives their order in a depth-first walk; none when it hangs in no root of `scene`.
std::optional<std::vector<std::size_t>> PathOf(const engine::Scene& scene,
                                               const engine::SceneObject& object) {
  std::vector<std::size_t> path;
  for (const engine::SceneObject* at = &object; at; at = at->Parent()) {
    const engine::SceneObject* parent = at->Parent();
    const std::size_t count = parent ? parent->ChildCount() : scene.RootCount();
    std::size_t index = 0;
    while (index < count && &(parent ? parent->Child(index) : scene.Root(index)) != at)
      ++index;
    // No match, as for a topmost object that is not among the scene's roots, leaves the object
    // without a path.
    if (index == count) return std::nullopt;
    path.push_back(index);
  }
  // The walk went upwards, so the indices are turned round to put the root first. Vectors compare
  // element by element and a prefix is the smaller, so {0, 2} comes before its child {0, 2, 1},
  // and both before {1}.
  std::reverse(path.begin(), path.end());
  return path;
}

// Each object's place among `objects` in a depth-first walk of the current scene, inactive ones
// included: the scene's first object is 0, and so is one outside the scene. Only the order counts,
// so only the panels' paths are walked, not the whole scene.
std::unordered_map<engine::EntityId, int> DepthFirstOrder(
    const std::vector<const engine::SceneObject*>& objects) {
  std::unordered_map<engine::EntityId, int> order;
  const engine::Scene* scene = engine::Scene::Current();
  if (!scene) return order;
  std::vector<std::pair<std::vector<std::size_t>, engine::EntityId>> placed;
  for (const engine::SceneObject* object : objects) {
    // An object without a path gets no entry; Relink reads that as 0.
    if (auto path = PathOf(*scene, *object)) placed.emplace_back(std::move(*path), object->Id());
  }
  std::sort(placed.begin(), placed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  int rank = 0;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const std::vector<std::size_t>& path = placed[i].first;
    // Two panels on one object give the same path twice and must share a rank.
    if (i > 0 && path != placed[i - 1].first) ++rank;
    // 0 is reserved for the scene's first object, so the others get rank + 1: the paths {0}, {0,
    // 2}, {1} give 0, 2, 3, while {0, 2}, {1} alone give 1, 2.
    const bool first = path.size() == 1 && path.front() == 0;
    order[placed[i].second] = first ? 0 : rank + 1;
  }
  return order;
}

}  // namespace

NuboPanelsEngineCore::NuboPanelsEngineCore() = default;
NuboPanelsEngineCore::~NuboPanelsEngineCore() = default;

bool NuboPanelsEngineCore::Knows(const NuboPanel& panel) const {
  return panelNodes.contains(panel.Id());
}

NuboPanelNode* NuboPanelsEngineCore::Node(const NuboPanel& panel) const {
  auto it = panelNodes.find(panel.Id());
  return it == panelNodes.end() ? nullptr : it->second.get();
}

NuboPanelNode* NuboPanelsEngineCore::Node(const engine::Ref<NuboPanel>& panel) const {
  auto it = panelNodes.find(panel.Id());
  // The id in a handle outlives its panel, so an entry can still be found for a panel that is
  // gone; the handle is tested as well.
  return it == panelNodes.end() || !panel ? nullptr : it->second.get();
}

std::vector<NuboPanel*> NuboPanelsEngineCore::Panels() const {
  std::vector<NuboPanel*> alive;
  for (const auto& ref : panelIds) {
    if (NuboPanel* panel = ref.Get()) alive.push_back(panel);
  }
  return alive;
}

std::vector<NuboPanel*> NuboPanelsEngineCore::Children(const NuboPanel& panel) const {
  std::vector<NuboPanel*> found;
  if (const NuboPanelNode* node = Node(panel)) {
    for (const auto& child : node->Children) {
      if (NuboPanel* p = child.Get()) found.push_back(p);
    }
  }
  return found;
}

std::vector<NuboPanel*> NuboPanelsEngineCore::Siblings(const NuboPanel& panel) const {
  std::vector<NuboPanel*> found;
  const NuboPanelNode* node = Node(panel);
  if (!node) return found;
  const std::vector<engine::Ref<NuboPanel>>* group = nullptr;
  // A panel whose parent no longer exists is treated as a root. One whose parent exists but has no
  // node belongs to no group, and the result is empty.
  if (const NuboPanelNode* parent = Node(node->Parent)) {
    group = &parent->Children;
  } else if (!node->Parent) {
    auto it = allRootNodes.find(node->RootGroup);
    if (it != allRootNodes.end()) group = &it->second;
  }
  if (!group) return found;
  for (const auto& ref : *group) {
    NuboPanel* p = ref.Get();
    if (p && p != &panel) found.push_back(p);
  }
  return found;
}

std::vector<NuboPanel*> NuboPanelsEngineCore::Roots() const {
  std::vector<NuboPanel*> found;
  for (NuboPanel* panel : Panels()) {
    if (const NuboPanelNode* node = Node(*panel); node && !node->Parent) found.push_back(panel);
  }
  return found;
}

NuboPanel* NuboPanelsEngineCore::FirstOfKind(
    const std::type_info& kind, const std::function<bool(const NuboPanel&)>& is) const {
  for (const KindFound& found : kindsFound) {
    if (found.kind != &kind) continue;
    // A miss is remembered too. The flag tells it from a panel that was found and has since gone,
    // which calls for a new search.
    if (!found.any) return nullptr;
    if (NuboPanel* panel = found.panel.Get()) return panel;
    break;  // gone since: look again
  }
  NuboPanel* first = nullptr;
  for (const auto& ref : panelIds) {
    NuboPanel* panel = ref.Get();
    if (panel && is(*panel)) {
      first = panel;
      break;
    }
  }
  // Replaces the stale entry, so a kind has at most one.
  std::erase_if(kindsFound, [&kind](const KindFound& found) { return found.kind == &kind; });
  kindsFound.push_back({&kind, first != nullptr, engine::Ref<NuboPanel>(first)});
  return first;
}

// Returns the existing node for a known panel. A new one goes to the end of the registry and has
// its place in the tree worked out by the next Relink.
NuboPanelNode& NuboPanelsEngineCore::AddNode(NuboPanel& panel) {
  auto& slot = panelNodes[panel.Id()];
  if (!slot) {
    slot = std::make_unique<NuboPanelNode>(panel);
    ++nodesVersion;
    panelIds.emplace_back(panel);
    kindsFound.clear();
  }
  return *slot;
}

// Needs only the id, so the panel itself may already be gone. Handles to it in other nodes'
// Children and in the root groups stay until Relink.
void NuboPanelsEngineCore::RemoveNode(engine::EntityId panel) {
  panelNodes.erase(panel);
  ++nodesVersion;
  std::erase_if(panelIds, [&](const auto& ref) { return ref.Id() == panel; });
  kindsFound.clear();
}

void NuboPanelsEngineCore::Relink() {
  kindsFound.clear();
  ++nodesVersion;
  // Nodes are dropped first because the handle list is then filtered by the nodes that remain.
  // After both steps each panel from Panels() has a node, which the unchecked dereferences below
  // rely on.
  std::erase_if(panelNodes, [](const auto& entry) { return !entry.second->Panel; });
  std::erase_if(panelIds,
                [this](const auto& ref) { return !ref || !panelNodes.contains(ref.Id()); });

  allRootNodes.clear();
  std::vector<NuboPanel*> panels = Panels();
  std::vector<const engine::SceneObject*> objects;
  objects.reserve(panels.size());
  for (const NuboPanel* panel : panels)
    objects.push_back(&panel->Object());
  std::unordered_map<engine::EntityId, int> order = DepthFirstOrder(objects);
  for (NuboPanel* panel : panels) {
    NuboPanelNode& node = *Node(*panel);
    engine::SceneObject& object = panel->Object();
    node.HierarchyIndex = order.contains(object.Id()) ? order[object.Id()] : 0;
    node.ParentTransform = object.Parent();
    node.Parent.Reset();
    node.Children.clear();
    // Starts above the panel's own object, so two panels on one object are never parent and child.
    // Panels without a node are passed over and the search goes on upwards.
    for (engine::SceneObject* above = object.Parent(); above && !node.Parent;
         above = above->Parent()) {
      for (NuboPanel* candidate : above->GetComponents<NuboPanel>()) {
        if (Knows(*candidate)) {
          node.Parent = candidate;
          break;
        }
      }
    }
    engine::Canvas* canvas = engine::RectTransform::CanvasOf(object);
    // Roots under no canvas share the group of the default id.
    node.RootGroup = canvas ? canvas->Id() : engine::EntityId{};
  }
  // Needs every index set, hence a second pass. Appending in this order is what puts Children and
  // the root groups in hierarchy order.
  std::sort(panels.begin(), panels.end(), [this](NuboPanel* a, NuboPanel* b) {
    return Node(*a)->HierarchyIndex < Node(*b)->HierarchyIndex;
  });
  for (NuboPanel* panel : panels) {
    NuboPanelNode& node = *Node(*panel);
    if (NuboPanelNode* parent = Node(node.Parent)) {
      parent->Children.emplace_back(panel);
    } else {
      allRootNodes[node.RootGroup].emplace_back(panel);
    }
  }
}

void NuboPanelsEngineCore::SortByHierarchy() {
  kindsFound.clear();
  // Stable, so panels with the same index keep their order in the registry. A handle without a
  // node counts as 0.
  std::stable_sort(panelIds.begin(), panelIds.end(), [this](const auto& a, const auto& b) {
    const NuboPanelNode* na = Node(a);
    const NuboPanelNode* nb = Node(b);
    return (na ? na->HierarchyIndex : 0) < (nb ? nb->HierarchyIndex : 0);
  });
}

}  // namespace Nuboworks::Panels
