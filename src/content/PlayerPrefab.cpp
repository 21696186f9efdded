/*
 * Turns a player's JSON section into a template. Build reads the fields once, with a default and
 * mostly a range for each, and the function it returns inside the template sets up the body,
 * pivots, behaviours and look on a root object. The controller kind is read first among the
 * choices, because the skin, the name label and the driving component depend on it. UserPlayer and
 * BotPlayer prepare a section before Build: they fill in what it leaves out, and Build treats the
 * result like any other section.
 */
#include "content/PlayerPrefab.h"

#include "content/LowPolyLook.h"
#include "content/PlayerCharacterPrefab.h"
#include "content/PrefabData.h"
#include "content/SkinnedLook.h"
#include "gameplay/DrawBallAfterLongJump.h"
#include "gameplay/GameLayers.h"
#include "gameplay/InputPlayerController.h"
#include "gameplay/PlayerAnimatorController.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/PlayerJumpEffects.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/PlayerThrowCooldownBehaviour.h"
#include "gameplay/PlayerTrampolineTrigger.h"
#include "monetisation/PlayerFreezeBehaviour.h"
#include "monetisation/WinAdTrigger.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "race/BotPlayerController.h"
#include "race/NameFlags.h"
#include "race/PlayerNameUIFollower.h"
#include "race/PlayerNameUISetter.h"
#include "race/PlayerPerfectBehaviour.h"
#include "skins/SceneSkinTags.h"

