#include "hosts/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/common/idle_nap.h"
#include "hosts/common/input_script.h"
#include "platform/machine.h"
#include "hosts/common/pad_roles.h"
#include "platform/runtime.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/sdl_fullscreen.h"
#include "hosts/sdl/sdl_handles.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/sdl_present.h"
#include "hosts/sdl/sdl_wait.h"
#include "hosts/common/tick_actions.h"
#include "hosts/common/us_keyboard.h"
#include "util/cga_picture.h"

namespace jex::hosts::sdl {

namespace {

constexpr uint64_t kEventPollMicros = 1000;
// While the host waits on the X connection alone, SDL still looks at
// everything else (a controller plugged in, its own queue) this often.
constexpr uint64_t kOtherEventsMicros = 250000;
// Keeping time tick by tick, the game's clock may fall behind the real one
// when the game is slow; beyond this it starts again from now rather than
// racing to catch up.
constexpr uint64_t kMaxLagMicros = 100000;
// The headless host's step of its clock at every poll, kept tick by tick.
constexpr uint64_t kExactPollStepMicros = 20;

class SdlPlatform : public platform::Platform {
public:
    SdlPlatform(SdlLibrary library, const hosts::common::HostOptions& options);

    uint64_t NowMicros() override;
    void Poll() override;
    void Yield() override;
    void SetSpeaker(uint16_t divisor, uint64_t atMicros) override;
    platform::JoystickReading ReadJoystick() override;
    uint32_t RandomSeed() override;
    void OpenDisplay() override;
    void CloseDisplay() override;
    void Present() override;

private:
    void PumpEvents();
    // Looks for events, waiting up to waitMs for some: on the X connection
    // alone where it can, so that nothing else is looked at in vain.
    void LookAtEvents(int waitMs);
    void DrainEvents();
    void HandleEvent(const SDL_Event& e);
    void FlushPendingKey();
    void DeliverCode(uint8_t code, bool release, std::optional<platform::BiosKeystroke> keystroke);
    void Service(uint64_t now);
    void ToggleFullScreen();
    void SaveScreenshot();
    void PresentIfChanged(bool force);
    bool WaitingForPlayer(uint64_t now) const;
    uint64_t RealMicros() const;
    void YieldTickExact();
    void HoldKey(uint8_t code, bool down);

    void OpenController(int deviceIndex);
    void CloseController();
    void FeedScriptedPad(const hosts::common::ScriptEvent& e);

    // The guards come first: members go in the reverse order, so SDL and
    // its subsystems outlive every handle made with them.
    SdlLibrary library_;
    SdlSubsystem controllers_{SDL_INIT_GAMECONTROLLER};
    std::optional<SdlSubsystem> audio_;
    // A controller of SDL's own, driven by the script's pad events.
    VirtualJoystick virtual_;
    ControllerHandle controller_;
    SDL_JoystickID controllerId_ = -1;
    WindowHandle window_;
    SdlPresenter presenter_;
    SdlFullScreen fullScreen_;
    EventWait wait_;
    SdlSpeaker speaker_;

