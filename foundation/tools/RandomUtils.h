#pragma once

namespace Vorbex::Tools::Class {

class RandomUtils {
public:
    // True when successRate >= a uniform draw over [0, 1] (both ends included) from the engine's shared generator.
    static bool RandomBool(float successRate);
};

} // namespace Vorbex::Tools::Class
