/*
 * Turns game events into calls on a sound controller, after reading a sound configuration into
 * three name stores: channels (sources), loaded sound files, and effect records that tie a name to
 * a sound, a source, volume, pitch, a priority and an action for a busy source. The constructor
 * loads the configuration and only then subscribes to the bus. handleEvent routes state changes to
 * the music and sound events to named records, and both end in playRule, which settles a source by
 * the priority of what it plays now. Source and sound ids are handed out from 1 upward, so an id
 * of 0 always means absent. Option values are fetched from the game's configuration at each use,
 * with built-in defaults.
 */
#include "sound/SoundManager.h"

#include "core/BasicStore.h"
#include "core/CFG.h"
#include "core/Conversions.h"
#include "core/DataKeys.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_ConfigChange.h"
#include "core/Event_Sound.h"
#include "core/FormatUtils.h"
#include "core/Info.h"
#include "core/Report.h"
#include "shell/I_Config.h"
#include "shell/I_Game.h"
#include "shell/NullSoundController.h"
#include "shell/OptionKey.h"

#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace KWEP {

namespace {

const char* const TITLE_MUSIC = "TITLE_MUSIC";
const char* const GAME_MUSIC = "GAME_MUSIC";
// A source name ending in this suffix is a looping source, and the suffix is cut off before the
// name is stored: "MUSIC:LOOPS" becomes source "MUSIC", added with loop true.
const std::string LOOPS_SUFFIX = ":LOOPS";

// Null when there is no game or the game has no configuration; the option helpers below then
// return their defaults.
Game::I_Config* options()
{
    Game::I_Game* game = Game::I_Game::instance();
    return game ? game->getConfig() : nullptr;
}

bool optionBool(int key, bool def)
{
    Game::I_Config* config = options();
    // A key that the configuration does not hold also gives the default.
    const bool* value = config ? config->getBoolPtr(key) : nullptr;
    return value ? *value : def;
}

unsigned int optionUInt(int key, unsigned int def)
{
    Game::I_Config* config = options();
    const unsigned int* value = config ? config->getUIntPtr(key) : nullptr;
    return value ? *value : def;
}

// The shared silent back end, made on first need and kept until the program ends.
Sound::I_SoundController* nullController()
{
    static Sound::NullSoundController l_controller;
    return &l_controller;
}

std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    Util::splitString(text, separator, pieces, false);
    return pieces;
}

// Volume in per cent scaled by a weight in per cent, kept within int.
int weighted(int volume, unsigned int weight)
{
    // The product is formed in long long, so a large volume times a large weight cannot overflow
    // before the division. For example, 80 at weight 50 gives 40, and INT_MAX at weight 200 is
    // clamped to INT_MAX.
    const long long scaled = static_cast<long long>(volume) * weight / 100;
    return scaled > INT_MAX ? INT_MAX : scaled < INT_MIN ? INT_MIN : static_cast<int>(scaled);
}

} // namespace

class SoundManager::Impl {
public:
    // An effect record; music pieces are records too.
    struct SFX {
        int sound; // 0: no sound, the record does nothing
        int source;
        unsigned int volume; // per cent
        unsigned int pitch;  // per cent
        int priority;        // against what the source plays now
        int busy;            // busy source: -1 stop it, 0 nothing, else set its volume to this
    };

    // The stores are built with 0 and the all-zero record, and the rest of the code treats an id
    // of 0, or a record with source 0, as absent.
    explicit Impl(Sound::I_SoundController* controller)
        : controller(controller), defaultRecord{0, 0, 0, 0, 0, 0}, sources(0), sounds(0), effects(defaultRecord)
    {
    }

    Sound::I_SoundController* controller; // not owned
    // setMusic("") replays this name; it starts as the title music so that an option change has a
    // name to act on.
    std::string musicName = TITLE_MUSIC;
    // Refreshed from the option only when setMusic finds a record with a sound; the branch for a
    // silent record uses the last value.
    bool musicOn = true;
    bool effectsOn = true;
    // Ids start at 1 and only grow, so 0 stays free for "not found", and the id of a sound that
    // failed to load is not handed out again.
    int nextSource = 1;
    int nextSound = 1;
    SFX defaultRecord;
    Util::BasicStore<std::string, int> sources;
    Util::BasicStore<std::string, int> sounds;
    Util::BasicStore<std::string, SFX> effects;
    std::map<int, int> priorities; // source id to the priority of what it plays
    // Whether a sound configuration was read: without one every name lacks
    // its record, which its reading already reported.
    bool configRead = false;
    std::set<std::string> unknownNames;

