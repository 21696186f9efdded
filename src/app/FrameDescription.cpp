/*
 * Takes a snapshot of a scene and writes it as JSON, so that a picture's content can be checked as
 * text. Of() walks the root canvases for readable labels, hands those same labels to ScreenRects,
 * then tests world texts and objects against the renderer's cameras and adds the framing figures.
 * ToJson() turns the filled struct into JSON, Write() puts that into a file, and PathFor() names
 * the file after a screenshot. The helpers ahead of Of() decide what counts as visible from alpha,
 * rectangles and bounds; they do not test whether something else is drawn on top.
 */
#include "app/FrameDescription.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "gameplay/Ball.h"
#include "gameplay/HoopBase.h"
#include "gameplay/LanePart.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "skins/SkinsManager.h"

namespace {

// The label's own alpha times every fading group from its object up to its canvas.
float DrawnAlpha(const engine::TextLabel& label) {
  float alpha = label.DrawnColor().a;
  // Climbs through the parents and stops early once the product reaches zero, since no further
  // factor can raise it. A label of alpha 0.8 under two groups of 0.5 ends at 0.2.
  for (const engine::SceneObject* o = &label.Object(); o && alpha > 0; o = o->Parent()) {
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      const engine::Component& c = o->ComponentAt(i);
      const auto* group = dynamic_cast<const engine::GroupAlpha*>(&c);
      if (!group || !c.Enabled()) continue;
      const float g = group->GroupOpacity();
      // A group whose opacity is not a number leaves the alpha alone; multiplying by it would
      // spoil the product for good. The clamp keeps a group above 1 from making the label more
      // opaque than its own alpha.
      if (!std::isnan(g)) alpha *= std::clamp(g, 0.0f, 1.0f);
    }
  }
  return alpha;
}

bool OnScreen(const engine::TextLabel& label, int width, int height) {
  const engine::UiRect bounds = ScreenRects::OfLabel(label);
  // The comparisons are strict, so a label that only touches an edge of the screen from outside is
  // not on it, while one that overlaps by part of a pixel is.
  return bounds.max.x > 0 && bounds.max.y > 0 && bounds.min.x < static_cast<float>(width) &&
         bounds.min.y < static_cast<float>(height);
}

std::vector<const engine::Canvas*> RootCanvases(const engine::Scene& scene) {
  std::vector<const engine::Canvas*> roots;
  // Nested canvases are left out here because the search for labels goes down from each root;
  // listing them too could give the same label twice.
  for (const engine::Canvas* c : scene.FindAll<engine::Canvas>())
    if (c->IsRoot() && c->IsActiveAndEnabled()) roots.push_back(c);
  // Drawing order: sorting order, then creation (FindAll's order).
  std::stable_sort(roots.begin(), roots.end(), [](const auto* a, const auto* b) {
    return a->SortingOrder() < b->SortingOrder();
  });
  return roots;
}

std::optional<glm::vec2> ScreenPointOf(const engine::WorldText& text,
                                       const engine::Renderer& renderer,
                                       const std::vector<engine::Camera*>& cameras) {
  const auto width = static_cast<float>(renderer.ScreenWidth());
  const auto height = static_cast<float>(renderer.ScreenHeight());
  for (const engine::Camera* camera : cameras) {
    const glm::vec3 p = renderer.WorldToScreenPoint(*camera, text.WorldPosition());
    // The depth test comes with the x and y tests because a point behind the camera can still
    // project to coordinates inside the screen. The first camera in the list that passes wins, so
    // a text is reported once.
    if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < width && p.y < height) return glm::vec2(p);
  }
  return std::nullopt;
}

