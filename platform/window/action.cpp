/*
 * Runs an enabled action's handler through the application's Dispatch.
 */
#include "platform/window/action.h"

#include "platform/window/application.h"

namespace platform {

void TAction::Execute() {
  if (!enabled_ || !OnExecute) return;
  Application->Dispatch([this] { OnExecute(this); });
}

}  // namespace platform
