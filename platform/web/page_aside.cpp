#include "platform/web/page_aside.h"

#include <cstdint>

#include "platform/web/page_boundary.h"

namespace platform::web {

bool PageAside::Possible() {
  return quildra_aside_possible() != 0;
}

bool PageAside::Start(AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes) {
  return HandOver(job, input, outputBytes, false);
}

bool PageAside::Queue(AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes) {
  return HandOver(job, input, outputBytes, true);
}

bool PageAside::HandOver(AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes, bool behind) {
  // A function's address in WebAssembly is its index in the table, the same in both copies.
  const auto index = static_cast<int>(reinterpret_cast<std::uintptr_t>(job));
  // Numbers go round past 2^32 jobs: only those of the few jobs under way matter.
  const std::uint32_t number = jobs_ + 1;
  if (quildra_aside_start(static_cast<int>(number), index, reinterpret_cast<const std::uint8_t*>(input.data()),
                          static_cast<int>(input.size()), outputBytes, behind ? 1 : 0) == 0) {
    return false;
  }
  jobs_ = number;
  return true;
}

bool PageAside::Finish(std::span<std::byte> output) {
  return quildra_aside_finish(reinterpret_cast<std::uint8_t*>(output.data()), static_cast<int>(output.size())) != 0;
}

AsideWait PageAside::WhoWaited() const {
  return static_cast<AsideWait>(quildra_aside_who_waited());
}

}  // namespace platform::web
