// SDL's handles, each held by a guard that gives it back when the guard
// goes: no destroy call to forget on an early return or an exception.
#pragma once

#include <SDL.h>

#include <memory>
#include <utility>

namespace jex::hosts::sdl {

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct ControllerDeleter {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;
using ControllerHandle = std::unique_ptr<SDL_GameController, ControllerDeleter>;

// SDL itself (SDL_Init), shut down with everything in it when the guard goes.
class SdlLibrary {
public:
    explicit SdlLibrary(Uint32 subsystems) : ok_(SDL_Init(subsystems) == 0) {}
    ~SdlLibrary() {
        if (ok_) SDL_Quit();
    }
    SdlLibrary(SdlLibrary&& other) noexcept : ok_(std::exchange(other.ok_, false)) {}
    SdlLibrary& operator=(SdlLibrary&&) = delete;
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_;
};

// One of SDL's subsystems, started for as long as the guard lives.
class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 subsystem) : subsystem_(subsystem), ok_(SDL_InitSubSystem(subsystem) == 0) {}
    ~SdlSubsystem() {
        if (ok_) SDL_QuitSubSystem(subsystem_);
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    bool Ok() const { return ok_; }

private:
    Uint32 subsystem_;
    bool ok_;
};

// An open audio device, closed when the guard goes or is reset.
class AudioDevice {
public:
    AudioDevice() = default;
    explicit AudioDevice(SDL_AudioDeviceID id) : id_(id) {}
    ~AudioDevice() { Reset(); }
    AudioDevice(AudioDevice&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    AudioDevice& operator=(AudioDevice&& other) noexcept {
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    SDL_AudioDeviceID Get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        if (id_) SDL_CloseAudioDevice(id_);
        id_ = 0;
    }

private:
    SDL_AudioDeviceID id_ = 0;
};

// The device's lock (its callback does not run) while the guard lives; a
// closed device needs none.
class AudioLock {
public:
    explicit AudioLock(const AudioDevice& device) : id_(device.Get()) {
        if (id_) SDL_LockAudioDevice(id_);
    }
    ~AudioLock() {
        if (id_) SDL_UnlockAudioDevice(id_);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID id_;
};

// A controller of SDL's own (for scripted runs), taken away when the guard goes.
class VirtualJoystick {
public:
    VirtualJoystick() = default;
    explicit VirtualJoystick(const SDL_VirtualJoystickDesc& desc) : index_(SDL_JoystickAttachVirtualEx(&desc)) {}
    ~VirtualJoystick() {
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    VirtualJoystick(VirtualJoystick&& other) noexcept : index_(std::exchange(other.index_, -1)) {}
    VirtualJoystick& operator=(VirtualJoystick&& other) noexcept {
        std::swap(index_, other.index_);
        return *this;
    }
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    int Index() const { return index_; }
    bool Attached() const { return index_ >= 0; }

private:
    int index_ = -1;
};

}  // namespace jex::hosts::sdl
