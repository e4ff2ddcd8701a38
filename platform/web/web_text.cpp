// What the shared window code asks of the page about texts and sizes.
#include <vector>

#include "platform/web/page_window.h"
#include "platform/web/web_font.h"
#include "platform/window/peers.h"

namespace platform {

TextExtent MeasureText(const TFont& font, const std::string& text) {
  const web::PageTextMetrics metrics = web::MeasureInPage(font, text);
  return {metrics.Width, metrics.Height};
}

// The page draws the text's cell, which is copied onto the image.
void WriteText(Raster& image, const DeviceMapping& mapping, TPoint at, const std::string& text, const TFont& font,
               TColor background) {
  const web::PageTextMetrics metrics = web::MeasureInPage(font, text);
  const TRect cell = mapping.ToDevice({at.X, at.Y, at.X + metrics.Width, at.Y + metrics.Height});
  const auto width = static_cast<int>(cell.Right - cell.Left);
  const auto height = static_cast<int>(cell.Bottom - cell.Top);
  if (width <= 0 || height <= 0) return;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  quildra_window_draw_text_cell(web::CssFont(font).c_str(), text.c_str(), font.Color, background, metrics.Ascent,
                                mapping.ratio, pixels.data(), width, height);
  image.Blit(pixels.data(), cell);
}

std::string LowerCase(const std::string& text) {
  return web::TextFromPage(
      [&](char* buffer, int size) { return quildra_window_lower_case(text.c_str(), buffer, size); });
}

}  // namespace platform
