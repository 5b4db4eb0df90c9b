#include "client/ClientBackends.h"
#include "client/clientMain.h"
#include "core/QuitSignals.h"
#include "render/rglController.h"
#include "shell/GLFWApp.h"
#include "sound/salController.h"

namespace {

// The back ends the game is played on: GLFW, OpenGL and OpenAL.
class RealBackends : public KWEP::ClientBackends {
public:
    std::unique_ptr<Game::I_WindowApp> makeWindowApp(const char* title, int width, int height, bool fullScreen, int* argc,
                                     char** argv) override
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

} // namespace

int main(int argc, char** argv)
{
    Util::QuitSignals::install();
    int code = 0;
    {
        RealBackends backends;
        code = KWEP::clientMain(argc, argv, backends);
    }
    Util::QuitSignals::endAsAsked();
    return code;
}
