/*
 * Runs the game in an SDL2 window: key events become PC keyboard bytes, the CGA video memory
 * becomes a scaled 4:3 picture, and timer ticks are run against a clock. Poll and Yield both take
 * in events and then go through Service, which runs the ticks due, feeds scripted keys and throws
 * CloseRequest once a close was asked for. In live play the clock is real time and keys are
 * delivered as their events are handled. With exact_ set the clock is virtualNow_, moved by fixed
 * steps and jumps to the next tick, and keys wait in heldKeys_ until a tick has run.
 */
#include "platform/sdl/sdl_platform.h"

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

#include "platform/host/input_script.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/host/tick_actions.h"
#include "platform/host/us_keyboard.h"
#include "util/cga_picture.h"

namespace jex::sdl {

namespace {

constexpr uint64_t kEventPollMicros = 1000;
constexpr uint64_t kPresentMicros = 16000;
// Keeping time tick by tick, the game's clock may fall behind the real one
// when the game is slow; beyond this it starts again from now rather than
// racing to catch up.
constexpr uint64_t kMaxLagMicros = 100000;
// The headless host's step of its clock at every poll, kept tick by tick.
constexpr uint64_t kExactPollStepMicros = 20;

class SdlPlatform : public platform::Platform {
public:
    explicit SdlPlatform(const host::HostOptions& options);
    ~SdlPlatform() override;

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
    void HandleEvent(const SDL_Event& e);
    void FlushPendingKey();
    void DeliverCode(uint8_t code, bool release, std::optional<platform::BiosKeystroke> keystroke);
    void Service(uint64_t now);
    void ToggleFullScreen();
    void SaveScreenshot();
    void PresentIfChanged(bool force);
    uint64_t RealMicros() const;
    void YieldTickExact();
    void HoldKey(uint8_t code, bool down);

    host::HostOptions options_;
    std::chrono::steady_clock::time_point start_;
    // Recording or playing a demo, the clock is the headless host's
    // virtual one, paced to real time, and the player's keys reach the game
    // only as a tick begins, as a script's do: so the run is the one the
    // headless host plays from the demo.
    bool exact_ = false;
    // Virtual moment t is due at real moment t + realOffset_, both in microseconds; the offset
    // grows when the game has fallen too far behind.
    uint64_t virtualNow_ = 0;
    uint64_t realOffset_ = 0;
    // Key changes since the last tick, in order of arrival; Service stamps them with the tick and
    // empties the list.
    std::vector<host::ScriptEvent> heldKeys_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;  // 320 × 200, nearest
    SDL_Texture* scaled_ = nullptr;   // integer-scaled, then stretched to 4:3
    int scaledFactor_ = 0;
    // A copy of the video memory as last drawn, compared with the live one to skip needless
    // drawing; it means nothing until everShown_ is set.
    platform::VideoMemory shown_{};
    bool everShown_ = false;
    bool dirty_ = true;
    // This and lastPresent_ are real microseconds even when exact_ is set, since they pace the
    // window and not the game. The two counts after them are taken as a yield ends, so the next
    // yield can tell whether anything happened in between.
    uint64_t lastEvents_ = 0;
    uint64_t lastPresent_ = 0;
    uint64_t lastTicks_ = 0;
    uint64_t lastKeyBytes_ = 0;
    bool closeRequested_ = false;
    // A key that types a character waits for its text event, so that the
    // BIOS keystroke carries the character of the player's layout.
    std::optional<uint8_t> pendingCode_;
    bool pendingShift_ = false;
    int shotNumber_ = 0;
    std::optional<host::InputScript> script_;
    host::TickActions actions_;
    SdlSpeaker speaker_;
    SDL_GameController* controller_ = nullptr;
};

SdlPlatform::SdlPlatform(const host::HostOptions& options)
    : options_(options), start_(std::chrono::steady_clock::now()), exact_(options.TickExact()),
      actions_(options) {
    if (!options_.InputFile().empty()) {
        script_ = host::InputScript::Load(options_.InputFile());
    } else if (exact_) {
        script_.emplace();  // the player's keys go through it
    }
    if (script_) host::RecordDeliveries(*script_);
    // A failure here costs no more than the stick: SDL_NumJoysticks then gives no positive count
    // and the loop is skipped. The first device that opens as a controller is kept.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
    if (!options_.NoSound && options_.Volume > 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            speaker_.Open(options_.Volume);
        } else {
            platform::ConsoleLine(std::string("no audio device (") + SDL_GetError() +
                                  "): the game plays silently");
        }
    }
    // Comes last, so that the time spent opening devices above does not count as ticks already
    // due.
    platform::ResetPit(NowMicros());
}

SdlPlatform::~SdlPlatform() {
    // Must come before SDL_Quit: the fade needs a running device, and the member's own destructor
    // runs only after this body, where its second Close finds the speaker shut and returns.
    speaker_.Close();
    if (controller_) SDL_GameControllerClose(controller_);
    CloseDisplay();
    SDL_Quit();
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
        // Takes the largest scale up to 3 that fits in nine tenths of the desktop. On 1024 × 768
        // the limits are 921 and 691: 960 × 720 is too large, 640 × 480 fits, so the scale is 2.
        // It never goes below 1.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            while (scale > 1 && (320 * scale > mode.w * 9 / 10 || 240 * scale > mode.h * 9 / 10)) --scale;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Jex`s Vorz", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                               240 * scale, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 240);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, util::kCgaWidth,
                                 util::kCgaHeight);
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    // Without text input on, no SDL_TEXTINPUT would arrive and pending keys would all fall back to
    // the US layout.
    SDL_StartTextInput();
    dirty_ = true;
    everShown_ = false;
    PresentIfChanged(true);
}

