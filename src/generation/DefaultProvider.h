#pragma once
// Chooses the pieces of a chain: special pieces where they are due, otherwise the regular pieces
// in a random order that uses every piece once before repeating, then draws from the half used
// longest ago. With KeepSameLevels the order is seeded by the level number (that of the level
// the provider sits in, else the current one), so a level always gets the same pieces; without
// it, by the clock.
//
// The choice draws from the game's shared random generator with a state of its own, saved and
// restored around each use, so the shared sequence is left as it was.

#include <map>
#include <unordered_map>
#include <vector>

#include "generation/SceneObjectProvider.h"
#include "generation/SceneObjectSelector.h"
#include "generation/SpecialPiece.h"
#include "platform/scene/Event.h"
#include "platform/scene/Random.h"
#include "platform/scene/Template.h"

class DefaultProvider : public SceneObjectProvider {
 public:
  class Selector : public SceneObjectSelector {
   public:
    // The template for the current piece number (none when no piece is due and there are no
    // regular pieces); then the next number.
    engine::Template Select() override;
    // Back to piece number 1; the numbers already resolved keep their pieces.
    void Reset() override { pieceNumber = 1; }
    // Binds the provider, seeds, and seeds again on every level change.
    void Initialize(SceneObjectProvider& provider) override;

    int PieceNumber() const { return pieceNumber; }
    const engine::RandomState& RandomState() const { return randomState; }

   private:
    DefaultProvider* Owner() const;
    // Empties the provider's record of choices and seeds the private state afresh.
    void Init();
    void Resolve(DefaultProvider& owner, int number);

    engine::RandomState randomState;
    int pieceNumber = 1;
    // Ends with the selector: a selector replaced by a new one stops listening.
    engine::ScopedConnection levelChange;
  };

  // A fresh selector at piece number 1, bound to this provider.
  void Initialize() override;

  const std::vector<engine::Template>& Pieces() const { return pieces; }
  void SetPieces(std::vector<engine::Template> value) { pieces = std::move(value); }
  const std::vector<SpecialPiece>& SpecialPieces() const { return specialPieces; }
  void SetSpecialPieces(std::vector<SpecialPiece> value) { specialPieces = std::move(value); }
  bool KeepSameLevels() const { return keepSameLevels; }
  void SetKeepSameLevels(bool value) { keepSameLevels = value; }

  // The piece number at which each template was last chosen.
  const std::unordered_map<engine::Template, int>& Occurrency() const { return occurrency; }
  // Every piece number resolved so far: always exactly 1 .. its size.
  const std::map<int, engine::Template>& Map() const { return map; }

 private:
  std::vector<engine::Template> pieces;
  std::vector<SpecialPiece> specialPieces;
  bool keepSameLevels = false;
  std::unordered_map<engine::Template, int> occurrency;
  std::map<int, engine::Template> map;
};
