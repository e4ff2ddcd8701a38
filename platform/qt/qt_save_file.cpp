// Saving a file on the desktop: the name from the usual file dialog, the bytes written to a
// file beside it and renamed over the name once whole, so that a failure (a full disk, a folder
// that cannot be written) leaves what stood under the name as it was.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/qt/qt_application.h"
#include "platform/runtime/errors.h"

namespace platform::qt {

namespace {

// The system's reason, in French: the messages of the C library's French translation for the
// failures a save meets, the number and the library's own text otherwise.
std::string Reason(int error) {
  switch (error) {
    case EACCES: return "Permission non accordée";
    case EPERM: return "Opération non permise";
    case ENOENT: return "Aucun fichier ou dossier de ce type";
    case ENOTDIR: return "N'est pas un dossier";
    case EISDIR: return "Est un dossier";
    case EROFS: return "Système de fichiers accessible en lecture seulement";
    case ENOSPC: return "Aucun espace disponible sur le périphérique";
    case EDQUOT: return "Quota de disque dépassé";
    case EFBIG: return "Fichier trop gros";
    case EIO: return "Erreur d'entrée/sortie";
    case ENAMETOOLONG: return "Nom de fichier trop long";
    default: return "erreur système " + std::to_string(error) + " (" + std::strerror(error) + ")";
  }
}

class DiskFile : public SaveFilePeer {
 public:
  explicit DiskFile(std::string name)
      : name_(std::move(name)), partName_(name_ + ".partiel-" + std::to_string(::getpid())) {
    fd_ = ::open(partName_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) Refuse(errno);
  }
  ~DiskFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(partName_.c_str());
  }
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        Refuse(errno);
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  void Commit() override {
    const int fd = std::exchange(fd_, -1);
    if (::fsync(fd) != 0 && errno != EINVAL) {
      const int error = errno;
      ::close(fd);
      Refuse(error);
    }
    if (::close(fd) != 0) Refuse(errno);
    if (::rename(partName_.c_str(), name_.c_str()) != 0) Refuse(errno);
    committed_ = true;
  }

 private:
  [[noreturn]] void Refuse(int error) const { throw Exception(SaveFailedMessage(name_, Reason(error))); }

  std::string name_;
  std::string partName_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<SaveFilePeer> QtApplication::CreateSaveFile(const std::string& suggested, const TFileKind& kind) {
  QFileDialog dialog(QApplication::activeWindow(), "Enregistrer", QDir::home().filePath(QString::fromStdString(suggested)),
                     QString::fromStdString(kind.Description + " (*." + kind.Extension + ")"));
  dialog.setObjectName("SaveFileDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QString::fromStdString(kind.Extension));
  dialog.setLabelText(QFileDialog::LookIn, "Dossier :");
  dialog.setLabelText(QFileDialog::FileName, "Nom du fichier :");
  dialog.setLabelText(QFileDialog::FileType, "Type :");
  dialog.setLabelText(QFileDialog::Accept, "Enregistrer");
  dialog.setLabelText(QFileDialog::Reject, "Annuler");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
  return std::make_unique<DiskFile>(dialog.selectedFiles().front().toStdString());
}

}  // namespace platform::qt
