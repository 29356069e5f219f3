#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Platform::Localisation {

// Shows the translation of its term in the text widget on its object, and again whenever the language changes
// while it is enabled.
class LocalisedText : public Engine::Behaviour {
public:
    LocalisedText() = default;
    // A copy shows the same term and follows the language on its own.
    LocalisedText(const LocalisedText& other) : Engine::Behaviour(other), term_(other.term_) {}

    const std::string& Term() const { return term_; }
    // Shown at once.
    void SetTerm(std::string term);
    // Shows the term's translation now.
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string term_;
    Engine::SubscriptionToken token_ = 0;
};

} // namespace Platform::Localisation
