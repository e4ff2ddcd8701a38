#include "platform/window/font.h"

namespace platform {

namespace {

constexpr int kNarrowFromPixelHeight = 18;

}  // namespace

std::string SubstituteFamily(const std::string& name, int pixelHeight) {
  if (name == "MS Sans Serif" || name == "Microsoft Sans Serif") {
    return pixelHeight >= kNarrowFromPixelHeight ? "Liberation Sans Narrow" : "Liberation Sans";
  }
  return name;
}

}  // namespace platform
