/*
 * Runs the tree of panels: it registers them, decides when each may start to open or close, moves
 * progress between 0 and 1, and poses the panel to match. A request goes through Open or Close to
 * a Decide method, which starts the panel or leaves it waiting; Animate asks again for waiting
 * panels, advances progress and finishes those that arrive. Draggable panels move by finger or
 * spring, the others by the length of their clip. Hooks run in the middle of this and may remove
 * panels, so loops work on copied handles and nodes are looked up again.
 */
#include "ui/NuboPanelsEngine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "ui/DefaultPanelController.h"
#include "ui/DragSpring.h"
#include "ui/NuboPanel.h"

namespace Nuboworks::Panels {
namespace {

constexpr std::string_view kOpenTrigger = "Open";
constexpr std::string_view kCloseTrigger = "Close";

using PanelRefs = std::vector<engine::Ref<NuboPanel>>;

PanelRefs RefsOf(const std::vector<NuboPanel*>& panels) {
  // Copies pointers into handles, so a loop can go on when a hook destroys a panel or changes the
  // tree's own lists.
  return PanelRefs(panels.begin(), panels.end());
}

bool IsDependent(const NuboPanel& panel) {
  return panel.PanelType() == PanelType::Dependent;
}

glm::vec2 AnchoredPositionOf(const engine::Ref<engine::SceneObject>& object,
                             const glm::vec3& fallback) {
  if (engine::SceneObject* o = object.Get()) {
    if (auto* rect = o->GetComponent<engine::RectTransform>()) return rect->AnchoredPosition();
  }
  return glm::vec2(fallback);
}

std::pair<glm::vec2, glm::vec2> DragEnds(const NuboPanel& panel) {
  return {AnchoredPositionOf(panel.Movement().DragFrom, panel.StartDragPosition()),
          AnchoredPositionOf(panel.Movement().DragTo, panel.EndDragPosition())};
}

}  // namespace

NuboPanelsEngine* NuboPanelsEngine::Instance() {
  // The registry belongs to the current scene, so with no scene there is none and callers must
  // test for null.
  engine::Scene* scene = engine::Scene::Current();
  return scene ? &scene->SingletonState<NuboPanelsEngine>() : nullptr;
}

// ---- registry ----

void NuboPanelsEngine::Register(NuboPanel& panel) {
  // Clips are found before Init and Close because Close already chooses one. Closing a new panel
  // puts it through the normal closing path, so it ends sampled, marked Closed and, unless
  // ActiveWhenClosed, hidden. OpenOnStart turns that around at once. The handle is tested at each
  // step as OnInit may destroy the panel.
  if (Knows(panel)) return;
  NuboPanelNode& node = AddNode(panel);
  Relink();
  PrepareAnimator(panel, node);
  const engine::Ref<NuboPanel> self(panel);
  panel.Init();
  if (NuboPanel* p = self.Get()) p->Close();
  if (NuboPanel* p = self.Get(); p && p->PanelProperties().OpenOnStart) p->Open();
}

void NuboPanelsEngine::Remove(NuboPanel& panel) {
  if (!Knows(panel)) return;
  RemoveNode(panel.Id());
  Relink();
}

void NuboPanelsEngine::Rebuild() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return;
  // Known first, so that the creation a panel gets on activation does not register it again.
  for (NuboPanel* panel : scene->FindAll<NuboPanel>(true))
    AddNode(*panel);
  Relink();
  SortByHierarchy();
  // Each pass goes through the whole list before the next begins, so the animators are ready when
  // a panel is activated or its OnInit runs. Unlike Register, nothing is closed or opened here.
  const PanelRefs panels = RefsOf(Panels());
  for (const auto& ref : panels) {
    if (NuboPanel* panel = ref.Get(); panel && Node(ref)) PrepareAnimator(*panel, *Node(ref));
  }
  for (const auto& ref : panels) {
    if (NuboPanel* panel = ref.Get()) panel->Object().SetActive(true);
  }
  for (const auto& ref : panels) {
    if (NuboPanel* panel = ref.Get()) panel->Init();
  }
  isBuilt = true;
}

