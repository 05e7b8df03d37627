// The page runs the game on its one thread. Asyncify lets a wait of the game
// (Yield) unwind to the browser and come back when its nap is over, so the
// game's own loops stay as they are, the page stays live, and an idle page
// sleeps from tick to tick. A nap ends early when the player presses a key or
// touches a control, so a menu left alone for a second naps longer than a
// tick, and a hidden page naps until it is shown again, its clock stopped.
// Key, touch and focus events are queued by the page's handlers and reach the
// emulated keyboard at the game's next poll, as the window host's events do.
#include "hosts/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/common/dom_keys.h"
#include "hosts/common/idle_nap.h"
#include "hosts/common/pad_listening.h"
#include "hosts/common/pad_roles.h"
#include "hosts/common/input_script.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "hosts/common/us_keyboard.h"
#include "hosts/web/web_storage.h"
#include "platform/key_codes.h"
#include "hosts/common/callback_speaker.h"
#include "util/cga_picture.h"

// The page's side (web_page_glue.js).
extern "C" {
void jex_page_draw(const uint32_t* pixels, int width, int height);
int jex_page_audio_open();  // the output's sample rate, 0 without one
int jex_page_audio_buffer_frames();
// 1 when the output renders the speaker itself (the page's audio worklet),
// which then takes every change through jex_page_speaker.
int jex_page_audio_renders();
void jex_page_speaker(int divisor, double atMs);
void jex_page_audio_wake();
// Hands the page its turn for ms (-1: until the page wakes it); a key or a
// touch on the page ends it sooner.
void jex_page_nap(int ms);
void jex_page_toggle_fullscreen();
void jex_page_game_started();
void jex_page_game_ended(int code);
int jex_page_player_active();  // the player has pressed a key or clicked
void jex_page_wake();          // ends the game's nap soon
}

