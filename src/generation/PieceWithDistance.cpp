/*
 * Gathers the candidates for one number of a sequence, then records each with its place in the
 * list and its distance.
 */
#include "generation/PieceWithDistance.h"

std::vector<PieceWithDistance> CandidatesAt(
    int number, const std::vector<SpecialPiece>& specials,
    const std::vector<engine::Template>& regular,
    const std::unordered_map<engine::Template, int>& lastChosen) {
  std::vector<engine::Template> candidates;
  for (const SpecialPiece& special : specials) {
    if (special.IsDueAt(number)) candidates.push_back(special.Template);
  }
  // Due specials replace the regular pieces entirely; the two never mix.
  if (candidates.empty()) candidates = regular;

  std::vector<PieceWithDistance> records;
  records.reserve(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const auto last = lastChosen.find(candidates[i]);
    // A piece last chosen at 4 has distance 3 at number 7.
    const int distance = last == lastChosen.end() ? 0 : number - last->second;
    records.push_back({candidates[i], static_cast<int>(i), distance});
  }
  return records;
}