void NuboPanelsEngine::PrepareAnimator(NuboPanel& panel, NuboPanelNode& node) {
  engine::Animator* animator = panel.GetAnimator();
  if (!animator) animator = &panel.Object().AddComponent<engine::Animator>();
  if (!animator->Controller()) {
    if (!defaultAnimator) defaultAnimator = DefaultPanelController::Load(panel.GetScene().Assets());
    animator->SetController(defaultAnimator);
  }
  // The engine samples it at the panel's progress; left running it would play on its own.
  animator->SetEnabled(false);
  // Cleared first, so a panel prepared again with a controller lacking these states does not keep
  // old clips; Advance takes a panel without a clip to its end in one step.
  node.OpeningClip.reset();
  node.ClosingClip.reset();
  const auto& controller = animator->Controller();
  if (!controller || controller->layers.empty()) {
    engine::LogWarning("panels: '{}' has no animation to open and close with", panel.Name());
    return;
  }
  const std::size_t layer = DefaultPanelController::PanelLayer(*controller);
  node.AnimationLayer = static_cast<int>(layer);
  const auto& data = controller->layers[layer];
  if (const auto* s =
          DefaultPanelController::ClipState(data, NuboPanel::kOpenedState, kOpenTrigger)) {
    node.OpeningClip = s->clip;
    node.OpeningClipName = s->name;
  }
  if (const auto* s =
          DefaultPanelController::ClipState(data, NuboPanel::kClosedState, kCloseTrigger)) {
    node.ClosingClip = s->clip;
    node.ClosingClipName = s->name;
  }
  if (!node.OpeningClip) {
    engine::LogWarning("panels: '{}' has no opening clip; it opens and closes at once",
                       panel.Name());
  }
}

// ---- requests ----

void NuboPanelsEngine::Open(NuboPanel& panel, bool openChildren) {
  if (!Knows(panel)) {
    engine::LogWarning("panels: '{}' is not registered; the open request is ignored", panel.Name());
    return;
  }
  const engine::Ref<NuboPanel> self(panel);
  // A repeated request stops here, which also ends the recursion when a parent's loop comes back
  // to the child that asked it to open.
  if (panel.IsOpened() || panel.IsOpening() || panel.IsWaitingToOpen()) return;
  if (IsDependent(panel)) {
    const PanelRefs siblings = RefsOf(Siblings(panel));
    engine::Ref<NuboPanel> previous;
    // Recorded before the siblings are told to close, since closing changes the state tested here;
    // with several open the last one wins.
    for (const auto& s : siblings) {
      if (s && IsDependent(*s) && s->IsOpenedOrOpening()) previous = s;
    }
    panel.previousDependentPanel_ = previous;
    for (const auto& s : siblings) {
      if (NuboPanel* sibling = s.Get(); sibling && IsDependent(*sibling)) sibling->Close();
    }
  }
  NuboPanelNode* node = Node(self);
  if (!node) return;
  DecideOpening(panel, *node);

  node = Node(self);
  if (!node) return;
  // A dependent panel opens its parent without the parent's other dependent children, as opening
  // one of those would close this panel again.
  if (NuboPanel* parent = node->Parent.Get(); parent && parent->PanelProperties().WithChild)
    Open(*parent, openChildren && panel.PanelType() == PanelType::Independent);

  for (const auto& c : RefsOf(Children(panel))) {
    NuboPanel* child = c.Get();
    if (!child || !child->PanelProperties().WithParent) continue;
    if (IsDependent(*child) && !openChildren) continue;
    Open(*child, true);
  }
}

