/*
 * Passes clipboard and file saving to the home's peer. SaveFile asks nextPart for each part until
 * it returns false, writes every part, and commits the file only after the last one.
 */
#include "platform/window/services.h"

#include <functional>

#include "platform/runtime/errors.h"
#include "platform/window/application.h"
#include "platform/window/peers.h"

namespace platform {

std::string SaveFailedMessage(const std::string& name, const std::string& reason) {
  return "Impossible d'enregistrer « " + name + " » : " + reason;
}

void TApplication::CopyImage(const TClipboardImage& image) {
  peer_->PutImageOnClipboard(image);
}

void TApplication::CopyText(const std::string& text) {
  peer_->PutTextOnClipboard(text);
}

bool TApplication::SaveFile(const std::string& suggestedName, const TFileKind& kind,
                            const std::function<bool(std::string& part)>& nextPart) {
  const std::unique_ptr<SaveFilePeer> file = peer_->CreateSaveFile(suggestedName, kind);
  // When the user cancels, nextPart is never called and false is returned.
  if (!file) return false;
  std::string part;
  for (bool more = true; more;) {
    // Clearing the buffer lets nextPart append to an empty string each time.
    part.clear();
    more = nextPart(part);
    // The part returned with false is still written before the loop ends.
    file->Write(part);
    // Stop, the repaints and the other events go on while a long file is written.
    if (more) ProcessMessages();
  }
  // A throw from Write or Commit leaves this function before Commit, and the file is dropped on
  // unwinding.
  file->Commit();
  return true;
}

}  // namespace platform
