#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IProgressor.h"

#include <memory>

namespace Vorbex::Services::UI::Plexa {

// Shows a progressor as a fill and a "progress / max" text.
class ProgressBarComponent : public Engine::Behaviour {
public:
    // Both optional.
    Engine::Ref<Engine::Image> ProgressContent;
    Engine::Ref<Engine::Text> ProgressText;

    void Init(std::shared_ptr<Model::IProgressor> progressor);

private:
    std::shared_ptr<Model::IProgressor> _progressor;
};

} // namespace Vorbex::Services::UI::Plexa