namespace jex::hosts::web {

namespace {

constexpr uint64_t kEventPollMicros = 1000;
constexpr uint64_t kPresentMicros = 16000;
constexpr int kNapUntilWoken = -1;
// The longest the game may keep the page to itself in a loop that only
// polls (no wait): then it hands the page a turn anyway.
constexpr uint64_t kLongestTurnMicros = 100000;
// The standard gamepad layout's buttons, and the controls they are.
struct PadButton {
    int Index;
    hosts::common::PadControl Control;
};
constexpr std::array<PadButton, hosts::common::kPadControls> kPadButtons{{
    {0, hosts::common::PadControl::A},
    {1, hosts::common::PadControl::B},
    {2, hosts::common::PadControl::X},
    {3, hosts::common::PadControl::Y},
    {8, hosts::common::PadControl::Back},
    {9, hosts::common::PadControl::Start},
    {12, hosts::common::PadControl::Up},
    {13, hosts::common::PadControl::Down},
    {14, hosts::common::PadControl::Left},
    {15, hosts::common::PadControl::Right},
}};
// The page's axes run from -1 to 1; the controller's helper takes SDL's
// range.
constexpr double kStickSwing = 32767;
constexpr uint8_t kExtendedPrefix = 0xE0;
constexpr uint8_t kPrintable = 32;
constexpr uint8_t kDelete = 127;

// The page's touch controls (touch.js numbers them in this order), as the
// keys they press. In play, a control the player may give a key of their own
// presses the key play reads for it under the settings now (with custom keys
// on, the controls screen's; with them off, play reads the fixed keys'
// keystrokes, which are the keys named here). Enter, Esc, Down and Pause are
// never the player's to change, nor the keys of the menus. Where a name is
// typed, the pad's four and Enter and Esc are the game controller's instead,
// which picks letters.
struct TouchButton {
    const char* DomCode;
    std::optional<hosts::common::PadControl> Typing;
    std::optional<platform::BoundControl> Bound;
};
constexpr std::array<TouchButton, 11> kTouchButtons{{
    {"ArrowLeft", hosts::common::PadControl::Left, platform::BoundControl::Left},
    {"ArrowRight", hosts::common::PadControl::Right, platform::BoundControl::Right},
    {"ArrowUp", hosts::common::PadControl::Up, platform::BoundControl::Jump},
    {"ArrowDown", hosts::common::PadControl::Down, std::nullopt},
    {"Space", std::nullopt, platform::BoundControl::Fire},
    {"KeyG", std::nullopt, platform::BoundControl::TossGrenade},
    {"Enter", hosts::common::PadControl::A, std::nullopt},
    {"Escape", hosts::common::PadControl::B, std::nullopt},
    {"KeyN", std::nullopt, platform::BoundControl::SelectWeapon},
    {"KeyH", std::nullopt, platform::BoundControl::UseBottle},
    {"KeyP", std::nullopt, std::nullopt},  // pause
}};

// Canvas pixels are R, G, B, A in memory order: the screen's colours as
// little-endian words, opaque.
constexpr std::array<uint32_t, 4> CanvasPalette() {
    constexpr uint32_t kOpaque = 0xFF000000;
    std::array<uint32_t, 4> abgr{};
    for (std::size_t i = 0; i < abgr.size(); ++i) {
        uint32_t rgb = util::kCgaPalette[i];
        abgr[i] = kOpaque | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    return abgr;
}
constexpr std::array<uint32_t, 4> kCanvasPalette = CanvasPalette();
static_assert(kCanvasPalette[1] == 0xFFAAAA00, "cyan is R 0, G 0xAA, B 0xAA, A 0xFF in memory");

struct KeyEvent {
    uint8_t Code = 0;
    bool Down = false;
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    char Typed = 0;  // the character of the player's layout, 0 when none
};

class WebPlatform : public platform::Platform {
public:
    explicit WebPlatform(const hosts::common::HostOptions& options);
    ~WebPlatform() override;

    uint64_t NowMicros() override;
    void Poll() override;
    void Yield() override;
    void SetSpeaker(uint16_t divisor, uint64_t atMicros) override;
    platform::JoystickReading ReadJoystick() override;
    uint32_t RandomSeed() override;
    void OpenDisplay() override;
    void CloseDisplay() override;
    void Present() override { PresentIfChanged(false); }

    void Touch(int button, bool down);
    void SetVisible(bool visible);
    double ConvertMs() const { return convertMs_; }

    bool Fill(float* out, int count, double nowMs) {
        return speaker_.Fill(out, static_cast<std::size_t>(count), nowMs * 1000 - startMs_ * 1000);
    }
    void RestartAudio() { speaker_.Restart(); }
    void AudioAsleep() { audioAsleep_ = true; }
    bool Started() const { return started_; }
    void PlayerActive();
    void ListenForPadsIfWanted(uint64_t now);

private:
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* e, void* self);
    static EM_BOOL OnPadConnected(int type, const EmscriptenGamepadEvent* e, void* self);
    bool HandleKey(bool down, const EmscriptenKeyboardEvent& e);
    void ReleaseHeldKeys();
    void DeliverEvents();
    void DeliverCode(uint8_t code, bool release, std::optional<platform::BiosKeystroke> keystroke);
    void Service(uint64_t now);
    void Sleep(uint64_t micros);
    void NapWhileHidden();
    bool WaitingForPlayer(uint64_t now) const;
    void PresentIfChanged(bool force);
    void SamplePad(uint64_t now);

    hosts::common::HostOptions options_;
    double startMs_ = 0;
    bool displayOpen_ = false;
    platform::VideoMemory shown_{};
    bool everShown_ = false;
    std::array<uint32_t, util::kCgaWidth * util::kCgaHeight> pixels_{};
    uint64_t lastEvents_ = 0;
    uint64_t lastPresent_ = 0;
    uint64_t lastTurn_ = 0;
    uint64_t lastTicks_ = 0;
    uint64_t lastKeyBytes_ = 0;
    std::deque<KeyEvent> events_;
    std::array<bool, 256> held_{};
    std::optional<hosts::common::InputScript> script_;
    hosts::common::CallbackSpeaker speaker_;
    bool audioAsleep_ = false;
    bool pageRenders_ = false;  // the page's worklet renders the speaker
    bool started_ = false;
    bool hidden_ = false;
    // The last moment the game drew, sounded or was given a key.
    common::IdleNap nap_;
    double convertMs_ = 0;  // spent converting pictures for the canvas
    // Each touch control's way in, fixed at its press: a key, or the
    // controller's name entry.
    std::array<std::optional<uint8_t>, kTouchButtons.size()> touchKeys_{};
    std::array<bool, kTouchButtons.size()> touchTyping_{};
    hosts::common::PadRoles touchPad_{
        [this](uint8_t code, bool release, std::optional<platform::BiosKeystroke> keystroke) {
            DeliverCode(code, release, keystroke);
        }};
    // Pads are read once one has shown itself, which browsers let a pad
    // do at its first press while the page listens (pad_listening.h).
    hosts::common::PadListening padListening_;
    bool listeningForPads_ = false;
    hosts::common::PadRoles pad_{
        [this](uint8_t code, bool release, std::optional<platform::BiosKeystroke> keystroke) {
            DeliverCode(code, release, keystroke);
        }};
    std::array<bool, hosts::common::kPadControls> padHeld_{};
};

WebPlatform* g_page = nullptr;
void (*g_pageHiddenStep)() = nullptr;

WebPlatform::WebPlatform(const hosts::common::HostOptions& options)
    : options_(options), startMs_(emscripten_get_now()) {
    if (!options_.ScriptFile.empty()) script_ = hosts::common::InputScript::Load(options_.ScriptFile);
    if (!options_.NoSound && options_.Volume > 0) {
        int rate = jex_page_audio_open();
        if (rate > 0) {
            pageRenders_ = jex_page_audio_renders() != 0;
            if (!pageRenders_) speaker_.Open(rate, jex_page_audio_buffer_frames(), options_.Volume);
        } else {
            platform::ConsoleLine("no Web Audio in this browser: the game plays silently");
        }
    }
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPlatform::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPlatform::OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPlatform::OnBlur);
    if (jex_page_player_active()) PlayerActive();
    platform::ResetPit(NowMicros());
    g_page = this;
}

WebPlatform::~WebPlatform() {
    g_page = nullptr;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    if (listeningForPads_) emscripten_set_gamepadconnected_callback(nullptr, true, nullptr);
}

void WebPlatform::ListenForPadsIfWanted(uint64_t now) {
    bool wanted = padListening_.Wanted(now);
    if (wanted == listeningForPads_) return;
    listeningForPads_ = wanted;
    emscripten_set_gamepadconnected_callback(wanted ? this : nullptr, true,
                                             wanted ? &WebPlatform::OnPadConnected : nullptr);
}

void WebPlatform::PlayerActive() {
    uint64_t now = NowMicros();
    padListening_.PlayerInput(now);
    ListenForPadsIfWanted(now);
}

uint64_t WebPlatform::NowMicros() {
    double ms = emscripten_get_now() - startMs_;
    return ms <= 0 ? 0 : static_cast<uint64_t>(ms * 1000);
}

EM_BOOL WebPlatform::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    return static_cast<WebPlatform*>(self)->HandleKey(type == EMSCRIPTEN_EVENT_KEYDOWN, *e);
}

