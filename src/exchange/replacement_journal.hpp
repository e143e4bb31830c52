#pragma once

// The record of a replacement of working tables, written before its first move, so that a run
// killed half-way is undone, or completed, at the next start.

#include <filesystem>
#include <string>
#include <vector>

namespace quimbo::exchange {

// One move of a replacement, by file name.
struct Move {
    enum class Kind {
        Out,  // exchange directory -> the folder of tables being put aside
        In,   // staging folder -> exchange directory
    };
    Kind kind = Kind::Out;
    std::filesystem::path fileName;

    bool operator==(const Move&) const = default;
};

struct ReplacementJournal {
    // False while the moves are under way; true once all of them are done, which is the moment
    // the replacement counts as made.
    bool done = false;
    std::vector<Move> moves;

    bool operator==(const ReplacementJournal&) const = default;
};

std::string toText(const ReplacementJournal& journal);
// Throws quimbo::Error naming `file` when the text is not a journal of ours.
ReplacementJournal journalFromText(const std::string& text, const std::filesystem::path& file);

// Writes the journal durably, replacing the one before; reads it back.
void writeJournal(const std::filesystem::path& file, const ReplacementJournal& journal);
ReplacementJournal readJournal(const std::filesystem::path& file);

}  // namespace quimbo::exchange
