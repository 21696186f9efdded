/*
 * Builds three testers' tools in code: the cohort screens, the frame-rate readout and the log
 * console. Panel makes a panel inactive, runs a build callback that adds the widgets and stores in
 * the panel's fields the ones it needs later, then switches the object on. Build wires the panels
 * it gets back to the "A/B" button and the two hidden corners, so the panels must exist before
 * those controls do. Click handlers hold an engine::Ref rather than a bare pointer and test it at
 * each press.
 */
#include "content/DevelopmentPanelsPrefab.h"

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/UiPieces.h"
#include "platform/render/Color.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "screens/ABTestsPanel.h"
#include "screens/CohortButtonBehaviour.h"
#include "screens/CohortSelectionPanel.h"
#include "screens/DebugConsolePanel.h"
#include "screens/FrameRatePanel.h"
#include "ui/HiddenPanelTrigger.h"
#include "ui/NuboButton.h"
#include "ui/PanelManager.h"

namespace content::development_look {
namespace {

using engine::Alignment;
using engine::Color;
using engine::SceneObject;
using Nuboworks::Panels::PanelType;

// A plain tester's look: dark cards, one accent.
const Color kPanelColor = Color::FromBytes(28, 30, 40, 235);
const Color kShade{0.0f, 0.0f, 0.0f, 0.5f};
const Color kAccent = Color::FromBytes(150, 88, 232);
const Color kMuted = Color::FromBytes(70, 76, 96);
const Color kLight = Color::FromBytes(240, 242, 248);
// Zero alpha hides the corner squares, yet Corner still gives them an image, because that is what
// a press lands on.
const Color kUnseen{0.0f, 0.0f, 0.0f, 0.0f};

// Sets one shared look and returns the component, so a caller can still change it: the cohort's
// name is recoloured and the console text loses its bold. The label ignores touches, so a press on
// a caption reaches the button behind it.
engine::TextLabel& Label(SceneObject& object, const std::string& text, float size,
                         Alignment alignment = Alignment::MiddleCenter) {
  auto& label = object.AddComponent<engine::TextLabel>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(kLight);
  label.SetBold(true);
  label.SetAlignment(alignment);
  label.SetRaycastTarget(false);
  return label;
}

// The kit's button with a plain English label: these are testers' tools, not translated.
SceneObject& Button(SceneObject& parent, const std::string& name, const glm::vec2& anchor,
                    const glm::vec2& position, const glm::vec2& size, const std::string& text,
                    std::function<void()> onClick, const Color& color = kAccent) {
  // The caption fills the whole button and its font is half the button's height, so a button 130
  // high gets text of size 65. Change the height and the text follows, but a long caption may then
  // no longer fit the width.
  SceneObject& object = UiPieces::Node(parent, name, anchor, position, size);
  UiPieces::ButtonFace(UiPieces::Image(object, color, true), size.y);
  object.AddComponent<Nuboworks::Panels::NuboButton>().OnClick.Bind(std::move(onClick));
  Label(UiPieces::Node(object, "Label", {0.5f, 0.5f}, {0, 0}, size), text, size.y * 0.5f);
  return object;
}

// Binds a method to one component as a click handler. The lambda keeps its own copy of the Ref,
// and a press after the target is gone finds null and does nothing.
template <class T>
std::function<void()> Call(T& target, void (T::*method)()) {
  engine::Ref<T> ref(target);
  return [ref, method] {
    if (T* t = ref.Get()) (t->*method)();
  };
}

// A closed panel over the other screens, set up while inactive as scene data is.
template <class T>
T& Panel(SceneObject& canvas, const std::string& name, bool alwaysOnTop,
         const std::function<void(T&, SceneObject&)>& build) {
  SceneObject& object = canvas.GetScene().CreateObject(name, &canvas);
  // Switched off before any component is added and on again only after `build` has run, so the
  // panel does not become active with its widget fields still unset. Keep new setup between the
  // two calls.
  object.SetActive(false);
  object.AddComponent<engine::RectTransform>().Stretch();
  T& panel = object.AddComponent<T>();
  panel.SetPanelType(PanelType::Independent);
  panel.PanelProperties().AlwaysOnTop = alwaysOnTop;
  build(panel, object);
  object.SetActive(true);
  return panel;
}

// Takes every touch around the card, so the game behind does not play while a tester reads.
SceneObject& Card(SceneObject& panel, const glm::vec2& size) {
  // The shade fills the panel and is created before the card, which makes the card the later
  // sibling, lying over it. Swapped, the shade would cover the card's buttons.
  SceneObject& shade = panel.GetScene().CreateObject("Shade", &panel);
  shade.AddComponent<engine::RectTransform>().Stretch();
  UiPieces::Image(shade, kShade, true);
  SceneObject& card = UiPieces::Node(panel, "Card", {0.5f, 0.5f}, {0, 0}, size);
  UiPieces::Image(card, kPanelColor, true);
  return card;
}

// Positions are offsets of a widget's centre from its anchor. Most hang from the card's top edge,
// hence the negative heights, while "Close" is measured up from the bottom: in a card 900 high its
// centre is 790 below the top, clear of "Reset game" at 550.
ABTestsPanel& BuildABTests(SceneObject& canvas) {
  return Panel<
      ABTestsPanel>(canvas, "A/B Tests", true, [](ABTestsPanel& panel, SceneObject& object) {
    panel.SetDevelopmentBuild(true);
    SceneObject& card = Card(object, {900, 900});
    Label(UiPieces::Node(card, "Title", {0.5f, 1}, {0, -90}, {800, 100}), "Player cohort", 60.0f);
    panel.CohortText =
        Label(UiPieces::Node(card, "Cohort", {0.5f, 1}, {0, -210}, {840, 110}), "", 72.0f);
    // Label paints everything light, so the accent is set afterwards, through the field that was
    // just assigned.
    if (engine::TextLabel* cohort = panel.CohortText.Get()) cohort->SetColor(kAccent);
    Button(card, "Change Cohort", {0.5f, 1}, {0, -380}, {700, 130}, "Change cohort",
           Call(panel, &ABTestsPanel::OnChangeCohortClick));
    Button(card, "Reset Game", {0.5f, 1}, {0, -550}, {700, 130}, "Reset game",
           Call(panel, &ABTestsPanel::OnResetGameClick), Color::FromBytes(220, 70, 70));
    Button(card, "Close", {0.5f, 0}, {0, 110}, {500, 120}, "Close",
           Call(panel, &ABTestsPanel::OnCloseClick), kMuted);
  });
}

// Returns nothing, unlike the other builders, because Build attaches no control to this panel.
void BuildCohortSelection(SceneObject& canvas) {
  Panel<CohortSelectionPanel>(
      canvas, "Cohort Selection", true, [](CohortSelectionPanel& panel, SceneObject& object) {
        // Clear of the SDK's banner along the bottom.
        SceneObject& card = Card(object, {1000, 1660});
        if (auto* rect = card.GetComponent<engine::RectTransform>())
          rect->SetAnchoredPosition({0, 90});
        Button(card, "Back", {0, 1}, {110, -55}, {180, 80}, "Back",
               Call(panel, &CohortSelectionPanel::OnCloseClick), kMuted);
        Label(UiPieces::Node(card, "Title", {0.5f, 1}, {60, -55}, {600, 80}), "Pick a cohort",
              48.0f);
        // The card is 1660 high and the list 1540, set 50 below the middle, which leaves 110 at
        // the top for "Back" and the title. A row takes 40 and a gap 3, so 35 rows need 35 * 40 +
        // 34 * 3 = 1502 and fit; 36 would need 1545.
        SceneObject& list = UiPieces::Node(card, "Cohorts", {0.5f, 0.5f}, {0, -50}, {960, 1540});
        auto& layout = list.AddComponent<engine::VerticalLayoutGroup>();
        layout.SetSpacing(3.0f);
        layout.SetChildAlignment(Alignment::UpperCenter);
        panel.content = list.GetComponent<engine::RectTransform>();
        // The recipe for one row, run afresh for each row made from it. It captures nothing from
        // the panel: each row's button is bound to the behaviour on that same row, so the binding
        // has to wait until the behaviour has been added.
        panel.cohortButtonTemplate = engine::Template("Cohort Button", [](SceneObject& root) {
          root.AddComponent<engine::RectTransform>().SetSizeDelta({940, 40});
          UiPieces::Image(root, kMuted, true);
          auto& button = root.AddComponent<Nuboworks::Panels::NuboButton>();
          SceneObject& text = root.GetScene().CreateObject("Label", &root);
          text.AddComponent<engine::RectTransform>().Stretch();
          auto& behaviour = root.AddComponent<CohortButtonBehaviour>();
          behaviour.CohortText = Label(text, "", 30.0f);
          button.OnClick.Bind(Call(behaviour, &CohortButtonBehaviour::OnClick));
        });
      });
}

// Has no shade, and both the pill and its text let touches through, so the game stays playable
// while the readout is open. The pill is 260 wide with its centre 150 in from the right, which
// leaves a margin of 20.
FrameRatePanel& BuildFrameRate(SceneObject& canvas) {
  return Panel<FrameRatePanel>(
      canvas, "Frame Rate", false, [](FrameRatePanel& panel, SceneObject& object) {
        // Across from the "A/B" button.
        SceneObject& pill = UiPieces::Node(object, "Pill", {1, 1}, {-150, -420}, {260, 80});
        UiPieces::Image(pill, kPanelColor, false);
        panel.FrameRateText =
            Label(UiPieces::Node(pill, "Text", {0.5f, 0.5f}, {0, 0}, {240, 80}), "", 48.0f);
      });
}

// Has no shade either, so only the box itself takes touches. It is 720 high with its centre 820
// above the bottom edge and so covers 460 to 1180.
DebugConsolePanel& BuildConsole(SceneObject& canvas) {
  return Panel<DebugConsolePanel>(
      canvas, "Debug Console", true, [](DebugConsolePanel& panel, SceneObject& object) {
        // Above the SDK's cross-promotion tile, low on the left.
        SceneObject& box = UiPieces::Node(object, "Box", {0.5f, 0}, {0, 820}, {1040, 720});
        UiPieces::Image(box, kPanelColor, true);
        Label(UiPieces::Node(box, "Title", {0, 1}, {200, -45}, {360, 70}), "Console", 44.0f,
              Alignment::MiddleLeft);
        Button(box, "Close", {1, 1}, {-80, -45}, {120, 70}, "X",
               Call(panel, &DebugConsolePanel::OnCloseClick), kMuted);
        // 600 high and 40 below the middle of the box, the text leaves 100 above it for the title
        // row and 20 below.
        engine::TextLabel& text =
            Label(UiPieces::Node(box, "Lines", {0.5f, 0.5f}, {0, -40}, {1000, 600}), "", 26.0f,
                  Alignment::UpperLeft);
        text.SetBold(false);
        panel.ConsoleText = text;
      });
}

// An unseen square on a corner that toggles its panel after a long press; `lift` keeps a bottom
// one clear of the SDK's banner, which takes its own touches.
void Corner(SceneObject& root, std::string_view name, const glm::vec2& corner, float lift,
            Nuboworks::Panels::NuboPanel& target) {
  constexpr float kSide = 160.0f;
  // Points from the corner towards the middle of the screen, so that half a side along it brings
  // the whole square into view. For the bottom right corner {1, 0} it is (-1, 1); with a lift of
  // 170 the centre lands at (-80, 250) and the square covers heights 170 to 330.
  const glm::vec2 inward{corner.x < 0.5f ? 1.0f : -1.0f, corner.y < 0.5f ? 1.0f : -1.0f};
  SceneObject& spot = UiPieces::Node(root, std::string(name), corner,
                                     inward * (kSide * 0.5f) + glm::vec2(0, lift), {kSide, kSide});
  UiPieces::Image(spot, kUnseen, true);
  spot.AddComponent<Nuboworks::Panels::HiddenPanelTrigger>().panel = target;
}

}  // namespace
}  // namespace content::development_look

