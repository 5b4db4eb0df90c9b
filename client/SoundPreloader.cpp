#include "client/SoundPreloader.h"

#include "core/CFG.h"
#include "core/Conversions.h"
#include "core/FileLimit.h"
#include "core/Info.h"
#include "core/QuitSignals.h"
#include "core/Report.h"
#include "sound/MODFile.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace KWEP {

namespace {

// How often the wait for the opening looks for a quit signal.
const std::chrono::milliseconds QUIT_LOOK{50};

// Set once a thread is left inside the opening of an output; read at exit.
std::atomic<bool> g_leftRunning{false};

// A module that may run away renders in a helper process, which can take up
// to the render wait per stalled piece: such a module, and what follows it,
// load on the game thread, in the order the sound manager asks for them. A
// MOD whose pitch cannot run away renders in this process and loads early
// like any other sound.
bool rendersApart(const std::string& file)
{
    const std::string::size_type dot = file.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot + 1);
    const bool module = ext == "mod" || ext == "xm" || ext == "it" || ext == "s3m";
    return module && !Media::MODFile::rendersHere(file);
}

} // namespace

// What the thread works on. Until done is set under the lock only the thread
// touches the rest; after it, only the game thread.
struct SoundPreloader::Loading {
    struct Early {
        std::string file;
        int sound;
        bool loaded;
        bool claimed;
    };

    std::unique_ptr<Sound::I_SoundController> controller;
    std::vector<Early> early;
    bool opened = false;
    int nextSound = 1;

    std::mutex lock;
    std::condition_variable changed;
    bool openDone = false; // under the lock
    bool done = false;     // under the lock
    std::atomic<bool> stop{false};
};

SoundPreloader::SoundPreloader(std::unique_ptr<Sound::I_SoundController> controller, const std::string& configFile,
                               std::chrono::milliseconds openLimit)
    : m_openLimit(openLimit), m_openBy(std::chrono::steady_clock::now() + openLimit)
{
    if (!controller)
        return;
    m_loading = std::make_shared<Loading>();
    m_loading->controller = std::move(controller);
    for (const std::string& file : soundFiles(configFile))
        m_loading->early.push_back(Loading::Early{file, 0, false, false});
    m_thread = std::thread(&SoundPreloader::preload, m_loading);
}

SoundPreloader::~SoundPreloader()
{
    if (m_loading)
        m_loading->stop = true;
    ready();
}

bool SoundPreloader::leftRunning() { return g_leftRunning; }

std::vector<std::string> SoundPreloader::soundFiles(const std::string& configFile)
{
    std::vector<std::string> files;
    if (configFile.empty())
        return files;
    CFG::Info info(CFG::getDefaultOverrides());
    // The sound manager reads the file again and reports what is wrong with
    // it; this early read stays quiet, so no message comes twice.
    info.setQuiet(true);
    if (Files::FileLimit::check(configFile) == Files::FileLimit::FITS)
        info.addConfig(configFile);
    const std::string dir = info.get("SOUND_DIR");
    std::vector<std::string> items;
    Util::splitString(info.get("SOUND_FILES"), ",", items, false);
    for (const std::string& item : items) {
        std::vector<std::string> parts;
        Util::splitString(item, ":", parts, false);
        if (parts.size() == 2)
            files.push_back(dir + Util::trim(parts[1], Util::BLANKS));
    }
    return files;
}

// On the thread. A quit asked meanwhile stops it after the file it loads.
void SoundPreloader::preload(const std::shared_ptr<Loading>& loading)
{
    Loading& l = *loading;
    const bool opened = l.controller->init();
    {
        std::lock_guard<std::mutex> hold(l.lock);
        l.opened = opened;
        l.openDone = true;
    }
    l.changed.notify_all();
    for (size_t i = 0; opened && !l.stop && i < l.early.size(); ++i) {
        Loading::Early& early = l.early[i];
        if (rendersApart(early.file))
            break;
        early.sound = l.nextSound++;
        // A file that does not load is left out and the rest go on, as the
        // sound manager does.
        early.loaded = l.controller->load(early.sound, early.file);
    }
    {
        std::lock_guard<std::mutex> hold(l.lock);
        l.done = true;
    }
    l.changed.notify_all();
}