    hosts::common::HostOptions options_;
    std::chrono::steady_clock::time_point start_;
    // Recording or playing a demo, the clock is the headless host's
    // virtual one, paced to real time, and the player's keys reach the game
    // only as a tick begins, as a script's do: so the run is the one the
    // headless host plays from the demo.
    bool exact_ = false;
    uint64_t virtualNow_ = 0;
    uint64_t realOffset_ = 0;
    std::vector<hosts::common::ScriptEvent> heldKeys_;
    uint64_t lastEvents_ = 0;  // when the host last knew every event
    uint64_t lastPumped_ = 0;  // when SDL last looked at everything
    uint64_t lastTicks_ = 0;
    uint64_t lastKeyBytes_ = 0;
    common::IdleNap nap_;  // on the real clock
    bool closeRequested_ = false;
    // A key that types a character waits for its text event, so that the
    // BIOS keystroke carries the character of the player's layout.
    std::optional<uint8_t> pendingCode_;
    bool pendingShift_ = false;
    int shotNumber_ = 0;
    std::optional<hosts::common::InputScript> script_;
    hosts::common::TickActions actions_;
    hosts::common::PadRoles pad_;
};

SdlPlatform::SdlPlatform(SdlLibrary library, const hosts::common::HostOptions& options)
    : library_(std::move(library)),
      options_(options),
      start_(std::chrono::steady_clock::now()),
      exact_(options.TickExact()),
      actions_(options),
      pad_([this](uint8_t code, bool release, std::optional<platform::BiosKeystroke> keystroke) {
          // Recording or playing, the controller's keys go the way the
          // keyboard's do, so that the demo holds them.
          if (exact_) {
              HoldKey(code, !release);
          } else {
              DeliverCode(code, release, keystroke);
          }
      }) {
    if (!options_.InputFile().empty()) {
        script_ = hosts::common::InputScript::Load(options_.InputFile());
    } else if (exact_) {
        script_.emplace();  // the player's keys go through it
    }
    if (script_) hosts::common::RecordDeliveries(*script_);
    // The host updates the controllers itself when it looks at events; SDL
    // would otherwise wake every millisecond while it waits.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (script_ && script_->HasPadEvents()) {
        // SDL drops a controller's presses while no window has the keyboard
        // (always so under the dummy video driver the tests use).
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "scripted controller";
        virtual_ = VirtualJoystick(desc);
        if (!virtual_.Attached())
            throw std::runtime_error(std::string("cannot make the scripted controller: ") + SDL_GetError());
        script_->SetPadSink([this](const hosts::common::ScriptEvent& e) { FeedScriptedPad(e); });
        OpenController(virtual_.Index());
    }
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) OpenController(i);
    if (!options_.NoSound && options_.Volume > 0) {
        audio_.emplace(SDL_INIT_AUDIO);
        if (audio_->Ok()) {
            speaker_.Open(options_.Volume);
        } else {
            platform::ConsoleLine(std::string("no audio device (") + SDL_GetError() +
                                  "): the game plays silently");
        }
    }
    platform::ResetPit(NowMicros());
}

void SdlPlatform::OpenController(int deviceIndex) {
    if (controller_ || !SDL_IsGameController(deviceIndex)) return;
    controller_.reset(SDL_GameControllerOpen(deviceIndex));
    if (!controller_) return;
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_.get()));
    pad_.SetConnected(true);
}

void SdlPlatform::CloseController() {
    if (!controller_) return;
    controller_.reset();
    controllerId_ = -1;
    pad_.SetConnected(false);
}

void SdlPlatform::FeedScriptedPad(const hosts::common::ScriptEvent& e) {
    SDL_Joystick* joystick = controller_ ? SDL_GameControllerGetJoystick(controller_.get()) : nullptr;
    if (!joystick) return;
    static constexpr SDL_GameControllerButton kButtons[hosts::common::kPadControls] = {
        SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    };
    if (e.Kind == hosts::common::ScriptEvent::Type::PadStick) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, e.StickX);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, e.StickY);
    } else {
        SDL_JoystickSetVirtualButton(
            joystick, kButtons[static_cast<int>(e.Button)],
            e.Kind == hosts::common::ScriptEvent::Type::PadDown ? SDL_PRESSED : SDL_RELEASED);
    }
    // The controller's events come from SDL as from a real one.
    SDL_GameControllerUpdate();
    DrainEvents();
}

uint64_t SdlPlatform::RealMicros() const {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count());
}

uint64_t SdlPlatform::NowMicros() { return exact_ ? virtualNow_ : RealMicros(); }

void SdlPlatform::OpenDisplay() {
    if (window_) return;
    int scale = options_.Scale;
    if (scale == 0) {
        SDL_DisplayMode mode;
        scale = 3;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            while (scale > 1 && (320 * scale > mode.w * 9 / 10 || 240 * scale > mode.h * 9 / 10)) --scale;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_.reset(SDL_CreateWindow("Jex`s Vorz", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                                   240 * scale, flags));
    // The display opens in the middle of the game's start-up: a window it
    // cannot have (an 8-bit screen SDL cannot draw on, say) ends the run the
    // game's way, saying why, rather than as an error nobody catches.
    auto cannot = [](const std::string& what) {
        std::printf("Cannot %s: %s\n", what.c_str(), SDL_GetError());
        throw platform::ProgramHalt{1};
    };
    if (!window_) cannot("open the window");
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);
    if (options_.FullScreen) fullScreen_.Toggle(window_.get());
    if (!presenter_.Open(window_.get(), options_.Scaling, options_.Present)) {
        window_.reset();
        cannot("draw in the window");
    }
    wait_.Attach(window_.get());
    if (std::getenv("JEXVORZ_SHOW_PATH")) std::fprintf(stderr, "presenting: %s\n", presenter_.PathName().c_str());
    SDL_StartTextInput();
    presenter_.Invalidate();
    PresentIfChanged(true);
}

