// Program entry: one window, one event loop, and a lesson opened at the
// start where the command line names one or, in the browser, the page's
// link carries one.

#include "Application.h"
#include "Main.h"
#ifdef __EMSCRIPTEN__
#include "web/PageMirror.h"

#include <emscripten/val.h>
#endif

#include <QCommandLineParser>

#include <memory>

int main(int argc, char *argv[])
{
    TApplication VApplication(argc, argv);
    QCommandLineParser VParser;
    VParser.setApplicationDescription(QStringLiteral("A queue in a circular array that grows and shrinks."));
    VParser.addHelpOption();
    VParser.addPositionalArgument(QStringLiteral("lesson"), QStringLiteral("A lesson to open, a text file."),
                                  QStringLiteral("[lesson]"));
    VParser.process(VApplication);
    auto VMainForm = std::make_unique<TMainForm>();
    MainForm = VMainForm.get();
    MainForm->show();
#ifdef __EMSCRIPTEN__
    new TPageMirror(MainForm);
    const std::string VHash = emscripten::val::global("location")["hash"].as<std::string>();
    if (VHash.starts_with("#lesson="))
        MainForm->OpenLessonLink(VHash);
#endif
    if (!VParser.positionalArguments().isEmpty())
        MainForm->OpenLessonFile(VParser.positionalArguments().constFirst());
    const int VResult = VApplication.exec();
    MainForm = nullptr;
    return VResult;
}
