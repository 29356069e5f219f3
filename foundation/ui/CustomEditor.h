#pragma once

namespace Vorbex::Tools::Plexa {

// Marks a type as drawn by a custom editor; it carries nothing.
class CustomEditor {};

} // namespace Vorbex::Tools::Plexa
