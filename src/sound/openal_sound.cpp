// The sound through OpenAL: one buffer per effect, a few sources so effects can overlap. The
// library mixes on its own thread; every call here is made from the game's one thread. This is
// the only file that includes OpenAL, and ALSA, whose complaints it keeps off the console.
#include <AL/al.h>
#include <AL/alc.h>
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <alsa/asoundlib.h>
#endif

#include <cstdio>
#include <cstdlib>

#include "sound/adpcm.h"
#include "sound/samples.h"
#include "sound/sound.h"

namespace {

// Enough for a tap, a hand-over and a win to sound together; a fifth takes the oldest's place.
constexpr int SourceCount = 4;

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
ALuint buffers[EffectCount] = {};
ALuint sources[SourceCount] = {};
uint32_t startedAt[SourceCount] = {};  // when each source was last started, counted in starts
uint32_t starts = 0;
bool muted = false;

// The device's pause and resume (OpenAL Soft's ALC_SOFT_pause_device), where it has them: a
// paused device stops mixing, so a paused game's sound costs nothing.
using DeviceCall = void (*)(ALCdevice*);
DeviceCall pauseDevice = nullptr;
DeviceCall resumeDevice = nullptr;

void releaseAll() {
  if (context != nullptr) {
    alDeleteSources(SourceCount, sources);
    alDeleteBuffers(EffectCount, buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    context = nullptr;
  }
  if (device != nullptr) {
    alcCloseDevice(device);
    device = nullptr;
  }
}

// One effect at a time, decoded here before OpenAL copies it into its buffer.
int16_t decoded[MaxEffectSamples];

bool loadEffects() {
  alGenBuffers(EffectCount, buffers);
  for (int i = 0; i < EffectCount; ++i) {
    const EffectSamples& effect = effectSamples[i];
    decodeAdpcmSamples(effect.codes, effect.count, decoded);
    alBufferData(buffers[i], AL_FORMAT_MONO16, decoded,
                 static_cast<ALsizei>(effect.count * sizeof(int16_t)), EffectSampleRate);
  }
  alGenSources(SourceCount, sources);
  return alGetError() == AL_NO_ERROR;
}

// A source that is not playing, else the one started longest ago.
int freeSource() {
  int oldest = 0;
  for (int i = 0; i < SourceCount; ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(sources[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      return i;
    }
    if (startedAt[i] < startedAt[oldest]) {
      oldest = i;
    }
  }
  return oldest;
}

#if defined(__EMSCRIPTEN__) || defined(_WIN32)
// In a page OpenAL plays through the browser, and on Windows through the system's own sound;
// neither has ALSA to quieten.
void quietenAlsa() {}
#else
// ALSA's reports on a machine without a sound card, which OpenAL's ALSA back end would print.
void ignoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}
void quietenAlsa() { snd_lib_error_set_handler(ignoreAlsaReport); }
#endif

}  // namespace

bool openSound(bool startMuted) {
  muted = startMuted;
  // The libraries' own complaints about a missing device stay off the console, unless the
  // player asks for OpenAL's by setting its log level.
  if (std::getenv("ALSOFT_LOGLEVEL") == nullptr) {
#ifdef _WIN32
    _putenv_s("ALSOFT_LOGLEVEL", "0");
#else
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
    quietenAlsa();
  }
  device = alcOpenDevice(nullptr);
  if (device != nullptr) {
    context = alcCreateContext(device, nullptr);
  }
  if (context == nullptr || !alcMakeContextCurrent(context) || !loadEffects()) {
    releaseAll();
    std::fprintf(stderr, "glomba: no sound device; playing in silence\n");
    return false;
  }
  if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
    pauseDevice = reinterpret_cast<DeviceCall>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
    resumeDevice = reinterpret_cast<DeviceCall>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
  }
  return true;
}

bool soundPlaying() {
  if (context == nullptr) {
    return false;
  }
  for (ALuint source : sources) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
      return true;
    }
  }
  return false;
}

void pauseSound(bool paused) {
  if (device == nullptr || pauseDevice == nullptr || resumeDevice == nullptr) {
    return;
  }
  (paused ? pauseDevice : resumeDevice)(device);
}

void playEffect(Effect effect) {
  if (context == nullptr || muted) {
    return;
  }
  int i = freeSource();
  startedAt[i] = ++starts;
  alSourceStop(sources[i]);
  alSourcei(sources[i], AL_BUFFER, static_cast<ALint>(buffers[static_cast<int>(effect)]));
  alSourcePlay(sources[i]);
}

void toggleMute() {
  muted = !muted;
  if (muted && context != nullptr) {
    // One source at a time: Emscripten's alSourceStopv hands its sources on by name where
    // it means the source itself, and throws out of the frame.
    for (ALuint source : sources) {
      alSourceStop(source);
    }
  }
}

void closeSound() { releaseAll(); }
