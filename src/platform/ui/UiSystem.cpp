/*
 * Keeps a scene's root canvases in one back-to-front order and runs layout, drawing and pointer
 * hits through it. Pointer events come from the scene's Input by subscription and go to the
 * dispatcher, which asks back through RaycastAll what lies under a point. BuildDrawList and
 * RaycastAll arrange each canvas before using it, so both work on current rectangles.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace engine {

UiSystem::UiSystem(Scene& scene, FontFiles fonts)
    : scene_(&scene),
      fonts_(std::move(fonts)),
      dispatcher_([this](const glm::vec2& screen) { return RaycastAll(screen); }) {
  Connect();
}

UiSystem& UiSystem::Ensure(Scene& scene) {
  if (UiSystem* ui = Of(scene)) return *ui;
  return scene.AddSystem<UiSystem>(scene);
}

void UiSystem::Connect() {
  // Called again at each input step; a second subscription would handle every event twice.
  if (routing_.Connected()) return;
  if (Input* input = Input::Of(*scene_)) {
    routing_ = input->Routing.Subscribe([this, input](PointerEvent& e) {
      // The window may move to a screen of another density between two events.
      dispatcher_.SetDragThreshold(ScaledThreshold(input->Dpi()));
      dispatcher_.Handle(e);
    });
  }
}

float UiSystem::ScaledThreshold(float dpi) const {
  // At twice the reference density a threshold of 10 becomes 20 pixels, if SaneDpi keeps the
  // reading.
  return dragThresholdAtReference_ * SaneDpi(dpi) / kReferenceDpi;
}

float UiSystem::DragThreshold() const {
  const Input* input = Input::Of(*scene_);
  return ScaledThreshold(input ? input->Dpi() : kReferenceDpi);
}

void UiSystem::SetDragThreshold(float pixelsAtReferenceDpi) {
  if (!std::isfinite(pixelsAtReferenceDpi) || pixelsAtReferenceDpi < 0) {
    LogWarning("drag threshold {} ignored", pixelsAtReferenceDpi);
    return;
  }
  dragThresholdAtReference_ = pixelsAtReferenceDpi;
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : scene_->Registry<Canvas>().Items()) {
    if (c->IsRoot() && !c->PendingDestroy()) canvases.push_back(c);
  }
  if (canvases != treeOrder_.found || scene_->StructureVersion() != treeOrder_.structure) {
    // Stored before sorting, because the next call compares it with the registry's own order.
    treeOrder_.found = canvases;
    treeOrder_.structure = scene_->StructureVersion();
    ComponentRegistry<Canvas>::SortInHierarchyOrder(canvases);
    treeOrder_.ordered = canvases;
  } else {
    canvases = treeOrder_.ordered;
  }
  // Sorted on each call, as a changed sorting order does not renew the cache. Being stable, it
  // keeps tree order among equals: A(1), B(0), C(1) gives B, A, C.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortingOrder() < b->SortingOrder();
  });
  return canvases;
}

void UiSystem::UpdateLayout() {
  for (Canvas* c : Canvases())
    c->UpdateLayout();
}

void UiSystem::BuildDrawList(UiDrawList& out) {
  for (Canvas* c : Canvases()) {
    c->UpdateLayout();
    c->AppendDrawing(out);
  }
}

std::vector<RaycastResult> UiSystem::RaycastAll(const glm::vec2& screen) {
  std::vector<RaycastResult> hits;
  const auto canvases = Canvases();
  // Backwards through the drawing order, so hits on the front canvas come first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    (*it)->UpdateLayout();
    for (const auto& hit : (*it)->RaycastAll(screen))
      hits.push_back(hit);
  }
  return hits;
}

void UiSystem::DeliverInput() {
  // Input may have joined the scene after us; its delivery raises Routing either way.
  Connect();
}

void UiSystem::Draw() {
  UpdateLayout();
}

}  // namespace engine
