/*
 * Checks the chain of roadside pieces laid along a level's course as the camera moves: it begins
 * with an entry, stays a set distance ahead, drops pieces left behind and closes with one exit at
 * the end of the floor. The fixture makes the camera the target first and then lays a roadside 200
 * long, whose generation manager holds the pieces the tests read. DriveTo moves the camera in
 * small steps with a frame after each, since pieces are laid and dropped while frames run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/RoadsideEnd.h"
#include "content/RoadsidePrefab.h"
#include "core/LevelInfo.h"
#include "core/TargetManager.h"
#include "generation/EndlessGenerationManagerModifier.h"
#include "generation/GenerationManager.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using content::RoadsidePrefab;
using engine::Ref;
using engine::SceneObject;

class RoadsideTest : public testing_support::SceneFixture {
 protected:
  // A roadside along a 200 long course, and the camera it follows at the course's start.
  void SetUp() override {
    // The base fixture comes first because the scene is used right after it. The camera is set as
    // the target before Lay steps a frame, so the first pieces are laid with it in place.
    SceneFixture::SetUp();
    auto& targets =
        GetScene().CreateObject("Targets").AddComponent<Hypercasual::Core::TargetManager>();
    camera = GetScene().CreateObject("Camera");
    targets.SetTarget(&camera->GetTransform());
    roadside = Lay(1);
  }

  // A level of number `number` with its roadside; the roadside's first pieces are laid.
  Ref<SceneObject> Lay(int number) {
    // The template's builder fills this local through a reference when the level is instantiated,
    // so the template must not be instantiated after Lay returns.
    Ref<SceneObject> laid;
    const engine::Template level("Level", [&laid](SceneObject& root) {
      laid = RoadsidePrefab::Add(root, {0, 0, -10}, kLength, 12.0f);
    });
    GetScene().Instantiate(LevelInfo::Tagged(level, number));
    Step();
    return laid;
  }

  // The decoration the entry of a roadside shows.
  static std::string EntryLook(SceneObject& chain) {
    // Reads the first piece still held, so it has to be called soon after Lay: once the camera has
    // driven on, the entry is dropped and the result is "<no entry>".
    const auto pieces = chain.GetComponent<GenerationManager>()->GetGeneratedObjects();
    if (pieces.empty() || pieces.front()->Name() != "Entry") return "<no entry>";
    return pieces.front()->ChildCount() == 0 ? "<bare>" : pieces.front()->Child(0).Name();
  }

  // A piece that has been destroyed but is still listed appears as "<gone>" instead of being
  // dereferenced.
  std::vector<std::string> Pieces() {
    std::vector<std::string> names;
    for (const auto& piece : roadside->GetComponent<GenerationManager>()->GetGeneratedObjects())
      names.push_back(piece ? piece->Name() : "<gone>");
    return names;
  }

  // The z where the next piece would join, which is how far the roadside reaches so far.
  float Ahead() { return roadside->GetComponent<GenerationManager>()->EndPoint()->Position().z; }

  // The camera drives along the course a few metres a frame.
  void DriveTo(float z) {
    // The last step is cut short to land on z exactly: driving from 0 to 230 goes 3, 6, up to 228
    // and then 230, in 77 frames. It does nothing if the camera is already at z or past it.
    for (float at = camera->GetTransform().Position().z; at < z; at += 3.0f) {
      camera->GetTransform().SetPosition({0, 4, std::min(at + 3.0f, z)});
      Step();
    }
  }

  static constexpr float kLength = 200.0f;
  Ref<SceneObject> camera;
  Ref<SceneObject> roadside;
};

TEST_F(RoadsideTest, StartsWithTheEntryAndStaysAheadOfTheCamera) {
  const std::vector<std::string> pieces = Pieces();
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.front(), "Entry");
  // The camera stands at z 0, so the chain's end can be compared with kAhead directly. Laying
  // stops with the first piece that reaches that far, so it overshoots by less than one piece.
  EXPECT_GE(Ahead(), RoadsidePrefab::kAhead) << "laid up to the camera's reach";
  EXPECT_LT(Ahead(), RoadsidePrefab::kAhead + RoadsidePrefab::kPieceLength) << "and no further";

  DriveTo(60.0f);
  EXPECT_GE(Ahead(), 60.0f + RoadsidePrefab::kAhead - 1.0f) << "still ahead as the camera comes";
}

TEST_F(RoadsideTest, KeepsFewPiecesBehindAndClosesWithOneExitAtTheFloorsEnd) {
  // The floor starts at z -10 and is 200 long, so it ends at 190. Driving to 230 takes the camera
  // 40 past it.
  DriveTo(kLength + 30.0f);
  const std::vector<std::string> pieces = Pieces();
  EXPECT_LE(pieces.size(), static_cast<std::size_t>(RoadsidePrefab::kMostPieces));
  EXPECT_EQ(std::count(pieces.begin(), pieces.end(), "Entry"), 0) << "left far behind";
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.back(), "Exit");
  EXPECT_TRUE(roadside->GetComponent<content::RoadsideEnd>()->Closed());
  EXPECT_FALSE(roadside->GetComponent<EndlessGenerationManagerModifier>()->Enabled())
      << "nothing laid past the exit";
  // The course's floor ends at z = kLength - 10: the exit stands where the last piece reaches it.
  const float exit = roadside->GetComponent<GenerationManager>()
                         ->GetGeneratedObjects()
                         .back()
                         ->GetTransform()
                         .Position()
                         .z;
  EXPECT_GE(exit, kLength - 10.0f);
  EXPECT_LT(exit, kLength - 10.0f + RoadsidePrefab::kPieceLength);

  // Closing the chain stops new pieces but not the clearing of old ones, so the exit is dropped as
  // well once the camera is far enough past it.
  DriveTo(kLength + 120.0f);
  const std::vector<std::string> later = Pieces();
  EXPECT_EQ(std::count(later.begin(), later.end(), "Exit"), 0) << "the exit goes behind too";
}

// The numbers sit on the edges of the groups of five: 1 and 5 share the first look, 6 and 11 begin
// the second and third, and 16 comes round to the first again.
TEST_F(RoadsideTest, TheEntrysDecorationChangesEveryFiveLevels) {
  std::vector<std::string> looks;
  for (int number : {1, 5, 6, 11, 16}) {
    Ref<SceneObject> chain = Lay(number);
    looks.push_back(EntryLook(*chain));
    // Lay returns the chain, whose parent is the level, so destroying the parent clears both
    // before the next level is laid.
    GetScene().Destroy(*chain->Parent());
    Step();
  }
  EXPECT_EQ(looks, (std::vector<std::string>{"Pylons", "Pylons", "Banners", "Towers", "Pylons"}));
}

TEST_F(RoadsideTest, GoesWithItsLevel) {
  ASSERT_FALSE(Pieces().empty());
  // The references are copied out first, because the manager that lists them goes with the level.
  // A Ref tests false once its object is gone.
  std::vector<Ref<SceneObject>> pieces =
      roadside->GetComponent<GenerationManager>()->GetGeneratedObjects();
  GetScene().Destroy(*roadside->Parent());
  Step();
  for (const auto& piece : pieces)
    EXPECT_FALSE(piece) << "a roadside piece outlived its level";
}

}  // namespace
