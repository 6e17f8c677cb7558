/*
 * Mirrors the game's audio sources into OpenAL voices. Track only enlists a source; Render then
 * places the listener at the active camera and runs Sync on the voices, which reads state, time
 * and cue from the source and passes buffer, gain, position and playback on to the library. Voices
 * whose source has stopped or gone return their library source to a pool, and after that the
 * buffers nobody else refers to are deleted. The query methods look a voice up by its source and
 * read back what the library holds.
 */
#include "platform/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

// The library is right-handed, the world as seen is left-handed.
glm::vec3 ToLibrary(const glm::vec3& v) { return {-v.x, v.y, v.z}; }

// The system's audio libraries report every device they probe and fail on
// straight to stderr; a machine without sound gets one line of ours instead.
class QuietStderr {
 public:
  // Redirects the file descriptor, which also catches output that bypasses the stderr stream. The
  // whole process is muted while the object lives; flushing first sends text already buffered to
  // the old target.
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Without a saved descriptor the constructor redirected nothing, so there is nothing to
    // restore.
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  // A copy would restore and close the same saved descriptor twice.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

struct OpenALAudioDevice::Impl {
  struct Buffer {
    AudioClipPtr clip;  // kept so the address cannot be reused by another clip
    ALuint id = 0;
  };
  struct Voice {
    Ref<AudioSource> source;
    ALuint id = 0;                    // 0: no library voice (none free)
    const AudioClip* clip = nullptr;  // the clip bound to the voice
    uint32_t cue = 0;                 // the source's cue when last synced
    bool synced = false;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<Buffer> buffers;
  std::vector<Voice> voices;
  std::vector<ALuint> freeSources;
  int dropped = 0;
  int errors = 0;

