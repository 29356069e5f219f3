/*
 * Selects whether a shown text keeps its case or is converted.
 */
#pragma once

namespace Vorbex::Services::DevTools::Language {

enum class TEXTCASE_TYPE { ORIGINAL_CASE = 0, UPPER_CASE = 1, LOWER_CASE = 2 };

} // namespace Vorbex::Services::DevTools::Language
