#include "app/LevelReportWriter.h"

#include <cmath>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/LevelDecider.h"
#include "app/OutputFile.h"
#include "core/LevelManager.h"
#include "experiments/ABTestsManager.h"
#include "gameplay/Ball.h"
#include "gameplay/Lane.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/ScoreManager.h"
#include "generation/LevelGenerationManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "ui/CoinsManager.h"

std::unique_ptr<std::ostream> LevelReportWriter::OpenFile(const std::filesystem::path& file,
                                                          std::string& error) {
  return OpenOutputFile(file, std::ios::app, error);
}

LevelReportWriter::LevelReportWriter(std::unique_ptr<std::ostream> output, Format lineFormat)
    : out(std::move(output)), format(lineFormat) {}

void LevelReportWriter::OnEnable() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels) {
    engine::LogWarning("level report: no level manager; nothing is reported");
    return;
  }
  levelEvents.emplace_back(
      levels->OnLevelStart.Subscribe([this](const LevelEvent&) { LevelStarted(); }));
  levelEvents.emplace_back(
      levels->OnLevelWin.Subscribe([this](const LevelEvent& e) { LevelEnded(e); }));
  levelEvents.emplace_back(
      levels->OnLevelLose.Subscribe([this](const LevelEvent& e) { LevelEnded(e); }));
  levelEvents.emplace_back(
      levels->OnLevelComplete.Subscribe([this](const LevelEvent&) { LevelCompleted(); }));
  // The advance after a win is stored and then raises the level change; a loss stores nothing.
  levelEvents.emplace_back(levels->OnLevelChange.Subscribe([this] { WritePending(); }));
  levelEvents.emplace_back(
      levels->OnLevelInit.Subscribe([this](const LevelEvent&) { WritePending(); }));
  if (ScoreManager* score = ScoreManager::Instance())
    onScoreChange = score->OnScoreChange.Subscribe([this] { ScoreChanged(); });
}

void LevelReportWriter::OnDisable() {
  WritePending();
  levelEvents.clear();
  onScoreChange.Disconnect();
  onThrow.Disconnect();
  onDrawBall.Disconnect();
  onBallHits.clear();
}

void LevelReportWriter::LevelStarted() {
  playing = true;
  startedAt = GetScene().GetClock().GameTime();
  throws = 0;
  goals = 0;
  result.reset();
  thrower.Reset();
  onThrow.Disconnect();
  onDrawBall.Disconnect();
  onBallHits.clear();
  StopRoutine(waitForLanes);
  // A restarted level starts before the new level's lanes exist.
  if (!ListenToUserPlayer()) waitForLanes = StartRoutine(ListenWhenLanesAreBuilt());
}

void LevelReportWriter::LevelEnded(const LevelEvent& level) {
  if (!playing) return;
  playing = false;
  StopRoutine(waitForLanes);
  const ScoreManager* score = ScoreManager::Instance();
  const LevelGenerationManager* generation = LevelGenerationManager::Instance();
  const Level* played = generation ? generation->GetLevel<Level>() : nullptr;
  result = Result{.level = level.Level,
                  .won = level.IsWon(),
                  .score = score ? score->Score() : 0,
                  .bestScore = score ? score->BestScore() : 0,
                  .seconds = GetScene().GetClock().GameTime() - startedAt,
                  .decidedBy = std::string(played ? LevelDecidedBy(*played) : "none")};
}

// Between the result and the completion the score only rises (late goals, finish multipliers);
// it falls only by the level controller's reset, which comes with the completion and may run
// before this writer hears of it.
void LevelReportWriter::ScoreChanged() {
  const ScoreManager* score = ScoreManager::Instance();
  if (result && score && score->Score() > result->score) result->score = score->Score();
}

void LevelReportWriter::LevelCompleted() {
  playing = false;
  StopRoutine(waitForLanes);
  if (!result) return;
  WritePending();
  pending = Line{.result = *result, .throws = throws, .goals = goals};
  result.reset();
  // The completion stores the level's values (the next level above all) after its handlers have
  // run; the line waits for that, so a crash in between never reports a level that is then
  // played, and reported, again (it may lose the line instead). The level change or the next
  // level's initialisation comes right after the commit; the end of the frame is the backstop.
  StopRoutine(writeLater);
  writeLater = StartRoutine(WriteAtEndOfFrame());
}

engine::Routine LevelReportWriter::WriteAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  WritePending();
}

void LevelReportWriter::WritePending() {
  if (!pending) return;
  const Line line = *pending;
  pending.reset();
  Result ended = line.result;
  // The best score is never lowered, so the stored one can be read after any reset.
  if (const ScoreManager* score = ScoreManager::Instance()) ended.bestScore = score->BestScore();
  if (failed || !out) return;
  if (format == Format::Text) {
    *out << fmt::format(
        "level {}: {} in {:.1f} s, score {} (best {}), {} goals from {} throws, decided by {}\n",
        ended.level, ended.won ? "won" : "lost", ended.seconds, ended.score, ended.bestScore,
        line.goals, line.throws, ended.decidedBy);
    out->flush();
    return;
  }
  const CoinsManager* coins = CoinsManager::Instance();
  const nlohmann::ordered_json json = {
      {"level", ended.level},
      {"result", ended.won ? "won" : "lost"},
      {"score", ended.score},
      {"bestScore", ended.bestScore},
      {"coins", coins ? coins->Coins() : 0},
      {"seconds", std::round(ended.seconds * 1000.0) / 1000.0},
      {"throws", line.throws},
      {"goals", line.goals},
      {"decidedBy", ended.decidedBy},
      {"cohort", ABTestsManager::PlayerCohort(GetScene())},
  };
  *out << json.dump() << '\n';
  out->flush();
  if (!*out) {
    failed = true;
    engine::LogWarning("level report: the report file cannot be written; no more lines");
  }
}

bool LevelReportWriter::ListenToUserPlayer() {
  const LevelGenerationManager* generation = LevelGenerationManager::Instance();
  const Level* level = generation ? generation->GetLevel<Level>() : nullptr;
  if (!level || !level->LanesBuilt()) return false;
  const Lane* lane = level->UserLane();
  engine::SceneObject* player = lane ? lane->Player() : nullptr;
  PlayerThrowBehaviour* user = player ? player->GetComponent<PlayerThrowBehaviour>() : nullptr;
  if (!user) return true;  // a level without a user's player: nothing to count
  thrower = user;
  onThrow = user->OnThrow.Subscribe([this] {
    if (playing) ++throws;
  });
  onDrawBall = user->OnDrawBall.Subscribe([this] { ListenToBall(); });
  ListenToBall();
  return true;
}

// Goals are the hits of the balls the user's player draws.
void LevelReportWriter::ListenToBall() {
  const PlayerThrowBehaviour* user = thrower.Get();
  Ball* ball = user ? user->HeldBall() : nullptr;
  if (!ball) return;
  onBallHits.emplace_back(ball->OnHit.Subscribe([this] {
    if (playing) ++goals;
  }));
}

engine::Routine LevelReportWriter::ListenWhenLanesAreBuilt() {
  co_await engine::WaitUntil{[this] { return ListenToUserPlayer(); }};
}