void NuboPanelsEngine::Close(NuboPanel& panel, bool immediate, bool notify) {
  NuboPanelNode* node = Node(panel);
  if (!node) {
    engine::LogWarning("panels: '{}' is not registered; the close request is ignored",
                       panel.Name());
    return;
  }
  if (panel.IsClosed() || panel.IsClosing()) return;
  // Runs before the children are asked to close, so with ChildrenToClose above 0 a fully open
  // child makes this panel wait; Animate repeats the decision until the child is far enough along.
  DecideClosing(panel, *node);
  for (const auto& c : RefsOf(Children(panel))) {
    NuboPanel* child = c.Get();
    if (!child) continue;
    if (immediate) {
      child->CloseImmediately(notify);
    } else {
      child->Close();
    }
  }
}

void NuboPanelsEngine::CloseAll(bool notify, bool immediate) {
  for (const auto& r : RefsOf(Roots())) {
    if (NuboPanel* root = r.Get()) Close(*root, immediate, notify);
  }
}

void NuboPanelsEngine::DecideOpening(NuboPanel& panel, NuboPanelNode& node) {
  float siblingsProgress = 0;
  if (IsDependent(panel)) {
    for (NuboPanel* sibling : Siblings(panel)) {
      const NuboPanelNode* s = Node(*sibling);
      if (s && IsDependent(*sibling))
        siblingsProgress = std::max(siblingsProgress, s->simulatedTime);
    }
  }
  const PanelProperties& props = panel.PanelProperties();
  const PanelState before = panel.GetPanelState();
  const NuboPanelNode* parent = Node(node.Parent);
  // The parent must have reached ParentToOpen, and the furthest-open dependent sibling must have
  // dropped to 1 - SiblingsToClose. With SiblingsToClose at 0.75 a sibling at 0.4 keeps this panel
  // waiting and one at 0.25 lets it open.
  if (parent && parent->simulatedTime < props.ParentToOpen) {
    node.SetIsWaitingToOpen(true);
  } else if (siblingsProgress <= 1.0f - props.SiblingsToClose || siblingsProgress > 1.0f) {
    node.SetIsOpening(true);
  } else {
    node.SetIsWaitingToOpen(true);
  }
  if (!panel.Object().ActiveSelf()) panel.Object().SetActive(true);
  if (panel.IsOpening() && before != PanelState::IsOpening) {
    ChooseClip(node, true);
    if (props.AlwaysOnTop) panel.Object().SetAsLastSibling();
    Send(panel, Hook::Open);
  }
}

void NuboPanelsEngine::DecideClosing(NuboPanel& panel, NuboPanelNode& node) {
  // With ChildrenToClose at 0.25 the limit is 0.75: an open or closing child at 0.8 holds this
  // panel back, one at 0.75 does not.
  const float limit = 1.0f - panel.PanelProperties().ChildrenToClose;
  bool childStillOpen = false;
  for (NuboPanel* child : Children(panel)) {
    const NuboPanelNode* c = Node(*child);
    if (c && c->simulatedTime > limit && (child->IsOpened() || child->IsClosing()))
      childStillOpen = true;
  }
  const PanelState before = panel.GetPanelState();
  if (childStillOpen) {
    node.SetIsWaitingToClose(true);
  } else {
    node.SetIsClosing(true);
  }
  if (panel.IsClosing() && before != PanelState::IsClosing) {
    ChooseClip(node, false);
    Send(panel, Hook::Close);
  }
}

// A reversal half-way goes on with the clip in use, played backwards, so the panel does not jump.
void NuboPanelsEngine::ChooseClip(NuboPanelNode& node, bool opening) {
  const float p = node.simulatedTime;
  // Say the closing clip is in use and the panel is reopened midway, at 0.4: the flag stays set,
  // and Sample plays the closing clip at 0.6, the pose already on screen. From either end the
  // panel takes the clip meant for its direction; ForceMirrored makes closing use the opening
  // clip.
  const bool midway = p > kClosedBelow && p < kOpenedAt;
  if (!node.ClosingClip) {
    node.ClosingClipActive = false;
  } else if (opening) {
    node.ClosingClipActive = node.ClosingClipActive && midway;
  } else {
    node.ClosingClipActive = !node.ForceMirrored && !(midway && !node.ClosingClipActive);
  }
}

// ---- finishing ----