    // A name the code raises and no record has plays nothing; such a name is
    // a mistake in the code or the configuration, named once.
    void reportUnknown(const std::string& name)
    {
        // Without a configuration read, every name would be unknown and the failed reading was
        // already reported. insert's second is false for a name already named.
        if (!configRead || !unknownNames.insert(name).second)
            return;
        Util::Report::warning("Sound", "the sound configuration has no effect named \"" + Format::printable(name)
                                           + "\"; it is not played");
    }

    // The stored id of the name, or the next free one, stored under it.
    static int idOf(Util::BasicStore<std::string, int>& store, const std::string& name, int& next)
    {
        // A name seen again keeps its first id, so a duplicate in the configuration refers to the
        // same source or sound.
        int id = store.find(name);
        if (id == 0) {
            id = next++;
            store.add(name, id);
        }
        return id;
    }

    bool readSources(const CFG::Info& info)
    {
        // Each comma-separated name, repeated or not, is passed to addSource; the first refusal
        // stops the reading and makes loadSounds fail.
        for (std::string name : split(info.get("SOUND_SOURCES"), ",")) {
            name = Util::trim(name, Util::BLANKS);
            const bool loop =
                name.size() >= LOOPS_SUFFIX.size()
                && name.compare(name.size() - LOOPS_SUFFIX.size(), std::string::npos, LOOPS_SUFFIX) == 0;
            if (loop)
                name.erase(name.size() - LOOPS_SUFFIX.size());
            const int before = nextSource;
            const int id = idOf(sources, name, nextSource);
            // Only a newly numbered source has its priority set to 0; a repeated name keeps the
            // priority of what it plays.
            if (nextSource != before)
                priorities[id] = 0;
            if (!controller->addSource(id, loop))
                return false;
        }
        return true;
    }

    // A sound that does not load is left out (the controller names the file
    // and why): its records then do nothing, and every other sound still plays.
    void readFiles(const CFG::Info& info)
    {
        const std::string dir = info.get("SOUND_DIR");
        for (const std::string& item : split(info.get("SOUND_FILES"), ",")) {
            const std::vector<std::string> parts = split(item, ":");
            // Each item must be exactly NAME:FILE; an item with no colon, or with more than one
            // (such as a path containing a colon), is skipped.
            if (parts.size() != 2)
                continue;
            const std::string name = Util::trim(parts[0], Util::BLANKS);
            const bool known = sounds.find(name) != 0;
            const int id = idOf(sounds, name, nextSound);
            // SOUND_DIR is put in front of the file name as it stands. A failed load removes a
            // name stored just now, so effect records naming it find sound 0; a name stored by an
            // earlier item keeps its id.
            if (!controller->load(id, dir + Util::trim(parts[1], Util::BLANKS)) && !known)
                sounds.remove(name);
        }
    }

    void readEffects(const CFG::Info& info)
    {
        // The text is cut at each "SFX:", so any text before the first one is a piece too. Blank
        // pieces are passed over, and a piece without exactly seven fields is dropped without a
        // report.
        for (const std::string& piece : split(info.get("GAME_EFFECTS"), "SFX:")) {
            if (Util::trim(piece, Util::BLANKS).empty())
                continue;
            const std::vector<std::string> fields = split(piece, ",");
            if (fields.size() == 7)
                addEffect(fields);
        }
    }