// Textures go before their renderer, because destroying a renderer frees its textures too.
// Clearing the pointers makes a second call harmless and lets OpenDisplay start again; the zero
// factor makes the next present build scaled_ for the new renderer.
void SdlPlatform::CloseDisplay() {
    if (scaled_) SDL_DestroyTexture(scaled_);
    if (picture_) SDL_DestroyTexture(picture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    scaled_ = picture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    scaledFactor_ = 0;
}

// Draws when forced, when the window asked for it through dirty_, or when video memory differs
// from the last copy. An unchanged picture returns without moving lastPresent_, so Poll goes on
// comparing at each call until there is something to draw.
void SdlPlatform::PresentIfChanged(bool force) {
    if (!renderer_) return;
    if (!force && everShown_ && shown_ == platform::Video() && !dirty_) return;
    shown_ = platform::Video();
    everShown_ = true;
    dirty_ = false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) == 0) {
        static constexpr std::array<uint32_t, 4> kArgb{0xFF000000, 0xFF00AAAA, 0xFFAA00AA, 0xFFAAAAAA};
        // The converter writes its rows without gaps, so it may write straight into the texture
        // only if the texture's rows have none either. Otherwise the picture is made in a buffer
        // and copied row by row to each pitch offset.
        if (pitch == util::kCgaWidth * 4) {
            util::CgaPictureToPixels(shown_.data(), kArgb, static_cast<uint32_t*>(pixels));
        } else {
            std::vector<uint32_t> buffer(util::kCgaWidth * util::kCgaHeight);
            util::CgaPictureToPixels(shown_.data(), kArgb, buffer.data());
            for (int y = 0; y < util::kCgaHeight; ++y)
                std::memcpy(static_cast<uint8_t*>(pixels) + y * pitch, &buffer[y * util::kCgaWidth],
                            util::kCgaWidth * 4);
        }
        SDL_UnlockTexture(picture_);
    }
    int w = 0, h = 0;
    // Asks for the size in real pixels, which on a high-DPI screen is larger than the window size
    // SDL reports.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The CRT's 4:3: 320 × 200 shown as 320 × 240, at a whole multiple when
    // the window allows one.
    int k = std::min(w / 320, h / 240);
    SDL_Rect dest;
    // A 1000 × 700 output gives k = min(3, 2) = 2: a 640 × 480 picture at (180, 110), with black
    // around it. Below 320 × 240 k is 0 and the picture shrinks to fit: 300 × 200 gives dw = 266
    // and a height of 199.
    if (k >= 1) {
        dest = {(w - 320 * k) / 2, (h - 240 * k) / 2, 320 * k, 240 * k};
    } else {
        int dw = std::min(w, h * 4 / 3);
        dest = {(w - dw) / 2, (h - dw * 3 / 4) / 2, dw, dw * 3 / 4};
    }
    int factor = std::max(1, k);
    // The intermediate texture depends on the whole factor alone, so resizing within one multiple
    // keeps it. If it cannot be made, the picture is stretched straight to dest below.
    if (factor != scaledFactor_) {
        if (scaled_) SDL_DestroyTexture(scaled_);
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    util::kCgaWidth * factor, util::kCgaHeight * factor);
        if (scaled_) SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
        scaledFactor_ = factor;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (scaled_) {
        // Pixels are first made square-multiple with nearest scaling, then
        // the height is stretched by 1.2 smoothly, so lines keep one height.
        SDL_SetRenderTarget(renderer_, scaled_);
        SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, scaled_, nullptr, &dest);
    } else {
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, picture_, nullptr, &dest);
    }
    SDL_RenderPresent(renderer_);
    lastPresent_ = RealMicros();
}

void SdlPlatform::Present() { PresentIfChanged(false); }