void NuboPanelsEngine::FinishOpeningAndClosingForPanel(NuboPanel& panel, bool notify) {
  if (!Knows(panel)) return;
  const engine::Ref<NuboPanel> self(panel);
  panel.Object().SetActive(true);
  // Children are finished first, each with its own subtree. A waiting panel is finished as well,
  // whatever it waited for; a NotDefined one keeps its state.
  for (const auto& c : RefsOf(Children(panel))) {
    if (NuboPanel* child = c.Get()) FinishOpeningAndClosingForPanel(*child, notify);
  }
  NuboPanelNode* node = Node(self);
  if (!node) return;
  if (panel.IsOpening() || panel.IsOpened() || panel.IsWaitingToOpen()) {
    FinishOpened(panel, *node, notify);
  } else if (panel.IsClosing() || panel.IsClosed() || panel.IsWaitingToClose()) {
    FinishClosed(panel, false, notify);
  }
}

void NuboPanelsEngine::FinishOpened(NuboPanel& panel, NuboPanelNode& node, bool notify) {
  // Pose and state are final before the hook runs, so the hook sees an open panel, and nothing
  // here touches the node after it.
  node.simulatedTime = 1;
  node.Speed = 0;
  Sample(panel, node, true);
  node.SetIsOpen(true);
  if (notify) Send(panel, Hook::OpenEnd);
}

void NuboPanelsEngine::FinishClosed(NuboPanel& panel, bool closeChildren, bool notify) {
  const engine::Ref<NuboPanel> self(panel);
  if (closeChildren) {
    for (const auto& c : RefsOf(Children(panel))) {
      if (NuboPanel* child = c.Get()) child->Close();
    }
  }
  NuboPanelNode* n = Node(self);
  if (!n) return;
  // During a direct drag the progress stays where the finger put it.
  if (!n->IsDraggedDirectly) {
    n->simulatedTime = 0;
    n->Speed = 0;
  }
  Sample(panel, *n, true);
  n->SetIsClosed(true);
  if (notify) Send(panel, Hook::CloseEnd);
  // A hook that opened the panel again keeps it showing.
  if (panel.IsClosed()) panel.Object().SetActive(panel.PanelProperties().ActiveWhenClosed);
}

// ---- the frame ----

float NuboPanelsEngine::FrameTime(const NuboPanel& panel) const {
  const engine::Clock& clock = panel.GetScene().GetClock();
  const engine::Animator* animator = panel.GetAnimator();
  return animator && animator->RealTime() ? clock.RealDeltaTime() : clock.FrameDeltaTime();
}

void NuboPanelsEngine::Animate() {
  // A panel moved to another parent takes its new place in the tree.
  const engine::Scene* current = engine::Scene::Current();
  // Parents are compared only when the scene, its structure or the nodes have changed since the
  // last look. Registering again gives the panel a node linked under its new parent.
  if (!current || current != placesChecked.scene ||
      current->StructureVersion() != placesChecked.tree || nodesVersion != placesChecked.nodes) {
    placesChecked = {current, current ? current->StructureVersion() : 0, nodesVersion};
    for (const auto& ref : PanelRefs(panelIds)) {
      NuboPanel* panel = ref.Get();
      const NuboPanelNode* node = Node(ref);
      if (!panel || !node) continue;
      const engine::SceneObject* parent = panel->Object().Parent();
      if (node->ParentTransform.Id() != (parent ? parent->Id() : engine::EntityId{})) {
        Remove(*panel);
        Register(*panel);
      }
    }
  }

  for (const auto& ref : PanelRefs(panelIds)) {
    NuboPanel* panel = ref.Get();
    NuboPanelNode* node = Node(ref);
    // The finger sets the progress of a dragged panel, so spring and clip keep off it.
    if (!panel || !node || node->isBeingDragged) continue;
    // The hooks below may drop the panel's node (or make it anew): looked up again only then.
    std::uint64_t seen = nodesVersion;
    const auto stillThere = [&] {
      if (nodesVersion != seen) {
        seen = nodesVersion;
        node = Node(ref);
      }
      return node != nullptr;
    };
    const float dt = FrameTime(*panel);
    if (panel->IsWaitingToOpen()) {
      DecideOpening(*panel, *node);
    } else if (panel->IsWaitingToClose()) {
      DecideClosing(*panel, *node);
    }
    if (!stillThere()) continue;
    Advance(*panel, *node, dt);
    OpenedCheck(*panel, *node);
    if (!stillThere()) continue;
    ClosedCheck(*panel, *node);
    if (!stillThere()) continue;
    if (panel->IsWaitingToOpen() || panel->IsWaitingToClose())
      node->remainingWaitingTime = std::max(0.0f, node->remainingWaitingTime - dt);
    const float p = node->simulatedTime;
    const bool off = (panel->IsOpened() && std::abs(p - 1.0f) > kClosedBelow) ||
                     (panel->IsClosed() && std::abs(p) > kClosedBelow);
    Sample(*panel, *node, off);
  }
  if (engine::Scene* scene = engine::Scene::Current()) prevTime = scene->GetClock().GameTime();
  for (auto& [id, node] : panelNodes)
    node->IsTimeSet = false;
}

