// Fuzz target of IntToStr: the first 8 bytes of the input are a 64-bit
// integer (missing bytes are zeros); its text must be the standard one.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/runtime/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[8] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  std::int64_t value;
  std::memcpy(&value, bytes, sizeof value);

  const std::string text = platform::IntToStr(value);
  const std::string expected = std::to_string(value);
  if (text != expected) fuzz::Disagree("IntToStr differs from std::to_string", expected, text, expected);
  return 0;
}
