/*
 * Keeps the true state of the mining example and changes it only through guarded actions. A
 * refused action returns false before touching anything. Wear and stock counts stay hidden from
 * the facts, so a tool's breaking comes as a surprise to the plan.
 */
#include "toolkits/planning/MiningWorld.h"

#include "platform/log/Log.h"

namespace toolkits {
namespace {

int AtLeast(int value, int least, int fallback, const char* what) {
  if (value >= least) return value;
  engine::LogWarning("mining: {} {} is below {}, using {}", what, value, least, fallback);
  return fallback;
}

}  // namespace

MiningWorld::MiningWorld(MiningSettings settings) {
  const MiningSettings defaults;
  settings_.toolUses = AtLeast(settings.toolUses, 1, defaults.toolUses, "tool uses");
  settings_.toolsInStock = AtLeast(settings.toolsInStock, 0, defaults.toolsInStock, "tools");
  settings_.orders = AtLeast(settings.orders, 1, defaults.orders, "orders");
  stock_ = settings_.toolsInStock;
}

WorldState MiningWorld::Facts() const {
  return {{kHasTool, toolInHand_},
          {kHasOre, hasOre_},
          {kToolInStock, stock_ > 0},
          {kOreDelivered, orderMet_}};
}

bool MiningWorld::TakeTool() {
  if (toolInHand_ || stock_ == 0) return false;
  --stock_;
  toolInHand_ = true;
  wear_ = 0;
  return true;
}

bool MiningWorld::MineOre() {
  if (!toolInHand_ || hasOre_) return false;
  // With toolUses 3, three calls yield ore and the fourth breaks the tool. That call returns true
  // without ore, because the world did change.
  if (wear_ >= settings_.toolUses) {
    toolInHand_ = false;
    ++toolsBroken_;
    return true;
  }
  ++wear_;
  hasOre_ = true;
  return true;
}

bool MiningWorld::GatherOre() {
  if (hasOre_) return false;
  hasOre_ = true;
  return true;
}

bool MiningWorld::DeliverOre() {
  if (!hasOre_ || orderMet_) return false;
  hasOre_ = false;
  orderMet_ = true;
  ++delivered_;
  return true;
}

bool MiningWorld::NextOrder() {
  // After the last order the delivery stays marked as met, so the goal keeps holding and no
  // further action is planned.
  if (delivered_ >= settings_.orders) return false;
  orderMet_ = false;
  return true;
}

}  // namespace toolkits
