/*
 * Keeps the label apart from the link: GoToUrl opens url as it stands at the call, whatever the
 * label shows.
 */
#include "foundation/ui/URLLinkBehaviour.h"

#include "engine/settings/Application.h"

void URLLinkBehaviour::Start() {
    if (!url.empty()) Label->SetText(url);
}

void URLLinkBehaviour::SetText(const std::string& text) { Label->SetText(text); }

void URLLinkBehaviour::GoToUrl() { Engine::Application::OpenURL(url); }
