/*
 * Asks for a change of scene only when the manager's view differs from the wanted one; any text
 * but "kitchen" counts as the dining room.
 */
#include "content/ViewRequest.h"

#include "game/GameManager.h"
#include "platform/scene/World.h"

namespace content {

void ViewRequest::Update() {
  if (GameManager* manager = GameManager::manger(); manager && manager->main != (view == "kitchen"))
    manager->ChangeScene();
  world().Destroy(this);
}

}  // namespace content
