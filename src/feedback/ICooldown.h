#pragma once
// Something that becomes ready again some time after it was used.

class ICooldown {
 public:
  virtual ~ICooldown() = default;

  virtual bool Finished() const = 0;
  virtual void Reset() = 0;

 protected:
  ICooldown() = default;
  ICooldown(const ICooldown&) = default;
  ICooldown& operator=(const ICooldown&) = default;
};
