/*
 * Keeps the installed Aside in one file-level pointer, null until SetAside.
 */
#include "platform/runtime/aside.h"

namespace platform {

namespace {

Aside* installed = nullptr;

}  // namespace

Aside* TheAside() {
  return installed;
}

void SetAside(Aside* aside) {
  installed = aside;
}

}  // namespace platform
