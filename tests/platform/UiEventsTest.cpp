#include <gtest/gtest.h>

#include "platform/UiFixture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventTrigger.h"
#include "platform/ui/Slider.h"

namespace {

using engine::Button;
using engine::Color;
using engine::PointerEvent;
using engine::PointerEventData;
using engine::PointerEventTrigger;
using engine::SceneObject;
using engine::UiImage;
using testing_support::Recorder;
using ui_testing::UiFixture;

// Listens to every event of a trigger, recording "<name> <event>".
void Listen(PointerEventTrigger& trigger, Recorder& rec, const std::string& name) {
  trigger.Down.SubscribeForever(rec.Callback(name + " down"));
  trigger.Up.SubscribeForever(rec.Callback(name + " up"));
  trigger.Click.SubscribeForever(rec.Callback(name + " click"));
  trigger.Enter.SubscribeForever(rec.Callback(name + " enter"));
  trigger.Exit.SubscribeForever(rec.Callback(name + " exit"));
  trigger.BeginDrag.SubscribeForever(rec.Callback(name + " begin drag"));
  trigger.Drag.SubscribeForever(rec.Callback(name + " drag"));
  trigger.EndDrag.SubscribeForever(rec.Callback(name + " end drag"));
}

class UiEventsTest : public UiFixture {
 protected:
  // A button with an image, centred at the point.
  Button& MakeButton(const std::string& name, const glm::vec2& at,
                     const glm::vec2& size = {200, 100}, SceneObject* parent = nullptr) {
    auto& image = Panel(name, parent, at, size);
    auto& button = image.Object().AddComponent<Button>();
    button.OnDown.SubscribeForever(Rec().Callback(name + " down"));
    button.OnUp.SubscribeForever(Rec().Callback(name + " up"));
    button.OnClick.SubscribeForever(Rec().Callback(name + " click"));
    return button;
  }
  PointerEventTrigger& MakeTrigger(const std::string& name, const glm::vec2& at,
                                   const glm::vec2& size, SceneObject* parent = nullptr) {
    auto& trigger = Panel(name, parent, at, size).Object().AddComponent<PointerEventTrigger>();
    Listen(trigger, Rec(), name);
    return trigger;
  }
  std::vector<std::string> Names(const std::vector<engine::RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits)
      names.push_back(hit.object->Name());
    return names;
  }
};

using Entries = std::vector<std::string>;

