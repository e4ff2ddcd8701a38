#include "platform/web/web_application.h"

#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/runtime/errors.h"
#include "platform/web/page_window.h"
#include "platform/window/application.h"
#include "platform/window/form.h"

namespace platform {

namespace web {

namespace {

// While it starts, the program gives the browser a turn after this long: twice a frame, so that
// no task of the browser grows long even on a busy processor.
constexpr double kStartingSliceMilliseconds =
    std::chrono::duration<double, std::milli>(kFrameInterval).count() / 2;

// The browser's clock.
std::chrono::nanoseconds PageNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::duration<double, std::milli>(emscripten_get_now()));
}

}  // namespace

WebApplication::WebApplication(TApplication& application, int argc, char** argv)
    : application_(application),
      programName_(argc > 0 && argv[0] ? argv[0] : ""),
      frames_(PageNow),
      loop_(
          [this](const Event& event) { Handle(event); },
          // Every handler of the program reports its own errors; this is for anything else.
          [this](std::exception_ptr error) { application_.Dispatch([&] { std::rethrow_exception(error); }); },
          [this] { ShowPending(); }),
      lastTurn_(emscripten_get_now()) {
  frames_.Hold();
  if (PageAside::Possible()) platform::SetAside(&aside_);
}

// The program ends with its application, its windows gone: the page says so.
WebApplication::~WebApplication() {
  if (platform::TheAside() == &aside_) platform::SetAside(nullptr);
  quildra_window_program_ended();
}

// The page's file path; for the address of a folder, whose page the host chooses, the name
// the page was built with.
std::string WebApplication::ProgramPath() const {
  const std::string path = TextFromPage(quildra_window_page_path);
  if (path.empty() || path.back() == '/') return programName_;
  return path;
}

std::string WebApplication::DecimalSeparator() const {
  return TextFromPage(quildra_window_decimal_separator);
}

void WebApplication::WatchRegionalSettings(std::function<void()> changed) {
  regionalSettingsChanged_ = std::move(changed);
}

// The browser's tab shows the application's title, as the desktop's task bar does.
void WebApplication::Run(TForm& mainForm) {
  TurnWhileStarting();
  quildra_window_set_document_title(application_.Title().c_str());
  mainForm.Show();
  starting_ = false;
  // The browser gets its turn with the window shown before the program handles what came while
  // it started (the window's view, whose chart picture is the start's largest piece of work).
  ShowPending();
  YieldToBrowser();
  loop_.Run();
}

void WebApplication::ProcessMessages() {
  loop_.ProcessMessages();
}

bool WebApplication::FrameDue() const {
  return loop_.TurnDue();
}

void WebApplication::HandlersReturned() {
  ShowPending();
}

void WebApplication::ShowErrorBox(const std::string& caption, const std::string& text) {
  loop_.ShowMessage(caption, text);
}

void WebApplication::Post(std::function<void()> action) {
  loop_.Post(std::move(action));
}

void WebApplication::Quit() {
  loop_.Quit();
}

// Nothing is dispatched meanwhile: the page's events wait for the loop.
void WebApplication::TurnWhileStarting() {
  if (!starting_ || emscripten_get_now() - lastTurn_ < kStartingSliceMilliseconds) return;
  YieldToBrowser();
  lastTurn_ = emscripten_get_now();
}

void WebApplication::ShowPending() {
  frames_.FrameShown();
  frames_.Release();
  frames_.Hold();
}

void WebApplication::AddTarget(std::int32_t handle, PageTarget& target) {
  targets_[handle] = &target;
  TurnWhileStarting();
}

void WebApplication::RemoveTarget(std::int32_t handle) {
  targets_.erase(handle);
}

void WebApplication::AddView(PageTarget& view) {
  views_.push_back(&view);
}

void WebApplication::RemoveView(PageTarget& view) {
  std::erase(views_, &view);
}

PageTarget* WebApplication::Target(std::int32_t handle) const {
  const auto found = targets_.find(handle);
  return found == targets_.end() ? nullptr : found->second;
}

void WebApplication::Handle(const Event& event) {
  switch (event.kind) {
    case EventKind::kClick:
      if (PageTarget* target = Target(event.target)) target->Clicked();
      break;
    case EventKind::kInput:
      if (PageTarget* target = Target(event.target)) target->TextTyped(event.text);
      break;
    case EventKind::kPaint:
      if (PageTarget* target = Target(event.target)) target->PaintRequested();
      break;
    case EventKind::kScroll:
    case EventKind::kResize:
      if (PageTarget* target = Target(event.target)) {
        target->ViewChanged();
      } else {
        for (PageTarget* view : std::vector<PageTarget*>(views_)) view->ViewChanged();
      }
      break;
    case EventKind::kLanguage:
      if (regionalSettingsChanged_) regionalSettingsChanged_();
      break;
    case EventKind::kHint:
      if (PageTarget* target = Target(event.target)) target->HintRequested(event.x, event.y);
      break;
    case EventKind::kMenu:
      if (PageTarget* target = Target(event.target)) target->MenuRequested(true, event.x, event.y);
      break;
    case EventKind::kMenuKey:
      if (PageTarget* target = Target(event.target)) target->MenuRequested(false, 0, 0);
      break;
    case EventKind::kChoose:
      if (PageTarget* target = Target(event.target)) target->ItemChosen(event.index);
      break;
    case EventKind::kShortCut:
      if (PageTarget* target = Target(event.target)) target->ShortCutPressed(event.text);
      break;
    case EventKind::kZoom:
      if (PageTarget* target = Target(event.target)) target->ZoomRequested(event.x, event.y, event.index / 1e6);
      break;
    case EventKind::kKeyboardFocus:
      if (PageTarget* target = Target(event.target)) target->FocusedByKeyboard();
      break;
    case EventKind::kClipboardRefused:
      application_.Dispatch([] { throw Exception("Le navigateur n'a pas permis d'utiliser le presse-papiers"); });
      break;
    case EventKind::kClose:
      if (TForm* form = application_.MainForm()) form->Close();
      break;
  }
}

// The browser goes on during the pause. It paints then if a frame comes: what was held back
// for the frame is shown first when one is due, or will surely come within the pause.
void WebApplication::Pause(std::int32_t milliseconds) {
  if (std::chrono::milliseconds(milliseconds) >= kFrameInterval || frames_.FrameDue()) {
    ShowPending();
  }
  web::Sleep(milliseconds);
}

}  // namespace web

std::unique_ptr<ApplicationPeer> CreateApplicationPeer(TApplication& application, int& argc, char** argv) {
  return std::make_unique<web::WebApplication>(application, argc, argv);
}

}  // namespace platform
