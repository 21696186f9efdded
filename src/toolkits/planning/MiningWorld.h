#pragma once
// The mining example's world: a smithy with a few tools in stock, a mine, and a depot taking
// orders of ore. A tool mines a few ore, then breaks on the next blow, which mines nothing. What
// the planner sees of it are four facts.

#include <string>

#include "toolkits/planning/WorldState.h"

namespace toolkits {

struct MiningSettings {
  int toolUses = 3;      // ore a tool mines before it breaks; at least 1
  int toolsInStock = 2;  // at the smithy; 0 or more
  int orders = 8;        // deliveries the depot wants; at least 1
};

class MiningWorld {
 public:
  static constexpr const char* kHasTool = "hasTool";
  static constexpr const char* kHasOre = "hasOre";
  static constexpr const char* kToolInStock = "toolInStock";
  static constexpr const char* kOreDelivered = "oreDelivered";

  // Out-of-range settings are logged and replaced by the defaults'.
  explicit MiningWorld(MiningSettings settings = {});

  WorldState Facts() const;

  // What each action really does; false (nothing changes) when it cannot be done now.
  bool TakeTool();
  bool MineOre();  // a worn-out tool breaks instead
  bool GatherOre();
  bool DeliverOre();
  // The depot asks for the next delivery, if it wants more; false when every order is met.
  bool NextOrder();

  int Delivered() const { return delivered_; }
  int OrdersWanted() const { return settings_.orders; }
  int ToolsBroken() const { return toolsBroken_; }
  int ToolUsesLeft() const { return toolInHand_ ? settings_.toolUses - wear_ : 0; }
  bool OrderOpen() const { return !orderMet_; }

 private:
  MiningSettings settings_;
  int stock_ = 0;
  bool toolInHand_ = false;
  int wear_ = 0;  // ore the tool in hand has mined
  bool hasOre_ = false;
  bool orderMet_ = false;
  int delivered_ = 0;
  int toolsBroken_ = 0;
};

}  // namespace toolkits
