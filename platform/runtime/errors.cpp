#include "platform/runtime/errors.h"

#include <utility>

namespace platform {

Exception::Exception(std::string message) : message_(std::move(message)) {}

const std::string& Exception::Message() const noexcept {
  return message_;
}

const char* Exception::what() const noexcept {
  return message_.c_str();
}

ERangeError::ERangeError() : Exception("Erreur de vérification d'étendue") {}

EOutOfMemory::EOutOfMemory() : Exception("Mémoire insuffisante") {}

std::string MessageBoxText(std::string_view message) {
  std::string text(message);
  // In UTF-8 the last byte of a non-ASCII character is always 0x80 or more, so comparing the last
  // byte is the same as comparing the last character.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
    text += '.';
  }
  return text;
}

}  // namespace platform