    void addEffect(const std::vector<std::string>& fields)
    {
        // The fields are name, sound, source, volume, pitch, priority and busy action. Sound and
        // source are looked up by name and are 0 when unknown; the last argument of strToNum is
        // the value for a field that does not read. A record with an unknown source is never
        // stored, and soundEvent relies on that.
        const std::string name = Util::trim(fields[0], Util::BLANKS);
        SFX record;
        record.sound = sounds.find(Util::trim(fields[1], Util::BLANKS));
        record.source = sources.find(Util::trim(fields[2], Util::BLANKS));
        record.volume = Util::strToNum<unsigned int>(fields[3], 10, UINT32_MAX);
        record.pitch = Util::strToNum<unsigned int>(fields[4], 10, UINT32_MAX);
        record.priority = Util::strToNum<int>(fields[5], 10, INT_MIN);
        record.busy = Util::strToNum<int>(fields[6], 10, INT_MIN);
        // The first record of a name that has a sound wins.
        if (record.source != 0 && effects.find(name).sound == 0)
            effects.add(name, record);
    }

    void playRule(const SFX& record, int volume, int pitch)
    {
        // The reference creates a 0 entry for a source not seen before; it holds the priority of
        // whatever was last started on that source.
        int& current = priorities[record.source];
        const bool busy = controller->isPlaying(record.source);
        // Only a busy source defends its priority: a lower record gives way, while an equal or
        // higher one takes over. For example, a record of priority 3 on a playing source at 5 does
        // nothing, but on an idle source the stale 5 does not block it.
        if (busy && record.priority < current)
            return;
        // Before playing over a busy source, busy -1 stops what plays there, and any other
        // non-zero value becomes that sound's volume.
        if (busy && record.busy == -1)
            controller->stop(record.source);
        else if (busy && record.busy != 0)
            controller->setVolume(record.source, record.busy);
        controller->play(record.source, record.sound, volume, pitch);
        current = record.priority;
    }

    void stopRecord(const SFX& record)
    {
        controller->stop(record.source);
        // The priority is reset so that a record of any priority may take the source next.
        priorities[record.source] = 0;
    }

    void stopAll()
    {
        // Every record is visited, music records included, so a source shared by several records
        // is stopped once for each record.
        for (const auto& entry : effects.entries())
            stopRecord(entry.second);
    }
};

// Without a working controller, the manager stays on the silent one and neither loads nor
// subscribes. When loadSounds fails, the constructor returns before the title music and the
// subscriptions, so no event reaches the manager afterwards.
SoundManager::SoundManager(Sound::I_SoundController* controller, const std::string& configFile)
{
    if (!controller || !controller->init()) {
        Util::Report::warning("Sound", "no audio output could be opened; the game plays without sound");
        m_impl.reset(new Impl(nullController()));
        return;
    }
    m_impl.reset(new Impl(controller));
    if (!loadSounds(configFile))
        return;
    setMusic(TITLE_MUSIC);
    m_impl->effectsOn = optionBool(Game::OPTION_EFFECTS_ON, true);
    const int ids[] = {EVT::EVENT_PLAY,  EVT::EVENT_UPDATE,       EVT::EVENT_PAUSE, EVT::EVENT_RESUME,
                       EVT::EVENT_MENUS, EVT::EVENT_CONFIGCHANGE, EVT::EVENT_SOUND};
    for (int id : ids)
        EVT::EventBus::instance()->addConsumer(id, this);
}

// shutdown goes to whichever controller is in use, including the silent one.
SoundManager::~SoundManager() { m_impl->controller->shutdown(); }

bool SoundManager::loadSounds(const std::string& configFile)
{
    if (configFile.empty()) {
        Util::Report::warning("Sound", "no sound configuration is named; the game plays without sound");
        return false;
    }
    CFG::Info info(CFG::getDefaultOverrides());
    // The reading goes on when the file cannot be read; configRead only keeps reportUnknown quiet
    // in that case.
    m_impl->configRead = info.addConfig(configFile);
    if (!m_impl->configRead)
        Util::Report::warning("Sound", "cannot read the sound configuration \"" + Format::printable(configFile)
                                           + "\"; no sounds are loaded");
    else
        CFG::DataKeys::check(CFG::DataKeys::SOUNDS, info, configFile);
    // The order matters: effect records look up sources and sounds by name, so both stores must be
    // filled before readEffects runs.
    if (!m_impl->readSources(info))
        return false;
    m_impl->readFiles(info);
    m_impl->readEffects(info);
    return true;
}