EM_BOOL WebPlatform::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    // Keys held when the page loses the keyboard never send their release.
    static_cast<WebPlatform*>(self)->ReleaseHeldKeys();
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnPadConnected(int, const EmscriptenGamepadEvent*, void* self) {
    auto* page = static_cast<WebPlatform*>(self);
    page->padListening_.PadSeen();
    // A nap begun before may outlast the press that showed the pad.
    jex_page_wake();
    return EM_FALSE;
}

bool WebPlatform::HandleKey(bool down, const EmscriptenKeyboardEvent& e) {
    std::string_view code(e.code);
    if (down && e.altKey && (code == "Enter" || code == "NumpadEnter")) {
        if (!e.repeat) jex_page_toggle_fullscreen();
        return true;
    }
    uint8_t pc = hosts::common::PcKeyCodeForDomCode(code, options_.EnhancedKeyboard);
    if (pc == 0) return false;
    KeyEvent k;
    k.Code = pc;
    k.Down = down;
    k.Shift = e.shiftKey;
    k.Ctrl = e.ctrlKey;
    k.Alt = e.altKey;
    std::string_view key(e.key);
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= kPrintable &&
        static_cast<unsigned char>(key[0]) < kDelete)
        k.Typed = key[0];
    events_.push_back(k);
    // The browser keeps its own shortcuts (reload, full screen, developer
    // tools, and what Ctrl or the system key start); every other key the
    // game reads stays away from the page, so arrows and Space never scroll.
    bool browsers =
        code == "F5" || code == "F11" || code == "F12" || e.metaKey ||
        (e.ctrlKey && pc != platform::kScanCtrl && pc != platform::kScanCtrl + platform::kScanExtended);
    return !browsers;
}

