#pragma once

// What the fuzz targets share: reporting a disagreement with the oracle.
// A disagreement prints both sides and aborts, so that libFuzzer keeps the
// input as a reproducer.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// The bytes in quotes, those outside printable ASCII as \xNN.
inline std::string Printable(std::string_view bytes) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      text += c;
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xF];
    }
  }
  text += '"';
  return text;
}

[[noreturn]] inline void Disagree(std::string_view what, std::string_view input, std::string_view got,
                                  std::string_view expected) {
  std::fprintf(stderr, "\n*** %.*s\n    input:    %s\n    got:      %s\n    expected: %s\n",
               static_cast<int>(what.size()), what.data(), Printable(input).c_str(), Printable(got).c_str(),
               Printable(expected).c_str());
  std::abort();
}

}  // namespace fuzz
