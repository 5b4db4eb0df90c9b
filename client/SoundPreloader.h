#ifndef KWEP_SOUNDPRELOADER_H
#define KWEP_SOUNDPRELOADER_H

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/I_SoundController.h"

namespace KWEP {

// Decodes every sound of the sound configuration on a thread of its own while
// the window and its GL context open, then stands in for the controller it
// wraps. The thread opens the controller and loads the files in the order
// the configuration lists them, stopping at the first module that may render
// in a helper process (left to the game thread); a MOD that renders in this
// process loads on the thread like the rest. A file that fails is
// left out with its message naming it, as a load from the game thread would
// be, and the rest go on. Every call joins the
// thread first, so the wrapped controller is only ever used by one thread at
// a time. A load answers what the early load of that file answered; a file
// the thread did not load is loaded then. Sound numbers are translated to the
// controller's own.
//
// Opening the output may never return (a sound server that does not answer,
// an output file that is a pipe nobody reads), and a thread held inside the
// sound library cannot be joined. So the first call waits for the opening
// only until openLimit has passed since the thread started, or until a quit
// signal is noted: then the thread is left to itself with the controller,
// which the game never calls again (a call could wait for a lock the held
// thread keeps), init answers false and the game plays silent. The program
// must then end without running the library's exit handlers: see
// leftRunning.
class SoundPreloader : public Sound::I_SoundController {
public:
    // How long the output may take to open before the game goes on without it.
    static constexpr std::chrono::milliseconds OPEN_LIMIT{8000};

    // Starts the thread over the files named by the configuration file.
    SoundPreloader(std::unique_ptr<Sound::I_SoundController> controller, const std::string& configFile,
                   std::chrono::milliseconds openLimit = OPEN_LIMIT);
    // Joins the thread (it stops after the file it is loading), then the
    // wrapped controller goes; a thread still opening the output is left
    // to it at once, as after a quit signal: the game is ending.
    ~SoundPreloader() override;

    SoundPreloader(const SoundPreloader&) = delete;
    SoundPreloader& operator=(const SoundPreloader&) = delete;

    // The paths of the sounds the configuration file lists, in its order.
    static std::vector<std::string> soundFiles(const std::string& configFile);

    // Whether a thread was left inside the opening of an output. The
    // program then ends with _exit once it has saved: the sound library's
    // exit handlers could wait for ever on what that thread holds.
    static bool leftRunning();

    bool init() override;
    bool addSource(int source, bool loop) override;
    bool load(int sound, const std::string& file) override;
    void play(int source, int sound, int volume, int pitch) override;
    void pause(int source) override;
    void resume(int source) override;
    void stop(int source) override;
    bool isPlaying(int source) override;
    void setVolume(int source, int volume) override;
    void shutdown() override;
    // True while the thread is inside the opening, the time limit has not
    // passed and no quit signal is noted; never waits.
    bool opening() override;

private:
    struct Loading;

    static void preload(const std::shared_ptr<Loading>& loading);
    Sound::I_SoundController* ready();
    void leaveBehind(bool quitting);

    // Shared with the thread, which may outlive this object once left.
    std::shared_ptr<Loading> m_loading;
    std::chrono::milliseconds m_openLimit;
    std::chrono::steady_clock::time_point m_openBy;
    bool m_initAnswered = false;
    // Sound numbers of the caller to those of the wrapped controller.
    std::map<int, int> m_sounds;
    std::thread m_thread;
};

} // namespace KWEP

#endif
