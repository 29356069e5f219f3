/*
 * Puts a term's translation into the text widget when the term is set, when the component is
 * enabled and when the language changes while it is enabled. An empty term leaves the widget's
 * text alone.
 */
#include "platform/localisation/LocalisedText.h"

#include "engine/scene/Ref.h"
#include "engine/ui/TextDisplay.h"
#include "platform/localisation/Localisation.h"

#include <utility>

namespace Platform::Localisation {

void LocalisedText::SetTerm(std::string term) {
    term_ = std::move(term);
    OnLocalize();
}

void LocalisedText::OnLocalize() {
    if (term_.empty()) return;
    if (const auto text = GetComponent<Engine::TextDisplay>(); text != nullptr)
        text->SetText(Localisation::GetTranslation(term_));
}

void LocalisedText::OnEnable() {
    // Through a handle: a scene torn down without callbacks leaves no dangling subscriber behind.
    token_ = Localisation::LanguageChanged().Subscribe([self = Engine::Ref<LocalisedText>(this)] {
        if (self != nullptr) self->OnLocalize();
    });
    // Catches up with a language change that happened while this was disabled and not subscribed.
    OnLocalize();
}

void LocalisedText::OnDisable() {
    Localisation::LanguageChanged().Unsubscribe(token_);
    token_ = 0;
}

} // namespace Platform::Localisation
