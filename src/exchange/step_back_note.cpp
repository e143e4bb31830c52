/*
 * Writes and reads the step back's note as text. The description goes on the first line, followed
 * by optional labelled lines for the files, the replacement second and the work flag. Reading
 * ignores lines it does not know. A field stays empty when its line is missing or its value does
 * not parse, so older notes read back with fewer fields.
 */
#include "exchange/step_back_note.hpp"

#include <sstream>

namespace quimbo::exchange {

namespace {

constexpr const char* kFilesLabel = "Archivos:";
constexpr const char* kReplacedAtLabel = "Sustituidas en el segundo:";
constexpr const char* kWorkLabel = "Trabajo hecho en Tempario:";

}  // namespace

std::string toText(const StepBackNote& note) {
    std::string text = note.description + "\n";
    // An empty list still writes the label line, so a set made from a folder without tables reads
    // back with files present but empty.
    if (note.files) {
        text += kFilesLabel;
        for (const std::string& file : *note.files) {
            text += " " + file;
        }
        text += "\n";
    }
    if (note.replacedAt) {
        text += std::string(kReplacedAtLabel) + " " + std::to_string(*note.replacedAt) + "\n";
    }
    if (note.holdsTemparioWork) {
        text += std::string(kWorkLabel) + (*note.holdsTemparioWork ? " sí" : " no") + "\n";
    }
    return text;
}

StepBackNote noteFromText(const std::string& text) {
    std::istringstream lines(text);
    StepBackNote note;
    // The first line is always the description, even when it begins with a label.
    std::getline(lines, note.description);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with(kFilesLabel)) {
            std::istringstream names(line.substr(std::string(kFilesLabel).size()));
            // A later files line replaces the list from an earlier one.
            note.files.emplace();
            for (std::string name; names >> name;) {
                note.files->push_back(name);
            }
        } else if (line.starts_with(kReplacedAtLabel)) {
            std::istringstream second(line.substr(std::string(kReplacedAtLabel).size()));
            std::time_t moment = 0;
            // A value that does not parse as a number leaves replacedAt empty.
            if (second >> moment) {
                note.replacedAt = moment;
            }
        } else if (line.starts_with(kWorkLabel)) {
            const std::string answer = line.substr(std::string(kWorkLabel).size());
            // Only exactly " sí" or " no" after the label sets the flag; anything else leaves it
            // unknown.
            if (answer == " sí" || answer == " no") {
                note.holdsTemparioWork = answer == " sí";
            }
        }
    }
    return note;
}

}  // namespace quimbo::exchange
