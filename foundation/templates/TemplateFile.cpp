/*
 * Reads the whole input, fills it in memory and only then writes, so an error while reading or
 * filling leaves the output file untouched.
 */
#include "foundation/templates/TemplateFile.h"

#include "engine/settings/Files.h"

namespace Dovix::Tools::Class {

std::string TemplateFile::replace(const std::filesystem::path& inputFile, const std::filesystem::path& outputFile,
                                  const TemplateString::Replacement& replacement,
                                  const TemplateString::TemplatePredica& templatePredica) {
    std::string text = Engine::Files::ReadAllText(inputFile);
    // Searching backwards from position 0 can match only at the very start, so the same bytes
    // later in the text stay.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::string result = TemplateString::replace(std::move(text), replacement, templatePredica);
    Engine::Files::WriteAllTextAtomic(outputFile, result);
    return result;
}

} // namespace Dovix::Tools::Class