// The kind's objects whose drawn bounds some enabled camera sees.
template <class Kind>
std::vector<const Kind*> InView(const engine::Scene& scene,
                                const std::vector<engine::Camera*>& cameras, float aspect) {
  std::vector<const Kind*> seen;
  for (const Kind* thing : scene.FindAll<Kind>()) {
    if (!thing->IsActiveAndEnabled()) continue;
    const engine::Bounds bounds = engine::Drawable::DrawnBounds(thing->Object());
    // An object with nothing drawn has empty bounds and is not counted, even if its position lies
    // in view.
    if (bounds.IsEmpty()) continue;
    // One camera is enough, and several that see the same object still add it once.
    if (std::any_of(cameras.begin(), cameras.end(),
                    [&](const engine::Camera* c) { return c->Sees(bounds, aspect); }))
      seen.push_back(thing);
  }
  return seen;
}

template <class Kind>
int CountInView(const engine::Scene& scene, const std::vector<engine::Camera*>& cameras,
                float aspect) {
  return static_cast<int>(InView<Kind>(scene, cameras, aspect).size());
}

}  // namespace

FrameDescription FrameDescription::Of(const engine::Scene& scene) {
  FrameDescription d;
  d.frame = scene.GetClock().FrameCount();
  d.gameSeconds = scene.GetClock().GameTime();
  const engine::Renderer* renderer = engine::Renderer::Of(scene);
  // Without a renderer the frame number and game time are already filled in; the remaining fields
  // keep their defaults.
  if (!renderer) return d;
  d.screenWidth = renderer->ScreenWidth();
  d.screenHeight = renderer->ScreenHeight();

  std::vector<const engine::TextLabel*> shown;
  for (const engine::Canvas* canvas : RootCanvases(scene)) {
    for (const engine::TextLabel* label :
         canvas->Object().GetComponentsInChildren<engine::TextLabel>()) {
      if (!label->Enabled() || label->Text().empty()) continue;
      if (DrawnAlpha(*label) <= 0.0f) continue;
      if (!OnScreen(*label, d.screenWidth, d.screenHeight)) continue;
      // The text and its label are stored in step, so the label list handed to ScreenRects below
      // has the same order as the texts.
      d.texts.push_back(label->Text());
      shown.push_back(label);
    }
  }
  d.rects = ScreenRects::Of(scene, shown);

  const std::vector<engine::Camera*> cameras = renderer->Cameras();
  const float aspect = renderer->Screen().Aspect();
  for (const engine::WorldText* text : scene.FindAll<engine::WorldText>()) {
    if (!text->Shows()) continue;
    if (const auto at = ScreenPointOf(*text, *renderer, cameras))
      d.worldTexts.push_back({text->Text(), at->x, at->y});
  }
  d.players = CountInView<PlayerStateBehaviour>(scene, cameras, aspect);
  d.hoops = CountInView<HoopBase>(scene, cameras, aspect);
  d.laneParts = CountInView<LanePart>(scene, cameras, aspect);
  d.balls = CountInView<Ball>(scene, cameras, aspect);
  if (const auto* skins = Hypercasual::Core::SkinsManager::Instance(); skins && skins->ActiveSkin())
    d.skin = skins->ActiveSkin()->Name();
  d.framing = FramingFigures::Of(scene);
  return d;
}

