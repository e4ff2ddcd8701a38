#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// A job for the second copy of the program: reads its input and writes its output, both in the
// copy's own memory. It must not allocate, throw or call the home.
using AsideJob = void (*)(const std::byte* input, std::byte* output);

// Which side waited for the other over a job: its caller, that asked for the job's output before
// it was done; the copy, that was done with the jobs before it before this one was handed over;
// or neither.
enum class AsideWait { kNeither, kCaller, kCopy };

// A second copy of the program beside it, on the other core, where the build has no threads but
// its home can run one (the page: a web worker with its own instance of the program's code). The
// copy shares no memory with the program: a job is handed its input as bytes and gives its output
// back as bytes. It runs its jobs one at a time, in the order they were handed over; a job handed
// over behind another (Queue) lets the copy go from one to the next without waiting for the
// caller.
class Aside {
 public:
  virtual ~Aside() = default;

  // Hands `job` over with a copy of `input`; it will write `outputBytes` bytes. False when the
  // copy takes no job (it failed): none is then under way. A Start abandons every job under way:
  // their output is never copied anywhere, and the copy goes on to the new job once it is done
  // with the one it is running.
  virtual bool Start(AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes) = 0;
  // As Start, but `job` runs after the jobs under way, which it leaves under way.
  virtual bool Queue(AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes) = 0;
  // Waits for the earliest job under way and copies its output into `output`, of the size it was
  // handed over with; there must be one. False when the copy failed meanwhile: `output` is then
  // left as it was, and the copy takes no more jobs. Nothing is ever copied but into the `output`
  // of a Finish, so a caller that abandons its job may free its memory.
  virtual bool Finish(std::span<std::byte> output) = 0;
  // Which side waited for the other over the job of the last Finish that succeeded.
  virtual AsideWait WhoWaited() const = 0;
  // The jobs the copy took so far: the number of the latest. A caller that handed a job over and
  // finds this count moved on knows that another caller handed one over after it, which may have
  // abandoned its own.
  virtual std::uint32_t JobsTaken() const = 0;
};

// The copy the home installed, or nullptr (the desktop, whose Worker has threads; a home that
// cannot run one).
Aside* TheAside();
// Installs `aside` (nullptr: none); it must outlive its use.
void SetAside(Aside* aside);

}  // namespace platform
