#pragma once

#include "foundation/templates/TemplateString.h"

#include <filesystem>
#include <string>

namespace Dovix::Tools::Class {

// Fills the placeholders of a text file into another file.
class TemplateFile {
public:
    // Reads inputFile as UTF-8 (a byte-order mark is dropped), fills it with TemplateString::replace, writes the
    // result to outputFile (UTF-8 without a mark, replacing the file) and returns it. Throws Engine::FileError
    // when a file cannot be read or written.
    static std::string replace(const std::filesystem::path& inputFile, const std::filesystem::path& outputFile,
                               const TemplateString::Replacement& replacement,
                               const TemplateString::TemplatePredica& templatePredica = {});
};

} // namespace Dovix::Tools::Class
