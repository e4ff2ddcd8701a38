#pragma once

#include "platform/runtime/aside.h"

namespace platform::web {

// The program's second copy in the page: a web worker running the program's own code
// (page_aside.js), started at the first job. Waiting for a job's end suspends the program
// (Asyncify) and lets the browser run.
class PageAside final : public Aside {
 public:
  // Whether the browser can run one: it has web workers and blob addresses, and the page kept
  // the program's compiled code.
  static bool Possible();

  bool Start(AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes) override;
  bool Finish(std::span<std::byte> output) override;
  bool EndedFirst() const override;
};

}  // namespace platform::web