namespace content {
namespace {

enum class Controller { None, User, Bot };

// The match is exact, so "User" with a capital is warned about and leaves the player without a
// driver, as any unknown word does. The word "none" gives the same result without a warning.
Controller ReadController(const PrefabData& data) {
  const std::string kind = data.String("controller", "none");
  if (kind == "user") return Controller::User;
  if (kind == "bot") return Controller::Bot;
  if (kind != "none") {
    engine::LogWarning("{}: controller '{}' is not user, bot or none; the player is not driven",
                       data.Prefab(), kind);
  }
  return Controller::None;
}

// Above the head: a screen canvas whose label shows a name and a flag, kept facing the camera.
void AddNameLabel(engine::SceneObject& root, float height,
                  const std::vector<engine::Sprite>& flags) {
  engine::Scene& scene = root.GetScene();
  engine::SceneObject& anchor = scene.CreateObject("Name Label", &root);
  // Measured from the feet: a height of 1.5 puts the label at 2.2, which is 0.7 above the top of
  // the capsule.
  anchor.GetTransform().SetLocalPosition({0.0f, height + 0.7f, 0.0f});
  // Under the screens, which take the touches.
  anchor.AddComponent<engine::Canvas>().SetSortingOrder(-10);

  engine::SceneObject& label = scene.CreateObject("Label", &anchor);
  auto& rect = label.AddComponent<engine::RectTransform>();
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({220.0f, 56.0f});
  auto& text = label.AddComponent<engine::TextLabel>();
  text.SetFontSize(40.0f);
  text.SetBold(true);
  text.SetOutlineWidth(3.0f);
  text.SetWrapping(false);
  text.SetRaycastTarget(false);
  SkinnedLook::TextOutline(label, Hypercasual::Core::SceneSkinTags::TextOutline());

  engine::SceneObject& flag = scene.CreateObject("Flag", &label);
  auto& flagRect = flag.AddComponent<engine::RectTransform>();
  // Anchored at the middle of the label's left edge with the pivot on the flag's own right edge,
  // so the flag sits just outside the text box and does not cover the name.
  flagRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  flagRect.SetPivot({1.0f, 0.5f});
  flagRect.SetSizeDelta({48.0f, 32.0f});
  flag.AddComponent<engine::UiImage>().SetRaycastTarget(false);

  label.AddComponent<PlayerNameUISetter>().SetFlags(flags);
  anchor.AddComponent<PlayerNameUIFollower>();
}

}  // namespace

// The fields are read here and not in the template's function, so a wrong controller word is
// logged once for each Build, however many players are made from the template.
engine::Template PlayerPrefab::Build(const nlohmann::json& description, engine::Template ball,
                                     std::vector<engine::Template> perfectBalls) {
  const PrefabData data("Player", description);
  const float mass = data.Float("mass", 50.0f, 0.1f, 1000.0f);
  const float radius = data.Float("radius", 0.3f, 0.05f, 2.0f);
  // A capsule cannot be lower than its two round ends, so the height is raised to twice the radius
  // where needed: radius 1 with height 1.5 gives 2. Everything below uses this raised height.
  const float height = std::max(data.Float("height", 1.5f, 0.2f, 5.0f), radius * 2.0f);
  const glm::vec3 ballOrigin = data.Vec3("ballOrigin", {0.0f, 1.0f, 0.45f}, 10.0f);
  const float throwAngle =
      data.Float("throwAngle", PlayerThrowBehaviour::kDefaultThrowAngle, 0.0f, 90.0f);
  const float throwVelocity =
      data.Float("throwVelocity", PlayerThrowBehaviour::kDefaultThrowVelocity, 0.0f, 100.0f);
  const float jumpUpVelocity =
      data.Float("jumpUpVelocity", PlayerJumpBehaviour::kDefaultJumpUpVelocity, 0.0f, 100.0f);
  // Strictly between flat and straight up: the long-jump arc has no solution at either end.
  const float longJumpAngle =
      data.Float("longJumpAngle", PlayerJumpBehaviour::kDefaultLongJumpAngle, 1.0f, 89.0f);
  const float cooldown =
      data.Float("cooldown", PlayerThrowCooldownBehaviour::kDefaultCooldown, 0.0f, 60.0f);
  const engine::Color color = data.Color("color", {0.2f, 0.55f, 1.0f});
  const engine::Color headColor = data.Color("headColor", {1.0f, 0.85f, 0.7f});
  const Controller controller = ReadController(data);
  // The user and the bots each in their skin's colour.
  const engine::Template character = PlayerCharacterPrefab::Build(
      color, headColor, height,
      controller == Controller::User  ? Hypercasual::Core::SceneSkinTags::Player()
      : controller == Controller::Bot ? Hypercasual::Core::SceneSkinTags::Bot()
                                      : Hypercasual::Core::SkinTag::NotSetColor);
  const float chanceToThrow = data.Float(
      "chanceToThrowEachFrame", BotPlayerController::kDefaultChanceToThrowEachFrame, 0.0f, 1.0f);
  // A label in the section wins over the controller's default. The flags are made only when there
  // is a label to show them, once for the template.
  const bool nameLabel = data.Bool("nameLabel", controller == Controller::Bot);
  const std::vector<engine::Sprite> flags =
      nameLabel ? NameFlags::Make() : std::vector<engine::Sprite>();

  // Captures by value, because the template is used after this call has returned and its locals
  // are gone.
  return engine::Template(data.String("name", "Player"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    root.SetLayer(GameLayers::Player);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    body.SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    // The root is at the feet, so the centre lies half the height above it: 0.75 for a height of
    // 1.5.
    capsule.SetCenter({0.0f, height * 0.5f, 0.0f});

    // The animated character is the player's look; it flips about the middle of the body.
    engine::SceneObject& pivot = scene.CreateObject("Rotation Pivot", &root);
    pivot.GetTransform().SetLocalPosition({0.0f, height * 0.5f, 0.0f});
    engine::SceneObject& offset = scene.CreateObject("Animator Offset Pivot", &pivot);
    // Undoes the pivot's rise, so the character's feet stay at the root while a turn of the pivot
    // goes round the middle of the body. For a height of 1.5 the two offsets are 0.75 and -0.75;
    // change them together.
    offset.GetTransform().SetLocalPosition({0.0f, -height * 0.5f, 0.0f});

    // The ball turns with the character, so the hands keep it through a flip.
    engine::SceneObject& origin = scene.CreateObject("Ball Origin", &pivot);
    // The field is measured from the feet but the pivot is half the height up, so that half is
    // taken off: the default y of 1.0 becomes 0.25 above the pivot at a height of 1.5, still 1.0
    // above the feet.
    origin.GetTransform().SetLocalPosition(ballOrigin - glm::vec3(0.0f, height * 0.5f, 0.0f));

    root.AddComponent<PlayerStateBehaviour>();
    auto& thrower = root.AddComponent<PlayerThrowBehaviour>();
    thrower.SetBallTemplate(ball);
    thrower.SetBallOrigin(&origin);
    thrower.SetThrowAngle(throwAngle);
    thrower.SetThrowVelocity(throwVelocity);
    auto& jump = root.AddComponent<PlayerJumpBehaviour>();
    jump.SetJumpUpVelocity(jumpUpVelocity);
    jump.SetLongJumpAngle(longJumpAngle);
    root.AddComponent<PlayerTrampolineTrigger>();
    root.AddComponent<DrawBallAfterLongJump>();
    root.AddComponent<PlayerThrowCooldownBehaviour>().SetCooldown(cooldown);
    auto& presentation = root.AddComponent<PlayerAnimatorController>();
    presentation.SetPlayerAnimatorTemplate(character);
    presentation.SetRotationPivot(&pivot);
    presentation.SetAnimatorOffsetPivot(&offset);
    auto& jumpEffects = root.AddComponent<PlayerJumpEffects>();
    // A scene may have no audio system; the player is then built without a jump clip.
    if (auto* audio = engine::AudioSystem::Of(scene))
      jumpEffects.SetJumpAudioClip(audio->Library().Find("Jump"));

    if (controller == Controller::User) {
      root.AddComponent<InputPlayerController>();
      // Only the user's win may ask for an ad: a bot winning is the user losing.
      root.AddComponent<WinAdTrigger>();
    }
    if (controller == Controller::Bot) {
      root.AddComponent<BotPlayerController>().SetChanceToThrowEachFrame(chanceToThrow);
    }
    // The ice of the freeze offer, a see-through block round the whole body; hidden until then.
    const glm::vec3 cubeSize(radius * 2.0f + 0.6f, height + 0.4f, radius * 2.0f + 0.6f);
    // The block leaves 0.3 round the capsule's sides and 0.2 above and below: radius 0.3 and
    // height 1.5 give 1.2 by 1.9 by 1.2. It hangs on the root, not on the pivot, so a flip does
    // not turn it.
    engine::SceneObject& cube =
        LowPolyLook::AddMesh(root, "Ice Cube", engine::Primitives::Box(cubeSize),
                             engine::Color{0.7f, 0.9f, 1.0f, 0.55f}, {0.0f, height * 0.5f, 0.0f});
    cube.SetActive(false);
    root.AddComponent<PlayerFreezeBehaviour>().iceCube = cube;
    if (nameLabel) AddNameLabel(root, height, flags);
    if (!perfectBalls.empty()) {
      auto& perfect = root.AddComponent<PlayerPerfectBehaviour>();
      perfect.SetBallTemplate(ball);
      perfect.SetPerfectBallTemplates(perfectBalls);
    }
  });
}

// Works on a copy. Anything but an object, null included, counts as an empty section, and a
// controller that is already there is kept, even "none".
nlohmann::json PlayerPrefab::UserPlayer(const nlohmann::json& data) {
  nlohmann::json player = data.is_object() ? data : nlohmann::json::object();
  if (!player.contains("controller")) player["controller"] = "user";
  return player;
}

// Each key is filled in on its own, so a section with only a colour still gets the name and the
// controller. The colour has to be set here, because Build's own default is the blue one. Only the
// key's presence is tested, so a key that is there with a null value is left as it is.
nlohmann::json PlayerPrefab::BotPlayer(const nlohmann::json& data) {
  nlohmann::json bot = data.is_object() ? data : nlohmann::json::object();
  if (!bot.contains("color")) bot["color"] = {1.0, 0.3, 0.4};
  if (!bot.contains("name")) bot["name"] = "Bot";
  if (!bot.contains("controller")) bot["controller"] = "bot";
  return bot;
}

}  // namespace content