void NuboPanelsEngine::Advance(NuboPanel& panel, NuboPanelNode& node, float dt) {
  if (panel.Movement().IsDraggable()) {
    // The spring also brings back a panel let go short of where its state says it is.
    const bool towardsOpen = panel.IsOpening() || panel.IsOpened();
    if (!towardsOpen && !panel.IsClosing() && !panel.IsClosed()) return;
    const float target = towardsOpen ? 1.0f : 0.0f;
    DragSpring::Motion motion{node.simulatedTime, node.Speed};
    if (DragSpring::AtRest(motion, target)) return;
    motion = DragSpring::Step(motion, target, dt);
    // Snapping to the exact target matters: OpenedCheck and ClosedCheck finish a draggable panel
    // only at exactly 1 or 0 with no speed.
    if (DragSpring::AtRest(motion, target)) motion = {target, 0};
    node.simulatedTime = motion.position;
    node.Speed = motion.speed;
    // This panel was closed already and only slid back, so it is hidden here without OnCloseEnd;
    // ClosedCheck passes over panels in the Closed state.
    if (panel.IsClosed() && motion.position == 0 && !panel.PanelProperties().ActiveWhenClosed) {
      Sample(panel, node, true);
      panel.Object().SetActive(false);
    }
    return;
  }
  if (!panel.IsOpening() && !panel.IsClosing()) return;
  const bool opening = panel.IsOpening();
  const engine::AnimationClip* clip = node.ActiveClip();
  const float length = clip ? clip->Length() : 0.0f;
  if (length <= 0) {
    // Without a clip there is nothing to wait for: the panel would never finish otherwise.
    node.simulatedTime = opening ? 1.0f : 0.0f;
    return;
  }
  const PanelProperties& props = panel.PanelProperties();
  const float speed = opening ? props.OpeningSpeed : props.ClosingSpeed;
  const float direction = opening ? 1.0f : -1.0f;
  // For a clip of 0.5 seconds at speed 2, a frame of 0.05 seconds moves progress by 0.05 * 2 / 0.5
  // = 0.2, from 0.4 to 0.6 when opening or to 0.2 when closing.
  node.simulatedTime = std::clamp(node.simulatedTime + dt * direction * speed / length, 0.0f, 1.0f);
}

void NuboPanelsEngine::OpenedCheck(NuboPanel& panel, NuboPanelNode& node) {
  if (!panel.IsOpening() && !panel.IsWaitingToOpen()) return;
  if (panel.Movement().IsDraggable()) {
    if (panel.IsOpening() && node.simulatedTime == 1.0f && node.Speed == 0) {
      FinishOpened(panel, node, true);
    }
    return;
  }
  if (node.simulatedTime >= kOpenedAt) FinishOpened(panel, node, true);
}