namespace {

// Figures rounded for reading: a tenth of a unit is finer than any picture shows.
double Rounded(float value) {
  // Keeps two decimals: 1.2367 becomes 123.67, then 124, then 1.24. The sum is done in double
  // because the JSON stores doubles, and a widened float would print with a tail of stray digits.
  return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

nlohmann::json FramingJson(const FramingFigures& f) {
  // Created as an array, since a default JSON value is null: with no labels a reader gets an empty
  // list. The other lists in this file are built likewise.
  nlohmann::json labels = nlohmann::json::array();
  for (const FramingFigures::Label& l : f.labels) {
    labels.push_back({{"text", l.text},
                      {"min", {std::lround(l.min.x), std::lround(l.min.y)}},
                      {"max", {std::lround(l.max.x), std::lround(l.max.y)}},
                      {"cut", l.cut}});
  }
  const auto vector = [](const glm::vec3& v) {
    return nlohmann::json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)});
  };
  nlohmann::json rivalOffsets = nlohmann::json::array();
  for (const glm::vec3& offset : f.rivalOffsets)
    rivalOffsets.push_back(vector(offset));
  // A missing answer is written as null, apart from false: "user" is null when no user was found
  // and false when the user is out of view. "userCoveredBy" is null when nothing covers the user.
  nlohmann::json j = {
      {"level", f.level},
      {"state", f.levelState},
      {"view", f.liveView},
      {"blending", f.blending},
      {"user", f.userFound ? nlohmann::json(f.userInView) : nlohmann::json()},
      {"rivals", f.rivals},
      {"rivalsInView", f.rivalsInView},
      {"longJump", f.userLongJump},
      {"userCoveredBy", f.userCovered ? nlohmann::json(f.userCoveredBy) : nlohmann::json()},
      {"userPosition", vector(f.userPosition)},
      {"rivalOffsets", rivalOffsets},
      {"near",
       {{"share", Rounded(f.nearShare)},
        {"name", f.nearName},
        {"distance", Rounded(f.nearDistance)}}},
      {"labels", labels},
  };
  // The "camera" key is absent when no camera was found, so a reader must test for it before using
  // its figures. Inside it, the horizon is null when the view has no finite one, as when it looks
  // straight down.
  if (f.cameraFound) {
    j["camera"] = {
        {"position", vector(f.cameraPosition)},
        {"pitch", Rounded(f.pitch)},
        {"roll", Rounded(f.roll)},
        {"fieldOfView", Rounded(f.fieldOfView)},
        {"horizonY",
         std::isfinite(f.horizonY) ? nlohmann::json(Rounded(f.horizonY)) : nlohmann::json()},
    };
  }
  return j;
}

}  // namespace

std::string FrameDescription::ToJson(int indent) const {
  const auto rectJson = [](const engine::UiRect& r) {
    return nlohmann::json::array(
        {std::lround(r.min.x), std::lround(r.min.y), std::lround(r.max.x), std::lround(r.max.y)});
  };
  nlohmann::json labelRects = nlohmann::json::array();
  for (const ScreenRects::Label& l : rects.labels)
    labelRects.push_back({{"text", l.text}, {"rect", rectJson(l.rect)}});
  nlohmann::json playerRects = nlohmann::json::array();
  for (const engine::UiRect& r : rects.players)
    playerRects.push_back(rectJson(r));
  nlohmann::json trampolineRects = nlohmann::json::array();
  for (const engine::UiRect& r : rects.trampolines)
    trampolineRects.push_back(rectJson(r));
  nlohmann::json worldTextsJson = nlohmann::json::array();
  for (const ShownWorldText& t : worldTexts)
    worldTextsJson.push_back({{"text", t.text}, {"x", std::lround(t.x)}, {"y", std::lround(t.y)}});
  const nlohmann::json j = {
      {"frame", frame},
      {"gameSeconds", gameSeconds},
      {"screen", {{"width", screenWidth}, {"height", screenHeight}}},
      {"texts", texts},
      {"worldTexts", worldTextsJson},
      {"inView",
       {{"players", players}, {"hoops", hoops}, {"laneParts", laneParts}, {"balls", balls}}},
      {"skin", skin},
      // Screen rectangles, [left, bottom, right, top] in pixels with y up.
      {"rects",
       {{"texts", labelRects}, {"players", playerRects}, {"trampolines", trampolineRects}}},
      {"framing", FramingJson(framing)},
  };
  // Texts come from tables and players' names: never fail on a bad byte.
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool FrameDescription::Write(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::out | std::ios::trunc);
  // A file that did not open skips the write and ends in the same warning as a failed write.
  if (out) out << ToJson() << '\n';
  if (!out) {
    engine::LogWarning("could not write the frame description {}", file.string());
    return false;
  }
  return true;
}

std::filesystem::path FrameDescription::PathFor(const std::filesystem::path& screenshot) {
  std::filesystem::path out = screenshot;
  // Replacing the extension of a picture already named .json would give back the picture's own
  // path, and the description would overwrite it: shot.json goes to shot.json.json. A name without
  // an extension just gains .json.
  if (out.extension() == ".json") return out += ".json";
  return out.replace_extension(".json");
}
