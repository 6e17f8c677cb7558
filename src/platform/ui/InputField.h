#pragma once
// InputField: a one-line text field. A click on it gives it the keyboard focus
// (one field per world at a time), a click anywhere else takes the focus away;
// typed text is appended, Backspace removes the last character and Return
// submits. It draws its text, or the placeholder while empty, in its rectangle.
#include "platform/ui/Graphic.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

class InputField : public Graphic {
 public:
  using Handler = std::function<void(const std::string&)>;  // gets the field's text

  static constexpr float kDefaultFontSize = 28.0f;  // canvas units
  static constexpr glm::vec4 kDefaultPlaceholderColor{0.5f, 0.5f, 0.5f, 1.0f};

  const char* ClassName() const override { return "InputField"; }
  void DumpState(nlohmann::json& out) const override;

  // The text is drawn in Graphic::color.
  std::string placeholder;         // shown (UTF-8) while the text is empty
  glm::vec4 placeholderColor = kDefaultPlaceholderColor;
  float fontSize = kDefaultFontSize;  // canvas units
  int characterLimit = 0;          // characters (code points); 0: no limit
  bool interactable = true;        // false: clicks do not focus it

  std::vector<Handler> onValueChanged;  // after every change of the text
  std::vector<Handler> onSubmit;        // Return pressed while focused
  std::vector<Handler> onEndEdit;       // the focus left (Return, a click elsewhere, hidden)

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the character limit); calls onValueChanged if it changed.
  void SetText(std::string text);

  bool isFocused() const { return focused_; }
  // Takes the keyboard focus from any other field, if interactable and active.
  void ActivateInputField();
  // Gives the focus up; calls onEndEdit when it had it.
  void DeactivateInputField();
  // The focused field of `world`, or null.
  static InputField* Focused(World& world);

  // --- keyboard, while focused ------------------------------------------------------
  void AppendText(std::string_view utf8);  // control characters are dropped; stops at the limit
  void Backspace();                        // removes the last character
  void Submit();                           // onSubmit, then gives the focus up

 protected:
  void OnDisable() override { DeactivateInputField(); }

 private:
  static void Notify(const std::vector<Handler>& handlers, const std::string& text);
  void Commit(std::string text);  // sets the text and tells onValueChanged if it changed

  std::string text_;
  bool focused_ = false;
};

}  // namespace platform
