// The ball catalogue (assets/balls/Balls.json): every ball it offers is drawn and its model built.

#include "content/BallCatalogue.h"
#include "fuzz/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = fuzz::Json(fuzz::Text(data, size));
  if (!json) return 0;
  const std::vector<BallInfo> balls = content::BallCatalogue::Read(*json);
  fuzz::Expect(!balls.empty() && balls.size() <= content::BallCatalogue::kMaxBalls,
               "the catalogue offers from one to kMaxBalls balls");
  const auto scene = fuzz::NewScene();
  for (const BallInfo& ball : balls)
    scene->Instantiate(ball.Template);
  scene->Frame(1.0 / 60.0);
  return 0;
}
