// Intervalle de fluctuation: twenty balanced coins tossed, and the frequency of PILE charted
// between the bounds of the fluctuation interval.
#include "app/main_window.h"
#include "platform/window/application.h"

int main(int argc, char* argv[]) {
  platform::TApplication application(argc, argv);
  platform::Application->Initialize();
  platform::Application->CreateForm(Form1);
  platform::Application->Run();
  return 0;
}