void NuboPanelsEngine::ClosedCheck(NuboPanel& panel, NuboPanelNode& node) {
  if (!panel.IsClosing() && !panel.IsWaitingToClose()) return;
  if (panel.Movement().IsDraggable()) {
    if (panel.IsClosing() && node.simulatedTime == 0 && node.Speed == 0)
      FinishClosed(panel, true, true);
    return;
  }
  if (node.simulatedTime < kClosedBelow) FinishClosed(panel, true, true);
}

void NuboPanelsEngine::SetSimulatedTime(NuboPanel& panel, float progress) {
  NuboPanelNode* node = Node(panel);
  // Progress that is not finite is dropped and the rest is clamped. OpenedCheck may send hooks
  // that remove the node, hence the second lookup below.
  if (!node || !std::isfinite(progress)) return;
  const engine::Ref<NuboPanel> self(panel);
  node->simulatedTime = std::clamp(progress, 0.0f, 1.0f);
  OpenedCheck(panel, *node);
  if ((node = Node(self))) ClosedCheck(panel, *node);
}

void NuboPanelsEngine::Sample(NuboPanel& panel, NuboPanelNode& node, bool force) {
  // The clip gets the clamped progress, while PlaceContent gets the raw one, so a spring that
  // overshoots can carry the content past its end.
  const float p = std::clamp(node.simulatedTime, 0.0f, 1.0f);
  if (!force && node.simulatedTime == node.previousSampleTime) return;
  node.previousSampleTime = node.simulatedTime;
  node.IsTimeSet = true;
  if (panel.Movement().IsDraggable()) PlaceContent(panel, node.simulatedTime);
  engine::Animator* animator = panel.GetAnimator();
  const engine::AnimationClip* clip = node.ActiveClip();
  if (!animator || !clip) return;
  const std::string& state = node.ClosingClipActive ? node.ClosingClipName : node.OpeningClipName;
  // A closing clip runs from open to closed, so progress 0.25 is its point 0.75. PrepareAnimator
  // disabled the animator, so the pose is applied here by hand, with no time added.
  animator->Play(state, node.AnimationLayer, node.ClosingClipActive ? 1.0f - p : p);
  animator->Evaluate(0);
}

void NuboPanelsEngine::PlaceContent(NuboPanel& panel, float progress) {
  NuboDraggableContent* content = panel.Movement().DraggableContent.Get();
  if (!content) return;
  auto* rect = content->Object().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const auto [from, to] = DragEnds(panel);
  // Between (0, 0) and (0, 300), progress 0.5 gives (0, 150).
  rect->SetAnchoredPosition(glm::mix(from, to, progress));
}

// ---- drags ----

void NuboPanelsEngine::StartDragging(NuboPanel& panel) {
  NuboPanelNode* node = Node(panel);
  if (!node || !panel.Movement().IsDraggable() || node->isBeingDragged) return;
  node->isBeingDragged = true;
  node->IsDraggedDirectly = true;
  node->Speed = 0;
  if (!panel.Object().ActiveSelf()) panel.Object().SetActive(true);
  panel.previousPositionForAvgSpeed_ = {node->simulatedTime, 0.0f};
  panel.previousTimeForAvgSpeed_ = static_cast<float>(panel.GetScene().GetClock().RealTime());
}

