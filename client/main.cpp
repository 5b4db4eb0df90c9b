#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "client/ClientBackends.h"
#include "client/SoundPreloader.h"
#include "client/TheGame.h"
#include "client/clientMain.h"
#include "core/FatalFaults.h"
#include "core/QuitSignals.h"
#include "render/rglController.h"
#include "shell/GLFWApp.h"
#include "sound/salController.h"

namespace {

// The back ends the game is played on: GLFW, OpenGL and OpenAL.
class RealBackends : public KWEP::ClientBackends {
public:
    std::unique_ptr<Game::I_WindowApp> makeWindowApp(const char* title, int width, int height, bool fullScreen,
                                                     int* argc, char** argv) override
    {
        return std::unique_ptr<Game::I_WindowApp>(new Game::GLFWApp(title, width, height, fullScreen, argc, argv));
    }
    std::unique_ptr<Render::I_RenderController> makeRenderController(const Render::ViewData& view) override
    {
        return std::unique_ptr<Render::I_RenderController>(new RGL::rglController(view));
    }
    std::unique_ptr<Sound::I_SoundController> makeSoundController() override
    {
        return std::unique_ptr<Sound::I_SoundController>(new SAL::salController());
    }
};

// A launcher or service manager may start the game with a standard stream
// closed: the next file the game opened would take its number (the X
// connection, a save in progress), and every message meant for the error
// stream would be written into it. Each closed one of descriptors 0 to 2
// is opened on /dev/null, in order, so that each takes its own number.
void fillClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    fillClosedStandardStreams();
    Util::QuitSignals::install();
    Util::FatalFaults::install(KWEP::TheGame::EXIT_FAILED);
    int code = 0;
    {
        RealBackends backends;
        code = KWEP::clientMain(argc, argv, backends);
    }
    Util::QuitSignals::endAsAsked();
    // A sound thread held inside the sound library's opening of an output
    // still holds what that library's exit handlers would wait for: with
    // everything saved, the process ends without running them.
    if (KWEP::SoundPreloader::leftRunning()) {
        std::fflush(nullptr);
        ::_exit(code);
    }
    return code;
}
