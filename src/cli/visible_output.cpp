#include "cli/visible_output.hpp"

#include "text/invisible_characters.hpp"

namespace quimbo::cli {

VisibleOutput::~VisibleOutput() {
    passOn(true);
    target_.flush();
}

VisibleOutput::int_type VisibleOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    pending_ += traits_type::to_char_type(c);
    if (pending_.back() == '\n') {
        passOn(false);
    }
    return c;
}

std::streamsize VisibleOutput::xsputn(const char* s, std::streamsize count) {
    pending_.append(s, static_cast<std::size_t>(count));
    passOn(false);
    return count;
}

int VisibleOutput::sync() {
    passOn(true);
    target_.flush();
    return target_ ? 0 : -1;
}

void VisibleOutput::passOn(bool all) {
    // A character is never cut in two: only whole lines go before the stream is flushed.
    const std::size_t end = all ? pending_.size() : pending_.rfind('\n') + 1;  // npos + 1 is 0
    if (end == 0) {
        return;
    }
    target_ << text::withInvisibleNamed(std::string_view(pending_).substr(0, end));
    pending_.erase(0, end);
}

}  // namespace quimbo::cli