void WebPlatform::ReleaseHeldKeys() {
    for (int code = 1; code < 256; ++code) {
        if (!held_[code]) continue;
        KeyEvent k;
        k.Code = static_cast<uint8_t>(code);
        events_.push_back(k);
    }
}

void WebPlatform::DeliverCode(uint8_t code, bool release, std::optional<platform::BiosKeystroke> keystroke) {
    if (held_[code] == release) {
        held_[code] = !release;
        padListening_.KeysHeld(std::any_of(held_.begin(), held_.end(), [](bool h) { return h; }), NowMicros());
    }
    if (code >= platform::kScanExtended) {
        platform::DeliverKeyByte(kExtendedPrefix, std::nullopt);
        code = static_cast<uint8_t>(code - platform::kScanExtended);
    }
    platform::DeliverKeyByte(static_cast<uint8_t>(release ? code | platform::kScanReleased : code), keystroke);
}

void WebPlatform::DeliverEvents() {
    while (!events_.empty()) {
        KeyEvent k = events_.front();
        events_.pop_front();
        if (!k.Down) {
            if (held_[k.Code]) DeliverCode(k.Code, true, std::nullopt);
            continue;
        }
        auto us = hosts::common::UsKeystroke(k.Code, k.Shift, k.Ctrl);
        if (k.Typed && !k.Ctrl && !k.Alt) {
            // The character of the player's layout, as the window host's text
            // events give it (the keypad gives one only with NumLock on).
            DeliverCode(k.Code, false, platform::BiosKeystroke{static_cast<uint8_t>(k.Typed), k.Code});
        } else if (k.Alt && us) {
            DeliverCode(k.Code, false, platform::BiosKeystroke{0, k.Code});
        } else {
            DeliverCode(k.Code, false, us);
        }
    }
    lastEvents_ = NowMicros();
}

void WebPlatform::Service(uint64_t now) {
    touchPad_.Tick(now);
    platform::ServiceTimer(now);
    if (script_) script_->Feed(platform::TicksSinceStart());
}

void WebPlatform::Sleep(uint64_t micros) {
    // Hands the page its turn: its events, its drawing, its audio callbacks.
    jex_page_nap(static_cast<int>((micros + 999) / 1000));
    lastTurn_ = NowMicros();
    if (hidden_) NapWhileHidden();
}

void WebPlatform::NapWhileHidden() {
    // No frames, no sound, no timers: the page wakes the game when it is
    // shown, and the time it was hidden never happened for the game.
    double hiddenAt = emscripten_get_now();
    while (hidden_) jex_page_nap(kNapUntilWoken);
    startMs_ += emscripten_get_now() - hiddenAt;
    lastTurn_ = lastEvents_ = NowMicros();
    nap_.Active(lastTurn_);
}

void WebPlatform::SetVisible(bool visible) {
    hidden_ = !visible;
    if (hidden_) ReleaseHeldKeys();
}

bool WebPlatform::WaitingForPlayer(uint64_t now) const {
    // A pad, or a held key or touch that repeats, keeps the page counting
    // tick by tick; a key or a touch wakes a nap at once.
    return !padListening_.HasSeenPad() && pad_.NextRepeatMicros() == UINT64_MAX &&
           touchPad_.NextRepeatMicros() == UINT64_MAX && nap_.Quiet(now);
}

