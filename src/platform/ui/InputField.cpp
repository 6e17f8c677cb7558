/*
 * Holds a line of text and the world's single keyboard focus. Text that is set, typed or erased
 * goes through Commit, which ignores an equal text and otherwise stores it and calls
 * onValueChanged. The focus is kept in two places that change together: focused_ on the field and
 * a Ref in the world's Static store. The keyboard methods do nothing without the focus.
 */
#include "platform/ui/InputField.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/GroupFader.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// The world's keyboard focus.
struct FocusedField {
  Ref<InputField> field;
};

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7f;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so counting the other bytes
// counts code points.
bool IsContinuationByte(unsigned char c) { return (c & 0xc0) == 0x80; }

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuationByte(static_cast<unsigned char>(c))) ++n;
  return n;
}

// `text` followed by the characters of `add` that fit under `limit` code points
// (0: no limit); control characters are dropped, since the field has one line.
std::string Appended(std::string text, std::string_view add, int limit) {
  size_t count = CodePoints(text);
  for (size_t i = 0; i < add.size();) {
    // The bytes from i to end are one whole character, so the limit falls between characters: "a"
    // plus "éb" with limit 2 gives "aé".
    size_t end = i + 1;
    while (end < add.size() && IsContinuationByte(static_cast<unsigned char>(add[end]))) ++end;
    auto lead = static_cast<unsigned char>(add[i]);
    if (lead >= kFirstPrintable && lead != kDelete) {
      if (limit > 0 && count >= static_cast<size_t>(limit)) break;
      text.append(add.substr(i, end - i));
      ++count;
    }
    i = end;
  }
  return text;
}

}  // namespace

void InputField::DumpState(nlohmann::json& out) const {
  Graphic::DumpState(out);
  out["text"] = text_;
  out["placeholder"] = placeholder;
  out["focused"] = focused_;
  out["characterLimit"] = characterLimit;
  out["interactable"] = interactable;
}

void InputField::Notify(const std::vector<Handler>& handlers, const std::string& text) {
  // Handlers may change the field: each gets the text as it was at the event.
  std::vector<Handler> calls = handlers;
  // The argument is the field's own text_, which a handler may replace during the loop.
  std::string shown = text;
  for (auto& h : calls)
    if (h) h(shown);
}

void InputField::SetText(std::string text) { Commit(Appended(std::string(), text, characterLimit)); }

void InputField::Commit(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Notify(onValueChanged, text_);
}

// --- focus ---------------------------------------------------------------------------

InputField* InputField::Focused(World& world) { return world.Static<FocusedField>().field.get(); }

void InputField::ActivateInputField() {
  if (focused_ || !interactable || !isActiveAndEnabled() || !GroupFader::AllowsInteraction(gameObject())) return;
  // The other field's onEndEdit handlers run here, before this field takes the focus.
  if (InputField* other = Focused(world())) other->DeactivateInputField();
  world().Static<FocusedField>().field = this;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the handlers run, so one that calls this method again returns at once.
  focused_ = false;
  Ref<InputField>& slot = world().Static<FocusedField>().field;
  if (slot == this) slot.reset();
  Notify(onEndEdit, text_);
}

// --- keyboard ----------------------------------------------------------------------------

void InputField::AppendText(std::string_view utf8) {
  if (focused_) Commit(Appended(text_, utf8, characterLimit));
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  // Continuation bytes go first, then the lead byte: "aé" (61 c3 a9) becomes "a".
  std::string shorter = text_;
  while (!shorter.empty() && IsContinuationByte(static_cast<unsigned char>(shorter.back()))) shorter.pop_back();
  if (!shorter.empty()) shorter.pop_back();
  Commit(std::move(shorter));
}

void InputField::Submit() {
  if (!focused_) return;
  // Handlers still see the field focused; if one gives the focus up, the call below does nothing
  // and onEndEdit is not repeated.
  Notify(onSubmit, text_);
  DeactivateInputField();
}

}  // namespace platform
