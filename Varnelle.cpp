// Program entry: one window, one event loop.

#include "Application.h"
#include "Main.h"
#ifdef __EMSCRIPTEN__
#include "web/PageMirror.h"
#endif

#include <memory>

int main(int argc, char *argv[])
{
    TApplication VApplication(argc, argv);
    auto VMainForm = std::make_unique<TMainForm>();
    MainForm = VMainForm.get();
    MainForm->show();
#ifdef __EMSCRIPTEN__
    new TPageMirror(MainForm);
#endif
    const int VResult = VApplication.exec();
    MainForm = nullptr;
    return VResult;
}
