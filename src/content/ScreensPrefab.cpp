/*
 * Builds the game's whole set of screens in code: one canvas with a panel object for each screen,
 * and the managers they need if the scene has none. Small helpers make the nodes, labels, buttons
 * and cards; each Build function combines them inside Panel, which keeps the object inactive until
 * its parts are in place. The panels are handed the labels, images and buttons they will update,
 * so the layout lives here and the behaviour in the panel classes. The order of calls in Build is
 * also the drawing order.
 */
#include "content/ScreensPrefab.h"
#include "content/BallShopPrefab.h"
#include "content/CoinPicture.h"
#include "content/DevelopmentPanelsPrefab.h"
#include "content/ScreensPalette.h"
#include "content/SkinnedLook.h"
#include "content/UiPieces.h"
#include "content/UpfrontFSPrefab.h"

#include <functional>
#include <string>

#include "gameplay/InputManager.h"
#include "gameplay/InputPanel.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/ScorePanel.h"
#include "platform/render/Color.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/CoinsPanel.h"
#include "screens/FillProgressSlider.h"
#include "screens/LevelBossProgressPanel.h"
#include "screens/LevelProgressPanel.h"
#include "screens/LosePanel.h"
#include "screens/PlayingPanel.h"
#include "screens/SettingsPanel.h"
#include "screens/StageProgressSlider.h"
#include "screens/StartPanel.h"
#include "screens/WinPanel.h"
#include "skins/SceneSkinTags.h"
#include "ui/LocalizationTextSetterBehaviour.h"
#include "ui/NuboButton.h"
#include "ui/PanelManager.h"

