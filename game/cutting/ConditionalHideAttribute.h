#pragma once

#include <string>
#include <vector>

namespace Tirvane::Cutting {

// An editor mark that would hide a field by one or more conditions; this build has no editor, so it only keeps
// what it was given.
struct ConditionalHideAttribute {
    std::string ConditionalSourceField;
    std::string ConditionalSourceField2;
    std::vector<std::string> ConditionalSourceFields;
    std::vector<bool> ConditionalSourceFieldInverseBools;
    bool HideInInspector = false;
    bool Inverse = false;
    bool UseOrLogic = false;
    bool InverseCondition1 = false;
    bool InverseCondition2 = false;
};

} // namespace Tirvane::Cutting