void SdlPlatform::CloseDisplay() {
    wait_.Detach();
    presenter_.Close();
    window_.reset();
}

void SdlPlatform::PresentIfChanged(bool force) {
    if (!window_) return;
    if (force) presenter_.Invalidate();
    if (presenter_.Show(platform::Video())) nap_.Active(RealMicros());
}

bool SdlPlatform::WaitingForPlayer(uint64_t now) const {
    // A controller, a script with events to come and the pad's repeats keep
    // the host counting tick by tick.
    return !controller_ && (!script_ || script_->Empty()) && wait_.Direct() &&
           pad_.NextRepeatMicros() == UINT64_MAX && nap_.Quiet(now);
}

void SdlPlatform::Present() { PresentIfChanged(false); }

void SdlPlatform::DeliverCode(uint8_t code, bool release, std::optional<platform::BiosKeystroke> keystroke) {
    if (code >= 128) {
        platform::DeliverKeyByte(0xE0, std::nullopt);
        code = static_cast<uint8_t>(code - 128);
    }
    platform::DeliverKeyByte(static_cast<uint8_t>(release ? code | 0x80 : code), keystroke);
}

void SdlPlatform::FlushPendingKey() {
    if (!pendingCode_) return;
    uint8_t code = *pendingCode_;
    pendingCode_.reset();
    // No text came for it (a keypad key with NumLock off, a dead key).
    DeliverCode(code, false, hosts::common::UsKeystroke(code, pendingShift_, false));
}

void SdlPlatform::ToggleFullScreen() {
    if (!window_) return;
    fullScreen_.Toggle(window_.get());
    presenter_.Invalidate();
}