TEST_F(UiEventsTest, TheTopMostControlGetsThePress) {
  MakeButton("Back", {500, 500});
  MakeButton("Front", {550, 500});  // a later sibling: drawn over Back where they overlap
  Tap({540, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Front down", "Front up", "Front click"}));

  Rec().Clear();
  Tap({420, 500});  // only Back is there
  EXPECT_EQ(Rec().Entries(), (Entries{"Back down", "Back up", "Back click"}));

  // Reordering the siblings changes which one is on top.
  Rec().Clear();
  GetScene().Find("Front")->SetAsFirstSibling();
  Tap({540, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Back down", "Back up", "Back click"}));

  // A graphic that is not a raycast target lets the pointer through to what is below.
  Rec().Clear();
  GetScene().Find("Back")->GetComponent<UiImage>()->SetRaycastTarget(false);
  Tap({540, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Front down", "Front up", "Front click"}));
}

TEST_F(UiEventsTest, ADisabledButtonGetsNoClickAndStillCoversWhatIsBehindIt) {
  MakeButton("Behind", {500, 500}, {600, 600});
  auto& locked = MakeButton("Locked", {500, 500});
  locked.SetInteractable(false);
  EXPECT_EQ(locked.CurrentState(), Button::State::Disabled);
  EXPECT_EQ(locked.TargetGraphic()->Tint(), locked.Colors().disabled);
  Tap({500, 500});
  EXPECT_TRUE(Rec().Entries().empty());
  EXPECT_TRUE(In().PointerEvents().back().consumed) << "the touch still hit the screen controls";

  locked.SetInteractable(true);
  EXPECT_EQ(locked.TargetGraphic()->Tint(), locked.Colors().normal);
  Tap({500, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Locked down", "Locked up", "Locked click"}));
}

TEST_F(UiEventsTest, AClickNeedsTheReleaseOverTheButtonAndThePressShowsWhileHeld) {
  auto& button = MakeButton("Play", {500, 500});
  const Color pressed = button.Colors().pressed;
  Press({500, 500});
  EXPECT_EQ(button.CurrentState(), Button::State::Pressed);
  EXPECT_EQ(button.TargetGraphic()->Tint(), pressed);
  Move({800, 500});  // slid off: looks normal again
  EXPECT_EQ(button.CurrentState(), Button::State::Normal);
  Move({510, 500});  // and back on
  EXPECT_EQ(button.TargetGraphic()->Tint(), pressed);
  Move({800, 800});
  Release({800, 800});
  EXPECT_EQ(Rec().Entries(), (Entries{"Play down", "Play up"})) << "released elsewhere: no click";
  EXPECT_EQ(button.TargetGraphic()->Tint(), button.Colors().normal);

  // Disabled while held: the release clicks nothing.
  Rec().Clear();
  Press({500, 500});
  button.SetInteractable(false);
  Release({500, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Play down"}));
}

TEST_F(UiEventsTest, EventsBubbleUpToTheNearestTaker) {
  auto& button = MakeButton("Shop", {500, 500}, {300, 300});
  // An icon on the button takes nothing itself: the button gets its taps.
  Panel("Icon", &button.Object(), {150, 150}, {100, 100});
  Tap({500, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Shop down", "Shop up", "Shop click"}));
  // A trigger in between takes every kind: nothing reaches the button.
  Rec().Clear();
  auto& badge = MakeTrigger("Badge", {150, 150}, {100, 100}, &button.Object());
  Panel("Star", &badge.Object(), {50, 50}, {20, 20});
  Tap({500, 500});
  EXPECT_EQ(Rec().Entries(),
            (Entries{"Badge enter", "Badge down", "Badge up", "Badge click", "Badge exit"}));
  // A disabled taker is passed over.
  Rec().Clear();
  badge.SetEnabled(false);
  Tap({500, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Shop down", "Shop up", "Shop click"}));
}

TEST_F(UiEventsTest, TheQueryListsEveryControlUnderThePointerTopMostFirst) {
  auto& panel = Panel("Panel", nullptr, {500, 500}, {800, 800});
  auto& card = Panel("Card", &panel.Object(), {400, 400}, {300, 300});
  Panel("Label", &card.Object(), {150, 150}, {100, 100}).SetRaycastTarget(false);
  Panel("Elsewhere", nullptr, {100, 100}, {50, 50});
  auto& popupRoot = Create("Popup");
  popupRoot.AddComponent<engine::Canvas>().SetSortingOrder(1);
  Panel("Dialog", &popupRoot, {500, 500}, {100, 100});
  EXPECT_EQ(Names(Ui().RaycastAll({500, 500})), (Entries{"Dialog", "Card", "Panel"}));
  EXPECT_EQ(Names(Ui().RaycastAll({300, 300})), (Entries{"Panel"}));
  EXPECT_TRUE(Ui().RaycastAll({1000, 1800}).empty());
  card.Object().SetActive(false);
  popupRoot.GetComponent<engine::Canvas>()->SetEnabled(false);
  EXPECT_EQ(Names(Ui().RaycastAll({500, 500})), (Entries{"Panel"}));
}

// The game ignores touches that came down on the controls: their events are marked, the touch is
// claimed, and the game's pointer listeners hear them marked.
TEST_F(UiEventsTest, TouchesOnControlsAreMarkedForTheGameToIgnore) {
  MakeButton("Pause", {900, 1800});
  std::vector<bool> heard;
  auto connection =
      In().Pointer.Subscribe([&](const PointerEvent& e) { heard.push_back(e.consumed); });
  In().QueueTouch(7, engine::TouchPhase::Began, {900, 1800});  // on the button
  In().QueueTouch(8, engine::TouchPhase::Began, {500, 500});   // on the game
  Step();
  ASSERT_EQ(In().TouchCount(), 2);
  EXPECT_TRUE(In().GetTouch(0).claimed);
  EXPECT_FALSE(In().GetTouch(1).claimed);
  EXPECT_TRUE(Ui().IsPointerCaptured(In().GetTouch(0).fingerId));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  // The game's finger sliding over the button stays the game's; the button's finger leaving it
  // stays the button's.
  heard.clear();
  In().QueueTouch(8, engine::TouchPhase::Moved, {900, 1800});
  In().QueueTouch(7, engine::TouchPhase::Moved, {100, 100});
  Step();
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  heard.clear();
  In().QueueTouch(8, engine::TouchPhase::Ended, {900, 1800});
  In().QueueTouch(7, engine::TouchPhase::Ended, {100, 100});
  Step();
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_EQ(Rec().Entries(), (Entries{"Pause down", "Pause up"}));
  EXPECT_FALSE(Ui().IsPointerCaptured(0));
  connection.Disconnect();
}

TEST_F(UiEventsTest, DragsBeginPastTheThresholdAndTakeThePressFromAButtonOnThem) {
  // A list that takes only drags, so that the button on it keeps its taps.
  auto& list = Panel("List", nullptr, {500, 500}, {800, 400});
  struct Dragger : engine::Component, engine::DragHandler {
    Recorder* rec = nullptr;
    void OnBeginDrag(const PointerEventData& d) override {
      rec->Add("begin drag at " + std::to_string(static_cast<int>(d.position.x)));
    }
    void OnDrag(const PointerEventData& d) override {
      rec->Add("drag by " + std::to_string(static_cast<int>(d.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { rec->Add("end drag"); }
  };
  list.Object().AddComponent<Dragger>().rec = &Rec();
  MakeButton("Item", {200, 200}, {150, 150}, &list.Object());  // at (300, 500) on the screen

  Ui().SetDragThreshold(20);
  Press({300, 500});
  Move({310, 500});  // within the threshold: still a tap
  Release({310, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Item down", "Item up", "Item click"}));

  Rec().Clear();
  Press({300, 500});
  Move({315, 500});
  Move({330, 500});  // 30 from the press: the list's drag begins, the button lets go
  Move({340, 500});
  Release({340, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Item down", "Item up", "begin drag at 330", "drag by 15",
                                      "drag by 10", "end drag"}));
}

TEST_F(UiEventsTest, TheDragThresholdIsTheSameFingerTravelAtAnyDensity) {
  EXPECT_FLOAT_EQ(Ui().DragThreshold(), 10.0f);
  In().SetDpi(480);
  EXPECT_FLOAT_EQ(Ui().DragThreshold(), 50.0f);
  In().SetDpi(0);  // unknown: the fallback density
  EXPECT_FLOAT_EQ(Ui().DragThreshold(), 10.0f);
  Ui().SetDragThreshold(-1);
  EXPECT_FLOAT_EQ(Ui().DragThreshold(), 10.0f) << "refused";

  In().SetDpi(192);
  MakeTrigger("Handle", {500, 500}, {300, 300});
  Press({500, 500});
  Move({515, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Handle enter", "Handle down"})) << "15 of 20: no drag yet";
  Move({525, 500});
  EXPECT_EQ(Rec().Entries().back(), "Handle drag");
  Release({525, 500});
}

TEST_F(UiEventsTest, EnterAndExitFollowThePointerAcrossControls) {
  auto& a = MakeTrigger("A", {300, 500}, {200, 200});
  MakeTrigger("A1", {100, 100}, {50, 50}, &a.Object());  // at (300, 500)
  MakeTrigger("B", {700, 500}, {200, 200});
  Press({300, 500});
  Move({350, 500});  // off A1, still on A
  Move({700, 500});  // onto B
  Release({700, 500});
  // A1's trigger also takes drags; the release is not over it, so there is no click.
  EXPECT_EQ(Rec().Entries(),
            (Entries{"A enter", "A1 enter", "A1 down", "A1 exit", "A1 begin drag", "A1 drag",
                     "A exit", "B enter", "A1 drag", "A1 up", "A1 end drag", "B exit"}));
}

TEST_F(UiEventsTest, ASliderFollowsThePointerAlongItsFillArea) {
  auto& track = Panel("Track", nullptr, {540, 500}, {800, 60});  // x from 140 to 940
  auto& fillObject = Create("Fill", &track.Object());
  auto& fill = fillObject.AddComponent<engine::RectTransform>();
  fill.Stretch();
  fillObject.AddComponent<UiImage>().SetRaycastTarget(false);
  auto& slider = track.Object().AddComponent<engine::Slider>();
  slider.SetFillRect(&fill);
  slider.SetMaxValue(10);
  std::vector<float> changes;
  slider.OnValueChanged.SubscribeForever([&](float v) { changes.push_back(v); });

  Press({340, 500});  // a quarter along
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);
  EXPECT_NEAR(fill.CanvasBounds().max.x, 340, 1e-3f);
  Move({2000, 500});  // dragged past the end (the drag threshold counts from the press)
  EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
  Release({2000, 500});
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 10.0f}));

  slider.SetWholeNumbers(true);
  slider.SetNormalizedValue(0.34f);
  EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
  slider.SetValueWithoutNotify(7);
  EXPECT_EQ(changes.size(), 3u);
  slider.SetMaxValue(5);  // the value keeps inside the range
  EXPECT_FLOAT_EQ(slider.Value(), 5.0f);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f);

  slider.SetInteractable(false);
  Tap({140, 500});
  EXPECT_FLOAT_EQ(slider.Value(), 5.0f);

  slider.SetDirection(engine::Slider::Direction::RightToLeft);
  slider.SetInteractable(true);
  Press({340, 500});  // a quarter from the left is three quarters from the start
  EXPECT_FLOAT_EQ(slider.Value(), 4.0f);  // 3.75 to whole numbers
  EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.2f);
  Release({340, 500});
}

// Handlers that change the scene under the pointer do not upset the delivery.
TEST_F(UiEventsTest, AHandlerMayDestroyOrHideWhatThePointerIsOn) {
  auto& button = MakeButton("Close", {500, 500});
  auto& panel = MakeTrigger("Panel", {500, 500}, {600, 600});
  button.Object().SetAsLastSibling();
  button.OnDown.SubscribeForever(
      [&](const PointerEventData&) { button.Object().SetActive(false); });
  Press({500, 500});
  Release({500, 500});
  EXPECT_EQ(Rec().Entries(), (Entries{"Close down"})) << "hidden: no up, no click";

  Rec().Clear();
  panel.Click.SubscribeForever(
      [&](const PointerEventData&) { GetScene().Destroy(panel.Object()); });
  Tap({500, 500});
  Step();
  EXPECT_EQ(GetScene().Find("Panel"), nullptr);
  // Once destroyed it hears nothing more, not even the exit.
  EXPECT_EQ(Rec().Entries(), (Entries{"Panel enter", "Panel down", "Panel up", "Panel click"}));
  Tap({500, 500});
  EXPECT_EQ(Rec().Entries().size(), 4u);
}

// The controls' system may join the scene before the input does.
TEST(UiInputOrderTest, ControlsHearTheInputWhicheverJoinedFirst) {
  engine::Scene scene;
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();  // makes the UI system now
  auto& input = scene.AddSystem<engine::Input>();
  auto& o = scene.CreateObject("Button", &canvas);
  auto& rt = o.AddComponent<engine::RectTransform>();
  rt.Stretch();
  o.AddComponent<UiImage>();
  int clicks = 0;
  o.AddComponent<Button>().OnClick.SubscribeForever([&] { ++clicks; });
  input.InjectPress({10, 10});
  scene.Frame(1 / 60.0);
  EXPECT_TRUE(input.GetTouch(0).claimed);
  input.InjectRelease({10, 10});
  scene.Frame(1 / 60.0);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
