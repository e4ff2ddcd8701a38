#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace platform {

// Base of every error the program reports to the user in a message box.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message);

  const std::string& Message() const noexcept;
  const char* what() const noexcept override;

 private:
  std::string message_;
};

// A text typed by the user could not be converted to a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An index or a length is outside the allowed range.
class ERangeError : public Exception {
 public:
  ERangeError();
  using Exception::Exception;
};

// The machine cannot give the memory the run needs.
class EOutOfMemory : public Exception {
 public:
  EOutOfMemory();
  using Exception::Exception;
};

// Text of the error box: the message, followed by a full stop unless it is empty or already ends
// with a character whose code is "." or lower (punctuation such as "." "," "-" "!" or a blank).
std::string MessageBoxText(std::string_view message);

}  // namespace platform
