// What the shared window code asks of the page about texts and sizes.
#include "platform/web/page_window.h"
#include "platform/web/web_font.h"
#include "platform/window/peers.h"

namespace platform {

TextExtent MeasureText(const TFont& font, const std::string& text) {
  const web::PageTextMetrics metrics = web::MeasureInPage(font, text);
  return {metrics.Width, metrics.Height};
}

std::string LowerCase(const std::string& text) {
  return web::TextFromPage(
      [&](char* buffer, int size) { return quildra_window_lower_case(text.c_str(), buffer, size); });
}

}  // namespace platform