void WebPlatform::Touch(int button, bool down) {
    if (button < 0 || button >= static_cast<int>(kTouchButtons.size())) return;
    const TouchButton& b = kTouchButtons[static_cast<std::size_t>(button)];
    std::size_t i = static_cast<std::size_t>(button);
    uint64_t now = NowMicros();
    if (down) {
        if (touchKeys_[i] || touchTyping_[i]) return;
        if (b.Typing && platform::CurrentInputContext() == platform::InputContext::TextEntry) {
            touchTyping_[i] = true;
            touchPad_.Button(*b.Typing, true, now);
            return;
        }
        std::optional<uint8_t> bound;
        if (b.Bound && platform::CurrentInputContext() == platform::InputContext::Play)
            bound = platform::BoundKey(*b.Bound);
        uint8_t pc = bound ? *bound : hosts::common::PcKeyCodeForDomCode(b.DomCode, options_.EnhancedKeyboard);
        if (pc == 0) return;
        touchKeys_[i] = pc;
        KeyEvent k;
        k.Code = pc;
        k.Down = true;
        events_.push_back(k);
        return;
    }
    if (touchTyping_[i]) {
        touchTyping_[i] = false;
        touchPad_.Button(*b.Typing, false, now);
    }
    if (touchKeys_[i]) {
        uint8_t code = *touchKeys_[i];
        touchKeys_[i].reset();
        // Two controls the player gave one key: it is up once both are.
        if (std::find(touchKeys_.begin(), touchKeys_.end(), code) != touchKeys_.end()) return;
        KeyEvent k;
        k.Code = code;
        events_.push_back(k);
    }
}

void WebPlatform::Poll() {
    if (hidden_) NapWhileHidden();
    uint64_t now = NowMicros();
    if (now - lastTurn_ >= kLongestTurnMicros) {
        PresentIfChanged(false);
        Sleep(0);
        now = NowMicros();
    }
    if (now - lastEvents_ >= kEventPollMicros) {
        DeliverEvents();
        SamplePad(now);
    }
    if (now - lastPresent_ >= kPresentMicros) PresentIfChanged(false);
    Service(now);
}

void WebPlatform::Yield() {
    if (hidden_) NapWhileHidden();
    ListenForPadsIfWanted(NowMicros());
    DeliverEvents();
    SamplePad(NowMicros());
    Service(NowMicros());
    PresentIfChanged(false);
    bool somethingNew =
        platform::TicksSinceStart() != lastTicks_ || platform::KeyBytesDelivered() != lastKeyBytes_;
    uint64_t now = NowMicros();
    if (platform::KeyBytesDelivered() != lastKeyBytes_) nap_.Active(now);
    uint64_t next = std::min({platform::NextTickMicros(), pad_.NextRepeatMicros(), touchPad_.NextRepeatMicros()});
    if (!somethingNew && WaitingForPlayer(now)) next = common::IdleNap::Until(now, next);
    if (!somethingNew && next > now) {
        Sleep(next - now);
    } else if (now - lastTurn_ >= kLongestTurnMicros) {
        Sleep(0);
    }
    if (!somethingNew) {
        DeliverEvents();
        SamplePad(NowMicros());
        Service(NowMicros());
        PresentIfChanged(false);
    }
    lastTicks_ = platform::TicksSinceStart();
    lastKeyBytes_ = platform::KeyBytesDelivered();
    if (started_) RunStorageStep();
}

void WebPlatform::OpenDisplay() {
    displayOpen_ = true;
    everShown_ = false;
    PresentIfChanged(true);
    if (!started_) {
        started_ = true;
        jex_page_game_started();
    }
}

void WebPlatform::CloseDisplay() { displayOpen_ = false; }

void WebPlatform::PresentIfChanged(bool force) {
    if (!displayOpen_) return;
    if (!force && everShown_ && shown_ == platform::Video()) return;
    shown_ = platform::Video();
    everShown_ = true;
    double start = emscripten_get_now();
    util::CgaPictureToPixels(shown_.data(), kCanvasPalette, pixels_.data());
    convertMs_ += emscripten_get_now() - start;
    jex_page_draw(pixels_.data(), util::kCgaWidth, util::kCgaHeight);
    lastPresent_ = NowMicros();
    nap_.Active(lastPresent_);
}

