#pragma once

// What the application offers besides its windows: the clipboard and saving a file. The
// program uses them through TApplication; each home supplies them (peers.h).

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A picture for the clipboard: Width × Height device pixels, 4 bytes each (red, green, blue,
// alpha), rows from the top, drawn at PixelRatio device pixels to a pixel of the layout.
struct TClipboardImage {
  int Width = 0;
  int Height = 0;
  double PixelRatio = 1;
  std::vector<std::uint8_t> Rgba;
};

// What kind of file is saved: its description for the dialog ("Données CSV"), its extension
// without the dot ("csv") and its media type ("text/csv").
struct TFileKind {
  std::string Description;
  std::string Extension;
  std::string MediaType;
};

// The error of a file that could not be written, with the system's reason: « Impossible
// d'enregistrer « /x/y.csv » : Permission non accordée ».
std::string SaveFailedMessage(const std::string& name, const std::string& reason);

}  // namespace platform
