#pragma once
#include <cstdint>
#include <string_view>

// The one global game state. Setting it changes nothing else by itself.
class GameState {
  public:
    enum class State : int32_t { Home = 0, Ingame = 1, GameOver = 2, Pause = 3, Waiting = 4 };

    static void SetState(State newState);
    static State GetState() { return state; }
    static std::string_view Name(State s);

    static inline State state = State::Home;
};
