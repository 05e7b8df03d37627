// When a page listens for gamepads. A browser polls its devices for as long
// as a page listens (half a per cent of a core or more), and shows a pad to
// the page only at a press of that pad made while it listens. So the page
// listens a while after the player's last key, click or touch, but not while
// a key or a touch control is held, nor just after one was let go: a player
// at the keys has no pad in hand. Once a pad has shown itself, it listens
// for good.
#pragma once

#include <cstdint>
#include <optional>

namespace jex::hosts::common {

class PadListening {
public:
    // How long after the player's last input the page still listens.
    static constexpr uint64_t kListenMicros = 15000000;
    // How long the keys must have been let go before it listens again.
    static constexpr uint64_t kKeysRestMicros = 1000000;

    // A key, click or touch of the player at that time.
    void PlayerInput(uint64_t now) { lastInput_ = now; }
    // Whether any key or touch control is held now, told at each change.
    void KeysHeld(bool held, uint64_t now) {
        if (held || keysHeld_) keysLetGo_ = now;
        keysHeld_ = held;
    }
    void PadSeen() { padSeen_ = true; }
    bool HasSeenPad() const { return padSeen_; }

    bool Wanted(uint64_t now) const {
        if (padSeen_) return true;
        if (!lastInput_ || now - *lastInput_ >= kListenMicros || keysHeld_) return false;
        return !keysLetGo_ || now - *keysLetGo_ >= kKeysRestMicros;
    }

private:
    std::optional<uint64_t> lastInput_;
    std::optional<uint64_t> keysLetGo_;  // the last change of the keys held
    bool keysHeld_ = false;
    bool padSeen_ = false;
};

}  // namespace jex::hosts::common