void WebPlatform::SetSpeaker(uint16_t divisor, uint64_t atMicros) {
    nap_.Active(NowMicros());
    if (pageRenders_) {
        jex_page_speaker(divisor, startMs_ + static_cast<double>(atMicros) / 1000);
        return;
    }
    if (!speaker_.IsOpen()) return;
    speaker_.SetTone(divisor, atMicros);
    if (divisor != 0 && audioAsleep_) {
        audioAsleep_ = false;
        jex_page_audio_wake();
    }
}

void WebPlatform::SamplePad(uint64_t now) {
    if (!padListening_.HasSeenPad()) return;
    std::optional<EmscriptenGamepadEvent> found;
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        int count = emscripten_get_num_gamepads();
        for (int i = 0; i < count && !found; ++i) {
            EmscriptenGamepadEvent pad;
            if (emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected) found = pad;
        }
    }
    // The first pad there is; the page gives no events for its buttons, so
    // what changed since the last look is handed on as the window host
    // hands on a controller's events.
    pad_.SetConnected(found.has_value());
    if (!found) {
        padHeld_ = {};
        return;
    }
    const EmscriptenGamepadEvent& pad = *found;
    for (std::size_t i = 0; i < kPadButtons.size(); ++i) {
        int index = kPadButtons[i].Index;
        bool down = index < pad.numButtons && pad.digitalButton[index];
        if (down == padHeld_[i]) continue;
        padHeld_[i] = down;
        pad_.Button(kPadButtons[i].Control, down, now);
    }
    auto axis = [&pad](int a) {
        double v = a < pad.numAxes ? std::clamp(pad.axis[a], -1.0, 1.0) : 0.0;
        return static_cast<int16_t>(v * kStickSwing);
    };
    pad_.Stick(axis(0), axis(1), now);
    pad_.Tick(now);
}

platform::JoystickReading WebPlatform::ReadJoystick() {
    SamplePad(NowMicros());
    return pad_.Reading();
}

uint32_t WebPlatform::RandomSeed() {
    if (options_.Seed) return *options_.Seed;
    return static_cast<uint32_t>(std::time(nullptr));
}

}  // namespace

// The page's audio callback: count samples into out for the moment nowMs of
// performance.now(). Returns 0 when the output may sleep.
extern "C" EMSCRIPTEN_KEEPALIVE int jex_web_audio_fill(float* out, int count, double nowMs) {
    if (!g_page) {
        std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(count));
        return 0;
    }
    if (g_page->Fill(out, count, nowMs)) return 1;
    g_page->AudioAsleep();
    return 0;
}

// The page's output slept or was suspended by the browser and runs again.
extern "C" EMSCRIPTEN_KEEPALIVE void jex_web_audio_restarted() {
    if (g_page) g_page->RestartAudio();
}

// The player's first key or click on the page.
extern "C" EMSCRIPTEN_KEEPALIVE void jex_web_player_active() {
    if (g_page) g_page->PlayerActive();
}

// A touch control pressed (down 1) or let go (0); touch.js numbers them.
extern "C" EMSCRIPTEN_KEEPALIVE void jex_web_touch(int button, int down) {
    if (g_page) g_page->Touch(button, down != 0);
}

// The page shown (1) or hidden (0): a hidden page's game sleeps.
extern "C" EMSCRIPTEN_KEEPALIVE void jex_web_page_visible(int visible) {
    if (g_page) g_page->SetVisible(visible != 0);
}

// Milliseconds the host has spent converting the game's pictures for the
// canvas (scripts/web --measure).
extern "C" EMSCRIPTEN_KEEPALIVE double jex_web_convert_ms() { return g_page ? g_page->ConvertMs() : 0; }

// The page is hidden or about to close.
extern "C" EMSCRIPTEN_KEEPALIVE void jex_web_page_hidden() {
    if (g_page && g_page->Started() && g_pageHiddenStep) g_pageHiddenStep();
}

void SetPageHiddenStep(void (*step)()) { g_pageHiddenStep = step; }

std::unique_ptr<platform::Platform> CreateWebPlatform(const hosts::common::HostOptions& options) {
    UseTabLock();
    return std::make_unique<WebPlatform>(options);
}

void TellPageGameEnded(int exitCode) { jex_page_game_ended(exitCode); }

}  // namespace jex::hosts::web
