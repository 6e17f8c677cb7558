/*
 * Rewrites the label each frame from the manager's current view, leaving it as it was while the
 * text or manager is missing.
 */
#include "content/ViewButtonLabel.h"

#include "game/GameManager.h"
#include "platform/ui/Text.h"

namespace content {

void ViewButtonLabel::Update() {
  const GameManager* manager = GameManager::manger();
  if (!text || !manager) return;
  text->text = manager->main ? kToDining : kToKitchen;
}

}  // namespace content
