#pragma once

#include <memory>

#include "platform/window/peers.h"

namespace platform::qt {

class QtApplication;

// The peers of this home, each made with the application that shows it.
std::unique_ptr<FormPeer> CreateQtForm(QtApplication& application, TForm& form);
std::unique_ptr<LabelPeer> CreateQtLabel(QtApplication& application, TLabel& label);
std::unique_ptr<EditPeer> CreateQtEdit(QtApplication& application, TEdit& edit);
std::unique_ptr<ButtonPeer> CreateQtButton(QtApplication& application, TButton& button);
std::unique_ptr<PaintBoxPeer> CreateQtPaintBox(QtApplication& application, TPaintBox& box);

}  // namespace platform::qt