// Codes from 128 up stand for keys with an E0 prefix. Releasing code 200 sends E0, then 72 with
// the top bit set, C8. The BIOS keystroke goes with the last byte, so one key press gives at most
// one character.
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
    DeliverCode(code, false, host::UsKeystroke(code, pendingShift_, false));
}

void SdlPlatform::ToggleFullScreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dirty_ = true;
}

void SdlPlatform::SaveScreenshot() {
    // Opening for reading tests whether a name is taken, so no earlier picture is overwritten.
    // shotNumber_ keeps counting between calls, so names already tried are not tried again; after
    // 1000 taken names in one call it gives up quietly.
    for (int tries = 0; tries < 1000; ++tries) {
        char name[64];
        std::snprintf(name, sizeof name, "jexvorz-%03d.png", ++shotNumber_);
        if (std::FILE* f = std::fopen(name, "rb")) {
            std::fclose(f);
            continue;
        }
        if (host::WriteScreenshot(name)) platform::ConsoleLine(std::string("screenshot ") + name);
        return;
    }
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            dirty_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // No real factor is 0, so the next present is bound to make scaled_ anew.
            scaledFactor_ = 0;
            dirty_ = true;
            break;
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
            // Branches off before any keystroke is worked out: here the script makes the bytes,
            // and pendingCode_ stays empty, so the text events that follow are ignored.
            if (exact_) {
                HoldKey(code, down);
                break;
            }
            // The earlier key must go out first, or its press could arrive after this key, or even
            // after its own release.
            FlushPendingKey();
            if (!down) {
                DeliverCode(code, true, std::nullopt);
                break;
            }
            bool shift = (mod & KMOD_SHIFT) != 0;
            bool ctrl = (mod & KMOD_CTRL) != 0;
            bool alt = (mod & KMOD_ALT) != 0;
            auto us = host::UsKeystroke(code, shift, ctrl);
            // A key that would type a printable character on a US keyboard waits for its text;
            // Enter, with character 13, goes at once. Ctrl and Alt combinations do not wait, as
            // they may bring no text. Keypad codes 71 to 83 wait too, since NumLock decides
            // whether they type.
            bool types = us && us->Char >= 32 && us->Char < 127 && !ctrl && !alt;
            bool keypad = code >= 71 && code <= 83;
            if (types || keypad) {
                pendingCode_ = code;
                pendingShift_ = shift;
            } else if (alt && us) {
                // The BIOS reports Alt with a key as character 0 and the scan code, so Alt with
                // code 45 gives {0, 45}.
                DeliverCode(code, false, platform::BiosKeystroke{0, code});
            } else {
                DeliverCode(code, false, us);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            // The first byte of UTF-8 text is enough to tell ASCII from the rest: é starts with
            // 195, so its key is sent without a keystroke. The unsigned type keeps such bytes from
            // turning negative. If code 16 brings the text "a", the game gets {97, 16}.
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

// Empties the queue before flushing, so a key's text event already waiting there is used before
// the US fallback.
void SdlPlatform::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    FlushPendingKey();
    lastEvents_ = RealMicros();
}

void SdlPlatform::HoldKey(uint8_t code, bool down) {
    // While a demo plays, its keys steer; the player's come back after them.
    if (!options_.PlayFile.empty() && script_ && !script_->Empty()) return;
    // The script's own keystrokes (a US keyboard's) rather than the layout's
    // text, so that the demo gives the game the very same bytes.
    heldKeys_.push_back({0, down ? host::ScriptEvent::Type::Down : host::ScriptEvent::Type::Up, code, 0});
}

// Order matters here: the timer runs first so the tick count is current, held keys are stamped
// with that count, and Feed follows so it sees them in the same call. Without a new tick the keys
// stay held.
void SdlPlatform::Service(uint64_t now) {
    int ran = platform::ServiceTimer(now);
    if (exact_ && ran > 0) {
        for (host::ScriptEvent& k : heldKeys_) {
            k.Tick = platform::TicksSinceStart();
            script_->Push(k);
        }
        heldKeys_.clear();
    }
    if (script_) script_->Feed(platform::TicksSinceStart());
    if (actions_.ExitDue(platform::TicksSinceStart())) {
        // Due actions run now because the throw below keeps the yield from reaching its own call
        // for them.
        actions_.RunDue(platform::TicksSinceStart());
        closeRequested_ = true;
    }
    // A close is thrown from here and not from the event handler, so events are handled whole
    // first. The flag is cleared before the throw, or the next Service after the catch would throw
    // again.
    if (closeRequested_) {
        closeRequested_ = false;
        throw platform::CloseRequest{};
    }
}

void SdlPlatform::Poll() {
    uint64_t real = RealMicros();
    if (real - lastEvents_ >= kEventPollMicros) PumpEvents();
    if (real - lastPresent_ >= kPresentMicros) PresentIfChanged(false);
    if (exact_) {
        // The clock moves by calls, not by elapsed time: 50 polls make one millisecond, on a fast
        // machine or a slow one, which keeps a run repeatable.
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
    // If a tick or a key byte came since the last yield, the game has work to do and gets control
    // back without waiting.
    bool somethingNew = platform::TicksSinceStart() != lastTicks_ || platform::KeyBytesDelivered() != lastKeyBytes_;
    if (!somethingNew) {
        uint64_t next = platform::NextTickMicros();
        // With the next tick at 1,000,000, no offset and real time at 1,300,000, the offset
        // becomes 200,000. The game is then 100 ms late instead of 300, and forgets the rest.
        if (RealMicros() > next + realOffset_ + kMaxLagMicros)
            realOffset_ = RealMicros() - next - kMaxLagMicros;
        // An event ends the wait early, so the loop waits again until the tick's real moment. Keys
        // that come meanwhile are held and join the script in the Service below. Adding 999 rounds
        // up to whole milliseconds, so a remainder of 1 µs does not spin with a zero timeout.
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
    PumpEvents();
    Service(NowMicros());
    PresentIfChanged(false);
    actions_.RunDue(platform::TicksSinceStart());
    bool somethingNew =
        platform::TicksSinceStart() != lastTicks_ || platform::KeyBytesDelivered() != lastKeyBytes_;
    if (!somethingNew) {
        uint64_t now = NowMicros();
        uint64_t next = platform::NextTickMicros();
        if (next > now) {
            int ms = static_cast<int>((next - now + 999) / 1000);
            SDL_Event e;
            // Waits once at most, so an event can end the yield before the next tick and callers
            // must check their own condition again. PumpEvents then collects the text belonging to
            // a key just pressed.
            if (SDL_WaitEventTimeout(&e, ms)) {
                HandleEvent(e);
                PumpEvents();
            }
        }
        Service(NowMicros());
        PresentIfChanged(false);
    }
    // Counted last, so what this call has already shown the game does not make the next yield skip
    // its wait.
    lastTicks_ = platform::TicksSinceStart();
    lastKeyBytes_ = platform::KeyBytesDelivered();
}

void SdlPlatform::SetSpeaker(uint16_t divisor, uint64_t atMicros) { speaker_.SetTone(divisor, atMicros); }

platform::JoystickReading SdlPlatform::ReadJoystick() {
    platform::JoystickReading r;
    // A demo holds no stick moves: recorded or played, there is no stick.
    if (!controller_ || exact_) return r;
    SDL_GameControllerUpdate();
    // Axis readings with a positive centre, as the game port's counts were.
    auto axis = [this](SDL_GameControllerAxis a) {
        int v = SDL_GameControllerGetAxis(controller_, a);
        // Maps the axis to 100 at full left or up, 1000 at the centre and 1899 at the other end;
        // the product stays well within an int.
        return static_cast<uint16_t>(1000 + v * 900 / 32768);
    };
    r.X = axis(SDL_CONTROLLER_AXIS_LEFTX);
    r.Y = axis(SDL_CONTROLLER_AXIS_LEFTY);
    // The pad overrides the stick sideways, with values near the stick's own ends.
    if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) r.X = 100;
    if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) r.X = 1900;
    // A set bit means a button is up. Holding the first and fourth clears 0x10 and 0x80, leaving
    // 0x60.
    uint8_t port = 0xF0;
    static constexpr SDL_GameControllerButton kButtons[4] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                             SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
    for (int i = 0; i < 4; ++i) {
        if (SDL_GameControllerGetButton(controller_, kButtons[i]))
            port = static_cast<uint8_t>(port & ~(0x10 << i));
    }
    r.PortByte = port;
    return r;
}

uint32_t SdlPlatform::RandomSeed() {
    // A given seed makes a run repeatable; otherwise the time in whole seconds is used, so two
    // starts within one second share a seed.
    if (options_.Seed) return *options_.Seed;
    return static_cast<uint32_t>(std::time(nullptr));
}

}  // namespace

std::unique_ptr<platform::Platform> CreateSdlPlatform(const host::HostOptions& options) {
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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("No display to open a window on (%s)%s", SDL_GetError(), kHowToRunHeadless);
        return nullptr;
    }
    // The name may be null, from which a std::string must not be built.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        // No platform object exists yet whose destructor would shut SDL down, so it is done here.
        SDL_Quit();
        std::printf("No display to open a window on%s", kHowToRunHeadless);
        return nullptr;
    }
    return std::make_unique<SdlPlatform>(options);
}

}  // namespace jex::sdl
