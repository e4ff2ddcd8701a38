#pragma once

#include <string>

#include "platform/view/color.h"
#include "platform/window/font.h"
#include "platform/window/services.h"

namespace platform {

// `image` with a band below it, of `background`, in which `text` is written in `font`, cut into
// lines at its blanks so that no line is wider than the image: a picture that explains itself
// on paper. The band's text is at the image's pixel density.
TClipboardImage CaptionedImage(const TClipboardImage& image, const std::string& text, const TFont& font,
                               TColor background);

}  // namespace platform