void SdlPlatform::SaveScreenshot() {
    for (int tries = 0; tries < 1000; ++tries) {
        char name[64];
        std::snprintf(name, sizeof name, "jexvorz-%03d.png", ++shotNumber_);
        if (std::FILE* f = std::fopen(name, "rb")) {
            std::fclose(f);
            continue;
        }
        if (hosts::common::WriteScreenshot(name)) platform::ConsoleLine(std::string("screenshot ") + name);
        return;
    }
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            presenter_.Invalidate();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: presenter_.ResetTextures(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Scancode sc = e.key.keysym.scancode;
            SDL_Keymod mod = static_cast<SDL_Keymod>(e.key.keysym.mod);
            if (down && sc == SDL_SCANCODE_RETURN && (mod & KMOD_ALT)) {
                if (!e.key.repeat) ToggleFullScreen();
                break;
            }
            if (sc == SDL_SCANCODE_PRINTSCREEN) {
                if (down && !e.key.repeat) SaveScreenshot();
                break;
            }
            uint8_t code = PcKeyCode(sc, options_.EnhancedKeyboard);
            if (code == 0) break;
            if (exact_) {
                HoldKey(code, down);
                break;
            }
            FlushPendingKey();
            if (!down) {
                DeliverCode(code, true, std::nullopt);
                break;
            }
            bool shift = (mod & KMOD_SHIFT) != 0;
            bool ctrl = (mod & KMOD_CTRL) != 0;
            bool alt = (mod & KMOD_ALT) != 0;
            auto us = hosts::common::UsKeystroke(code, shift, ctrl);
            bool types = us && us->Char >= 32 && us->Char < 127 && !ctrl && !alt;
            bool keypad = code >= 71 && code <= 83;
            if (types || keypad) {
                pendingCode_ = code;
                pendingShift_ = shift;
            } else if (alt && us) {
                DeliverCode(code, false, platform::BiosKeystroke{0, code});
            } else {
                DeliverCode(code, false, us);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == controllerId_) CloseController();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (e.cbutton.which != controllerId_) break;
            std::optional<hosts::common::PadControl> control;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: control = hosts::common::PadControl::A; break;
                case SDL_CONTROLLER_BUTTON_B: control = hosts::common::PadControl::B; break;
                case SDL_CONTROLLER_BUTTON_X: control = hosts::common::PadControl::X; break;
                case SDL_CONTROLLER_BUTTON_Y: control = hosts::common::PadControl::Y; break;
                case SDL_CONTROLLER_BUTTON_START: control = hosts::common::PadControl::Start; break;
                case SDL_CONTROLLER_BUTTON_BACK: control = hosts::common::PadControl::Back; break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: control = hosts::common::PadControl::Up; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: control = hosts::common::PadControl::Down; break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: control = hosts::common::PadControl::Left; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: control = hosts::common::PadControl::Right; break;
                default: break;
            }
            if (control) pad_.Button(*control, e.type == SDL_CONTROLLERBUTTONDOWN, NowMicros());
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.which != controllerId_) break;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                pad_.Stick(SDL_GameControllerGetAxis(controller_.get(), SDL_CONTROLLER_AXIS_LEFTX),
                           SDL_GameControllerGetAxis(controller_.get(), SDL_CONTROLLER_AXIS_LEFTY), NowMicros());
            }
            break;
        case SDL_TEXTINPUT: {
            unsigned char c = static_cast<unsigned char>(e.text.text[0]);
            if (pendingCode_) {
                uint8_t code = *pendingCode_;
                pendingCode_.reset();
                // Characters beyond ASCII have no place in the game's text.
                if (c >= 32 && c < 127) {
                    DeliverCode(code, false, platform::BiosKeystroke{c, code});
                } else {
                    DeliverCode(code, false, std::nullopt);
                }
            }
            break;
        }
        default: break;
    }
}

void SdlPlatform::LookAtEvents(int waitMs) {
    if (wait_.Direct() && !controller_) {
        // Nothing came on the connection: nothing to look at, but now and
        // then everything else.
        if (wait_.WaitDirect(waitMs) || RealMicros() - lastPumped_ >= kOtherEventsMicros) {
            PumpEvents();
        } else {
            lastEvents_ = RealMicros();
        }
    } else if (waitMs > 0) {
        // SDL looks at the system's queue while it waits.
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, waitMs)) HandleEvent(e);
        DrainEvents();
    } else {
        PumpEvents();
    }
}

void SdlPlatform::PumpEvents() {
    // One look at the system's queue, then SDL's own queue drained without
    // looking again (SDL_PollEvent would look at the system once per event).
    SDL_PumpEvents();
    SDL_GameControllerUpdate();
    DrainEvents();
    lastPumped_ = lastEvents_;
}

void SdlPlatform::DrainEvents() {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(e);
    FlushPendingKey();
    lastEvents_ = RealMicros();
}

void SdlPlatform::HoldKey(uint8_t code, bool down) {
    // While a demo plays, its keys steer; the player's come back after them.
    if (!options_.PlayFile.empty() && script_ && !script_->Empty()) return;
    // The script's own keystrokes (a US keyboard's) rather than the layout's
    // text, so that the demo gives the game the very same bytes.
    heldKeys_.push_back(
        {0, down ? hosts::common::ScriptEvent::Type::Down : hosts::common::ScriptEvent::Type::Up, code, 0});
}

void SdlPlatform::Service(uint64_t now) {
    int ran = platform::ServiceTimer(now);
    if (exact_ && ran > 0) {
        for (hosts::common::ScriptEvent& k : heldKeys_) {
            k.Tick = platform::TicksSinceStart();
            script_->Push(k);
        }
        heldKeys_.clear();
    }
    pad_.Tick(now);
    if (script_) script_->Feed(platform::TicksSinceStart());
    if (actions_.ExitDue(platform::TicksSinceStart())) {
        actions_.RunDue(platform::TicksSinceStart());
        closeRequested_ = true;
    }
    if (closeRequested_) {
        closeRequested_ = false;
        throw platform::CloseRequest{};
    }
}