namespace content {
namespace {

using engine::Alignment;
using engine::Color;
using engine::SceneObject;
using Nuboworks::Panels::NuboPanel;
using Nuboworks::Panels::PanelType;

// A bright, high-contrast palette: white cards over a dimmed game, saturated buttons.
using palette::kBlue;
using palette::kCard;
using palette::kGold;
using palette::kGreen;
using palette::kInk;
using palette::kOrange;
using palette::kPurple;
using palette::kTrack;
const Color kWhite = Color::White();
const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kRed = Color::FromBytes(236, 72, 72);

// The position is the offset of the box's centre from the anchor, with y upwards. The score's
// anchor {0.5, 1} with position {0, -330} is centred across the screen, 330 below its top edge.
struct Box {
  glm::vec2 anchor{0.5f};  // both anchors, a fraction of the parent
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

SceneObject& Node(SceneObject& parent, const std::string& name, const Box& box) {
  return UiPieces::Node(parent, name, box.anchor, box.position, box.size);
}

SceneObject& Stretched(SceneObject& parent, const std::string& name) {
  SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  object.AddComponent<engine::RectTransform>().Stretch();
  return object;
}

// The styles below are filled by position, so a new field belongs at the end; put in the middle,
// it would shift the values of the existing calls.
struct TextStyle {
  float size = 64.0f;
  Color color = kInk;
  bool bold = true;
  float outline = 0.0f;
  Alignment alignment = Alignment::MiddleCenter;
};

// A label; with a key its text comes from the table and follows the language.
engine::TextLabel& Text(SceneObject& parent, const std::string& name, const Box& box,
                        const TextStyle& style, const std::string& key = {}) {
  SceneObject& object = Node(parent, name, box);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.SetFontSize(style.size);
  label.SetColor(style.color);
  label.SetBold(style.bold);
  label.SetAlignment(style.alignment);
  // Labels let touches through, so a press on a button's words reaches the button beneath them.
  label.SetRaycastTarget(false);
  if (style.outline > 0) {
    label.SetOutlineColor(kInk);
    label.SetOutlineWidth(style.outline);
  }
  // Without a key no localization component is added, so the text belongs to whoever sets it and a
  // change of language does not overwrite it.
  if (!key.empty()) object.AddComponent<LocalizationTextSetterBehaviour>().SetTextField(key);
  return label;
}

engine::Button& MakeButton(SceneObject& parent, const std::string& name, const Box& box,
                           const Color& color, const std::string& key,
                           std::function<void()> onClick, float textSize = 64.0f) {
  SceneObject& object = Node(parent, name, box);
  // The image must come first, as the face is applied to it. The box's height is passed on so that
  // the face suits the button's size.
  UiPieces::ButtonFace(UiPieces::Image(object, color, true), box.size.y);
  // The kit's button: a drag that starts on it, or a swipe over it, does not press it.
  auto& button = object.AddComponent<Nuboworks::Panels::NuboButton>();
  button.OnClick.Bind(std::move(onClick));
  // Other code here finds this child by the name "Label" and uses the result without a null check,
  // so the name must stay the same.
  Text(object, "Label", {{0.5f, 0.5f}, {0, 0}, box.size}, {textSize, kWhite, true, 3.0f}, key);
  return button;
}

// A panel on its own object, set up while inactive as scene data is, then registered.
template <class T>
T& Panel(SceneObject& canvas, const std::string& name, PanelType type, bool openOnStart,
         const std::function<void(T&, SceneObject&)>& build) {
  SceneObject& object = canvas.GetScene().CreateObject(name, &canvas);
  // Inactive from the start, so the panel does not come to life before its type, properties and
  // references are set.
  object.SetActive(false);
  object.AddComponent<engine::RectTransform>().Stretch();
  // The panel is the object's first fadable part, so its clips fade it and not a picture.
  T& panel = object.AddComponent<T>();
  panel.SetPanelType(type);
  // Set before the build function runs, so that function can still adjust the properties, as the
  // settings screen does.
  panel.PanelProperties().OpenOnStart = openOnStart;
  build(panel, object);
  object.SetActive(true);
  return panel;
}

// A dimmed backdrop that takes every touch, and a white card on it.
SceneObject& Card(SceneObject& panel, const glm::vec2& size) {
  // The backdrop is made before the card and so lies behind it; made after, it would cover the
  // card and take its touches.
  UiPieces::Image(Stretched(panel, "Backdrop"), kDim, true);
  SceneObject& card = Node(panel, "Card", {{0.5f, 0.5f}, {0, 40}, size});
  UiPieces::CardFace(UiPieces::Image(card, kCard, true));
  return card;
}

// A result screen's card, low on the screen with its bottom at `bottom`, over a backdrop that
// takes every touch but dims nothing: the podium above it stays in sight, so who won reads at a
// glance while the card opens.
SceneObject& ResultCard(SceneObject& panel, float bottom, const glm::vec2& size) {
  UiPieces::Image(Stretched(panel, "Backdrop"), Color::Clear(), true);
  // Anchored to the screen's bottom edge, with half the height added because positions are
  // centres: bottom 160 and height 740 put the centre at 530 and the top at 900.
  SceneObject& card = Node(panel, "Card", {{0.5f, 0.0f}, {0, bottom + size.y * 0.5f}, size});
  UiPieces::CardFace(UiPieces::Image(card, kCard, true));
  return card;
}

// Wraps a panel's method as a click action. The method has to be declared in T itself: a pointer
// to one inherited from a base class names the base, and T could not be deduced.
template <class T>
std::function<void()> Call(T& panel, void (T::*method)()) {
  // The action holds a reference that is checked on each click, so a click after the panel is gone
  // does nothing instead of calling into a dead object.
  engine::Ref<T> ref(panel);
  return [ref, method] {
    if (T* p = ref.Get()) (p->*method)();
  };
}

void BuildInput(SceneObject& canvas) {
  // The panel needs no parts of its own, only its full-screen rectangle. It is open from the start
  // and stays at the back, so buttons made later get their touches first.
  Panel<Hypercasual::Core::InputPanel>(canvas, "Input", PanelType::Independent, true,
                                       [](auto&, SceneObject&) {});
}

void BuildScore(SceneObject& canvas) {
  Panel<Hypercasual::Core::ScorePanel>(
      canvas, "Score", PanelType::Independent, true, [](auto& panel, SceneObject& object) {
        // The label is handed to the panel, and the pop-ups later read the same field to keep
        // clear of the digits.
        panel.ScoreText = Text(object, "Score", {{0.5f, 1.0f}, {0, -330}, {600, 150}},
                               {120.0f, kWhite, true, 6.0f});
        // Over the game: its outline keeps it clear of whatever the skin puts behind it.
        if (engine::TextLabel* score = panel.ScoreText.Get())
          SkinnedLook::TextOutline(score->Object(), Hypercasual::Core::SceneSkinTags::TextOutline(),
                                   SkinnedLook::ChangeType::Lerp);
      });
}

void BuildCoins(SceneObject& canvas) {
  Panel<CoinsPanel>(
      canvas, "Coins", PanelType::Independent, true, [](CoinsPanel& panel, SceneObject& object) {
        // The centre is 170 from the right edge and the pill is 280 wide, which leaves a margin of
        // 30. The corner radius of 48 is half the height of 96, so the ends are full half circles.
        SceneObject& pill = Node(object, "Pill", {{1, 1}, {-170, -80}, {280, 96}});
        UiPieces::Rounded(UiPieces::Image(pill, Color{0, 0, 0, 0.35f}), 48.0f);
        // The coin spans 18 to 86 from the pill's left end. The amount, 180 wide and centred 40
        // right of the middle, starts at 90 and so clears it.
        UiPieces::Image(Node(pill, "Coin", {{0, 0.5f}, {52, 0}, {68, 68}}), kWhite)
            .SetSprite(CoinPicture::Draw());
        panel.CoinsText =
            Text(pill, "Amount", {{0.5f, 0.5f}, {40, 0}, {180, 90}}, {60.0f, kWhite, true, 3.0f});
      });
}

Hypercasual::Core::LevelProgressPanel& BuildLevelProgress(SceneObject& canvas,
                                                          const ScreensSetup& setup) {
  using namespace Hypercasual::Core;
  return Panel<LevelProgressPanel>(
      canvas, "Level Progress", PanelType::Independent, true,
      [&setup](LevelProgressPanel& panel, SceneObject& object) {
        // Both kinds of bar are built below whatever this type says, in the same place; here the
        // choice is only passed to the panel.
        panel.progressSliderType = setup.progressSlider;
        panel.SetDevelopmentBuild(setup.development);
        SceneObject& bar = Node(object, "Bar", {{0.5f, 1.0f}, {0, -190}, {900, 110}});
        const TextStyle number{54.0f, kWhite, true, 0.0f};
        // Gives either kind of slider its two end boxes, current level on the left and next on the
        // right. In the bar of 900 they take 5 to 105 and 795 to 895, leaving the middle for the
        // progress itself.
        auto ends = [&](ProgressSlider& slider, SceneObject& at) {
          SceneObject& left = Node(at, "Current", {{0, 0.5f}, {55, 0}, {100, 100}});
          UiPieces::Rounded(UiPieces::Image(left, kOrange), 24.0f);
          slider.currentLevelIndicator =
              Text(left, "Number", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, number);
          SceneObject& right = Node(at, "Next", {{1, 0.5f}, {-55, 0}, {100, 100}});
          UiPieces::Rounded(UiPieces::Image(right, kTrack), 24.0f);
          // Dark digits here, because this box has the pale track colour; the white used on the
          // orange box would hardly show.
          slider.nextLevelIndicator =
              Text(right, "Number", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, {54.0f, kInk, true});
        };

        SceneObject& stageObject = Stretched(bar, "Stage");
        auto& stage = stageObject.AddComponent<StageProgressSlider>();
        SceneObject& row = Node(stageObject, "Indicators", {{0.5f, 0.5f}, {0, 0}, {700, 46}});
        auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
        layout.SetSpacing(14.0f);
        layout.SetChildAlignment(Alignment::MiddleCenter);
        stage.indicatorsContainer = row.GetComponent<engine::RectTransform>();
        // One stage's mark, 56 wide. With the spacing of 14, ten of them at this size take 686 of
        // the row's 700, while eleven would need 756.
        stage.indicatorTemplate = engine::Template("Indicator", [](SceneObject& root) {
          root.AddComponent<engine::RectTransform>().SetSizeDelta({56, 40});
          UiPieces::Rounded(UiPieces::Image(root, kOrange), 12.0f);
        });
        // Comes after the container and the template are assigned, so the slider has both when it
        // is initialized.
        stage.Initialize();
        ends(stage, stageObject);
        panel.stageProgressSlider = stage;

        SceneObject& fillObject = Stretched(bar, "Fill");
        auto& fill = fillObject.AddComponent<FillProgressSlider>();
        // The track of 680 spans 110 to 790 in the bar, which leaves 5 between it and the box at
        // each end.
        SceneObject& track = Node(fillObject, "Track", {{0.5f, 0.5f}, {0, 0}, {680, 40}});
        UiPieces::Rounded(UiPieces::Image(track, kTrack), 20.0f);
        SceneObject& fillRect = Stretched(track, "Fill");
        UiPieces::Rounded(UiPieces::Image(fillRect, kOrange), 20.0f);
        // The slider sits on the track and drives the stretched child as its fill.
        auto& slider = track.AddComponent<engine::Slider>();
        slider.SetFillRect(fillRect.GetComponent<engine::RectTransform>());
        // The slider only displays progress; a player must not be able to drag it.
        slider.SetInteractable(false);
        fill.slider = slider;
        ends(fill, fillObject);
        panel.fillProgressSlider = fill;

        // In other builds these two buttons are not created and the panel's references to them
        // stay unset.
        if (setup.development) {
          // The click action is empty here; the panel receives the button itself. The empty key
          // leaves the label without a localized text, so the arrow set below stays as it is.
          panel.previousLevelButtonDEBUG = MakeButton(
              object, "Previous Level", {{0, 1}, {90, -300}, {120, 90}}, kPurple, {}, [] {}, 48.0f);
          panel.nextLevelButtonDEBUG = MakeButton(
              object, "Next Level", {{1, 1}, {-90, -300}, {120, 90}}, kPurple, {}, [] {}, 48.0f);
          panel.previousLevelButtonDEBUG.Get()
              ->Object()
              .FindChild("Label")
              ->GetComponent<engine::TextLabel>()
              ->SetText("<");
          panel.nextLevelButtonDEBUG.Get()
              ->Object()
              .FindChild("Label")
              ->GetComponent<engine::TextLabel>()
              ->SetText(">");
        }
      });
}

// The boss-level cohort's bar in the level progress's place: five level numbers in circles on a
// track that fills through the group, the last of them the boss duel.
Hypercasual::Core::LevelBossProgressPanel& BuildBossProgress(SceneObject& canvas,
                                                             const ScreensSetup& setup) {
  using Hypercasual::Core::LevelBossProgressPanel;
  // A compile-time constant, so the build function can use it without capturing it.
  constexpr int kLevelsShown = 5;
  return Panel<LevelBossProgressPanel>(
      canvas, "Level Boss Progress", PanelType::Independent, true,
      [&setup](LevelBossProgressPanel& panel, SceneObject& object) {
        panel.SetDevelopmentBuild(setup.development);
        // The panel gets the two colours as well as the images, because the circles are all drawn
        // idle here and are recoloured later.
        panel.active = kOrange;
        panel.idle = kTrack;
        SceneObject& bar = Node(object, "Bar", {{0.5f, 1.0f}, {0, -190}, {900, 110}});
        SceneObject& track = Node(bar, "Track", {{0.5f, 0.5f}, {0, 0}, {760, 30}});
        UiPieces::Rounded(UiPieces::Image(track, kTrack), 15.0f);
        SceneObject& fillRect = Stretched(track, "Fill");
        UiPieces::Rounded(UiPieces::Image(fillRect, kOrange), 15.0f);
        auto& slider = track.AddComponent<engine::Slider>();
        slider.SetFillRect(fillRect.GetComponent<engine::RectTransform>());
        slider.SetInteractable(false);
        panel.progressSlider = slider;
        for (int i = 0; i < kLevelsShown; ++i) {
          const bool boss = i == kLevelsShown - 1;
          // Gives -380, -190, 0, 190 and 380, so on a track 760 wide the first and last circles
          // sit exactly on its ends. A different number of levels needs a new start and step.
          const float x = -380.0f + 190.0f * static_cast<float>(i);
          const float size = boss ? 120.0f : 96.0f;
          SceneObject& circle =
              Node(bar, "Level " + std::to_string(i + 1), {{0.5f, 0.5f}, {x, 0}, {size, size}});
          // Added from left to right, so an index in the list is the level's place in the group. A
          // radius of half the size makes the square a circle.
          panel.images.emplace_back(
              UiPieces::Rounded(UiPieces::Image(circle, kTrack), size * 0.5f));
          Text(circle, "Number", {{0.5f, 0.5f}, {0, 0}, {size, size}},
               {boss ? 60.0f : 50.0f, kWhite, true, 3.0f});
        }
      });
}

void BuildSettings(SceneObject& canvas) {
  Panel<SettingsPanel>(
      canvas, "Settings", PanelType::Independent, false,
      [](SettingsPanel& panel, SceneObject& object) {
        // Settings can be opened over another screen, so the panel asks to stay above the rest.
        panel.PanelProperties().AlwaysOnTop = true;
        SceneObject& card = Card(object, {860, 1120});
        Text(card, "Title", {{0.5f, 1}, {0, -110}, {800, 130}}, {84.0f, kBlue, true},
             "Settings.Title");
        // Makes one line of the card: a label on the left, a toggle button on the right. Measured
        // from the card's middle, the label spans -360 to 60 and the button 90 to 350, inside the
        // card's half width of 430.
        auto row = [&](const char* name, const char* key, float y, void (SettingsPanel::*toggle)(),
                       SettingsPanel::ToggleView& view) {
          Text(card, std::string(name) + " Label", {{0.5f, 1}, {-150, y}, {420, 110}},
               {64.0f, kInk, true, 0.0f, Alignment::MiddleLeft}, key);
          engine::Button& button =
              MakeButton(card, std::string(name) + " Toggle", {{0.5f, 1}, {220, y}, {260, 110}},
                         kGreen, {}, Call(panel, toggle), 56.0f);
          // The panel gets the button's picture and label so that it can show on and off itself;
          // this is why the toggle is made with an empty key. Both lookups rely on how MakeButton
          // builds a button.
          view.background = button.Object().GetComponent<engine::UiImage>();
          view.state = button.Object().FindChild("Label")->GetComponent<engine::TextLabel>();
        };
        row("Music", "Settings.Music", -290, &SettingsPanel::ToggleMusic, panel.MusicToggle);
        row("Sound", "Settings.Sound", -440, &SettingsPanel::ToggleSound, panel.SoundToggle);
        row("Vibration", "Settings.Vibration", -590, &SettingsPanel::ToggleVibration,
            panel.VibrationToggle);
        // The panel keeps the button's object, not the button component, so it can handle the
        // whole entry as one.
        panel.GDPRButton =
            MakeButton(card, "Privacy", {{0.5f, 1}, {0, -760}, {640, 120}}, kPurple,
                       "Settings.Privacy", Call(panel, &SettingsPanel::ShowGDPRSettings), 52.0f)
                .Object();
        MakeButton(card, "Close", {{0.5f, 0}, {0, 130}, {520, 150}}, kOrange, "Settings.Close",
                   Call(panel, &SettingsPanel::OnCloseClick));
      });
}

void BuildStart(SceneObject& canvas) {
  StartPanel& start = Panel<StartPanel>(
      canvas, "Start", PanelType::Dependent, true, [](StartPanel& panel, SceneObject& object) {
        // Both texts hang from the same point, 28% up the screen, so they move together on other
        // screen shapes; the best score stays 230 above the prompt.
        Text(object, "Tap To Play", {{0.5f, 0.28f}, {0, 0}, {1040, 300}},
             {110.0f, kWhite, true, 7.0f}, "Start.TapToPlay");
        panel.BestScoreText =
            Text(object, "Best", {{0.5f, 0.28f}, {0, 230}, {900, 110}}, {64.0f, kGold, true, 4.0f});
        // The settings panel is looked up by type at the moment of the click, so it does not
        // matter that it is built after this one.
        MakeButton(
            object, "Settings Button", {{0, 1}, {210, -80}, {380, 100}}, kBlue, "Settings.Title",
            [] { Nuboworks::Panels::PanelManager::Open<SettingsPanel>(); }, 46.0f);
      });
  // Added once the panel is complete and active, so the offer's parts are drawn over the start
  // screen's own.
  UpfrontFSPrefab::Add(start.Object());
}

void BuildPlaying(SceneObject& canvas) {
  // Shows nothing of its own; it is the dependent panel for the time of play, as start, win and
  // lose are for theirs.
  Panel<PlayingPanel>(canvas, "Playing", PanelType::Dependent, false,
                      [](PlayingPanel&, SceneObject&) {});
}

// The result cards' bottom, just above the banner, and their height: the middle of the screen,
// where the finish lines the players up, stays in sight above them.
constexpr float kResultCardBottom = 160.0f;
// Together with the bottom of 160 this puts the cards' top at 900. The rows in both cards are
// placed for this height, so a smaller one would push the texts into the buttons.
constexpr float kResultCardHeight = 740.0f;

void BuildWin(SceneObject& canvas) {
  Panel<WinPanel>(
      canvas, "Win", PanelType::Dependent, false, [](WinPanel& panel, SceneObject& object) {
        // Texts are measured from the card's top and the button from its bottom. The best score
        // ends 445 below the top and the button starts 555 below it, so 110 stays free between
        // them.
        SceneObject& card = ResultCard(object, kResultCardBottom, {880, kResultCardHeight});
        Text(card, "Title", {{0.5f, 1}, {0, -80}, {800, 120}}, {100.0f, kGreen, true, 0.0f},
             "Win.Title");
        panel.LevelText =
            Text(card, "Level", {{0.5f, 1}, {0, -185}, {800, 70}}, {58.0f, kInk, true});
        panel.ScoreText =
            Text(card, "Score", {{0.5f, 1}, {0, -305}, {800, 160}}, {140.0f, kOrange, true});
        panel.BestScoreText =
            Text(card, "Best", {{0.5f, 1}, {0, -415}, {800, 60}}, {50.0f, kInk, false});
        // Next is simply the panel's own close action.
        engine::Button& next = MakeButton(card, "Next", {{0.5f, 0}, {0, 110}, {600, 150}}, kGreen,
                                          "Win.Next", Call(panel, &WinPanel::OnCloseClick), 76.0f);
        panel.SetNextButton(next.Object().GetComponent<engine::RectTransform>());
      });
}

void BuildLose(SceneObject& canvas) {
  Panel<LosePanel>(
      canvas, "Lose", PanelType::Dependent, false, [](LosePanel& panel, SceneObject& object) {
        // This card is tighter than the win card: the best score ends 313 above the card's bottom
        // and the skip button reaches up to 310.
        SceneObject& card = ResultCard(object, kResultCardBottom, {880, kResultCardHeight});
        Text(card, "Title", {{0.5f, 1}, {0, -62}, {840, 100}}, {76.0f, kRed, true}, "Lose.Title");
        panel.LevelText =
            Text(card, "Level", {{0.5f, 1}, {0, -150}, {800, 64}}, {54.0f, kInk, true});
        panel.AmountCompleteText =
            Text(card, "Complete", {{0.5f, 1}, {0, -208}, {800, 52}}, {46.0f, kInk, false});
        SceneObject& track = Node(card, "Progress", {{0.5f, 1}, {0, -262}, {700, 34}});
        UiPieces::Rounded(UiPieces::Image(track, kTrack), 17.0f);
        engine::UiImage& fill =
            UiPieces::Rounded(UiPieces::Image(Stretched(track, "Fill"), kOrange), 17.0f);
        // As a filled image it can show a part of its length; the panel receives it to show how
        // much of the level was completed.
        fill.SetType(engine::UiImage::Type::Filled);
        panel.ProgressFill = fill;
        panel.ScoreText =
            Text(card, "Score", {{0.5f, 1}, {0, -330}, {800, 100}}, {96.0f, kOrange, true});
        panel.BestScoreText =
            Text(card, "Best", {{0.5f, 1}, {0, -402}, {800, 50}}, {46.0f, kInk, false});

        engine::Button& skip =
            MakeButton(card, "Skip", {{0.5f, 0}, {0, 250}, {700, 120}}, kPurple, "Lose.Skip",
                       Call(panel, &LosePanel::OnSkipClicked), 56.0f);
        // Hung just below the skip button as its child, so it moves and hides with it. It takes
        // 169 to 183 above the card's bottom, in the gap between Try Again's top at 155 and Skip's
        // lower edge at 190.
        SceneObject& timer = Node(skip.Object(), "Timer", {{0.5f, 0}, {0, -14}, {600, 14}});
        engine::UiImage& timerFill = UiPieces::Rounded(UiPieces::Image(timer, kGold), 7.0f);
        timerFill.SetType(engine::UiImage::Type::Filled);
        panel.SetSkipButton(skip.Object().GetComponent<engine::RectTransform>());
        // The panel drives this bar itself, so it is handed over separately from the button.
        panel.SetSkipProgressImage(timerFill);
        engine::Button& retry =
            MakeButton(card, "Try Again", {{0.5f, 0}, {0, 95}, {600, 120}}, kOrange,
                       "Lose.TryAgain", Call(panel, &LosePanel::OnCloseClick), 64.0f);
        panel.SetTryAgainButton(retry.Object().GetComponent<engine::RectTransform>());
      });
}

}  // namespace

// Gives other prefabs a button in the same style as the screens' own. Its click does nothing yet;
// the caller gets the button back to attach an action.
engine::Button& ScreensPrefab::OfferButton(SceneObject& parent, const std::string& name,
                                           const glm::vec2& anchor, const glm::vec2& size,
                                           const std::string& key) {
  return MakeButton(
      parent, name, {anchor, {0, 0}, size}, kBlue, key, [] {}, 64.0f);
}

SceneObject& ScreensPrefab::Build(engine::Scene& scene, const ScreensSetup& setup) {
  // Each manager is created only if none exists, so a scene that already has one keeps it. They
  // come before the canvas, because panels become active while they are being built.
  if (!Nuboworks::Panels::PanelManager::Instance())
    scene.CreateObject("Panels").AddComponent<Nuboworks::Panels::PanelManager>();
  if (!InputManager::Instance()) scene.CreateObject("Input Manager").AddComponent<InputManager>();
  if (!ScoreManager::Instance()) scene.CreateObject("Score Manager").AddComponent<ScoreManager>();

  SceneObject& canvas = scene.CreateObject("Screens");
  canvas.AddComponent<engine::Canvas>();
  // Drawing order is creation order: the touch panel at the back, the overlays over it, the
  // screens over those.
  BuildInput(canvas);
  BuildScore(canvas);
  Hypercasual::Core::LevelProgressPanel& levelProgress = BuildLevelProgress(canvas, setup);
  // The two bars share one place on the screen, and this link lets the level progress panel reach
  // the other. Both panels are already active when it is set, so code that runs on activation
  // cannot count on it.
  levelProgress.bossProgressPanel = BuildBossProgress(canvas, setup);
  BuildCoins(canvas);
  BuildStart(canvas);
  BuildPlaying(canvas);
  BuildWin(canvas);
  BuildLose(canvas);
  // The ball shop, its button on the start screen and the reward over the win screen.
  BallShopPrefab::Build(canvas);
  // Built after the other screens and the shop, so the settings card is drawn over whichever of
  // them opened it.
  BuildSettings(canvas);
  // The testers' panels, over everything; none at all in other builds.
  if (setup.development) DevelopmentPanelsPrefab::Build(canvas);
  return canvas;
}

}  // namespace content
