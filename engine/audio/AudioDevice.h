#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioDeviceConfig {
    /// SDL's audio driver to ask for ("dummy", "pulseaudio", ...); empty: SDL's own choice, which
    /// honours SDL_AUDIODRIVER. When the chosen driver cannot open, the dummy driver is tried.
    std::string driver;
    /// Output rate in Hz; clips of other rates are converted when they load.
    int frequency = 44100;
};

/// The process's sound output over SDL_mixer, which is process-wide state: at most one device is
/// open at a time, and it is reachable as `AudioDevice::Current()` while it lives.
/// When no device can be opened at all, the failure is logged once and the device stays closed:
/// clips still load (for their length) and sources keep their state, but nothing is heard.
/// Main thread only.
class AudioDevice {
public:
    /// Never null. A second device while one lives is returned closed, after an error line.
    [[nodiscard]] static std::unique_ptr<AudioDevice> Open(const AudioDeviceConfig& config = {});
    /// The live device, or null when there is none.
    [[nodiscard]] static AudioDevice* Current();

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// True when the mixer runs (a real or the dummy driver); false: silent.
    [[nodiscard]] bool IsOpen() const { return _open; }
    /// SDL's name of the driver in use; empty when closed.
    [[nodiscard]] const std::string& DriverName() const { return _driverName; }
    /// Output rate in Hz, sample format bytes and channel count of the open mixer; 0 when closed.
    [[nodiscard]] int Frequency() const { return _frequency; }
    [[nodiscard]] int Channels() const { return _channels; }
    [[nodiscard]] int BytesPerSample() const { return _bytesPerSample; }

    /// A mixer channel for `owner` (a nonzero id), taken from those that nobody holds or whose
    /// sound has ended; grows the channel count when all are busy. -1 when closed.
    [[nodiscard]] int AcquireChannel(std::uint64_t owner);
    /// True while `owner` still holds `channel`.
    [[nodiscard]] bool Owns(int channel, std::uint64_t owner) const;
    /// Halts `channel` if `owner` still holds it and gives it back.
    void ReleaseChannel(int channel, std::uint64_t owner);
    /// Mixer channels allocated so far.
    [[nodiscard]] int ChannelCount() const { return static_cast<int>(_owners.size()); }

    /// A fresh owner id for a source; never 0.
    [[nodiscard]] static std::uint64_t NextOwnerId();

private:
    AudioDevice() = default;
    bool TryOpen(const AudioDeviceConfig& config, const std::string& driver);

    bool _open = false;
    bool _ownsSdlAudio = false;
    std::string _driverName;
    int _frequency = 0;
    int _channels = 0;
    int _bytesPerSample = 0;
    std::vector<std::uint64_t> _owners;
};

}  // namespace engine
