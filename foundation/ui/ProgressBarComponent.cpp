/*
 * Init draws the progress once and nothing here polls it, so later progress shows only after
 * another Init.
 */
#include "foundation/ui/ProgressBarComponent.h"

#include "foundation/errors/ArgumentNullError.h"

#include <string>

namespace Vorbex::Services::UI::Plexa {

void ProgressBarComponent::Init(std::shared_ptr<Model::IProgressor> progressor) {
    // Throws before anything changes, so a null argument leaves the earlier progressor and display
    // in place.
    if (!progressor) throw ArgumentNullError("progressor");
    _progressor = std::move(progressor);
    if (ProgressContent) ProgressContent->SetFillAmount(_progressor->Ratio());
    if (ProgressText)
        ProgressText->SetText(std::to_string(_progressor->Progress()) + " / " + std::to_string(_progressor->Max()));
}

} // namespace Vorbex::Services::UI::Plexa
