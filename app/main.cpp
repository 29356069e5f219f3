#include "engine/log/Log.h"

int main() {
    Engine::Log::Info("jewel workshop: engine not built yet");
    return 0;
}
