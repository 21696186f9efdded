/*
 * Checks the order in which a stack of states has its hooks called. The states write each hook
 * into one log that belongs to the test, and the tests compare that log as a whole, so a missing,
 * extra or misplaced call fails. They cover ordinary changes, the empty stack, a state that ends
 * itself during its own update, and an updater component that ticks registered machines from the
 * scene's frames.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "toolkits/statemachine/StateMachine.h"
#include "toolkits/statemachine/StateMachineUpdater.h"

namespace {

using toolkits::MachineState;
using toolkits::StateMachine;

// Writes every hook it hears as "<name>.<hook>" into a shared log.
class LoggingState : public MachineState {
 public:
  LoggingState(std::string name, std::vector<std::string>& log)
      : MachineState(std::move(name)), log_(log) {}
  void OnEnter(StateMachine&) override { log_.push_back(Name() + ".enter"); }
  void OnExit(StateMachine&) override { log_.push_back(Name() + ".exit"); }
  void OnPause(StateMachine&) override { log_.push_back(Name() + ".pause"); }
  void OnResume(StateMachine&) override { log_.push_back(Name() + ".resume"); }
  void OnUpdate(StateMachine&, float) override { log_.push_back(Name() + ".update"); }
  std::vector<std::string>& Log() { return log_; }

 private:
  // Held by reference, so the log must outlive the machine: states still on the stack write their
  // exit when the machine is destroyed. The tests declare the log first for that reason.
  std::vector<std::string>& log_;
};

// Pops itself in its first update and pushes a follower.
class SelfEndingState : public LoggingState {
 public:
  using LoggingState::LoggingState;
  // Pop and Push only take effect after this returns. Were the pop carried out at once, this
  // object could be gone while its own update still runs and reads Log().
  void OnUpdate(StateMachine& machine, float seconds) override {
    LoggingState::OnUpdate(machine, seconds);
    machine.Pop();
    machine.Push(std::make_unique<LoggingState>("after", Log()));
  }
};

TEST(StateMachineTest, HooksRunInOrderAcrossPushReplaceAndPop) {
  std::vector<std::string> log;
  {
    // The inner block ends the machine before the log is compared, so the exits from its
    // destruction are included.
    StateMachine machine;
    machine.Push(std::make_unique<LoggingState>("menu", log));
    machine.Push(std::make_unique<LoggingState>("game", log));
    machine.Update(0.1f);
    // The state below stays paused through a replace: the log goes from game.exit straight to
    // pause.enter, with no menu.resume between them.
    machine.Replace(std::make_unique<LoggingState>("pause", log));
    // Names are listed from the top of the stack down.
    EXPECT_EQ(machine.StateNames(), (std::vector<std::string>{"pause", "menu"}));
    machine.Pop();
    machine.Update(0.1f);
    machine.Push(std::make_unique<LoggingState>("options", log));
  }  // the machine goes with two states on it
  // Just the top state is updated, so menu gets its update after the pop and not before.
  // Destruction exits from the top down and does not resume menu in between.
  EXPECT_EQ(log, (std::vector<std::string>{"menu.enter", "menu.pause", "game.enter", "game.update",
                                           "game.exit", "pause.enter", "pause.exit", "menu.resume",
                                           "menu.update", "menu.pause", "options.enter",
                                           "options.exit", "menu.exit"}));
}

TEST(StateMachineTest, EdgesOfTheStackDoNothingHarmful) {
  std::vector<std::string> log;
  StateMachine machine;
  // Popping and updating an empty machine and pushing or replacing with null must leave it empty
  // and call no hook; the log at the end proves the latter.
  machine.Pop();
  machine.Update(0.1f);
  machine.Push(nullptr);
  machine.Replace(nullptr);
  EXPECT_TRUE(machine.Empty());
  // Replacing on an empty machine is a push; nothing is paused or resumed.
  machine.Replace(std::make_unique<LoggingState>("only", log));
  machine.Clear();
  EXPECT_TRUE(machine.Empty());
  EXPECT_EQ(machine.Top(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"only.enter", "only.exit"}));
}

TEST(StateMachineTest, AStateMayEndItselfFromItsOwnUpdate) {
  std::vector<std::string> log;
  StateMachine machine;
  machine.Push(std::make_unique<LoggingState>("base", log));
  machine.Push(std::make_unique<SelfEndingState>("ending", log));
  machine.Update(0.1f);
  // The pop and the push asked for inside the update run after it, in that order.
  EXPECT_EQ(machine.StateNames(), (std::vector<std::string>{"after", "base"}));
  // The pop is carried out completely before the push, so base is resumed and paused again at
  // once, although no update reaches it in between.
  EXPECT_EQ(log,
            (std::vector<std::string>{"base.enter", "base.pause", "ending.enter", "ending.update",
                                      "ending.exit", "base.resume", "base.pause", "after.enter"}));
}

class StateMachineUpdaterTest : public testing_support::SceneFixture {};

TEST_F(StateMachineUpdaterTest, TicksEveryRegisteredMachineEachFrameUntilItLeaves) {
  std::vector<std::string> log;
  auto& updater = Create("Updater").AddComponent<toolkits::StateMachineUpdater>();
  StateMachine first;
  auto second = std::make_unique<StateMachine>();
  first.Push(std::make_unique<LoggingState>("a", log));
  second->Push(std::make_unique<LoggingState>("b", log));
  // Declared after the machine, so the registration ends before the machine does when the test
  // returns; the updater itself lives on in the scene.
  engine::ScopedConnection firstTicks = updater.Register(first);
  // Kept on the heap so the test can end this registration at a chosen moment, ahead of the
  // machine it refers to.
  auto secondTicks = std::make_unique<engine::ScopedConnection>(updater.Register(*second));
  // Drops the enter entries left by the two pushes, so that the log holds updates alone.
  log.clear();

  Step(2);
  // Within a frame the machines tick in the order they were registered.
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.update", "b.update"}));

  // The second leaves before it goes; the first goes on alone.
  secondTicks.reset();
  second.reset();
  log.clear();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.update"}));
}

}  // namespace
