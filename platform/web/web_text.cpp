// What the shared window code asks of the page about texts and sizes.
#include "platform/web/page_window.h"
#include "platform/web/web_font.h"
#include "platform/window/peers.h"

namespace platform {

namespace {

// The widest and tallest element every current browser lays out exactly: Firefox lays out up
// to about 17.9 million pixels (2^30 units of 1/60 pixel), Chromium and WebKit up to about 33.5
// million (2^31 units of 1/64 pixel).
constexpr int kLargestElement = (1 << 24) - 1;

}  // namespace

TextExtent MeasureText(const TFont& font, const std::string& text) {
  const web::PageTextMetrics metrics = web::MeasureInPage(font, text);
  return {metrics.Width, metrics.Height};
}

std::string LowerCase(const std::string& text) {
  return web::TextFromPage(
      [&](char* buffer, int size) { return quildra_window_lower_case(text.c_str(), buffer, size); });
}

}  // namespace platform
