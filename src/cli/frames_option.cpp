/*
 * Turns the --marcos text into the selection text the time-frame dialog would build. The codes are
 * split on commas, trimmed and converted to Windows-1252, each is checked against the file's
 * frames, and the selection is then handed to judgeSelection for the verdict.
 */
#include "cli/frames_option.hpp"

#include <algorithm>
#include <set>

#include "common/error.hpp"
#include "text/clipper.hpp"
#include "text/codepage.hpp"

namespace quimbo::cli {

std::string selectionForFrames(const std::string& option,
                               const std::vector<exporting::TimeFrame>& frames) {
    std::set<std::string> wanted;
    std::size_t start = 0;
    // The loop also runs when start equals the size, so the last piece is read. For "A,B": comma 1
    // gives A, then the end gives B, and start becomes 4, which stops the loop. An empty option
    // yields one empty piece, which is dropped.
    while (start <= option.size()) {
        const std::size_t comma = std::min(option.find(',', start), option.size());
        const std::string code =
            text::utf8ToCp1252(text::AllTrim(option.substr(start, comma - start)));
        if (!code.empty()) {
            wanted.insert(code);
        }
        start = comma + 1;
    }
    // Each wanted code must match a trimmed file code. Otherwise the error names the first unknown
    // code in the set's sorted order, not the option's order.
    for (const std::string& code : wanted) {
        const bool inFile = std::any_of(frames.begin(), frames.end(), [&](const auto& marco) {
            return text::AllTrim(marco.code) == code;
        });
        if (!inFile) {
            throw Error("El Marco Horario " + text::cp1252ToUtf8(code) + " no está en el archivo");
        }
    }
    // The selection follows the file's frame order and keeps each code as the file gives it,
    // untrimmed. A code repeated in the option appears only once, through the set.
    std::vector<std::string> selected;
    for (const exporting::TimeFrame& marco : frames) {
        if (wanted.contains(text::AllTrim(marco.code))) {
            selected.push_back(marco.code);
        }
    }
    // judgeSelection decides whether the chosen frames make a valid selection; its message is
    // thrown unchanged, and on success its selection text is returned.
    const exporting::FrameSelection verdict = exporting::judgeSelection(selected);
    if (!verdict.correcta) {
        throw Error(verdict.message);
    }
    return verdict.marcosSeleccionados;
}

}  // namespace quimbo::cli
