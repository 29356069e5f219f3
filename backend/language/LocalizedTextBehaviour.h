#pragma once

#include "backend/language/TEXTCASE_TYPE.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "foundation/log/LogText.h"

#include <string>

namespace Vorbex::Services::DevTools::Language {

// Shows the translation of LocalizedKey in the object's text widget, or else its 3D text. With UsesEndedValue
// the translation is a format whose "{0}" takes the ended value. Needs one of the two components (else it fails
// when it starts). Without a translation table the text stays as the scene set it.
class LocalizedTextBehaviour : public Engine::Behaviour {
public:
    void Start() override;

    void UpdateText();
    // The value's text form becomes the ended value.
    template <class T>
    void SetValue(const T& o) {
        SetEndedValue(UI::Orlacon::LogText::Of(o));
    }
    const std::string& EndedValue() const { return _endedValue; }
    void SetEndedValue(std::string value);

    // Set on the component in the scene.
    std::string LocalizedKey;
    TEXTCASE_TYPE CaseType = TEXTCASE_TYPE::ORIGINAL_CASE;
    bool UsesEndedValue = false;
    std::string DefaultValue;
    std::string TextMeshSortingLayer;

    bool isText = true;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::TextMesh> textMesh;

    // The format with "{0}" (alignment allowed, a format string ignored) replaced by `argument`; "{{" and "}}"
    // are braces. FormatError for a malformed format or another index.
    static std::string Format(std::string_view format, std::string_view argument);

private:
    std::string _endedValue;
};

} // namespace Vorbex::Services::DevTools::Language
