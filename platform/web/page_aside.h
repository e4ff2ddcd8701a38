#pragma once

#include <cstdint>

#include "platform/runtime/aside.h"

namespace platform::web {

// The program's second copy in the page: a web worker running the program's own code
// (page_aside.js), started at the first job. Waiting for a job's end suspends the program
// (Asyncify) and lets the browser run. Jobs are numbered: the worker's answer carries its job's
// number; the answers of the jobs under way are kept until a Finish takes them, and that of a job
// abandoned by a later Start is dropped when it comes.
class PageAside final : public Aside {
 public:
  // Whether the browser can run one: it has web workers and blob addresses, and the page kept
  // the program's compiled code.
  static bool Possible();

  bool Start(AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes) override;
  bool Queue(AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes) override;
  bool Finish(std::span<std::byte> output) override;
  AsideWait WhoWaited() const override;
  std::uint32_t JobsTaken() const override { return jobs_; }

 private:
  // Start, or Queue when `behind`.
  bool HandOver(AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes, bool behind);

  std::uint32_t jobs_ = 0;
};

}  // namespace platform::web
