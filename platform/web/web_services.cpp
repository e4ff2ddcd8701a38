// The clipboard and saving a file in the page: the browser's clipboard (a refusal comes back as
// an event, and the error box says so), and a download of the bytes under the suggested name.
#include <string>

#include "platform/web/page_boundary.h"
#include "platform/web/web_application.h"

namespace platform::web {

namespace {

class Download : public SaveFilePeer {
 public:
  Download(const std::string& name, const TFileKind& kind)
      : download_(quildra_download_begin(name.c_str(), kind.MediaType.c_str())) {}
  ~Download() override {
    if (!committed_) quildra_download_drop(download_);
  }
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;

  void Write(std::string_view bytes) override {
    quildra_download_write(download_, bytes.data(), static_cast<int>(bytes.size()));
  }
  void Commit() override {
    quildra_download_commit(download_);
    committed_ = true;
  }

 private:
  int download_;
  bool committed_ = false;
};

}  // namespace

void WebApplication::PutImageOnClipboard(const TClipboardImage& image) {
  quildra_clipboard_put_image(image.Rgba.data(), image.Width, image.Height);
}

void WebApplication::PutTextOnClipboard(const std::string& text) {
  quildra_clipboard_put_text(text.c_str());
}

// The page asks no name: the browser downloads the file, as it does every file, under the name
// suggested.
std::unique_ptr<SaveFilePeer> WebApplication::CreateSaveFile(const std::string& suggested, const TFileKind& kind) {
  return std::make_unique<Download>(suggested, kind);
}

}  // namespace platform::web