void SoundManager::setMusic(const std::string& name)
{
    Impl& d = *m_impl;
    // The record is looked up before musicName changes, and a new name is kept even when it has no
    // record.
    const Impl::SFX record = d.effects.find(name.empty() ? d.musicName : name);
    if (!name.empty())
        d.musicName = name;
    // A record without a sound (its file failed to load) plays nothing, but it stops its source if
    // music was on, so the previous piece on that channel does not go on. With no record at all,
    // the source is 0 and nothing happens.
    if (record.sound == 0) {
        if (d.musicOn && record.source != 0)
            d.controller->stop(record.source);
        return;
    }
    // The music volume is passed to playRule unscaled, so a record of higher priority that is
    // playing on the music's source keeps it.
    d.musicOn = optionBool(Game::OPTION_MUSIC_ON, true);
    if (!d.musicOn)
        d.controller->stop(record.source);
    else
        d.playRule(record, static_cast<int>(optionUInt(Game::OPTION_MUSIC_VOLUME, 80)),
                   static_cast<int>(record.pitch));
}

void SoundManager::setEffects() { m_impl->effectsOn = optionBool(Game::OPTION_EFFECTS_ON, true); }

void SoundManager::handleEvent(EVT::I_Event* event)
{
    if (!event)
        return;
    switch (event->getEventID()) {
    case EVT::EVENT_PLAY:
    case EVT::EVENT_RESUME:
        setMusic(GAME_MUSIC);
        break;
    // Entering the menus does nothing while the title music is current; a pause always stops every
    // record and starts the title music again.
    case EVT::EVENT_MENUS:
        backToMenus(false);
        break;
    case EVT::EVENT_PAUSE:
        backToMenus(true);
        break;
    case EVT::EVENT_CONFIGCHANGE:
        configChange(event);
        break;
    case EVT::EVENT_SOUND:
        soundEvent(event);
        break;
    default:
        break;
    }
}

// Back to the title music; unless always, nothing while it is already current.
void SoundManager::backToMenus(bool always)
{
    if (!always && m_impl->musicName == TITLE_MUSIC)
        return;
    m_impl->stopAll();
    setMusic(TITLE_MUSIC);
}

void SoundManager::configChange(EVT::I_Event* event)
{
    const EVT::Event_ConfigChange* change = EVT::eventCast<EVT::Event_ConfigChange>(event);
    if (!change)
        return;
    // A music option reruns setMusic on the current name with the new values. The effects volume
    // needs no stored state, because soundEvent reads it at every play; setEffects only reads the
    // on switch again.
    if (change->key == Game::OPTION_MUSIC_ON || change->key == Game::OPTION_MUSIC_VOLUME)
        setMusic("");
    else if (change->key == Game::OPTION_EFFECTS_ON || change->key == Game::OPTION_EFFECTS_VOLUME)
        setEffects();
}

void SoundManager::soundEvent(EVT::I_Event* event)
{
    const EVT::Event_Sound* sound = EVT::eventCast<EVT::Event_Sound>(event);
    if (!sound)
        return;
    // Only a stop event named "ALL" stops everything; a play event of that name is looked up like
    // any other name.
    const bool all = !sound->play && sound->getString() == "ALL";
    const Impl::SFX record = m_impl->effects.find(sound->getString());
    // Records are kept only with a channel: none means no record.
    if (!all && record.source == 0)
        m_impl->reportUnknown(sound->getString());
    // The unknown name was reported before this check, so it is named even while effects are off.
    // With effects off, stop events, "ALL" included, are ignored as well.
    if (!m_impl->effectsOn)
        return;
    if (all) {
        m_impl->stopAll();
        return;
    }
    if (record.sound == 0)
        return;
    if (!sound->play) {
        m_impl->stopRecord(record);
        return;
    }
    // An unreadable record volume (all bits set) arrives as -1, which plays at 0.
    const int volume = sound->volume != 0 ? sound->volume : static_cast<int>(record.volume);
    const int pitch = sound->pitch != 0 ? sound->pitch : static_cast<int>(record.pitch);
    m_impl->playRule(record, weighted(volume, optionUInt(Game::OPTION_EFFECTS_VOLUME, 100)), pitch);
}

} // namespace KWEP