// Waits for the thread; nullptr when there is no controller to use. The
// wait for the opening ends at the time limit or at a quit signal, which a
// signal handler cannot announce, so the wait looks for it now and then.
Sound::I_SoundController* SoundPreloader::ready()
{
    if (!m_loading)
        return nullptr;
    if (m_thread.joinable()) {
        Loading& l = *m_loading;
        std::unique_lock<std::mutex> hold(l.lock);
        while (!l.done) {
            if (Util::QuitSignals::asked() != 0)
                l.stop = true;
            if (!l.openDone && (l.stop || std::chrono::steady_clock::now() >= m_openBy)) {
                hold.unlock();
                leaveBehind(l.stop);
                return nullptr;
            }
            l.changed.wait_for(hold, QUIT_LOOK);
        }
        hold.unlock();
        m_thread.join();
    }
    return m_loading->controller.get();
}

// The thread keeps its share of the loading, the controller with it, and
// deletes it should the opening ever return.
void SoundPreloader::leaveBehind(bool quitting)
{
    m_loading->stop = true;
    m_thread.detach();
    m_loading.reset();
    g_leftRunning = true;
    if (!quitting)
        Util::Report::warning("Sound", "the audio output did not open within "
                                           + std::to_string((m_openLimit.count() + 999) / 1000)
                                           + " s; the game goes on without waiting for it");
}

bool SoundPreloader::opening()
{
    if (!m_loading || !m_thread.joinable())
        return false;
    {
        std::lock_guard<std::mutex> hold(m_loading->lock);
        if (m_loading->openDone)
            return false;
    }
    return Util::QuitSignals::asked() == 0 && std::chrono::steady_clock::now() < m_openBy;
}

bool SoundPreloader::init()
{
    Sound::I_SoundController* controller = ready();
    if (!controller)
        return false;
    // The first init answers what the thread's opening answered; later ones
    // are the controller's own.
    if (!m_initAnswered) {
        m_initAnswered = true;
        return m_loading->opened;
    }
    return controller->init();
}

bool SoundPreloader::addSource(int source, bool loop)
{
    Sound::I_SoundController* controller = ready();
    return controller && controller->addSource(source, loop);
}

bool SoundPreloader::load(int sound, const std::string& file)
{
    Sound::I_SoundController* controller = ready();
    if (!controller)
        return false;
    for (Loading::Early& early : m_loading->early)
        if (!early.claimed && early.sound != 0 && early.file == file) {
            early.claimed = true;
            if (early.loaded)
                m_sounds[sound] = early.sound;
            return early.loaded;
        }
    const int own = m_loading->nextSound++;
    if (!controller->load(own, file))
        return false;
    m_sounds[sound] = own;
    return true;
}

void SoundPreloader::play(int source, int sound, int volume, int pitch)
{
    const auto own = m_sounds.find(sound);
    Sound::I_SoundController* controller = ready();
    if (controller && own != m_sounds.end())
        controller->play(source, own->second, volume, pitch);
}

void SoundPreloader::pause(int source)
{
    if (Sound::I_SoundController* controller = ready())
        controller->pause(source);
}

void SoundPreloader::resume(int source)
{
    if (Sound::I_SoundController* controller = ready())
        controller->resume(source);
}

void SoundPreloader::stop(int source)
{
    if (Sound::I_SoundController* controller = ready())
        controller->stop(source);
}

bool SoundPreloader::isPlaying(int source)
{
    Sound::I_SoundController* controller = ready();
    return controller && controller->isPlaying(source);
}

void SoundPreloader::setVolume(int source, int volume)
{
    if (Sound::I_SoundController* controller = ready())
        controller->setVolume(source, volume);
}

void SoundPreloader::shutdown()
{
    if (Sound::I_SoundController* controller = ready())
        controller->shutdown();
}

} // namespace KWEP