namespace content {

void DevelopmentPanelsPrefab::Build(engine::SceneObject& canvas) {
  using namespace development_look;
  SceneObject& root = canvas.GetScene().CreateObject(std::string(kRootName), &canvas);
  root.AddComponent<engine::RectTransform>().Stretch();

  // Made after the root, the panels are later siblings of the tools on the canvas. The tools
  // themselves are added to the root further down, once their targets exist.
  ABTestsPanel& abTests = BuildABTests(canvas);
  BuildCohortSelection(canvas);
  FrameRatePanel& frameRate = BuildFrameRate(canvas);
  DebugConsolePanel& console = BuildConsole(canvas);

  // Under the level buttons of the progress bar.
  engine::Ref<ABTestsPanel> panel(abTests);
  // The handler copies the Ref because it outlives this function's locals.
  Button(root, std::string(kCohortButtonName), {0, 1}, {90, -420}, {120, 90}, "A/B", [panel] {
    if (ABTestsPanel* p = panel.Get()) Nuboworks::Panels::PanelManager::Open(*p);
  });
  // The top one lies over the coin counter, which takes no touches.
  constexpr float kBannerClearance = 170.0f;
  Corner(root, kFrameRateCornerName, {1, 1}, 0, frameRate);
  Corner(root, kConsoleCornerName, {1, 0}, kBannerClearance, console);
}

}  // namespace content
