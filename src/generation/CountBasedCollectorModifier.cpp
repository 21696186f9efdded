/*
 * Trims the collector on the same object down to a maximum, oldest entries first. The collector is
 * looked up once, at creation; without one each update does nothing.
 */
#include "generation/CountBasedCollectorModifier.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void CountBasedCollectorModifier::OnCreate() {
  _collector = Object().GetComponent<Collector>();
  if (!_collector) engine::LogWarning("count-based trimming on '{}': no collector there", Name());
}

void CountBasedCollectorModifier::OnUpdate() {
  Collector* collector = _collector.Get();
  if (!collector) return;
  // A negative maximum acts as 0. With 33 entries and a maximum of 30, three are cleared in the
  // same frame.
  while (collector->Collection().size() > static_cast<std::size_t>(std::max(_maxCount, 0))) {
    const std::size_t before = collector->Collection().size();
    collector->ClearFirst();
    if (collector->Collection().size() >= before) return;  // a collector that does not shrink
  }
}
