#include "ui/NuboPanelsEngineCore.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/NuboPanel.h"

namespace Nuboworks::Panels {
namespace {

// Depth-first order of every object in the scene, inactive ones included.
void Number(const engine::SceneObject& object, int& next,
            std::unordered_map<engine::EntityId, int>& order) {
  order[object.Id()] = next++;
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Number(object.Child(i), next, order);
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

NuboPanelNode& NuboPanelsEngineCore::AddNode(NuboPanel& panel) {
  auto& slot = panelNodes[panel.Id()];
  if (!slot) {
    slot = std::make_unique<NuboPanelNode>(panel);
    panelIds.emplace_back(panel);
  }
  return *slot;
}

void NuboPanelsEngineCore::RemoveNode(engine::EntityId panel) {
  panelNodes.erase(panel);
  std::erase_if(panelIds, [&](const auto& ref) { return ref.Id() == panel; });
}

void NuboPanelsEngineCore::Relink() {
  std::erase_if(panelNodes, [](const auto& entry) { return !entry.second->Panel; });
  std::erase_if(panelIds,
                [this](const auto& ref) { return !ref || !panelNodes.contains(ref.Id()); });

  std::unordered_map<engine::EntityId, int> order;
  if (engine::Scene* scene = engine::Scene::Current()) {
    int next = 0;
    for (std::size_t i = 0; i < scene->RootCount(); ++i)
      Number(scene->Root(i), next, order);
  }
  allRootNodes.clear();
  std::vector<NuboPanel*> panels = Panels();
  for (NuboPanel* panel : panels) {
    NuboPanelNode& node = *Node(*panel);
    engine::SceneObject& object = panel->Object();
    node.HierarchyIndex = order.contains(object.Id()) ? order[object.Id()] : 0;
    node.ParentTransform = object.Parent();
    node.Parent.Reset();
    node.Children.clear();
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
    node.RootGroup = canvas ? canvas->Id() : engine::EntityId{};
  }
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
  std::stable_sort(panelIds.begin(), panelIds.end(), [this](const auto& a, const auto& b) {
    const NuboPanelNode* na = Node(a);
    const NuboPanelNode* nb = Node(b);
    return (na ? na->HierarchyIndex : 0) < (nb ? nb->HierarchyIndex : 0);
  });
}

}  // namespace Nuboworks::Panels
