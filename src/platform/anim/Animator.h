#pragma once
// Animator: the animation controller of a character. The game steers it through
// named parameters ("State", "Blend", "Eat", ...); an animation player reads
// them to pick and blend clips. A parameter gets its type from its first Set;
// a later Set of another type is ignored, as is reading it as another type,
// which gives that type's default (0, 0.0 or false), like a name never set.
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Animator : public Component {
 public:
  using Value = std::variant<int, float, bool>;

  const char* ClassName() const override { return "Animator"; }
  void DumpState(nlohmann::json& out) const override;

  std::string controller;  // the name of the clip set a player animates with
  float speed = 1.0f;      // playback speed factor for the player; 0 freezes

  // Each Set creates the parameter with its type, or changes a parameter of that type.
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;        // 0 when unset or not an integer
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;        // 0 when unset or not a float
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;          // false when unset or not a bool
  bool HasParameter(std::string_view name) const;

  const std::map<std::string, Value, std::less<>>& parameters() const { return parameters_; }
  // Grows by one with every Set that changed a value: a player compares it with
  // the count it last saw to know that it must look at the parameters again.
  uint64_t changeCount() const { return changeCount_; }

 private:
  template <typename T>
  void Set(std::string_view name, T value);
  template <typename T>
  T Get(std::string_view name) const;

  std::map<std::string, Value, std::less<>> parameters_;
  uint64_t changeCount_ = 0;
};

}  // namespace platform