void NuboPanelsEngine::DragPanel(NuboPanel& panel, const glm::vec2& delta) {
  NuboPanelNode* node = Node(panel);
  if (!node || !node->isBeingDragged) return;
  const auto [from, to] = DragEnds(panel);
  const glm::vec2 axis = to - from;
  const float length2 = glm::dot(axis, axis);
  // Ends that coincide give no direction to measure along and would divide by zero; the negated
  // test also rejects NaN.
  if (!(length2 > 0) || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  // Only movement along the line between the ends counts. With ends 300 apart on y, a delta of
  // (40, 60) gives 60 * 300 / 90000 = 0.2 of progress.
  node->simulatedTime =
      std::clamp(node->simulatedTime + glm::dot(delta, axis) / length2, 0.0f, 1.0f);
  Sample(panel, *node, true);
  // The finger's speed, smoothed over about avgSpeedTime, decides where a release goes.
  const auto now = static_cast<float>(panel.GetScene().GetClock().RealTime());
  const float elapsed = now - panel.previousTimeForAvgSpeed_;
  if (elapsed > 0) {
    const float speed = (node->simulatedTime - panel.previousPositionForAvgSpeed_.x) / elapsed;
    // With avgSpeedTime_ at 0.15, a sample taken after 0.03 seconds gets weight 0.2; after 0.15
    // seconds or more it replaces the old speed.
    const float weight = std::min(1.0f, elapsed / std::max(panel.avgSpeedTime_, 1e-3f));
    node->Speed += (speed - node->Speed) * weight;
    panel.previousPositionForAvgSpeed_ = {node->simulatedTime, 0.0f};
    panel.previousTimeForAvgSpeed_ = now;
  }
}

void NuboPanelsEngine::StopDragging(NuboPanel& panel) {
  NuboPanelNode* node = Node(panel);
  if (!node || !node->isBeingDragged) return;
  // A finger that rested before lifting throws nothing.
  const auto now = static_cast<float>(panel.GetScene().GetClock().RealTime());
  if (now - panel.previousTimeForAvgSpeed_ >= panel.avgSpeedTime_) node->Speed = 0;
  // Cleared before the requests below, since code they run may ask to stop the drag again.
  node->isBeingDragged = false;
  node->IsDraggedDirectly = false;
  const float speed = node->Speed;
  const float threshold = panel.speedTresholdForOpeningClosing_;
  // With a threshold of 0.35 a clear throw decides by itself: speed 0.5 opens from 0.2 and -0.5
  // closes from 0.9. A slower release goes to the nearer end, so 0.6 opens.
  const bool open = speed > threshold || (speed >= -threshold && node->simulatedTime >= 0.5f);
  const NuboDraggableContent* content = panel.Movement().DraggableContent.Get();
  const float inertia = content ? content->Inertia() : 1.0f;
  const float maxSpeed = content ? std::max(0.0f, content->MaxVelocity()) : 3.0f;
  // The spring starts with the throw's speed, cut to the limit: without content, 5 becomes 3. If
  // the panel is already in the chosen state, the request changes nothing and Advance slides it
  // back.
  node->Speed = std::clamp(speed * inertia, -maxSpeed, maxSpeed);
  if (open) {
    Open(panel, true);
  } else {
    Close(panel, false, true);
  }
}

// ---- hooks ----

void NuboPanelsEngine::Send(NuboPanel& panel, Hook hook) {
  if (panel.GetScene().Quitting()) return;
  // Each call is guarded by itself, so a hook that throws still lets the matching event be raised.
  const auto call = [&](std::string_view name, auto&& body) {
    try {
      body();
    } catch (const std::exception& e) {
      engine::LogError("panels: {} of '{}' failed: {}", name, panel.Name(), e.what());
    } catch (...) {
      engine::LogError("panels: {} of '{}' failed", name, panel.Name());
    }
  };
  switch (hook) {
    case Hook::Open:
      call(NuboPanel::kOnOpen, [&] { panel.OnOpen(); });
      call("OnPanelOpen", [&] { panel.OnPanelOpen.Raise(); });
      break;
    case Hook::OpenEnd:
      call(NuboPanel::kOnOpenEnd, [&] { panel.OnOpenEnd(); });
      call("OnPanelOpenEnd", [&] { panel.OnPanelOpenEnd.Raise(); });
      break;
    case Hook::Close:
      call(NuboPanel::kOnClose, [&] { panel.OnClose(); });
      call("OnPanelClose", [&] { panel.OnPanelClose.Raise(); });
      break;
    case Hook::CloseEnd:
      call(NuboPanel::kOnCloseEnd, [&] { panel.OnCloseEnd(); });
      call("OnPanelCloseEnd", [&] { panel.OnPanelCloseEnd.Raise(); });
      break;
  }
}

}  // namespace Nuboworks::Panels