  ~Impl();
  void MakeCurrent() const;
  void CheckErrors();
  ALuint BufferFor(const AudioClipPtr& clip);
  ALuint AcquireSource();
  void Release(Voice& voice);
  bool Sync(Voice& voice, const AudioDevice& device);  // false once the voice has ended
  void SetParameters(ALuint id, const AudioSource& source, float gain) const;
  void Seek(ALuint id, const AudioSource& source) const;
  void PlaceListener(World& world) const;
  void DropUnusedBuffers();
  const Voice* Find(const AudioSource& source) const;
};

OpenALAudioDevice::Impl::~Impl() {
  // Create closes the device itself when it gets no context, so nothing is left to free here.
  if (!context) return;
  MakeCurrent();
  // Release moves the library sources into freeSources, so the one delete below covers them all.
  // Sources go before buffers because the library refuses to delete a buffer that is still
  // attached.
  for (Voice& v : voices) Release(v);
  if (!freeSources.empty()) alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
  for (Buffer& b : buffers) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}

// Library calls act on the current context, so methods that touch the library must come through
// here first.
void OpenALAudioDevice::Impl::MakeCurrent() const {
  // Several worlds (tests) may each hold a device.
  if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

void OpenALAudioDevice::Impl::CheckErrors() {
  // Reading the error also clears it, and only one is held at a time, so several failures between
  // two checks count as one.
  if (alGetError() != AL_NO_ERROR) ++errors;
}

ALuint OpenALAudioDevice::Impl::BufferFor(const AudioClipPtr& clip) {
  for (const Buffer& b : buffers)
    if (b.clip == clip) return b.id;
  Buffer b{clip, 0};
  alGenBuffers(1, &b.id);
  std::vector<int16_t> pcm = clip->ToInt16();
  // The library copies the samples, so pcm may go afterwards. Mono matters: multi-channel buffers
  // are not positioned in space.
  alBufferData(b.id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip->sampleRate());
  buffers.push_back(std::move(b));
  return buffers.back().id;
}

ALuint OpenALAudioDevice::Impl::AcquireSource() {
  if (!freeSources.empty()) {
    ALuint id = freeSources.back();
    freeSources.pop_back();
    return id;
  }
  CheckErrors();  // so that the check below sees only this call
  ALuint id = 0;
  alGenSources(1, &id);
  // A refusal is consumed here, so it appears in the dropped count and not in errors.
  return alGetError() == AL_NO_ERROR ? id : 0;
}

// Pools the library source for AcquireSource instead of deleting it. Stopping comes first because
// a buffer cannot be detached from a playing or paused source, and detaching lets
// DropUnusedBuffers delete it.
void OpenALAudioDevice::Impl::Release(Voice& voice) {
  if (!voice.id) return;
  alSourceStop(voice.id);
  alSourcei(voice.id, AL_BUFFER, 0);
  freeSources.push_back(voice.id);
  voice.id = 0;
}

void OpenALAudioDevice::Impl::SetParameters(ALuint id, const AudioSource& source, float gain) const {
  alSourcef(id, AL_GAIN, gain);
  alSourcef(id, AL_PITCH, source.pitch());
  alSourcei(id, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
  if (source.spatial) {
    glm::vec3 p = ToLibrary(source.transform().position());
    alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(id, AL_POSITION, p.x, p.y, p.z);
    float nearDistance = std::max(source.minDistance, 0.0f);
    alSourcef(id, AL_REFERENCE_DISTANCE, nearDistance);
    // Keeps the range from inverting: minDistance 5 with maxDistance 2 gives 5 for both.
    alSourcef(id, AL_MAX_DISTANCE, std::max(source.maxDistance, nearDistance));
  } else {
    // Zero relative to the listener is the listener's own place. Both values are set each time
    // because a pooled source may still carry those of a spatial one.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
}

void OpenALAudioDevice::Impl::Seek(ALuint id, const AudioSource& source) const {
  // The library refuses an offset at or past the end of its buffer.
  const AudioClip& clip = *source.clip;
  // Start of the last sample: 8000 samples at 8000 Hz give 0.999875 s.
  double last = (static_cast<double>(clip.sampleCount()) - 1.0) / clip.sampleRate();
  alSourcef(id, AL_SEC_OFFSET, static_cast<float>(std::clamp(static_cast<double>(source.time()), 0.0, last)));
}

bool OpenALAudioDevice::Impl::Sync(Voice& voice, const AudioDevice& device) {
  AudioSource* source = voice.source.get();
  AudioSource::State state = source ? source->state() : AudioSource::State::Stopped;
  if (state == AudioSource::State::Stopped) return false;

  bool jumped = !voice.synced || voice.cue != source->cue();
  // Recorded even if no library voice is found below, which limits a voiceless source to one
  // attempt per cue change.
  voice.cue = source->cue();
  voice.synced = true;
  if (!voice.id) {
    // No free library voice: retry only when the source starts over.
    if (!jumped) return true;
    voice.id = AcquireSource();
    // A pooled or new library source has no buffer, so forgetting the clip forces the bind below.
    voice.clip = nullptr;
    if (!voice.id) {
      ++dropped;
      return true;
    }
  }
  if (source->clip.get() != voice.clip) {
    // The library refuses a new buffer on a playing or paused source.
    alSourceStop(voice.id);
    alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(BufferFor(source->clip)));
    voice.clip = source->clip.get();
    jumped = true;
  }
  SetParameters(voice.id, *source, device.GainOf(*source));

  ALint libraryState = AL_INITIAL;
  alGetSourcei(voice.id, AL_SOURCE_STATE, &libraryState);
  if (state == AudioSource::State::Paused) {
    // A source started and paused between two frames arrives with its voice not playing; it only
    // gets its offset and stays silent.
    if (libraryState == AL_PLAYING) alSourcePause(voice.id);
    if (jumped) Seek(voice.id, *source);
    return true;
  }
  if (libraryState == AL_PLAYING && !jumped) {
    // The game clock and the sound card's clock part ways (slow frames, a
    // debugger): follow the game clock once the gap is audible.
    ALfloat heard = 0.0f;
    alGetSourcef(voice.id, AL_SEC_OFFSET, &heard);
    float gap = std::abs(heard - source->time());
    // Measures the short way round the loop: in a 2 s loop, 1.95 heard against 0.05 in the game is
    // a gap of 1.9, which becomes 0.1 and is tolerated.
    if (source->loop) gap = std::min(gap, std::abs(source->clipLength() - gap));
    if (gap <= kDriftTolerance) return true;
  }
  if (libraryState == AL_STOPPED) alSourceRewind(voice.id);
  Seek(voice.id, *source);
  // Playing a source that already plays would restart it from the beginning and lose the seek.
  if (libraryState != AL_PLAYING) alSourcePlay(voice.id);
  return true;
}

void OpenALAudioDevice::Impl::PlaceListener(World& world) const {
  // Without an active camera the listener stays at the origin, looking along +z.
  glm::vec3 position(0.0f), forward(0.0f, 0.0f, 1.0f), up(0.0f, 1.0f, 0.0f);
  if (Camera* camera = Camera::Active(world)) {
    const Transform& t = camera->transform();
    position = t.position();
    forward = t.forward();
    up = t.up();
  }
  // A source at x = 3 is handed over as -3; with at = +z and up = +y the library's right is at ×
  // up = -x, so it is still heard on the right.
  glm::vec3 p = ToLibrary(position), at = ToLibrary(forward), u = ToLibrary(up);
  const ALfloat orientation[6] = {at.x, at.y, at.z, u.x, u.y, u.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orientation);
  // The master volume is in every voice's gain, with its group's.
  alListenerf(AL_GAIN, 1.0f);
}

void OpenALAudioDevice::Impl::DropUnusedBuffers() {
  // A clip only we still hold can never be played again.
  auto unused = [](const Buffer& b) { return b.clip.use_count() == 1; };
  // The ids must be deleted before remove_if moves entries over one another.
  for (Buffer& b : buffers)
    if (unused(b)) alDeleteBuffers(1, &b.id);
  buffers.erase(std::remove_if(buffers.begin(), buffers.end(), unused), buffers.end());
}

const OpenALAudioDevice::Impl::Voice* OpenALAudioDevice::Impl::Find(const AudioSource& source) const {
  for (const Voice& v : voices)
    if (v.source.get() == &source) return &v;
  return nullptr;
}

// --- the device ------------------------------------------------------------------

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Create(const std::string& deviceName) {
  auto impl = std::make_unique<Impl>();
  {
    QuietStderr quiet;
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  }
  if (!impl->device) return nullptr;
  impl->context = alcCreateContext(impl->device, nullptr);
  if (!impl->context) {
    // Needed by hand, since ~Impl returns early without a context.
    alcCloseDevice(impl->device);
    return nullptr;
  }
  impl->MakeCurrent();
  // The usual engine rolloff: full volume within the near distance, then 1/distance.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  impl->CheckErrors();
  return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
OpenALAudioDevice::~OpenALAudioDevice() = default;

void OpenALAudioDevice::Track(AudioSource& source) {
  // A restarted or resumed source that is still listed keeps its entry, so it never holds two
  // voices.
  if (!impl_->Find(source)) impl_->voices.push_back(Impl::Voice{Ref<AudioSource>(&source)});
}

void OpenALAudioDevice::Render(World& world) {
  impl_->MakeCurrent();
  impl_->PlaceListener(world);
  auto& voices = impl_->voices;
  for (size_t i = 0; i < voices.size();) {
    if (impl_->Sync(voices[i], *this)) {
      ++i;
      continue;
    }
    impl_->Release(voices[i]);
    // The last voice fills the gap and i stays put, so that one is synced next: when A ends in A,
    // B, C, the list becomes C, B and C follows.
    std::swap(voices[i], voices.back());
    voices.pop_back();
  }
  impl_->DropUnusedBuffers();
  impl_->CheckErrors();
}

AudioStats OpenALAudioDevice::stats() const {
  impl_->MakeCurrent();
  AudioStats s;
  s.buffers = static_cast<int>(impl_->buffers.size());
  s.voices = static_cast<int>(impl_->voices.size());
  for (const Impl::Voice& v : impl_->voices) {
    ALint state = AL_INITIAL;
    // A voice without a library source keeps AL_INITIAL and so counts as not playing.
    if (v.id) alGetSourcei(v.id, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) ++s.playingVoices;
  }
  s.droppedVoices = impl_->dropped;
  s.errors = impl_->errors;
  return s;
}

bool OpenALAudioDevice::IsVoicePlaying(const AudioSource& source) const {
  const Impl::Voice* v = impl_->Find(source);
  if (!v || !v->id) return false;
  impl_->MakeCurrent();
  ALint state = AL_INITIAL;
  alGetSourcei(v->id, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float OpenALAudioDevice::VoiceTime(const AudioSource& source) const {
  const Impl::Voice* v = impl_->Find(source);
  if (!v || !v->id) return -1.0f;
  impl_->MakeCurrent();
  ALfloat seconds = 0.0f;
  alGetSourcef(v->id, AL_SEC_OFFSET, &seconds);
  return seconds;
}

float OpenALAudioDevice::VoicePan(const AudioSource& source) const {
  const Impl::Voice* v = impl_->Find(source);
  if (!v || !v->id) return 0.0f;
  impl_->MakeCurrent();
  ALfloat listener[3], orientation[6], voice[3];
  alGetListenerfv(AL_POSITION, listener);
  alGetListenerfv(AL_ORIENTATION, orientation);
  alGetSourcefv(v->id, AL_POSITION, voice);
  glm::vec3 at(orientation[0], orientation[1], orientation[2]), up(orientation[3], orientation[4], orientation[5]);
  glm::vec3 toVoice = glm::vec3(voice[0], voice[1], voice[2]) - glm::vec3(listener[0], listener[1], listener[2]);
  // A zero vector has no direction, and normalizing it would divide by zero.
  if (glm::length(toVoice) <= 0.0f) return 0.0f;
  // The library's right-handed frame: right = at × up.
  return glm::dot(glm::normalize(toVoice), glm::normalize(glm::cross(at, up)));
}

float OpenALAudioDevice::VoiceGain(const AudioSource& source) const {
  const Impl::Voice* v = impl_->Find(source);
  if (!v || !v->id) return -1.0f;
  impl_->MakeCurrent();
  ALfloat gain = 0.0f;
  alGetSourcef(v->id, AL_GAIN, &gain);
  return gain;
}

void OpenALAudioDevice::ApplyGains() {
  impl_->MakeCurrent();
  // Touches gain alone; place and timing wait for the next Render. So does a change to
  // masterVolume, a plain field, unless a group volume is set first.
  for (const Impl::Voice& v : impl_->voices)
    if (const AudioSource* source = v.source.get(); source && v.id) alSourcef(v.id, AL_GAIN, GainOf(*source));
}

}  // namespace platform
