#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelInfo.h"
#include "gameplay/GameLayers.h"
#include "gameplay/RaceFixture.h"
#include "gameplay/ScoreManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "race/CoinBehaviour.h"
#include "race/DestructibleBlock.h"
#include "race/HoopFeedback.h"
#include "race/HoopPolish.h"
#include "race/HoopRandomMaterialSetter.h"
#include "race/RotateCups.h"
#include "race/RotateCupsOnHoopPassed.h"
#include "race/TriggerInteractionCloth.h"
#include "ui/CoinsManager.h"

namespace {

class HoopPropsTest : public race_testing::RaceFixture {
 protected:
  HoopPropsTest() { AddFeedback(true); }

  void FreshWithFeedback() {
    Fresh();
    AddFeedback(true);
  }

  // A dynamic sphere on a layer, with a ball on it unless asked otherwise.
  engine::SceneObject& Body(const std::string& name, const glm::vec3& at, int layer,
                            bool isBall = true) {
    auto& o = Create(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::Rigidbody>();
    o.AddComponent<engine::SphereCollider>().SetRadius(0.12f);
    if (isBall) o.AddComponent<Ball>();
    return o;
  }
  int Played(HapticTypes type) { return engine::Haptics::Of(GetScene()).PlayCount(type); }
};

// A coin pays once, to whatever of its pickup layers goes through it first: a stored coin, a point
// of score, a medium vibration and a "+1"; anything else flies through it.
TEST_F(HoopPropsTest, ACoinPaysOnceToItsPickupLayersOnly) {
  struct Case {
    const char* name;
    std::vector<int> layers;  // bodies dropped through the coin side by side, in one step
    int paid;
  };
  const std::vector<Case> cases = {
      {"a player", {GameLayers::Player}, 1},
      {"a ball", {GameLayers::Ball}, 0},
      {"two players at once", {GameLayers::Player, GameLayers::Player}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWithFeedback();
    auto& managers = Create("Coin Managers");
    auto& coins = managers.AddComponent<CoinsManager>();
    auto& score = managers.AddComponent<ScoreManager>();
    coins.SetCoins(4);
    score.SetScore(10);
    auto& coin = Create("Coin");
    coin.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& trigger = coin.AddComponent<engine::SphereCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(0.4f);
    auto& sparkle = Create("Particles", &coin);
    auto& behaviour = coin.AddComponent<CoinBehaviour>();
    behaviour.Particles = &sparkle.AddComponent<engine::ParticleSystem>();
    behaviour.PickupLayerMask = GameLayers::Mask(GameLayers::Player);
    engine::Ref<engine::SceneObject> coinRef = &coin;
    engine::Ref<engine::SceneObject> sparkleRef = &sparkle;
    for (std::size_t i = 0; i < c.layers.size(); ++i)
      Body("Body", {0.1f * static_cast<float>(i), 2.0f, 0.0f}, c.layers[i], false);

    engine::ScopedLogCapture log;
    Simulate(1.0);
    EXPECT_EQ(coins.Coins(), 4 + c.paid);
    EXPECT_EQ(GetScene().Settings().GetInt("Coins", 0), 4 + c.paid);
    EXPECT_EQ(score.Score(), 10 + c.paid);
    EXPECT_EQ(Played(HapticTypes::MediumImpact), c.paid);
    EXPECT_EQ(log.Contains("\"+1\""), c.paid > 0);
    EXPECT_EQ(coinRef.Get() == nullptr, c.paid > 0);
    // The sparkle outlives the coin at the scene's root, for a while.
    if (c.paid > 0) {
      ASSERT_NE(sparkleRef.Get(), nullptr);
      EXPECT_EQ(sparkleRef->Parent(), nullptr);
      Simulate(CoinBehaviour::kParticleSeconds);
      EXPECT_EQ(sparkleRef.Get(), nullptr);
    }
  }
}

// Balls dropped onto a block: the first cracks it, the same ball bouncing on it again changes
// nothing, a second ball bursts it, leaving its effect playing beside it until that goes too.
TEST_F(HoopPropsTest, ABlockCracksOnItsFirstBallAndBreaksOnASecondOne) {
  auto& place = Create("Lane Part");
  auto& block = Create("Block", &place);
  block.SetActive(false);
  block.GetTransform().SetPosition({0.0f, 0.4f, 0.0f});
  auto& box = block.AddComponent<engine::BoxCollider>();
  box.SetSize(glm::vec3(0.8f));
  box.SetBounciness(0.8f);
  auto& solid = Create("Solid", &block);
  auto& cracked = Create("Cracked", &block);
  auto& effect = Create("Effect", &block).AddComponent<engine::ParticleSystem>();
  effect.SetPlayOnAwake(false);
  auto& destructible = block.AddComponent<DestructibleBlock>();
  destructible.solidBlock = &solid;
  destructible.crackedBlock = &cracked;
  destructible.destructionEffect = &effect;
  block.SetActive(true);
  Step();
  EXPECT_TRUE(solid.ActiveSelf());
  EXPECT_FALSE(cracked.ActiveSelf());
  engine::Ref<engine::SceneObject> blockRef = &block;
  engine::Ref<engine::SceneObject> effectRef = &effect.Object();

  auto& first = Body("First", {0.0f, 1.5f, 0.0f}, GameLayers::Ball);
  first.GetComponent<engine::SphereCollider>()->SetBounciness(1.0f);
  Simulate(3.0);  // it bounces on the block again and again
  ASSERT_NE(blockRef.Get(), nullptr);
  EXPECT_FALSE(destructible.IsFirstHit());
  EXPECT_EQ(destructible.BallsTaken(), 1u);
  EXPECT_FALSE(solid.ActiveSelf());
  EXPECT_TRUE(cracked.ActiveSelf());

  GetScene().Destroy(first);
  Body("Second", {0.1f, 1.5f, 0.0f}, GameLayers::Ball);
  // Something that is not a ball is no hit at all.
  Body("Stone", {-0.1f, 1.5f, 0.2f}, GameLayers::Default, false);
  Simulate(1.0);
  EXPECT_EQ(blockRef.Get(), nullptr);
  ASSERT_NE(effectRef.Get(), nullptr);
  EXPECT_EQ(effectRef->Parent(), &place);
  EXPECT_TRUE(effect.IsPlaying());
  Simulate(DestructibleBlock::kEffectSeconds);
  EXPECT_EQ(effectRef.Get(), nullptr);
}

// The ring turns a third of a turn each time it is asked, and on its own when the hoop of its lane
// part is passed.
TEST_F(HoopPropsTest, TheCupRingTurnsAThirdOfATurnWhenAskedAndWhenItsHoopIsPassed) {
  auto& lanePart = Create("Lane Part");
  lanePart.AddComponent<LanePart>();
  auto& hoop = Create("Hoop", &Create("Hoop Origin", &lanePart)).AddComponent<HoopBase>();
  auto& ring = Create("Cup Ring", &lanePart);
  auto& cups = ring.AddComponent<RotateCups>();
  ring.AddComponent<RotateCupsOnHoopPassed>();
  Step(2);
  EXPECT_TRUE(ring.GetComponent<RotateCupsOnHoopPassed>()->Bound());
  const auto turned = [&] {
    const glm::vec3 forward = ring.GetTransform().Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
  };

  cups.Rotate();
  Simulate(RotateCups::kSeconds * 0.5);
  EXPECT_GT(turned(), 10.0f);
  EXPECT_LT(turned(), 110.0f);
  Simulate(RotateCups::kSeconds);
  EXPECT_NEAR(turned(), 120.0f, 0.1f);
  hoop.ManualTrigger();
  Simulate(RotateCups::kSeconds + 0.1);
  EXPECT_NEAR(turned(), -120.0f, 0.1f) << "240 degrees round";
  EXPECT_NEAR(ring.GetTransform().Up().y, 1.0f, 1e-4f);
}

// With two slots the net feels the two newest balls inside it: a third pushes out the oldest, a
// ball that leaves frees its slot, and colliders of anything but a ball are ignored.
TEST_F(HoopPropsTest, TheNetFeelsTheNewestBallsInsideIt) {
  auto& net = Create("Net");
  net.AddComponent<engine::Cloth>();
  auto& interaction = net.AddComponent<TriggerInteractionCloth>();
  const engine::Cloth& cloth = *net.GetComponent<engine::Cloth>();
  ASSERT_EQ(cloth.SphereColliders().size(), 2u);
  const auto sphere = [&](const std::string& name, int layer, bool isBall) {
    return Body(name, glm::vec3(0.0f, 50.0f, 0.0f), layer, isBall)
        .GetComponent<engine::SphereCollider>();
  };
  engine::SphereCollider* a = sphere("A", GameLayers::Ball, true);
  engine::SphereCollider* b = sphere("B", GameLayers::Ball, true);
  engine::SphereCollider* c = sphere("C", GameLayers::Ball, true);
  engine::SphereCollider* stone = sphere("Stone", GameLayers::Ball, false);
  const auto slots = [&] {
    std::vector<std::string> names;
    for (const auto& pair : cloth.SphereColliders())
      names.push_back(pair.first.Get() ? pair.first->Object().Name() : "-");
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(slots(), (Names{"-", "-"}));
  interaction.OnTriggerEnter(*a);
  interaction.OnTriggerEnter(*b);
  interaction.OnTriggerEnter(*stone);
  EXPECT_EQ(slots(), (Names{"B", "A"}));
  interaction.OnTriggerEnter(*c);
  EXPECT_EQ(slots(), (Names{"C", "B"}));
  interaction.OnTriggerExit(*b);
  EXPECT_EQ(slots(), (Names{"C", "-"}));
  interaction.OnTriggerExit(*stone);
  interaction.OnTriggerExit(*a);
  EXPECT_EQ(slots(), (Names{"C", "-"}));
}

// A ball striking a hoop shakes its model, harder the faster the ball; only the polished cohort's
// user lane vibrates with it.
TEST_F(HoopPropsTest, AStruckHoopShakesAndVibratesOnlyOnThePolishedUsersLane) {
  for (const bool polish : {false, true}) {
    SCOPED_TRACE(polish ? "polished" : "plain");
    FreshWithFeedback();
    Switches().Polish = polish;
    Level& level = BuildLevel();
    Step();
    std::vector<HoopFeedback*> user;
    std::vector<HoopFeedback*> bots;
    for (HoopFeedback* feedback : GetScene().FindAll<HoopFeedback>())
      (feedback->Object().GetComponentInParent<LanePart>()->Lane().get() == &UserLane(level) ? user
                                                                                             : bots)
          .push_back(feedback);
    ASSERT_FALSE(user.empty());
    ASSERT_FALSE(bots.empty());
    for (const HoopFeedback* feedback : user)
      EXPECT_EQ(feedback->IsUserLane(), polish);
    for (const HoopFeedback* feedback : bots)
      EXPECT_FALSE(feedback->IsUserLane());

    for (HoopFeedback* struck : {user.front(), bots.front()}) {
      auto& ball = Body("Ball", {0.0f, 30.0f, 0.0f}, GameLayers::Ball);
      ball.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 8.0f});
      engine::Contact contact;
      contact.otherObject = &ball;
      struck->OnContactBegin(contact);
      EXPECT_TRUE(engine::Tween::IsTweening(*struck->shaken.Get()));
      EXPECT_FALSE(engine::Tween::IsTweening(struck->Object())) << "the collider stays";
    }
    EXPECT_EQ(Played(HapticTypes::LightImpact), polish ? 1 : 0);
  }

  auto& feedback = Create("Struck Part").AddComponent<HoopFeedback>();
  feedback.shakeMinMax = {2.0f, 10.0f};
  feedback.velocityMinMax = {4.0f, 12.0f};
  const std::vector<std::pair<float, float>> speeds = {
      {0.0f, 2.0f}, {4.0f, 2.0f}, {8.0f, 6.0f}, {12.0f, 10.0f}, {30.0f, 10.0f}};
  for (const auto& [speed, strength] : speeds)
    EXPECT_FLOAT_EQ(feedback.StrengthFor(speed), strength) << speed;
}

// The net's material depends on the level and the hoop's place only, and the shared random
// sequence runs on as if nothing had drawn from it.
TEST_F(HoopPropsTest, ANetsMaterialIsTheSameEachTimeItsLevelIsPlayed) {
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (int i = 0; i < 4; ++i)
    materials.push_back(engine::Material::Create(engine::Shader::Lit, {}, std::to_string(i)));
  const auto pick = [&](int level, float z) {
    auto& inLevel = Create("Level");
    inLevel.AddComponent<LevelInfo>().SetLevel(level);
    auto& net = Create("Net", &inLevel);
    net.SetActive(false);  // created once its fields are set
    net.GetTransform().SetPosition({0.0f, 7.0f, z});
    auto& renderer = net.AddComponent<engine::MeshRenderer>();
    auto& setter = net.AddComponent<HoopRandomMaterialSetter>();
    setter.materials = materials;
    net.SetActive(true);
    EXPECT_EQ(renderer.SharedMaterial(),
              materials[static_cast<std::size_t>(setter.MaterialIndex())]);
    return setter.MaterialIndex();
  };
  std::set<int> seen;
  for (int level = 1; level <= 12; ++level) {
    const engine::RandomState before = engine::Random::State();
    const int index = pick(level, 36.7f);
    EXPECT_EQ(engine::Random::State(), before);
    EXPECT_EQ(pick(level, 36.2f), index) << "the same place, truncated";
    seen.insert(index);
  }
  EXPECT_GT(seen.size(), 1u) << "levels differ";
}

TEST_F(HoopPropsTest, ThePolishedCohortShowsThePolishedModel) {
  for (const bool polish : {false, true}) {
    SCOPED_TRACE(polish);
    Switches().Polish = polish;
    auto& hoop = Create("Hoop");
    hoop.SetActive(false);
    auto& plain = Create("Plain", &hoop);
    auto& polished = Create("Polished", &hoop);
    auto& component = hoop.AddComponent<HoopPolish>();
    component.defaultHoop = &plain;
    component.hoopPolish = &polished;
    hoop.SetActive(true);
    EXPECT_EQ(plain.ActiveSelf(), !polish);
    EXPECT_EQ(polished.ActiveSelf(), polish);
  }
}

}  // namespace
