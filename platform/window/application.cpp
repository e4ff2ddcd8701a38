#include "platform/window/application.h"

#include <utility>

#include "platform/runtime/number_text.h"
#include "platform/window/form.h"
#include "platform/window/peers.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

// Bytes of the UTF-8 character that starts with `lead`.
std::size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string TitleFromExecutablePath(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  if (name.empty()) return name;
  const std::size_t first = std::min(CharacterLength(static_cast<unsigned char>(name[0])), name.size());
  return name.substr(0, first) + LowerCase(name.substr(first));
}

TApplication::TApplication(int& argc, char** argv) {
  Application = this;
  peer_ = CreateApplicationPeer(*this, argc, argv);
  title_ = TitleFromExecutablePath(peer_->ProgramPath());
}

TApplication::~TApplication() {
  forms_.clear();
  peer_.reset();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  ReadRegionalSettings();
  peer_->WatchRegionalSettings([this] { ReadRegionalSettings(); });
}

void TApplication::ReadRegionalSettings() {
  SetDecimalSeparator(peer_->DecimalSeparator());
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  TForm& adopted = *form;
  forms_.push_back(std::move(form));
  if (!mainForm_) mainForm_ = &adopted;
  adopted.DoCreate();
}

void TApplication::Run() {
  if (mainForm_) peer_->Run(*mainForm_);
}

void TApplication::ProcessMessages() {
  peer_->ProcessMessages();
}

bool TApplication::FrameDue() const {
  return peer_->FrameDue();
}

void TApplication::Pause(std::int32_t milliseconds) {
  if (pause_) {
    pause_(milliseconds);
  } else if (milliseconds > 0) {
    peer_->Pause(milliseconds);
  }
}

void TApplication::ShowException(const std::string& message) noexcept {
  try {
    lastShownMessage_ = message;
    const std::string text = MessageBoxText(message);
    if (errorBox_) {
      errorBox_(title_, text);
    } else {
      peer_->ShowErrorBox(title_, text);
    }
  } catch (...) {
    // Nothing more can be done for an error that cannot even be shown.
  }
}

void TApplication::RepaintDone(const std::optional<std::string>& error) {
  if (!error) {
    lastShownMessage_.reset();
    return;
  }
  if (error == lastShownMessage_) return;
  // Noted now, so that the repaints that come before the box (or that the box itself brings)
  // report nothing more; shown once the repaint is over, since a modal box cannot open in the
  // middle of a repaint.
  lastShownMessage_ = error;
  peer_->Post([this, message = *error] { ShowException(message); });
}

void TApplication::DeferClose(TForm& form) {
  for (const TForm* pending : closePending_) {
    if (pending == &form) return;
  }
  closePending_.push_back(&form);
}

void TApplication::Terminate() {
  peer_->Quit();
}

void TApplication::LeaveHandler() noexcept {
  if (--handlerDepth_ > 0) return;
  peer_->HandlersReturned();
  for (TForm* form : std::exchange(closePending_, {})) form->Close();
}

}  // namespace platform