void SdlPlatform::Poll() {
    uint64_t real = RealMicros();
    // Never presents: a picture is shown whole, when the game waits.
    if (real - lastEvents_ >= kEventPollMicros) LookAtEvents(0);
    if (exact_) {
        virtualNow_ += kExactPollStepMicros;
        Service(virtualNow_);
    } else {
        Service(real);
    }
}

void SdlPlatform::YieldTickExact() {
    // The headless host's yield, step for step, waiting for real time to
    // reach the next tick before moving the clock to it.
    PumpEvents();
    Service(virtualNow_);
    bool somethingNew =
        platform::TicksSinceStart() != lastTicks_ || platform::KeyBytesDelivered() != lastKeyBytes_;
    if (!somethingNew) {
        uint64_t next = platform::NextTickMicros();
        if (RealMicros() > next + realOffset_ + kMaxLagMicros) realOffset_ = RealMicros() - next - kMaxLagMicros;
        for (uint64_t real = RealMicros(); real < next + realOffset_; real = RealMicros()) {
            int ms = static_cast<int>((next + realOffset_ - real + 999) / 1000);
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, ms)) HandleEvent(e);
        }
        if (next > virtualNow_) virtualNow_ = next;
        Service(virtualNow_);
    }
    PresentIfChanged(false);
    lastTicks_ = platform::TicksSinceStart();
    lastKeyBytes_ = platform::KeyBytesDelivered();
    actions_.AtYield(platform::TicksSinceStart());
}

void SdlPlatform::Yield() {
    if (exact_) {
        YieldTickExact();
        return;
    }
    uint64_t now = RealMicros();
    if (now - lastEvents_ >= kEventPollMicros) LookAtEvents(0);
    Service(now);
    PresentIfChanged(false);
    actions_.RunDue(platform::TicksSinceStart());
    bool somethingNew =
        platform::TicksSinceStart() != lastTicks_ || platform::KeyBytesDelivered() != lastKeyBytes_;
    if (platform::KeyBytesDelivered() != lastKeyBytes_) nap_.Active(RealMicros());
    if (!somethingNew) {
        speaker_.Idle();
        now = NowMicros();
        uint64_t next = std::min(platform::NextTickMicros(), pad_.NextRepeatMicros());
        if (WaitingForPlayer(RealMicros())) next = common::IdleNap::Until(now, next);
        if (next > now) {
            LookAtEvents(static_cast<int>((next - now + 999) / 1000));
        }
        Service(NowMicros());
        PresentIfChanged(false);
    }
    lastTicks_ = platform::TicksSinceStart();
    lastKeyBytes_ = platform::KeyBytesDelivered();
}

void SdlPlatform::SetSpeaker(uint16_t divisor, uint64_t atMicros) {
    nap_.Active(RealMicros());
    speaker_.SetTone(divisor, atMicros);
}

platform::JoystickReading SdlPlatform::ReadJoystick() {
    // A demo holds no stick moves: recorded or played, there is no stick.
    if (exact_) return {};
    return pad_.Reading();
}

uint32_t SdlPlatform::RandomSeed() {
    if (options_.Seed) return *options_.Seed;
    return static_cast<uint32_t>(std::time(nullptr));
}

}  // namespace

std::unique_ptr<platform::Platform> CreateSdlPlatform(const hosts::common::HostOptions& options) {
    constexpr const char* kHowToRunHeadless = "; run with --headless to play without a window (see README.md).\n";
    // SDL falls back to drawing off screen when there is no display; a player
    // would see nothing, so say so unless that driver was asked for.
    bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
#if defined(__linux__)
    if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::printf("No display to open a window on (DISPLAY is not set)%s", kHowToRunHeadless);
        return nullptr;
    }
#endif
    SdlLibrary library(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!library.Ok()) {
        std::printf("No display to open a window on (%s)%s", SDL_GetError(), kHowToRunHeadless);
        return nullptr;
    }
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        std::printf("No display to open a window on%s", kHowToRunHeadless);
        return nullptr;
    }
    return std::make_unique<SdlPlatform>(std::move(library), options);
}

}  // namespace jex::hosts::sdl
