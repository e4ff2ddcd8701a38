#pragma once

#include <memory>

#include "platform/window/peers.h"

namespace platform::web {

class WebApplication;

// The peers of this home, each made with the application that shows it.
std::unique_ptr<FormPeer> CreateWebForm(WebApplication& application, TForm& form);
std::unique_ptr<LabelPeer> CreateWebLabel(WebApplication& application, TLabel& label);
std::unique_ptr<EditPeer> CreateWebEdit(WebApplication& application, TEdit& edit);
std::unique_ptr<ButtonPeer> CreateWebButton(WebApplication& application, TButton& button);
std::unique_ptr<PaintBoxPeer> CreateWebPaintBox(WebApplication& application, TPaintBox& box);

}  // namespace platform::web
